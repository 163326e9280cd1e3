#pragma once
// Title rows and legends as each page's design draws them, held by the
// sweep on every page:
// - the bold lines a page's design gives its title rows (or merged label
//   rows) are painted along the whole of the sides it names
//   (expectTitleBoldSides, from the lines the grid recorded in a paint);
// - a title in error keeps the title colour where the page's design says so
//   (titleColourKeptInError, held by expectMarkedHeadersHold);
// - a legend line whose text breaks shows on as many lines, whole, within
//   its own place in the legend, no part of a legend lies over another, and
//   the legend's title shows whole left of its close button
//   (expectLegendLinesBreak);
// - the page's title stands where the page's design puts it in the title
//   panel: centred vertically on the header picture, level with its top, or
//   at its designed place (expectTitleInPlace).
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "device/vorlo.h"
#include "pages/base/helpFrame.h"
#include "pages/base/legendLinesForm.h"
#include "pages/base/menuFrame.h"
#include "pages/base/modelForm.h"
#include "pages/base/pageHost.h"
#include "pages/base/pageKit.h"
#include "pages/base/stringGridFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace jovtest {

enum TBoldSide : unsigned { boldLeft = 1, boldTop = 2, boldRight = 4, boldBottom = 8, boldFrame = 15 };

// Rows of a page (its class) whose bold lines its design names: which rows
// on which models, the sides, and the design's words.
struct TitleBoldLines {
    const char *page;
    std::function<bool(TStringGridFrame &, TSoftMode, int row)> rows;
    unsigned sides;
    const char *design;
};

// A group's title running over its row (no captions of its own in the
// value columns).
inline bool isGroupTitle(TStringGridFrame &page, int row)
{
    const auto &rows = page.rowTable();
    if (row < 0 || row >= int(rows.size()) || rows[size_t(row)].value.kind != jov::pages::TValueKind::Group)
        return false;
    for (int c = page.Grid->FixedCols(); c < page.stateCol(); ++c)
        if (page.Grid->ColWidths(c) > 0 && !page.Grid->Cells(c, row).isEmpty())
            return false;
    return true;
}

inline const std::vector<TitleBoldLines> &titleBoldLines()
{
    const auto titles = [](TStringGridFrame &page, TSoftMode, int row) { return isGroupTitle(page, row); };
    static const std::vector<TitleBoldLines> table = {
        {"TOtaFunctionsFrame", titles, boldFrame, "a title row has bold lines on its four sides"},
        {"TdisabledPagerFrame", titles, boldFrame, "a title row has bold lines on its four sides"},
        {"TDisplayGridFrame", titles, boldFrame, "header rows have bold lines on all four sides"},
        {"TconfigGenGridFrame", titles, boldFrame, "bold lines frame the header bar"},
        {"TenabledMenusGridFrame", titles, boldFrame, "group headers have bold lines"},
        {"TserialTransmissionGridFrame", titles, boldFrame, "group header rows are framed by bold lines"},
        {"TGPRSGridFrame", titles, boldFrame, "title rows have bold frame lines"},
        {"TdispoGridFrame", titles, boldFrame, "group headers have bold border lines"},
        // Not the vector headers (drawn by their rows, over the value
        // columns alone).
        {"TbeaconsFrame",
         [](TStringGridFrame &page, TSoftMode, int row) {
             return isGroupTitle(page, row) && !page.rowTable()[size_t(row)].hooks.draw;
         },
         boldTop | boldBottom, "a group header has bold top and bottom lines"},
        // The explanations under MAJ, MAJMAX and ACQ: merged label areas.
        {"TGPSGridFrame",
         [](TStringGridFrame &page, TSoftMode, int row) {
             const auto &rows = page.rowTable();
             return row < int(rows.size()) && rows[size_t(row)].value.kind == jov::pages::TValueKind::Custom
                    && rows[size_t(row)].name.ends_with("Help");
         },
         boldLeft | boldBottom | boldRight, "bold left and bottom lines, and a bold right line on merged areas"},
    };
    return table;
}

// The row's area: its cells over the shown columns before the state column.
inline QRect titleArea(TJOVStringGrid &grid, int stateCol, int row)
{
    QRect area;
    for (int c = 0; c < stateCol && c < grid.ColCount(); ++c)
        if (grid.ColWidths(c) > 0)
            area |= grid.CellRect(c, row);
    return area;
}

