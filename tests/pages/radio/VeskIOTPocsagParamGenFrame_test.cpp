// The IoT receiver page: the rows each model shows, the error-rejection
// coding, the frequency rule and the button model's identities.
#include "pages/radio/VeskIOTPocsagParamGenFrame.h"

#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageEscape.h"
#include "support/pageSweep.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "services/frequencyPlans.h"
#include "services/plugins.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QKeyEvent>
#include <QLabel>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

using jovtest::FakePageHost;
using jovtest::press;

// The frequency (a custom row): a multiple of 2.5 kHz near 868 MHz, which
// every model accepts, with digits down to the hundred hertz.
template <>
struct jovtest::PageSeeder<TVeskIOTPocsagParamGenFrame> {
    static void seed(TVeskIOTPocsagParamGenFrame &, TVorloE2P &image, unsigned seed)
    {
        image.setFrequenceSynthetiseur(868000000u + 2500u * (1u + seed * 37u % 400u));
    }
};

JOV_PAGE_SWEEP(TVeskIOTPocsagParamGenFrame)

namespace {

// Labels, the identities' switches, then the values.
constexpr int switchCol = 1;
constexpr int valueCol = 2;

class ReceiverPage : public TVeskIOTPocsagParamGenFrame
{
public:
    using TVeskIOTPocsagParamGenFrame::TVeskIOTPocsagParamGenFrame;
    using TVeskIOTPocsagParamGenFrame::GridShowHint;
    using TVeskIOTPocsagParamGenFrame::GridSelectCell;
};

struct ReceiverRig
{
    explicit ReceiverRig(TSoftMode model, bool bch = false, bool firemen = false) : host(model)
    {
        host.flags[TFeatureFlag::BCH1errorOnlyvalid] = bch;
        host.globals[goFrenchFiremen] = firemen;
        frequencyPlans().initFrequencyPlans(model);
        page.reset(TStringGridFrame::create<ReceiverPage>(host, nullptr));
        page->resize(800, 600);
        page->show();
        QApplication::setActiveWindow(page.get());
    }
    ~ReceiverRig() { frequencyPlans().initFrequencyPlans(SMVorlo3r1); }
    TVorloE2P &image() { return *host.image; }
    int row(const char *name) const { return page->rowOf(name); }
    QString cell(const char *name) const { return page->Grid->Cells(valueCol, row(name)); }
    bool shown(const char *name) const { return page->Grid->RowHeights(row(name)) > 0; }
    void choose(const char *name, int item)
    {
        ASSERT_TRUE(page->openKitEditor(valueCol, row(name)));
        page->valuesListBox->setItemIndex(item);
        page->valuesListBox->OnClick(page->valuesListBox);
    }

    FakePageHost host;
    std::unique_ptr<ReceiverPage> page;
};

const char *const allRows[] = {"header",     "speed",          "frequency",    "channelSpacing", "inversePolarity",
                               "bch2Errors", "rejectEmpty",    "showErrors",   "errorRejection", "groupTimeout",
                               "repeatHeader", "compareErrors", "receiveTime", "identitiesHeader", "globalRic",
                               "individualRic"};

} // namespace

TEST(IoTReceiverPage, EachModelShowsItsRows)
{
    struct Case
    {
        TSoftMode model;
        std::set<std::string> rows;
    };
    const std::set<std::string> pocsag = {"header",     "speed",      "frequency",      "channelSpacing", "inversePolarity",
                                          "rejectEmpty", "showErrors", "errorRejection"};
    std::set<std::string> with28 = pocsag;
    with28.insert("groupTimeout");
    std::set<std::string> with33 = pocsag;
    with33.insert({"receiveTime", "identitiesHeader", "globalRic", "individualRic"});
    const std::set<std::string> flex = {"header", "frequency", "showErrors", "errorRejection"};
    for (const Case &c : {Case{SMVorloIOT, pocsag}, Case{SMVorloIOTlite, with28}, Case{SMVorloButton, with33},
                          Case{SMVorloliteFlex, flex}, Case{SMVorloIOTFlex, flex}}) {
        SCOPED_TRACE(int(c.model));
        ReceiverRig rig(c.model);
        rig.page->initGrid();
        for (const char *name : allRows)
            EXPECT_EQ(rig.shown(name), c.rows.count(name) > 0) << name;
        const bool isFlex = isFlexModel(c.model);
        EXPECT_EQ(rig.page->Grid->Cells(0, rig.row("header")),
                  isFlex ? QStringLiteral("Décodage FLEX") : QStringLiteral("Décodage POCSAG"));
    }
}

