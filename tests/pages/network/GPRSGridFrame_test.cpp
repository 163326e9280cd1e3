// The data-network page: its rows by model and value, the server, port,
// timer and PIN rules, the SMS record it shares, the presets.
#include "pages/network/GPRSGridFrame.h"

#include "networkTestUtils.h"
#include "support/cellInk.h"
#include "support/pageSweep.h"
#include "support/rangeHint.h"
#include "support/searchPixels.h"

#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "device/vorlo.h"
#include "device/vorloATXMegaMap.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QLayout>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

using jovtest::FakePageHost;
using jovtest::TreeGroup;

template <>
struct jovtest::CentredValues<TGPRSGridFrame> {
    static bool centred(TGPRSGridFrame &, int, int) { return true; }
};
JOV_PAGE_SWEEP(TGPRSGridFrame)

// The page under the switches that show, hide or write out its rows: the
// French-firemen mode and Melbray together decide the acknowledgement rows,
// Zenthal, noSendSMS and noAffPinCode each act alone (the models, and with
// them the images' capabilities, come from the sweep).
TEST(PageSweep, TGPRSGridFrameUnderItsSwitches)
{
    for (int combination = 1; combination < 8; ++combination) {
        const bool firemen = combination & 1, melbray = combination & 2, others = combination & 4;
        const bool zenthal = others, noSendSMS = others, noPin = others;
        SCOPED_TRACE(std::string(firemen ? " firemen" : "") + (melbray ? " Melbray" : "") + (zenthal ? " Zenthal" : "")
                     + (noSendSMS ? " noSendSMS" : "") + (noPin ? " noAffPinCode" : ""));
        jovtest::sweepPage<TGPRSGridFrame>([=](FakePageHost &h) {
            h.globals[goFrenchFiremen] = firemen;
            h.flags[TFeatureFlag::Melbrayok] = melbray;
            h.flags[TFeatureFlag::ZenthalOk] = zenthal;
            h.options.noSendSMS = noSendSMS;
            h.options.noAffPinCode = noPin;
        });
    }
}

namespace {

class GprsPage : public TGPRSGridFrame
{
public:
    using TGPRSGridFrame::TGPRSGridFrame;
    using TGPRSGridFrame::GridShowHint;
    using TGPRSGridFrame::valuesListBoxClick;
};

struct GprsRig : networktest::PageRig<GprsPage>
{
    explicit GprsRig(TSoftMode model, const std::function<void(FakePageHost &)> &setup = {}, const Create &create = {})
        : networktest::PageRig<GprsPage>(model, [&, model](FakePageHost &h) {
              // A page that checks cleanly: data on, a main server by IP, an APN.
              TVorloE2P &e = *h.image;
              e.setGPRSOff(false);
              e.setMainIP("10.0.0.1");
              e.setMainPort(8080);
              e.setAPN("apn.test");
              e.setGprsChapAuth(false);
              e.setBackupIPUsed(false);
              e.setBackup2IPUsed(false);
              e.setTempoRetryACK(0);
              e.setTempoRSSIEnVeille(model == SMVorlo4G_128SC ? 60 : 30);
              e.setLifeSendPeriod(5);
              e.setSosKbdTime(5);
              e.setPinCode(QByteArray(1, char(0xFF)));
              T_sendSMS sms = e.sendSMSparams();
              sms.numCall1.assign("0600000000");
              e.setSendSMSparams(sms);
              if (setup)
                  setup(h);
          }, create)
    {
    }
    int row(const char *name) const { return page->rowOf(name); }
    QString value(const char *name) const { return cell(1, row(name)); }
    bool marked(const char *name) const { return page->isCellInError(1, row(name)); }
    bool visible(const char *name) const { return page->isRowShown(name); }
    QString hint(const char *name) const { return page->GridShowHint(1, row(name)); }
    bool clickRow(const char *name) { return click(1, row(name)); }
    // Opens the row's list and chooses an item.
    void choose(const char *name, int item)
    {
        ASSERT_TRUE(page->openKitEditor(1, row(name))) << name;
        page->valuesListBox->setItemIndex(item);
        page->valuesListBoxClick();
    }
    void refill() { page->initGrid(); }
};

} // namespace

// A group header is one bar over the labels and the values: the grid line
// between the two columns does not cut through it, nor through a title that
// runs past the label column.
TEST(GPRSGridFrameTest, HeadersAreOneBarOverBothColumns)
{
    GprsRig rig(SMVorlo3r2);
    const QColor header = colorFromBGR(TStringGridFrame::headerColour);
    for (const char *name : {"smsHeader", "sos", "permanentHeader", "ackOpHeader"}) {
        SCOPED_TRACE(name);
        ASSERT_GE(rig.row(name), 0);
        ASSERT_TRUE(rig.shown(rig.row(name)));
        EXPECT_EQ(rig.lineAfter(0, rig.row(name)), header);
    }
}

TEST(GPRSGridFrameTest, OtherPagesReadTheSOSLabelsByName)
{
    GprsRig rig(SMVorlo3_128ti);
    EXPECT_EQ(rig.page->rowLabel("sos"), QStringLiteral("SOS"));
    EXPECT_EQ(rig.page->rowLabel("sosAllowed"), QStringLiteral("Autorisé"));
    EXPECT_EQ(rig.page->rowLabel("sosSilent"), QStringLiteral("Silencieux"));
}

TEST(GPRSGridFrameTest, ServerAddressRules)
{
    struct Case
    {
        const char *ip;
        const char *dns;
        bool byIP;
        bool ok;
    };
    const Case cases[] = {
        {"192.168.1.20", "", true, true},  {"abc 10.0.0.1", "", true, true}, // found anywhere in the text
        {"300.1.1.1", "", true, false},    {"10.0.0", "", true, false},     {"", "", true, false},
        {"", "serveur.exemple", false, true}, {"", "", false, false},
    };
    GprsRig rig(SMVorlo3_128ti);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.ip) + " / " + c.dns);
        rig.image().setMainIP(c.ip);
        rig.image().setMainDNS(c.dns);
        rig.refill();
        EXPECT_EQ(rig.page->testParams(c.byIP, true, true, false), c.ok);
        // An empty IP text reads as a DNS name: the IP row is hidden, marked.
        const char *row = c.byIP ? "mainIP" : "mainDNS";
        EXPECT_EQ(rig.page->isCellMarked(1, rig.row(row)), !c.ok);
        if (!c.ok && rig.visible(row)) {
            EXPECT_EQ(rig.hint(row), c.byIP ? getApplicationString(56) + "\r" + getApplicationString(64)
                                            : getApplicationString(56));
        }
        EXPECT_EQ(rig.host.groupReports.back(), std::make_pair(TreeGroup::gprs, c.ok));
    }
}

TEST(GPRSGridFrameTest, AnUnusedSecondServerNeitherMarksNorHides)
{
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        h.image->setBackupIPUsed(false);
        h.image->setBackupIP("300.1.1.1");
    });
    EXPECT_TRUE(rig.page->testParams());
    EXPECT_FALSE(rig.marked("secondIP"));

    // A bad main server still shows.
    rig.image().setMainIP("10.0.0");
    rig.refill();
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_TRUE(rig.marked("mainIP"));

    // In use, the second server counts.
    rig.image().setMainIP("10.0.0.2");
    rig.image().setBackupIPUsed(true);
    rig.refill();
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_TRUE(rig.marked("secondIP"));
}

TEST(GPRSGridFrameTest, PortsStoredAndTyped)
{
    GprsRig rig(SMVorlo3_128ti);
    rig.image().setMainPort(65535);
    rig.refill();
    EXPECT_FALSE(rig.marked("mainPort"));
    // A stored port beyond 16 bits is shown as stored and marked.
    rig.image().setMainPort(65536);
    rig.refill();
    EXPECT_EQ(rig.value("mainPort"), QStringLiteral("65536"));
    EXPECT_TRUE(rig.marked("mainPort"));
    EXPECT_EQ(rig.hint("mainPort"), jovtest::rangeHint(0, 65535));
    EXPECT_EQ(rig.image().mainPort(), 65536u);
    // The port check is left out on an initial check.
    EXPECT_TRUE(rig.page->testParams(true, true, true, true));

    // Typed: 65536 turns the editor red and is never stored; 0080 is 80.
    rig.page->setGroupFolded(rig.row("mainHeader"), false);
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("mainPort")));
    rig.retype("65536", Qt::Key_Escape);
    EXPECT_EQ(rig.image().mainPort(), 65536u);
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("mainPort")));
    rig.editor()->setText(QStringLiteral("65536"));
    EXPECT_FALSE(rig.editor()->textOk());
    rig.retype("0080");
    EXPECT_EQ(rig.image().mainPort(), 80u);
    EXPECT_EQ(rig.value("mainPort"), QStringLiteral("80"));
}

