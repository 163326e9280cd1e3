#pragma once
// TStringGridFrame: the base of every grid parameter page.
//
// A page shows a title panel and one grid whose rows are pager parameters.
// It keeps no copy of them: initGrid fills the grid from the host's current
// image each time the page is shown, one in-place control edits one cell at
// a time, and the value goes back into the image when that control closes
// (the host's persoModified is then set).
//
// The grid has one more column than it shows: the last one (width -1)
// holds each row's state text, made of markers: "-" column "-" for a cell
// in error (-3- for column 3; "-1-" is never found inside "-11-") and "-*-"
// for a disabled row, whose errors are neither painted nor counted.
//
// Pages described as data (pages/base/pageKit.h) give the base their row
// table (setRowTable) or column table (setColumnTable) in finishCreate; the
// base then fills, edits, checks and writes back every cell of the table.
// A page keeps code only for its custom rows and cross-row checks.
//
// Creation is two-step: the constructor builds the frame, finishCreate (a
// virtual operation, so pages extend it) sets the page up. Create pages with
// TStringGridFrame::create<Page>(host, owner).
#include "controls/colors.h"
#include "pages/base/pageKit.h"

#include <QByteArray>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QMenu;
class QAction;
class QTimer;
class QTreeWidgetItem;
class TJOVEdit;
class TJOVListBox;
class TJOVSpeedButton;
class TJOVStringGrid;
struct TGridRect;
class TImageList;
class TJOVPPopupMenu;
class TStringsMemory;
class TlegendLinesForm;

// Draws one item of a page's popup menu: a 20-pixel glyph column (the
// item's picture, greyed when disabled) and the text area. background is the
// menu's colour (white for the column items, the main window's for the
// clipboard items); a selected item is highlighted unless disabled.
void drawPopupMenuItem(TJOVPPopupMenu *menu, QAction *item, QPainter &canvas, const QColor &background, bool selected,
                       const QRect &rect);

// The eight backlight colours (item 0 is "off", drawn as the false picture).
extern const std::array<TColor, 8> ledColors;

class TStringGridFrame : public QFrame
{
    Q_OBJECT
public:
    TStringGridFrame(TPageHost &host, QWidget *owner = nullptr);
    ~TStringGridFrame() override;

    // Constructs a page and finishes it.
    template <class Page, class... Args>
    static Page *create(TPageHost &host, QWidget *owner, Args &&...args)
    {
        auto *page = new Page(host, owner, std::forward<Args>(args)...);
        static_cast<TStringGridFrame *>(page)->finishCreate();
        static_cast<TStringGridFrame *>(page)->tellRefusedPastes();
        static_cast<TStringGridFrame *>(page)->rememberStartPlace();
        return page;
    }
    // A new page of the same class, owned by owner (pages override it with
    // create<TheirClass>).
    virtual TStringGridFrame *createFrame(QWidget *owner);

    TPageHost &host() const { return FHost; }

    // ------------------------------------------------------- components
    QFrame *helpPanel = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *headerImage = nullptr;
    TJOVSpeedButton *documentHelpBtn = nullptr;
    TJOVStringGrid *Grid = nullptr;
    TJOVEdit *textEditor = nullptr;
    TJOVListBox *backLightColorsListBox = nullptr; // null on pages that drop it
    TJOVListBox *valuesListBox = nullptr;          // the kit's list of choices
    QPixmap okImage;
    QPixmap noOkImage;
    TJOVPPopupMenu *fixedCellsPopupMenu = nullptr;
    // The data module's actions are bound to these by the shell.
    QAction *colEnsableMenuItem = nullptr;
    QAction *colDisableMenuItem = nullptr;
    QAction *copyMenuItem = nullptr;
    QAction *pasteMenuItem = nullptr;
    QAction *cutMenuItem = nullptr;
    QTimer *TimerStringGridInvalidate = nullptr;

