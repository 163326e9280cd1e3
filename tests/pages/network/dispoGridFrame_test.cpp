// The availability menu page: its centres, menu lines, statuses and groups.
#include "pages/network/dispoGridFrame.h"

#include "networkTestUtils.h"
#include "support/cellInk.h"
#include "support/pageSweep.h"

#include "controls/ImageList.h"
#include "controls/JOVSpeedButton.h"
#include "controls/VisuBitmap.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/base/centreRules.h"
#include "pages/base/headerPicture.h"
#include "pages/base/helpFrame.h"
#include "pages/network/dispoHelpForm.h"
#include "pages/network/networkColours.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

using jovtest::FakePageHost;
using jovtest::TreeGroup;
namespace centres = jov::pages::centres;

// The page draws its own grid: the sweep opens and closes every editor.
template <>
struct jovtest::OwnPageSweep<TdispoGridFrame> {
    using State = QStringList;
    static std::unique_ptr<TdispoGridFrame> open(FakePageHost &host, TSoftMode model)
    {
        if (softModeE2PModes[model] != modeVorlo3)
            return nullptr;
        std::unique_ptr<TdispoGridFrame> page(TStringGridFrame::create<TdispoGridFrame>(host, nullptr));
        page->initGrid();
        // Both groups open (their state outlives the page): the centres and
        // the statuses are swept too.
        for (int group = 0; group < 2; ++group)
            if (page->isGroupCollapsed(group)) {
                bool can = true;
                page->Grid->OnSelectCell(page->Grid, 1, page->dispoRow(group == 0 ? "centresHeader" : "statusHeader"), can);
            }
        return page;
    }
    static State state(const TdispoGridFrame &page)
    {
        QStringList cells;
        for (int r = 0; r < page.Grid->RowCount(); ++r)
            for (int c = 0; c < 8; ++c)
                cells << page.Grid->Cells(c, r);
        return cells;
    }
    static QList<QPoint> cells(TdispoGridFrame &page)
    {
        QList<QPoint> cells;
        for (const QPoint &cell : page.editableCells())
            // The texts (a tick would toggle); a centre number the check
            // marks (0) is no value its editor takes.
            if ((cell.x() == 1 || cell.y() < TdispoGridFrame::menuRow(0) || cell.y() > TdispoGridFrame::menuRow(29))
                && !page.isCellMarked(cell.x(), cell.y()))
                cells << cell;
        return cells;
    }
    // The ticks of the menu lines shown (the centres in use, the time
    // window). The switch of several centres is left out: it is centre 1's
    // number (off stores "not in use", on stores 0), so two clicks do not
    // give a used centre its number back.
    static QList<QPoint> ticks(TdispoGridFrame &page)
    {
        QList<QPoint> ticks;
        for (const QPoint &cell : page.editableCells())
            if (cell.x() >= 2 && cell.y() >= TdispoGridFrame::menuRow(0) && cell.y() <= TdispoGridFrame::menuRow(29))
                ticks << cell;
        return ticks;
    }
    // Every text up to 20 characters, the centres in use from the seed (at
    // least two, numbered 1 to 999 and named; the others named but not in
    // use), each menu line's centres and time window from the seed's bits.
    static void seed(TVorloE2P &e, unsigned seed)
    {
        const auto text = [&e](unsigned from, int length) {
            QString t;
            for (int k = 0; k < length; ++k)
                t += QChar(k % 6 == 5 ? u' ' : char16_t(u'A' + (from + unsigned(k)) % 26));
            return stringToPagerShortString(t, e.alphabet());
        };
        const int used = 2 + int(seed % 4);
        for (int c = 0; c < centres::centreCount; ++c) {
            e.setNumCentre(c, c < used ? quint16(1 + (seed * 37 + unsigned(c) * 211) % 999) : centres::unusedCentre);
            e.setNomCentre(c, text(seed + unsigned(c), 1 + int((seed + unsigned(c) * 7) % 20)));
        }
        for (int line = 0; line < e.nbreItemsMenuDispo(); ++line) {
            e.setItemMenuDispo(line, text(seed * 3 + unsigned(line), 1 + int((seed + unsigned(line) * 5) % 20)));
            for (int c = 0; c < centres::centreCount; ++c)
                e.setKolvanteValidation(c, line, ((seed + unsigned(line + c)) % 3) == 0);
            if (e.hasDispoTimeWindow())
                e.setItemMenuDispoTimeWindowEnabled(line, ((seed + unsigned(line)) & 1) != 0);
        }
        for (int status = 0; status < e.nbreItemsAffStatus(); ++status)
            e.setItemAffStatus(status, text(seed * 5 + unsigned(status), 1 + int((seed + unsigned(status) * 3) % 20)));
        e.setAskStaffItem(text(seed, 20));
    }
    static bool openEditor(TdispoGridFrame &page, QPoint cell)
    {
        bool can = true;
        page.Grid->OnSelectCell(page.Grid, cell.x(), cell.y(), can);
        return page.ActiveCtrl() == page.textEditor && page.textEditor->isVisible();
    }
    static bool closeEditorUnedited(TdispoGridFrame &page)
    {
        const bool ok = page.textEditor->textOk();
        page.hideActiveCtrl();
        return ok;
    }
};