TEST(GPRSGridFrameTest, PinIsKeptAsTypedAndRequiredInStandardUse)
{
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) { h.image->setPinCode("1234"); });
    EXPECT_EQ(rig.value("pinUse"), rig.page->labelText(jov::pages::label::own("Utilisation standard")));
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("pin")));
    rig.retype("0042");
    EXPECT_EQ(rig.image().PinCode(), QByteArray("0042"));

    // Standard use chosen with no PIN: the PIN row shows, empty and marked.
    rig.choose("pinUse", 1);
    EXPECT_TRUE(rig.image().PinCode().isEmpty());
    EXPECT_FALSE(rig.visible("pin"));
    rig.choose("pinUse", 2);
    EXPECT_TRUE(rig.visible("pin"));
    EXPECT_TRUE(rig.marked("pin"));
    EXPECT_EQ(rig.hint("pin"), rig.page->rowLabel("pin") + " : " + getApplicationString(65));
    rig.choose("pinUse", 0);
    EXPECT_EQ(rig.image().PinCode(), QByteArray(1, char(0xFF)));

    // A stored PIN longer than 4 characters or not all digits is shown as
    // it stands and still programs: nothing marks it, and its editor,
    // closed untouched, leaves it as it is (typed, a PIN is 1 to 4 digits).
    for (const QByteArray &stored : {QByteArray("123456"), QByteArray("12a4")}) {
        SCOPED_TRACE(stored.toStdString());
        rig.image().setPinCode(stored);
        rig.refill();
        EXPECT_EQ(rig.value("pin"), QString::fromLatin1(stored));
        EXPECT_TRUE(rig.page->testParams());
        EXPECT_FALSE(rig.page->isCellMarked(1, rig.row("pin")));
        EXPECT_EQ(rig.host.groupReports.back(), std::make_pair(TreeGroup::gprs, true));
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("pin")));
        jovtest::keyTo(rig.editor(), Qt::Key_Return);
        EXPECT_EQ(rig.image().PinCode(), stored);
    }
}

// A typed text the page refuses turns the editor red with the row's hint
// and never reaches the image; a text row keeps its leading zeros.
TEST(GPRSGridFrameTest, RefusedTypedTextsAreNeverStored)
{
    struct Case
    {
        const char *row;
        const char *typed;
    };
    const Case cases[] = {{"mainIP", "300.1.1.1"}, {"mainIP", "10.0.0"}, {"mainDNS", ""}, {"apn", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + " \"" + c.typed + "\"");
        GprsRig rig(SMVorlo3_128ti, [&](FakePageHost &h) {
            h.image->setContinualGPRS(true);
            if (std::string(c.row) == "mainDNS") {
                h.image->setMainIP({});
                h.image->setMainDNS("serveur.exemple");
            }
        });
        const auto before = rig.image().bytes();
        for (const char *header : {"mainHeader", "apHeader"})
            rig.page->setGroupFolded(rig.row(header), false);
        ASSERT_TRUE(rig.clickRow(c.row) && rig.editorOpen());
        rig.editor()->setText(QString::fromLatin1(c.typed));
        EXPECT_FALSE(rig.editor()->textOk());
        EXPECT_EQ(rig.host.balloon, rig.page->getRowHint(c.row));
        // The tip breaks its line where the hint has a carriage return (an
        // address's fault, then its format).
        EXPECT_EQ(rig.editor()->toolTip(), QString(rig.page->getRowHint(c.row)).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        if (std::string(c.row) == "mainIP") {
            EXPECT_TRUE(rig.editor()->toolTip().contains(QLatin1Char('\n')));
        }
        for (int key : {int(Qt::Key_Return), int(Qt::Key_Down)}) {
            if (!rig.editorOpen()) {
                ASSERT_TRUE(rig.clickRow(c.row) && rig.editorOpen());
            }
            rig.retype(QString::fromLatin1(c.typed), key);
            EXPECT_FALSE(rig.editorOpen());
            EXPECT_EQ(jovtest::firstDifference(before, rig.image().bytes()), -1) << "stored on key " << key;
        }
        // Leaving the cell for another drops it too.
        const QString shown = rig.value(c.row);
        ASSERT_TRUE(rig.clickRow(c.row) && rig.editorOpen());
        rig.editor()->setText(QString::fromLatin1(c.typed));
        rig.clickRow("bySerial");
        EXPECT_FALSE(rig.editorOpen());
        EXPECT_EQ(rig.value(c.row), shown);
        // The dropped refusal is told once more; the page's signal ends.
        EXPECT_FALSE(rig.page->isErrorSignaled());
    }

    GprsRig rig(SMVorlo3_128ti);
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("smsRecipient")));
    rig.retype("0612345678");
    EXPECT_EQ(rig.image().sendSMSparams().numCall1.bytes(), QByteArray("0612345678"));
    EXPECT_EQ(rig.value("smsRecipient"), QStringLiteral("0612345678"));
}

// The access point and the server names take their characters by code: a
// character beyond the first 256 is refused whole, never read as the one
// its low byte would name ("Ł" is not "A", "ĭ" is not "-").
TEST(GPRSGridFrameTest, CharactersBeyondTheFirst256AreRefused)
{
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        h.image->setMainIP({});
        h.image->setMainDNS("serveur.exemple");
    });
    for (const char *header : {"mainHeader", "apHeader"})
        rig.page->setGroupFolded(rig.row(header), false);
    for (const char *row : {"apn", "mainDNS"}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(rig.clickRow(row) && rig.editorOpen());
        jovtest::eraseWithKeys(rig.editor());
        for (QChar c : {QChar(0x0141), QChar(0x012D), QChar(u'A'), QChar(u'-')})
            jovtest::keyTo(rig.editor(), c.unicode() < 256 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown), QString(c));
        EXPECT_EQ(rig.editor()->text(), QStringLiteral("A-"));
        jovtest::keyTo(rig.editor(), Qt::Key_Escape);
    }
}

// Rows the model and the switches hide for good: their flags are written
// out of the image at the first edit, whatever row it touches.
TEST(GPRSGridFrameTest, HiddenFlagsAreWrittenOutAfterAnEdit)
{
    struct Case
    {
        TSoftMode model;
        bool firemen, melbray;
        // Kept after the edit:
        bool ackWithMsg, pocsagMsg, pocsagRssi;
        int retryAck;
        bool forAllAlerts;
    };
    const Case cases[] = {
        {SMVorlo3_128ti, false, false, true, false, true, 0, true},
        {SMVorlo3_128ti, false, true, true, true, true, 0, true},
        {SMVorlo3_128ti, true, true, true, true, true, 0, false},
        {SMVorlo3Flex, false, true, true, false, false, 0, true},
        {SMVorlo3G_GSM, false, false, true, false, false, 0, true},
        {SMVorlo4G_128SC, true, false, true, false, true, 0, false},
        {SMVorlo3r2, false, false, false, true, true, 120, false},
        {SMVorlo3r2, true, false, false, false, false, 120, false},
        {SMVorlo3r2, true, true, false, true, true, 120, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("model " + std::to_string(int(c.model)) + (c.firemen ? ", firemen" : "")
                     + (c.melbray ? ", Melbray" : ""));
        GprsRig rig(c.model, [&](FakePageHost &h) {
            h.globals[goFrenchFiremen] = c.firemen;
            h.flags[TFeatureFlag::Melbrayok] = c.melbray;
            TVorloE2P &e = *h.image;
            e.setAutomaticACK(true);
            e.setACKwithMSG(true);
            e.setACK_PocsagAutowithMSG(true);
            e.setACK_PocsagAutowithRSSI(true);
            e.setTempoRetryACK(120);
            e.setACKforAllAlerts(true);
        });
        // Showing the page writes nothing.
        EXPECT_EQ(rig.image().ACKforAllAlerts(), true);
        rig.clickRow("bySerial");
        ASSERT_TRUE(rig.host.modified);
        EXPECT_EQ(rig.image().ACKwithMSG(), c.ackWithMsg);
        EXPECT_EQ(rig.image().ACK_PocsagAutowithMSG(), c.pocsagMsg);
        EXPECT_EQ(rig.image().ACK_PocsagAutowithRSSI(), c.pocsagRssi);
        EXPECT_EQ(rig.image().tempoRetryACK(), c.retryAck);
        EXPECT_EQ(rig.image().ACKforAllAlerts(), c.forAllAlerts);
    }

    // "Pour toutes les alertes" goes with "ACK avec contenu du message".
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        h.image->setACKwithMSG(true);
        h.image->setACKforAllAlerts(true);
    });
    EXPECT_TRUE(rig.visible("ackForAll") || rig.page->isGroupFolded(rig.row("ackOpHeader")));
    rig.clickRow("ackWithMsg");
    EXPECT_FALSE(rig.image().ACKwithMSG());
    EXPECT_FALSE(rig.image().ACKforAllAlerts());
}

