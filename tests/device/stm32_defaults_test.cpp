// STM32 layout: factory defaults, the fixing after a read and the upgrade of
// older personalisations by layout revision.
#include "stm32_fixture.h"

#include "device/identite.h"

#include <gtest/gtest.h>

#include <array>

using namespace stm32test;

namespace {

// Reads through the public getter, which may repair a bad type or format byte in the image on the
// way.
QByteArray vectorText(Image &image, TIoT_MsgIndex message, int v)
{
    return image.getIotMsgWithVector(message, v).msg.bytes();
}

} // namespace

TEST(Stm32Defaults, MarkAndRevisionPerModel)
{
    // The first element names the tuple type; the braced ones after it are converted to that type,
    // which the loop could not deduce from them alone.
    for (auto [model, mark, revision] : {std::tuple{24, "1.0.0.0", 16}, {28, "1.0.0.0", 13},
                                         {29, "2.0.0.0", 2}, {32, "1.0.0.0", 16}}) {
        auto image = imageOf(model);
        EXPECT_EQ(bytesAt(*image, 0, 7), mark) << model;
        EXPECT_EQ(image->getE2PWord(7), revision) << model;
    }
    // The button model has no mark: addresses 0 to 6 are LoRa keys (zero by
    // default).
    auto button = imageOf(33);
    // Nine bytes, so that the revision word at 7 and 8 is checked along with the place of the
    // mark: nothing of either may be written on this model.
    EXPECT_EQ(bytesAt(*button, 0, 9), QByteArray(9, '\0'));
}

