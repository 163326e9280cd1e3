#pragma once
// TJOVStringGrid: the grid of every parameter page.
//
// A grid of text cells with fixed rows at the top and fixed columns at the
// left that never scroll; the rest scrolls by whole rows and whole columns
// (LeftCol, TopRow are the first visible scrollable column and row). A column
// or row of width/height 0 or less (the pages use -1) is hidden and takes no
// room. Every cell is drawn as the cell's width x height; the grid line of
// GridLineWidth pixels follows each cell on its right and below it, so the
// next cell starts at CellRect().right() + 1 + GridLineWidth.
//
// Drawing: the grid paints the grid lines, then each visible cell, fixed
// ones included. With DefaultDrawing on it fills the cell and writes its
// text; with it off it calls OnDrawCell, where the page paints the cell with
// the painter it is given (also reachable as Canvas()) and the painters
// below. Over an owner-drawn grid with goDrawFocusSelected, the grid frames
// the current cell (dotted, inverting) while it has the keyboard focus and no in-place
// control is shown. The grid never decides how a merged area looks: a page that paints
// a cell of a merged area paints the whole area's rectangle
// (getMergedFixedCellsRect / getMergedUnfixedCellsRect), so every cell of the
// area paints the same content over the grid lines inside it.
//
// In-place editors are children of viewport(); placeInplaceControl puts one
// on a cell's rectangle.
#include <QAbstractScrollArea>
#include <QPixmap>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "controls/colors.h"

class QPainter;

// Merged area: left column, top row, right column, bottom row, all inclusive.
using TMergeCellsDef = std::array<int, 4>;
using TMergeCellsDefArray = std::vector<TMergeCellsDef>;

// A cell range, all inclusive.
struct TGridRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TGridRect &, const TGridRect &) = default;
};

enum TGridDrawStateFlag : int {
    gdSelected = 0x1,
    gdFocused = 0x2,
    gdFixed = 0x4,
};
using TGridDrawState = int;

enum TGridOption : int {
    goFixedVertLine = 0x1,
    goFixedHorzLine = 0x2,
    goVertLine = 0x4,
    goHorzLine = 0x8,
    goDrawFocusSelected = 0x10,
    goRowSelect = 0x20,
    goFixedColClick = 0x40,
    goFixedRowClick = 0x80,
    // A press in a fixed row just right of a column's right edge (within
    // colSizingMargin pixels of its grid line) drags that column's width.
    goColSizing = 0x100,
};
using TGridOptions = int;

enum class TGradientDirection { gdHorizontal, gdVertical };

// The cell under the mouse and whether a button is held on it.
struct THotTrackCellInfo
{
    int Col = -1;
    int Row = -1;
    bool Pressed = false;
    Qt::MouseButton Button = Qt::NoButton;
};

class TJOVStringGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TJOVStringGrid(QWidget *parent = nullptr);
    ~TJOVStringGrid() override;

    // ---------------------------------------------------------- cell model
    int ColCount() const { return FColCount; }
    void setColCount(int count);
    int RowCount() const { return FRowCount; }
    void setRowCount(int count);
    int FixedCols() const { return FFixedCols; }
    void setFixedCols(int count);
    int FixedRows() const { return FFixedRows; }
    void setFixedRows(int count);

    // Width of a column / height of a row; 0 or less hides it.
    int ColWidths(int col) const;
    void setColWidths(int col, int width);
    int RowHeights(int row) const;
    void setRowHeights(int row, int height);
    int DefaultColWidth() const { return FDefaultColWidth; }
    // The width a fixed column keeps on a view too narrow for the fixed
    // columns and the first scrolled one (the widest of its texts, say);
    // 0, the default, lets it give way to the scrolled columns. While a
    // fixed column keeps a width, the first scrolled column narrows so that
    // the scrolled columns fit beside the fixed ones.
    int LeastColWidth(int col) const;
    void setLeastColWidth(int col, int width);
    void setDefaultColWidth(int width); // every column takes it
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void setDefaultRowHeight(int height); // every row takes it
    int GridLineWidth() const { return FGridLineWidth; }
    void setGridLineWidth(int width);

    // Cell texts; outside the grid: empty, writes ignored.
    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);
    void clearCells(); // every cell becomes empty

    // ------------------------------------------------ scrolling, selection
    int LeftCol() const { return FLeftCol; }
    void setLeftCol(int col);
    int TopRow() const { return FTopRow; }
    void setTopRow(int row);
    // Span of scrollable columns / rows from LeftCol / TopRow up to the last
    // one wholly visible (hidden ones in between count).
    int VisibleColCount() const;
    int VisibleRowCount() const;

    // The current cell.
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    void setCol(int col) { setCurrent(col, Row()); }
    void setRow(int row) { setCurrent(Col(), row); }
    // A click's choice: asks OnSelectCell to act on (col, row), then makes
    // it the current cell and scrolls it into view when it is one the keys
    // reach (isKeyTarget, asked once the page has acted), whatever the page
    // answered, unless the page refused it and made another cell current
    // itself; false when it is not (a header folds, a label acts for its
    // value, and the current cell stays where it was).
    bool setCurrent(int col, int row);
    // A key's move: makes (col, row) current (its area's first cell) and
    // scrolls it into view when the keys may reach it, without asking the
    // page to act; false (and nothing moves) when they may not.
    bool moveCurrentTo(int col, int row);
    // Space, Return, Enter and F2: the current cell as a click on it (the
    // page acts on it: a tick toggles, a button is pressed, an editor or a
    // list opens). The arrows, Home, End, Page Up and Page Down only move.
    void clickCurrent();
    // The one rule for what the current cell may be, kept after every
    // click, key, fold, refill and editor close: when the current cell is
    // no longer one a click could choose (hidden, greyed, a label), the
    // nearest one that is becomes current (the first cell of its area),
    // without asking OnSelectCell; it stays where there is none.
    void keepCurrentChoosable();
    // Puts the grid back at a place it had (current cell and scroll),
    // without asking the page to act: a page shown again as it was made.
    void placeAt(int col, int row, int leftCol, int topRow);
    // Where the focus frame is drawn now, in viewport coordinates; empty
    // for none (see focusFrameRect).
    QRect focusFrame() const { return focusFrameRect(); }
    TGridRect Selection() const { return FSelection; }
    void setSelection(const TGridRect &selection);

    // The cell's rectangle in viewport coordinates; empty when the cell is
    // hidden or not in view.
    QRect CellRect(int col, int row) const;
    // The cell at a viewport point; -1, -1 outside any cell.
    void MouseToCell(int x, int y, int &col, int &row) const;
    // The shown column whose right grid line lies at most margin pixels
    // left of x (the nearest), -1 for none.
    int ColBorderAt(int x, int margin) const;
    static constexpr int colSizingMargin = 5;
    // Narrowest width a column can be dragged to.
    static constexpr int minSizedColWidth = 8;
    // The column whose width is being dragged, -1 for none.
    int SizingCol() const { return FSizingCol; }

    TGridOptions Options() const { return FOptions; }
    void setOptions(TGridOptions options);

    // --------------------------------------------------------------- looks
    TColor Color() const { return FColor; }
    void setColor(TColor color);
    TColor FixedColor() const { return FFixedColor; }
    void setFixedColor(TColor color);
    TColor GradientStartColor = clWhite;
    TColor GradientEndColor = clBtnFace;
    TColor BoldGridLineColor = clGray;
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void setDefaultDrawing(bool on);

    // --------------------------------------------------------- merged areas
    quint8 nbreMergeFixedCells() const { return FNbreMergeFixed; }
    virtual const TMergeCellsDefArray &mergeFixedCellsArray() const { return FMergeFixed; }
    quint8 nbreMergeUnfixedCells() const { return FNbreMergeUnfixed; }
    virtual const TMergeCellsDefArray &mergeUnfixedCellsArray() const { return FMergeUnfixed; }
    // Installs the first count areas of defs (fewer when defs is shorter);
    // count 0 switches merging of that part off.
    void setNbreMergeFixedCells(const TMergeCellsDefArray &defs, quint8 count);
    void setNbreMergeUnfixedCells(const TMergeCellsDefArray &defs, quint8 count);
    // Index of the first area holding the cell, -1 for none. The value
    // part's rows are those of its definitions (a row template).
    virtual int mergedFixedCells(int ACol, int ARow) const;
    virtual int mergedUnfixedCells(int ACol, int ARow) const;
    virtual QRect getMergedFixedCellsRect(int index) const;
    virtual QRect getMergedUnfixedCellsRect(int index, int rowOffset) const;
    // The visible rectangle covering the cells (Col1, Row1)..(Col2, Row2).
    virtual QRect getAMergedCellsRect(int Col1, int Row1, int Col2, int Row2) const;
    // Repaints the visible part of a cell range.
    void InvalidateGridRect(const TGridRect &range);

    // A value drawn over several scrollable cells is one cell to the grid:
    // OnGetCellArea answers the area holding (ACol, ARow), its first cell
    // the one that stands for it (the cell alone where the page declares
    // none). A press anywhere in the area makes its first cell current, the
    // focus frame goes round the whole area, and Left and Right step over it.
    std::function<TGridRect(TJOVStringGrid *, int ACol, int ARow)> OnGetCellArea;
    TGridRect cellArea(int ACol, int ARow) const;

    // A bar: a row that is one cell across the whole grid, its fixed
    // columns included, and acts as a whole (a group's header, which folds
    // its rows). While OnGetBarRow answers true for a shown row, the keys
    // reach the bar as they reach a value: its cell is the row's first
    // scrollable one, its area runs to the last shown column, it is never
    // greyed, a press on any part of it (its fixed part too) is a press on
    // its cell, and the focus frame goes round the whole row.
    std::function<bool(TJOVStringGrid *, int ARow)> OnGetBarRow;
    bool isBarRow(int ARow) const;

    // ------------------------------------------------------ typed accessors
    virtual bool getBooleanCell(int ACol, int ARow) const;
    virtual void setBooleanCell(int ACol, int ARow, bool value);
    qint32 getCellAsInteger(int ACol, int ARow) const;
    quint8 getCellAsByte(int ACol, int ARow) const;
    quint16 getCellAsWord(int ACol, int ARow) const;
    quint32 getCellAsLongword(int ACol, int ARow) const;
    void setCellAsInteger(int ACol, int ARow, qint32 value);
    void setCellAsByte(int ACol, int ARow, quint8 value);
    void setCellAsWord(int ACol, int ARow, quint16 value);
    void setCellAsLongword(int ACol, int ARow, quint32 value);

    // ------------------------------------------------------------ callbacks
    virtual bool getDisabledCell(int ACol, int ARow) const;
    virtual bool getSelectableCell(int ACol, int ARow) const;
    // A cell the keys and the mouse may make current: a value cell in view
    // (not hidden, not fixed), not disabled, and selectable by the page, or
    // a bar; a cell of an area counts as the area's first cell.
    bool isKeyTarget(int ACol, int ARow) const;
    // The cell of the row (row: true) or column the keys bring next, looking
    // from target on in direction dir, then back towards from; from when
    // there is none. other: the column (or row) the move stays in.
    int keyTargetFrom(int from, int target, int dir, int other, bool row) const;
    // The cell Up or Down brings next, from (fromCol, fromRow) with target
    // the row the move aims at in direction dir: the first row from target
    // on (then back towards fromRow) holding a cell the keys reach, in it
    // that in fromCol or else the nearest to it; (fromCol, fromRow) when
    // there is none. A value drawn over several rows answers its first; a
    // value that also covers the rows of the cell left is passed over.
    QPoint keyCellFrom(int fromCol, int fromRow, int target, int dir) const;
    // The column of the cell the keys reach in the row nearest to fromCol
    // (the area's first), leaving out another cell whose rows reach those
    // of leaving; -1 for none.
    int keyTargetInRow(int fromCol, int row, const TGridRect &leaving) const;

    std::function<void(TJOVStringGrid *, int ACol, int ARow, bool &value)> OnGetDisabledCells;
    std::function<void(TJOVStringGrid *, int ACol, int ARow, bool &value)> OnGetSelectableCells;
    std::function<QString(TJOVStringGrid *, int ACol, int ARow)> onShowHint;

    // The cell under the last mouse press (-1 outside any cell).
    int LastMouseDownX = -1;
    int LastmouseDownY = -1;
    const THotTrackCellInfo &HotTrackCell() const { return FHotTrack; }

    // Grid events. OnDrawCell paints a cell when DefaultDrawing is off.
    std::function<void(TJOVStringGrid *, int ACol, int ARow, QPainter &, const QRect &, TGridDrawState)> OnDrawCell;
    // Asked before a scrollable cell becomes the current one.
    std::function<void(TJOVStringGrid *, int ACol, int ARow, bool &CanSelect)> OnSelectCell;
    std::function<void(TJOVStringGrid *)> OnClick;
    // A click on a fixed cell (goFixedColClick / goFixedRowClick).
    std::function<void(TJOVStringGrid *, int ACol, int ARow)> OnFixedCellClick;
    std::function<void(TJOVStringGrid *)> OnTopLeftChanged;
    // Keys: setting key to 0 consumes it.
    std::function<void(TJOVStringGrid *, int &key, Qt::KeyboardModifiers)> OnKeyDown;
    // The key press that OnKeyDown is handling (its text, its repeat), else
    // null.
    const QKeyEvent *KeyEvent() const { return FKeyEvent; }
    // Wheel notches: answering true consumes them.
    std::function<bool(TJOVStringGrid *, Qt::KeyboardModifiers, QPoint)> OnMouseWheelDown;
    std::function<bool(TJOVStringGrid *, Qt::KeyboardModifiers, QPoint)> OnMouseWheelUp;
    std::function<void(TJOVStringGrid *)> OnMouseEnter;
    // A shown row was given a height of 0 or less.
    std::function<void(TJOVStringGrid *, int ARow)> OnRowHidden;
    // Tab or Shift+Tab (next false) moves the focus out of the grid or of
    // an in-place control over it: the page closes its control first, as a
    // click elsewhere does, and answers whether the focus may move on (false
    // keeps it where it is).
    std::function<bool(TJOVStringGrid *, bool next)> OnTabOut;

    // ------------------------------------------------------------- painters
    // The painter of the paint in progress (inside OnDrawCell), else null;
    // the painters below draw on it and do nothing without it.
    QPainter *Canvas() const { return FCanvas; }
    void DrawPictureCell(const QRect &rect, int pictureWidth, int pictureHeight, const QPixmap &picture);
    virtual void DrawBooleanCell(const QRect &rect, const QPixmap &pictureTrue, const QPixmap &pictureFalse, bool value);
    virtual void DrawColorCell(const QRect &rect, TColor color);
    void drawTopBoldLine(const QRect &rect);
    void drawBottomBoldLine(const QRect &rect);
    void drawLeftBoldLine(const QRect &rect);
    void drawRightBoldLine(const QRect &rect);
    void CellGradientFill(const QRect &rect, TGradientDirection direction);
    // The bold lines the cells asked for in the last paint, in viewport
    // coordinates.
    const std::vector<QRect> &boldLinesPainted() const { return FBoldLines; }

    // ------------------------------------------------------ in-place editors
    // Makes control a child of the viewport and puts its top-left corner on
    // the cell's, pulled back inside the viewport where it would pass its
    // right or bottom edge; the control keeps its size. Answers whether it
    // was pulled back from the right edge; false (and nothing moves) when
    // the cell is not in view.
    bool placeInplaceControl(QWidget *control, int ACol, int ARow);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void moveToCorner(bool first);
    const QKeyEvent *FKeyEvent = nullptr;
    // The last key press that came up from an in-place control.
    const QEvent *FChildKey = nullptr;
    struct Axis;
    // Columns / rows as one direction of the grid.
    Axis colAxis() const;
    Axis rowAxis() const;
    void geometryChanged(); // sizes changed: scroll bars, limits, repaint
    void updateScrollBars();
    // Scrolls (within the limits) so that (col, row) is the top-left cell.
    void scrollToTopLeft(int col, int row);
    void moveCurrent(int dcol, int drow, bool page);
    // The cell itself, as the page answers it (no area).
    bool isOwnKeyTarget(int ACol, int ARow) const;
    // Makes (col, row) current without asking OnSelectCell.
    void placeCurrent(int col, int row);
    void drawCell(QPainter &p, int col, int row, const QRect &rect);
    // Where the current cell's focus frame goes now; empty for none. An
    // owner-drawn grid with goDrawFocusSelected frames its current cell
    // (dotted, inverting, inside the cell, over what the page drew) while it has the
    // keyboard focus and no in-place control is shown.
    QRect focusFrameRect() const;
    void fillBand(const QRect &band);
    // The cell's text, or null when its row has never held one.
    const QString *cellAt(int col, int row) const
    {
        const std::unique_ptr<QString[]> &cells = FRowCells[size_t(row)];
        return cells ? &cells[col] : nullptr;
    }

    int FColCount = 5;
    int FRowCount = 5;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    int FGridLineWidth = 1;
    std::vector<int> FColWidths;
    std::vector<int> FRowHeights;
    // The texts, row by row; a row's texts are made when one of its cells
    // first gets one (a grid of thousands of rows is mostly empty when it is
    // first shown).
    std::vector<std::unique_ptr<QString[]>> FRowCells;
    int FLeftCol = 1;
    int FTopRow = 1;
    int FCol = 1;
    int FRow = 1;
    TGridRect FSelection {1, 1, 1, 1};
    TGridOptions FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
    TColor FColor = clWindow;
    TColor FFixedColor = clBtnFace;
    bool FDefaultDrawing = true;

    quint8 FNbreMergeFixed = 0;
    quint8 FNbreMergeUnfixed = 0;
    TMergeCellsDefArray FMergeFixed;
    TMergeCellsDefArray FMergeUnfixed;

    THotTrackCellInfo FHotTrack;
    QPainter *FCanvas = nullptr;
    std::vector<QRect> FBoldLines;
    int FPressCol = -1;
    int FPressRow = -1;
    int FWheelRest = 0;
    int FSizingCol = -1;
    int FSizingStartX = 0;
    int FSizingStartWidth = 0;
    bool FSizingCursor = false;
    bool FSyncingBars = false;

    // The shown scrollable rows / columns, rebuilt when sizes change.
    mutable std::vector<int> FShownRows;
    mutable std::vector<int> FShownCols;
    mutable bool FShownRowsDirty = true;
    mutable bool FShownColsDirty = true;
    // The column widths as laid out: the fixed columns yield width to the
    // first scrolled one when the viewport cannot hold both (a narrow
    // window keeps the values in reach), down to their least widths.
    std::vector<int> FLeastColWidths;
    mutable std::vector<int> FLaidColWidths;
    const std::vector<int> &laidColWidths() const;
};