TEST(GPRSGridFrameTest, TimerRanges)
{
    struct Case
    {
        TSoftMode model;
        const char *row;
        bool continual;
        int value;
        bool ok;
        int min, max;
    };
    const Case cases[] = {
        {SMVorlo3r2, "retryAck", false, 0, true, 90, 180},       {SMVorlo3r2, "retryAck", false, 90, true, 90, 180},
        {SMVorlo3r2, "retryAck", false, 180, true, 90, 180},     {SMVorlo3r2, "retryAck", false, 89, false, 90, 180},
        {SMVorlo4G_128SC, "rssiTimer31", false, 60, true, 60, 240}, {SMVorlo4G_128SC, "rssiTimer31", false, 240, true, 60, 240},
        {SMVorlo4G_128SC, "rssiTimer31", false, 59, false, 60, 240}, {SMVorlo3_128ti, "rssiTimer", false, 5, true, 5, 60},
        {SMVorlo3_128ti, "rssiTimer", false, 60, true, 5, 60},   {SMVorlo3_128ti, "rssiTimer", false, 61, false, 5, 60},
        {SMVorlo3_128ti, "lifePeriod", true, 1, true, 1, 10},    {SMVorlo3_128ti, "lifePeriod", true, 10, true, 1, 10},
        {SMVorlo3_128ti, "lifePeriod", true, 0, false, 1, 10},   {SMVorlo3_128ti, "sosKeyTime", false, 2, true, 2, 30},
        {SMVorlo3_128ti, "sosKeyTime", false, 30, true, 2, 30},  {SMVorlo3_128ti, "sosKeyTime", false, 31, false, 2, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.value) + " on model " + std::to_string(int(c.model)));
        GprsRig rig(c.model, [&](FakePageHost &h) {
            TVorloE2P &e = *h.image;
            e.setContinualGPRS(c.continual);
            e.setTempoRetryACK(0);
            e.setTempoRSSIEnVeille(c.model == SMVorlo4G_128SC ? 60 : 30);
            e.setLifeSendPeriod(5);
            e.setSOSOk(true);
            e.setSosKbdTime(5);
            const std::string row = c.row;
            if (row == "retryAck")
                e.setTempoRetryACK(quint16(c.value));
            else if (row.rfind("rssiTimer", 0) == 0)
                e.setTempoRSSIEnVeille(quint8(c.value));
            else if (row == "lifePeriod")
                e.setLifeSendPeriod(quint8(c.value));
            else
                e.setSosKbdTime(quint8(c.value));
        });
        EXPECT_TRUE(rig.visible(c.row) || rig.page->isGroupFolded(rig.row("sos")));
        EXPECT_EQ(rig.page->testParams(), c.ok);
        EXPECT_EQ(rig.marked(c.row), !c.ok);
        if (!c.ok) {
            EXPECT_EQ(rig.hint(c.row), jovtest::rangeHint(c.min, c.max));
        }
    }
}

// An emptied timer or port is refused: the editor turns red with the row's
// range and the stored value stays.
TEST(GPRSGridFrameTest, EmptiedNumbersTurnTheEditorRed)
{
    struct Case
    {
        TSoftMode model;
        const char *row;
        bool continual;
        int min, max;
    };
    const Case cases[] = {
        {SMVorlo3_128ti, "rssiTimer", false, 5, 60},   {SMVorlo4G_128SC, "rssiTimer31", false, 60, 240},
        {SMVorlo3_128ti, "lifePeriod", true, 1, 10},   {SMVorlo3_128ti, "sosKeyTime", false, 2, 30},
        {SMVorlo3_128ti, "mainPort", true, 0, 65535},  {SMVorlo3r2, "retryAck", false, 90, 180},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + " on model " + std::to_string(int(c.model)));
        GprsRig rig(c.model, [&](FakePageHost &h) {
            h.image->setContinualGPRS(c.continual);
            h.image->setSOSOk(true);
        });
        for (const char *header : {"mainHeader", "sos"})
            rig.page->setGroupFolded(rig.row(header), false);
        ASSERT_TRUE(rig.clickRow(c.row) && rig.editorOpen());
        const auto before = rig.image().bytes();
        rig.editor()->setText(QStringLiteral("%1").arg(c.min));
        EXPECT_NE(rig.editor()->palette().color(QPalette::Base), QColor(Qt::red));
        rig.editor()->setText(QString());
        EXPECT_FALSE(rig.editor()->textOk());
        EXPECT_EQ(rig.editor()->palette().color(QPalette::Base), QColor(Qt::red));
        EXPECT_EQ(rig.editor()->toolTip(), jovtest::rangeHint(c.min, c.max));
        EXPECT_EQ(rig.host.balloon, jovtest::rangeHint(c.min, c.max));
        rig.retype(QString());
        EXPECT_FALSE(rig.editorOpen());
        EXPECT_EQ(jovtest::firstDifference(before, rig.image().bytes()), -1);
    }
}

// The standby timer's editor takes three digits on the 4G models, two
// elsewhere; a third digit beyond the range turns it red and stores nothing.
TEST(GPRSGridFrameTest, StandbyTimerDigitsByModel)
{
    struct Case
    {
        TSoftMode model;
        const char *row;
        int digits;
    };
    const Case cases[] = {{SMVorlo3_128ti, "rssiTimer", 2},
                          {SMVorlo3r2, "rssiTimer", 2},
                          {SMVorlo4G_128, "rssiTimer", 3},
                          {SMVorlo4G8, "rssiTimer", 3},
                          {SMVorlo4G_128SC, "rssiTimer31", 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE("model " + std::to_string(int(c.model)));
        GprsRig rig(c.model, [](FakePageHost &h) { h.image->setContinualGPRS(false); });
        ASSERT_TRUE(rig.clickRow(c.row) && rig.editorOpen());
        EXPECT_EQ(rig.editor()->MaxLength(), c.digits);
        if (c.digits == 3) {
            const quint8 before = rig.image().tempoRSSIEnVeille();
            rig.editor()->setText(QStringLiteral("999"));
            EXPECT_FALSE(rig.editor()->textOk());
            rig.retype("999");
            EXPECT_EQ(rig.image().tempoRSSIEnVeille(), before);
        }
    }
}

TEST(GPRSGridFrameTest, TypedRetryAckRefusesBelowNinety)
{
    GprsRig rig(SMVorlo3r2, [](FakePageHost &h) { h.image->setContinualGPRS(false); });
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("retryAck")));
    rig.editor()->setText(QStringLiteral("89"));
    EXPECT_FALSE(rig.editor()->textOk());
    EXPECT_EQ(rig.editor()->toolTip(), jovtest::rangeHint(90, 180));
    rig.retype("89");
    EXPECT_EQ(rig.image().tempoRetryACK(), 0);
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("retryAck")));
    rig.retype("120");
    EXPECT_EQ(rig.image().tempoRetryACK(), 120);
}

TEST(GPRSGridFrameTest, AvailabilityDelaysShowTheirStep)
{
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        h.image->setTempoReportDispo(600);
        h.image->setTempoVisuDispo(0);
    });
    EXPECT_EQ(rig.value("dispoKeptTime"), QStringLiteral("300 s"));
    EXPECT_EQ(rig.value("dispoDisplayTime"), getApplicationString(136));
    rig.image().setTempoVisuDispo(90);
    rig.image().setTempoReportDispo(30);
    rig.refill();
    EXPECT_EQ(rig.value("dispoDisplayTime"), QStringLiteral("90 s"));
    EXPECT_EQ(rig.value("dispoKeptTime"), QStringLiteral("30 s"));
}