JOV_PAGE_SWEEP(TdispoGridFrame)

namespace {

using DispoRig = networktest::PageRig<TdispoGridFrame>;
constexpr quint16 U = centres::unusedCentre;

void setCentres(TVorloE2P &e, std::array<quint16, 5> numbers, std::array<const char *, 5> names = {})
{
    for (int i = 0; i < 5; ++i) {
        e.setNumCentre(i, numbers[size_t(i)]);
        e.setNomCentre(i, names[size_t(i)] ? QByteArray(names[size_t(i)]) : QByteArray());
    }
}

bool marked(DispoRig &rig, int col, int row) { return rig.page->isCellMarked(col, row); }

// Opens the centres group whatever the state the program keeps.
void openCentres(DispoRig &rig)
{
    if (rig.page->isGroupCollapsed(0))
        rig.click(1, rig.page->dispoRow("centresHeader"));
}

} // namespace

// The centres' "Numéro" title stands over the number column, not over the
// row numbers; Ctrl+Home, which leaves the current cell on the first
// centre, scrolls the page up to its first rows, the titles in view (no
// key reaches them otherwise: they are no cells of their own).
TEST(DispoGridFrameTest, CentreTitlesOverTheirColumnAndInViewAfterCtrlHome)
{
    DispoRig rig(SMVorlo3_128ti);
    openCentres(rig);
    TJOVStringGrid &grid = *rig.page->Grid;
    const int titles = rig.page->dispoRow("centreTitles");
    const QRect numbers = grid.CellRect(0, titles);
    const QRect column = grid.CellRect(1, titles);
    ASSERT_FALSE(column.isEmpty());
    const QImage shot = grid.viewport()->grab().toImage();
    int firstLetter = -1;
    for (int x = numbers.left() + 3; x < column.right() && firstLetter < 0; ++x)
        for (int y = column.top() + 3; y < column.bottom() - 2; ++y)
            if (qGray(shot.pixel(x, y)) > 200) {
                firstLetter = x;
                break;
            }
    EXPECT_GE(firstLetter, column.left()) << "the title starts over the row numbers";

    rig.page->resize(800, 260);
    QCoreApplication::processEvents();
    grid.setFocus();
    jovtest::press(&grid, Qt::Key_End, QString(), Qt::ControlModifier);
    ASSERT_GT(grid.TopRow(), titles);
    jovtest::press(&grid, Qt::Key_Home, QString(), Qt::ControlModifier);
    EXPECT_LT(grid.Row(), rig.page->dispoRow("statusHeader"));
    EXPECT_EQ(grid.TopRow(), 0) << "the first rows, the centres' titles among them, stay out of view";
}

