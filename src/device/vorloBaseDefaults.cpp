// Base layout: the factory personalisation of a new image and the
// marker-driven initialisation of the areas that later firmware added.
//
// Area markers of the base layout (a marker is written by the initialiser of
// its area; setFixedBytes initialises every area whose marker is missing):
//   options flags +3           bit 128 set, bit 64 clear
//   extended menu flags +3     bit 128 set, bit 64 clear
//   7300 = 165  user battery alarm        7106 = 92   lone-worker block
//   2905 = 217  custom monitoring message 7099 = 170  monitoring period
//   7095 = 85   user musics               5109 = 204  low-battery delay
//   4329 = 165  POCSAG error limit        4401 = 90   POCSAG compensated errors
//   7107 high nibble 5: duplicate-message delay word
//   7275 = 237  SMS sending parameters (family 0)
//   7443 low six bits 0x3A: cradle signalling
//   7447 = 82   GPS options (family 0)    7448 = 171  APN field (family 0)
//   7684 = 82   phone book (family 0)     146 = 90    monitoring texts (family 1)
//   7503 / 7451 = 90  second options (family 0 / family 1)
//   7370 = 234  screen PIN                7097 bit 7  priorities
//   4327 = 221, 4328 = 187, 7110 = 221, 7303 = 222: profiles
//   5068 = 85   per-identity melodies     7379 = 235  sound levels
//   7432 = 165  new out-of-range signal   3629 = 106  geofencing polygon
//   8507 = 170  model 3's extension (with the word at 8505)
#include "device/vorlo.h"
#include "device/identite.h"
#include "device/utils.h"
#include "device/vorloBaseMap.h"
#include "platform/timezone.h"

#include <QDateTime>

#include <algorithm>
#include <memory>

using namespace jov::device::base;

namespace {

// Builds a complete default image and brings existing images up to the layout that the rest of the
// code expects. initProperties clears everything, writes the general defaults, calls setFixedBytes
// part way and then adds the defaults of the image's family. setFixedBytes can also run over a
// filled image: a marker with the expected value protects its area, while some rules between
// settings are enforced again on every pass. The image is the only shared state, so the order of
// the writes matters wherever one step reads back what another has stored.
constexpr quint8 soundLevelsMark = 235;
constexpr quint8 userBattAlarmMark = 165;
constexpr quint8 deadManMark = 92;
constexpr quint8 sysSurveyRXmsgMark = 217;
constexpr quint8 tempoSysSurveyMark = 170;
constexpr quint8 musicsMark = 85;
constexpr quint8 errorsLimitMark = 165;
constexpr quint8 compErrorsMark = 90;
constexpr quint8 percentLimitMarkNibble = 0x50;
constexpr quint8 cradleSignalMark = 0x3A;
constexpr quint8 cradleSignalMarkMask = 0x3F;
constexpr quint8 apnMark = 171;
constexpr quint8 phoneBookMark = 82;
constexpr quint8 sysSurveyTextsMark = 90;
constexpr quint8 options2Mark = 90;
constexpr quint8 priorityMarkBit = 0x80;
constexpr quint8 profilesMark = 221;
constexpr quint8 profileMasksMark = 187;
constexpr quint8 profiles1011Mark = 222;
constexpr quint8 sonAlerteMark = 85;
constexpr quint8 outOfRangeMark = 165;
constexpr quint8 polygonMark = 106;
constexpr quint8 model3ExtMark = 170;
constexpr quint8 areaMarkSet = 0x80;     // byte +3 of the option and extended-menu areas
constexpr quint8 areaMarkClear = 0x40;
constexpr quint16 model3ExtOldWord = 0xAA01;
// 400 bytes for the 20 items 11 to 30 gives 20 bytes an item; the validations below take one byte
// each.
constexpr int model3DispoBytes = 400;   // availability items 11-30
constexpr int model3KolvanteBytes = 20; // their validations

constexpr quint32 firstIdentityRIC = 778224;
constexpr quint32 otherIdentitiesRIC = 1234560;
constexpr quint32 defaultFrequency = 162475000;
constexpr quint8 defaultMelody = 1;
constexpr quint8 unusedMusicNote = 64;
constexpr quint8 unusedMusicTime = 30;
constexpr int musicsToInit = 23;
constexpr quint8 datasUARTInitMark = 165;

// The reception server and operator of a new image.
const char *const defaultServerIP = "185.22.130.201";
const char *const defaultAPN = "m2m.vorlonet.fr";
const char *const defaultAPNLogin = "tormik";

QByteArray shortText(const char *utf8)
{
    // The literals hold accented letters in UTF-8, so they are decoded to a QString before the
    // conversion to pager text.
    return stringToShortString(QString::fromUtf8(utf8));
}

bool areaMarkPresent(quint8 byte3)
{
    // Asking for one bit set and the other clear rejects both a zeroed byte and an erased one:
    // 0x80 passes, 0x00 and 0xFF do not.
    return (byte3 & areaMarkSet) && !(byte3 & areaMarkClear);
}

// A four-byte flag area whose byte +3 carries the marker: cleared, then
// marked, when the marker is missing.
void fixFlagArea(TVorloE2P &image, E2PAddress area)
{
    // Address 0 stands for an image without this area; returning here keeps the clearing below
    // away from the first four bytes of the image.
    if (area == 0 || areaMarkPresent(image.getE2PByte(area + 3)))
        return;
    for (int i = 0; i < 4; ++i)
        image.setE2PByte(area + i, 0);
    // Must follow the loop, which clears byte +3 as well.
    image.setE2PByte(area + 3, areaMarkSet);
}

void fillBytes(TVorloE2P &image, E2PAddress first, int count, quint8 value)
{
    for (int i = 0; i < count; ++i)
        image.setE2PByte(first + i, value);
}

void setEmptyProfile(TVorloE2P &image, int p)
{
    image.setProfile(p, TProfile{});
}

// The summer-time menu is offered when the system zone has daylight saving
// this year, the summer-time flag follows the present moment, and the
// stored offset is the zone's standard offset in whole hours plus 12.
void initSummerTimeAndOffset(TVorloE2P &image)
{
    const QDateTime now = jov::platform::currentWallClock();
    // Stored first because the next statement reads it back: in a zone without daylight saving the
    // summer-time flag ends up false.
    image.setValidationMenuSummerTime(getDSTStart(now.date().year()).isValid());
    image.setIsSummerTime(image.validationMenuSummerTime() && isInDST(now));
    const int bias = jov::platform::currentTimeZoneInformation().bias;
    // The bias is in minutes and negative east of Greenwich: -60 gives 1 + 12 = 13, and 300 gives
    // -5 + 12 = 7. The integer division drops part hours, so -330 gives 5 + 12 = 17.
    image.setOffsetUTC(quint8(-bias / 60 + 12));
}

// The second option flags of the ATMega pagers (cleared when their marker
// is missing).
void fixSecondOptions(TVorloE2P &image)
{
    // The two families keep this marker at different addresses, so the mode must be known before
    // the byte is tested.
    const E2PAddress mark = image.modeE2P() == modeVorlow ? Options2MarkFamily1Adr : Options2MarkFamily0Adr;
    if (image.getE2PByte(mark) == options2Mark)
        return;
    fillBytes(image, image.getOptions2FlagsAdr(), 4, 0);
    image.setE2PByte(mark, options2Mark);
}

} // namespace