TEST(GPRSGridFrameTest, DataOffShowsOnlyItsSwitchAndReportsNothing)
{
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        TVorloE2P &e = *h.image;
        e.setContinualGPRS(true);
        e.setAPN({});
        e.setMainIP("300.1.1.1");
        e.setLifeSendPeriod(0);
        e.setValidationMenuKolvante(true);
        T_sendSMS sms = e.sendSMSparams();
        sms.numCall1.assign({});
        sms.params.ACKmanVect = sendSMS;
        e.setSendSMSparams(sms);
        e.setGPRSOff(true);
    });
    EXPECT_TRUE(rig.visible("dataOn"));
    for (const jov::pages::TRowDef &row : rig.page->rowTable()) {
        if (row.name != "dataOn") {
            EXPECT_FALSE(rig.visible(row.name.c_str())) << row.name;
        }
    }
    EXPECT_TRUE(rig.page->testParams());
    for (const char *row : {"permanent", "apn", "mainIP", "lifePeriod", "smsRecipient", "ackOpVector"})
        EXPECT_FALSE(rig.marked(row)) << row;
    EXPECT_FALSE(rig.page->ApnImagesPanel->isVisible());

    // Ticking it shows the rows and the faults.
    rig.clickRow("dataOn");
    EXPECT_FALSE(rig.image().GPRSOff());
    EXPECT_TRUE(rig.page->ApnImagesPanel->isVisible());
    EXPECT_FALSE(rig.page->testParams());
    for (const char *row : {"permanent", "apn", "mainIP", "lifePeriod", "smsRecipient", "ackOpVector"})
        EXPECT_TRUE(rig.marked(row)) << row;
}

TEST(GPRSGridFrameTest, PermanentConnectionWithoutApnOpensTheAccessPointGroup)
{
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        h.image->setContinualGPRS(false);
        h.image->setAPN({});
    });
    rig.page->initGroupedRows();
    const int header = rig.row("apHeader");
    EXPECT_TRUE(rig.page->isGroupFolded(header));
    EXPECT_TRUE(rig.page->testParams());

    rig.clickRow("permanent");
    EXPECT_TRUE(rig.image().continualGPRS());
    EXPECT_TRUE(rig.marked("permanent"));
    EXPECT_TRUE(rig.marked("apn"));
    EXPECT_EQ(rig.hint("apn"), rig.page->rowLabel("permanentHeader") + " : " + getApplicationString(65));
    EXPECT_FALSE(rig.page->isGroupFolded(header));
    EXPECT_TRUE(rig.page->isCellMarked(1, header));
    // A marked header cannot fold its group.
    EXPECT_FALSE(rig.click(1, header));
    EXPECT_FALSE(rig.page->isGroupFolded(header));
    EXPECT_TRUE(rig.visible("apn"));
    EXPECT_EQ(rig.host.groupReports.back(), std::make_pair(TreeGroup::gprs, false));

    // A fill with the permanent connection set starts with the group open.
    rig.page->initGroupedRows();
    EXPECT_FALSE(rig.page->isGroupFolded(header));
}

// The main window makes the page when it is first shown, after the model
// change that set its groups: the access points are open exactly while
// the permanent connection is on, on the first showing too.
TEST(GPRSGridFrameTest, APageMadeAfterTheModelChangeOpensTheAccessPointsOfAPermanentConnection)
{
    for (const TSoftMode model : {SMVorlo4G_128, SMVorlo4G_128SC})
        for (const bool permanent : {true, false}) {
            const std::string on = "model " + std::to_string(int(model)) + (permanent ? ", permanent" : ", not permanent");
            GprsRig rig(
                model, [permanent](FakePageHost &h) { h.image->setContinualGPRS(permanent); },
                [](TPageHost &host) {
                    GprsPage *page = TStringGridFrame::create<GprsPage>(host, nullptr);
                    // Made and told of the model, not yet filled.
                    page->initGroupedRows();
                    return page;
                });
            EXPECT_EQ(rig.page->isGroupFolded(rig.row("apHeader")), !permanent) << on;
            EXPECT_EQ(rig.visible("apn"), permanent) << on;
        }
}

TEST(GPRSGridFrameTest, Model31TechnologiesPermanentConnectionAndSmsPreset)
{
    GprsRig rig(SMVorlo4G_128SC, [](FakePageHost &h) {
        h.image->setContinualGPRS(true);
        h.image->setTempoRSSIEnVeille(60);
    });
    EXPECT_TRUE(rig.visible("technology31"));
    EXPECT_FALSE(rig.visible("technology"));
    EXPECT_EQ(rig.page->rowDef("technology31")->value.items.size(), 3u);

    // "Active" is not clickable: the presets set it.
    rig.clickRow("permanent");
    EXPECT_TRUE(rig.image().continualGPRS());

    rig.image().setAPNUser("u");
    rig.image().setAPNPassword("p");
    rig.page->APNimageClick(TGPRSGridFrame::smsPreset);
    EXPECT_FALSE(rig.image().continualGPRS());
    EXPECT_TRUE(rig.image().APN().isEmpty());
    EXPECT_TRUE(rig.image().APNUser().isEmpty());
    EXPECT_TRUE(rig.image().APNPassword().isEmpty());
    EXPECT_TRUE(rig.host.modified);

    rig.page->APNimageClick(2);
    EXPECT_TRUE(rig.image().continualGPRS());
    EXPECT_EQ(rig.image().APN(), QByteArray(TGPRSGridFrame::apnPresets()[2].apn));
    EXPECT_EQ(rig.image().APNUser(), QByteArray("jqz"));
}

TEST(GPRSGridFrameTest, PresetsKeepThePermanentConnectionOnOtherModels)
{
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) { h.image->setContinualGPRS(true); });
    rig.page->APNimageClick(TGPRSGridFrame::smsPreset);
    EXPECT_TRUE(rig.image().continualGPRS());
    EXPECT_TRUE(rig.image().APN().isEmpty());
    EXPECT_TRUE(rig.marked("apn"));
}

TEST(GPRSGridFrameTest, NoSendSMSWritesTheSmsUsesOut)
{
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        h.options.noSendSMS = true;
        T_sendSMS sms = h.image->sendSMSparams();
        sms.numCall1.assign("0612345678");
        sms.numCall2.assign("0700000000");
        sms.params.dispoVect = sendSMS;
        sms.params.ACKmanVect = sendGPRS_SMS;
        sms.params.TXMsgVect = sendSMS;
        sms.params.SMS_SOS = true;
        sms.textualSMSparams.textualDispo = true;
        h.image->setSendSMSparams(sms);
    });
    for (const char *row : {"smsRecipient", "dispoVector", "ackOpVector", "txMsgVector", "sosTextual", "sosDataSms"})
        EXPECT_FALSE(rig.visible(row)) << row;
    rig.clickRow("bySerial");
    const T_sendSMS sms = rig.image().sendSMSparams();
    EXPECT_TRUE(sms.numCall1.bytes().isEmpty());
    EXPECT_EQ(sms.params.dispoVect, sendGPRS);
    EXPECT_EQ(sms.params.ACKmanVect, sendGPRS);
    EXPECT_EQ(sms.params.TXMsgVect, sendGPRS);
    EXPECT_FALSE(bool(sms.params.SMS_SOS));
    // The phone book's and the textual fields stay.
    EXPECT_EQ(sms.numCall2.bytes(), QByteArray("0700000000"));
    EXPECT_TRUE(bool(sms.textualSMSparams.textualDispo));
}

TEST(GPRSGridFrameTest, VectorsAndTheirTextualFlag)
{
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        T_sendSMS sms = h.image->sendSMSparams();
        sms.numCall1.assign("0612");
        sms.numCall2.assign("0699");
        sms.textualSMSparams.DispoWithPhoneBook = true;
        h.image->setSendSMSparams(sms);
    });
    rig.choose("ackOpVector", 3);
    T_sendSMS sms = rig.image().sendSMSparams();
    EXPECT_EQ(sms.params.ACKmanVect, sendSMS);
    EXPECT_TRUE(bool(sms.textualSMSparams.textualACKop));
    EXPECT_EQ(rig.value("ackOpVector"), getApplicationString(415));
    rig.choose("ackOpVector", 1);
    sms = rig.image().sendSMSparams();
    EXPECT_EQ(sms.params.ACKmanVect, sendSMS);
    EXPECT_FALSE(bool(sms.textualSMSparams.textualACKop));
    EXPECT_EQ(sms.numCall2.bytes(), QByteArray("0699"));
    EXPECT_TRUE(bool(sms.textualSMSparams.DispoWithPhoneBook));
    // Model 3 offers no textual SMS.
    GprsRig model3(SMVorlo3r2);
    EXPECT_TRUE(model3.visible("ackOpVector3"));
    EXPECT_FALSE(model3.visible("ackOpVector"));
    EXPECT_EQ(model3.page->rowDef("ackOpVector3")->value.items.size(), 3u);
}