TEST(IoTReceiverPage, TheBchRowNeedsThePluginAndNoFiremen)
{
    for (auto [bch, firemen, shown] : {std::tuple{false, false, false}, {true, false, true}, {true, true, false}}) {
        ReceiverRig rig(SMVorloIOT, bch, firemen);
        rig.image().setPOCSAG_BCH1errorNetwork(true);
        rig.page->initGrid();
        EXPECT_EQ(rig.shown("bch2Errors"), shown) << bch << firemen;
        if (!shown)
            continue;
        EXPECT_TRUE(rig.cell("bch2Errors").isEmpty());
        rig.page->Grid->setCells(valueCol, rig.row("bch2Errors"), QStringLiteral("1"));
        ASSERT_TRUE(rig.page->writeKitCell(valueCol, rig.row("bch2Errors")));
        EXPECT_FALSE(rig.image().POCSAG_BCH1errorNetwork()) << "ticked: two errors corrected";
    }
}

TEST(IoTReceiverPage, ErrorRejectionIsStoredInItsCodedPair)
{
    struct Case
    {
        int item;
        int errors;
        int percent;
    };
    ReceiverRig rig(SMVorloIOT);
    rig.page->initGrid();
    for (const Case &c : {Case{9, 0, 2}, Case{4, 12, 1}, Case{7, 0, 4}, Case{1, 1, 1}, Case{0, 0, 1}, Case{6, 20, 1}}) {
        SCOPED_TRACE(c.item);
        rig.choose("errorRejection", c.item);
        EXPECT_EQ(rig.image().POCSAGErrorsLimit(), c.errors);
        EXPECT_EQ(rig.image().POCSAGPercentErrorsLimit(), c.percent);
        rig.page->initGrid();
        ASSERT_TRUE(rig.page->openKitEditor(valueCol, rig.row("errorRejection")));
        EXPECT_EQ(rig.page->valuesListBox->ItemIndex(), c.item) << "reads back as the same item";
        rig.page->hideActiveCtrl();
    }
    // A percent code that is none of the three shows nothing and is kept,
    // also after another row was written.
    rig.image().setPOCSAGPercentErrorsLimit(7);
    rig.page->initGrid();
    EXPECT_TRUE(rig.cell("errorRejection").isEmpty());
    EXPECT_FALSE(rig.page->writeKitCell(valueCol, rig.row("errorRejection")));
    rig.choose("speed", 2);
    EXPECT_TRUE(rig.cell("errorRejection").isEmpty());
    EXPECT_EQ(rig.image().POCSAGPercentErrorsLimit(), 7);
}

TEST(IoTReceiverPage, ShowingThePageWritesNothing)
{
    // Limits stored without their marker: reading them for the page must
    // not repair them in the image.
    for (TSoftMode model : {SMVorloIOT, SMVorloButton, SMVorloIOTFlex}) {
        SCOPED_TRACE(int(model));
        FakePageHost host(model);
        // The limit's byte: where the image changes from code 3 to code 4.
        host.image->setPOCSAGPercentErrorsLimit(3);
        auto bytes = host.image->bytes();
        host.image->setPOCSAGPercentErrorsLimit(4);
        int at = -1;
        for (std::size_t i = 0; at < 0 && i < bytes.size(); ++i)
            if (bytes[i] != host.image->bytes()[i])
                at = int(i);
        ASSERT_GE(at, 0);
        host.image->setE2PByte(at, 0x03); // no marker
        bytes = host.image->bytes();
        std::unique_ptr<ReceiverPage> page(TStringGridFrame::create<ReceiverPage>(host, nullptr));
        page->show();
        page->initGrid();
        EXPECT_EQ(host.image->bytes(), bytes);
        EXPECT_EQ(page->Grid->Cells(valueCol, page->rowOf("errorRejection")), getApplicationString(140))
            << "read as the code the pager repairs it to (1: counted errors)";
    }
}

