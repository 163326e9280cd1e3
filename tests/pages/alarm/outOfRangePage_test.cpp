// The out-of-range and system-monitoring page on real images: the
// "Fonction utilisée" rows over their delays, the silent ring tone of the
// models that offer it, the model's activation limit, the emission vectors
// of its IoT messages, which part each instance shows, and its group report.
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/pagerLetters.h"
#include "support/userInput.h"

#include "controls/JOVButtonedEdit.h"
#include "controls/colors.h"
#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/alarm/OutOfRangeGridFrame.h"
#include "pages/alarm/outOfRangeHelpForm.h"
#include "pages/base/helpToolForm.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

using namespace jov::pages;
using jovtest::FakePageHost;
using jovtest::TreeGroup;

namespace {

// The system-monitoring instance, as the sweep makes pages by class.
class SysSurveyInstance : public TOutOfRangeGridFrame
{
public:
    using TOutOfRangeGridFrame::TOutOfRangeGridFrame;

protected:
    void finishCreate() override
    {
        TOutOfRangeGridFrame::finishCreate();
        isOutOfRangeVisible = false;
        setForSysSurveyDocRef();
    }
};

struct OutOfRangeRig
{
    // sysRows: the system-monitoring rows of the out-of-range instance
    // (slot 9 shows them, slot 23 does not).
    explicit OutOfRangeRig(TSoftMode model, bool sysSurveyInstance = false, bool sysRows = true) : host(model)
    {
        page.reset(sysSurveyInstance ? TOutOfRangeGridFrame::createSysSurveyFrame(host, nullptr)
                                     : TOutOfRangeGridFrame::createOutOfRangeGridFrame(host, nullptr));
        page->isSysSurveyVisible = sysRows;
        page->resize(900, 700);
        page->show();
    }
    void show() { page->initGrid(); }
    int row(const char *name) const
    {
        const int r = page->rowOf(name);
        EXPECT_GE(r, 0) << name;
        return r;
    }
    bool shown(const char *name) const { return page->Grid->RowHeights(row(name)) > 0; }
    QString cell(const char *name) const { return page->Grid->Cells(1, row(name)); }
    bool marked(const char *name) const { return page->isCellInError(1, row(name)); }
    QString hint(const char *name) const { return page->Grid->onShowHint(page->Grid, 1, row(name)); }
    void click(const char *name) { page->openKitEditor(1, row(name)); }
    // Opens the row's list and takes its item.
    void choose(const char *name, int item)
    {
        ASSERT_TRUE(page->openKitEditor(1, row(name))) << name;
        ASSERT_TRUE(page->valuesListBox->isVisible());
        page->valuesListBox->setItemIndex(item);
        page->valuesListBox->OnClick(page->valuesListBox);
    }
    // Types a text into the row's editor: whether the editor takes it.
    bool editorTakes(const char *name, const QString &text)
    {
        if (!page->openKitEditor(1, row(name)))
            return false;
        page->textEditor->setText(text);
        const bool ok = page->textEditor->textOk();
        page->hideActiveCtrl();
        return ok;
    }

    FakePageHost host;
    std::unique_ptr<TOutOfRangeGridFrame> page;
};

} // namespace

TEST(OutOfRangePage, FunctionUsedRowsSwitchTheirDelay)
{
    OutOfRangeRig rig(SMVorlo3_128ti);
    rig.host.image->setPeriodePerteReseau(5);
    rig.show();
    EXPECT_FALSE(rig.cell("outOfRangeUsed").isEmpty());

    rig.click("outOfRangeUsed");
    EXPECT_EQ(rig.host.image->periodePerteReseau(), 0);
    EXPECT_EQ(rig.cell("activationDelay"), QStringLiteral("0"));
    EXPECT_TRUE(rig.page->isRowDisabled(rig.row("activationDelay")));
    EXPECT_FALSE(rig.marked("activationDelay"));
    EXPECT_TRUE(rig.host.persoModified());

    rig.click("outOfRangeUsed");
    EXPECT_EQ(rig.host.image->periodePerteReseau(), 1);
    EXPECT_EQ(rig.cell("activationDelay"), QStringLiteral("1"));

    // Model 10's image has no customer monitoring message: no monitoring
    // rows. Model 12's has: the monitoring's minimum is 2.
    EXPECT_FALSE(rig.shown("sysSurveyUsed"));
    OutOfRangeRig vesk(SMVorloVesk);
    vesk.host.image->setTempoSysSurvey(0);
    vesk.show();
    ASSERT_TRUE(vesk.shown("sysSurveyUsed"));
    EXPECT_TRUE(vesk.page->isRowDisabled(vesk.row("sysSurveyLine1")));
    vesk.click("sysSurveyUsed");
    EXPECT_EQ(vesk.host.image->tempoSysSurvey(), 2);
    EXPECT_FALSE(vesk.page->isRowDisabled(vesk.row("sysSurveyLine1")));
}