// --- Factory defaults --------------------------------------------------------------------

void TVorloE2P::initProperties()
{
    // Has to come first, as it wipes every setting. It also wipes the markers, which is what makes
    // the later setFixedBytes call treat the marked areas as missing and fill them.
    fillBytes(*this, 0, E2P_size(), 0);
    setHasLogoInEEPROM(false);
    // The clearing has already zeroed the sound levels. Marking them now keeps setFixedBytes from
    // clearing them a second time, after the identities have been written.
    if (!isNotCompatibleATMegaEEPROM())
        setE2PByte(SoundLevelsMarkAdr, soundLevelsMark);

    setReceiveUnformatedSMS(false);
    setUnFormatedSMSAsAlert(false);
    setPinCode(QByteArray(1, char(0xFF)));
    setPersonnalisation1_1(false);
    setPersonnalisation1_2(true);
    setBackLightColor(TBacklight::bleu);
    setSilentNewDispo(false);

    initMarquage();
    setTempoRetourEnVeille(500);

    setDernierMsgConserves(false);
    setFormatDateDDMM(true);
    setFormatHeure24(true);
    setEcomode(true);
    setLigthOnMsg(true);
    setValidationMenuLockMsg(false);
    setLigthOnKbd(true);
    setValidationMenuHorloge(true);
    setValidationMenuReveil(true);
    setValidationMenuPeriodeSansSon(false);
    setValidationMenuPeriodeLowBatt(false);
    setValidationMenuZoom(false);
    setValidationChoixVibreur(true);
    setValidationAutotest(true);
    setKBDLock(false);
    setValidationMVerrouillageClavier(false);
    setValidationMBipClavier(false);
    setSaveRepeatedMsg(false);
    setOffOK(true);

    setLangue(1);
    setInhibitDoublon(0);
    setContraste(4);
    setUnreadMsgSignal(60);
    setLowBattAlert(4);
    setZoom(0);
    setNbreUnreadMsgSignal(30);
    setDureeAlerte(60);

    setBipClavier(true);
    setNewKeyboard(false);
    setValidationMenuSummerTime(true);
    setMsgCompleteRead(false);

    // Must precede setFixedBytes: initSONALERTE reads the identities back to build the sub-address
    // melody table, so they need their defaults by then.
    initIdentsProperties();

    setStartText(stringToPagerShortString(QStringLiteral("    JOVWORKS")));
    setStartText2(QByteArray());
    setUserName(stringToPagerShortString(QStringLiteral("    UTILISATEUR")));
    setPOCSAGInvPolarity(false);
    setPOCSAGBaudrate(0);

    setValidationMenuTechBattCheck(true);
    setValidationMenuTechVersion(true);
    setValidationMenuTechNS(true);
    setValidationMenuLangue(false);
    setValidationMenuContraste(true);

    const HourOfDay lastMinute{23, 59};
    setNoLowBattStart(lastMinute);
    setNoLowBattStop(lastMinute);
    setNoSoundStart(lastMinute);
    setNoSoundStop(lastMinute);
    setDureeVibreurBeforeSon(5);

    // Two menu bits without a named parameter.
    setMenuFlag2(2, true);
    setMenuFlag4(32, true);

    // Placed after the general defaults, because its checks read some of them back, and before the
    // family defaults, which may replace what it has filled in.
    setFixedBytes();
    initDatetime(true);
    // Replaces the summer-time menu setting made above with the answer for the system's own zone.
    initSummerTimeAndOffset(*this);

    setNbreCoupsRel(1);
    setDureeRel(1);
    setInterRel(1);
    setCradleRel(false);
    setCradleLed(true);
    setValidationUtilisationLEDchargeur(true);
    setTempoRSSIEnVeille(30);
    setTempoRetryACK(0);
    setTempoVisuDispo(0);
    // Offered only with an ATMega processor. Invisible identities are switched off just below,
    // which agrees with baseSetFixedBytes, where invisible identities force this menu off.
    setValidationMenuIdents(softModeCPUs[modelNo()] == CPU_ATMega);
    setInvisibleIdentities(false);

    setMAJ(180);
    setMAJMAX(1200);
    setACQ(180);
    setMainDNS(QByteArray());
    setSecondDNS(QByteArray());
    for (int i = 0; i < NBREMAXCENTRES; ++i) {
        setNumCentre(i, 65535);
        setNomCentre(i, QByteArray());
    }
    setAskStaffItem(QByteArray());
    setItemsAffStatus(TAffStatusLines{});

    setDureeSonBas(5);
    setValidationsSonBas(0);
    setLifeSendPeriod(1);
    setPeriodePerteReseau(0);

    // setFixedBytes has already met the missing profile markers, but the first three calls reset
    // their areas without looking at a marker. profilesSubAdrInit follows the two that write empty
    // profiles, so the masks it covers end as 0xFF. Profiles_11_12_Init does test its marker,
    // finds it set by now and only trims its table.
    profilesInit();
    newProfilesInit();
    profilesSubAdrInit();
    Profiles_11_12_Init();
    initDatasUARTParams();

    setReportedDispo(false);
    setTempoReportDispo(60);
    initRepeatedSignal_outOfRangePeriod();
    // Needs no model test here, since the function returns at once on an image without the signal.
    initNewOutOfRangeSignal();
    initTextFilters();
    setFrequenceSynthetiseur(defaultFrequency);

    if (modeE2P() == modeVorlow)
        initVorloWProperties();
    else
        initVorlo3Properties();

    if (isATMegaModel(modelNo()))
        fixSecondOptions(*this);

    if (isNetworkModel(modelNo()))
        setNackWhenIdtDisabledByProfile(false);
    setTimeoutGroupMessage(15);
}

