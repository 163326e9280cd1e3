// The firmware upgrade end to end: the real port, dispatcher, device object
// and loader against the simulated bootloader on a pseudo-terminal.
#include "support/softUpgradeRig.h"

#include "services/switches.h"
#include "support/waitFor.h"
#include "texts/applicationTexts.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace jovtest;

namespace {

constexpr int msgError = 1;
constexpr int msgInformation = 2;
// Queued in rig.answers as the reply to a question box. The tests use other values, or no queued
// answer, for a refusal.
constexpr int resultYes = 6;

QByteArray leading(const QByteArray &bytes, int size)
{
    return bytes.left(size);
}

// --- A complete upgrade, one model of each family -------------------------------------------

class CompleteUpgrade : public ::testing::TestWithParam<TSoftMode>
{
};

TEST_P(CompleteUpgrade, FlashEqualsFileAndMarkCarriesTheDate)
{
    SmallImage image;
    image.model = GetParam();
    UpgradeRig rig(image);
    ASSERT_TRUE(rig.firmware.loaded) << rig.firmware.file.errorReason().toStdString();
    // A true result means that the upgrade came to its end, not that it succeeded: the fault tests
    // expect true as well. Success is read from the flash, the mark and text 103.
    ASSERT_TRUE(rig.run());

    EXPECT_EQ(rig.bootloader->flash(), rig.programFlash());
    // Compares with the image itself as well, so an error in loading the file cannot hide behind a
    // flash that faithfully equals a wrong buffer.
    EXPECT_EQ(leading(rig.bootloader->flash(), image.usedBytes), image.bytes());
    const QByteArray mark = rig.bootloader->mark();
    // Must be an assertion that stops the test, since the bytes are indexed next. The first three
    // hold the year less 2000, the month and the day.
    ASSERT_EQ(mark.size(), 6);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(quint8(mark[0]), today.year() - 2000);
    EXPECT_EQ(quint8(mark[1]), today.month());
    EXPECT_EQ(quint8(mark[2]), today.day());
    ASSERT_EQ(rig.boxes.size(), 1);
    EXPECT_EQ(rig.boxes[0].text, getApplicationString(103));
    EXPECT_EQ(rig.boxes[0].type, msgInformation);
    // Stays at zero after a completed upgrade, whereas a refusal on signature, fuses or lock
    // raises it to one.
    EXPECT_EQ(rig.bootloader->exits(), 0);
    EXPECT_TRUE(rig.states.contains(EWriteSoft));
    EXPECT_TRUE(rig.states.contains(EMarkSoft));
    // Back with the receive path after the synchronous pages.
    EXPECT_TRUE(rig.line.port.opened());
    EXPECT_FALSE(rig.line.port.openedWithoutRXThread());
    // The gauge spans the application and boot sections together, counted in pages, even on a
    // model whose boot pages are not sent.
    EXPECT_EQ(rig.gaugeMax, (image.flashKiB + image.bootKiB) * 1024 / image.pageSize);
}

INSTANTIATE_TEST_SUITE_P(Families, CompleteUpgrade,
                         ::testing::Values(SMVorlo3r2, SMVorlo3_128ti, SMVorloWPFAS, SMVorloIOT));

TEST(SoftUpgrade, BootSectionIsSkippedOnTheAtmelAndStmFamiliesOnly)
{
    for (const TSoftMode model : {SMVorlo3r2, SMVorloWPFAS}) {
        SmallImage image;
        image.model = model;
        UpgradeRig rig(image);
        ASSERT_TRUE(rig.run());
        const int applicationPages = image.flashKiB * 1024 / image.pageSize;
        const int bootPages = image.bootKiB * 1024 / image.pageSize;
        // The bootloader answers the pages of its own section by code 20.
        EXPECT_EQ(rig.bootloader->pageFrames(),
                  model == SMVorloWPFAS ? applicationPages + bootPages : applicationPages)
            << model;
        EXPECT_EQ(rig.lastBox(), getApplicationString(103)) << model;
    }
}

TEST(SoftUpgrade, ShortPageRepliesCarryTheEightBitSum)
{
    SmallImage image;
    image.flashKiB = 1;
    image.bootKiB = 0;
    // Fills the whole 1 KiB application section, and there is no boot section, so every page
    // carries data.
    image.usedBytes = 1024;
    UpgradeRig rig(image);
    rig.bootloader->setShortReplies(true);
    ASSERT_TRUE(rig.run());
    EXPECT_EQ(rig.bootloader->flash(), rig.programFlash());
    EXPECT_EQ(rig.lastBox(), getApplicationString(103));
}

TEST(SoftUpgrade, ErasedPagesAreNotSentWhenTheBootloaderErasesThem)
{
    SmallImage image;
    image.usedBytes = 1024; // 8 pages written, 24 application pages left erased
    UpgradeRig rig(image);
    rig.vorlo->compatEraseFlash = true;
    ASSERT_TRUE(rig.run());
    // 1024 used bytes make 8 frames. The flash comparison that follows covers the 24 unsent pages
    // too, which must read as erased without having been sent.
    EXPECT_EQ(rig.bootloader->pageFrames(), image.usedBytes / image.pageSize);
    EXPECT_EQ(rig.bootloader->flash(), rig.programFlash());
    EXPECT_EQ(rig.lastBox(), getApplicationString(103));
}

TEST(SoftUpgrade, AnErasedFirstPageGoesOutAsAnEraseFrame)
{
    SmallImage image;
    UpgradeRig rig(image);
    // Blanks page 0 in the loaded buffer, after the rig has read the file. Other erased pages are
    // left out under compatEraseFlash, but this one must still produce a frame.
    std::fill_n(rig.firmware.flash->begin(), image.pageSize, quint8(0xFF));
    rig.vorlo->compatEraseFlash = true;
    ASSERT_TRUE(rig.run());
    EXPECT_EQ(rig.bootloader->eraseFrames(), 1);
    EXPECT_EQ(rig.bootloader->flash(), rig.programFlash());
}

TEST(SoftUpgrade, ButtonModelGaugeCountsTheLeadingUsedPages)
{
    SmallImage image;
    image.model = SMVorloButton;
    UpgradeRig rig(image);
    ASSERT_TRUE(rig.run());
    // Here the gauge ends at the used pages rather than at the full size of the flash, as it does
    // for the models in CompleteUpgrade.
    EXPECT_EQ(rig.gaugeMax, image.usedBytes / image.pageSize);
    EXPECT_EQ(rig.bootloader->flash(), rig.programFlash());
}

// --- Faults: each ends idle, says so, and never marks the firmware ---------------------------------

class UpgradeFault : public ::testing::TestWithParam<PageFaultCase>
{
};

TEST_P(UpgradeFault, EndsIdleWithItsMessageAndWithoutMark)
{
    const PageFaultCase &c = GetParam();
    // The braces matter: with SmallImage() in their place the line would declare a function
    // instead of an object.
    UpgradeRig rig(SmallImage {});
    rig.bootloader->setFault(c.fault, c.atPage);
    ASSERT_TRUE(rig.run());
    EXPECT_EQ(rig.rx.etat(), ERepos);
    EXPECT_TRUE(rig.bootloader->mark().isEmpty());
    ASSERT_FALSE(rig.boxes.isEmpty());
    EXPECT_EQ(rig.boxes.last().text, getApplicationString(c.expectedText));
    EXPECT_EQ(rig.boxes.last().type, msgError);
    // Looks at every box, not just the last, so that a success message shown before the error is
    // caught too.
    for (const ShownBox &box : rig.boxes)
        EXPECT_NE(box.text, getApplicationString(103));
    // Whether the bootloader is told to leave depends on the fault, so each case states it.
    EXPECT_EQ(rig.bootloader->exits(), c.exitsBootloader ? 1 : 0);
    // Pages go out with the receive thread off. A fault in the middle of them must not leave the
    // port in that mode.
    EXPECT_FALSE(rig.line.port.openedWithoutRXThread());
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pages, UpgradeFault, ::testing::ValuesIn(pageFaultCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SoftUpgrade, FirstPageIsResentAfterAWrongSumOrNoReply)
{
    for (const auto fault : {SimulatedBootloader::Fault::WrongSum, SimulatedBootloader::Fault::NoReply}) {
        UpgradeRig rig(SmallImage {});
        rig.bootloader->setFault(fault, 0);
        ASSERT_TRUE(rig.run());
        EXPECT_EQ(rig.lastBox(), getApplicationString(103));
        // Shows that the resend left the right content in page 0, not merely that the upgrade
        // carried on.
        EXPECT_EQ(rig.bootloader->flash(), rig.programFlash());
    }
}

TEST(SoftUpgrade, SignatureMismatchStopsBeforeAnyPage)
{
    UpgradeRig rig(SmallImage {});
    // Only the third signature byte differs from the 0x1E9802 that the other tests use as a match,
    // 42 for 02. Fuses and lock stay equal, so exactly one box is expected.
    BootProcessor other = bootProcessorOf("0x1E9842", "0xFFD9E4", "0xFC");
    rig.bootloader->setProcessor(other);
    ASSERT_TRUE(rig.run());
    EXPECT_EQ(rig.bootloader->pageFrames(), 0);
    EXPECT_EQ(rig.bootloader->exits(), 1);
    EXPECT_TRUE(rig.bootloader->mark().isEmpty());
    ASSERT_EQ(rig.boxes.size(), 1);
    EXPECT_EQ(rig.boxes[0].text, getApplicationString(121));
    EXPECT_EQ(rig.rx.etat(), ERepos);
}

TEST(SoftUpgrade, StmSignatureIsComparedOnFourBytes)
{
    SmallImage image;
    image.model = SMVorloIOT;
    UpgradeRig rig(image);
    // Same first three bytes, another fourth.
    rig.bootloader->setProcessor(bootProcessorOf("0x14762403", "0x000000", "0"));
    ASSERT_TRUE(rig.run());
    // A comparison of three bytes would find a match and start sending pages, so zero frames is
    // the proof that the fourth one counts.
    EXPECT_EQ(rig.bootloader->pageFrames(), 0);
    EXPECT_EQ(rig.lastBox(), getApplicationString(121));
}

TEST(SoftUpgrade, EachDifferingFuseAndTheLockGetTheirOwnBox)
{
    UpgradeRig rig(SmallImage {});
    // The first fuse is FE instead of FF and the lock FD instead of FC. The fuse box does not end
    // the check: the lock is still compared, and only then is the bootloader left.
    rig.bootloader->setProcessor(bootProcessorOf("0x1E9802", "0xFED9E4", "0xFD"));
    ASSERT_TRUE(rig.run());
    ASSERT_EQ(rig.boxes.size(), 2);
    EXPECT_EQ(rig.boxes[0].text, getApplicationString(122));
    EXPECT_EQ(rig.boxes[1].text, getApplicationString(123));
    EXPECT_EQ(rig.bootloader->pageFrames(), 0);
    EXPECT_EQ(rig.bootloader->exits(), 1);
}

TEST(SoftUpgrade, FuseBitsTheOlderPagersReportDifferentlyAreTolerated)
{
    // Model 3: the second fuse's bit 0 when the file clears it, and the two
    // low bits of the third fuse on the first image family.
    UpgradeRig rig(SmallImage {});
    // The third fuse reads E7 where the file has E4: 11100111 against 11100100, a difference in
    // the two low bits only.
    rig.bootloader->setProcessor(bootProcessorOf("0x1E9802", "0xFFD9E7", "0xFC"));
    ASSERT_TRUE(rig.run());
    EXPECT_EQ(rig.lastBox(), getApplicationString(103));

    SmallImage clearBit;
    // The file asks for D8 and the pager reports D9, so bit 0 of the second fuse is clear in the
    // file and set in the pager.
    clearBit.fuses = QStringLiteral("0xFFD8E4");
    UpgradeRig second(clearBit);
    second.bootloader->setProcessor(bootProcessorOf("0x1E9802", "0xFFD9E4", "0xFC"));
    ASSERT_TRUE(second.run());
    EXPECT_EQ(second.lastBox(), getApplicationString(103));
}

// --- Wrong protection password ------------------------------------------------------------------------

TEST(SoftUpgrade, WrongPasswordOffersTheForcedEntry)
{
    for (const bool yes : {true, false}) {
        UpgradeRig rig(SmallImage {});
        // Without a queued answer the question counts as refused, which is what the second round
        // needs.
        if (yes)
            rig.answers.push_back(resultYes);
        // progProtectionError is called directly here, so the state of a running upgrade has to be
        // set by hand. Otherwise the idle checks below could pass without any change.
        rig.rx.setEtat(ESoft);
        rig.upgrade->progProtectionError();
        ASSERT_FALSE(rig.boxes.isEmpty());
        EXPECT_EQ(rig.boxes[0].text, getApplicationString(125) + QLatin1Char(' ') + getApplicationString(3));
        if (yes) {
            // After a yes the upgrade runs on by itself, so the test waits for idle. After a
            // refusal the state is already idle when the call returns.
            ASSERT_TRUE(waitFor([&] { return rig.rx.etat() == ERepos; }, 20000));
            EXPECT_EQ(rig.bootloader->forcedEntries(), 1);
            EXPECT_EQ(rig.lastBox(), getApplicationString(103));
        } else {
            EXPECT_EQ(rig.rx.etat(), ERepos);
            EXPECT_EQ(rig.bootloader->entries(), 0);
            EXPECT_EQ(rig.endText, 125) << "the dialogue ends with the question's text";
        }
    }
}

// --- The version reply ----------------------------------------------------------------------------------

struct NameCase
{
    const char *fileName;
    const char *pagerName;
    TSoftMode model;
    const char *productId;
    bool fits;
};

class SoftFileName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(SoftFileName, FitsThePagersFirmware)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(TsoftUpgrade::softFileNameFitsPager(QString::fromLatin1(c.fileName), QString::fromLatin1(c.pagerName),
                                                  c.model, QString::fromLatin1(c.productId)),
              c.fits)
        << c.fileName << " / " << c.pagerName;
}

// The match is more than a prefix test: "Vorlo3-r2" fits the pager "Vorlo3" but "Vorlo3X" does
// not. A shortened pager name can still fit, as "VorloWF" does for "VorloWFlex". With product 10
// even the unrelated name "Anything" is accepted.
INSTANTIATE_TEST_SUITE_P(
    Names, SoftFileName,
    ::testing::Values(NameCase {"Vorlo3 3.21.JOVsoftrev3", "Vorlo3", SMVorlo3r2, "3", true},
                      NameCase {"Vorlo3-r2 3.21.JOVsoftrev3", "Vorlo3", SMVorlo3r2, "3", true},
                      NameCase {"VorloW 3.21.JOVsoftrev3", "Vorlo3", SMVorlo3r2, "3", false},
                      NameCase {"Vorlo3X 3.21.JOVsoftrev3", "Vorlo3", SMVorlo3r2, "3", false},
                      NameCase {"VorloWFlex 2.0.JOVsoftrev3", "VorloWF", SMVorloWFlex, "7", true},
                      NameCase {"Anything 1.0.JOVsoftrev3", "Vorlo3", SMVorlo3r2, "10", true},
                      NameCase {"VorloWPe 1.0.JOVsoftrev3", "VorloW", SMVorloWP, "1", true}));

TEST(SoftUpgrade, FileProductFitsThePagerModel)
{
    // The value 0xFFFFFFFF is accepted without matching a model's own product.
    EXPECT_TRUE(TsoftUpgrade::softFileFitsPagerModel(0xFFFFFFFF, SMVorloIOT));
    EXPECT_TRUE(TsoftUpgrade::softFileFitsPagerModel(softModeProductIds[SMVorloIOT], SMVorloIOT));
    EXPECT_FALSE(TsoftUpgrade::softFileFitsPagerModel(softModeProductIds[SMVorloIOT], SMVorloIOTlite));
    EXPECT_TRUE(TsoftUpgrade::softFileFitsPagerModel(18, SMVorloWP128));
    EXPECT_TRUE(TsoftUpgrade::softFileFitsPagerModel(12, SMVorlo3r2));
    // Related names decide nothing: the product of SMVorloVesk also fits SMVorloVeskSFX, while
    // that of SMVorloIOT is refused for SMVorloIOTlite.
    EXPECT_TRUE(TsoftUpgrade::softFileFitsPagerModel(softModeProductIds[SMVorloVesk], SMVorloVeskSFX));
    EXPECT_FALSE(TsoftUpgrade::softFileFitsPagerModel(softModeProductIds[SMVorloVesk], SMVorlo3r2));
}

TEST(SoftUpgrade, VersionReplyEntersTheBootloaderAndShowsTheFirmware)
{
    SmallImage image;
    UpgradeRig rig(image);
    const QString pagerName = QString::fromLatin1(softModeShortNames[image.model]);
    // Built from the pager's own short name so that the name check passes. The version shown in
    // selectedSoftName, 3.21, comes from this file name, while the name before it comes from the
    // loaded file.
    rig.firmware.fileName = pagerName + QStringLiteral(" 3.21.JOVsoftrev3");
    rig.upgrade->versionReply(pagerName, QString::number(softModeProductIds[image.model]), image.model);
    EXPECT_EQ(rig.firmware.selectedSoftName, QStringLiteral("(") + rig.firmware.file.softName() + QStringLiteral(" 3.21)"));
    ASSERT_TRUE(waitFor([&] { return rig.rx.etat() == ERepos; }, 20000));
    EXPECT_EQ(rig.lastBox(), getApplicationString(103));
}

TEST(SoftUpgrade, VersionReplyRefusesAnotherFirmware)
{
    UpgradeRig rig(SmallImage {});
    rig.rx.setEtat(EConnectSoft);
    rig.upgrade->versionReply(QStringLiteral("VorloW"), QStringLiteral("1"), SMVorlo3r2);
    // Refusal is complete when versionReply returns, so there is no wait, and the bootloader has
    // not been entered.
    EXPECT_EQ(rig.rx.etat(), ERepos);
    EXPECT_EQ(rig.lastBox(), getApplicationString(109));
    EXPECT_EQ(rig.bootloader->entries(), 0);
}

TEST(SoftUpgrade, FileForAnotherModelIsReloadedOrRefused)
{
    // The file holds only the application of model 3: a pager of model 6
    // needs a file it does not hold, and the buffer is restored.
    UpgradeRig rig(SmallImage {});
    const QByteArray before = rig.programFlash();
    rig.rx.setEtat(EConnectSoft);
    EXPECT_FALSE(rig.upgrade->loadSoftFileForPager(SMVorlo3_128ATMEGA));
    EXPECT_EQ(rig.programFlash(), before);
    // Name and product fit this time, so the refusal comes from the model alone and gives text 104
    // rather than 109.
    rig.upgrade->versionReply(QStringLiteral("Vorlo3"), QStringLiteral("3"), SMVorlo3_128ATMEGA);
    EXPECT_EQ(rig.lastBox(), getApplicationString(104));
    EXPECT_EQ(rig.rx.etat(), ERepos);
}

// --- Rules ----------------------------------------------------------------------------------------------------

TEST(SoftUpgrade, UsedPagesAreTheLeadingPagesNotErased)
{
    std::vector<quint8> flash(1024, 0xFF);
    EXPECT_EQ(TsoftUpgrade::countUsedFlashPages(flash, 128), 0);
    flash[0] = 1;
    // 300 / 128 = 2. Page 1 is still erased, so the count stops at 1 and does not see page 2; once
    // byte 200 fills the gap it becomes 3.
    flash[300] = 1; // page 2
    EXPECT_EQ(TsoftUpgrade::countUsedFlashPages(flash, 128), 1);
    flash[200] = 1; // page 1
    EXPECT_EQ(TsoftUpgrade::countUsedFlashPages(flash, 128), 3);
    EXPECT_TRUE(TsoftUpgrade::isFlashPageEmpty(flash, 384, 128));
    // Offset 2048 lies beyond the 1024 bytes of the vector and counts as empty.
    EXPECT_TRUE(TsoftUpgrade::isFlashPageEmpty(flash, 2048, 128));
    EXPECT_FALSE(TsoftUpgrade::isFlashPageEmpty(flash, 256, 128));
    // A page size of zero gives zero pages instead of a division by zero.
    EXPECT_EQ(TsoftUpgrade::countUsedFlashPages(flash, 0), 0);
}

} // namespace