    // ------------------------------------------------------- properties
    QString title() const;
    virtual void setTitle(const QString &text);
    int docRef() const { return doc_Ref; }
    TColor disabledCellColor() const { return FDisabledColor; }
    void setDisabledCellColor(TColor color) { FDisabledColor = color; }
    TImageList *Images = nullptr;
    TImageList *Images16x16 = nullptr;
    QWidget *ActiveCtrl() const { return FActiveCtrl; }
    QPoint ActiveCtrlCell;  // column, row of the cell under the control
    QPoint ActiveCtrlCell2; // other corner of the area it covers
    bool activDisplaySearchingText() const { return FActivDisplaySearchingText; }
    virtual void setActivDisplaySearchingText(bool on);
    // The page-tree node the page is shown through; null while hidden.
    QTreeWidgetItem *associatedTTreeNode = nullptr;
    // The page's own texts (row labels, list choices); the kit's
    // label::own(n) is line n. Pages that give them with setOwnTexts keep
    // them in fixedColsStrings, which language files translate under the
    // list's name (its component: "fixedColsStrings" unless the page names
    // it otherwise).
    QStringList ownTexts;
    TStringsMemory *fixedColsStrings = nullptr;
    void setOwnTexts(const QStringList &builtIn, const char *listName = jov::pages::TOwnTexts::defaultName);

    // --------------------------------------------------- page life
    // Builds and fills the grid (base: the kit's table, else an empty grid
    // of 4 columns and 3 rows).
    virtual void initGrid();
    virtual void clearGrid();
    virtual void setGridOptions();
    virtual void hideActiveCtrl();
    // Closes the in-place control as a click elsewhere does: an edit or a
    // memo as its Return closes it (taking its text, with its checks), a
    // check list by its OK button, any other control (a list) storing
    // nothing; Tab and Shift+Tab close it so before the focus moves on.
    void closeActiveCtrl();
    virtual void setRetractedRows();
    // Folds the groups whose header starts folded (the main window calls it
    // after each model change).
    virtual void initGroupedRows();
    // Puts the current cell back where it was when the page was made and
    // the scroll at the grid's top left (the main window calls it at the
    // first show after each model change: no model finds the place another
    // one left).
    void placeAtStart();
    virtual void loadLanguage(const QString &fileName);
    // Applies the page's block of a language file (its own, by default).
    virtual void applyLanguageBlock(const QString &fileName);
    virtual void saveStrings(QStringList *lines);
    virtual void getWithOutListForMultilanguage(QStringList *list);
    virtual void colEnableAll() {}
    virtual void colDisableAll() {}
    // Opens fixedCellsPopupMenu at globalPos with the column commands (a
    // header cell: colEnableAll, colDisableAll) or else the row commands:
    // copy, paste (enabled while something is copied) and, where the page
    // offers it, cut.
    void popupFixedCellsMenu(const QPoint &globalPos, bool columnCommands, bool pasteEnabled = false,
                             bool cutShown = false, bool cutEnabled = false);

    void setGridSize(int fixedCols, int fixedRows, int lastCol, int rowCount);
    quint8 cellAsByte(int ACol, int ARow) const;
    int cellAsInteger(int ACol, int ARow) const;

    // ------------------------------------------------- markers and errors
    virtual void initGridErrorsHint(int cols, int rows);
    virtual void setCellError(int ACol, int ARow, const QString &hint, bool inError);
    void setGridErrorsHint(int ACol, int ARow, const QString &hint);
    bool isCellInError(int ACol, int ARow) const;
    // The cell's error mark, also on a row hidden by a folded group.
    bool isCellMarked(int ACol, int ARow) const;
    bool isRowMarked(int ARow) const;
    void setRowEnabled(int ARow, bool enabled);
    bool isRowDisabled(int ARow) const;
    void updateTreeNodeState();
    virtual void signalError(const QString &text);
    // The text in view is acceptable again (or dropped by Escape): the
    // balloon goes at once.
    virtual void clearErrorSignal();
    // The editor closes on the refused text it signalled, which is dropped
    // (the cell keeps its value): the balloon goes with the editor, and the
    // page may signal the next refusal afresh.
    void closeErrorSignal();
    // The cell an error balloon is about, in global coordinates: the active
    // control's place, else its cell's; empty when neither is in view.
    QRect errorPlace() const;
    bool isErrorSignaled() const { return errorSignaled; }
    // The state column's index.
    int stateCol() const;

    // ------------------------------------------------------ in-place control
    virtual void showACtrlOnGrid(QWidget *control, int ACol, int ARow, int ACol2, int ARow2, const QString &text);
    bool outActiveCtrl(int X, int Y) const;
    // No editor stays on a row that folding, the model or a search hides:
    // it closes as leaving its cell does (its value stored when valid).
    void activeCtrlRowHidden(int ARow);
    virtual bool outActiveCtrlHandler(int X, int Y);

    // ------------------------------------------------------ cell buttons
    // A push button the page draws inside a cell (the display page's logo
    // buttons): its rectangle in the grid's viewport, empty where the cell
    // has none. The page draws it there, shows the hand over it while it
    // is enabled, and takes a click inside it only.
    struct TCellButton {
        QRect rect;
        bool enabled = false;
    };
    virtual TCellButton cellButton(int ACol, int ARow) const { return {}; }

