#pragma once
// TidentsGridFrame: the identities page, slot 0 of the page tree.
//
// Every identity (a POCSAG RIC or a FLEX address) is a band of four grid
// rows below the two header rows: identity n starts at row 2 + 4n. The
// columns are named in identColumns.h (colOf("ringTone")): the number and
// validity, the identity's own cells in labelled pairs (address | "Nom" |
// priority | vibrator, type | name | crescendo | vibrator before sound),
// then one column per sub-address setting (band row k is sub-address k,
// A to D), the text filters 1-10, the profiles 1-64 and the state column.
//
// The grid is the working copy of the image: every edit writes its
// identity back at once, apart from an address that fails its check.
#include "pages/base/stringGridFrame.h"
#include "pages/identity/identColumns.h"

#include <QPointer>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TJOVMemo;
class TIdentite;
class TSousAdresse;
class TidentsHelpForm;

// The model's identity count cannot be changed on the identity pages.
bool identCountFixedFor(TSoftMode model);
// Sets the image's used identity count to n (1..nbreIdentites): removed
// identities are disabled, added ones enabled, an added address that is
// not a RIC becoming its count + 11.
void setUsedIdentCount(TVorloE2P &image, int n);

// The page's pictures by index (header, legend and lists), drawn at size
// x size pixels.
QPixmap identsPicture(int index, int size);
// Pictures beyond the page's list: the IoT page's sub-address vibrator,
// vibrator-before-sound and LoRa reception port columns.
inline constexpr int vibratorPicture = 36;
inline constexpr int vibratorThenSoundPicture = 37;
inline constexpr int loraPortPicture = 38;
// The pictures of the text-filter and profile columns the identities page
// has not.
inline constexpr int filterTextPicture = 39;
inline constexpr int caseSensitivePicture = 40;
inline constexpr int deleteLengthPicture = 41;
inline constexpr int frequencyPicture = 42;
inline constexpr int channelSpacingPicture = 43;
inline constexpr int pocsagSpeedPicture = 44;
inline constexpr int additionalProfilePicture = 45;
// The clipboard at the header picture's corner while a cut identity waits.
inline constexpr int clipboardPicture = 10;
// How many pictures identsPicture draws.
inline constexpr int identsPictureCount = 46;

class TidentsGridFrame : public TStringGridFrame
{
    Q_OBJECT
public:
    static constexpr int headerRows = 2;
    static constexpr int lastCol = 107; // the state column
    static constexpr int firstFilterCol = 33;
    static constexpr int firstProfileCol = 43;
    static constexpr int filterColCount = 10;
    static constexpr int profileColCount = 64;

    TidentsGridFrame(TPageHost &host, QWidget *owner = nullptr);
    ~TidentsGridFrame() override;

    static TidentsGridFrame *createTidentsGridFrame(TPageHost &host, QWidget *owner = nullptr);
    TStringGridFrame *createFrame(QWidget *owner) override;

    // ------------------------------------------------------- components
    QGroupBox *identitiesGroupBox = nullptr;
    TJOVEdit *searchIdentEdit = nullptr;
    TJOVEdit *NIdentsEdit = nullptr;
    QLabel *NIdentsLabel = nullptr;
    TJOVSpeedButton *addIdentButton = nullptr;
    TJOVSpeedButton *delIdentButton = nullptr;
    QGroupBox *testSoundGroupBox = nullptr;
    QComboBox *testSoundComboBox = nullptr;
    TJOVSpeedButton *testSoundBtn = nullptr;
    TJOVSpeedButton *stopTestSoundBtn = nullptr;
    QCheckBox *incCheckBox = nullptr;
    QCheckBox *multiplIdentCheckBox = nullptr;
    QLabel *clipboardImage = nullptr;
    TJOVListBox *subAdrTypeListBox = nullptr;
    TJOVListBox *identAlertTypeListBox = nullptr;
    TJOVListBox *a2ColListBox = nullptr;
    TJOVListBox *ledsListBox = nullptr;
    TJOVMemo *msgPredefEdit = nullptr;
    TJOVPPopupMenu *unfixedCellsPopupMenu = nullptr;
    QAction *unfixedCellsAllEnableItem = nullptr;
    QAction *unfixedCellsAllDisableItem = nullptr;