// Whether the recorded bold lines cover one side of an area whole.
inline bool sideCovered(const std::vector<QRect> &lines, const QRect &area, TBoldSide side, int width)
{
    const bool vertical = side == boldLeft || side == boldRight;
    const int edge = side == boldLeft    ? area.left()
                     : side == boldRight ? area.right()
                     : side == boldTop   ? area.top()
                                         : area.bottom();
    const int from = vertical ? area.top() : area.left();
    const int to = vertical ? area.bottom() : area.right();
    std::vector<std::pair<int, int>> spans;
    for (const QRect &line : lines) {
        const int thin = vertical ? line.width() : line.height();
        const int lo = vertical ? line.left() : line.top();
        const int hi = vertical ? line.right() : line.bottom();
        // A band inside the area along the edge, or in the grid line beside it.
        if (thin > width || hi < edge - width - 1 || lo > edge + width + 1)
            continue;
        spans.emplace_back(vertical ? line.top() : line.left(), vertical ? line.bottom() : line.right());
    }
    std::sort(spans.begin(), spans.end());
    int reached = from - 1;
    for (const auto &[a, b] : spans) {
        if (a > reached + 1)
            break;
        reached = std::max(reached, b);
    }
    return reached >= to;
}

// The bold lines of `lines` (the grid's record of a paint, the grid still as
// large as painted) cover the sides the page's design names.
inline void expectTitleBoldSides(TStringGridFrame &page, TSoftMode model, const std::vector<QRect> &lines,
                                 const QRect &painted, const std::string &where)
{
    TJOVStringGrid &grid = *page.Grid;
    const int width = grid.GridLineWidth();
    if (width <= 0)
        return;
    const std::string type = typeid(page).name();
    for (const TitleBoldLines &entry : titleBoldLines()) {
        if (type.find(entry.page) == std::string::npos)
            continue;
        for (int r = 0; r < grid.RowCount(); ++r) {
            if (grid.RowHeights(r) <= 0 || !entry.rows(page, model, r))
                continue;
            const QRect area = titleArea(grid, page.stateCol(), r);
            if (area.isEmpty() || !painted.contains(area))
                continue;
            for (TBoldSide side : {boldLeft, boldTop, boldRight, boldBottom}) {
                if ((entry.sides & side) && !sideCovered(lines, area, side, width))
                    ADD_FAILURE() << "the " << (side == boldLeft ? "left" : side == boldTop ? "top" : side == boldRight ? "right" : "bottom")
                                  << " bold line of row " << r << " (\"" << grid.Cells(0, r).toStdString()
                                  << "\") is not drawn whole (" << entry.design << "), " << where;
            }
        }
    }
}

// Pages whose design keeps a title in error (its group holding a marked
// row) in the title colour; elsewhere it turns to the error colour.
struct TitleColourKept {
    const char *page;
    const char *design;
};

inline const std::vector<TitleColourKept> &titleColourKeptInError()
{
    static const std::vector<TitleColourKept> kept = {
        {"TIoTStatusFrame", "a title marked in error keeps the title colour and shows no picture"},
    };
    return kept;
}

// Sub-headers: titles that head rows but no group of the page's check,
// never marked by it; a marked row beneath leaves them in the title colour.
struct SubHeadersKept {
    const char *page;
    std::vector<QString> titles;
    const char *design;
};

inline const std::vector<SubHeadersKept> &subHeadersKeptInError()
{
    static const std::vector<SubHeadersKept> kept = {
        {"TGPRSGridFrame",
         {QStringLiteral("Connexion permanente"), QStringLiteral("Carte SIM"), QStringLiteral("Messages prédéfinis envoyés"),
          QStringLiteral("Mise sur le chargeur / Retrait du chargeur")},
         "a sub-header is red only while it holds a marker of its own, and the check marks only the nine group "
         "headers"},
    };
    return kept;
}

inline const SubHeadersKept *subHeaderKeptOn(const TStringGridFrame &page, const QString &title)
{
    const std::string type = typeid(page).name();
    for (const SubHeadersKept &kept : subHeadersKeptInError())
        if (type.find(kept.page) != std::string::npos
            && std::find(kept.titles.begin(), kept.titles.end(), title) != kept.titles.end())
            return &kept;
    return nullptr;
}

// The page's entry, if its design keeps its titles' colour.
inline const TitleColourKept *titleColourKeptOn(const TStringGridFrame &page)
{
    const std::string type = typeid(page).name();
    for (const TitleColourKept &kept : titleColourKeptInError())
        if (type.find(kept.page) != std::string::npos)
            return &kept;
    return nullptr;
}

// Line breaks of a legend line's text: a CR LF, a CR or a LF each.
inline int textLines(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return int(lines.count(QLatin1Char('\n'))) + 1;
}