    // ---------------------------------------------------------- search
    static bool isTextInString(const QString &searchText, const QString &aString, bool testTraitUnion);
    virtual bool isTextInFrame(const QString &text);
    virtual void initStringlistForTextSearch(QStringList &list);
    virtual QWidget *getHelpFormForSearchingText() { return nullptr; }

    // ---------------------------------------------------- search display
    // While the page shows search hits, its labels and titles that hold the
    // main window's search text are underlined in red (headers on sky
    // blue), and its legend marks its matching lines the same way.
    //
    // The host's search text as the page's texts are compared with it
    // (folded to ASCII, trimmed); empty while the page shows no hits.
    QString searchedText() const;
    // The text holds the searched text (folded to ASCII, case ignored, a
    // "-" retried as a blank) while the page shows search hits.
    bool isSearchHit(const QString &text) const;
    // The background of a header whose caption is a search hit.
    static QColor searchHitBackground();
    // The picture that stands for "no specific parameter" (16 x 16).
    static const QPixmap &noCustomParamImage();
    // -------------------------------------------------- lists on cells
    // Every list a page opens on a cell opens here, in the shape the page
    // declares where it opens it: sized by the shape, its items drawn as the
    // shape says (pictures or texts), item current selected and highlighted
    // (the hover colours: sky blue, black text), over the cell, with the
    // focus. The list's items are the caller's.
    void openListOnCell(TJOVListBox *list, int ACol, int ARow, const jov::pages::TListShape &shape, int current);
    // The size the shape gives list opened on column ACol.
    QSize listSizeOf(const jov::pages::TListShape &shape, const TJOVListBox &list, int ACol) const;
    // The list opened last on a cell (null when none) and its shape.
    TJOVListBox *openedList() const;
    const jov::pages::TListShape &openedListShape() const { return FOpenedListShape; }
    // The colour list (backLightColorsListBox): item k draws colour k +
    // first of ledColors as a swatch, or none (first 0, item 0) as its
    // picture; the cell's value (a colour, first or more) chosen; a click
    // stores the chosen item + first.
    static std::function<void(QPainter &, int, const QRect &)> colourItems(int first, const QPixmap &none);
    void openColourList(int ACol, int ARow, int value, int first, const QPixmap &none, jov::pages::TListShape shape = {});
    int colourListFirst() const { return FColourFirst; }
    // A colour cell: the colour (an index of ledColors, 1 or more) across
    // the whole cell, inside a 2-pixel border of the cell's ground.
    static void fillColourCell(QPainter &painter, const QRect &cell, int colour);
    // The colour of the pages' header cells: the main window's ($C77301).
    static constexpr TColor headerColour = 0xC77301;
    // A header cell's share of its area (the painter clipped to the cell and
    // the line after it inside the area): the area in the header colour with
    // its text in white bold, 10 pixels from the side it leans on (centred:
    // in the middle); a search hit on sky blue, red and underlined; a header
    // in error (inError: its group holds a marked row) on the error colour.
    void drawHeaderCaption(QPainter &painter, const QRect &cell, const QRect &area, const QString &text,
                           Qt::Alignment align = Qt::AlignLeft, bool inError = false) const;
    // The grid line under a label or a header running over several
    // columns, in the labels' line colour over the whole area (as far as
    // the cell's share reaches), where the value columns' lines would be
    // lighter.
    void drawSpannedLabelBottom(QPainter &painter, const QRect &cell, const QRect &area) const;