void TVorloE2P::initIdentsProperties()
{
    const TBacklightCde blue = getBacklightCdes()[int(TBacklight::bleu)];
    for (int i = 0; i < nbreIdentites(); ++i) {
        // The object is a decoded working copy, freed at the end of each turn. Changes reach the
        // image only through setIdentite, and fields not assigned here go back as they were read.
        std::unique_ptr<TIdentite> identite = getIdentite(i);
        // Identity 0 has its own number; the others count up from the second base, so identity 1
        // gets 1234561 and identity 2 gets 1234562.
        identite->identity = i == 0 ? firstIdentityRIC : otherIdentitiesRIC + i;
        // Names are numbered from 1 while getIdentite and setIdentite count from 0, hence i + 1:
        // identity 0 is named "Adresse1".
        setIdentName(i + 1, "Adresse" + QByteArray::number(i + 1));
        TJOVTypeAlerte &alert = identite->alerte_;
        alert.le_Type = TTypeAlerte::choix;
        alert.laMelodie = defaultMelody;
        alert.avecVibreur = true;
        alert.avecVibreurPuisSon = false;
        // Identities 0 to 7 start valid; on a model with more, the rest are written in full but
        // not valid.
        identite->valide = i < 8;
        identite->crescendo_ = false;
        identite->prio_ = false;
        // Limited by the model's count and by the vector's real size, so the index below stays
        // inside the vector.
        const int subCount = std::min<int>(nbreSsAdresses(), int(identite->sousAdresses.size()));
        for (int j = 0; j < subCount; ++j) {
            TSousAdresse &sub = identite->sousAdresses[j];
            sub.leType = TTypeSousAdresse::alpha;
            sub.Msg_Valid = false;
            sub.addRXMessage = true;
            sub.topLedOnRXAlert = true;
            sub.bottomLedOnRXAlert = true;
            // The first identity's second sub-address (i = 0, j = 1) gets "Message prédéfini 1-B".
            // Number, dash and letter are plain ASCII and can be appended after the conversion.
            sub.leMessage = shortText("Message prédéfini ") + QByteArray::number(i + 1) + '-' + char('A' + j);
            sub.melodie = 0;
            sub.noACKMan = false;
            sub.fastAlert_ = false;
            sub.setScreenCde(blue);
            sub.Lora_Port = 0;
            // Taken from the identity's alert, so changing the vibrator default above changes the
            // sub-addresses with it.
            sub.avecVibreur = alert.avecVibreur;
            sub.avecVibreurPuisSon = alert.avecVibreurPuisSon;
        }
        setIdentite(i, *identite);
    }
}

