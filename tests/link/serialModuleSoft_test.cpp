// The firmware upgrade as a command of the dialogue controller: search,
// version reply, bootloader, pages and mark over the simulated line.
#include "support/softUpgradeRig.h"

#include "support/dialogueRig.h"
#include "texts/applicationTexts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace jovtest;

namespace {

// A pager of the image's model whose bootloader holds the image's flash.
struct UpgradeDialogue
{
    // Members are built in the order they are declared, not in the order of this list, and each
    // needs earlier ones: the firmware takes the image and the folder, the bootloader takes the
    // firmware's processor and flashBytes(), which reads image. Moving a declaration could use an
    // object before it exists.
    explicit UpgradeDialogue(const SmallImage &smallImage, int revision = 0)
        : image(smallImage), firmware(image, folder.path()),
          bootloader(firmware.processor(), flashBytes(), image.pageSize), rig(image.model, revision)
    {
        // The boot section starts right behind the application part and ends on the last flash
        // byte, both given as byte addresses. With flashKiB 32 and bootKiB 4 it would run from
        // 32768 to 36863.
        bootloader.setBootSection(quint32(image.flashKiB) * 1024, quint32(flashBytes()) - 1);
        rig.pager->setBootloader(&bootloader);
        rig.module.setSoftUpgradeShell(&firmware);
    }
    // Application and boot part together, in bytes. The tests compare the flash over this whole
    // length, so a write that strays into the boot part shows too.
    int flashBytes() const { return (image.flashKiB + image.bootKiB) * 1024; }