TEST(IoTReceiverPage, TheGroupTimeOutIsTheLiteModelsOnly)
{
    ReceiverRig lite(SMVorloIOTlite);
    lite.image().setTimeoutGroupMessage(12);
    lite.page->initGrid();
    EXPECT_EQ(lite.cell("groupTimeout"), QStringLiteral("12"));
    for (const char *typed : {"0", "31"}) {
        lite.page->Grid->setCells(valueCol, lite.row("groupTimeout"), QString::fromLatin1(typed));
        EXPECT_FALSE(lite.page->writeKitCell(valueCol, lite.row("groupTimeout"))) << typed;
    }
    lite.page->Grid->setCells(valueCol, lite.row("groupTimeout"), QStringLiteral("30"));
    ASSERT_TRUE(lite.page->writeKitCell(valueCol, lite.row("groupTimeout")));
    EXPECT_EQ(lite.image().TimeoutGroupMessage(), 30);

    ReceiverRig full(SMVorloIOT);
    full.page->initGrid();
    EXPECT_FALSE(full.shown("groupTimeout"));
}

TEST(IoTReceiverPage, TheFrequencyStepDependsOnTheModelAndZeroPasses)
{
    struct Case
    {
        TSoftMode model;
        bool offStepPasses;
    };
    for (const Case &c : {Case{SMVorloIOT, true}, Case{SMVorloIOTlite, true}, Case{SMVorloButton, true},
                          Case{SMVorloliteFlex, false}, Case{SMVorloIOTFlex, false}}) {
        SCOPED_TRACE(int(c.model));
        ReceiverRig rig(c.model);
        rig.image().setFrequenceSynthetiseur(0);
        rig.page->initGrid();
        EXPECT_EQ(rig.cell("frequency"), QStringLiteral("0 MHz"));
        EXPECT_TRUE(rig.page->testParams());

        rig.image().setFrequenceSynthetiseur(868001000); // not a multiple of 2.5 kHz
        rig.page->initGrid();
        EXPECT_EQ(rig.page->testParams(), c.offStepPasses);
        EXPECT_EQ(rig.page->isCellInError(valueCol, rig.row("frequency")), !c.offStepPasses);
        if (!c.offStepPasses) {
            EXPECT_EQ(rig.page->GridShowHint(valueCol, rig.row("frequency")), getApplicationString(56));
        }

        // Typed: an accepted value is stored to the hertz, a refused one is dropped.
        rig.image().setFrequenceSynthetiseur(868000000);
        rig.page->initGrid();
        ASSERT_TRUE(rig.page->openKitEditor(valueCol, rig.row("frequency")));
        rig.page->FRXEdit->setText(QStringLiteral("868.0025"));
        press(rig.page->FRXEdit, Qt::Key_Return);
        EXPECT_EQ(rig.image().frequenceSynthetiseur(), 868002500u) << "a multiple of 2.5 kHz passes everywhere";
        ASSERT_TRUE(rig.page->openKitEditor(valueCol, rig.row("frequency")));
        rig.page->FRXEdit->setText(QStringLiteral("868.0031"));
        press(rig.page->FRXEdit, Qt::Key_Return);
        EXPECT_EQ(rig.image().frequenceSynthetiseur(), c.offStepPasses ? 868003100u : 868002500u);
        ASSERT_TRUE(rig.page->openKitEditor(valueCol, rig.row("frequency")));
        rig.page->FRXEdit->setText(QStringLiteral("1000"));
        press(rig.page->FRXEdit, Qt::Key_Return);
        EXPECT_NE(rig.image().frequenceSynthetiseur(), 1000000000u);
    }
}