TEST(OutOfRangePage, DelayEditorsRefuseZeroAndTheModelsLimit)
{
    struct Case
    {
        TSoftMode model;
        const char *row;
        const char *text;
        bool taken;
    };
    const Case cases[] = {
        {SMVorlo3_128ti, "activationDelay", "0", false},  {SMVorlo3_128ti, "activationDelay", "60", true},
        {SMVorlo3_128ti, "activationDelay", "61", false}, {SMVorloVesk, "activationDelay", "250", true},
        {SMVorloVesk, "activationDelay", "251", false},   {SMVorloVesk, "sysSurveyPeriod", "1", false},
        {SMVorloVesk, "sysSurveyPeriod", "2", true},   {SMVorlo3_128ti, "lossDuration", "51", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.text + " on model " + std::to_string(int(c.model)));
        OutOfRangeRig rig(c.model);
        rig.host.image->setPeriodePerteReseau(10);
        rig.host.image->setTempoSysSurvey(10);
        rig.host.image->setNoSoundOutOfRange(false);
        rig.host.image->setOutOfRangeSound(3);
        rig.show();
        ASSERT_TRUE(rig.shown(c.row));
        EXPECT_EQ(rig.editorTakes(c.row, QString::fromLatin1(c.text)), c.taken);
    }
}

TEST(OutOfRangePage, StoredDelayAboveTheModelsLimitIsMarked)
{
    OutOfRangeRig rig(SMVorlo3_128ti);
    rig.host.image->setPeriodePerteReseau(100);
    rig.show();
    EXPECT_TRUE(rig.marked("activationDelay"));
    EXPECT_EQ(rig.hint("activationDelay"), formatText(getApplicationString(55), {qint64(1), qint64(60), QString(), QString()}));
    EXPECT_FALSE(rig.page->testParams());
    ASSERT_FALSE(rig.host.groupReports.empty());
    EXPECT_EQ(rig.host.groupReports.back(), std::make_pair(TreeGroup::config, false));

    // The Vesk family goes up to 250.
    OutOfRangeRig vesk(SMVorloVesk);
    vesk.host.image->setPeriodePerteReseau(100);
    vesk.show();
    EXPECT_FALSE(vesk.marked("activationDelay"));
}

TEST(OutOfRangePage, SilenceOnlyOnTheModelsThatOfferIt)
{
    // Model 10 has no silent signal: every tone the list offers is stored
    // as chosen, never 255.
    OutOfRangeRig plain(SMVorlo3_128ti);
    plain.host.image->setPeriodePerteReseau(10);
    plain.host.image->setNoSoundOutOfRange(false);
    plain.show();
    EXPECT_FALSE(plain.shown("lossSilence"));
    EXPECT_FALSE(plain.shown("recoverySilence"));
    for (int item = 0; item <= 21; ++item) {
        plain.choose("lossTone", item);
        EXPECT_EQ(plain.host.image->outOfRangeSound(), item);
    }

    // Model 4: ticking "Silence" stores 255 and greys the tone, which shows
    // the system's tone; unticking it stores the system's tone.
    OutOfRangeRig silent(SMVorloWP128);
    silent.host.image->setPeriodePerteReseau(10);
    silent.host.image->setNoSoundOutOfRange(false);
    silent.host.image->setOutOfRangeSound(4);
    silent.show();
    ASSERT_TRUE(silent.shown("lossSilence"));
    silent.click("lossSilence");
    EXPECT_EQ(silent.host.image->outOfRangeSound(), 255);
    EXPECT_EQ(silent.cell("lossTone"), getApplicationString(170));
    EXPECT_TRUE(silent.page->isRowDisabled(silent.row("lossTone")));
    EXPECT_TRUE(silent.page->isRowDisabled(silent.row("lossDuration")));
    silent.click("lossSilence");
    EXPECT_EQ(silent.host.image->outOfRangeSound(), 0);
}

TEST(OutOfRangePage, SoundRowsFollowTheSoundAndTheTone)
{
    // Model 10 (a network model) may signal the loss without sound.
    OutOfRangeRig rig(SMVorlo3_128ti);
    rig.host.image->setPeriodePerteReseau(10);
    rig.host.image->setNoSoundOutOfRange(false);
    rig.host.image->setOutOfRangeSound(0);
    rig.show();
    ASSERT_TRUE(rig.shown("sound"));
    // The system's tone: no volume or duration of the page's own.
    EXPECT_TRUE(rig.page->isRowDisabled(rig.row("lossVolume")));
    EXPECT_TRUE(rig.page->isRowDisabled(rig.row("lossDuration")));
    rig.choose("lossTone", 5);
    EXPECT_FALSE(rig.page->isRowDisabled(rig.row("lossVolume")));
    EXPECT_FALSE(rig.page->isRowDisabled(rig.row("lossDuration")));
    // No sound: no tone, volume or duration for either signal.
    rig.click("sound");
    EXPECT_TRUE(rig.host.image->noSoundOutOfRange());
    for (const char *name : {"lossTone", "lossVolume", "lossDuration", "recoveryTone"})
        EXPECT_TRUE(rig.page->isRowDisabled(rig.row(name))) << name;
    // Out of range unused: every row but its switch is greyed.
    rig.click("outOfRangeUsed");
    for (const char *name : {"sound", "vibrator", "recoveryDuration"})
        EXPECT_TRUE(rig.page->isRowDisabled(rig.row(name))) << name;
    EXPECT_FALSE(rig.page->isRowDisabled(rig.row("outOfRangeUsed")));
}