    // ------------------------------------------------------------ state
    int identCopyIndex = -1;
    bool SetIdentitiesInProgress = false;
    QString identsInvalidValueText;
    // The ring tone the test-sound command plays (1 to 21): the run's
    // choice (sessionOptions()), whichever identities page shows it.
    int anAlarmForExec = 1;
    QPoint FixedCellPopupMenuPos{-1, -1};
    QPoint FUnfixedCellPopupMenuPos{-1, -1};

    // ------------------------------------------------------- band rows
    static int firstIdentRow(int num) { return headerRows + 4 * num; }
    static int identNumForRow(int row) { return (row - headerRows) / 4; }
    static int bandOffset(int row) { return (row - headerRows) % 4; }

    // --------------------------------------------------------- the page
    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void hideActiveCtrl() override;
    void loadLanguage(const QString &fileName) override;
    void getWithOutListForMultilanguage(QStringList *list) override;
    void colEnableAll() override;
    void colDisableAll() override;
    void setActivDisplaySearchingText(bool on) override;
    void initStringlistForTextSearch(QStringList &list) override;
    QWidget *getHelpFormForSearchingText() override;
    virtual bool isTIoTidentsFrame() const { return false; }
    // The page's header and legend picture of that index, size pixels.
    virtual QPixmap headerPicture(int index, int size) const { return identsPicture(index, size); }

    // The name of the identities page, that of its block in language files.
    static constexpr const char *pageName = "identsFrame";
    // Applies to page the identities page's block of a language file: every
    // text it holds, or, with components, only the captions of the named
    // components. False when the file holds no such block.
    static bool applyIdentsPageTexts(QObject *page, const QString &fileName, const QStringList &components = {});
    // The identity's own cells are arranged as the IoT block (heirs only).
    virtual bool identBlockLayout() const { return false; }

    // The identity-level cells of identity n (the IoT page places them
    // elsewhere in its band).
    virtual QString getIdentAddressText(int n) const;
    virtual void setIdentAddressText(int n, const QString &text);
    virtual bool getIdentPocsagValid(int n) const;
    virtual void setIdentPocsagValid(int n, bool value) {}
    // The identity type's index "0", "1", "2" and its special-address code.
    virtual QString getIdentCategoryText(int n) const;
    quint8 getIdentCategory(int n) const;
    virtual void setIdentCategoryText(int n, const QString &text);
    virtual QString getIdentNameText(int n) const;
    virtual void setIdentNameText(int n, const QString &text);
    virtual bool getIdentPrio(int n) const;
    virtual void setIdentPrio(int n, bool value);
    virtual bool getIdentCrescendo(int n) const;
    virtual void setIdentCrescendo(int n, bool value);

    // Whether the page's column is shown (its width and the model's rule).
    bool isColVisible(int col) const;
    bool textFiltersColVisible() const;
    bool profilesColVisible() const;
    // The model's identity count cannot be changed on the page.
    bool identCountFixed() const;
    // The cell kind (TIdentCellKind) of a column at a band offset.
    static int cellKind(int col, int offset);
    // The band merge holding (col, offset), -1 for none.
    static int bandMergeOf(int col, int offset);
    static const std::vector<std::array<int, 4>> &bandMerges();
    static const std::vector<std::array<int, 4>> &headerMerges();