    SmallImage image;
    QTemporaryDir folder;
    LoadedFirmware firmware;
    SimulatedBootloader bootloader;
    DialogueRig rig; // first to go, while the bootloader still answers
};

TEST(SoftUpgradeDialogue, RunsFromTheVersionReplyToTheMark)
{
    // Each model gets a fresh dialogue, so no flash content, mark or message of the model before
    // can satisfy a check.
    for (const TSoftMode model : {SMVorlo3r2, SMVorlo3_128ti, SMVorloWPFAS, SMVorloIOT}) {
        SmallImage image;
        image.model = model;
        UpgradeDialogue dialogue(image);
        ASSERT_TRUE(dialogue.firmware.loaded);
        ASSERT_TRUE(dialogue.rig.run(EConnectSoft));
        EXPECT_EQ(dialogue.rig.lastMessage(), getApplicationString(103)) << model;
        EXPECT_EQ(dialogue.bootloader.flash(), dialogue.firmware.bytes(dialogue.flashBytes())) << model;
        EXPECT_EQ(dialogue.bootloader.mark().size(), 6) << model;
        const TVorloSoftFile &file = dialogue.firmware.file;
        EXPECT_EQ(dialogue.firmware.selectedSoftName,
                  QStringLiteral("(") + file.softName() + QLatin1Char(' ') + file.version() + QLatin1Char(')'));
        EXPECT_EQ(dialogue.rig.etat(), ERepos);
        // The upgrade has to hand the port back open and no longer in the mode without a receive
        // thread.
        EXPECT_TRUE(dialogue.rig.port.opened());
        EXPECT_FALSE(dialogue.rig.port.openedWithoutRXThread());
        EXPECT_FALSE(dialogue.rig.host.waitShown);
    }
}

TEST(SoftUpgradeDialogue, MarkLostAtHighSpeedIsAskedAgainAtNormalSpeed)
{
    // The pager restarts at 57,600 baud on the mark it heard at 115,200,
    // before its acknowledgement leaves: the upgrade is complete all the same.
    UpgradeDialogue dialogue(SmallImage {}, 100);
    DialogueRig &rig = dialogue.rig;
    rig.pager->setRestartOnMark(true);
    ASSERT_TRUE(dialogue.firmware.loaded);
    ASSERT_TRUE(rig.run(EConnectSoft));
    // Function 37 is the speed switch. The pager is back at 57,600 baud by its own restart, so a
    // second such frame, the request to return, must not be sent.
    EXPECT_EQ(rig.framesOf(37).size(), 1) << "switched to 115,200 once, no return asked";
    EXPECT_GE(rig.framesOf(17).size(), 2);
    EXPECT_EQ(rig.pager->speed(), 57600);
    ASSERT_EQ(rig.host.messages.size(), 1);
    EXPECT_EQ(rig.lastMessage(), getApplicationString(103));
    EXPECT_EQ(rig.host.messages.last().type, smtInformation);
    EXPECT_EQ(dialogue.bootloader.flash(), dialogue.firmware.bytes(dialogue.flashBytes()));
    EXPECT_EQ(dialogue.bootloader.mark().size(), 6);
    expectAtRest(rig);
}

// --- Faults: each ends idle with its message, never with the mark ---------------------------

class SoftUpgradeDialogueFault : public ::testing::TestWithParam<PageFaultCase>
{
};

TEST_P(SoftUpgradeDialogueFault, EndsIdleWithItsMessageAndWithoutMark)
{
    const PageFaultCase &c = GetParam();
    UpgradeDialogue dialogue(SmallImage {});
    dialogue.bootloader.setFault(c.fault, c.atPage);
    DialogueRig &rig = dialogue.rig;
    ASSERT_TRUE(rig.run(EConnectSoft));
    ASSERT_EQ(rig.host.messages.size(), 1);
    EXPECT_EQ(rig.lastMessage(), getApplicationString(c.expectedText));
    EXPECT_EQ(rig.host.messages.last().type, smtError);
    EXPECT_TRUE(dialogue.bootloader.mark().isEmpty());
    // The count is exact: where the case expects an exit, a repeated one fails the test as well.
    EXPECT_EQ(dialogue.bootloader.exits(), c.exitsBootloader ? 1 : 0);
    ASSERT_EQ(rig.host.outcomes.size(), 1);
    EXPECT_FALSE(rig.host.outcomes[0].success);
    EXPECT_EQ(rig.host.outcomes[0].textNumber, c.expectedText) << "the end carries the text shown";
    EXPECT_EQ(rig.etat(), ERepos);
    EXPECT_FALSE(rig.host.waitShown);
    EXPECT_FALSE(rig.host.actionsSuspended);
    // A timer left running could still fire into the idle dialogue after its end.
    EXPECT_FALSE(rig.module.serialTimer()->Enabled());
    EXPECT_TRUE(rig.port.opened());
    EXPECT_FALSE(rig.port.openedWithoutRXThread());
}

// The names go to GoogleTest unchanged, so each must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    Pages, SoftUpgradeDialogueFault, ::testing::ValuesIn(pageFaultCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SoftUpgradeDialogue, RefusedProcessorEndsIdleWhenThePagerDoesNotAcknowledgeTheExit)
{
    UpgradeDialogue dialogue(SmallImage {});
    dialogue.bootloader.setProcessor(bootProcessorOf("0x1E9842", "0xFFD9E4", "0xFC"));
    dialogue.bootloader.setSilentExit(true);
    ASSERT_TRUE(dialogue.rig.run(EConnectSoft));
    EXPECT_EQ(dialogue.rig.lastMessage(), getApplicationString(121));
    // At least one rather than exactly one: without an acknowledgement the exit may be sent again.
    // The dialogue must end all the same.
    EXPECT_GE(dialogue.bootloader.exits(), 1);
    EXPECT_EQ(dialogue.bootloader.pageFrames(), 0);
    EXPECT_FALSE(dialogue.rig.host.waitShown);
    EXPECT_FALSE(dialogue.rig.host.actionsSuspended);
}

// The pager leaves its bootloader after the box; the end it acknowledges
// carries the text of the box.
TEST(SoftUpgradeDialogue, ARefusedProcessorEndsWithTheTextShown)
{
    struct Case
    {
        const char *signature, *fuses, *lock;
        int text;
    };
    // Each row departs in one field from the value the other two share: signature 0x1E9842 against
    // 0x1E9802, fuses 0xFED9E4 against 0xFFD9E4, lock 0xFD against 0xFC. Each text is so tied to a
    // single refused field.
    const Case cases[] = {
        {"0x1E9842", "0xFFD9E4", "0xFC", 121},
        {"0x1E9802", "0xFED9E4", "0xFC", 122},
        {"0x1E9802", "0xFFD9E4", "0xFD", 123},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        UpgradeDialogue dialogue(SmallImage {});
        dialogue.bootloader.setProcessor(bootProcessorOf(c.signature, c.fuses, c.lock));
        ASSERT_TRUE(dialogue.rig.run(EConnectSoft));
        EXPECT_EQ(dialogue.rig.lastMessage(), getApplicationString(c.text));
        EXPECT_EQ(dialogue.bootloader.exits(), 1);
        ASSERT_EQ(dialogue.rig.host.outcomes.size(), 1);
        EXPECT_FALSE(dialogue.rig.host.outcomes[0].success);
        EXPECT_EQ(dialogue.rig.host.outcomes[0].textNumber, c.text);
    }
}

TEST(SoftUpgradeDialogue, WrongSignatureLeavesTheFlashUntouched)
{
    UpgradeDialogue dialogue(SmallImage {});
    dialogue.bootloader.setProcessor(bootProcessorOf("0x1E9842", "0xFFD9E4", "0xFC"));
    ASSERT_TRUE(dialogue.rig.run(EConnectSoft));
    EXPECT_EQ(dialogue.rig.lastMessage(), getApplicationString(121));
    EXPECT_EQ(dialogue.bootloader.pageFrames(), 0);
    EXPECT_EQ(dialogue.bootloader.exits(), 1);
    // 0xFF is the state of erased flash, so this comparison also catches bytes that changed
    // without a page frame being counted.
    EXPECT_EQ(dialogue.bootloader.flash(), QByteArray(dialogue.flashBytes(), char(0xFF)));
    EXPECT_EQ(dialogue.rig.etat(), ERepos);
}

TEST(SoftUpgradeDialogue, WithoutAFirmwareFileNothingIsWritten)
{
    // A plain rig: the test sets neither an upgrade shell nor a bootloader, so the command has no
    // firmware to send and must end with text 104.
    DialogueRig rig(SMVorlo3r2);
    ASSERT_TRUE(rig.run(EConnectSoft));
    EXPECT_EQ(rig.lastMessage(), getApplicationString(104));
    ASSERT_EQ(rig.host.outcomes.size(), 1);
    EXPECT_EQ(rig.host.outcomes[0].textNumber, 104);
}

} // namespace