TEST(DispoGridFrameTest, SwitchingCentresOnAsksForNumbersAndASecondCentre)
{
    DispoRig rig(SMVorlo3_128ti, [](FakePageHost &h) { setCentres(*h.image, {U, U, U, U, U}); });
    openCentres(rig);
    const int used = rig.page->dispoRow("centresUsed");
    EXPECT_TRUE(rig.page->testParams());
    EXPECT_TRUE(rig.page->isCellDisabled(1, TdispoGridFrame::centreRow(0)));

    rig.click(2, used);
    EXPECT_EQ(rig.image().getNumCentre(0), 0);
    EXPECT_EQ(rig.cell(1, TdispoGridFrame::centreRow(0)), QStringLiteral("0"));
    EXPECT_TRUE(rig.host.modified);
    EXPECT_TRUE(marked(rig, 2, used));
    EXPECT_TRUE(marked(rig, 1, TdispoGridFrame::centreRow(0)));
    EXPECT_TRUE(marked(rig, 1, TdispoGridFrame::centreRow(1))); // a second centre is required
    EXPECT_EQ(rig.host.groupReports.back(), std::make_pair(TreeGroup::gprs, false));
    // A group with a marked cell is open and cannot fold.
    EXPECT_FALSE(rig.page->isGroupCollapsed(0));
    EXPECT_FALSE(rig.click(1, rig.page->dispoRow("centresHeader")));
    EXPECT_FALSE(rig.page->isGroupCollapsed(0));

    // Numbers typed: 1000 refused, 12 and 34 stored; names given.
    ASSERT_TRUE(rig.click(1, TdispoGridFrame::centreRow(0)));
    rig.editor()->setText(QStringLiteral("1000"));
    EXPECT_FALSE(rig.editor()->textOk());
    EXPECT_EQ(rig.editor()->toolTip(), centres::centreNumberHint());
    rig.retype("12");
    ASSERT_TRUE(rig.click(2, TdispoGridFrame::centreRow(0)));
    rig.retype("Nord");
    ASSERT_TRUE(rig.click(1, TdispoGridFrame::centreRow(1)));
    rig.retype("34");
    ASSERT_TRUE(rig.click(3, TdispoGridFrame::centreRow(1)));
    rig.retype("Sud");
    EXPECT_EQ(rig.image().getNumCentre(0), 12);
    EXPECT_EQ(rig.image().getNumCentre(1), 34);
    EXPECT_EQ(pagerShortStringToString(rig.image().getNomCentre(1), rig.image().alphabet()), QStringLiteral("Sud"));
    EXPECT_TRUE(rig.page->testParams());
    EXPECT_EQ(rig.page->nombreCentres(), 2);
    EXPECT_FALSE(rig.page->isCellDisabled(1, TdispoGridFrame::centreRow(2))); // the next centre can be filled in
    EXPECT_TRUE(rig.page->isCellDisabled(1, TdispoGridFrame::centreRow(3)));

    // Switching off takes the list out of use.
    rig.click(2, used);
    EXPECT_EQ(rig.image().getNumCentre(0), U);
    EXPECT_TRUE(rig.page->testParams());
}

TEST(DispoGridFrameTest, ClearingCentreThreeDropsTheCentresAfterIt)
{
    DispoRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        setCentres(*h.image, {11, 22, 33, 44, 55}, {"a", "b", "c", "d", "e"});
        h.image->setKolvanteValidation(4, 0, true);
    });
    openCentres(rig);
    EXPECT_EQ(rig.page->nombreCentres(), 5);
    EXPECT_FALSE(rig.page->isCellDisabled(6, TdispoGridFrame::menuRow(0)));
    ASSERT_TRUE(rig.click(1, TdispoGridFrame::centreRow(2)));
    rig.retype("");
    EXPECT_EQ(rig.image().getNumCentre(2), U);
    EXPECT_EQ(rig.image().getNumCentre(3), 44);
    EXPECT_EQ(rig.page->nombreCentres(), 2);
    // The menu lines' columns of centres 3 to 5 are out of reach.
    EXPECT_TRUE(rig.page->isCellDisabled(4, TdispoGridFrame::menuRow(0)));
    EXPECT_TRUE(rig.page->isCellDisabled(6, TdispoGridFrame::menuRow(0)));
    EXPECT_FALSE(rig.click(6, TdispoGridFrame::menuRow(0)));
    EXPECT_TRUE(rig.image().getKolvanteValidation(4, 0));
    EXPECT_TRUE(rig.page->testParams());
}

TEST(DispoGridFrameTest, OneCentreMarksTheSecondNumber)
{
    DispoRig rig(SMVorlo3_128ti, [](FakePageHost &h) { setCentres(*h.image, {7, U, U, U, U}, {"a"}); });
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_TRUE(marked(rig, 1, TdispoGridFrame::centreRow(1)));
    EXPECT_TRUE(rig.cell(1, TdispoGridFrame::centreRow(1)).isEmpty());
    EXPECT_FALSE(rig.page->isGroupCollapsed(0));
    EXPECT_TRUE(rig.page->isRowMarked(rig.page->dispoRow("centresHeader")));
}