    // ------------------------------------------------ fill and write-back
    void fillFromImage();
    virtual void identToRows(int n);
    // The cells of a sub-address that only some pages show: from the
    // sub-address into row r, and back.
    virtual void subAddressExtrasToRow(const TSousAdresse &, int /*n*/, int /*k*/, int /*r*/) {}
    virtual void rowToSubAddressExtras(TSousAdresse &, int /*n*/, int /*k*/, int /*r*/) {}
    void identRowsToImage(int n);
    void subAddressToImage(int n, int k);
    void rowToImage(int row, bool repaint = true);
    void subAddressRowToImage(int row);
    void allIdentsToImage();
    // Every used identity written back (the sweep test's write-back).
    void writeBackAllRows() { allIdentsToImage(); }
    void checkIdentAddresses(bool force);
    // The address check of a band's text (identity validity, model rule).
    virtual bool addressAccepted(int n) const;

    // ------------------------------------------------------------ editing
    virtual bool isCellDisabled(int ACol, int ARow) const;
    virtual bool isCellSelectable(int ACol, int ARow) const;
    // The identity's own cells drawn over several are one cell each: the
    // address, the type, the name with its label, each labelled tick with
    // its label, the ring tone and the volume with the label above them,
    // and the cells over the band (sequence, slot).
    TGridRect valueCellArea(int ACol, int ARow) const override;
    // A click on a cell (what the grid's selection does).
    virtual void clickCell(int ACol, int ARow);
    virtual void setBlockBooleanForAllIdents(bool value);
    // What the page keeps of the personalisation beside the image (entries
    // the image has no place for), as a text to compare; base: nothing.
    virtual QString keptBesideImage() const { return {}; }
    void setColumnForAllIdents(int ACol, bool value);
    void rowCopy(int ARow);
    void rowCut(int ARow);
    void rowPaste(int ARow);
    // Sets the number of used identities (the count editor's Enter);
    // nothing on a fixed count or an empty text.
    void setIdentCount(const QString &text);
    void updateCountButtons();
    // Scrolls to identity m (1-based) when the text names a used one.
    void searchIdent(const QString &text);
    // After a successful write: identity 1's address + 1 (skipping the
    // addresses the model refuses), stored, persoModified.
    void incFirstIdent();
    bool incOptionChecked() const;
    void clearIdentCopyIndex() { identCopyIndex = -1; }
    QString getMemoIdentRows(int col, int row) const;
    void setMemoIdentRows(int col, int row, const QString &text);
    // Empties the cut store of the page that holds one (model change).
    static void clearIdentsClipboard();

    // What the identities pages offer for the run rather than for a model
    // or a personalisation: stored nowhere, as a start makes them, and the
    // same on every identities page (POCSAG, IoT, reduced) whichever model
    // it was chosen on.
    struct TSessionOptions {
        bool incFirstIdent = false; // "Incrémentation de l'identité 1 ..."
        int ringToneForTest = 1;    // the "Test de sonnerie" choice (1..)
    };
    static TSessionOptions &sessionOptions();
    // A start of the program: the options as a start makes them.
    static void resetSessionOptions() { sessionOptions() = {}; }

    // The model's address rule on a decimal text: FLEX on the FLEX models,
    // RIC on the others.
    static bool addressTextValid(const QString &text, TSoftMode model);
    // The page's check of the image (the main window's full check): every
    // used identity (identity 1 always, the others when valid) has an
    // address the model takes, and a priority identity has a ring tone on
    // each of its sub-addresses.
    static bool identitiesValid(TVorloE2P &image);
    // A priority identity's sub-address k has no ring tone of its own.
    static bool priorityWithoutRingTone(const TIdentite &ident, int k);

    // The next address after an increment of address on the model.
    static quint32 nextIdentAddress(quint32 address, TSoftMode model);
    // The same by rule: FLEX (1..2031614, then 1) or RIC.
    static quint32 nextIdentAddress(quint32 address, bool flexRule);

    // ------------------------------------------------------------ legend
    QString legendText(int col) const;
    static int columnPicture(int col, TSoftMode model);
    TidentsHelpForm *buildLegend(bool show);
    static QPointer<TidentsHelpForm> identsHelpForm;
    // The number cell of identity n shows the encryption mark.
    bool showsCryptMark(int n) const;

protected:
    // The row under the last left press on the grid (-1 once taken or
    // released): the grid makes a value drawn over a band's rows one cell,
    // chosen by its first row, where an editor opens on the row pressed.
    int FPressedRow = -1;