namespace {

// A bootloader that reports an unknown product identifier: the upgrade ends
// with text 107, except for the expert, who is asked whether to go on with
// the model in use.
TEST(BootloaderReply, UnknownProductEndsOrAsksTheExpert)
{
    struct Case
    {
        bool expert;
        int answer;
    };
    // The first case is never asked, so its answer has no effect. In the second, 7 stands for any
    // reply other than yes.
    for (const Case c : {Case {false, 0}, Case {true, 7}, Case {true, resultYes}}) {
        SCOPED_TRACE(std::to_string(c.expert) + " " + std::to_string(c.answer));
        SmallImage image;
        UpgradeRig rig(image);
        ASSERT_TRUE(rig.firmware.loaded);
        expertMode = c.expert;
        rig.answers = {c.answer};
        rig.rx.setEtat(EConnectSoft);
        rig.upgrade->bootloaderReply(QStringLiteral("99"), 0);
        const bool idle = waitFor([&] { return rig.rx.etat() == ERepos; }, 20000);
        // Reset before the assertion: a failed ASSERT leaves the test at once, and the shared
        // expertMode would stay on for the tests that follow.
        expertMode = false;
        ASSERT_TRUE(idle);
        ASSERT_FALSE(rig.boxes.isEmpty());
        if (!c.expert) {
            EXPECT_EQ(rig.boxes[0].text, getApplicationString(107));
            EXPECT_EQ(rig.boxes[0].type, msgError);
            continue;
        }
        EXPECT_EQ(rig.boxes[0].text, getApplicationString(107) + QLatin1Char('\r') + getApplicationString(108));
        if (c.answer == resultYes) {
            EXPECT_TRUE(rig.states.contains(EWriteSoft)) << "the upgrade went on";
            EXPECT_EQ(rig.lastBox(), getApplicationString(103));
        } else {
            // The question is the only box: declining it brings no further error message.
            EXPECT_EQ(rig.boxes.size(), 1);
            EXPECT_FALSE(rig.states.contains(EWriteSoft));
            EXPECT_EQ(rig.endText, 107) << "the dialogue ends with the question's text";
        }
    }
}

} // namespace
