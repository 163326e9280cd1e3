#pragma once
// TmainForm: the program's main window. A caption bar with the distributor
// logo, the six menu buttons (the data module's menus), the search box and
// the documentation button; a left panel with the lock pictures, the pager
// password, the pager picture and the large command buttons (50 or 118
// pixels wide); the page area with the page tree, the page shown and the
// status bar; and the tray icon that carries the pages' error balloons.
//
// The window does not own the data module or the dialogue controller; it
// is the data module's host. Start-up finishes in its first show (last
// model and language from the settings, splash window freed) and its first
// timer tick (borderless and maximised, the firmware file named on the
// command line); Timer1 then serves as the error-balloon timer.
//
// Pages: the page table holds the current model's pages by slot; a tree
// node's reference is a slot. Pages are created by their own libraries and
// handed to the window with addPage (they then follow every language
// switch).
#include "mainDataModule.h"
#include "pageCatalog.h"
#include "shellPage.h"

#include "controls/JOVEdit.h"
#include "link/VorloSoftFile.h"
#include "link/serialModuleHost.h"
#include "pages/base/pageHost.h"
#include "pages/base/modelForm.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <array>
#include <functional>
#include <memory>
#include <string_view>

class QLabel;
class QLineEdit;
class QMouseEvent;
class QSystemTrayIcon;
class TerrorBalloon;
class QRubberBand;
class QSplitter;
class QTreeWidgetItem;
class TJOVButtonedEdit;
class TJOVSpeedButton;
class TJOVTreeNode;
class TJOVTreeView;
class TOpenDialog;
class TmenuFrame;
class TserialModule;
class TupdateCommands;
class TdocViewer;
class TmenuBarKeys;
struct TLanguageFileError;
class TVorlo;

// Interface languages, in the order of their codes.
enum TLanguage : int { french = 0, english, german, german_swiss, ductch, dutch_belgian };

class TmainForm : public TmodelForm, public TmainDataModuleHost
{
    Q_OBJECT
public:
    // Builds and finishes the window (FormCreate, Loaded); the data module
    // gets it as its host.
    static TmainForm *createMainForm(TmainDataModule &dataModule, TserialModule *serialModule);
    ~TmainForm() override;

    // --- Components ----------------------------------------------------------
    QLabel *CaptionDisplayPanel = nullptr;
    QLabel *mainLogoImage = nullptr;
    QLabel *testImage = nullptr;
    QWidget *menuPanel = nullptr;
    QWidget *menuFlowPanel = nullptr;
    TJOVSpeedButton *fileMenuSpeedButton = nullptr;
    TJOVSpeedButton *pagerMenuSpeedButton = nullptr;
    TJOVSpeedButton *modeMenuSpeedButton = nullptr;
    TJOVSpeedButton *toolsMenuSpeedButton = nullptr;
    TJOVSpeedButton *optionsMenuSpeedButton = nullptr;
    TJOVSpeedButton *helpMenuSpeedButton = nullptr;
    TJOVButtonedEdit *searchEdit = nullptr;
    QWidget *documentationFlowPanel = nullptr;
    TJOVSpeedButton *documentationJOVSpeedButton = nullptr;

    QWidget *leftPanel = nullptr;
    QWidget *leftTopPanel = nullptr;
    QLabel *lockImage = nullptr;
    QLabel *noLockImage = nullptr;
    // The pager password typed for the run (whichever model is chosen): a
    // model's length limits typing and what the link sends, never the text
    // kept.
    TJOVFilteredLineEdit *passwordEdit = nullptr;
    QWidget *vorloImagePanel = nullptr;
    QLabel *vorloImage = nullptr;
    QWidget *btnPanel = nullptr;
    TJOVSpeedButton *quitBtn = nullptr;
    TJOVSpeedButton *updateBtn = nullptr;
    TJOVSpeedButton *progBtn = nullptr;
    TJOVSpeedButton *readBtn = nullptr;
    TJOVSpeedButton *S2P256SpeedButton = nullptr;
    QWidget *retractedBtnPanel = nullptr;
    TJOVSpeedButton *exitSpeedButton = nullptr;
    TJOVSpeedButton *updateFlashSpeedButton = nullptr;
    TJOVSpeedButton *progE2PSpeedButton = nullptr;
    TJOVSpeedButton *readE2PSpeedButton = nullptr;
    TJOVSpeedButton *S2P256LittleSpeedButton = nullptr;
    QLabel *leftArrowImage = nullptr;
    QLabel *rightArrowImage = nullptr;