    // --------------------------------------------------------- the kit
    // The page's rows (a label/value page: label, value, unit columns).
    // The page's own text list (pageKit.h).
    using TOwnTexts = jov::pages::TOwnTexts;
    // With records.count > 0 the table is a transposed record table: its
    // record rows show record k in column k + 1 (pageKit.h, TRecordColumns).
    void setRowTable(std::vector<jov::pages::TRowDef> rows, const TOwnTexts &own = {},
                     jov::pages::TRecordColumns records = {});
    const jov::pages::TRecordColumns &recordColumns() const { return FRecordColumns; }
    // The value column of a label/value page (TRecordColumns::valueCol); 1
    // on a record table.
    int kitValueCol() const;
    // The grid column of record `record` of a transposed record table.
    static int recordCol(int record) { return record + 1; }
    // The page's columns (a record page: one row per record, recordCount
    // asked at each fill).
    void setColumnTable(std::vector<jov::pages::TColumnDef> columns,
                        std::function<int(const jov::pages::TPageContext &)> recordCount,
                        jov::pages::TRecordLayout layout = {});
    // The records shown by the last fill of a record page.
    int kitRecordCount() const { return FRecordRows; }
    const std::vector<jov::pages::TRowDef> &rowTable() const { return FRows; }
    // The grid row of the named row (of the row holding the named field),
    // -1 when the table has none.
    int rowOf(std::string_view name) const;
    // The value cell of the named row or field; (-1, -1) when none.
    QPoint valueCellOf(std::string_view name) const;
    // What describes a cell: the field of a row of fields, else its row;
    // null outside the table.
    const jov::pages::TRowDef *cellRow(int ACol, int ARow) const;
    const jov::pages::TRowDef *rowDef(std::string_view name) const;
    const std::vector<jov::pages::TColumnDef> &columnTable() const { return FColumns; }
    // The definition bound to a grid cell and the record index it stands
    // for (0 on a row page); null for cells the kit does not own.
    const jov::pages::TValueDef *kitValueAt(int ACol, int ARow, int *index = nullptr) const;
    // The cells the kit owns on the shown rows (for the sweep test).
    std::vector<QPoint> kitCells() const;
    // Whether the page's rules disable the cell (greyed, never selected):
    // base, a greyed row or record cell.
    virtual bool kitCellDisabled(int ACol, int ARow) const;
    // A greyed value cell shows no value (disabledValuesHidden); an empty
    // text cell shows the editor's empty-entry text (emptyTextsHinted).
    bool hidesDisabledValues() const { return disabledValuesHidden; }
    bool hintsEmptyTexts() const { return emptyTextsHinted; }
    // The cells that stand as one with the cell: a value spanning several
    // columns (its definition's editorColumns) from its own, the cell alone
    // elsewhere. The grid selects and frames the area as one cell.
    virtual TGridRect valueCellArea(int ACol, int ARow) const;
    // Whether a click may choose the cell, as the page's rules say (a
    // value of its table or of its own, shown and not greyed; never a
    // label or a header): the page's answer to the grid.
    bool cellChoosableByPage(int ACol, int ARow) const { return kitCellSelectable(ACol, ARow); }
    // Writes the cell's text into the image through the setter; false (the
    // image untouched) when the text is not a valid value.
    bool writeKitCell(int ACol, int ARow);
    // Whether the cell holds a value its definition accepts (marked or not).
    bool kitCellHoldsValidValue(int ACol, int ARow);
    // The cells the page fills and edits by its own code: the value cells
    // of its custom rows (those that write back, hidden or not; the others
    // while shown) and its ownCells (for the sweep test).
    std::vector<QPoint> customCells() const;
    enum class TCustomWrite : std::uint8_t { written, refused, none };
    // Writes a custom cell back from what it shows, as its editor closed
    // without a change would (the row's onWriteBack, or writeOwnCell);
    // none: the cell has no write-back.
    TCustomWrite writeCustomCell(int ACol, int ARow);
    // Why writing the custom cell back unedited changes the image, null
    // where it must not (a custom row's declaration, or ownCellNormalises).
    const char *customCellNormalises(int ACol, int ARow) const;
    // Why a click on a custom row's cell changes the image for good (its
    // declaration), null where a second click must undo the first.
    const char *customClickNormalises(int ACol, int ARow) const;
    // Why the page's write-back after an edit also stores values it did not
    // edit as the page shows them (a stored value shown otherwise), null
    // where it stores only the edited one (for the sweep test).
    virtual const char *writeBackNormalises() const { return nullptr; }
    // The page's write-back after an edit, with no value changed (for the
    // sweep test).
    void writeBackUnedited() { kitValueWritten(); }
    // The page's checks as they run after an edit, with nothing written
    // (for the sweep test: a check never writes).
    void checkUnedited() { testKitParams(); }
    // The write-back of a custom cell whose editor stores its value as it
    // closes (a frequency editor): the editor opened and closed unedited;
    // false when it refuses the shown value. A greyed cell has no editor and
    // writes nothing.
    bool writeBackThroughEditor(int ACol, int ARow);
    // Opens the cell's editor as a click would; false when the cell is not
    // editable. editorAcceptsCell: the opened editor holds a valid value.
    bool openKitEditor(int ACol, int ARow);
    virtual bool kitEditorAccepts();
    // Whether the page is shown on the context's model (base: yes).
    virtual bool pageShown(const jov::pages::TPageContext &context) const;
    // The text of a label (application text or own line).
    QString labelText(const jov::pages::TLabel &label) const;
    // The label of a named row in the language shown (an own label: the
    // language file's line, before any change the page makes for a model);
    // empty when the page has no such row. Needs the row table, not the
    // grid: the host answers other pages' labels with it.
    QString rowLabel(std::string_view name) const;
    // A record cell of a transposed record table that its row's
    // recordEnabledWhen greys.
    bool isRecordCellDisabled(int ACol, int ARow) const;
    // Whether the cell may be selected (the grid's selectable-cell answer:
    // the keys make only such cells current). Base: a shown value cell of
    // the page's table or of its own, not disabled; never a group header, a
    // label or a unit. A page built outside the tables: any cell not
    // disabled. A page whose own rows select other cells says which.
    virtual bool kitCellSelectable(int ACol, int ARow) const;
    // The columns a row's label is drawn over when the page draws it over
    // more than its own cell itself; 0: as the tables say.
    virtual int labelColumns(int) const { return 0; }
    // The hint of a number cell out of its limits (application text 55).
    QString rangeHint(const jov::pages::TValueDef &def) const;
    // The hint of a text shorter than its minLength.
    QString lengthHint(const jov::pages::TValueDef &def) const;
    // The context of the current image; false without one.
    bool pageContext(std::unique_ptr<jov::pages::TPageContext> &context) const;
    bool isGroupFolded(int headerRow) const { return FFolded.count(headerRow) > 0; }
    void setGroupFolded(int headerRow, bool folded);
    // Whether a click on the group's header folds or opens it now (and its
    // header shows the fold mark); base: wherever groups fold, on a header
    // that heads rows.
    // A header whose group holds a marked row (or itself marked) never.
    virtual bool groupFoldable(int headerRow) const;
    // The header is marked, or a row of its group (shown on the model, not
    // greyed) is: the header is then drawn in the error colour and does not
    // fold.
    bool groupHoldsMark(int headerRow) const;
    // The header is a bar of the grid (the keys reach it, Space or Return
    // folds or opens it, as a click does): it folds now and a row of its
    // group, shown on the model, would go or come (none while the search
    // display keeps every group open).
    bool groupBarFolds(int headerRow) const;

protected:
    friend class TStringGridFrameTestAccess;
    // Shown, the page puts its controls in the window's Tab order from top
    // to bottom (left to right on a line): the tools above the grid before
    // it.
    void showEvent(QShowEvent *event) override;
    // Sets the page up once constructed (pages extend it: title, tables,
    // callbacks, own texts).
    virtual void finishCreate();
    // After finishCreate: a paste refused by any filtered editor of the
    // page without its own handler is told in an error box.
    void tellRefusedPastes();
    // After finishCreate: keeps the place placeAtStart gives back.
    void rememberStartPlace();