// Two bits hold a vector: a 3 the pager holds shows as the textual SMS,
// unmarked, and no edit elsewhere on the page writes a 0 over it.
TEST(GPRSGridFrameTest, AVectorCodeBeyondTheListShowsAsTextualSmsAndIsKept)
{
    const T_InfoVect beyond = static_cast<T_InfoVect>(3);
    struct Case
    {
        TSoftMode model;
        const char *ackRow, *txRow;
    };
    for (const Case &c : {Case{SMVorlo3r2, "ackOpVector3", "txMsgVector3"},
                          Case{SMVorlo3_128ti, "ackOpVector", "txMsgVector"}}) {
        SCOPED_TRACE("model " + std::to_string(int(c.model)));
        GprsRig rig(c.model, [&](FakePageHost &h) {
            T_sendSMS sms = h.image->sendSMSparams();
            sms.params.ACKmanVect = beyond;
            sms.params.TXMsgVect = beyond;
            h.image->setSendSMSparams(sms);
        });
        ASSERT_TRUE(rig.visible(c.ackRow));
        EXPECT_EQ(rig.value(c.ackRow), getApplicationString(415));
        EXPECT_FALSE(rig.marked(c.ackRow));
        rig.clickRow("bySerial");
        ASSERT_TRUE(rig.host.modified);
        const T_sendSMS sms = rig.image().sendSMSparams();
        // Kept as stored where the list has no textual item; stored as the
        // textual SMS it shows where it has one.
        for (T_InfoVect v : {sms.params.ACKmanVect, sms.params.TXMsgVect})
            EXPECT_TRUE(v == beyond || (v == sendSMS && c.model != SMVorlo3r2)) << int(v);
        EXPECT_EQ(rig.value(c.ackRow), getApplicationString(415));
        // Choosing an item stores it.
        rig.choose(c.txRow, 2);
        EXPECT_EQ(rig.image().sendSMSparams().params.TXMsgVect, sendGPRS_SMS);
    }
}

TEST(GPRSGridFrameTest, SmsUsesNeedARecipient)
{
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        T_sendSMS sms = h.image->sendSMSparams();
        sms.numCall1.assign({});
        sms.params.TXMsgVect = sendGPRS_SMS;
        h.image->setSendSMSparams(sms);
    });
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_TRUE(rig.marked("txMsgVector"));
    EXPECT_TRUE(rig.marked("smsRecipient"));
    // The SMS group holds its recipient's error; the sent messages'
    // sub-header is never marked.
    EXPECT_TRUE(rig.page->isCellMarked(1, rig.row("smsHeader")));
    EXPECT_FALSE(rig.page->isCellMarked(1, rig.row("txMsgHeader")));
    EXPECT_TRUE(rig.value("txMsgHeader").isEmpty());
    // Unmarked, it keeps the header colour over its marked vector.
    rig.page->resize(800, 3000);
    QCoreApplication::processEvents();
    ASSERT_FALSE(rig.page->Grid->CellRect(1, rig.row("txMsgHeader")).isEmpty());
    for (const int col : {0, 1}) {
        const QImage bar = jovtest::cellPicture(*rig.page, rig.row("txMsgHeader"), col);
        EXPECT_EQ(QColor(bar.pixel(bar.width() - 4, bar.height() / 2)), colorFromBGR(TStringGridFrame::headerColour))
            << "column " << col;
    }
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("smsRecipient")));
    rig.retype("+33612#");
    EXPECT_EQ(rig.image().sendSMSparams().numCall1.bytes(), QByteArray("+33612#"));
    EXPECT_TRUE(rig.page->testParams());
    EXPECT_FALSE(rig.marked("txMsgVector"));
}

TEST(GPRSGridFrameTest, ChoosingDnsEmptiesTheIpAddress)
{
    GprsRig rig(SMVorlo3_128ti);
    rig.page->setGroupFolded(rig.row("mainHeader"), false);
    EXPECT_EQ(rig.value("mainType"), QStringLiteral("IP"));
    rig.choose("mainType", 1);
    EXPECT_TRUE(rig.image().mainIP().isEmpty());
    EXPECT_TRUE(rig.value("mainIP").isEmpty());
    EXPECT_TRUE(rig.visible("mainDNS"));
    EXPECT_FALSE(rig.visible("mainIP"));
    EXPECT_TRUE(rig.marked("mainDNS")); // no DNS name yet

    // Back to IP: the type sticks while the address is typed.
    rig.choose("mainType", 0);
    EXPECT_EQ(rig.value("mainType"), QStringLiteral("IP"));
    EXPECT_TRUE(rig.visible("mainIP"));
    EXPECT_TRUE(rig.marked("mainIP"));
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("mainIP")));
    rig.retype("10.1.2.3");
    EXPECT_EQ(rig.image().mainIP(), QByteArray("10.1.2.3"));
    EXPECT_FALSE(rig.marked("mainIP"));
}

TEST(GPRSGridFrameTest, ThirdServerFollowsTheSecond)
{
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        h.image->setBackupIPUsed(true);
        h.image->setBackupIP("10.0.0.2");
        h.image->setBackup2IPUsed(true);
        h.image->setBackup2IP("10.0.0.3");
    });
    EXPECT_TRUE(rig.visible("thirdType") || rig.page->isGroupFolded(rig.row("thirdHeader")));
    rig.clickRow("secondUsed");
    EXPECT_FALSE(rig.image().backupIPUsed());
    EXPECT_FALSE(rig.image().Backup2IPUsed());
    EXPECT_TRUE(rig.page->isRowDisabled(rig.row("thirdUsed")));
    // Model 3 has no third server.
    GprsRig model3(SMVorlo3r2);
    EXPECT_FALSE(model3.visible("thirdHeader"));
}

TEST(GPRSGridFrameTest, AckModeAndItsFlags)
{
    GprsRig rig(SMVorlo3_128ti);
    struct Case
    {
        int mode;
        bool withoutExit, automatic, byKey, byEnd;
    };
    for (const Case &c : {Case{0, false, false, false, false}, Case{1, true, false, false, false},
                          Case{2, false, true, false, false}, Case{3, false, false, true, false},
                          Case{4, false, false, true, true}}) {
        SCOPED_TRACE(c.mode);
        rig.choose("ackOpMode", c.mode);
        EXPECT_EQ(rig.image().ACKManWithoutExit(), c.withoutExit);
        EXPECT_EQ(rig.image().ACKopAuto(), c.automatic);
        EXPECT_EQ(rig.image().ACKopAutoByKey(), c.byKey);
        EXPECT_EQ(rig.image().ACKopAutoByEndAlert(), c.byEnd);
        rig.refill();
        EXPECT_EQ(rig.value("ackOpMode"),
                  rig.page->labelText(rig.page->rowDef("ackOpMode")->value.items[size_t(c.mode)].label));
    }
}

TEST(GPRSGridFrameTest, RowsOfTheModelAndSwitches)
{
    struct Case
    {
        TSoftMode model;
        bool firemen;
        bool melbray;
        const char *row;
        bool shown;
    };
    const Case cases[] = {
        {SMVorlo3r2, false, false, "ackWithMsg", false},   {SMVorlo3_128ti, false, false, "ackWithMsg", true},
        {SMVorlo3_128ti, true, false, "ackWithMsg", false}, {SMVorlo3r2, false, false, "pocsagAckMsg", true},
        {SMVorlo3r2, false, false, "pocsagAckRssi", false}, {SMVorlo3r2, false, true, "pocsagAckRssi", true},
        {SMVorlo3_128ti, false, false, "pocsagAckMsg", false}, {SMVorlo3_128ti, false, true, "pocsagAckMsg", true},
        {SMVorlo3Flex, false, true, "pocsagAckRssi", false}, {SMVorlo3_128ti, false, false, "technology", false},
        {SMVorlo3_128_3G, false, false, "technology", true}, {SMVorlo4G_128, false, false, "technologyLte", true},
        {SMVorlo3r2, false, false, "cradleByData", true},   {SMVorlo3_128ti, false, false, "cradleByData", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + " on model " + std::to_string(int(c.model)));
        GprsRig rig(c.model, [&](FakePageHost &h) {
            h.globals[goFrenchFiremen] = c.firemen;
            h.flags[TFeatureFlag::Melbrayok] = c.melbray;
            h.image->setAutomaticACK(true);
        });
        EXPECT_EQ(rig.visible(c.row), c.shown);
    }
}