    QWidget *mainPanel = nullptr;
    TJOVTreeView *choiceTreeView = nullptr;
    QWidget *choiceTreeViewSizeCdePanel = nullptr;
    // The splitter's line: while the size panel is dragged it shows where
    // the tree will end; the tree takes its new width once, at the release.
    QRubberBand *choiceTreeViewSplitterLine = nullptr;
    QLabel *treeViewRetractTool = nullptr;
    QWidget *pageArea = nullptr;
    QWidget *statusBarPanel = nullptr;
    QLabel *comPortImage = nullptr;
    QLabel *statusPanel = nullptr;
    QLabel *persoFileNameLabel = nullptr;
    QLabel *selectedSoftLabel = nullptr;
    // Null where the desktop has no tray; the balloons are then shown
    // beside the cell by ErrorBalloon (made at the first one).
    QSystemTrayIcon *TrayIcon = nullptr;
    TerrorBalloon *ErrorBalloon = nullptr;
    // The title of every error balloon: the window's caption as the
    // window's creation left it ("JOVpagers - JOVWORKS", the distributor's
    // names after branding), not the model's caption that the first show
    // and every model change put there later.
    QString balloonTitle;

    // --- State -----------------------------------------------------------------
    TVorlo *Vorlo = nullptr;
    bool persoModified = false;
    TLanguage language = french;
    bool currentSoftModeModified = false;
    TshellPage *FCurrentFrame = nullptr;
    bool leftPanelRetracted = false;
    bool reStartApp = false;
    QString restartParam;
    QString MapFile;
    bool BrowserInitialized = false;
    QString softFileName, selectedSoftName, persoFileName;
    // The loaded firmware file: its first product identifier (-1 none) and
    // its version text, which the firmware write checks.
    int softFileProductId = -1;
    QString softFileVersion;
    // The distributor plug-in is bound (firmware of twin models accepted).
    bool distributorPluginOk = false;
    // The Sigfox settings (KEY, ID and PAC bytes) that the Sigfox command
    // hands to the plug-in when it writes them.
    QByteArray sigfoxParameters;
    // The melody the ring-tone page plays on the pager.
    QByteArray testMelody;
    // What the shell does when a pager dialogue has ended (the pager
    // commands set it).
    std::function<void(const TdialogueOutcome &)> onDialogueEnded;
    int memoTreeViewSelectedRef = 0;
    bool testRecipientsMessagesFieldsInProgress = false;
    // The tree's stored width (choiceTreeViewWidth, default 200).
    int choiceTreeViewWidth = 200;
    // Press, move and release on the tree's size panel.
    void choiceTreeViewSizeCdePanelDrag(QMouseEvent *mouse);
    // Page names by slot.
    QStringList sheetsNames;
    // The model's pages by slot (null: no page).
    std::array<TshellPage *, pageSlotCount> pageTable{};

    TmainDataModule &dataModule() const { return FDataModule; }
    TserialModule *serialModule() const { return FSerialModule; }

    // --- Pages ------------------------------------------------------------------
    // A page the window holds from now on (placed hidden in the page area,
    // translated at every language switch, in the order added).
    void addPage(TshellPage *page);
    // A page's widget joins the page area, hidden (when the page is made).
    void placePageWidget(QWidget *widget);
    const QList<TshellPage *> &pages() const { return FPages; }
    void showFrame(TJOVTreeNode *node);
    void choiceTreeViewChange(QTreeWidgetItem *node);
    void choiceTreeViewUpdate();
    TJOVTreeNode *getChoiceTreeViewItemByReference(int reference) const;
    // Rebuilds the tree from the page table and the page names.
    void buildChoiceTreeView();
    // The node a fresh tree selects: the first node, or its first child
    // when it has children (a group node shows no page); null when the
    // tree is empty.
    QTreeWidgetItem *firstPageNode() const;