TEST(Stm32Defaults, NewModel24Image)
{
    auto image = imageOf(24);
    EXPECT_EQ(bytesAt(*image, 24560, 64), QByteArray(64, char(0xFF))) << "every relay enabled";
    for (int v = 0; v < 2; ++v) {
        EXPECT_EQ(vectorText(*image, mIoT_statuspager, v), "Status\t0s\t0v");
        // The text is prepared but the type stays disabled, so a new image sends nothing for this
        // event until a type is chosen.
        EXPECT_EQ(image->getIotMsgWithVector(mIoT_statuspager, v).theType, Iot_t_disabled);
    }
    EXPECT_EQ(vectorText(*image, mIoT_ackAuto, 0), "\t0iACK auto");
    EXPECT_EQ(vectorText(*image, mIoT_beaconLowBatt, 1), "\t0sBeaconBatt\t0x");
    EXPECT_EQ(vectorText(*image, mIoT_Tracking, 0), "\t0sTRACK\t0g");
    EXPECT_EQ(vectorText(*image, mIoT_ackRead, 1), "\t0iRead ACK");
    // The number of the entry is part of its text, here 2 for entry 2, and both vectors of an
    // entry are filled.
    EXPECT_EQ(image->getIotStatusWithVector(2).vector2.msg.bytes(), "\t0iSTATUS2");
    EXPECT_EQ(image->getIotTxMsgWithVector(9).vector1.msg.bytes(), "\t0iMSG9");
    EXPECT_EQ(image->getIotAckOpWithVector(0).vector1.msg.bytes(), "\t0iACKOP0");
    EXPECT_EQ(image->baliseRonde().messages[1].msg.bytes(), "\t0s\t0r");
    EXPECT_EQ(image->baliseLocalisation().level, -40);
    EXPECT_EQ(image->LORAclassAnetworkQueryRecipient().msg.bytes(), "\t0v");
    EXPECT_EQ(image->getE2PByte(17936), Iot_t_LORA);

    TContactTXPOCSAG dest{};
    image->getTXPOCSAGDest(1, dest);
    EXPECT_EQ(dest.name.bytes(), "POCSAG 1");
    // EXPECT_EQ takes its arguments by reference, so it is given copies instead of the fields of
    // dest.
    const quint32 ric1 = dest.ric, ftx = dest.FTX;
    EXPECT_EQ(ric1, 778225u);
    EXPECT_EQ(ftx, 868000000u);
    EXPECT_EQ(dest.power, 127);
    image->getTXPOCSAGDest(3, dest);
    const quint32 ric3 = dest.ric;
    // The default RIC follows the recipient number: 778224 + 1 for recipient 1 and 778224 + 3 for
    // recipient 3. Recipient 3 gets a RIC but no name.
    EXPECT_EQ(ric3, 778227u);
    EXPECT_EQ(dest.name.len, 0);
    EXPECT_EQ(image->getDestChSpacing(4), 85);
    EXPECT_EQ(image->getLoraRecipient(5).port, 1);
    EXPECT_EQ(image->getBluetoothRecipient(1).name.bytes(), "BLE 1");
    EXPECT_EQ(image->getBluetoothRecipient(1).id, 1);

    EXPECT_EQ(image->getIdentite(0)->identity, 1234560u);
    // Matches the default identities: number 7 is the last valid one, and the count is its index
    // plus one.
    EXPECT_EQ(image->usedIdents(), 8);
    // The index counts from 0 and the text from 1, so message 63 reads "MESSAGE 64".
    EXPECT_EQ(image->getPredefMsg(0), "MESSAGE 1");
    EXPECT_EQ(image->frequenceSynthetiseur(), 173512500u);
    EXPECT_EQ(image->TechnicalPassWord(), "9175");
    EXPECT_EQ(image->sysSurveyRXmsg(), "***W***");
    EXPECT_EQ(image->getSysSurveyText(3), "  SURVEILLANCE  ");
    EXPECT_EQ(image->OTABlockedMsg(), "The pager is blocked <------------------->");
    EXPECT_EQ(image->OTAcmdTimeMelody(), 10);
    EXPECT_EQ(image->chSpacing(), chSP25);
    EXPECT_EQ(image->getKbdLongTempo(5), 300);
    EXPECT_EQ(image->tempoPTI(), 20);
    EXPECT_EQ(image->angleDownMan(), 45);
    EXPECT_EQ(image->BeaconsLowBatt(), 32);
    EXPECT_EQ(image->TxPOCSAG_Npagers(), 1);
    EXPECT_EQ(image->EddystoneRoundIDinf(), 0xFFFF);
    EXPECT_EQ(image->NordicACKlimit(), -60);
    EXPECT_EQ(image->IDVennoc(), "000");
    EXPECT_EQ(image->SeuilPresenceOff(), -60);
    EXPECT_EQ(image->BeaconExtMinlevel(), -80);
    EXPECT_TRUE(image->SOSLed());
    EXPECT_TRUE(image->autoRotationDisplay());
    EXPECT_EQ(image->startText(), "  JOVWORKS");
    EXPECT_EQ(image->loudModeSignal().music, 2);
    EXPECT_EQ(image->discretModeSignal().volume, 1);
    EXPECT_EQ(bytesAt(*image, 24251, 16), QByteArray(16, char(0xFF)));
    EXPECT_EQ(image->getTextFilter(4).soundLevel, 1);
    EXPECT_TRUE(image->getTextFilter(4).validParams.vibreurValid);
    // 63 is probed as the far end of the table, to show that the defaults are written right
    // through and not just to the first profiles.
    EXPECT_EQ(image->getProfile(63).flags, 32);
    EXPECT_EQ(image->getprofileSound(63), 1);
}