TEST(GPRSGridFrameTest, BelgianDutchPresetsAndTheBandHelp)
{
    GprsRig rig(SMVorlo4G_128);
    auto shown = [&](int tag) { return rig.page->presetImages[size_t(tag)]->isVisibleTo(rig.page->ApnImagesPanel); };
    EXPECT_TRUE(shown(5));
    EXPECT_TRUE(shown(6));
    EXPECT_FALSE(shown(9));
    EXPECT_FALSE(shown(0));
    rig.page->loadLanguage(QStringLiteral("/nowhere/JOVpagers_NL.BE.languagedll"));
    EXPECT_FALSE(shown(5));
    EXPECT_FALSE(shown(6));
    EXPECT_TRUE(shown(9));
    EXPECT_TRUE(shown(10));
    // In the places of Bouygues and Swisscom.
    rig.page->ApnImagesPanel->layout()->activate();
    EXPECT_LT(rig.page->presetImages[4]->x(), rig.page->presetImages[9]->x());
    EXPECT_LT(rig.page->presetImages[9]->x(), rig.page->presetImages[10]->x());
    EXPECT_LT(rig.page->presetImages[10]->x(), rig.page->presetImages[7]->x());
    rig.page->loadLanguage(QStringLiteral("/nowhere/JOVpagers_NL.languagedll"));
    EXPECT_TRUE(shown(5));
    EXPECT_FALSE(shown(10));

    EXPECT_TRUE(rig.page->documentHelpBtn->isVisibleTo(rig.page.get()));
    GprsRig other(SMVorlo3_128ti);
    EXPECT_FALSE(other.page->documentHelpBtn->isVisibleTo(other.page.get()));
}

// The presets stand beside the header picture, under the title: 5 pixels
// right of the band help on the models that show it, else 114 pixels in;
// the header panel holds them.
TEST(GPRSGridFrameTest, PresetsStandBesideThePictureUnderTheTitle)
{
    for (TSoftMode model : {SMVorlo4G_128, SMVorlo4G8, SMVorlo3r2, SMVorlo3_128_3G}) {
        SCOPED_TRACE(int(model));
        GprsRig rig(model);
        GprsPage &page = *rig.page;
        const QRect presets = page.ApnImagesPanel->geometry();
        const bool help = page.documentHelpBtn->isVisibleTo(&page);
        EXPECT_EQ(help, model == SMVorlo4G_128 || model == SMVorlo4G8);
        EXPECT_EQ(presets.left(), help ? page.documentHelpBtn->geometry().right() + 1 + 5 : 114);
        EXPECT_GT(presets.top(), page.titleLabel->geometry().bottom());
        EXPECT_LT(presets.top(), page.headerImage->geometry().bottom());
        EXPECT_LE(presets.bottom(), page.helpPanel->maximumHeight());
    }
}

// The title names the data-network group first.
TEST(GPRSGridFrameTest, TitleFollowsTheGroupName)
{
    GprsRig rig(SMVorlo3_128ti);
    rig.host.pageNames[15] = QStringLiteral("GPRS/SMS");
    rig.page->setTitle(QStringLiteral("Paramètres généraux"));
    EXPECT_EQ(rig.page->title(), QStringLiteral("GPRS/SMS : Paramètres généraux"));
}