    // --- Search -----------------------------------------------------------------
    void searchEditRightButtonClick();
    void searchEditChange();
    // 0 none, 1 the page (or a page node's caption) holds the text, 2 only
    // the caption of a node without a page.
    static int searchMark(const TJOVTreeNode *node);

    // --- Panels -----------------------------------------------------------------
    void retractLeftPanel(bool retract, bool relayout);
    void choiceTreeViewRetract(bool retract);
    void treeViewRetractToolClick();

    // --- Language ---------------------------------------------------------------
    QString getLanguageFileName(int language) const;
    void loadLanguage(const QString &fileName);
    static const std::array<const char *, 6> &languageCodes();

    // --- Start-up and closing ----------------------------------------------------
    // The first tick's command-line step: the first argument that names an
    // existing firmware file is opened and selects its model.
    void openCommandLineSoftFile(const QStringList &arguments);
    // --- Firmware files (mainFormSoft.cpp) ------------------------------------------
    // The firmware image that an upgrade writes (0xFF before each load).
    TFlashBufferPtr flashBuffer = newZeroFlashBuffer();
    TOpenDialog *openSoftFileDialog = nullptr;
    // Loads a firmware file into flashBuffer, for the current model; asks
    // for the file when the name is empty. True when loaded.
    bool loadSoft(bool openWaitForm, const QString &fileName);
    // The firmware file's test events for the current model.
    bool softFileTestCpuName(TVorloSoftFile *sender, const QString &cpu);
    bool softRev2FileTestId(TVorloSoftFile *sender, quint32 productId);
    bool softRev2FileTestSoftName(TVorloSoftFile *sender, const QString &name);
    // Writes buffer as a firmware file through sender and reports it; an
    // empty name writes "Test" + the sender's file name beside it.
    bool saveSoft(TVorloSoftFile *sender, const quint8 *buffer, const QString &fileName, quint32 bufferSize);
    // The status bar follows the three file names.
    void setSoftFileName(const QString &name);
    void setSelectedSoftName(const QString &name);
    void updateFileStatus();
    // The firmware commands.
    void updateFlashWithFileActionExecute();
    void updateFlashActionExecute();
    void insertLogoInSoftActionExecute();
    void startSoftUpdate();
    // The error balloon of a page (20 s), ended 3 s later by Timer1; place
    // is the cell it is about (global coordinates), where the balloon shows
    // on a desktop without a tray.
    void showErrorBalloon(const QString &text, const QRect &place = QRect());
    // A page's signal cleared (the value acceptable again, or its editor
    // closed): the balloon ends at once.
    void clearErrorBalloon();
    // The refusal signalled met again while its editor is open: where there
    // is no tray its balloon shows beside the editor again, for its whole
    // time (the tray's balloon shows once).
    void errorBalloonRepeated(const QString &text, const QRect &place);
    void mainFormErrorHintTimerExecute();
    // A maximised window that no window manager sized takes the screen's
    // available area.
    void fitMaximizedToScreen();
    // True once the first tick has run.
    bool startupFinished() const { return FStartupFinished; }

    // --- Model selection and page table (mainFormModel.cpp) -----------------------
    // The device objects' model-change handler: rebuilds everything that
    // depends on the model.
    void VorloSoftModeChanged(QObject *sender, TSoftMode model);
    void initSheetsNames(bool initial);
    // Loads the model's default personalisation; true when one was loaded.
    bool loadDefaultPerso();
    void afterSoftImported(TSoftMode importFrom);
    // Makes every page of the page catalog once (start-up).
    void createCatalogPages();
    // Frees them (the window's end).
    void freeCatalogPages();
    // The page the catalog made under that name, or null.
    TshellPage *catalogPage(const QString &name) const;
    // The label of a named row of the page of that catalog name, in the
    // language shown; empty when there is no such page or row.
    QString pageRowLabel(const QString &page, std::string_view row) const;
    // The reduced page set chosen at start-up (none: the normal pages).
    TreducedPageSet reducedPageSet = TreducedPageSet::none;
    // The device objects report their model changes to the window (true)
    // or to nobody (false, when the window goes).
    void attachSoftModeHandlers(bool attach);
    // The host the pages work with.
    TPageHost &pageHost();
    // The main window's page that shows this widget, or null.
    TshellPage *shellPageOf(const QWidget *pageWidget) const;
    // The tree hands the wheel and the navigation keys to the shown page's
    // grid while that grid has the focus.
    void connectTreeToPages();

