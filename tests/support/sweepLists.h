#pragma once
// The sweep's checks of a list opened on a cell (tests/support/pageSweep.h
// calls expectListAsDeclared on every editor it opens): the list has the
// shape the page declares where it opens it, shows every item, and its
// chosen item is drawn highlighted, before and after Down.
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"
#include "support/userInput.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace jovtest {

// The colour of a list's chosen item and of the item under the mouse.
inline QColor listHighlightColour() { return QColor(0x87, 0xCE, 0xEB); }

// The share of the rectangle's pixels drawn in colour (within 3 on each
// component).
inline double shareOfColour(const QImage &image, const QRect &rect, const QColor &colour)
{
    const QRect area = rect.intersected(image.rect());
    if (area.isEmpty())
        return 0;
    int hits = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            hits += std::abs(c.red() - colour.red()) <= 3 && std::abs(c.green() - colour.green()) <= 3
                    && std::abs(c.blue() - colour.blue()) <= 3;
        }
    return double(hits) / double(area.width() * area.height());
}

// The list as it shows (its items in the viewport's coordinates).
inline QImage listPicture(TJOVListBox &list)
{
    list.viewport()->update();
    QApplication::processEvents();
    const qreal ratio = list.viewport()->devicePixelRatioF();
    QImage image = list.viewport()->grab().toImage();
    if (ratio != 1.0)
        image = image.scaled(list.viewport()->size());
    return image;
}

// The item's rectangle less a pixel on each side (the focus frame).
inline QRect itemInside(TJOVListBox &list, int item)
{
    return list.visualItemRect(list.item(item)).adjusted(1, 1, -1, -1);
}

// Item chosen drawn in the highlight colour, and another item not.
inline void expectItemHighlighted(TJOVListBox &list, int chosen, const std::string &what, const std::string &where)
{
    if (chosen < 0 || chosen >= list.count())
        return;
    const QImage picture = listPicture(list);
    EXPECT_GT(shareOfColour(picture, itemInside(list, chosen), listHighlightColour()), 0.12)
        << what << " (item " << chosen << " \"" << list.item(chosen)->text().toStdString()
        << "\") is not drawn highlighted at " << where;
    const int other = chosen == 0 ? 1 : 0;
    if (other < list.count()) {
        EXPECT_LT(shareOfColour(picture, itemInside(list, other), listHighlightColour()), 0.05)
            << "item " << other << " is drawn highlighted beside the chosen one at " << where;
    }
}

// A picture list draws its pictures, not its items' texts: each picture
// item looks otherwise than the same item drawn as its text, and holds
// something drawn.
inline void expectPicturesDrawn(TJOVListBox &list, const jov::pages::TListShape &shape, const std::string &where)
{
    const QImage pictures = listPicture(list);
    const TListBoxStyle style = list.Style();
    list.setStyle(TListBoxStyle::lbStandard);
    const QImage texts = listPicture(list);
    list.setStyle(style);
    const int count = shape.pictureItems < 0 ? list.count() : std::min(shape.pictureItems, list.count());
    for (int i = 0; i < count; ++i) {
        const QRect rect = itemInside(list, i).intersected(pictures.rect());
        int differing = 0, drawn = 0;
        const QColor ground = pictures.pixelColor(rect.topLeft());
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                differing += pictures.pixel(x, y) != texts.pixel(x, y);
                drawn += pictures.pixelColor(x, y) != ground;
            }
        EXPECT_GT(differing, 0) << "picture item " << i << " (\"" << list.item(i)->text().toStdString()
                                << "\") is drawn as its bare text at " << where;
        EXPECT_GE(drawn, 10) << "picture item " << i << " draws nothing at " << where;
        // Nor its text drawn in the middle of the item.
        if (!list.item(i)->text().isEmpty() && !rect.isEmpty()) {
            QImage centred(rect.size(), QImage::Format_ARGB32);
            centred.fill(ground);
            QPainter painter(&centred);
            painter.setFont(list.font());
            painter.setPen(list.palette().color(QPalette::Text));
            painter.drawText(QRect(QPoint(-1, -1), rect.size() + QSize(2, 2)), Qt::AlignCenter, list.item(i)->text());
            painter.end();
            int text = 0, same = 0;
            for (int y = 0; y < rect.height(); ++y)
                for (int x = 0; x < rect.width(); ++x) {
                    if (centred.pixel(x, y) == QColor(ground).rgba())
                        continue;
                    ++text;
                    const QColor a = centred.pixelColor(x, y), b = pictures.pixelColor(rect.left() + x, rect.top() + y);
                    same += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 120;
                }
            EXPECT_FALSE(text > 0 && same * 10 >= text * 8)
                << "picture item " << i << " (\"" << list.item(i)->text().toStdString()
                << "\") is drawn as its text in the middle at " << where;
        }
    }
}