void TVorloE2P::initVorlo3Properties()
{
    setHourByGPS(true);
    setValidationMenuKolvante(true);
    setSOSOk(true);
    setSilentSOS(false);
    setValidationMajEtat(true);
    setValidationMenuTechAcc(true);
    setValidationMenuTechGPRS(true);
    setValidationMenuTechGPS(true);
    setValidGPS(true);
    setMainIP(defaultServerIP);
    setMainPort(7550);
    setBackupIP("127.255.255.0");
    setBackupIPUsed(false);
    setBackupPort(80);
    setAPN(defaultAPN);
    // Written together with the name so that a later setFixedBytes does not replace it with the
    // text of the short APN field.
    setE2PByte(ApnMarkAdr, apnMark);
    setAPNUser(defaultAPNLogin);
    setAPNPassword(defaultAPNLogin);

    TMenuDispoLines dispo;
    // The labels are padded to 20 characters, counted after decoding: an accented letter counts
    // once although it takes two bytes in UTF-8. Keep that width when changing a text.
    dispo[0] = shortText("Disponible          ");
    dispo[1] = shortText("Indisponible        ");
    dispo[2] = shortText("Dispo. renfort      ");
    dispo[3] = shortText("Dispo. specialité   ");
    setItemsMenuDispo(dispo);
    T_KOLVANTE_validations validations;
    validations.fill(255);
    setKolvanteValidations(validations);

    TMenuACKLines acks;
    acks[0] = shortText("Acceptation         ");
    acks[1] = shortText("Refus               ");
    acks[2] = shortText("Arrivée dans 15 mn  ");
    setItemsMenuACK(acks);
    setAutomaticACK(true);
    setACKopAuto(false);
    setMemoTracking(false);

    TMenuPredefTXMsgLines messages;
    for (int i = 0; i < 8; ++i)
        messages[i] = shortText("Message n° ") + QByteArray::number(i + 1);
    setPredefTXMsg(messages);
    setGPRSOff(false);
    setContinualGPRS(false);
}

// Counterpart of initVorlo3Properties for the other branch of initProperties: it turns off the
// GPS, GPRS and SOS settings which that one turns on, and empties the availability,
// acknowledgement and message lists. The monitoring texts are written here only, as they belong to
// this family.
void TVorloE2P::initVorloWProperties()
{
    setHourByGPS(false);
    setValidationMenuKolvante(false);
    setSOSOk(false);
    setSilentSOS(false);
    setValidationMajEtat(false);
    setValidationMenuTechAcc(false);
    setValidationMenuTechGPRS(false);
    setValidationMenuTechGPS(false);
    setValidGPS(false);
    setBackupIPUsed(false);
    setKolvanteValidations(T_KOLVANTE_validations{});
    initSysSurveyTexts();
    setItemsMenuDispo(TMenuDispoLines{});
    setItemsMenuACK(TMenuACKLines{});
    setPredefTXMsg(TMenuPredefTXMsgLines{});
    setGPRSOff(true);
    setContinualGPRS(false);
}

void TVorloE2P::initRepeatedSignal_outOfRangePeriod() {}
void TVorloE2P::initQuilmarProperties() {}
void TVorloE2P::initTextFilters() {}

// Model 20 has neither a POCSAG nor a FLEX receiver.
void TVorloE2P::initNoPocsagAndNoFlex()
{
    setFrequenceSynthetiseur(model20Frequency);
    setPOCSAGInvPolarity(false);
    setNoEmptyPOCSAGMsg(false);
    setNoVisuPOCSAGErrors(false);
    setPOCSAGBaudrate(0);
    setTempoSysSurvey(0);
    setPeriodePerteReseau(0);
    setPOCSAGCompErrors(0);
    setPOCSAG_BCH1errorNetwork(false);
}

// The pager takes its clock from the image when bit 7 of the year byte is
// set.  The time offset is written with the summer-time defaults.
void TVorloE2P::initDatetime(bool withSetMajClockFlag)
{
    // Read once, so that the date and the time belong to the same moment even around midnight.
    const QDateTime now = jov::platform::currentWallClock();
    const QDate date = now.date();
    const QTime time = now.time();
    // Only the offset from 2000 fits the byte. For 2025 it is 25, or 0x19, and with the clock flag
    // it becomes 0x99. The flag shares the byte, so years are unambiguous only up to 2127.
    quint8 year = quint8((date.year() - 2000) & 0xFF);
    if (withSetMajClockFlag)
        year |= 0x80;
    setE2PByte(getAN_ADR(), year);
    setE2PByte(getMOIS_ADR(), quint8(date.month()));
    setE2PByte(getJOUR_ADR(), quint8(date.day()));
    setE2PByte(getHOUR_ADR(), quint8(time.hour()));
    setE2PByte(getMINUTES_ADR(), quint8(time.minute()));
}

// --- Area initialisers -----------------------------------------------------------------