// One row per identity: its switch in the switch column, its RIC in the
// value column, greyed alone while the switch is off.
TEST(IoTReceiverPage, TheButtonModelsIdentitiesKeepTheirSwitchInBit31)
{
    ReceiverRig rig(SMVorloButton);
    rig.image().setGlobalRIC(1234 | TVeskIOTPocsagParamGenFrame::ricOff);
    rig.image().setIndividualRIC(5678);
    rig.page->initGrid();
    const int global = rig.row("globalRic"), individual = rig.row("individualRic");
    EXPECT_TRUE(rig.page->Grid->Cells(switchCol, global).isEmpty());
    EXPECT_FALSE(rig.page->Grid->Cells(switchCol, individual).isEmpty());
    EXPECT_EQ(rig.cell("globalRic"), QStringLiteral("1234"));
    EXPECT_EQ(rig.cell("individualRic"), QStringLiteral("5678"));
    EXPECT_TRUE(rig.page->Grid->getDisabledCell(valueCol, global));
    EXPECT_FALSE(rig.page->Grid->getDisabledCell(switchCol, global));
    EXPECT_FALSE(rig.page->Grid->getDisabledCell(valueCol, individual));
    EXPECT_FALSE(rig.page->openKitEditor(valueCol, global));

    // A click on a switch toggles bit 31 and keeps the RIC; the RIC cell
    // follows.
    bool can = true;
    rig.page->GridSelectCell(switchCol, individual, can);
    EXPECT_EQ(rig.image().IndividualRIC(), 5678u | TVeskIOTPocsagParamGenFrame::ricOff);
    EXPECT_TRUE(rig.page->Grid->getDisabledCell(valueCol, individual));
    EXPECT_TRUE(rig.host.modified);
    rig.page->GridSelectCell(switchCol, global, can);
    EXPECT_EQ(rig.image().GlobalRIC(), 1234u);
    EXPECT_FALSE(rig.page->Grid->getDisabledCell(valueCol, global));

    // A new RIC keeps the switch.
    rig.image().setGlobalRIC(1234 | TVeskIOTPocsagParamGenFrame::ricOff);
    rig.image().setIndividualRIC(5678);
    rig.page->initGrid();
    ASSERT_TRUE(rig.page->openKitEditor(valueCol, individual));
    rig.page->textEditor->setText(QStringLiteral("4321"));
    press(rig.page->textEditor, Qt::Key_Return);
    EXPECT_EQ(rig.image().IndividualRIC(), 4321u);
}

// A stored RIC the pager refuses (below 8, above 2097143, in the excluded
// blocks) is shown as stored, unmarked (the frequency is the page's only
// check) and kept by the write-back; typed, such a RIC is dropped and the
// stored one stays.
TEST(IoTReceiverPage, ARicThePagerRefusesIsShownAndKeptNeverStoredWhenTyped)
{
    for (const quint32 stored : {0u, 7u, 2097144u, 2007664u, 9999999u, 123456789u}) {
        SCOPED_TRACE(stored);
        ReceiverRig rig(SMVorloButton);
        rig.image().setIndividualRIC(stored);
        rig.page->initGrid();
        const int row = rig.row("individualRic");
        EXPECT_EQ(rig.cell("individualRic"), QString::number(stored));
        EXPECT_FALSE(rig.page->isCellInError(valueCol, row));
        EXPECT_EQ(rig.page->writeCustomCell(valueCol, row), TStringGridFrame::TCustomWrite::written);
        EXPECT_EQ(rig.image().IndividualRIC(), stored);
    }
    for (const char *typed : {"7", "2097144", "2007664", "2007671", "2045056", ""}) {
        SCOPED_TRACE(typed);
        ReceiverRig rig(SMVorloButton);
        rig.image().setGlobalRIC(1200);
        rig.page->initGrid();
        ASSERT_TRUE(rig.page->openKitEditor(valueCol, rig.row("globalRic")));
        rig.page->textEditor->setText(QString::fromLatin1(typed));
        press(rig.page->textEditor, Qt::Key_Return);
        EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
        EXPECT_EQ(rig.image().GlobalRIC(), 1200u);
        EXPECT_EQ(rig.cell("globalRic"), QStringLiteral("1200"));
    }
}

// The labels take their 270 pixels and the switches' 30, but beside a
// switch: there the label keeps column 0.
TEST(IoTReceiverPage, LabelsRunOverTheSwitchColumnButBesideASwitch)
{
    ReceiverRig rig(SMVorloButton);
    rig.page->initGrid();
    EXPECT_EQ(rig.page->Grid->ColWidths(0), 270);
    EXPECT_EQ(rig.page->Grid->ColWidths(switchCol), 30);
    EXPECT_EQ(rig.page->Grid->ColWidths(valueCol), 150);
    // "Temps de réception", right-aligned, ends over the switch column.
    EXPECT_GT(jovtest::inkOf(*rig.page, rig.row("receiveTime"), switchCol).dark, 0);
    const auto label = jovtest::inkOf(*rig.page, rig.row("globalRic"), 0);
    EXPECT_GT(label.dark, 0);
}