    // --- Personalisation files (mainFormPerso.cpp) ------------------------------------
    // The open and save dialogs; their filters are templates ("Personnalisations
    // "%s"|...") that the language files translate.
    TOpenDialog *OpenCustomFileDialog = nullptr;
    TOpenDialog *saveCustomFileDialog = nullptr;
    // The model of the file being imported.
    TSoftMode importedSoftMode = TSoftMode(0);
    // The file commands.
    void openFileActionExecute();
    void importFileActionExecute();
    // The ring-tone page shows no ring tone (before a read, an open or an
    // import).
    void clearRingToneSelection();
    void saveFileActionExecute();
    void saveFileAsActionExecute();
    void saveAsDefaultActionExecute();
    // The open dialog, the name check and the load; true when loaded.
    bool readPersoFile(bool messageForOk);
    bool importPersoFile();
    bool openPersoFile(bool messageForOk, bool isImport);
    // Validates a file and loads it into the image; true when loaded. A
    // default personalisation that does not fit is ignored without a word;
    // a refused file leaves the image and the modification flag as they were.
    bool loadAPersoFile(const QString &fileName, bool isDefaultPerso, bool isImport);
    // The save-as dialog, then the file.
    bool savePerso();
    // Writes the personalisation; true when written.
    bool savePersoAs(const QString &fileName, bool isDefaultFile);
    // Corrects the sub-addresses' ring-tone numbers; true when nothing was
    // corrected.
    bool openOrReadVerify();
    void setPersoFileName(const QString &name);
    // Sets the modification flag; the save command follows it.
    void setPersoModified(bool modified);
    // Gives the device object a time-zone name from the image when it has
    // none; withSummerTime also refreshes the image's summer-time flag.
    void derivePagerTimeZone(bool withSummerTime);
    // The pager keeps a time zone (the button model has none: the bytes
    // where the others keep it mean something else there).
    static bool modelTakesTimeZone(int model) { return model != SMVorloButton; }

    // --- Pager commands (mainFormPager.cpp) ---------------------------------------------
    // The alarm the sound test plays (the identities page's ring-tone box + 1).
    int anAlarmForExec = 1;
    void readE2PActionExecute();
    void progE2PActionExecute();
    void initPersoActionExecute();
    void readSerialNumberActionExecute();
    void progLoraKeysActionExecute();
    void testSoundActionExecute();
    void stopTestSoundActionExecute();
    void comPortSelectActionExecute();
    // After a read: the model's fixed bytes, the clock, the image check, the
    // first page, the pager's time zone, every page tested; true when the
    // image needed no correction.
    bool completeImageAfterRead();
    // The cradle port is closed (double click on the port status) unless a
    // dialogue runs.
    void statusBarPanelDblClick();