void TVorloE2P::initNewOutOfRangeSignal()
{
    // The setters below would ignore the writes by themselves, but the marker is written directly.
    // Without this return it would change a byte on images that lack the signal.
    if (!hasNewOutOfRangeSignal())
        return;
    setOutOfRangeSound(0);
    setOutOfRangeSoundVolume(5);
    setOutOfRangeSoundDuration(1);
    setWithinRangeSound(0);
    setWithinRangeSoundVolume(5);
    setWithinRangeSoundDuration(1);
    setE2PByte(NewOutOfRangeMarkAdr, outOfRangeMark);
}

void TVorloE2P::initDatasUARTParams()
{
    // setFixedBytes does not test this mark, so the serial settings of an existing image are not
    // reset by it.
    setDatasUARTMark(datasUARTInitMark);
    setDatasUARTBaudrate(4800);
    setDatasUARTParite(SansPar);
    setDatasUARTNbreBits(b8);
    setDatasUARTStopBits(stop1);
    setDatasUARTText(0, "<");
    setDatasUARTText(1, ">\r\n");
    setDatasUARTText(2, " [ ");
    setDatasUARTText(3, " ] ");
    setDatasUARTText(4, " - ");
    setDatasUARTMiniSize(0);
    setDatasUARTFlags(0);
    setDatasUARTValids(0);
    setDatasUARTAdrWithCRLF(false);
}

bool TVorloE2P::isPOLYGONEGPSOK() { return getE2PByte(PolygonMarkAdr) == polygonMark; }
void TVorloE2P::setPOLYGONEGPSOK() { setE2PByte(PolygonMarkAdr, polygonMark); }

void TVorloE2P::initEmptyPOLYGONE()
{
    // The range begins at the count, so the number of points and the area behind it are zeroed
    // together.
    fillBytes(*this, GeofencingCountAdr, GeofencingAreaBytes, 0);
    setPOLYGONEGPSOK();
}

bool TVorloE2P::musicsOk() { return getE2PByte(MusicsMarkAdr) == musicsMark; }

void TVorloE2P::initUserMusics()
{
    fillBytes(*this, UserMusicsValidationsAdr, 4, 0);
    TE2PMUSIC silent{};
    for (TNote &note : silent) {
        note.note = unusedMusicNote;
        note.time = unusedMusicTime;
        note.shortMusic = false;
    }
    for (int m = 0; m < musicsToInit; ++m)
        setUserMusic(m, silent);
    // Repeated after the loop so that no melody stays enabled, whatever setUserMusic does with the
    // validations.
    setUserMusicsValidations(0);
    setE2PByte(MusicsMarkAdr, musicsMark);
}

void TVorloE2P::initLowBattTempo()
{
    // A second conversion would replace a delay chosen since then with one derived from the old
    // byte, so the marker ends the function here.
    if (getE2PByte(LowBattMarkAdr) == lowBattMark)
        return;
    // Whole hours from minutes: 150 gives 2, and anything under 60 gives 0. One byte of minutes
    // can give 4 at most.
    setE2PByte(LowBattAlertAdr, getE2PByte(LowBattMinutesAdr) / 60);
    setE2PByte(LowBattMarkAdr, lowBattMark);
}

void TVorloE2P::initsendSMSParams()
{
    T_sendSMS params{};
    params.params.dispoVect = sendGPRS;
    params.params.ACKmanVect = sendGPRS;
    params.params.TXMsgVect = sendGPRS;
    // The marker is a member of the record and is stored with it; baseSetFixedBytes finds it again
    // through sendSMSparams.
    params.initialized = sendSMSInitializedMark;
    clearTextualSMSparams(params.textualSMSparams);
    setSendSMSparams(params);
}

void TVorloE2P::initSysSurveyTexts()
{
    // Each of the four defaults fills the 20-byte field exactly, so nothing of an earlier text can
    // remain.
    const QByteArray blanks(20, ' ');
    setSysSurveyText(1, blanks);
    setSysSurveyText(2, "DEFAUT SURVEILLANCE ");
    setSysSurveyText(3, "      SYSTEME       ");
    setSysSurveyText(4, blanks);
    // Unlike the text setters, this write has no mode test of its own. Both callers check modeE2P
    // first, and a new caller must do the same.
    setE2PByte(SysSurveyTextsMarkAdr, sysSurveyTextsMark);
}

// The marker is the low six bits of the first byte; its two high bits belong
// to the signalling record and are kept.
void TVorloE2P::initSignalingModeOnCradle()
{
    // Returns without marking, so on other models setFixedBytes comes back here on each pass and
    // nothing is written.
    if (!isATMegaModel(modelNo()))
        return;
    TvorloWPsSignalingModeParams params{};
    initSignalingModeParams(params);
    setSignalingModeOnCradle(params);
    // Read back after the record has been stored, so the two high bits are the new ones. A byte of
    // 0xC0 becomes 0xC0 | 0x3A = 0xFA.
    const quint8 b = getE2PByte(CradleSignalAdr);
    setE2PByte(CradleSignalAdr, quint8((b & ~cradleSignalMarkMask) | cradleSignalMark));
}