// A part of a window as its name, or its class, tells it.
inline std::string windowPartName(const QWidget &part)
{
    return (part.objectName().isEmpty() ? QString::fromLatin1(part.metaObject()->className()) : part.objectName())
        .toStdString();
}

// The page's legend (its documentation button, where shown, opens it): every
// shown line whose text breaks shows on as many lines, its text whole
// within its line, no line over the next, and no line, box or text of a
// window it opened over another. The windows the button opened are freed.
inline void expectLegendLinesBreak(TStringGridFrame &page, const std::string &where)
{
    if (!page.documentHelpBtn || !page.documentHelpBtn->isVisibleTo(&page))
        return;
    const QWidgetList before = QApplication::topLevelWidgets();
    page.documentHelpBtn->click();
    QCoreApplication::processEvents();
    std::vector<QPointer<QWidget>> opened;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!before.contains(window))
            opened.emplace_back(window);
    for (const QPointer<QWidget> &window : opened) {
        // Its title whole, left of its close button.
        if (auto *form = qobject_cast<TmodelForm *>(window.data())) {
            EXPECT_GE(form->width(), form->captionFitWidth())
                << "the legend's title \"" << form->Caption().trimmed().toStdString()
                << "\" runs under its close button, " << where;
            // Its lines, boxes and texts each in a place of its own, none
            // over another.
            std::vector<QWidget *> parts;
            for (QWidget *part : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (part->isVisibleTo(form) && part != form->CaptionPanel && part != form->leftBorder
                    && part != form->rightBorder && part != form->bottomBorder)
                    parts.push_back(part);
            for (size_t a = 0; a < parts.size(); ++a)
                for (size_t b = a + 1; b < parts.size(); ++b)
                    EXPECT_FALSE(parts[a]->geometry().intersects(parts[b]->geometry()))
                        << windowPartName(*parts[a]) << " and " << windowPartName(*parts[b]) << " lie over each other in the legend \""
                        << form->Caption().trimmed().toStdString() << "\", " << where;
        }
        auto *legend = qobject_cast<TlegendLinesForm *>(window.data());
        if (!legend)
            continue;
        const THelpFrame *previous = nullptr;
        for (int k = 0; k < legend->lineCount(); ++k) {
            if (!legend->isLineVisible(k))
                continue;
            const THelpFrame *frame = legend->Frames[size_t(k)];
            const QLabel *label = frame->theHelpLabel;
            const std::string line = "legend line " + std::to_string(k + 1) + " (\""
                                     + legend->lineText(k).toStdString() + "\"), " + where;
            const int expected = textLines(legend->lineText(k));
            const int spacing = QFontMetrics(label->font()).lineSpacing();
            const int shown = (label->height() + spacing / 2) / spacing;
            EXPECT_EQ(shown, expected) << "shows on " << shown << " lines, its text on " << expected << ", " << line;
            EXPECT_TRUE(frame->rect().contains(label->geometry())) << "its text is cut by its line's bounds, " << line;
            if (previous) {
                EXPECT_GE(frame->y(), previous->y() + previous->height()) << "it lies over the line before, " << line;
            }
            previous = frame;
        }
    }
    for (const QPointer<QWidget> &window : opened)
        delete window.data();
    page.documentHelpBtn->setDown(false);
}

// Where a page's design puts its title in the title panel.
enum class TitlePlace {
    designed,   // where the page base puts it: (80, 16), (14, 36) on a menu page
    pictureTop, // level with the header picture's top
    centred,    // centred vertically on the header picture
};

struct TitlePlacement {
    const char *page;
    std::function<TitlePlace(const jov::pages::TPageContext &)> place;
    const char *design;
};