// The check marks a number only where it is 0: a stored number above the
// typed range (the editor takes 1 to 999) is shown as it stands.
TEST(DispoGridFrameTest, StoredCentreNumbersAreMarkedOnlyWhenZero)
{
    struct Case
    {
        std::array<quint16, 5> numbers;
        std::vector<int> markedCentres;
    };
    const Case cases[] = {
        {{1000, 65534, U, U, U}, {}},
        {{12, 0, 4000, U, U}, {1}},
        {{0, 5, U, U, U}, {0}},
    };
    for (const Case &c : cases) {
        DispoRig rig(SMVorlo3_128ti, [&](FakePageHost &h) { setCentres(*h.image, c.numbers, {"a", "b", "c"}); });
        EXPECT_EQ(rig.page->testParams(), c.markedCentres.empty());
        for (int centre = 0; centre < 5; ++centre) {
            const bool expected =
                std::find(c.markedCentres.begin(), c.markedCentres.end(), centre) != c.markedCentres.end();
            EXPECT_EQ(marked(rig, 1, TdispoGridFrame::centreRow(centre)), expected) << "centre " << centre + 1;
        }
        EXPECT_EQ(rig.cell(1, TdispoGridFrame::centreRow(0)), QString::number(c.numbers[0]));
    }
}

TEST(DispoGridFrameTest, MenuLinesEditTheirValidationsAndTexts)
{
    DispoRig rig(SMVorlo3_128ti, [](FakePageHost &h) { setCentres(*h.image, {1, 2, U, U, U}, {"a", "b"}); });
    const int line = TdispoGridFrame::menuRow(3);
    ASSERT_FALSE(rig.page->isCellDisabled(3, line));
    const bool before = rig.image().getKolvanteValidation(1, 3);
    rig.click(3, line);
    EXPECT_EQ(rig.image().getKolvanteValidation(1, 3), !before);
    ASSERT_TRUE(rig.click(1, line));
    rig.retype("Au bureau");
    EXPECT_EQ(pagerShortStringToString(rig.image().getItemMenuDispo(3), rig.image().alphabet()), QStringLiteral("Au bureau"));
    // Escape stores nothing.
    ASSERT_TRUE(rig.click(1, line));
    rig.retype("Ailleurs", Qt::Key_Escape);
    EXPECT_EQ(pagerShortStringToString(rig.image().getItemMenuDispo(3), rig.image().alphabet()), QStringLiteral("Au bureau"));
}

TEST(DispoGridFrameTest, FrenchFiremenShowTenLinesAndTenStatuses)
{
    // A model with 30 lines and 30 statuses.
    TSoftMode model = SMVorlo3r2;
    for (TSoftMode m : jovtest::offeredPageModels()) {
        if (softModeE2PModes[m] != modeVorlo3)
            continue;
        auto image = TVorloE2P::create(m);
        if (image->nbreItemsMenuDispo() == 30 && image->nbreItemsAffStatus() == 30)
            model = m;
    }
    {
        DispoRig rig(model);
        if (rig.image().nbreItemsMenuDispo() != 30)
            GTEST_SKIP() << "no offered model with 30 menu lines";
        if (rig.page->isGroupCollapsed(1))
            rig.click(1, rig.page->dispoRow("statusHeader"));
        EXPECT_TRUE(rig.shown(TdispoGridFrame::menuRow(29)));
        EXPECT_TRUE(rig.shown(TdispoGridFrame::statusRow(29)));
        EXPECT_EQ(rig.cell(1, rig.page->dispoRow("statusHeader")),
                  formatText(getApplicationString(420), {qint64(40), qint64(69)}));
    }
    DispoRig rig(model, [](FakePageHost &h) { h.globals[goFrenchFiremen] = true; });
    EXPECT_TRUE(rig.shown(TdispoGridFrame::menuRow(9)));
    EXPECT_FALSE(rig.shown(TdispoGridFrame::menuRow(10)));
    EXPECT_TRUE(rig.shown(TdispoGridFrame::statusRow(9)) || rig.page->isGroupCollapsed(1));
    EXPECT_FALSE(rig.shown(TdispoGridFrame::statusRow(10)));
    EXPECT_EQ(rig.cell(1, rig.page->dispoRow("statusHeader")), QStringLiteral("Statuts affichables (40 -> 49)"));
}

TEST(DispoGridFrameTest, NoMultiCentreErasesTheCentresOnFill)
{
    DispoRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        h.options.noMultiCentre = true;
        setCentres(*h.image, {1, 2, 3, 4, 5}, {"a", "b", "c", "d", "e"});
    });
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rig.image().getNumCentre(i), U);
    for (int r = 0; r <= TdispoGridFrame::centreRow(4); ++r)
        EXPECT_FALSE(rig.shown(r)) << r;
    EXPECT_TRUE(rig.page->testParams());
}

