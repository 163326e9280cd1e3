// The IoT SOS page on real images: the SOSOk flag that follows the four SOS
// vectors, the pre-alert editor and check, the labels taken from the
// data-network page, and the key page's re-check.
#include "support/cellInk.h"
#include "support/pageSweep.h"
#include "support/rangeHint.h"
#include "support/userInput.h"
#include "vectorPageRig.h"

#include "controls/JOVEdit.h"
#include "pages/alarm/IotSosFrame.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"
#include "controls/JOVButtonedEdit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace jov::pages;

// Filling the page sets SOSOk from the vectors of the image.
template <>
struct jovtest::FillDerives<TIotSosFrame>
{
    static constexpr const char *reason = "SOSOk follows the four SOS vectors";
};

namespace {

// The page on model 24, every SOS vector inactive.
struct SosRig : VectorPageRig<TIotSosFrame>
{
    explicit SosRig(TSoftMode model = SMVorloIOT) : VectorPageRig(model, {mIoT_startSos, mIoT_stopSos})
    {
        host.otherPageLabels[{"GPRSGridFrame", "sosAllowed"}] = QStringLiteral("Autorisé");
        host.otherPageLabels[{"GPRSGridFrame", "sosSilent"}] = QStringLiteral("Silencieux");
    }
    void setType(TIoT_MsgIndex m, int v, TIot_vectorType type) { setVector(m, v, type); }
    // Opens the pre-alert editor, types text with the keys and closes it
    // with key.
    void typePreAlert(const QString &text, int key = Qt::Key_Return)
    {
        ASSERT_TRUE(page->openKitEditor(1, row("preAlert")));
        ASSERT_EQ(page->ActiveCtrl(), page->textEditor);
        jovtest::eraseWithKeys(page->textEditor);
        jovtest::typeTo(page->textEditor, text);
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(page->textEditor, &event);
    }
};

} // namespace

TEST(IotSosPage, RowsAndIdentity)
{
    SosRig rig;
    rig.show();
    EXPECT_EQ(rig.page->Grid->RowCount(), 30);
    EXPECT_EQ(rig.page->docRef(), 32);
    EXPECT_EQ(rig.page->Grid->RowHeights(rig.row("sosOk")), -1);
    EXPECT_EQ(rig.cell("sosStart.title", 0), QStringLiteral("Message \"Début\""));
    EXPECT_EQ(rig.cell("sosStop.title", 0), QStringLiteral("Message \"Fin\""));
    EXPECT_EQ(rig.row("sosStart.vector1.recipient"), 6);
    EXPECT_EQ(rig.row("sosStart.vector2.recipient"), 12);
    EXPECT_EQ(rig.row("sosStop.vector1.recipient"), 19);
    EXPECT_EQ(rig.row("sosStop.vector2.recipient"), 25);
    EXPECT_EQ(rig.cell("preAlert", 0), getApplicationString(253));
    EXPECT_EQ(rig.cell("led", 0), QStringLiteral("LED"));

    for (TSoftMode model : {SMVorloIOT, SMVorloButton}) {
        SosRig other(model);
        EXPECT_EQ(other.page->pageShown({*other.host.image, other.host, model}), model != SMVorloButton) << int(model);
    }
}

// Any active vector sets SOSOk at the write-back; the last one made
// inactive clears it. Each write-back re-checks the key page.
// The pre-alert is drawn centred in its cell, as the other values.
TEST(IotSosPage, PreAlertDrawnCentred)
{
    SosRig rig;
    rig.host.image->setTempoPreAlertSOS(30);
    rig.show();
    const auto [left, right] = jovtest::inkColumns(*rig.page, 1, rig.row("preAlert"));
    ASSERT_GE(left, 0);
    const int width = rig.page->Grid->ColWidths(1);
    EXPECT_LE(std::abs(left - (width - 1 - right)), 4) << left << ".." << right << " in " << width;
}

TEST(IotSosPage, SOSOkFollowsTheVectorsAtWriteBack)
{
    struct Case
    {
        const char *recipient;
        TIoT_MsgIndex message;
        int vector;
    };
    for (const Case &c : {Case{"sosStart.vector1.recipient", mIoT_startSos, 0},
                          Case{"sosStart.vector2.recipient", mIoT_startSos, 1},
                          Case{"sosStop.vector1.recipient", mIoT_stopSos, 0},
                          Case{"sosStop.vector2.recipient", mIoT_stopSos, 1}}) {
        SCOPED_TRACE(c.recipient);
        SosRig rig;
        rig.show();
        ASSERT_FALSE(rig.host.image->SOSOk());
        const int keyChecks = rig.host.veskKbdTests;
        rig.chooseRecipient(c.recipient, 1); // "CENTRE - POCSAG[1]"
        EXPECT_EQ(rig.host.image->getIotMsgWithVector(c.message, c.vector).theType, Iot_t_POCSAG);
        EXPECT_TRUE(rig.host.image->SOSOk());
        EXPECT_FALSE(rig.cell("sosOk").isEmpty());
        EXPECT_TRUE(rig.host.modified);
        EXPECT_GT(rig.host.veskKbdTests, keyChecks);
        rig.chooseRecipient(c.recipient, 0); // "Inactif"
        EXPECT_FALSE(rig.host.image->SOSOk());
        EXPECT_TRUE(rig.cell("sosOk").isEmpty());
    }

    // With two active vectors, making one inactive keeps the flag.
    SosRig rig;
    rig.show();
    rig.chooseRecipient("sosStart.vector1.recipient", 1);
    rig.chooseRecipient("sosStop.vector2.recipient", 1);
    rig.chooseRecipient("sosStart.vector1.recipient", 0);
    EXPECT_TRUE(rig.host.image->SOSOk());
    rig.chooseRecipient("sosStop.vector2.recipient", 0);
    EXPECT_FALSE(rig.host.image->SOSOk());
}