TEST(OutOfRangePage, EachInstanceShowsItsPartOnModel24)
{
    // Slot 23: out-of-range rows only, without their section row.
    OutOfRangeRig outOfRange(SMVorloIOT, false, false);
    outOfRange.show();
    EXPECT_FALSE(outOfRange.shown("outOfRangeHeader"));
    EXPECT_TRUE(outOfRange.shown("outOfRangeUsed"));
    EXPECT_TRUE(outOfRange.shown("outOfRangeMsg.vector1.recipient"));
    for (const char *name : {"sysSurveyHeader", "sysSurveyUsed", "sysSurveyMessage", "sysMonitorOkMsg.vector1.recipient"})
        EXPECT_FALSE(outOfRange.shown(name)) << name;

    // Slot 24: system-monitoring rows only, without their section row.
    OutOfRangeRig sysSurvey(SMVorloIOT, true);
    ASSERT_TRUE(sysSurvey.page->pageShown({*sysSurvey.host.image, sysSurvey.host, SMVorloIOT}));
    sysSurvey.show();
    EXPECT_FALSE(sysSurvey.shown("sysSurveyHeader"));
    EXPECT_TRUE(sysSurvey.shown("sysSurveyUsed"));
    EXPECT_TRUE(sysSurvey.shown("sysMonitorNoOkMsg.vector2.message"));
    for (const char *name : {"outOfRangeHeader", "outOfRangeUsed", "lossTone", "inRangeMsg.vector1.recipient"})
        EXPECT_FALSE(sysSurvey.shown(name)) << name;
    EXPECT_EQ(sysSurvey.page->docRef(), 26);
    EXPECT_EQ(outOfRange.page->docRef(), 6);

    // The IoT models report to the receiver group.
    outOfRange.page->testParams();
    ASSERT_FALSE(outOfRange.host.groupReports.empty());
    EXPECT_EQ(outOfRange.host.groupReports.back().first, TreeGroup::pocsag);
}

TEST(OutOfRangePage, WhereThePageExists)
{
    struct Case
    {
        TSoftMode model;
        bool outOfRange;
        bool sysSurvey;
    };
    for (const Case &c : {Case{SMVorlo3G_GSM, false, false}, Case{SMVorlo3_128ti, true, false},
                          Case{SMVorloIOT, true, true}, Case{SMVorloButton, false, false}}) {
        SCOPED_TRACE(int(c.model));
        OutOfRangeRig outOfRange(c.model);
        OutOfRangeRig sysSurvey(c.model, true);
        EXPECT_EQ(outOfRange.page->pageShown({*outOfRange.host.image, outOfRange.host, c.model}), c.outOfRange);
        EXPECT_EQ(sysSurvey.page->pageShown({*sysSurvey.host.image, sysSurvey.host, c.model}), c.sysSurvey);
    }
}

TEST(OutOfRangePage, ActiveVectorNeedsAMessage)
{
    OutOfRangeRig rig(SMVorloIOT, false, false);
    TContactTXPOCSAG contact{};
    contact.name.assign("CENTRE");
    contact.ric = 1234;
    rig.host.image->setTXPOCSAGDest(1, contact);
    rig.host.image->setPeriodePerteReseau(10);
    TIoT_VectorRecipient v = rig.host.image->getIotMsgWithVector(mIoT_outOfRange, 0);
    v.theType = Iot_t_POCSAG;
    v.recipientindex = 0;
    v.format = IotFmtUTF8;
    v.msg.assign("");
    rig.host.image->setIotMsgWithVector(mIoT_outOfRange, 0, v);
    TIoT_VectorRecipient off = v;
    off.theType = Iot_t_disabled;
    rig.host.image->setIotMsgWithVector(mIoT_outOfRange, 1, off);
    rig.show();
    EXPECT_TRUE(rig.marked("outOfRangeMsg.vector1.message"));
    EXPECT_EQ(rig.hint("outOfRangeMsg.vector1.message"), getApplicationString(56));
    EXPECT_FALSE(rig.marked("outOfRangeMsg.vector1.recipient"));
    EXPECT_FALSE(rig.marked("outOfRangeMsg.vector2.message"));
    EXPECT_FALSE(rig.page->testParams());

    v.msg.assign("PERTE");
    rig.host.image->setIotMsgWithVector(mIoT_outOfRange, 0, v);
    rig.show();
    EXPECT_FALSE(rig.marked("outOfRangeMsg.vector1.message"));
    EXPECT_TRUE(rig.page->testParams());
}