// The permanent connection without an access point, CHAP without its
// password and the SMS uses without a recipient are marked without a hint;
// the access point and the PIN carry theirs.
TEST(GPRSGridFrameTest, MarksWithoutAHint)
{
    struct Case
    {
        const char *what;
        TSoftMode model;
        std::function<void(TVorloE2P &)> setup;
        std::vector<const char *> unhinted;
        std::vector<const char *> hinted;
    };
    const auto withoutRecipient = [](TVorloE2P &e, const std::function<void(T_sendSMS &)> &change) {
        T_sendSMS sms = e.sendSMSparams();
        sms.numCall1.assign({});
        change(sms);
        e.setSendSMSparams(sms);
    };
    const Case cases[] = {
        {"permanent connection without APN", SMVorlo3_128ti,
         [](TVorloE2P &e) {
             e.setContinualGPRS(true);
             e.setAPN({});
         },
         {"permanent"}, {"apn"}},
        {"CHAP without password", SMVorlo4G_128SC,
         [](TVorloE2P &e) {
             e.setGprsChapAuth(true);
             e.setAPNPassword({});
         },
         {"chap", "apnPassword"}, {}},
        {"sent messages by SMS without recipient", SMVorlo3_128ti,
         [&](TVorloE2P &e) { withoutRecipient(e, [](T_sendSMS &s) { s.params.TXMsgVect = sendGPRS_SMS; }); },
         {"txMsgVector", "smsRecipient"}, {}},
        {"SOS by SMS without recipient", SMVorlo3_128ti,
         [&](TVorloE2P &e) {
             e.setSOSOk(true);
             withoutRecipient(e, [](T_sendSMS &s) { s.params.SMS_SOS = true; });
         },
         {"sosDataSms", "smsRecipient"}, {}},
        {"availability by SMS without recipient", SMVorlo3_128ti,
         [&](TVorloE2P &e) {
             e.setValidationMenuKolvante(true);
             withoutRecipient(e, [](T_sendSMS &s) { s.params.dispoVect = sendSMS; });
         },
         {"dispoVector", "smsRecipient"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GprsRig rig(c.model, [&](FakePageHost &h) { c.setup(*h.image); });
        EXPECT_FALSE(rig.page->testParams());
        for (const char *row : c.unhinted) {
            EXPECT_TRUE(rig.marked(row)) << row;
            EXPECT_TRUE(rig.hint(row).isEmpty()) << row << ": " << rig.hint(row).toStdString();
        }
        for (const char *row : c.hinted) {
            EXPECT_TRUE(rig.marked(row)) << row;
            EXPECT_EQ(rig.hint(row), rig.page->getRowHint(row)) << row;
            EXPECT_FALSE(rig.hint(row).isEmpty()) << row;
        }
    }

    // A password typed empty under CHAP is refused with the page's
    // catch-all hint (the row has none of its own).
    GprsRig rig(SMVorlo4G_128SC, [](FakePageHost &h) {
        h.image->setGprsChapAuth(true);
        h.image->setAPNPassword("secret");
    });
    rig.page->setGroupFolded(rig.row("apHeader"), false);
    ASSERT_TRUE(rig.clickRow("apnPassword") && rig.editorOpen());
    rig.editor()->setText(QString());
    EXPECT_FALSE(rig.editor()->textOk());
    EXPECT_EQ(rig.editor()->toolTip(), QStringLiteral("ERROR"));
    EXPECT_EQ(rig.host.balloon, QStringLiteral("ERROR"));
    rig.retype(QString());
    EXPECT_EQ(rig.image().APNPassword(), QByteArray("secret"));
}

// The search finds the labels of the rows up to the operational-ACK header
// whatever the image shows (the data network off, automatic ACK off), but
// not those the model never offers; after it, the rows shown.
TEST(GPRSGridFrameTest, SearchListFollowsTheModelNotTheImage)
{
    struct Case
    {
        const char *what;
        TSoftMode model;
        bool firemen, melbray;
        std::function<void(TVorloE2P &)> setup;
        std::vector<const char *> found;
        std::vector<const char *> missing;
    };
    const Case cases[] = {
        {"data off", SMVorlo3_128ti, false, false, [](TVorloE2P &e) { e.setGPRSOff(true); },
         {"mainHeader", "apn", "sosKeyTime", "dispoKeptTime", "ackOpHeader", "pin"}, {"ackForAll", "cradleByData"}},
        {"automatic ACK off, model with POCSAG ACK, Melbray", SMVorlo3_128ti, true, true,
         [](TVorloE2P &e) { e.setAutomaticACK(false); }, {"pocsagAckMsg", "pocsagAckRssi", "thirdHeader"}, {}},
        {"POCSAG ACK content needs Melbray off model 3", SMVorlo3_128ti, false, false,
         [](TVorloE2P &e) { e.setAutomaticACK(true); }, {"pocsagAckRssi"}, {"pocsagAckMsg"}},
        {"model 3 without third server", SMVorlo3r2, false, false, [](TVorloE2P &) {},
         {"pocsagAckMsg", "cradleByData"}, {"thirdHeader", "thirdUsed"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GprsRig rig(c.model, [&](FakePageHost &h) {
            h.globals[goFrenchFiremen] = c.firemen;
            h.flags[TFeatureFlag::Melbrayok] = c.melbray;
            c.setup(*h.image);
        });
        QStringList list;
        rig.page->initStringlistForTextSearch(list);
        for (const char *row : c.found)
            EXPECT_TRUE(list.contains(rig.page->rowLabel(row))) << row;
        for (const char *row : c.missing)
            EXPECT_FALSE(list.contains(rig.page->rowLabel(row))) << row;
        EXPECT_TRUE(list.contains(QStringLiteral("Points d'accès prédéfinis")));
    }
}

// The retry timer (model 3) shows its unit only while it runs.
// There is no unit column: values are centred and a number shows its unit
// in its cell, the retry timer only while it runs.
TEST(GPRSGridFrameTest, NumbersShowTheirUnitInTheirCentredCell)
{
    GprsRig rig(SMVorlo3r2, [](FakePageHost &h) {
        h.image->setContinualGPRS(false);
        h.image->setLifeSendPeriod(5);
    });
    EXPECT_LE(rig.page->Grid->ColWidths(2), 0);
    rig.page->setGroupFolded(rig.row("apHeader"), false);
    const QFontMetrics metrics(rig.page->Grid->font());
    // The ink of a cell: its width and whether it stands in the middle.
    const auto shows = [&](const char *name, const QString &text) {
        const int row = rig.row(name);
        const auto [first, last] = jovtest::inkColumns(*rig.page, 1, row);
        const int width = last - first + 1;
        const int margin = rig.page->Grid->ColWidths(1) - 1 - last;
        SCOPED_TRACE(std::string(name) + ": " + text.toStdString());
        EXPECT_NEAR(width, metrics.boundingRect(text).width(), 3);
        EXPECT_NEAR(first, margin, 4) << "centred";
    };
    ASSERT_TRUE(rig.visible("retryAck"));
    shows("retryAck", QStringLiteral("0"));
    shows("rssiTimer", QStringLiteral("30 s"));
    ASSERT_TRUE(rig.clickRow("retryAck") && rig.editorOpen());
    rig.retype("120");
    EXPECT_EQ(rig.image().tempoRetryACK(), 120);
    shows("retryAck", QStringLiteral("120 s"));
    ASSERT_TRUE(rig.clickRow("retryAck") && rig.editorOpen());
    rig.retype("0");
    EXPECT_EQ(rig.image().tempoRetryACK(), 0);
    shows("retryAck", QStringLiteral("0"));
    shows("apn", QStringLiteral("apn.test"));
    // The life frame's period, under the permanent connection.
    ASSERT_TRUE(rig.clickRow("permanent"));
    ASSERT_TRUE(rig.visible("lifePeriod"));
    shows("lifePeriod", QStringLiteral("5 mn"));
}

// A header is one cell over the labels and the values, white bold on the
// header colour, red while its group holds an error. A group's title ends
// with its arrow (down while folded, up while open); a title in error and
// a sub-header show none, and the "x" kept for a group in error is never
// drawn.
TEST(GPRSGridFrameTest, HeadersAreOneCellWithTheirGroupArrow)
{
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        T_sendSMS sms = h.image->sendSMSparams();
        sms.numCall1.assign({});
        sms.params.ACKmanVect = sendSMS; // needs the recipient: the SMS group fails
        h.image->setSendSMSparams(sms);
    });
    rig.refill();
    const QColor header = colorFromBGR(TStringGridFrame::headerColour);
    // The share of the right end of the title where the arrow stands.
    const auto arrowInk = [&](const char *name) {
        const QImage value = jovtest::cellPicture(*rig.page, rig.row(name), 1);
        int white = 0;
        for (int x = value.width() - 20; x < value.width(); ++x)
            for (int y = 0; y < value.height(); ++y)
                white += QColor(value.pixel(x, y)).lightness() > 200;
        return white;
    };
    const QImage sms = jovtest::cellPicture(*rig.page, rig.row("smsHeader"), 1);
    ASSERT_EQ(rig.cell(1, rig.row("smsHeader")), QStringLiteral("x"));
    EXPECT_EQ(QColor(sms.pixel(sms.width() / 2, sms.height() / 2)), QColor(Qt::red));
    int ink = 0;
    for (int x = 0; x < sms.width(); ++x)
        for (int y = 0; y < sms.height(); ++y)
            ink += QColor(sms.pixel(x, y)) != QColor(Qt::red) && x > 2 && x < sms.width() - 3 && y > 2
                   && y < sms.height() - 3;
    EXPECT_EQ(ink, 0) << "neither the x nor an arrow";
    // A folded group, then opened.
    const int ap = rig.row("apHeader");
    rig.page->setGroupFolded(ap, true);
    const QImage folded = jovtest::cellPicture(*rig.page, ap, 1);
    EXPECT_EQ(QColor(folded.pixel(folded.width() / 2, folded.height() / 2)), header);
    EXPECT_GT(arrowInk("apHeader"), 10);
    rig.page->setGroupFolded(ap, false);
    const QImage open = jovtest::cellPicture(*rig.page, ap, 1);
    EXPECT_NE(open, folded) << "the arrow turns";
    // The title: white bold text in the label cell, 10 pixels in.
    const QImage title = jovtest::cellPicture(*rig.page, ap, 0);
    int firstWhite = -1;
    for (int x = 0; x < title.width() && firstWhite < 0; ++x)
        for (int y = 0; y < title.height(); ++y)
            if (QColor(title.pixel(x, y)).lightness() > 200) {
                firstWhite = x;
                break;
            }
    EXPECT_GE(firstWhite, 10);
    EXPECT_LE(firstWhite, 13);
    // A sub-header has no arrow.
    EXPECT_EQ(arrowInk("permanentHeader"), 0);
}

// While the page shows search hits, a label holding the search text is
// drawn bold, red and underlined; the others stay black.
TEST(GPRSGridFrameTest, ALabelHoldingTheSearchTextIsBoldRedAndUnderlined)
{
    GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) { h.search = QStringLiteral("serie"); });
    const auto redInk = [&](const char *name) {
        const QImage label = jovtest::cellPicture(*rig.page, rig.row(name), 0);
        return jovtest::countPixels(label, label.rect(), jovtest::isHitRed);
    };
    EXPECT_EQ(redInk("bySerial"), 0) << "no search display yet";
    rig.page->setActivDisplaySearchingText(true);
    const int hit = redInk("bySerial");
    EXPECT_GT(hit, 0);
    EXPECT_EQ(redInk("autoAck"), 0);
    // Bold: more ink than the same label drawn in the kit's plain weight.
    const QImage bold = jovtest::cellPicture(*rig.page, rig.row("bySerial"), 0);
    QImage plain(bold.size(), QImage::Format_RGB32);
    plain.fill(Qt::white);
    {
        QPainter p(&plain);
        p.setFont(rig.page->Grid->font());
        p.setPen(Qt::red);
        QFont f = p.font();
        f.setUnderline(true);
        p.setFont(f);
        p.drawText(plain.rect().adjusted(4, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight,
                   rig.cell(0, rig.row("bySerial")));
    }
    EXPECT_GT(hit, jovtest::countPixels(plain, plain.rect(), jovtest::isHitRed));
}

namespace {

// A personalisation whose stored values the page shows otherwise: the
// third server in use beside an unused second one, every server by both
// IP and DNS, a display delay between two steps, operational-ACK flags of
// no one mode, the POCSAG ACK content that only Melbray shows on model 10,
// and on model 3 (permanent connection) the 30 s SMS reading without the
// timed reading.
void oddValues(FakePageHost &h)
{
    TVorloE2P &e = *h.image;
    e.setBackupIPUsed(false);
    e.setBackup2IPUsed(true);
    e.setBackupIP("10.0.0.2");
    e.setSecondDNS("second.example");
    e.setBackup2IP("10.0.0.3");
    e.setDNS3("third.example");
    e.setMainDNS("main.example");
    e.setTempoVisuDispo(45);
    e.setACKManWithoutExit(true);
    e.setACKopAutoByEndAlert(true);
    e.setAutomaticACK(true);
    e.setACK_PocsagAutowithMSG(true);
    if (e.softMode() == SMVorlo3r2) {
        e.setContinualGPRS(true);
        e.setSMSbyTempo(false);
        e.setTempoSMS30s(true);
    }
}

// What the page shows of those values, as every write-back stores it.
void expectStoredAsShown(GprsRig &rig)
{
    TVorloE2P &e = rig.image();
    const bool model3 = e.softMode() == SMVorlo3r2;
    EXPECT_FALSE(e.Backup2IPUsed());
    EXPECT_EQ(e.mainIP(), QByteArray("10.0.0.1"));
    EXPECT_TRUE(e.mainDNS().isEmpty());
    // The unused servers too are stored by the IP address they show.
    EXPECT_EQ(e.backupIP(), QByteArray("10.0.0.2"));
    EXPECT_TRUE(e.secondDNS().isEmpty());
    if (!model3) { // model 3 keeps no third server
        EXPECT_EQ(e.Backup2IP(), QByteArray("10.0.0.3"));
        EXPECT_TRUE(e.DNS3().isEmpty());
    }
    EXPECT_EQ(e.tempoVisuDispo(), 30);
    EXPECT_TRUE(e.ACKManWithoutExit());
    EXPECT_FALSE(e.ACKopAutoByEndAlert());
    // Model 3 shows the POCSAG ACK content without Melbray.
    EXPECT_EQ(e.ACK_PocsagAutowithMSG(), model3);
    if (model3) {
        EXPECT_FALSE(e.tempoSMS30s());
        EXPECT_FALSE(e.SMSbyTempo());
    }
}

void openRow(GprsRig &rig, const char *name)
{
    const int row = rig.row(name);
    const jov::pages::TRowDef *def = rig.page->rowDef(name);
    ASSERT_NE(def, nullptr);
    if (def->group >= 0)
        rig.page->setGroupFolded(def->group, false);
    ASSERT_TRUE(rig.page->openKitEditor(1, row)) << name;
}

} // namespace

// Whatever the change (a tick, a list item chosen, a preset), the page
// writes every row back as it shows it; writing it back again changes
// nothing. A look is no change: the item shown chosen again, or a text
// closed unchanged, stores nothing, even where the page shows values
// otherwise than stored.
TEST(GPRSGridFrameTest, EveryWriteBackStoresThePageAsShown)
{
    struct Action
    {
        const char *what;
        std::function<void(GprsRig &)> run;
        bool change = true;
    };
    const Action actions[] = {
        {"a tick", [](GprsRig &rig) { rig.clickRow("bySerial"); }},
        {"the item shown chosen again",
         [](GprsRig &rig) {
             openRow(rig, "unformattedSms");
             rig.page->valuesListBox->setItemIndex(0);
             rig.page->valuesListBoxClick();
         },
         false},
        {"a text closed unchanged",
         [](GprsRig &rig) {
             openRow(rig, "smsRecipient");
             jovtest::keyTo(rig.editor(), Qt::Key_Return);
         },
         false},
        {"a preset", [](GprsRig &rig) { rig.page->APNimageClick(2); }},
    };
    for (TSoftMode model : {SMVorlo3_128ti, SMVorlo3r2}) {
        for (const Action &action : actions) {
            SCOPED_TRACE(std::string(action.what) + ", model " + std::to_string(int(model)));
            GprsRig rig(model, oddValues);
            const auto shown = rig.image().bytes();
            // Model 3 keeps no third server.
            EXPECT_EQ(rig.image().Backup2IPUsed(), model != SMVorlo3r2);
            EXPECT_EQ(rig.image().mainDNS(), QByteArray("main.example"));
            rig.host.modified = false;
            action.run(rig);
            EXPECT_FALSE(rig.editorOpen());
            if (!action.change) {
                EXPECT_FALSE(rig.host.modified);
                EXPECT_EQ(rig.image().bytes(), shown);
                continue;
            }
            EXPECT_TRUE(rig.host.modified);
            EXPECT_NE(rig.image().bytes(), shown);
            expectStoredAsShown(rig);
            // Written back again (a text closed unchanged), nothing moves.
            const auto once = rig.image().bytes();
            rig.refill();
            openRow(rig, "smsRecipient");
            jovtest::keyTo(rig.editor(), Qt::Key_Return);
            EXPECT_EQ(rig.image().bytes(), once);
        }
    }
}

// Escape stores nothing: the image stays byte for byte as it was, even
// where a write-back would store it otherwise, and the personalisation is
// not marked modified; the page is checked again.
TEST(GPRSGridFrameTest, EscapeLeavesTheImageAsItWas)
{
    for (const char *row : {"smsRecipient", "lifePeriod", "mainPort"}) {
        SCOPED_TRACE(row);
        GprsRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
            oddValues(h);
            h.image->setContinualGPRS(true);
            h.image->setLifeSendPeriod(50);
        });
        const auto shown = rig.image().bytes();
        const QString value = rig.value(row);
        rig.host.modified = false;
        rig.host.groupReports.clear();
        openRow(rig, row);
        jovtest::keyTo(rig.editor(), Qt::Key_7, QStringLiteral("7"));
        jovtest::keyTo(rig.editor(), Qt::Key_Escape);
        EXPECT_FALSE(rig.editorOpen());
        EXPECT_EQ(rig.image().bytes(), shown);
        EXPECT_TRUE(rig.image().ACK_PocsagAutowithMSG());
        EXPECT_TRUE(rig.image().Backup2IPUsed());
        EXPECT_FALSE(rig.host.modified);
        EXPECT_EQ(rig.value(row), value);
        // Checked again: the life frame out of its range stays marked.
        ASSERT_FALSE(rig.host.groupReports.empty());
        EXPECT_EQ(rig.host.groupReports.back(), std::make_pair(TreeGroup::gprs, false));
        EXPECT_TRUE(rig.marked("lifePeriod"));
    }
}