// Showing the page corrects a stored SOSOk that disagrees with the vectors,
// without marking the personalisation modified.
TEST(IotSosPage, FillCorrectsSOSOkQuietly)
{
    SosRig on;
    on.host.image->setSOSOk(true);
    on.show();
    EXPECT_FALSE(on.host.image->SOSOk());
    EXPECT_FALSE(on.host.modified);

    SosRig off;
    off.setType(mIoT_stopSos, 1, Iot_t_POCSAG);
    off.host.image->setSOSOk(false);
    off.show();
    EXPECT_TRUE(off.host.image->SOSOk());
    EXPECT_FALSE(off.cell("sosOk").isEmpty());
    EXPECT_FALSE(off.host.modified);
}

// The editor takes at most two digits and refuses anything else; 61 or an
// empty text keeps the stored value (with its hint in the balloon).
TEST(IotSosPage, PreAlertEditor)
{
    SosRig rig;
    rig.host.image->setTempoPreAlertSOS(20);
    rig.show();

    rig.typePreAlert(QStringLiteral("456"));
    EXPECT_EQ(rig.host.image->tempoPreAlertSOS(), 45) << "a third digit is not typed";
    rig.typePreAlert(QStringLiteral("1a-5"));
    EXPECT_EQ(rig.host.image->tempoPreAlertSOS(), 15) << "only digits are typed";

    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("preAlert")));
    rig.page->textEditor->setText(QStringLiteral("61"));
    EXPECT_FALSE(rig.page->textEditor->textOk());
    EXPECT_EQ(rig.host.balloon, jovtest::rangeHint(0, 60));
    rig.page->textEditor->setText(QStringLiteral("60"));
    EXPECT_TRUE(rig.page->textEditor->textOk());
    EXPECT_TRUE(rig.host.balloon.isEmpty());
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->tempoPreAlertSOS(), 60);

    for (const QString &refused : {QStringLiteral("61"), QString()}) {
        rig.typePreAlert(refused);
        EXPECT_EQ(rig.host.image->tempoPreAlertSOS(), 60) << refused.toStdString();
        EXPECT_EQ(rig.cell("preAlert"), QStringLiteral("60"));
    }

    // Escape stores nothing and leaves the personalisation unmodified.
    rig.host.modified = false;
    rig.typePreAlert(QStringLiteral("5"), Qt::Key_Escape);
    EXPECT_EQ(rig.host.image->tempoPreAlertSOS(), 60);
    EXPECT_FALSE(rig.host.modified) << "Escape left the personalisation modified";
    EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
}

// A stored 75 s is shown as it is; it is marked only while an SOS vector is
// active.
TEST(IotSosPage, StoredPreAlertMarkedOnlyWhileSOSIsUsed)
{
    SosRig rig;
    rig.host.image->setTempoPreAlertSOS(75);
    rig.show();
    EXPECT_EQ(rig.cell("preAlert"), QStringLiteral("75"));
    // "75 s" in the value cell; column 2 greyed and empty.
    const auto [first, last] = jovtest::inkColumns(*rig.page, 1, rig.row("preAlert"));
    EXPECT_GE(last - first + 1, QFontMetrics(QFont()).horizontalAdvance(QStringLiteral("75 s")) - 4);
    EXPECT_EQ(jovtest::inkOf(*rig.page, rig.row("preAlert"), 2).dark, 0);
    EXPECT_FALSE(rig.marked("preAlert"));
    EXPECT_TRUE(rig.page->testParams());

    rig.chooseRecipient("sosStart.vector1.recipient", 1);
    EXPECT_EQ(rig.host.image->tempoPreAlertSOS(), 75) << "nothing is corrected";
    EXPECT_TRUE(rig.marked("preAlert"));
    EXPECT_EQ(rig.hint("preAlert"), jovtest::rangeHint(0, 60));
    EXPECT_FALSE(rig.page->testParams());
}