template <>
struct jovtest::PagerTextsUnreached<TOutOfRangeGridFrame> {
    static constexpr const char *reason = "the display lines are greyed while their delay is 0, as on every factory image (typed in their own test)";
};
JOV_PAGE_SWEEP(TOutOfRangeGridFrame)
template <>
struct jovtest::PagerTextsUnreached<SysSurveyInstance> {
    static constexpr const char *reason = "the display lines are greyed while their delay is 0, as on every factory image (typed in their own test)";
};
JOV_PAGE_SWEEP(SysSurveyInstance)

// The vibrator lists of the two signals: "Inactif" (item 0) stores 255,
// item n the sequence n - 1; a stored 255 selects "Inactif" and a stored n
// the item n + 1. The monitoring alarm's list has no "Inactif".
TEST(OutOfRangePage, VibratorListsStoreTheirSequence)
{
    OutOfRangeRig rig(SMVorloVesk);
    rig.host.image->setPeriodePerteReseau(5);
    rig.host.image->setTempoSysSurvey(10);
    rig.host.image->setOutOfRangeVibratorProfile(4);
    rig.host.image->setInRangeVibratorProfile(255);
    rig.show();
    struct Case
    {
        const char *row;
        int item;
        int stored;
    };
    for (const Case &c : {Case{"lossVibrator", 0, 255}, Case{"lossVibrator", 1, 0}, Case{"lossVibrator", 5, 4},
                          Case{"recoveryVibrator", 3, 2}, Case{"recoveryVibrator", 0, 255},
                          Case{"sysSurveyVibrator", 0, 0}, Case{"sysSurveyVibrator", 4, 4}}) {
        SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.item));
        rig.choose(c.row, c.item);
        const int stored = std::string(c.row) == "lossVibrator"       ? rig.host.image->outOfRangeVibratorProfile()
                           : std::string(c.row) == "recoveryVibrator" ? rig.host.image->inRangeVibratorProfile()
                                                                      : rig.host.image->SysSurveyVibratorProfile();
        EXPECT_EQ(stored, c.stored);
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row(c.row)));
        EXPECT_EQ(rig.page->valuesListBox->ItemIndex(), c.item);
        EXPECT_EQ(rig.page->valuesListBox->count(), std::string(c.row) == "sysSurveyVibrator" ? 5 : 6);
        rig.page->hideActiveCtrl();
    }
}