    // --- Validation state (mainFormValidation.cpp) --------------------------------
    void testTreeNode();
    // The node checks of a tree just built (at start they wait for the
    // window's first paint).
    void requestTreeNodeChecks();
    void updateSaveAndProgEnabled(bool forcedError);
    void updateChoiceTreeViewItemWithChildrenErrors(int reference, bool lastTestOk);
    void updateConfigErrors(bool lastTestOk);
    void updateGPRSErrors(bool lastTestOk);
    void updatePocsagErrors(bool lastTestOk);
    void updateVeskTXErrors(bool lastTestOk);
    void testUsedRecipients();
    void testRecipientsMessagesFields(TshellPage *byFrame);
    void testVeskKbd();
    void testCradleSignaling(TshellPage *sender, bool senderTestOk);
    void testProfils(TshellPage *sender);
    // After a successful write: whether the identities page asks for the
    // increment of identity 1, and that increment (the page in slot 0).
    bool incFirstIdentChecked() const;
    void incFirstIdent();
    void afterPersoModified();
    void OnFramesModified(int deletedReference, int addedReference, int attachMode);
    // A node's state picture: 1 in error, -1 none.
    static int treeNodeState(const QTreeWidgetItem *node);
    void setTreeNodeState(QTreeWidgetItem *node, int stateIndex);
    // A page's check, run on the page of a slot (false: the check failed).
    using TpageTest = std::function<bool(TshellPage &)>;
    // Runs test on the slot's page when the slot holds one: the node is reset
    // first when reset is set, marked when the test fails. False when it
    // failed; true when it passed or did not run.
    bool runPageCheck(int slot, const TpageTest &test, bool reset);

    // --- Model-specific fixed bytes (mainFormFixedBytes.cpp) -----------------------
    // imageGoesOut: a save or a program of the image the pages show, which
    // keeps what a record's type leaves unused.
    void setFixedVorloBytes(bool displayOptionsCompatibility, bool imageGoesOut = false);

    // --- Menu pages in the page area (mainFormMenuPages.cpp) ------------------------
    // The per-model options command: shows the options page in place of the
    // tree's pages, with the commands suspended.
    void modesOptionsExecute();
    // Closes the menu page shown. With either flag set (encryption page)
    // only the deferred key sending is armed (differedKeySending).
    void closeMenuFrameHandle(bool sendBoskryptParams, bool sendBoskryptKeys);
    // Frees a menu page left in the page area.
    void freeMenuFrames();
    // Shows a menu page in the page area in place of the tree's pages, with
    // the commands suspended and the tree collapsed.
    void showMenuFrame(TmenuFrame *page);
    // The menu page shown in the page area, or null.
    TmenuFrame *menuFrame() const { return FMenuFrame; }
    // Armed by closeMenuFrameHandle with a flag set (allKeys: sendBoskryptKeys).
    std::function<void(bool allKeys)> differedKeySending;

    // --- Updates, documentation and the about box (mainFormUpdate.cpp) ----------
    TupdateCommands *updateCommands = nullptr;
    void createUpdateCommands();
    // The first show's check for a new version (autoUpdate).
    void startAutomaticUpdateCheck();
    // The documentation panel and its manual.
    TdocViewer *docViewer = nullptr;
    void loadDocumentation(bool force);
    void setPdfNamedDest();
    // Shrinks the page area for the documentation panel when it is shown.
    void layoutDocPanel();
    // The about command (the program restarts after an uninstall).
    void about();
    // The system-information window over what the data module gathered.
    void systemInfoActionExecute();

    // --- TmainDataModuleHost -----------------------------------------------------
    void testActiveCtrl() override;
    bool testPersoModified() override;
    TSoftMode currentSoftMode() override;
    void selectSoftMode(TSoftMode mode, bool notify) override;
    void setLanguage(int language) override;
    void noPasswordChanged() override;
    // Whether the pager password is offered: the user's switch allows it and
    // the model has one (the button model has none).
    bool passwordInForce();