// The default identities (run by the base defaults at creation).
TEST(Stm32Defaults, MusicsAndIdentities)
{
    {
        auto image = imageOf(24);
        image->initUserMusics();
        // Melody records are 90 bytes long, so this is the last word of the record with index 21,
        // at address 4763.
        EXPECT_EQ(bytesAt(*image, 2785 + 90 * 21 + 88, 2), QByteArray("\x40\x1E", 2));
        // The melodies have content, but no bit of the mask marks one as valid.
        EXPECT_EQ(image->userMusicsValidations(), 0u);
    }
    auto image = imageOf(24);
    image->initIdentsProperties();
    auto id0 = image->getIdentite(0);
    EXPECT_EQ(id0->identity, 1234560u);
    EXPECT_TRUE(id0->valide);
    EXPECT_TRUE(id0->POCSAG_valid);
    EXPECT_EQ(id0->sousAdresses[1].leMessage, "0");
    EXPECT_TRUE(id0->sousAdresses[1].fastAlert_[1]);
    EXPECT_TRUE(id0->sousAdresses[1].blueBacklightOnRXAlert);
    EXPECT_EQ(id0->sousAdresses[1].Lora_Port[1], 1);
    // The first identity after the eight defaults: number 0, not valid and, on model 24, not
    // active on POCSAG either.
    auto id8 = image->getIdentite(8);
    EXPECT_EQ(id8->identity, 0u);
    EXPECT_FALSE(id8->valide);
    EXPECT_FALSE(id8->POCSAG_valid);
    EXPECT_EQ(image->usedIdents(), 8);
    // The wording depends on the digits: "Adresse" up to 9, "Adr " from 10. Only the start is
    // compared, so what follows it in the name field does not matter.
    EXPECT_EQ(image->getIdentName(9).left(8), QByteArray("Adresse9"));
    EXPECT_EQ(image->getIdentName(10).left(6), QByteArray("Adr 10"));
    EXPECT_EQ(image->getIdtVibratorProfile(127), 15);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // arguments at the commas inside the braces.
    EXPECT_EQ(image->getIdentitieSoundLevel(127), (TAdrSoundLevels{5, 5, 5, 5}));
    EXPECT_EQ(image->getPredefMsg(63), "MESSAGE 64");

    auto lite = imageOf(28);
    lite->initIdentsProperties();
    EXPECT_TRUE(lite->getIdentite(8)->POCSAG_valid) << "always active on POCSAG on the lite models";
    EXPECT_FALSE(lite->getIdentite(8)->valide);
    auto flex = imageOf(29);
    flex->initIdentsProperties();
    // On model 29 the first identity starts one higher than on model 24, 1234561 against 1234560.
    EXPECT_EQ(flex->getIdentite(0)->identity, 1234561u);
}

TEST(Stm32Defaults, ModelsWithoutTransmitterNamesOrQuilmar)
{
    auto flexIoT = imageOf(32);
    TContactTXPOCSAG dest{};
    flexIoT->getTXPOCSAGDest(1, dest);
    // dest was zeroed before the call, so the length is 0 whether the getter fills in an empty
    // name or leaves dest as it was.
    EXPECT_EQ(dest.name.len, 0) << "no transmitter recipients are written on model 32";
    EXPECT_EQ(flexIoT->getE2PByte(24624), 0);
    auto flex = imageOf(29);
    EXPECT_EQ(flex->getE2PByte(19228), 0);
}

TEST(Stm32Defaults, ButtonModel)
{
    auto image = imageOf(33);
    EXPECT_EQ(image->frequenceSynthetiseur(), 446525000u);
    // The same frequency read as a raw four-byte value, which fixes its address at 69 to 72; the
    // channel spacing follows at 73 and the transmitter recipients at 74.
    EXPECT_EQ(image->getE2PCardinal(69), 446525000u);
    EXPECT_EQ(image->PTIType(), ptDeadManOrManDown);
    EXPECT_EQ(image->GlobalRIC(), 1234560u);
    EXPECT_EQ(image->IndividualRIC(), 1234561u);
    EXPECT_EQ(image->PocsagReceiveTime(), 1);
    EXPECT_EQ(image->BLEEnableTime(), 1);
    EXPECT_EQ(vectorText(*image, miHolderOn, 0), "Holder on");
    EXPECT_EQ(vectorText(*image, miHolderOff, 1), "Holder off");
    EXPECT_EQ(vectorText(*image, miCenterButton, 0), "");
    EXPECT_EQ(vectorText(*image, mIoT_deadMan, 1), "\t0sImmobile");
    EXPECT_EQ(image->getE2PByte(73), 2) << "channel spacing";
    EXPECT_EQ(image->tempoPTI(), 20);
    EXPECT_EQ(image->getLoraRecipient(2).port, 1);
    // Recipient records here are 28 bytes long, so this is offset 25 of the fifth one, address
    // 211. It is read raw to pin down the address too.
    EXPECT_EQ(image->getE2PByte(74 + 28 * 4 + 25), 85);
    TContactTXPOCSAG dest{};
    image->getTXPOCSAGDest(1, dest);
    EXPECT_EQ(dest.name.bytes(), "POCSAG 1");
    EXPECT_EQ(image->LoraParams().RegType, LoraDisabled);
    EXPECT_EQ(image->getE2PByte(294), 0xFF);
    EXPECT_EQ(image->getE2PByte(305), 5) << "band EU868";
}