// The height of a list's items as the designs give it: a text list's 13
// pixels, whatever list it is; the backlight colours' list 16, the LED
// pictures' list 18; an owner-drawn list whose page gives it 16 or 18.
inline int designedItemHeight(const TJOVListBox &list, const jov::pages::TListShape &shape)
{
    const QString name = list.objectName();
    if (shape.pictures()) {
        if (shape.itemHeight == 16 || shape.itemHeight == 18)
            return shape.itemHeight;
        if (name == QLatin1String("backLightColorsListBox"))
            return 16;
        if (name == QLatin1String("ledsListBox"))
            return 18;
    }
    return 13;
}

// The width the shape declares for a list open on column cellCol.
inline int declaredListWidth(const TJOVStringGrid &grid, int cellCol, const jov::pages::TListShape &shape)
{
    const int col = shape.widthCol >= 0 ? shape.widthCol : cellCol;
    const int columnWidth = std::max(grid.ColWidths(col), 0);
    return std::max(shape.widthRule ? shape.widthRule(columnWidth) : shape.widthCols * columnWidth + shape.widthExtra,
                    shape.minWidth);
}

// The width the shape declares for the list open on the page's cell.
inline int declaredListWidth(TStringGridFrame &page, const jov::pages::TListShape &shape)
{
    return declaredListWidth(*page.Grid, page.ActiveCtrlCell.x(), shape);
}

inline void expectListShaped(TJOVListBox &list, const jov::pages::TListShape &shape, TJOVStringGrid &grid, int cellCol,
                             const std::string &where);

// The width item i needs to show whole: its text in the margins the list
// draws it with (narrower, the text is elided).
inline int itemNeed(TJOVListBox &list, int i)
{
    return std::max(list.sizeHintForIndex(list.model()->index(i, 0)).width(),
                    list.fontMetrics().horizontalAdvance(list.item(i)->text()) + 8);
}

// The cell a colour list is open on shows the chosen colour across the
// cell: on the cell's middle line, from 3 pixels inside its left edge to 3
// inside its right one (the list not drawn over it). White is the ground
// and proves nothing.
inline void expectColourCellFilled(TStringGridFrame &page, TJOVListBox &list, const jov::pages::TListShape &shape,
                                   const std::string &where)
{
    const int colour = list.currentRow() + shape.colourFirst;
    if (shape.colourFirst < 0 || list.currentRow() < 0 || colour < 1 || colour >= int(ledColors.size())
        || ledColors[colour] == 0xFFFFFF)
        return;
    const QRect cell = page.Grid->CellRect(page.ActiveCtrlCell.x(), page.ActiveCtrlCell.y());
    if (cell.width() < 8 || cell.height() < 4)
        return;
    QImage image(cell.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    page.Grid->viewport()->render(&image, QPoint(), QRegion(cell), QWidget::DrawWindowBackground);
    const QColor wanted = colorFromBGR(ledColors[colour]);
    const int y = cell.height() / 2;
    int first = -1, last = -1;
    for (int x = 0; x < cell.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - wanted.red()) <= 3 && std::abs(c.green() - wanted.green()) <= 3
            && std::abs(c.blue() - wanted.blue()) <= 3) {
            last = x;
            if (first < 0)
                first = x;
        }
    }
    EXPECT_TRUE(first >= 0 && first <= 3 && last >= cell.width() - 4)
        << "the colour cell (" << cell.width() << " pixels wide) shows its colour from " << first << " to " << last
        << " only, " << where;
}

// The list open on the page's cell (if any) has the shape the page
// declared where it opened it: its columns, its width (at least the
// declared rule's; wider only where an item would be cut, or cut at the
// view's edge) and its height; every item in view, whole, without a
// scroll bar (but a list declared fewer lines high than its items, which
// scrolls up and down); the chosen item drawn highlighted, and the one
// Down reaches too; a picture list's items drawn as pictures. The chosen
// item is given back after.
inline void expectListAsDeclared(TStringGridFrame &page, const std::string &where)
{
    auto *list = qobject_cast<TJOVListBox *>(page.ActiveCtrl());
    if (!list || !list->isVisible() || list->count() == 0)
        return;
    if (page.openedList() != list) {
        ADD_FAILURE() << "the list " << list->objectName().toStdString()
                      << " opens without the shape its page declares (openListOnCell) at " << where;
        return;
    }
    expectListShaped(*list, page.openedListShape(), *page.Grid, page.ActiveCtrlCell.x(), where);
    expectColourCellFilled(page, *list, page.openedListShape(), where);
}

// A page without the page kit (a menu page) that opens its lists on cells
// of its Grid: the list open after a click on a cell of column cellCol is
// the one it opened in its declared shape, and has that shape.
template<class Page>
    requires requires(Page &p) {
        p.openedList();
        p.openedListShape();
        p.Grid;
    }