    // Grid callbacks.
    virtual QString GridShowHint(int ACol, int ARow);
    virtual void GridSelectCell(int ACol, int ARow, bool &CanSelect);
    virtual void GridFixedCellClick(int ACol, int ARow);
    virtual void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state);
    virtual void GridDrawHFixedCell(int ACol, int ARow, QRect &rect, int state, int &mergeIndex, quint8 cellFlags, bool withGradient);
    virtual void GridDrawVFixedCell(int ACol, int ARow, QRect &rect, int state, int &mergeIndex, quint8 cellFlags, bool withGradient);
    virtual void GridDrawUnfixedCell(int ACol, int ARow, QRect &rect, int state, int &mergeIndex, quint8 cellFlags);
    virtual void GridKeyDown(int &key, Qt::KeyboardModifiers shift);
    virtual void keepSelectionVisible();
    virtual void GridTopLeftChanged();
    virtual QColor getRowColor(int ARow) const;
    // The flags of a value cell: $40 disabled, $80 in error, plus the kit's
    // kind (1 for a Boolean cell).
    virtual quint8 valueCellFlags(int ACol, int ARow) const;
    // A value cell drawn by a page's own drawing: its colours, then lead and
    // text in one line inside two pixels each side, aligned by align, white in
    // error; an empty text cell shows the editor's help text in grey, a greyed
    // cell of a page whose disabled values are hidden no text.
    void drawValueCellText(int ACol, int ARow, QPainter &painter, const QRect &rect, int state, const QString &text,
                           Qt::Alignment align, const QString &lead = QString());
    // A header cell inside a merged area paints its share of the whole area:
    // the area's rectangle (the cell's own outside any area) and the area's
    // caption, the text of its top-left cell. The painter is clipped to the
    // cell, so the cells of one area draw a single caption between them.
    QRect fixedCellArea(int ACol, int ARow, const QRect &cellRect, QPainter &painter) const;
    QString fixedCellCaption(int ACol, int ARow) const;
    QRect mergedCellShare(const QRect &cellRect, const QRect &area) const;
    // A group row whose value cells hold captions of their own.
    bool groupRowHasCaptions(int ARow) const;
    // The row holds cells of the page's own (ownCells) left of column ACol,
    // beside its label.
    bool rowHasOwnCellsBefore(int ARow, int ACol) const;
    // The bold lines of a title's area that titleLines adds to its left
    // one, as far as the cell's share of it reaches (first: the area's
    // first cell).
    void drawTitleLines(QPainter &painter, const QRect &cell, const QRect &area, bool first) const;
    // The bold frame round an area spanning several cells, as far as the
    // cell's share of it reaches: its top and bottom lie on the grid lines
    // above and below it, outside its cells (first: the area's first cell).
    void drawAreaFrame(QPainter &painter, const QRect &cell, const QRect &area, bool first) const;
    // One more pixel to each bold line of an area's frame (sides: the left
    // and right lines too, else the top and bottom only).
    void thickenBoldLines(QPainter &painter, const QRect &area, bool sides) const;

    // The painter's font and pen for a label or title that may be a search
    // hit: underlined, in red when it is one (keepPen: the pen stays, for
    // white text on a marked cell). Answers whether it is a hit.
    bool setSearchHitStyle(QPainter &painter, const QString &text, bool keepPen = false) const;
    // getHelpFormForSearchingText of a page with a legend window: build
    // makes the legend, not shown, its lines marked (markSearchHits); it is
    // shown and answered when one of its lines holds the searched text,
    // else freed.
    QWidget *legendForSearch(const std::function<TlegendLinesForm *()> &build);
    // Marks the legend's lines that hold the searched text.
    void markSearchHits(TlegendLinesForm &legend) const;
    // Fills a new legend window of this page: the page's title, line k with
    // picture k of pictures and text(k), the search hits marked; shown when
    // asked.
    void fillLegend(TlegendLinesForm &legend, TImageList *pictures, const std::function<QString(int)> &text,
                    bool show);
    // Column 0's labels right-aligned, 10 pixels from the cell's right edge
    // (else left-aligned).
    bool labelsRightAligned = false;
    // Whether a click on a group's header folds its rows (else headers only
    // title them).
    bool groupsFold = true;
    // A folded group hides its rows in error too (else they stay in view
    // while folded).
    bool foldsHideMarkedRows = false;
    // The value cells' texts centred (else left-aligned, valuesIndent
    // pixels from the left).
    bool valuesCentred = false;
    int valuesIndent = 4;
    // A greyed value cell shows no value.
    bool disabledValuesHidden = false;
    // Group headers and their captions drawn in the program's header colour
    // (headerColour, shared by every page) with white bold text, a header's
    // title 10 pixels in (else on the fixed colour in black bold).
    bool headersInHeaderColour = true;
    // The bold lines of a group title running over its row: its left one,
    // as every label's; also its top and bottom ones; or all four.
    enum class TTitleLines : std::uint8_t { left, topAndBottom, frame };
    TTitleLines titleLines = TTitleLines::left;
    // A label running over the columns before the values is framed as a
    // group title is (titleLines), over its whole area.
    bool spannedLabelsFramed = false;
    // A group title whose group holds a marked row (or itself marked) keeps
    // the header colour (and, as every marked title, shows no fold arrow
    // unless markedTitlesKeepArrow); else it turns to the error colour.
    bool markedTitlesKeepColour = false;
    // A group header keeps its fold arrow while it, or a row of its group,
    // is marked (the group then stays open: the arrow points up); else it
    // shows none.
    bool markedTitlesKeepArrow = false;
    // An empty text cell shows the text editor's help text ("Saisie vide")
    // in grey.
    bool emptyTextsHinted = false;
    // What Escape in a kit editor does once the editor is closed (nothing
    // typed is stored): the page is checked again (writeBack, the page's
    // design writing it back at every closing key, and check alike: with
    // nothing stored the write-back would store only what it normalises,
    // and the personalisation stays unmodified); or everything is left as
    // it was (the text lists). Return on the value an editor or list opened
    // with ends the same way.
    enum class TEscapeEnds : std::uint8_t { writeBack, check, nothing };
    TEscapeEnds escapeEnds = TEscapeEnds::writeBack;
    // Runs what escapeEnds asks, after Escape closed a kit editor.
    void kitEditEscaped();
    // Escape in the open editor, list or slider, whatever it is: hidden
    // before it closes (so that its closing stores nothing), the grid
    // focused, the page checked again as escapeEnds says after a kit
    // editor.
    void escapeActiveCtrl();
    // A kit editor or list closed without a change (Escape, Return on the
    // value it opened with): nothing is written, the page is checked again
    // unless escapeEnds says nothing.
    void kitEditClosedUnchanged();
    // Widens column 0 to its longest label (a group header in bold, with
    // its fold arrow), and keeps that width on a narrow view, so that no
    // label is cut.
    void fitLabelColumn();

    // The text editor's checks and change.
    virtual void textEditorChange();
    virtual bool textEditorCharValidate(QChar c);
    virtual bool textEditorTextValidate();
    void textEditorPasteError();
    virtual void textEditorKeyDown(int &key, Qt::KeyboardModifiers shift);

    // The list of choices (valuesListBox): a click or Enter takes the
    // chosen item (base: the kit's cell), Escape closes it.
    virtual void valuesListBoxClick();
    // The keys of a list opened on a cell: Return (or Enter) takes the
    // highlighted entry as a click on it does (choose); Escape closes the
    // list and its cell without storing, repaints, and checks the page
    // again (unless escapeEnds says nothing). The grid has the focus after.
    void bindListKeys(TJOVListBox *list, std::function<void()> choose);

    // Backlight list.
    virtual void backLightColorsListBoxDrawItem(QPainter &painter, int index, const QRect &rect);
    virtual void backLightColorsListBoxClick();

    // Mouse.
    void GridMouseEnter();
    bool FrameMouseWheel(bool down);

    // The kit's fill of one cell; marks a stored value the definition
    // refuses.
    void fillKitCell(int ACol, int ARow);
    // Marks or clears the cell as the page check would: numbers, ticks and
    // choices where the check holds their row (checkedWhen), texts (but
    // those of a row that accepts any text) and messages against their
    // definition.
    void checkKitCell(int ACol, int ARow);
    // Whether the page check holds the cell's row to its declared limits.
    bool kitCellMarkedByPageCheck(int ACol, int ARow) const;
    // Whether the cell's value is one its definition accepts; when not,
    // hint is the fault's hint.
    bool kitCellValid(int ACol, int ARow, QString &hint);
    // Fills a custom row or cell (base: nothing), selects it (base: refused)
    // and writes it back (base: nothing).
    virtual void fillCustomCell(int ACol, int ARow, int index) {}
    virtual bool selectCustomCell(int ACol, int ARow, int index) { return false; }
    // The cells outside the row table's value cells that the page fills and
    // edits by its own code (base: none), and their write-back from what
    // they show (false: refused).
    virtual std::vector<QPoint> ownCells() const { return {}; }
    virtual bool writeOwnCell(int ACol, int ARow) { return false; }
    // Why writing an own cell back unedited changes the image (a stored
    // value the write-back rewrites as it reads), null where it must not.
    // The write-back alone: a click on the cell is still undone by a second.
    virtual const char *ownCellNormalises(int ACol, int ARow) const { return nullptr; }
    // Opens the message editor of an IoT message cell (the IoT page base).
    virtual bool showMessageEditor(int ACol, int ARow, const jov::pages::TValueDef &def, int index) { return false; }
    // An editor's background and text colours.
    static void setEditorColours(QWidget *editor, const QColor &background, const QColor &text);
    // The open editor drawn valid (the row's colour, black text) or not
    // (red, white text).
    void markEditor(QWidget *editor, bool valid);
    // The same with a hint: empty, the editor is valid; else it is red, the
    // hint is its tip and the page's error balloon.
    void showEditorVerdict(QWidget *editor, const QString &hint);
    // The hover colours of the page's lists.
    static void setMouseTrackingColours(TJOVListBox *list);
    // Whether a message text (editor form) may be stored in the cell
    // (base: its length and characters).
    virtual bool isMessageTextValid(const jov::pages::TValueDef &def, const QString &editorText);
    // The page's checks across cells after a fill and after each write-back
    // (base: nothing).
    virtual void testKitParams() {}
    // testKitParams runs after a fill (not after a write-back): the checks
    // other pages hold on this page's values need not run again.
    bool kitFilling() const { return FKitFilling; }
    // The rows' part of the page check: each row the page checks is held to
    // its declared limits and its own rule, and marked or cleared; true
    // when all pass. The rules are held on the image whether the page was
    // filled or not (the main window's full check runs pages never shown);
    // cells are marked once it is.
    bool checkDeclaredRows();
    // The kit wrote a value: persoModified, the page's own write-back
    // (writeBackPage), the rows filled again from the image (a value may
    // show, hide, enable or change others), then testKitParams.
    void kitValueWritten();
    // After a page's own write-back of an edit: the personalisation is
    // modified unless the image is still the one the editor opened on.
    void noteEditWritten();
    // What the page stores after every change beyond the edited value
    // (base: nothing): a page that writes itself back whole stores here the
    // values it shows otherwise than the image holds them. It runs after a
    // change only: an editor or list closed without one (Escape, Return on
    // the value it opened with) stores nothing, not even what this would
    // normalise (the LoRa page, the block page), and the page is checked
    // again. The checks (testKitParams) never write.
    virtual void writeBackPage() {}
    // Writes every row the page shows (folded or not) back as it shows it,
    // in table order: ticks, numbers and choices, each filled again from the
    // image just before (a row written first may change what a later one
    // shows). A value the row refuses stays as stored; texts are stored as
    // typed and are left alone.
    void writeShownRowsBack();
    // After a value is written: every cell of the table filled again from
    // the image (one value may stand for others, a tick for several stored
    // flags), so that what the cells show, and what they enable, follows.
    void refreshKitRows();
    // The row of a definition of the row table, -1 for none.
    int kitRowOf(const jov::pages::TValueDef &def) const;
    // The text editor's text may be written although refused (too short).
    bool kitEditorTextStorable() const;
    // ownTexts := fixedColsStrings once a language block was applied.
    void takeOwnTextsFromLanguage();

    int doc_Ref = -1;
    TColor FDisabledColor = 0xF0F0F0;
    bool errorSignaled = false;
    QString FSignaledText;
    std::vector<QStringList> GridErrorsHint;
    bool FActivDisplaySearchingText = false;
    QPointer<QWidget> FActiveCtrl;
    // The active control was opened by the kit for the cell under it.
    bool FKitEditor = false;
    // The image as the last editor found it: closing it without a change
    // leaves the personalisation unmodified.
    QByteArray FImageAtEdit;
    // A key handed to the active control is on its way.
    bool FForwardingKey = false;
    bool FClosingOnHiddenRow = false;
    bool FKitFilling = false;
    // The editor markEditor drew last, and whether it drew it valid.
    QPointer<QWidget> FMarkedEditor;
    bool FMarkedValid = false;
    QPointer<QWidget> FOpenedList;
    jov::pages::TListShape FOpenedListShape;
    int FColourFirst = 0;