TEST(DispoGridFrameTest, TextualAvailabilityHidesTheCentres)
{
    DispoRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        setCentres(*h.image, {1, U, U, U, U});
        T_sendSMS sms = h.image->sendSMSparams();
        sms.params.dispoVect = sendSMS;
        sms.textualSMSparams.textualDispo = true;
        h.image->setSendSMSparams(sms);
    });
    EXPECT_TRUE(rig.page->textualMode());
    for (int r = 0; r <= TdispoGridFrame::centreRow(4); ++r)
        EXPECT_FALSE(rig.shown(r)) << r;
    EXPECT_LT(rig.page->Grid->ColWidths(2), 0);
    EXPECT_FALSE(rig.page->isCellSelectable(2, rig.page->dispoRow("centresUsed")));
}

TEST(DispoGridFrameTest, StatusesAndStaffItem)
{
    DispoRig rig(SMVorlo3_128ti);
    if (rig.page->isGroupCollapsed(1))
        rig.click(1, rig.page->dispoRow("statusHeader"));
    ASSERT_TRUE(rig.click(1, TdispoGridFrame::statusRow(2)));
    rig.retype("Repos");
    EXPECT_EQ(pagerShortStringToString(rig.image().getItemAffStatus(2), rig.image().alphabet()), QStringLiteral("Repos"));
    ASSERT_TRUE(rig.click(1, rig.page->dispoRow("staffItem")));
    rig.retype("Effectif ?");
    EXPECT_EQ(pagerShortStringToString(rig.image().askStaffItem(), rig.image().alphabet()), QStringLiteral("Effectif ?"));
    EXPECT_TRUE(rig.host.modified);
}

namespace {

// An offered model of the data-network family with (or without) time windows.
std::optional<TSoftMode> dispoModel(bool timeWindows)
{
    for (TSoftMode m : jovtest::offeredPageModels())
        if (softModeE2PModes[m] == modeVorlo3 && TVorloE2P::create(m)->hasDispoTimeWindow() == timeWindows)
            return m;
    return std::nullopt;
}

} // namespace

// With time windows the legend button explains the column's picture; one
// legend at a time, freed when the page is hidden. Without, no button.
TEST(DispoGridFrameTest, LegendOfTheTimeWindowPicture)
{
    const std::optional<TSoftMode> without = dispoModel(false);
    if (without) {
        DispoRig rig(*without);
        EXPECT_FALSE(rig.page->documentHelpBtn->isVisible());
        EXPECT_LT(rig.page->Grid->ColWidths(7), 0);
        EXPECT_EQ(rig.page->helpPanel->height(), rig.page->headerImage->height() + 2 * rig.page->headerImage->x());
    }
    const std::optional<TSoftMode> with = dispoModel(true);
    ASSERT_TRUE(with) << "no offered model with time windows";
    DispoRig rig(*with);
    EXPECT_TRUE(rig.page->documentHelpBtn->isVisible());
    EXPECT_EQ(rig.page->helpPanel->height(), 97);
    rig.page->documentHelpBtn->click();
    QPointer<TdispoHelpForm> legend = TdispoHelpForm::instance;
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_EQ(legend->lineText(0), QStringLiteral("Possibilité de choisir une plage horaire"));
    EXPECT_FALSE(legend->Frames[0]->VisuBitmap->images()->image(legend->lineImage(0)).isNull());
    EXPECT_TRUE(legend->isLineVisible(0));
    EXPECT_FALSE(legend->isLineVisible(1));
    EXPECT_FALSE(legend->isLineVisible(2));

    rig.page->showLegend();
    EXPECT_FALSE(legend) << "the open legend is replaced";
    legend = TdispoHelpForm::instance;
    rig.page->hide();
    EXPECT_FALSE(legend);
    EXPECT_FALSE(TdispoHelpForm::instance);
}

// A search for the time window's meaning opens the legend with its line
// marked; a search that misses it opens none.
TEST(DispoGridFrameTest, TheSearchShowsTheLegendWhenItsLineMatches)
{
    const std::optional<TSoftMode> with = dispoModel(true);
    ASSERT_TRUE(with);
    DispoRig rig(*with);
    EXPECT_TRUE(rig.page->isTextInFrame(QStringLiteral("plage horaire")));
    rig.host.search = QStringLiteral("plage horaire");
    rig.page->setActivDisplaySearchingText(true);
    rig.page->initGrid();
    QPointer<TdispoHelpForm> legend = TdispoHelpForm::instance;
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_TRUE(legend->isLineMarked(0));

    rig.host.search = QStringLiteral("centres");
    rig.page->initGrid();
    EXPECT_FALSE(legend);
    EXPECT_FALSE(TdispoHelpForm::instance);
    rig.page->setActivDisplaySearchingText(false);
}