// The pages whose design moves the title; every other page keeps it at its
// designed place.
inline const std::vector<TitlePlacement> &titlePlacements()
{
    using jov::pages::TPageContext;
    const auto centred = [](const TPageContext &) { return TitlePlace::centred; };
    static const std::vector<TitlePlacement> table = {
        {"TenabledMenusGridFrame", centred, "title label centred vertically on the header picture"},
        {"TconfigGenGridFrame", centred, "the title is centred vertically on the header picture"},
        {"TserialTransmissionGridFrame", centred, "the title centred vertically on the header picture"},
        {"TmsgPredefStringGridFrame", centred, "the title label centred vertically on the header picture"},
        {"TackOpGridFrame", centred, "the title label centred vertically on the header picture"},
        {"TTXmessagesGridFrame", centred, "the title label centred vertically on the header picture"},
        {"TkbdGridFrame", centred, "the title label centred vertically on the header image"},
        {"TTXPocsagRecipientsFrame", centred, "the title label is centred vertically on the header picture"},
        {"TTXVeskParamGenFrame", centred, "the title label centred vertically on the header picture"},
        {"TTXVeskSOS_PTIFrame", centred, "the title label centred vertically on the header picture"},
        {"TveskAckGridFrame", centred, "title label centred on the header picture"},
        {"TveskStatusGridFrame", centred, "title label centred on the header picture"},
        {"TbluetoothFrame", centred, "title label centred on the header picture"},
        {"TVeskIOTPocsagParamGenFrame", centred, "the title label centred vertically on the header picture"},
        {"TTXIoTPocsagFrame", centred, "the title label is centred vertically on the header picture"},
        {"TPTIGridFrame", centred, "centres the title vertically on the header picture"},
        {"TOtaFunctionsFrame", centred, "centres the title label vertically on the header picture"},
        {"TdisabledPagerFrame", centred, "centres the title label vertically on the header picture"},
        {"TphoneBookGridFrame", [](const TPageContext &) { return TitlePlace::pictureTop; },
         "the title label aligned with the header picture's top"},
        {"TGPSGridFrame",
         [](const TPageContext &c) { return isIoTModel(int(c.model)) ? TitlePlace::pictureTop : TitlePlace::centred; },
         "IoT models: the title at the top of the header image; others: centred vertically on it"},
        {"TloraFrame",
         [](const TPageContext &c) {
             return c.host.modelOptions(c.model).noVeskTX ? TitlePlace::centred : TitlePlace::pictureTop;
         },
         "with noVeskTX the title centred vertically on the header picture, otherwise at its top"},
        {"TdispoGridFrame",
         [](const TPageContext &c) {
             const T_sendSMS sms = c.image.sendSMSparams();
             const bool textual = sms.textualSMSparams.textualDispo && sms.params.dispoVect == sendSMS;
             return c.image.hasDispoTimeWindow() && !textual ? TitlePlace::pictureTop : TitlePlace::centred;
         },
         "with time windows and no textual availability the title level with the header image, otherwise "
         "centred on it"},
    };
    return table;
}

// The page's class is the one named (not one whose name holds it).
inline bool isPageNamed(const std::type_info &type, const char *name)
{
    return std::string(type.name()) == std::to_string(std::strlen(name)) + name;
}

// The title as the shown page shows it once the main window has named the
// page: at the place its design gives it, its left edge 80 pixels in.
template <class Page>
void expectTitleInPlace(Page &page, const jov::pages::TPageContext &context, const std::string &on)
{
    QLabel &title = *page.titleLabel;
    const std::string where = std::string(typeid(page).name()) + ", " + on;
    if constexpr (std::derived_from<Page, TmenuFrame>) {
        EXPECT_EQ(title.pos(), QPoint(14, 36)) << "the menu page's title is not at its designed place, " << where;
        return;
    } else {
        const QLabel &picture = *page.headerImage;
        const QString text = title.text();
        const QRect geometry = title.geometry();
        page.setTitle(QStringLiteral("Configuration générale"));
        TitlePlace place = TitlePlace::designed;
        const char *design = "the title at its designed place";
        for (const TitlePlacement &entry : titlePlacements())
            if (isPageNamed(typeid(page), entry.page)) {
                place = entry.place(context);
                design = entry.design;
            }
        const QRect shown = title.geometry();
        EXPECT_EQ(shown.x(), 80) << "the title's left edge moved (" << design << "), " << where;
        switch (place) {
        case TitlePlace::designed:
            EXPECT_EQ(shown.y(), 16) << "the title is not at its designed place (" << design << "), " << where;
            break;
        case TitlePlace::pictureTop:
            EXPECT_EQ(shown.y(), picture.y()) << "the title is not level with the header picture's top at "
                                              << picture.y() << " (" << design << "), " << where;
            break;
        case TitlePlace::centred: {
            // Twice the middles, to keep the halves.
            const int titleMiddle = 2 * shown.y() + shown.height();
            const int pictureMiddle = 2 * picture.y() + picture.height();
            EXPECT_LE(std::abs(titleMiddle - pictureMiddle), 2)
                << "the title (top " << shown.y() << ", " << shown.height()
                << " high) is not centred vertically on the header picture (top " << picture.y() << ", "
                << picture.height() << " high) (" << design << "), " << where;
            break;
        }
        }
        title.setText(text);
        title.setGeometry(geometry);
    }
}

} // namespace jovtest