    void finishCreate() override;
    // The run's options shown as they stand (another identities page may
    // have changed them).
    void showEvent(QShowEvent *event) override;
    void showSessionOptions();
    QString GridShowHint(int ACol, int ARow) override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridFixedCellClick(int ACol, int ARow) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    void GridKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void textEditorChange() override;
    bool textEditorCharValidate(QChar c) override;
    bool textEditorTextValidate() override;
    void textEditorKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void backLightColorsListBoxClick() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Places the header's boxes and check boxes in the header's width.
    void layoutHeaderControls();
    // Where an error mark asked for a cell is kept (the IoT block keeps
    // some marks on another cell of the band).
    virtual QPoint errorCellOf(int col, int row) const { return {col, row}; }

    TVorloE2P *image() const;
    TSoftMode model() const;
    bool isATMega() const;
    bool isFlex5() const;
    bool isBool(int col, int row) const;
    void setBool(int col, int row, bool value);
    // An identity's own cell, named: identCell(n, cellOf("name")).
    QString identCell(int n, jov::pages::identity::TIdentCell cell) const;
    void setIdentCell(int n, jov::pages::identity::TIdentCell cell, const QString &text);
    bool identBool(int n, jov::pages::identity::TIdentCell cell) const;
    void setIdentBool(int n, jov::pages::identity::TIdentCell cell, bool value);
    // Identity 1 always, the others when valid.
    bool identEnabled(int n) const;
    void applyModelColumnRules();
    // The LED ticks of a sub-address, which the model's image may keep no
    // place for (the IoT models): greyed there.
    bool subAddressLedUnheld(int ACol) const;
    bool FSubAddressLedsHeld = true;
    void fillBandLabels(int n);
    // Opens list over the cell (and up to col2) in its shape, item selected.
    void openListEditor(TJOVListBox *list, int col, int row, int col2, const jov::pages::TListShape &shape, int selected);
    // Draws LED choice k (none, top, bottom, both).
    std::function<void(QPainter &, int, const QRect &)> FLedItems;
    int FTextEditorTag = 0;
    QString FEditorBefore;
    std::array<QPixmap, 36> FPictures;
    std::array<QPixmap, 36> FSmallPictures;

    void foldIdentBand(int n);
    void markCell(int col, int row, const QString &hint, bool inError);

private:
    void subAddressRowToIdent(TIdentite &ident, int n, int k);
    bool priorityRowFails(int n, int k, bool atFill, const TIdentite &ident) const;
    void setBandPriorityMarkers(int n, bool failed);
    void rebuildSubAdrTypeList();
    void rebuildTestSoundList();
    void listChosen(TJOVListBox *list);
    void msgPredefClose(bool store);
    void mouseDownOnGrid(QMouseEvent *event);
    // The pointer over the grid: the hand over what a click changes, column
    // sizing over the right edge of the sub-address type and the two
    // message columns in the header.
    void GridMouseMove(const QPoint &pos);
    bool isSizableColumnBorder(const QPoint &pos) const;
    void drawHeaderCell(QPainter &p, int ACol, int ARow, const QRect &rect);
    void drawNumberCell(QPainter &p, int ARow, const QRect &rect);
    void drawValueCell(QPainter &p, int ACol, int ARow, const QRect &rect);
    QString predefMessageText(int m) const;
    void copyBand(int fromRow, int toRow);

    // Identities are written back in a batch: the profiles page is checked
    // once, after it.
    bool FWriteBackBatch = false;
    QPoint FListCell{-1, -1};
    // Per fill: the text filters and profiles that are enabled.
    std::array<bool, filterColCount> FFilterEnabled{};
    quint64 FEnabledProfiles = 0;
    std::array<QString, 108 * 4> FMemoIdentRows;
    QPixmap FCryptImage;
    QPixmap FNoVibratorImage;
    QPixmap FNoCustomParamImage;
};