// --- fixing -----------------------------------------------------------------------

// The error-rejection percentage at 4775 is held with its marker, so that
// reading it (a page shown) never has to repair it: new images hold 0x51
// (the value 1), the fixing repairs an unmarked byte and keeps a marked one.
TEST(Stm32Fixing, TheErrorRejectionPercentageKeepsItsMarker)
{
    for (const int model : {24, 28, 29, 32}) {
        SCOPED_TRACE(model);
        auto image = imageOf(model);
        EXPECT_EQ(image->getE2PByte(4775), 0x51);
        // The upper four bits must be 5 for the byte to count as marked. 0x35 lacks the marker, so
        // its low digit is dropped as well and not carried over; 0x50 has it but holds the value
        // 0, which is also replaced by 1; 0x53 is kept.
        for (const auto &[stored, fixed] : {std::pair{0x00, 0x51}, {0x35, 0x51}, {0x50, 0x51}, {0x53, 0x53}}) {
            image->setE2PByte(4775, quint8(stored));
            image->setFixedBytes();
            EXPECT_EQ(image->getE2PByte(4775), fixed) << stored;
        }
    }
}

TEST(Stm32Fixing, UsedIdentsFollowsTheLastValidIdentity)
{
    auto image = imageOf(24);
    for (int n = 0; n < 128; ++n) {
        auto id = image->getIdentite(n);
        id->valide = n < 3;
        // getIdentite() hands out an object of its own, so a change reaches the image only through
        // setIdentite().
        image->setIdentite(n, *id);
    }
    image->setFixedBytes();
    // The last valid identity is number 2, so the count is 3. It is the position that counts, not
    // how many are valid.
    EXPECT_EQ(image->usedIdents(), 3);
    auto id = image->getIdentite(0);
    for (int n = 0; n < 3; ++n) {
        id->valide = false;
        // id was read from identity 0, so this also copies its other fields into 1 and 2; only the
        // validity matters to this test.
        image->setIdentite(n, *id);
    }
    image->setFixedBytes();
    // With no valid identity left the count stops at 1 and does not become 0.
    EXPECT_EQ(image->usedIdents(), 1);
}

TEST(Stm32Fixing, LiteModelsHaveNoIdentityOffPocsag)
{
    for (int model : {28, 29, 24}) {
        auto image = imageOf(model);
        auto id = image->getIdentite(2);
        id->identity = 1234562;
        // An identity switched off on POCSAG but still valid is a state the lite models cannot
        // have. The fixing sets POCSAG_valid and clears valide there, so the address stays stored
        // without being used; model 24 keeps both flags as written.
        id->POCSAG_valid = false;
        id->valide = true;
        image->setIdentite(2, *id);
        image->setFixedBytes();
        auto back = image->getIdentite(2);
        const bool lite = model != 24;
        EXPECT_EQ(back->POCSAG_valid, lite) << model;
        EXPECT_EQ(back->valide, !lite) << model;
        EXPECT_EQ(back->identity, 1234562u) << model;
    }
}

TEST(Stm32Fixing, SosAndLoneWorkerDelaysFollowTheirMessages)
{
    auto image = imageOf(24);
    image->setSOSOk(true);
    image->setTempoDeadMan(0);
    image->setTempoDownMan(7);
    TIoT_VectorRecipient v = image->getIotMsgWithVector(mIoT_deadMan, 1);
    // One enabled vector is enough for an event to count as used. Here it is vector 1 of the
    // dead-man event; vector 0 stays disabled.
    v.theType = Iot_t_LORA;
    image->setIotMsgWithVector(mIoT_deadMan, 1, v);
    image->setFixedBytes();
    // No SOS event is enabled, so the flag goes off. The dead-man event is enabled with a delay of
    // 0, which is raised to 20; the man-down event is not, so its delay of 7 is cleared.
    EXPECT_FALSE(image->SOSOk());
    EXPECT_EQ(image->tempoDeadMan(), 20);
    EXPECT_EQ(image->tempoDownMan(), 0);
    // Enabling the stop-SOS event alone turns the flag back on. v keeps its dead-man text; only
    // the type matters to the rule.
    image->setIotMsgWithVector(mIoT_stopSos, 0, v);
    image->setFixedBytes();
    EXPECT_TRUE(image->SOSOk());

    auto button = imageOf(33);
    button->setIotMsgWithVector(mIoT_deadMan, 0, v);
    button->setTempoDeadMan(0);
    button->setFixedBytes();
    EXPECT_EQ(button->tempoDeadMan(), 20);
    v.theType = Iot_t_disabled;
    button->setIotMsgWithVector(mIoT_deadMan, 0, v);
    button->setTempoDeadMan(5);
    button->setFixedBytes();
    // The rule works both ways on the button model: with the event disabled, the delay of 5 goes
    // back to 0.
    EXPECT_EQ(button->tempoDeadMan(), 0);
}