void TVorloE2P::profilesInit()
{
    // Clears the whole byte although only profiles 0 to 3 are emptied; the network-loss period is
    // reset here too.
    setE2PByte(EnabledProfilesLowAdr, 0);
    for (int p = 0; p < 4; ++p)
        setEmptyProfile(*this, p);
    setPeriodePerteReseau(0);
    setE2PByte(ProfilesMarkAdr, profilesMark);
}

void TVorloE2P::profilesSubAdrInit()
{
    // Renewing the masks also clears this enabling byte, so an image that lacked only the mask
    // marker loses the enabled profiles recorded in it.
    setE2PByte(EnabledProfilesLowAdr, 0);
    // Sixteen bytes hold four 32-bit masks, and 0xFF allows every sub-address.
    fillBytes(*this, ProfileMasks0Adr, 16, 0xFF);
    setE2PByte(ProfileMasksMarkAdr, profileMasksMark);
}

void TVorloE2P::newProfilesInit()
{
    // Keeps the low four bits, because profiles 0 to 3 are not reset here: 0xF5 becomes 0x05.
    setE2PByte(EnabledProfilesLowAdr, getE2PByte(EnabledProfilesLowAdr) & 0x0F);
    setE2PByte(EnabledProfilesHighAdr, 0);
    for (int p = 4; p < 10; ++p)
        setEmptyProfile(*this, p);
    setE2PByte(NewProfilesMarkAdr, profilesMark);
}

void TVorloE2P::Profiles_11_12_Init()
{
    // The test is inside because setFixedBytes calls this on every pass. With the marker present,
    // the table entries are still cut to their low five bits: 0xEE becomes 0x0E, which is 14.
    if (getE2PByte(Profiles1011MarkAdr) == profiles1011Mark) {
        for (int i = 0; i < ProfileCount; ++i)
            setE2PByte(ProfileTable2Adr + i, getE2PByte(ProfileTable2Adr + i) & 0x1F);
        return;
    }
    setE2PByte(EnabledProfilesHighAdr, getE2PByte(EnabledProfilesHighAdr) & 0x3F);
    // Indexes count from 0, so 10 and 11 are the eleventh and twelfth profiles. The two fills
    // below cover all ProfileCount profiles, not just these.
    setEmptyProfile(*this, 10);
    setEmptyProfile(*this, 11);
    fillBytes(*this, ProfileMelodyAdr, ProfileCount, 1);
    fillBytes(*this, ProfileTable2Adr, ProfileCount, 14);
    setE2PByte(Profiles1011MarkAdr, profiles1011Mark);
}

// The per-identity melody tables of older images are rebuilt from the
// identity melody copies; the sub-address melodies stay in their table
// (5077 + 4n + k), which this never writes beyond.
void TVorloE2P::initSONALERTE()
{
    if (getE2PByte(SonAlerteMarkAdr) == sonAlerteMark)
        return;
    for (int a = 0; a < IdentCount; ++a) {
        setE2PByte(IdentMelodyAdr + a, getE2PByte(IdentMelodyCopyAdr + a));
        std::unique_ptr<TIdentite> identite = getIdentite(a);
        // The limit keeps an identity with a longer vector from writing into the slots of the next
        // one. For identity 2, sub-address 3, the slot is 5077 + 4 * 2 + 3 = 5088.
        const int subCount = std::min<int>(IdentSubAddresses, int(identite->sousAdresses.size()));
        for (int s = 0; s < subCount; ++s)
            setE2PByte(SubAddressMelodyAdr + IdentSubAddresses * a + s, identite->sousAdresses[s].melodie);
    }
    setE2PByte(SonAlerteMarkAdr, sonAlerteMark);
}

// --- Fixed bytes ----------------------------------------------------------------------------