namespace {

// The page with the hints of its marked cells in reach.
class HintPage : public TdispoGridFrame
{
public:
    using TdispoGridFrame::TdispoGridFrame;
    using TdispoGridFrame::GridShowHint;
};

} // namespace

// The switch is marked without a hint; the number cells carry the range.
TEST(DispoGridFrameTest, TheSwitchIsMarkedWithoutAHint)
{
    networktest::PageRig<HintPage> rig(SMVorlo3_128ti, [](FakePageHost &h) { setCentres(*h.image, {0, U, U, U, U}); });
    const int used = rig.page->dispoRow("centresUsed");
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_TRUE(rig.page->isCellMarked(2, used));
    EXPECT_TRUE(rig.page->GridShowHint(2, used).isEmpty());
    EXPECT_EQ(rig.page->GridShowHint(1, TdispoGridFrame::centreRow(0)), centres::centreNumberHint());
    EXPECT_EQ(rig.page->GridShowHint(1, TdispoGridFrame::centreRow(1)), centres::centreNumberHint());
    EXPECT_EQ(rig.page->GridShowHint(2, TdispoGridFrame::centreRow(0)), getApplicationString(65));
}

// The switch is one cell over columns 2 to 7: marked, it is red along its
// whole width, not in its first column only.
TEST(DispoGridFrameTest, AMarkedSwitchIsRedOverItsWholeWidth)
{
    DispoRig rig(SMVorlo3_128ti, [](FakePageHost &h) { setCentres(*h.image, {0, U, U, U, U}); });
    openCentres(rig);
    const int used = rig.page->dispoRow("centresUsed");
    ASSERT_TRUE(marked(rig, 2, used));
    TJOVStringGrid &grid = *rig.page->Grid;
    const QImage shot = grid.viewport()->grab().toImage();
    for (int c = 2; c <= 7; ++c) {
        const QRect cell = grid.CellRect(c, used);
        EXPECT_EQ(shot.pixelColor(cell.left() + 2, cell.top() + 2), QColor(Qt::red)) << "column " << c;
    }
}

// Each fill makes the first menu line's text the current cell, without
// opening its editor.
TEST(DispoGridFrameTest, TheFillSelectsTheFirstMenuLine)
{
    DispoRig rig(SMVorlo3_128ti, [](FakePageHost &h) { setCentres(*h.image, {1, 2, U, U, U}, {"a", "b"}); });
    EXPECT_EQ(rig.page->Grid->Col(), 1);
    EXPECT_EQ(rig.page->Grid->Row(), TdispoGridFrame::menuRow(0));
    EXPECT_FALSE(rig.editorOpen());
    EXPECT_FALSE(rig.host.modified);

    // Elsewhere, then filled again.
    if (rig.page->isGroupCollapsed(1))
        rig.click(1, rig.page->dispoRow("statusHeader"));
    ASSERT_TRUE(rig.page->Grid->setCurrent(1, TdispoGridFrame::statusRow(3)));
    rig.page->hideActiveCtrl();
    rig.page->initGrid();
    EXPECT_EQ(rig.page->Grid->Col(), 1);
    EXPECT_EQ(rig.page->Grid->Row(), TdispoGridFrame::menuRow(0));
    EXPECT_FALSE(rig.editorOpen());
}

// The search finds the row labels (the titles, "Utilisés", the status
// numbers) and the time-window caption; the centres' labels only on the
// models with centres.
TEST(DispoGridFrameTest, SearchListHoldsTheRowLabels)
{
    struct Case
    {
        const char *what;
        bool noMultiCentre;
    };
    for (const Case &c : {Case{"centres", false}, Case{"no centres", true}}) {
        SCOPED_TRACE(c.what);
        DispoRig rig(SMVorlo3_128ti, [&](FakePageHost &h) { h.options.noMultiCentre = c.noMultiCentre; });
        QStringList list;
        rig.page->initStringlistForTextSearch(list);
        for (const QString &label : {QStringLiteral("Lignes du menu"), rig.cell(1, rig.page->dispoRow("statusHeader")),
                                     QStringLiteral("Interrogation sur l'effectif disponible"),
                                     QStringLiteral("Possibilité de choisir une plage horaire"), QStringLiteral("40"),
                                     QStringLiteral("69")})
            EXPECT_TRUE(list.contains(label)) << label.toStdString();
        EXPECT_EQ(list.contains(getApplicationString(152)), !c.noMultiCentre);
        EXPECT_EQ(list.contains(getApplicationString(421)), !c.noMultiCentre);
        // The centre columns' caption is no row label.
        EXPECT_FALSE(list.contains(QStringLiteral("Centres")));
    }
}