namespace {

bool isLite(const Image &i) { return i.softMode() == SMVorloIOTlite; }
bool isLiteFlex(const Image &i) { return i.softMode() == SMVorloliteFlex; }

// One observable effect per upgrade step: spoil it, then see whether the
// step restored it.  `below` is the revision below which the step runs on
// models 24, 32, 28 and 29 (0: it never changes what is probed there; the
// lite model 28 keeps its extended areas lower).
struct StepProbe {
    char step;
    // A limit is exclusive: with 9 the step runs from revision 8 but not from 9. The column order
    // is the one UpgradedModel::column refers to.
    std::array<int, 4> below;
    // Plain function pointers, so the lambdas in the table cannot capture; whatever depends on the
    // model has to be asked of the image.
    void (*spoil)(Image &);
    bool (*restored)(Image &);
};

// The value written by spoil must differ from the one restored looks for, or a step that did not
// run would seem to have run. Example H: {8, 8, 9, 0} means it runs below 8 on models 24 and 32,
// below 9 on model 28, and has no effect to probe on model 29. A new step needs a row here and, if
// it raises the current revision, a change in the Models list below.
const StepProbe probes[] = {
    {'A', {1, 1, 1, 1},
     [](Image &i) { TIoT_VectorRecipient v = i.getIotMsgWithVector(mIoT_statuspager, 0); v.msg.assign("x"); i.setIotMsgWithVector(mIoT_statuspager, 0, v); },
     [](Image &i) { return vectorText(i, mIoT_statuspager, 0) == "Status\t0s\t0v"; }},
    {'B', {2, 2, 2, 1}, [](Image &i) { i.setTxPOCSAG_Npagers(7); }, [](Image &i) { return i.TxPOCSAG_Npagers() == 1; }},
    {'C', {3, 3, 3, 1}, [](Image &i) { i.setBeaconsLowBatt(7); }, [](Image &i) { return i.BeaconsLowBatt() == 32; }},
    {'D', {4, 4, 4, 1}, [](Image &i) { i.setE2PByte(18656, 5); }, [](Image &i) { return i.getE2PByte(18656) == 0; }},
    // Bit 3 of the fourth byte of sub-address 0 of identity 0: hidden
    // characters, a bit the lite models do not have.
    {'E', {5, 5, 0, 0}, [](Image &i) { i.setE2PByte(5574, i.getE2PByte(5574) | 8); },
     [](Image &i) { return (i.getE2PByte(5574) & 8) == 0; }},
    {'F', {6, 6, 0, 0}, [](Image &i) { i.setNumCentre(0, 7); }, [](Image &i) { return i.getNumCentre(0) == 0xFFFF; }},
    {'G', {7, 7, 0, 0}, [](Image &i) { i.setE2PByte(19458, 1); }, [](Image &i) { return i.getE2PByte(19458) == 5; }},
    {'H', {8, 8, 9, 0}, [](Image &i) { i.setE2PByte(isLite(i) ? 19300 : 19510, 9); },
     [](Image &i) { return i.getE2PByte(isLite(i) ? 19300 : 19510) == 0; }},
    {'I', {9, 9, 0, 0}, [](Image &i) { i.setE2PWord(24447, 5); }, [](Image &i) { return i.getE2PWord(24447) == 0xFFFF; }},
    {'J', {10, 10, 10, 0}, [](Image &i) { i.setE2PByte(isLite(i) ? 24039 : 24512, 0x55); },
     [](Image &i) { return i.getE2PByte(isLite(i) ? 24039 : 24512) == 0; }},
    {'K', {11, 11, 11, 0}, [](Image &i) { i.setE2PByte(isLite(i) ? 24087 : 24560, 0); },
     [](Image &i) { return i.getE2PByte(isLite(i) ? 24087 : 24560) == 0xFF; }},
    {'L', {12, 0, 0, 0}, [](Image &i) { i.setE2PByte(25376, '1'); }, [](Image &i) { return i.getE2PByte(25376) == '0'; }},
    // Presence timeout of model 24, group-message delay of model 28.
    {'M', {13, 0, 13, 0}, [](Image &i) { i.setE2PByte(isLite(i) ? 24151 : 25379, 3); },
     [](Image &i) { return i.getE2PByte(isLite(i) ? 24151 : 25379) == (isLite(i) ? 15 : 20); }},
    {'N', {14, 0, 0, 0}, [](Image &i) { i.setE2PByte(25382, 3); }, [](Image &i) { return i.getE2PByte(25382) == 0; }},
    {'O', {15, 15, 0, 0}, [](Image &i) { i.setE2PByte(25385, 9); }, [](Image &i) { return i.getE2PByte(25385) == 0; }},
    {'P', {16, 0, 0, 0}, [](Image &i) { i.setE2PByte(25386, 9); }, [](Image &i) { return i.getE2PByte(25386) == 1; }},
    // Time-zone minutes of model 29 (elsewhere the byte belongs to other
    // areas, which their own steps restore).
    {'Q', {0, 0, 0, 2}, [](Image &i) { if (isLiteFlex(i)) i.setE2PByte(19228, 30); },
     [](Image &i) { return isLiteFlex(i) && i.getE2PByte(19228) == 0; }},
};

// One row per model with a layout revision; the button model has none and is tested on its own.
struct UpgradedModel {
    int model;
    int column;    // of StepProbe::below
    int revision;  // the model's current revision
};

class Stm32UpgradeByModel : public ::testing::TestWithParam<UpgradedModel> {};

} // namespace