namespace {

// What the page draws into a cell (a value cell unless said).
QImage cellPicture(TOutOfRangeGridFrame &page, int row, int col = 1)
{
    const QRect cell = page.Grid->CellRect(col, row);
    QImage picture(cell.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.translate(-cell.topLeft());
    page.Grid->OnDrawCell(page.Grid, col, row, painter, cell, TGridDrawState{});
    return picture;
}

} // namespace

// A stored 0 is drawn as a picture, not as the text of its list: the ring
// tones and volumes the picture of no specific parameter (as a colour of
// 0 is), the alarm repetition the boolean "no" (as an unticked switch).
TEST(OutOfRangePage, ZeroValuesDrawnAsPictures)
{
    OutOfRangeRig rig(SMVorloVesk);
    rig.host.image->setPeriodePerteReseau(5);
    rig.host.image->setNoSoundOutOfRange(false);
    rig.host.image->setOutOfRangeSound(3);
    rig.host.image->setOutOfRangeSoundVolume(0);
    rig.host.image->setWithinRangeSound(0);
    rig.host.image->setOutOfRangeBackLightColor(TBacklight(0));
    rig.host.image->setTempoSysSurvey(10);
    rig.host.image->setSysSurveyAlarmPeriod(0);
    rig.host.image->setSysSurveySound(0);
    rig.host.image->setSysSurveyBackLightColor(TBacklight(0));
    rig.show();
    const QImage none = cellPicture(*rig.page, rig.row("lossColour"));
    for (const char *name : {"lossVolume", "recoveryTone", "sysSurveyTone"}) {
        ASSERT_FALSE(rig.page->isRowDisabled(rig.row(name))) << name;
        EXPECT_EQ(cellPicture(*rig.page, rig.row(name)), none) << name;
    }
    // A tone chosen is drawn as its text.
    EXPECT_NE(cellPicture(*rig.page, rig.row("lossTone")), none);

    OutOfRangeRig off(SMVorloVesk);
    off.host.image->setTempoSysSurvey(0);
    off.show();
    ASSERT_FALSE(off.page->isRowDisabled(off.row("sysSurveyUsed")));
    EXPECT_EQ(cellPicture(*rig.page, rig.row("sysSurveyAlarmPeriod")), cellPicture(*off.page, off.row("sysSurveyUsed")));
}

// The alarm repetition of 0 is the boolean "no": while "Fonction utilisée"
// is unticked its greyed cell shows nothing, as a greyed boolean, never
// "0 mn"; ticked, the "no" picture.
TEST(OutOfRangePage, GreyedZeroRepetitionShowsNoNumber)
{
    OutOfRangeRig rig(SMVorloIOT, true);
    rig.host.image->setSysSurveyAlarmPeriod(0);
    // The cell as the screen shows it: its colours.
    const auto shownColours = [&rig]() {
        const int row = rig.row("sysSurveyAlarmPeriod");
        rig.page->Grid->setTopRow(std::max(rig.page->Grid->FixedRows(), row - 1));
        QApplication::processEvents();
        const QRect cell = rig.page->Grid->CellRect(1, row).adjusted(2, 2, -2, -2);
        const QImage shot = rig.page->Grid->viewport()->grab(cell).toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                colours.insert(shot.pixel(x, y));
        return colours.size();
    };
    rig.host.image->setTempoSysSurvey(0);
    rig.show();
    ASSERT_TRUE(rig.shown("sysSurveyAlarmPeriod"));
    ASSERT_TRUE(rig.page->isRowDisabled(rig.row("sysSurveyAlarmPeriod")));
    EXPECT_EQ(shownColours(), 1) << "the greyed 0 shows something";
    rig.host.image->setTempoSysSurvey(10);
    rig.show();
    ASSERT_FALSE(rig.page->isRowDisabled(rig.row("sysSurveyAlarmPeriod")));
    EXPECT_GT(shownColours(), 3) << "no \"no\" picture";
}

// A greyed tone of 0 (the system's) shows the same picture as an enabled
// one, never its list text.
TEST(OutOfRangePage, GreyedZeroTonesDrawnAsPicturesToo)
{
    const auto rigWithSound = [](bool sound) {
        auto rig = std::make_unique<OutOfRangeRig>(SMVorlo3_128ti);
        rig->host.image->setPeriodePerteReseau(10);
        rig->host.image->setNoSoundOutOfRange(!sound);
        rig->host.image->setOutOfRangeSound(0);
        rig->host.image->setWithinRangeSound(0);
        rig->show();
        return rig;
    };
    const auto enabled = rigWithSound(true);
    const auto greyed = rigWithSound(false);
    for (const char *name : {"lossTone", "recoveryTone"}) {
        ASSERT_FALSE(enabled->page->isRowDisabled(enabled->row(name))) << name;
        ASSERT_TRUE(greyed->page->isRowDisabled(greyed->row(name))) << name;
        EXPECT_EQ(cellPicture(*greyed->page, greyed->row(name)), cellPicture(*enabled->page, enabled->row(name))) << name;
    }
}

// The carrier-loss colour shows its value whether the function is used or
// not: the picture of no specific colour for 0, the swatch for a colour.
TEST(OutOfRangePage, GreyedColourShowsItsValue)
{
    const auto rigWithFunction = [](bool used, int colour) {
        auto rig = std::make_unique<OutOfRangeRig>(SMVorloVesk);
        rig->host.image->setPeriodePerteReseau(used ? 10 : 0);
        rig->host.image->setOutOfRangeBackLightColor(TBacklight(colour));
        rig->show();
        return rig;
    };
    for (const int colour : {0, 3}) {
        const auto used = rigWithFunction(true, colour);
        const auto unused = rigWithFunction(false, colour);
        ASSERT_FALSE(used->page->isRowDisabled(used->row("lossColour")));
        ASSERT_TRUE(unused->page->isRowDisabled(unused->row("lossColour")));
        const QImage shown = cellPicture(*used->page, used->row("lossColour"));
        const QImage greyed = cellPicture(*unused->page, unused->row("lossColour"));
        EXPECT_EQ(greyed, shown) << colour;
        // Not an empty cell.
        const jovtest::Ink ink = jovtest::inkOf(*unused->page, unused->row("lossColour"));
        EXPECT_GT(ink.gray + ink.dark, 10) << colour;
    }
}

// The monitoring message is sent by the receiver's network: its editor
// takes codes 32 to 126; the display lines take the pager's alphabet.
TEST(OutOfRangePage, MonitoringMessageCharacters)
{
    OutOfRangeRig rig(SMVorloVesk);
    rig.host.image->setTempoSysSurvey(10);
    rig.show();
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("sysSurveyMessage")));
    EXPECT_EQ(rig.page->textEditor->MaxLength(), 20);
    for (const auto &[c, taken] : {std::pair{QChar(31), false}, std::pair{QChar(32), true}, std::pair{QChar(u'~'), true},
                                   std::pair{QChar(127), false}, std::pair{QChar(0xE9), false}})
        EXPECT_EQ(rig.page->textEditor->onCharValidate(c), taken) << int(c.unicode());
    rig.page->hideActiveCtrl();
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("sysSurveyLine1")));
    EXPECT_EQ(rig.page->textEditor->MaxLength(), 16) << "the Vesk family's lines";
    EXPECT_TRUE(rig.page->textEditor->onCharValidate(QChar(0xE9)));
    rig.page->hideActiveCtrl();
}