inline void expectOpenedListAsDeclared(Page &page, int cellCol, const std::string &where)
{
    for (QListWidget *shown : page.Grid->viewport()->template findChildren<QListWidget *>()) {
        if (shown->isVisible() && shown != page.openedList()) {
            ADD_FAILURE() << "the list " << shown->objectName().toStdString()
                          << " opens without the shape its page declares at " << where;
        }
    }
    if (TJOVListBox *list = page.openedList(); list && list->isVisible() && list->count() > 0)
        expectListShaped(*list, page.openedListShape(), *page.Grid, cellCol, where);
}

// The list has the shape declared for it on column cellCol of grid (see
// expectListAsDeclared).
inline void expectListShaped(TJOVListBox &listBox, const jov::pages::TListShape &shape, TJOVStringGrid &grid,
                             int cellCol, const std::string &where)
{
    TJOVListBox *const list = &listBox;
    const std::string name = list->objectName().toStdString() + " at " + where;
    list->doItemsLayout();
    QApplication::processEvents();
    const int columns = std::max(shape.columns, 1);
    EXPECT_EQ(std::max(list->Columns(), 1), columns) << "the list's columns, " << name;

    // Width.
    const int declared = declaredListWidth(grid, cellCol, shape);
    const bool cutAtTheEdge = list->geometry().right() >= grid.viewport()->width() - 1;
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, itemNeed(*list, i));
    if (!cutAtTheEdge) {
        EXPECT_GE(list->width(), declared) << "the list is narrower than declared, " << name;
    }
    if (list->width() > declared) {
        const bool needed = !shape.pictures() && !shape.fixedWidth
                            && columns * widest + 2 * list->frameWidth() > declared;
        EXPECT_TRUE(needed) << "the list is " << list->width() << " pixels wide where " << declared
                            << " are declared and show every item whole, " << name;
    }
    // Height: every item as high as its component's design gives (a page
    // names its own only for an owner-drawn list), the list by its lines.
    const int itemHeight = designedItemHeight(*list, shape);
    EXPECT_EQ(list->ItemHeight(), itemHeight) << "the list's item height, " << name;
    const QRect first = list->visualItemRect(list->item(0));
    EXPECT_EQ(first.height(), itemHeight) << "the first item's height as drawn, " << name;
    const int lines = shape.lines > 0 ? shape.lines : (list->count() + columns - 1) / columns;
    const int height = shape.height > 0 ? shape.height : lines * itemHeight + 5;
    EXPECT_EQ(list->height(), height) << "the list's height, " << name;

    // Every item in view, whole.
    const bool scrolls = shape.lines > 0 && shape.lines * columns < list->count();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << "the list shows a sideways scroll bar, " << name;
    if (!scrolls) {
        EXPECT_FALSE(list->verticalScrollBar()->isVisible()) << "the list shows a scroll bar, " << name;
        for (int i = 0; i < list->count(); ++i) {
            const QRect rect = list->visualItemRect(list->item(i));
            EXPECT_TRUE(list->viewport()->rect().contains(rect))
                << "item " << i << " (\"" << list->item(i)->text().toStdString() << "\") lies out of view, " << name;
            if (!shape.pictures()) {
                EXPECT_LE(itemNeed(*list, i), rect.width())
                    << "item " << i << " (\"" << list->item(i)->text().toStdString() << "\") is cut, " << name;
            }
        }
    }

    // Inside the grid's view, which would cut what runs past it, and inside
    // the window.
    if (QWidget *view = list->parentWidget()) {
        EXPECT_TRUE(view->rect().contains(list->geometry()))
            << "the list (" << list->width() << " x " << list->height() << " at " << list->x() << ", " << list->y()
            << ") runs out of the grid's view (" << view->width() << " x " << view->height() << "), " << name;
        const QRect inWindow(list->mapTo(list->window(), QPoint(0, 0)), list->size());
        EXPECT_TRUE(list->window()->rect().contains(inWindow)) << "the list runs out of the window, " << name;
    }

    if (shape.pictures())
        expectPicturesDrawn(*list, shape, name);

    // The chosen item drawn highlighted; Down moves the highlight.
    const int chosen = list->currentRow();
    expectItemHighlighted(*list, chosen, "the chosen item", name);
    keyTo(list, Qt::Key_Down);
    const int below = list->currentRow();
    EXPECT_GE(below, 0) << "Down chooses no item, " << name;
    if (chosen + 1 < list->count() && chosen >= 0) {
        EXPECT_NE(below, chosen) << "Down leaves the chosen item, " << name;
    }
    expectItemHighlighted(*list, below, "the item reached with Down", name);
    if (below != chosen && chosen >= 0 && below >= 0) {
        EXPECT_LT(shareOfColour(listPicture(*list), itemInside(*list, chosen), listHighlightColour()), 0.05)
            << "the item left with Down stays highlighted, " << name;
    }
    list->setCurrentRow(chosen);
}

} // namespace jovtest