// "Utilisés" is the caption of the switch: a click on it changes nothing.
TEST(DispoGridFrameTest, OnlyTheTickSwitchesTheCentres)
{
    DispoRig rig(SMVorlo3_128ti, [](FakePageHost &h) { setCentres(*h.image, {U, U, U, U, U}); });
    openCentres(rig);
    const int used = rig.page->dispoRow("centresUsed");
    rig.click(1, used);
    EXPECT_EQ(rig.image().getNumCentre(0), U);
    EXPECT_FALSE(rig.host.modified);
    rig.click(7, used);
    EXPECT_EQ(rig.image().getNumCentre(0), 0);
}

namespace {

int pixelsOf(const QImage &picture, const std::function<bool(const QColor &)> &wanted)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += wanted(QColor(picture.pixel(x, y)));
    return count;
}

bool isRed(const QColor &c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }

// Where the arrow picture, laid on the header colour, stands in the
// picture: its left edge, or -1.
int arrowAt(const QImage &picture, bool down)
{
    QImage arrow(16, 16, QImage::Format_RGB32);
    arrow.fill(colorFromBGR(jov::pages::network::mainColour));
    {
        QPainter p(&arrow);
        p.drawPixmap(0, 0, groupArrowPicture(down));
    }
    // Its middle rows (the frame's bands may cover its ends).
    const QImage middle = arrow.copy(0, 4, 16, 8);
    for (int left = 0; left + 16 <= picture.width(); ++left)
        for (int top = 0; top + 8 <= picture.height(); ++top)
            if (picture.copy(left, top, 16, 8) == middle)
                return left;
    return -1;
}

} // namespace

// A header holding the search text turns sky blue with red, underlined
// text; the menu captions count the centres' title over both their rows.
TEST(DispoGridFrameTest, SearchHitsTurnTheHeadersSkyBlueWithRedText)
{
    DispoRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        setCentres(*h.image, {1, 2, U, U, U}, {"a", "b"});
        h.search = QStringLiteral("Centres");
    });
    openCentres(rig);
    const QColor sky = TStringGridFrame::searchHitBackground();
    const QColor header = colorFromBGR(jov::pages::network::mainColour);
    const int titles = rig.page->dispoRow("menuTitles");
    const int captions = rig.page->dispoRow("menuCaptions");
    const int names = rig.page->dispoRow("centreTitles");
    ASSERT_TRUE(rig.shown(names));
    // The colour covers more of the cell than the other one and a share of it.
    const auto ground = [&](int col, int row, const QColor &colour, const QColor &other) {
        const QImage picture = jovtest::cellPicture(*rig.page, row, col);
        const int mine = pixelsOf(picture, [&](const QColor &c) { return c == colour; });
        return mine > pixelsOf(picture, [&](const QColor &c) { return c == other; })
               && mine * 4 > picture.width() * picture.height();
    };
    rig.page->setActivDisplaySearchingText(true);
    struct Case
    {
        int col;
        int row;
        bool hit;
    } cases[] = {
        {1, titles, true},   {4, titles, true}, {4, captions, true}, {7, captions, true},
        {1, 0, true},        {1, names, false},       {4, names, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.col << ", " << c.row);
        EXPECT_TRUE(c.hit ? ground(c.col, c.row, sky, header) : ground(c.col, c.row, header, sky));
    }
    // The text: red where the header is a hit, white elsewhere.
    EXPECT_GT(pixelsOf(jovtest::cellPicture(*rig.page, titles, 2), isRed), 0);
    EXPECT_GT(pixelsOf(jovtest::cellPicture(*rig.page, captions, 3), isRed), 0);
    EXPECT_GT(pixelsOf(jovtest::cellPicture(*rig.page, 0, 1), isRed), 0);
    EXPECT_EQ(pixelsOf(jovtest::cellPicture(*rig.page, names, 1), isRed), 0);
    // Without the search display every header keeps its colour.
    rig.page->setActivDisplaySearchingText(false);
    EXPECT_TRUE(ground(4, titles, header, sky));
    EXPECT_EQ(pixelsOf(jovtest::cellPicture(*rig.page, titles, 2), isRed), 0);
}