private:
    // The current cell and the scroll of the page as made: col, row, left column, top row.
    std::array<int, 4> FStartPlace{};
    void drawFixedCell(int ACol, int ARow, QRect &rect, int &mergeIndex, quint8 cellFlags, bool withGradient,
                       bool verticalGradient);
    void initKitGrid();
    void selectKitCell(int ACol, int ARow, bool &CanSelect);
    void applyFolding();

    TPageHost &FHost;
    std::vector<jov::pages::TRowDef> FRows;
    std::vector<jov::pages::TColumnDef> FColumns;
    jov::pages::TRecordColumns FRecordColumns;
    // The value columns of a row of the row table (first, last).
    std::pair<int, int> kitColumnsOfRow(int ARow) const;
    std::function<int(const jov::pages::TPageContext &)> FRecordCount;
    std::vector<int> FShownColumns; // grid column -> FColumns index (record page)
    jov::pages::TRecordLayout FRecordLayout;
    int FRecordRows = 0;
    std::set<int> FFolded;
    // The ticks of the row table whose flipped value the image cannot hold
    // on the model or in its present state (found at every fill): greyed.
    std::set<std::pair<int, int>> FUnheldTicks;
    bool tickHeld(const jov::pages::TValueDef &def, TVorloE2P &image, int index, const QString &shown) const;
    std::map<std::string, int, std::less<>> FRowNames;
    std::map<std::string, QPoint, std::less<>> FFieldCells;
    int ownTextIndex(const char *builtIn) const;
    QStringList FBuiltInOwnTexts;
    bool FSelectSuspended = false;
    // The page has placed its current cell on its first cell once.
    bool FStartPlaced = false;
    // The page's own texts as built (its language block in French).
    QStringList FFrenchLines;
    void applyFrenchBaseline();
};