// The display lines are texts of the pager's set: its 39 letters are
// typed, stored as their codes and shown again by the next fill, unmarked.
// The lines and the monitoring message accept any text: one the editors
// would not take (codes the pager does not show) is shown, unmarked, and an
// empty one shows "Saisie vide" in grey.
TEST(OutOfRangePage, DisplayLinesHoldThePagersLetters)
{
    OutOfRangeRig rig(SMVorloVesk);
    TVorloE2P &image = *rig.host.image;
    image.setTempoSysSurvey(10);
    rig.show();
    const QString letters = jovtest::pagerLetters();
    const QByteArray codes = jovtest::pagerLetterCodes();
    const char *const lines[] = {"sysSurveyLine1", "sysSurveyLine2", "sysSurveyLine3", "sysSurveyLine4"};
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row(lines[k]))) << lines[k];
        rig.page->textEditor->setText(QString());
        jovtest::typeTo(rig.page->textEditor, letters.mid(16 * k, 16));
        jovtest::keyTo(rig.page->textEditor, Qt::Key_Return);
        EXPECT_EQ(image.getSysSurveyText(k + 1), codes.mid(16 * k, 16)) << lines[k];
    }
    rig.show();
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(rig.cell(lines[k]), letters.mid(16 * k, 16)) << lines[k];
        EXPECT_FALSE(rig.marked(lines[k])) << lines[k];
    }
    EXPECT_TRUE(rig.page->testParams());
    const jovtest::Ink empty = jovtest::inkOf(*rig.page, rig.row("sysSurveyLine4"));
    EXPECT_GT(empty.gray, 0) << "an empty line shows the editor's help in grey";
    EXPECT_EQ(empty.dark, 0);

    image.setSysSurveyText(4, QByteArray("A\x01\x7F\xA4"));
    image.setSysSurveyRXmsg(QByteArray("\xE9t\xE9"));
    rig.show();
    EXPECT_EQ(rig.cell("sysSurveyLine4"), QStringLiteral("A\u0001\u007F\u00A4"));
    EXPECT_EQ(rig.cell("sysSurveyMessage"), QStringLiteral("\u00E9t\u00E9"));
    for (const char *name : {"sysSurveyLine4", "sysSurveyMessage"})
        EXPECT_FALSE(rig.marked(name)) << name;
    EXPECT_TRUE(rig.page->testParams());
    image.setSysSurveyRXmsg(QByteArray());
    rig.show();
    EXPECT_GT(jovtest::inkOf(*rig.page, rig.row("sysSurveyMessage")).gray, 0) << "an empty message in grey";
}

// The text search finds the legend's texts too: "Pas de paramètre
// spécifique" always; the monitoring message's characters ("Message
// POCSAG", "caractères utilisables") while the monitoring part shows.
TEST(OutOfRangePage, TextSearchHoldsTheLegendsTexts)
{
    const auto searchList = [](OutOfRangeRig &rig) {
        QStringList list;
        rig.page->initStringlistForTextSearch(list);
        return list;
    };
    OutOfRangeRig both(SMVorloVesk);
    both.show();
    QStringList list = searchList(both);
    for (int text : {21, 171, 173})
        EXPECT_TRUE(list.contains(getApplicationString(text))) << text;
    OutOfRangeRig outOfRange(SMVorloIOT, false, false);
    outOfRange.show();
    list = searchList(outOfRange);
    EXPECT_TRUE(list.contains(getApplicationString(21)));
    EXPECT_FALSE(list.contains(getApplicationString(173)));
    EXPECT_FALSE(list.contains(getApplicationString(171)));
}

// The message editor closes on any text but a hexadecimal one of odd
// length: a field the message may not hold is stored and marked.
TEST(OutOfRangePage, MessageEditorStoresAndMarks)
{
    OutOfRangeRig rig(SMVorloIOT, false, false);
    TContactTXPOCSAG contact{};
    contact.name.assign("CENTRE");
    contact.ric = 1234;
    rig.host.image->setTXPOCSAGDest(1, contact);
    rig.host.image->setPeriodePerteReseau(5);
    TIoT_VectorRecipient v = rig.host.image->getIotMsgWithVector(mIoT_outOfRange, 0);
    v.theType = Iot_t_POCSAG;
    v.recipientindex = 0;
    v.format = IotFmtUTF8;
    v.msg.assign("HORS ZONE");
    rig.host.image->setIotMsgWithVector(mIoT_outOfRange, 0, v);
    rig.show();
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("outOfRangeMsg.vector1.message")));
    rig.page->btnTextEditor->setText(QStringLiteral("HORS |N|"));
    EXPECT_TRUE(rig.page->btnTextEditor->textOk());
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->getIotMsgWithVector(mIoT_outOfRange, 0).msg.bytes(), QByteArray("HORS \t0n"));
    EXPECT_TRUE(rig.marked("outOfRangeMsg.vector1.message"));
    EXPECT_EQ(rig.hint("outOfRangeMsg.vector1.message"), getApplicationString(56));
    EXPECT_FALSE(rig.page->isCellInError(2, rig.row("outOfRangeMsg.vector1.message"))) << "column 1 alone";
    EXPECT_FALSE(rig.page->testParams());

    v = rig.host.image->getIotMsgWithVector(mIoT_outOfRange, 0);
    v.theType = Iot_t_LORA;
    v.format = IotFmt_hex;
    v.msg.assign("AB");
    rig.host.image->setIotMsgWithVector(mIoT_outOfRange, 0, v);
    rig.show();
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("outOfRangeMsg.vector1.message")));
    rig.page->btnTextEditor->setText(QStringLiteral("ABC"));
    EXPECT_FALSE(rig.page->btnTextEditor->textOk());
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->getIotMsgWithVector(mIoT_outOfRange, 0).msg.bytes(), QByteArray("AB"));
}

