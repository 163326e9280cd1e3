#pragma once
// TfiltersParamsGridFrame: the text-filters page, and the base of the
// reception-profiles page (profilesGridFrame.h): one class serves both
// lists, chosen by paramsType.
//
// One grid row is one record (record i in row i + 2, below two header
// rows); the grid's columns are fixed, whatever the model shows (a column
// the model does not show is hidden, width -1):
//
//   0  N° (fixed; a click defines or undefines the record)
//   1  defined (hidden)         14 no specific ring tone
//   2  text / profile name      15 ring tone (0 silence, 1 choice, n + 1 tone n)
//   3  no specific parameter    16 no specific volume
//      (profiles, ATMega)       17 volume 1..5
//   4  case-sensitive match     18 no specific vibrator
//   5  delete length 0..255     19 vibrator
//   6  text visible             20 vibrator before the ring tone
//   7  no specific backlight    21 no ACK identity (profiles)
//   8  backlight colour 0..7    22 ACK identity (profiles)
//   9  blinking (Vesk family)   23 receive frequency, MHz (profiles)
//  10  no specific LEDs         24 channel spacing (profiles)
//  11  LED (Vesk family)        25 POCSAG speed (profiles)
//  12  LEDs 0..3 (none, top, bottom, both; other models)
//  13  (hidden)                 26 additional profile (profiles)
//  27  the page base's state column
//
// Every column is a column of the page kit bound to a field of the record:
// an edit writes that field back at once (the rest of the record is kept).
#include "pages/base/stringGridFrame.h"

#include <QPointer>

class TImageList;
class TJOVListBox;
class TfiltersHelpForm;

enum TFiltersParamsType { TFT_TextFilters, TFT_Profiles };

class TfiltersParamsGridFrame : public TStringGridFrame
{
    Q_OBJECT
public:
    // Grid columns.
    enum Col {
        colNumber, colDefined, colText, colNoParam, colCase, colDeleteLength, colTextVisible,
        colNoBacklight, colColour, colBlink, colNoLeds, colLed, colLeds, colBottomLed,
        colNoMusic, colMusic, colNoVolume, colVolume, colNoVibrator, colVibrator, colVibratorFirst,
        colNoAckIdt, colAckIdt, colFRX, colChSpace, colBaudrate, colAddProfile, colState
    };
    static constexpr int headerRows = 2;
    static constexpr int valueColCount = 27;

    TfiltersParamsGridFrame(TPageHost &host, QWidget *owner = nullptr);
    ~TfiltersParamsGridFrame() override;

    static TfiltersParamsGridFrame *createTextFiltersParamsGridFrame(TPageHost &host, QWidget *owner = nullptr);
    TStringGridFrame *createFrame(QWidget *owner) override;

    TJOVListBox *a2ColListBox = nullptr;
    TJOVListBox *ledsListBox = nullptr;
    // The 32-pixel pictures of the columns, shown by the legend window
    // (identsPicture's numbering).
    TImageList *gridImageList = nullptr;
    // Draws LED choice k (none, top, bottom, both) in a list's item or a cell.
    std::function<void(QPainter &, int, const QRect &)> ledItems;

    TFiltersParamsType paramsType = TFT_TextFilters;
    int CopyIndex = -1;
    QString FRXEmptyText;
    bool SetParamsInProgress = false;
    int forcedProfilesRowNum = -1;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void hideActiveCtrl() override;
    void loadLanguage(const QString &fileName) override;
    void colEnableAll() override;
    void colDisableAll() override;
    void initStringlistForTextSearch(QStringList &list) override;
    QWidget *getHelpFormForSearchingText() override;

    // Refills every row from the image.
    virtual void setParams();
    // Writes a record's row into the image (every shown column).
    virtual void storeTextFilter(int index);
    virtual void storeProfile(int index) {}
    virtual bool isColVisible(int col) const;
    // Whether a value cell may not be edited (the grid's disabled cells).
    virtual bool isCellDisabled(int ACol, int ARow) const;
    // Whether the cell is drawn in the disabled colour (the grid's disabled
    // cells): the cells that may not be edited, but for a label that stays
    // on the fixed colour.
    virtual bool isCellDrawnDisabled(int ACol, int ARow) const { return isCellDisabled(ACol, ARow); }

    // The text-filter list's check, on the image alone (the main window's
    // full check runs it whether the page was shown or not): a defined
    // filter needs a text.
    static bool imageOk(TVorloE2P &image);
    // The page's check: imageOk on the current image (true without one).
    bool testParams();

    int recordCount() const { return kitRecordCount(); }
    static int rowOfRecord(int index) { return index + headerRows; }

    // The copy / paste commands of a row number.
    void copyRow(int ARow);
    void pasteRow(int ARow);
    // Sets or clears a boolean column in every record (the header commands).
    void setColumnInEveryRow(int ACol, bool value);
    // Defines or undefines the record of a row (a click on its number).
    void toggleDefined(int ARow);

    // The legend text of a column (empty for none).
    QString legendText(int col) const;
    // The picture of a column in gridImageList (-1 for none): the one its
    // header shows, explained by the legend.
    int columnPicture(int col) const;
    // The picture the header cell (col, row) shows in place of a text (-1:
    // its text), identsPicture's numbering; drawn 32 pixels high in a cell
    // over both header rows or over a group, 16 otherwise.
    int headerPictureAt(int col, int row) const;
    QPixmap headerPicture(int index, int size) const;
    // Opens the legend window (the help button).
    TfiltersHelpForm *showLegend(bool show = true);
    static QPointer<TfiltersHelpForm> helpForm;

    // The ring-tone choices (own texts 0..22) and the volumes (23..27).
    static std::vector<jov::pages::TListItem> ringToneItems();
    static std::vector<jov::pages::TListItem> volumeItems();
    // The colour index of (blue, red, green) flags: the first entry of the
    // table with the same flags.
    static int backlightIndex(bool blue, bool red, bool green);

protected:
    void finishCreate() override;
    // The column table of the list (the profile list builds its own).
    virtual std::vector<jov::pages::TColumnDef> columnDefs();
    virtual int recordCountOf(const jov::pages::TPageContext &context) const;
    virtual int extraRows() const { return 0; }
    virtual int textMaxLength() const { return 20; }
    // Row states and marks after a fill or an edit: the row enabled after
    // column 1, column 2 marked while its text is empty.
    void testKitParams() override;
    virtual void refreshRow(int ARow);
    virtual void storeRow(int ARow);
    virtual void fillHeaders();
    // Every caption of the header rows readable: a column narrower than the
    // longest word of its caption is widened, the header rows grow until
    // the wrapped captions fit.
    void fitHeaders();
    // The page's own texts: the list choices of its columns.
    virtual QStringList ownTextList() const;

    void textEditorChange() override;
    QString GridShowHint(int ACol, int ARow) override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridFixedCellClick(int ACol, int ARow) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    // Opens the page's own editor of a column (colour, LEDs); false when
    // the column has none.
    virtual bool openColumnEditor(int ACol, int ARow);
    virtual QString cellDisplayText(int ACol, int ARow) const;
    virtual bool isBooleanColumn(int ACol) const;
    void headerMouseDown(int ACol, int ARow, Qt::MouseButton button, const QPoint &globalPos);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A hidden page closes its legend window (which releases the help
    // button).
    void hideEvent(QHideEvent *event) override;
    void getWithOutListForMultilanguage(QStringList *list) override;

    bool isVesk() const;
    TSoftMode model() const;

private:
    void ledsListBoxClick();
    int FPopupCol = -1;
    int FPopupRow = -1;
};
