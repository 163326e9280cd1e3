#pragma once
// A list opened over a grid's cell, in the shape its page declares
// (pages/base/pageKit.h TListShape): its items drawn as pictures or texts,
// in its columns, sized by the shape's width and height rules, its chosen
// item and the one under the mouse in sky blue with black text. Grid pages
// open their lists through TStringGridFrame::openListOnCell; pages without
// the page kit (the menu pages) through shapeListOnCell.
#include "pages/base/pageKit.h"

#include <QSize>

class TJOVListBox;
class TJOVStringGrid;

namespace jov::pages {

// The height of a list's items, declared once for each list component as
// the pages' designs give it: the text lists (the pages' a2ColListBox,
// aListBox, the kit's list of values and the others) 13 pixels, the
// backlight colours' owner-drawn list 16, the LED pictures' list 18. A
// list opened on a cell takes it, unless its shape names the height of an
// owner-drawn list of its own.
constexpr int textListItemHeight = 13;
int componentItemHeight(const TJOVListBox &list);

// The chosen item and the item under the mouse: sky blue, black text,
// whether the list has the focus or not.
void setListHighlightColours(TJOVListBox &list);

// The width the widest item asks to show whole: its text with the margins
// the list draws it in.
int widestItem(const TJOVListBox &list);

// The size the shape gives the list opened on a grid column columnWidth
// wide (the width of the shape's own column when it names one).
QSize listSizeOf(const TListShape &shape, const TJOVListBox &list, int columnWidth);

// Keeps the list, open on cell (ACol, ARow) of grid, inside the grid's view
// when the view changes size.
void keepListInView(TJOVListBox &list, TJOVStringGrid &grid, int ACol, int ARow);

// Draws, lays out and sizes the list as the shape says, for a list opened
// on column ACol of grid; placing and showing it is the caller's.
void shapeListOnCell(TJOVListBox &list, const TJOVStringGrid &grid, int ACol, const TListShape &shape);

} // namespace jov::pages