void TVorloE2P::baseSetFixedBytes()
{
    const E2PAddress params = getParamsFlagsAdr();
    const E2PAddress menus = getMenuFlagsAdr();
    // These images get a reduced set of corrections and leave before the marker tests of the other
    // areas.
    if (isNotCompatibleATMegaEEPROM()) {
        setE2PMask(params, 64, false);
        setE2PMask(params + 3, 128, false);
        setE2PMask(menus + 3, 16, false);
        // A limit of 0 is never left in the image; the lowest value kept is 1. The same rule
        // stands near the end for the other images.
        if (POCSAGPercentErrorsLimit() == 0)
            setPOCSAGPercentErrorsLimit(1);
        if (invisibleIdentities())
            setValidationMenuIdents(false);
        if (!musicsOk())
            initUserMusics();
        initLowBattTempo();
        return;
    }

    // The pattern used for the marked areas: compare, write the defaults, then mark. User values
    // survive later passes because the comparison then succeeds.
    if (getE2PByte(UserBattAlarmMarkAdr) != userBattAlarmMark) {
        setUserBattAlarm(0);
        setE2PByte(UserBattAlarmMarkAdr, userBattAlarmMark);
    }
    // Cleared on each pass without a marker, so nothing lasting can be stored in these four bytes.
    fillBytes(*this, ClearedBlockAdr, 4, 0);
    if (getE2PByte(DeadManMarkAdr) != deadManMark) {
        setE2PByte(TempoPTIAdr, 20);
        setE2PByte(AngleDownManAdr, 45);
        setE2PWord(TempoDeadManAdr, 0);
        setE2PWord(TempoDownManAdr, 0);
        setDeadAndDownManEnabled(false);
        setE2PByte(DeadManMarkAdr, deadManMark);
    }
    // Only the pagers with a custom monitoring message use this marker: on
    // the others the byte belongs to the second availability item.
    if (hasCustoSysSurveyRXmsg() && getE2PByte(SysSurveyRXmsgMarkAdr) != sysSurveyRXmsgMark) {
        setSysSurveyRXmsg("***W***");
        setE2PByte(SysSurveyRXmsgMarkAdr, sysSurveyRXmsgMark);
    }

    if (modeE2P() == modeVorlo3) {
        // For this family the monitoring period is forced to 0 every time. In the other branch it
        // is reset only when the marker is missing, so a chosen period is kept.
        setE2PByte(TempoSysSurveyAdr, 0);
        setE2PByte(TempoSysSurveyMarkAdr, tempoSysSurveyMark);
    } else {
        if (getE2PByte(TempoSysSurveyMarkAdr) != tempoSysSurveyMark) {
            setE2PByte(TempoSysSurveyAdr, 0);
            setE2PByte(TempoSysSurveyMarkAdr, tempoSysSurveyMark);
        }
        setCynoMode(false);
        setSilentNewDispo(false);
    }

    if (!musicsOk())
        initUserMusics();
    for (int m = 0; m < musicsToInit; ++m) {
        // A melody whose first byte has its low four bits at 0 cannot stay enabled: 0x30 disables
        // it, 0x31 does not.
        const bool playable = (getE2PByte(UserMusicsAdr + UserMusicSize * m) & 0x0F) != 0;
        if (getUserMusicEnabled(m) && !playable)
            setUserMusicEnabled(m, false);
    }

    setE2PMask(params, 64, false);
    setE2PMask(params + 3, 128, false);
    setE2PMask(menus + 3, 16, false);
    setPOLYGONEGPSOK();

    // Automatic acknowledgement excludes the two manual forms, so both are cleared when it is on.
    if (ACKopAuto()) {
        setACKopAutoByKey(false);
        setACKopAutoByEndAlert(false);
    }
    // Acknowledgement at the end of the alert is kept only together with acknowledgement by key;
    // alone it is switched off.
    setACKopAutoByEndAlert(ACKopAutoByEndAlert() && ACKopAutoByKey());

    if (modeE2P() == modeVorlo3)
        setE2PMask(params + 3, 64, false);
    else
        setOutOfRangeByGPRS(false);

    initLowBattTempo();
    if (getE2PByte(POCSAGErrorsLimitMarkAdr) != errorsLimitMark) {
        setPOCSAGErrorsLimit(0);
        setE2PByte(POCSAGErrorsLimitMarkAdr, errorsLimitMark);
    }
    if (getE2PByte(POCSAGCompErrorsMarkAdr) != compErrorsMark) {
        setPOCSAGCompErrors(0);
        setE2PByte(POCSAGCompErrorsMarkAdr, compErrorsMark);
    }
    fixFlagArea(*this, getOptionsFlagsAdr());
    // Widens the old one-byte delay into the word while the high nibble is not 5: 0x03 triggers
    // the copy, 0x53 does not. It comes before the limit is corrected below because limit and
    // marker share this byte.
    if ((getE2PByte(POCSAGPercentErrorsLimitAdr) & 0xF0) != percentLimitMarkNibble && hasInhibitDoublonByte())
        setE2PWord(InhibitDoublonAdr, getE2PByte(InhibitDoublonByteAdr));
    if (POCSAGPercentErrorsLimit() == 0)
        setPOCSAGPercentErrorsLimit(1);

    const T_sendSMS sms = sendSMSparams();
    if (sms.initialized != sendSMSInitializedMark)
        initsendSMSParams();
    // Tests the copy read before a possible reset, so reported availability is kept only if the
    // image itself already held sendGPRS.
    if (sms.params.dispoVect != sendGPRS)
        setReportedDispo(false);

    if (invisibleIdentities())
        setValidationMenuIdents(false);
}