// From every starting revision, exactly the steps above that revision run,
// the revision becomes the model's, and a second fixing changes nothing.
TEST_P(Stm32UpgradeByModel, EachStepRunsOnlyFromTheRevisionsBelowIt)
{
    const UpgradedModel m = GetParam();
    // Includes the current revision itself, from which no step may run and every spoiled value has
    // to stay.
    for (int start = 0; start <= m.revision; ++start) {
        auto image = imageOf(m.model);
        // Everything is spoiled before one single fixing, so that the same run shows which steps
        // ran and which did not. The revision is set afterwards, just before the fixing reads it.
        for (const StepProbe &p : probes)
            p.spoil(*image);
        image->setE2PWord(7, quint16(start));
        image->setFixedBytes();
        // Both directions are checked. For model 28 from revision 8, H, J, K and M must have
        // restored their bytes (limits 9, 10, 11 and 13), while the values spoiled for B or C must
        // still be there. A limit of 0 can never exceed start, so such a probe must stay spoiled.
        for (const StepProbe &p : probes)
            EXPECT_EQ(p.restored(*image), start < p.below[m.column])
                << "model " << m.model << " from revision " << start << ", step " << p.step;
        EXPECT_EQ(image->getE2PWord(7), m.revision);
        // Taken after the upgrade, so the comparison below covers every byte and not just the
        // probed ones: with the revision now current, another fixing has nothing left to do.
        const QByteArray fixed = wholeArray(*image);
        image->setFixedBytes();
        EXPECT_EQ(wholeArray(*image), fixed) << "model " << m.model << " from revision " << start;
    }
}

// The second number must match the order of the limits in StepProbe: 24, 32, 28, 29. The third is
// the revision a new image of that model carries.
INSTANTIATE_TEST_SUITE_P(Models, Stm32UpgradeByModel,
                         ::testing::Values(UpgradedModel{24, 0, 16}, UpgradedModel{32, 1, 16},
                                           UpgradedModel{28, 2, 13}, UpgradedModel{29, 3, 2}),
                         [](const ::testing::TestParamInfo<UpgradedModel> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the word and the number are joined without a separator.
                             return "Model" + std::to_string(info.param.model);
                         });