// While SOSOk is off the vectors are not checked: an active vector's fault
// shows once the flag is on.
TEST(IotSosPage, VectorsCheckedOnlyWhileSOSOk)
{
    // A POCSAG vector sends UTF8: HEX is a fault.
    const auto hexPocsag = [](SosRig &rig) {
        rig.setType(mIoT_stopSos, 0, Iot_t_POCSAG);
        TIoT_VectorRecipient r = rig.host.image->getIotMsgWithVector(mIoT_stopSos, 0);
        r.format = IotFmt_hex;
        rig.host.image->setIotMsgWithVector(mIoT_stopSos, 0, r);
    };
    SosRig rig;
    hexPocsag(rig);
    rig.show();
    EXPECT_TRUE(rig.marked("sosStop.vector1.format"));
    EXPECT_FALSE(rig.page->testParams());

    // The main window's check of a page never shown reads the stored flag.
    SosRig never;
    hexPocsag(never);
    never.host.image->setSOSOk(false);
    EXPECT_TRUE(never.page->testParams());
    never.host.image->setSOSOk(true);
    EXPECT_FALSE(never.page->testParams());
}

// Rows 0 and 1 carry the data-network page's labels in the language shown.
TEST(IotSosPage, LabelsFollowTheDataNetworkPage)
{
    SosRig rig;
    rig.show();
    EXPECT_EQ(rig.cell("sosOk", 0), QStringLiteral("Autorisé"));
    EXPECT_EQ(rig.cell("silent", 0), QStringLiteral("Silencieux"));
    rig.host.otherPageLabels[{"GPRSGridFrame", "sosAllowed"}] = QStringLiteral("Allowed");
    rig.host.otherPageLabels[{"GPRSGridFrame", "sosSilent"}] = QStringLiteral("Silent");
    rig.show();
    EXPECT_EQ(rig.cell("sosOk", 0), QStringLiteral("Allowed"));
    EXPECT_EQ(rig.cell("silent", 0), QStringLiteral("Silent"));
}

TEST(IotSosPage, BooleanRowsToggle)
{
    SosRig rig;
    rig.host.image->setSilentSOS(false);
    rig.host.image->setSOSLed(true);
    rig.show();
    rig.page->openKitEditor(1, rig.row("silent"));
    rig.page->openKitEditor(1, rig.row("led"));
    EXPECT_TRUE(rig.host.image->silentSOS());
    EXPECT_FALSE(rig.host.image->SOSLed());
    EXPECT_TRUE(rig.host.modified);
}

JOV_PAGE_SWEEP(TIotSosFrame)

// The pager's letters typed into "Message émis", a click having opened its
// editor: what the vector keeps is taken; what it cannot hold is refused and
// the refusal told beside the editor, with what the message takes, until the
// next character taken. POCSAG takes codes 32 to 127; LoRa in UTF8 takes
// the one-byte (Windows-1252) characters; in HEX the hexadecimal digits.
TEST(IotSosPage, RefusedLettersOfAMessageAreToldWithWhatItTakes)
{
    const struct
    {
        TIot_vectorType type;
        TIot_vectorFormat format;
        const char *typed;
        const char *kept;
        int told; // the text of the refusal
    } cases[] = {
        {Iot_t_POCSAG, IotFmtUTF8, "ŠČŽé|G|€x|S|end", "|G|x|S|end", ltMessageCharsAscii},
        {Iot_t_LORA, IotFmtUTF8, "ŠČŽé€x", "ŠŽé€x", ltMessageCharsOneByte},
        {Iot_t_LORA, IotFmt_hex, "éAG1", "A1", ltMessageCharsHex},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        SosRig rig;
        rig.setVector(mIoT_startSos, 0, c.type, c.format);
        if (c.type == Iot_t_LORA) {
            TLoraRecipient lora{};
            lora.name.assign("SERVEUR");
            rig.host.image->setLoraRecipient(1, lora);
            TLoraParams params = rig.host.image->LoraParams();
            params.RegType = LoraStatic;
            rig.host.image->setLoraParams(params);
        }
        rig.show();
        QApplication::setActiveWindow(rig.page.get());
        bool can = true;
        rig.page->Grid->OnSelectCell(rig.page->Grid, 1, rig.row("sosStart.vector1.message"), can);
        TJOVButtonedEdit *editor = rig.page->btnTextEditor;
        ASSERT_TRUE(editor->isVisible());
        jovtest::eraseWithKeys(editor);
        const QString typed = QString::fromUtf8(c.typed);
        QString refusedSeen;
        for (const QChar ch : typed) {
            const QString before = editor->text();
            jovtest::typeTo(editor, QString(ch));
            if (editor->text() == before) {
                refusedSeen += ch;
                EXPECT_EQ(rig.host.balloon.toStdString(), getLinuxString(c.told).toStdString()) << QString(ch).toStdString() << " refused untold";
                EXPECT_EQ(editor->toolTip().toStdString(), getLinuxString(c.told).toStdString()) << QString(ch).toStdString();
            } else {
                EXPECT_TRUE(rig.host.balloon.isEmpty()) << QString(ch).toStdString() << " taken, yet a refusal is told";
            }
        }
        EXPECT_EQ(editor->text().toStdString(), std::string(c.kept));
        EXPECT_FALSE(refusedSeen.isEmpty());
    }
}