// The legend: the picture of no specific parameter; the characters of the
// display lines, below it, only while the system-monitoring part shows; with message
// rows the field legend opens too, above it. One legend at a time, freed
// when the page is hidden.
TEST(OutOfRangePage, Legend)
{
    {
        OutOfRangeRig rig(SMVorloWP128);
        rig.show();
        rig.page->documentHelpBtn->click();
        QPointer<TOutOfRangeHelpForm> legend = TOutOfRangeHelpForm::instance;
        ASSERT_TRUE(legend);
        EXPECT_TRUE(legend->isVisible());
        EXPECT_EQ(legend->lineText(0), getApplicationString(21));
        EXPECT_TRUE(legend->isLineVisible(0));
        EXPECT_FALSE(legend->infosGroupBox->isHidden());
        EXPECT_EQ(legend->infosGroupBox->title(), QStringLiteral("Message POCSAG : caractères utilisables"));
        EXPECT_EQ(legend->infoLabels[0]->text(), getApplicationString(174));
        EXPECT_EQ(legend->infoLabels[2]->text(), QStringLiteral("0 1 2 3 4 5 6 7 8 9"));
        EXPECT_TRUE(legend->infoLabels[1]->text().contains(QStringLiteral("! \" #")));
        EXPECT_FALSE(legend->infoLabels[1]->text().contains(QLatin1Char('A')));
        EXPECT_GE(legend->height(), legend->infosGroupBox->y() + legend->infosGroupBox->height());
        // The box stands below the legend's line, never over it.
        const QWidget *line = legend->Frames[0];
        EXPECT_GE(legend->infosGroupBox->y(), line->y() + line->height());
        EXPECT_FALSE(iotMsgFieldsHelpToolForm) << "no message rows on this model";
        rig.page->hide();
        EXPECT_FALSE(legend);
    }
    OutOfRangeRig rig(SMVorloIOT, false, false);
    rig.show();
    rig.page->documentHelpBtn->click();
    QPointer<TOutOfRangeHelpForm> legend = TOutOfRangeHelpForm::instance;
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->infosGroupBox->isHidden());
    ASSERT_TRUE(iotMsgFieldsHelpToolForm);
    EXPECT_LT(iotMsgFieldsHelpToolForm->y(), legend->y());
    rig.page->documentHelpBtn->click();
    EXPECT_FALSE(legend) << "the open legend is replaced";
    rig.page->hide();
    EXPECT_FALSE(TOutOfRangeHelpForm::instance);
    EXPECT_FALSE(iotMsgFieldsHelpToolForm);
}

// A search opens the legend when its line or its box holds the text.
TEST(OutOfRangePage, TheSearchShowsTheLegendWhenItMatches)
{
    OutOfRangeRig rig(SMVorloWP128);
    rig.host.search = QStringLiteral("caracteres utilisables");
    rig.page->setActivDisplaySearchingText(true);
    rig.show();
    QPointer<TOutOfRangeHelpForm> legend = TOutOfRangeHelpForm::instance;
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_TRUE(legend->isInfosMarked());
    EXPECT_FALSE(legend->isLineMarked(0));

    rig.host.search = QStringLiteral("parametre specifique");
    rig.show();
    legend = TOutOfRangeHelpForm::instance;
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->isLineMarked(0));
    EXPECT_FALSE(legend->isInfosMarked());

    rig.host.search = QStringLiteral("zzz introuvable");
    rig.show();
    EXPECT_FALSE(TOutOfRangeHelpForm::instance);
    rig.page->setActivDisplaySearchingText(false);
}