void TVorloE2P::setFixedBytes()
{
    baseSetFixedBytes();

    // Only the low six bits are compared: 0x3A, 0x7A and 0xFA all count as marked, while an erased
    // 0xFF leaves 0x3F and does not.
    if ((getE2PByte(CradleSignalAdr) & cradleSignalMarkMask) != cradleSignalMark)
        initSignalingModeOnCradle();

    if (modeE2P() == modeVorlo3) {
        if (getE2PByte(GpsOptionsMarkAdr) != gpsOptionsMark) {
            setPermanentGPS(false);
            setACK_PocsagAutowithRSSI(false);
            setACK_PocsagAutowithMSG(false);
        }
        if (getE2PByte(ApnMarkAdr) != apnMark) {
            // Carries the name over from the short field. The mark that follows makes this happen
            // once; otherwise the next pass would overwrite a longer name entered since.
            setE2PPagerText(ApnAdr, getAPNlen(), getE2PPagerText(ApnShortAdr, ApnShortLen));
            setE2PByte(ApnMarkAdr, apnMark);
        }
        if (getE2PByte(PhoneBookMarkAdr) != phoneBookMark) {
            fillBytes(*this, PhoneBookAdr, PhoneBookBytes, 0);
            setE2PByte(PhoneBookMarkAdr, phoneBookMark);
        }
    } else if (getE2PByte(SysSurveyTextsMarkAdr) != sysSurveyTextsMark) {
        initSysSurveyTexts();
    }

    fixSecondOptions(*this);

    const E2PAddress pinMarkAdr = getPinCodeMarkAdr();
    // The address is tested first, because 0 means that the image has no PIN marker.
    if (pinMarkAdr != 0 && getE2PByte(pinMarkAdr) != pinMark)
        setPinCode(QByteArray());

    const quint8 priorityMark = getE2PByte(IdentPriorityMarkAdr);
    // An erased byte also has bit 7 set, so 0xFF is excluded by name: 0x83 is accepted, while 0x03
    // and 0xFF cause a reset. The word 0x8000 has its top bit set and the other fifteen clear.
    if (!(priorityMark & priorityMarkBit) || priorityMark == 0xFF)
        setE2PWord(IdentPriorityAdr, 0x8000);

    if (getE2PByte(ProfilesMarkAdr) != profilesMark)
        profilesInit();
    // 255 is what an erased byte reads as; it is turned into 0 instead of being kept as a period.
    if (periodePerteReseau() == 255)
        setPeriodePerteReseau(0);
    if (getE2PByte(ProfileMasksMarkAdr) != profileMasksMark)
        profilesSubAdrInit();
    if (getE2PByte(NewProfilesMarkAdr) != profilesMark)
        newProfilesInit();
    Profiles_11_12_Init();

    // A profile keeps sub-addresses only of the identities it holds.
    const int profiles = std::min(nbreProfiles(), int(ProfileCount));
    // Must not exceed 8: identityBits has eight bits, and the 32-bit mask has eight groups of
    // four, beyond which the shift below would be undefined.
    const int identities = std::min(nbreIdentites(), int(IdentCount));
    for (int p = 0; p < profiles; ++p) {
        const quint8 identityBits = getE2PByte(profileRecordAdr(p) + ProfileFlagsOffset);
        TProfile profile = getProfile(p);
        quint32 mask = profile.subAdresses;
        for (int k = 0; k < identities; ++k)
            if (!(identityBits & (1u << k)))
                mask &= ~(0xFu << (4 * k));
        // The profile is written back only if a bit was dropped, so a consistent image is not
        // touched.
        if (mask != profile.subAdresses) {
            profile.subAdresses = mask;
            setProfile(p, profile);
        }
    }

    initMarquage();
    initSONALERTE();
    // Both options are forced off on every pass, so a value set before setFixedBytes does not
    // last.
    setACKwithMSG(false);
    setACKforAllAlerts(false);

    if (getE2PByte(SoundLevelsMarkAdr) != soundLevelsMark) {
        // The records are one byte longer than the sub-address count, and that last byte is
        // skipped. With four sub-addresses, bytes 0 to 3 and 5 to 8 are cleared while 4 and 9 keep
        // their value.
        for (int i = 0; i < IdentCount; ++i)
            fillBytes(*this, IdentSoundLevelsAdr + (IdentSubAddresses + 1) * i, IdentSubAddresses, 0);
        // SoundLevelsEnd is itself part of the area, hence the + 1.
        fillBytes(*this, ProfileSoundLevelsAdr, SoundLevelsEnd - ProfileSoundLevelsAdr + 1, 0);
        setE2PByte(SoundLevelsMarkAdr, soundLevelsMark);
    }

    if (modeE2P() == modeVorlo3 && dureeSonBas() == 0)
        setDureeSonBas(1);

    if (hasNewOutOfRangeSignal() && getE2PByte(NewOutOfRangeMarkAdr) != outOfRangeMark)
        initNewOutOfRangeSignal();

    fixFlagArea(*this, getExtMenuFlagsAdr());

    if (softMode() == SMVorlo3G_GSM)
        initNoPocsagAndNoFlex();

    if (softMode() == SMVorlo3r2) {
        // A missing marker zeroes the word, and a zero word is what triggers the clearing of the
        // extra items below.
        if (getE2PByte(Model3ExtMarkAdr) != model3ExtMark) {
            setE2PWord(Model3ExtWordAdr, 0);
            setE2PByte(Model3ExtMarkAdr, model3ExtMark);
        }
        if (getE2PWord(Model3ExtWordAdr) == model3ExtOldWord)
            setE2PWord(Model3ExtWordAdr, 1);
        // Any nonzero word keeps the extra availability items and their validations. The word is
        // set to 1 afterwards, so the next pass does not erase what the user has entered.
        if (getE2PWord(Model3ExtWordAdr) == 0) {
            fillBytes(*this, DispoItems11Adr, model3DispoBytes, 0);
            fillBytes(*this, KolvanteValidations11Adr, model3KolvanteBytes, 0);
        }
        setE2PWord(Model3ExtWordAdr, 1);
    }
}