// The access point's user name and password are pager texts: what the
// editor takes is stored as the pager's code of the letter (Š as 139, not
// as the pager's Ž on 138; Č as 140, not "?"), and every stored code of the
// pager's set shows as its letter, unmarked.
TEST(GPRSGridFrameTest, AccessPointUserAndPasswordKeepThePagersLetters)
{
    const struct
    {
        const char *row;
        int address;
    } rows[] = {{"apnUser", jov::atx512k::ApnUser}, {"apnPassword", jov::atx512k::ApnPassword}};
    const struct
    {
        const char *typed; // UTF-8
        QByteArray stored;
    } cases[] = {
        {"ŠČŽ", QByteArray("\x8B\x8C\x8A")},
        {"pré-šžč", QByteArray("pr\x11-\x8F\x8E\x90")},
    };
    for (const auto &r : rows) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(r.row) + ": " + c.typed);
            GprsRig rig(SMVorlo4G_128SC);
            rig.page->setGroupFolded(rig.row("apHeader"), false);
            rig.refill();
            ASSERT_TRUE(rig.clickRow(r.row) && rig.editorOpen());
            rig.retype(QString::fromUtf8(c.typed));
            EXPECT_EQ(rig.image().getE2PRawText(r.address, jov::atx512k::ApnLen).toHex(' '), c.stored.toHex(' '));
        }
        SCOPED_TRACE(r.row);
        GprsRig rig(SMVorlo4G_128SC);
        const QByteArray codes("\x8A\x8B\x8C\x8E\x8F\x90\x11");
        rig.image().setE2PRawText(r.address, jov::atx512k::ApnLen, codes);
        rig.page->setGroupFolded(rig.row("apHeader"), false);
        rig.refill();
        EXPECT_EQ(rig.value(r.row), QStringLiteral("ŽŠČžščé"));
        EXPECT_FALSE(rig.marked(r.row));
    }
}

// The technology list shows every item whole in its width: it never
// scrolls sideways (the 4G models' items are wider than the value column).
TEST(GPRSGridFrameTest, TechnologyListNeverScrollsSideways)
{
    const struct {
        TSoftMode model;
        const char *row;
    } cases[] = {{SMVorlo4G_128, "technologyLte"},
                 {SMVorlo4G8, "technologyLte"},
                 {SMVorlo4G_128SC, "technology31"},
                 {SMVorlo3_128_3G, "technology"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.model));
        GprsRig rig(c.model);
        ASSERT_TRUE(rig.visible(c.row));
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row(c.row)));
        TJOVListBox *list = rig.page->valuesListBox;
        list->doItemsLayout();
        QApplication::processEvents();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        EXPECT_GE(list->width(), rig.page->Grid->ColWidths(1));
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->item(i)->text();
            EXPECT_LE(list->fontMetrics().horizontalAdvance(text), list->viewport()->width()) << text.toStdString();
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(i)))) << text.toStdString();
        }
    }
}