// The columns: on the IoT models labels 200 pixels, values 235 and column 2
// (215) for the vectors, greyed and empty beside the page's own values; on
// the others labels 250 and values 200 where the monitoring shows (its
// display lines), else 60, and column 2 hidden. A number carries its unit
// in its cell, centred; the ring tones' two columns open twice as wide as a
// value column narrower than 100 pixels.
TEST(OutOfRangePage, ColumnsAndUnitsInTheValueCells)
{
    struct Case
    {
        TSoftMode model;
        bool sysRows;
        int widths[3];
    };
    for (const Case &c : {Case{SMVorlo3_128ti, true, {250, 60, -1}}, Case{SMVorloVesk, true, {250, 200, -1}},
                          Case{SMVorloIOT, false, {200, 235, 215}}}) {
        SCOPED_TRACE(int(c.model));
        OutOfRangeRig rig(c.model, false, c.sysRows);
        rig.host.image->setPeriodePerteReseau(5);
        rig.host.image->setNoSoundOutOfRange(false);
        rig.show();
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(rig.page->Grid->ColWidths(col), c.widths[col]) << "column " << col;

        // "5 mn": wider than the number alone, centred.
        const int row = rig.row("activationDelay");
        const auto [first, last] = jovtest::inkColumns(*rig.page, 1, row);
        const QFontMetrics metrics{QFont()};
        EXPECT_GE(last - first + 1, metrics.horizontalAdvance(QStringLiteral("5 mn")) - 4);
        EXPECT_NEAR((first + last) / 2.0, c.widths[1] / 2.0, 3.0);
        if (c.widths[2] > 0) {
            const QImage beside = cellPicture(*rig.page, row, 2);
            EXPECT_EQ(beside.pixelColor(beside.width() / 2, beside.height() / 2),
                      colorFromBGR(rig.page->disabledCellColor()));
            EXPECT_EQ(jovtest::inkOf(*rig.page, row, 2).dark, 0) << "no unit beside the value";
        }

        // The ring tones ("Système" and 21 numbers): half of them high.
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("lossTone")));
        // Twice a narrow column, or as much more as its widest item needs
        // with its margins in the fonts found here ("Système": 122 for 120).
        const int designed = c.widths[1] < 100 ? 2 * c.widths[1] : c.widths[1];
        EXPECT_GE(rig.page->valuesListBox->width(), designed);
        EXPECT_LE(rig.page->valuesListBox->width(), designed + 8);
        EXPECT_EQ(rig.page->valuesListBox->height(), 11 * rig.page->valuesListBox->ItemHeight() + 5);
        rig.page->hideActiveCtrl();
    }
}

// A delay's editor takes as many digits as the model's limit has.
TEST(OutOfRangePage, DelayEditorsTakeTheDigitsOfTheirLimit)
{
    struct Case
    {
        TSoftMode model;
        const char *row;
        int digits;
    };
    for (const Case &c : {Case{SMVorlo3_128ti, "activationDelay", 2}, Case{SMVorloVesk, "activationDelay", 3},
                          Case{SMVorloVesk, "periodicity", 2}, Case{SMVorloVesk, "sysSurveyPeriod", 3}}) {
        SCOPED_TRACE(std::string(c.row) + " on model " + std::to_string(int(c.model)));
        OutOfRangeRig rig(c.model);
        rig.host.image->setPeriodePerteReseau(5);
        rig.host.image->setRepeatedSignal_outOfRangePeriod(5);
        rig.host.image->setTempoSysSurvey(10);
        rig.show();
        ASSERT_TRUE(rig.shown(c.row));
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row(c.row)));
        EXPECT_EQ(rig.page->textEditor->MaxLength(), c.digits);
        rig.page->hideActiveCtrl();
    }
}

// The colour list of carrier loss and system monitoring draws its item 0
// as the picture the cell shows for 0 (no specific colour), not the false
// picture, and its items 1 to 7 as swatches (model 12).
TEST(OutOfRangePage, ColourListDrawsNoSpecificColourAsTheCellDoes)
{
    for (const char *name : {"lossColour", "sysSurveyColour"}) {
        SCOPED_TRACE(name);
        OutOfRangeRig rig(SMVorloVesk);
        rig.host.image->setPeriodePerteReseau(5);
        rig.host.image->setTempoSysSurvey(10);
        rig.host.image->setOutOfRangeBackLightColor(TBacklight(0));
        rig.host.image->setSysSurveyBackLightColor(TBacklight(0));
        rig.show();
        rig.click(name);
        TJOVListBox *list = rig.page->backLightColorsListBox;
        ASSERT_TRUE(list && list->isVisible());
        ASSERT_EQ(list->count(), 8);
        EXPECT_EQ(list->currentRow(), 0);
        list->setCurrentRow(1); // item 0 drawn on white
        const QImage image = jovtest::listPicture(*list);
        const QRect none = list->visualItemRect(list->item(0));
        int red = 0, grey = 0;
        for (int y = none.top(); y <= none.bottom(); ++y)
            for (int x = none.left(); x <= none.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
                grey += std::abs(c.red() - 110) < 20 && std::abs(c.green() - 110) < 20 && std::abs(c.blue() - 110) < 20;
            }
        EXPECT_EQ(red, 0) << "item 0 draws the false picture";
        EXPECT_GT(grey, 10) << "item 0 does not draw the picture of no specific colour";
        for (int i = 1; i < 8; ++i)
            EXPECT_EQ(image.pixelColor(list->visualItemRect(list->item(i)).center()), colorFromBGR(ledColors[i]))
                << "item " << i;
        rig.page->hideActiveCtrl();
    }
}