    // --- TmodelForm --------------------------------------------------------------
    void setCaption(const QString &caption) override;
    void getWithOutListForMultilanguage(QStringList *list) override;
    void doClose() override;

Q_SIGNALS:
    // The window has closed (its close query agreed): the message loop ends.
    void mainWindowClosed();

protected:
    TmainForm(TmainDataModule &dataModule, TserialModule *serialModule);
    void FormCreate() override;
    void Loaded();
    void FormShow() override;
    // The caption's text: white and bold while the window is active, grey
    // and plain while another is.
    void FormActivate() override;
    void FormDeactivate() override;
    void Timer1Timer() override;
    void FormCloseQuery(bool &canClose) override;
    void FormClose(TCloseAction &action) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCaptionBar();
    void buildLeftPanel();
    void buildPageArea();
    void layoutLeftPanel();
    void mainFormTimerExecute();
    // Pops up a title's menu; Left and Right in it go on to the menu before
    // or after. byKeys: its first item current.
    void popupMenuOf(TJOVSpeedButton *button, bool byKeys = false);
    // The caption bar's keyboard way (F10, Alt) and what its keys reach.
    void createMenuBarKeys();
    void leftArrowImageClick();
    void rightArrowImageClick();
    TmenuBarKeys *FMenuBarKeys = nullptr;
    void updateModeActionsVisibility();
    void executeAction(const char *name);
    void setMenuButtonCaptions();
    void setButtonTextsFromActions();
    void setKeyButtonsLook();
    void setKeyButtonsHints();
    void updateCaptionWithModel();
    void leftPanelResize();
    void applyFrenchBaseline();
    void createSoftFileCommands();
    void createFileDialogs();
    void createPersoFileCommands();
    void createPagerCommands();
    // The command's handler is a member of the window.
    void setCommandHandler(const char *name, void (TmainForm::*handler)());
    // Gauge maximum of a read or a write of the current image.
    void prepareGauge();
    // Runs a program of the program folder with the window hidden until it
    // ends; false when it could not start.
    bool runProgramHidden(const QString &program);
    // What a read replaces, kept until the read has ended: a read that fails
    // leaves the personalisation shown as it was.
    struct TreadSnapshot {
        TVorlo *device = nullptr;
        TSoftMode model = TSoftMode(0);
        QByteArray bytes;
        QString timeZone;
        QString fileName;
        bool modified = false;
        bool taken = false;
    } FReadSnapshot;
    // The logo window over the loaded firmware's logos; true when it closed
    // with OK, or was not to be shown (the logos are then written back).
    bool editSoftLogos(bool show, bool hideCancel, bool *modified);
    void FormDestroy();

    TmainDataModule &FDataModule;
    TserialModule *FSerialModule = nullptr;
    QList<TshellPage *> FPages;
    bool FFirstShow = true;
    bool FCloseConfirmed = false;
    bool FStartupFinished = false;
    bool FInTreeUpdate = false;
    bool FLeftPanelResizedOnce = false;
    // The tree is narrowed for a small window (its own width is kept).
    bool FTreeYielding = false;
    // Dragging the tree's size panel: where it started, and the width then.
    int FTreeDragX = -1;
    int FTreeDragWidth = 0;
    // The French texts of the window and of the data module, applied before
    // every language file so that a file lacking a text leaves it French.
    QStringList FFrenchLines;

    // The menu page shown (options or encryption page).
    TmenuFrame *FMenuFrame = nullptr;
    void connectMenuPages();

    // Model selection and page table.
    void setPageTable();
    void setTransmitterPageNames(TSoftMode model);
    bool FFirstSelection = true;
    // At start the node checks, which make the pages they check, wait until
    // the window has been painted once; asked for meanwhile, they run then.
    bool FNodeChecksAfterPaint = false;
    bool FNodeChecksPending = false;
    void runPendingNodeChecks();
    QHash<QString, TshellPage *> FCatalogPages;
    std::unique_ptr<TPageHost> FPageHost;
    // Default personalisations already reported as refused (name, time and
    // size: a replaced file is reported again).
    QSet<QString> FRefusedDefaultFiles;
    // Language files whose reading stopped at a line naming a property its
    // component lacks: told once a run for each line of each version of a
    // file, in one box for the stops of one reading.
    void languageFileStopped(const QString &fileName, const QString &line, const QString &component);
    void tellLanguageFileStops();
    QSet<QString> FLanguageStopsTold;
    QStringList FLanguageStopsPending;
    std::function<void(const TLanguageFileError &)> FPreviousLanguageNotifier;
};

// The number of identities cannot be changed on the identity pages (set by
// the model selection).
extern bool identCountFixed;

extern TmainForm *mainForm;

// The distributor builder's name for a firmware file with new logos: the
// loaded file's name up to ".JOVsoftrev2" (else ".JOVsoftrev3"), then
// " with logo.JOVsoftrev" and that revision digit, in the same folder.
QString softFileNameWithLogo(const QString &loadedFile);