// A header row is framed by bold lines: along its top and bottom in every
// column, down its outer sides in the first and the last.
TEST(IoTReceiverPage, HeaderRowsAreFramedByBoldLines)
{
    ReceiverRig rig(SMVorloButton);
    rig.page->initGrid();
    const QColor line = colorFromBGR(rig.page->Grid->BoldGridLineColor);
    for (const char *header : {"header", "identitiesHeader"})
        for (int col : {0, 1, 2}) {
            SCOPED_TRACE(std::string(header) + " " + std::to_string(col));
            const QImage cell = jovtest::cellPicture(*rig.page, rig.row(header), col);
            const int midX = cell.width() / 2, midY = cell.height() / 2;
            EXPECT_EQ(QColor(cell.pixel(midX, 0)), line);
            EXPECT_EQ(QColor(cell.pixel(midX, cell.height() - 1)), line);
            EXPECT_EQ(QColor(cell.pixel(0, midY)) == line, col == 0);
            EXPECT_EQ(QColor(cell.pixel(cell.width() - 1, midY)) == line, col == 2);
        }
}

// The title names the receiver group first.
// The FLEX models show the FLEX picture in the header in place of the
// header picture; the other models keep the header picture.
TEST(IoTReceiverPage, TheFlexPictureOnTheFlexModelsOnly)
{
    for (TSoftMode model : {SMVorloliteFlex, SMVorloIOTFlex, SMVorloIOT, SMVorloButton}) {
        SCOPED_TRACE(int(model));
        ReceiverRig rig(model);
        rig.page->initGrid();
        const bool flex = isFlexModel(model);
        ASSERT_TRUE(rig.page->flexImage);
        EXPECT_EQ(rig.page->flexImage->isVisible(), flex);
        EXPECT_EQ(rig.page->headerImage->isVisible(), !flex);
        EXPECT_EQ(rig.page->flexImage->geometry(), rig.page->headerImage->geometry());
        // The picture shown, whichever it is, is drawn.
        const QImage picture = (flex ? rig.page->flexImage : rig.page->headerImage)->pixmap().toImage();
        ASSERT_EQ(picture.size(), QSize(64, 64));
        EXPECT_GT(jovtest::opaquePixels(picture), 64 * 64 / 4) << "a drawn picture";
    }
}

TEST(IoTReceiverPage, TitleFollowsTheGroupName)
{
    ReceiverRig rig(SMVorloIOTFlex);
    rig.host.pageNames[21] = QStringLiteral("FLEX");
    rig.page->setTitle(QStringLiteral("Paramètres généraux"));
    EXPECT_EQ(rig.page->title(), QStringLiteral("FLEX : Paramètres généraux"));
}