TEST(Stm32Upgrade, ErasedRevisionRunsEveryStep)
{
    auto image = imageOf(24);
    for (const StepProbe &p : probes)
        p.spoil(*image);
    // 0xFFFF is not below any limit, so comparing numbers alone would skip every step. It has to
    // be treated as no revision at all, like 0.
    image->setE2PWord(7, 0xFFFF);
    image->setFixedBytes();
    for (const StepProbe &p : probes)
        EXPECT_EQ(p.restored(*image), p.below[0] != 0) << p.step;
    EXPECT_EQ(image->getE2PWord(7), 16);
}

TEST(Stm32Upgrade, NewerRevisionIsLeftAlone)
{
    auto image = imageOf(24);
    image->setE2PWord(7, 20);
    // Step B would set this back to 1. As 7 survives and the revision stays 20, neither the steps
    // nor the update of the revision touch an image ahead of the model's 16.
    image->setTxPOCSAG_Npagers(7);
    image->setFixedBytes();
    EXPECT_EQ(image->getE2PWord(7), 20);
    EXPECT_EQ(image->TxPOCSAG_Npagers(), 7);
}

TEST(Stm32Upgrade, LiteModelFromRevision7)
{
    auto image = imageOf(28);
    image->setTxPOCSAG_Npagers(7);        // B: not run
    image->setE2PByte(19300, 9);          // H: extended profiles of model 28
    image->setE2PByte(24039, 0x55);       // J: profile types of model 28
    image->setE2PByte(24087, 0);          // K: relays of model 28
    image->setTimeoutGroupMessage(3);     // M: the group-message delay
    // 7 lies above the limit of step B (2) and below those of H, J, K and M (9, 10, 11 and 13), so
    // one fixing shows both outcomes at the addresses model 28 uses.
    image->setE2PWord(7, 7);
    image->setFixedBytes();
    EXPECT_EQ(image->TxPOCSAG_Npagers(), 7);
    EXPECT_EQ(image->getE2PByte(19300), 0);
    EXPECT_EQ(image->getE2PByte(24039), 0);
    EXPECT_EQ(image->getE2PByte(24087), 0xFF);
    EXPECT_EQ(image->TimeoutGroupMessage(), 15);
    EXPECT_EQ(image->getE2PWord(7), 13);
    // The whole array is compared, so a step that repeats itself at the new revision would show
    // anywhere in the image.
    const QByteArray fixed = wholeArray(*image);
    image->setFixedBytes();
    EXPECT_EQ(wholeArray(*image), fixed);
}

TEST(Stm32Upgrade, LiteFlexModel)
{
    auto image = imageOf(29);
    image->setE2PByte(19228, 30);
    image->setTxPOCSAG_Npagers(7);
    // From revision 1 only step Q still applies (limit 2).
    image->setE2PWord(7, 1);
    image->setFixedBytes();
    EXPECT_EQ(image->getE2PByte(19228), 0) << "step Q";
    EXPECT_EQ(image->TxPOCSAG_Npagers(), 7) << "steps A to E need revision 0";
    EXPECT_EQ(image->getE2PWord(7), 2);

    // Spoiled again because the first fixing has already cleared it. From revision 0 both groups
    // of steps must run, so the 7 left over from above becomes 1 this time.
    image->setE2PByte(19228, 30);
    image->setE2PWord(7, 0);
    image->setFixedBytes();
    EXPECT_EQ(image->getE2PByte(19228), 0);
    EXPECT_EQ(image->TxPOCSAG_Npagers(), 1);
}

TEST(Stm32Upgrade, ButtonModelHasNoRevision)
{
    auto image = imageOf(33);
    // On the other models a 3 here would mean an old revision and start an upgrade. On this one it
    // is ordinary data, so the copy is taken after the write and the 3 must survive as well.
    image->setE2PWord(7, 3);
    const QByteArray before = wholeArray(*image);
    image->setFixedBytes();
    EXPECT_EQ(wholeArray(*image), before);
}