// A group header ends with its arrow picture (down while folded, up while
// open) at its right end, none during a search; every header is framed by
// bold lines.
TEST(DispoGridFrameTest, GroupHeadersShowTheirArrowAndBoldFrames)
{
    DispoRig rig(SMVorlo3_128ti, [](FakePageHost &h) { setCentres(*h.image, {1, 2, U, U, U}, {"a", "b"}); });
    const int header = rig.page->dispoRow("centresHeader");
    const auto last = [&] { return jovtest::cellPicture(*rig.page, header, 7); };
    const bool folded = rig.page->isGroupCollapsed(0);
    const int width = last().width();
    const int at = arrowAt(last(), folded);
    ASSERT_GE(at, 0);
    EXPECT_GE(at, width - 24) << "at the right end";
    EXPECT_LT(arrowAt(last(), !folded), 0);
    rig.click(1, header);
    ASSERT_NE(rig.page->isGroupCollapsed(0), folded);
    EXPECT_GE(arrowAt(last(), !folded), width - 24) << "the arrow turns";
    rig.host.search = QStringLiteral("zzz");
    rig.page->setActivDisplaySearchingText(true);
    EXPECT_LT(arrowAt(last(), true), 0);
    EXPECT_LT(arrowAt(last(), false), 0);
    rig.page->setActivDisplaySearchingText(false);

    // The bold frame: top and bottom bands across, the outer ends down.
    const QColor bold = colorFromBGR(rig.page->Grid->BoldGridLineColor);
    const int captions = rig.page->dispoRow("menuCaptions");
    const int titles = rig.page->dispoRow("menuTitles");
    struct Case
    {
        int col;
        int row;
        bool top, bottom, left, right;
    } cases[] = {
        {1, header, true, true, false, false}, {0, header, true, true, true, false},
        {7, header, true, true, false, true},  {4, titles, true, false, false, false},
        {4, captions, false, true, false, false}, {7, titles, true, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.col << ", " << c.row);
        const QImage p = jovtest::cellPicture(*rig.page, c.row, c.col);
        const int midX = p.width() / 2;
        const int midY = p.height() / 2;
        EXPECT_EQ(QColor(p.pixel(midX, 0)) == bold && QColor(p.pixel(midX, 1)) == bold, c.top);
        const QRect cell = rig.page->Grid->CellRect(c.col, c.row);
        if (c.bottom) {
            // The band lies on the last two lines of the header's area.
            EXPECT_EQ(QColor(p.pixel(midX, cell.height() - 1)), bold);
        }
        EXPECT_EQ(QColor(p.pixel(0, midY)) == bold && QColor(p.pixel(1, midY)) == bold, c.left);
        if (c.right) {
            EXPECT_EQ(QColor(p.pixel(p.width() - 1, midY)), bold);
        }
    }
}

// A valid close of a text editor counts as a change even when nothing was
// typed.
// Return on the text the editor opened with stores nothing and leaves the
// personalisation unmodified; a changed text modifies it.
TEST(DispoGridFrameTest, OnlyAChangedTextModifiesThePersonalisation)
{
    DispoRig rig(SMVorlo3_128ti, [](FakePageHost &h) { setCentres(*h.image, {1, 2, U, U, U}, {"a", "b"}); });
    openCentres(rig);
    if (rig.page->isGroupCollapsed(1))
        rig.click(1, rig.page->dispoRow("statusHeader"));
    const int rows[] = {TdispoGridFrame::menuRow(0), TdispoGridFrame::statusRow(0), TdispoGridFrame::statusRow(15),
                        rig.page->dispoRow("staffItem"), TdispoGridFrame::centreRow(0)};
    for (int row : rows) {
        SCOPED_TRACE(row);
        const auto before = rig.image().bytes();
        rig.host.modified = false;
        ASSERT_TRUE(rig.click(1, row));
        ASSERT_TRUE(rig.editorOpen());
        jovtest::keyTo(rig.editor(), Qt::Key_Return);
        EXPECT_FALSE(rig.editorOpen());
        EXPECT_FALSE(rig.host.modified) << "a mere look modified the personalisation";
        EXPECT_TRUE(rig.image().bytes() == before) << "an unedited text is not written again";
    }
    ASSERT_TRUE(rig.click(1, TdispoGridFrame::menuRow(0)));
    rig.editor()->setText(rig.editor()->text() == QStringLiteral("X") ? QStringLiteral("Y") : QStringLiteral("X"));
    jovtest::keyTo(rig.editor(), Qt::Key_Return);
    EXPECT_TRUE(rig.host.modified);
    // Escape is no change.
    rig.host.modified = false;
    ASSERT_TRUE(rig.click(1, TdispoGridFrame::menuRow(1)));
    jovtest::keyTo(rig.editor(), Qt::Key_Escape);
    EXPECT_FALSE(rig.editorOpen());
    EXPECT_FALSE(rig.host.modified);
}