// The page shows labels over 300 pixels (their column and the switches')
// and values over 150, with no unit column: a time is shown in its cell
// followed by " s".
TEST(IoTReceiverPage, ValuesCarryTheirUnitInTheirCell)
{
    struct Case
    {
        TSoftMode model;
        const char *row;
        std::function<void(TVorloE2P &)> set;
    };
    for (const Case &c : {Case{SMVorloButton, "receiveTime", [](TVorloE2P &e) { e.setPocsagReceiveTime(45); }},
                          Case{SMVorloIOTlite, "groupTimeout", [](TVorloE2P &e) { e.setTimeoutGroupMessage(12); }}}) {
        SCOPED_TRACE(c.row);
        ReceiverRig rig(c.model);
        c.set(rig.image());
        rig.page->initGrid();
        TJOVStringGrid &grid = *rig.page->Grid;
        EXPECT_EQ(grid.ColWidths(0) + grid.ColWidths(switchCol), 300);
        EXPECT_EQ(grid.ColWidths(valueCol), 150);
        for (int col = valueCol + 1; col < rig.page->stateCol(); ++col)
            EXPECT_LE(grid.ColWidths(col), 0) << "a unit column is shown: " << col;
        // What the cell draws holds more ink than its number alone.
        const int row = rig.row(c.row);
        ASSERT_GT(grid.RowHeights(row), 0);
        const auto inkOfText = [&](const QString &text) {
            QImage picture(150, 20, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            painter.drawText(picture.rect(), Qt::AlignCenter, text);
            painter.end();
            int dark = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    dark += qGray(picture.pixel(x, y)) < 0x70;
            return dark;
        };
        const int drawn = jovtest::inkOf(*rig.page, row, valueCol).dark;
        EXPECT_GT(drawn, inkOfText(rig.cell(c.row)) + 5) << "the unit is drawn";
    }
}

// In the speed, spacing and error lists Return takes the highlighted entry
// as a click does; Escape closes the list and the stored value stays.
TEST(IoTReceiverPage, ReturnInAListTakesTheHighlightedEntryEscapeLeavesTheValue)
{
    const std::pair<int, int> cases[] = {{int(Qt::Key_Return), 2}, {int(Qt::Key_Enter), 2}, {int(Qt::Key_Escape), 0}};
    for (const auto &[key, stored] : cases) {
        SCOPED_TRACE(key);
        ReceiverRig rig(SMVorloIOT);
        rig.image().setPOCSAGBaudrate(0);
        rig.page->initGrid();
        ASSERT_TRUE(rig.page->openKitEditor(valueCol, rig.row("speed")));
        rig.page->valuesListBox->setItemIndex(2);
        const QString highlighted = rig.page->valuesListBox->item(2)->text();
        const QString shown = rig.cell("speed");
        press(rig.page->valuesListBox, key);
        EXPECT_FALSE(rig.page->valuesListBox->isVisible());
        EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
        EXPECT_EQ(int(rig.image().POCSAGBaudrate()), stored);
        EXPECT_EQ(rig.cell("speed"), stored ? highlighted : shown);
    }
}

// Escape in a number editor stores nothing typed: the page written back
// unchanged (the frequency editor only checks it again) leaves the
// personalisation unmodified.
TEST(IoTReceiverPage, EscapeInANumberEditorWritesThePageBack)
{
    struct Case
    {
        TSoftMode model;
        const char *row;
    };
    for (const Case &c : {Case{SMVorloIOTlite, "groupTimeout"}, Case{SMVorloButton, "receiveTime"},
                          Case{SMVorloIOT, "frequency"}}) {
        SCOPED_TRACE(c.row);
        ReceiverRig rig(c.model);
        rig.page->initGrid();
        const QString shown = rig.cell(c.row);
        const auto before = rig.image().bytes();
        rig.host.modified = false;
        rig.page->Grid->setCurrent(valueCol, rig.row(c.row));
        if (!rig.page->ActiveCtrl()) {
            ASSERT_TRUE(rig.page->openKitEditor(valueCol, rig.row(c.row)));
        }
        ASSERT_NE(rig.page->ActiveCtrl(), nullptr);
        QWidget *editor = jovtest::editorKeyTarget(rig.page->ActiveCtrl());
        QKeyEvent digit(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(editor, &digit);
        press(editor, Qt::Key_Escape);
        EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
        EXPECT_EQ(rig.cell(c.row), shown);
        EXPECT_EQ(rig.image().bytes(), before);
        EXPECT_FALSE(rig.host.modified) << "closed unchanged with Escape: the personalisation stays unmodified";
    }
}

// The search looks in the header as the model shows it, the frequency and
// error rows, and rows 10 to 15 whether the model shows them or not; never
// in the speed, spacing or switch rows.
TEST(IoTReceiverPage, SearchListHoldsItsOwnRows)
{
    struct Case
    {
        TSoftMode model;
        std::vector<QString> held;
        std::vector<QString> absent;
    };
    const Case cases[] = {
        {SMVorloIOT,
         {QStringLiteral("Décodage POCSAG"), QStringLiteral("Fréquence radio"), QStringLiteral("Rejet des erreurs"),
          QStringLiteral("Gestion des répétitions"), QStringLiteral("Temps de réception"), getApplicationString(40),
          getApplicationString(486), getApplicationString(487)},
         {QStringLiteral("Vitesse"), QStringLiteral("Espacement des canaux"), QStringLiteral("Polarité inverse"),
          QStringLiteral("Timeout message de groupe"), QStringLiteral("Décodage FLEX")}},
        {SMVorloliteFlex,
         {QStringLiteral("Décodage FLEX"), QStringLiteral("Visualiser les erreurs"),
          QStringLiteral("Erreurs autorisées lors de la comparaison")},
         {QStringLiteral("Décodage POCSAG"), QStringLiteral("Vitesse")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.model));
        ReceiverRig rig(c.model);
        rig.page->initGrid();
        QStringList list;
        rig.page->initStringlistForTextSearch(list);
        for (const QString &text : c.held)
            EXPECT_TRUE(list.contains(text)) << text.toStdString();
        for (const QString &text : c.absent)
            EXPECT_FALSE(list.contains(text)) << text.toStdString();
        EXPECT_FALSE(list.contains(QString()));
    }
}
