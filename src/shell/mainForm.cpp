/*
 * Builds the main window and drives it from start-up to close: caption bar with menus and search,
 * foldable command panel, page tree, page area and status bar. createMainForm constructs the
 * window, registers it with the data module and lets each command group bind its handlers; buttons
 * then run commands by name through the data module. A change of tree node goes through
 * choiceTreeViewChange and choiceTreeViewUpdate to showFrame, which swaps the page in the page
 * area. FormShow picks the model and the language, and one timer first completes the start-up and
 * afterwards takes error messages down. Layout is done by hand in resizeEvent, which other methods
 * also call directly with a null event after changing a panel's width.
 */
#include "mainForm.h"
#include "keyCommands.h"
#include "sigfoxCommand.h"
#include "mainFormHistories.h"
#include "menuBarKeys.h"

#include "commandGlyphs.h"
#include "shellPictures.h"
#include "startApplication.h"
#include "splashWindow.h"

#include "controls/afterFirstPaint.h"
#include "controls/JOVButtonedEdit.h"
#include "controls/JOVEdit.h"
#include "controls/JOVPopupMenu.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVTreeView.h"
#include "controls/StringsMemory.h"
#include "controls/colors.h"
#include "controls/multilanguage.h"
#include "controls/SimiliBtnFrame.h"
#include "link/vorlo.h"
#include "platform/systemTray.h"
#include "errorBalloon.h"
#include "controls/focusStyle.h"
#include "controls/windowActivation.h"
#include "pages/base/currentLanguage.h"
#include "pages/base/helpToolForm.h"
#include "pages/base/menuFrame.h"
#include "pages/base/messageForm.h"
#include "pages/identity/identsGridFrame.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "services/pluginCalls.h"
#include "services/plugins.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "services/switches.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRubberBand>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

// Set by createMainForm before finishCreate and cleared by the destructor if it still points to
// that window. It does not own the window.
TmainForm *mainForm = nullptr;

namespace {
// Bytes run blue, green, red, as colorFromBGR reads them: 0xC7 blue, 0x73 green, 0x01 red, which
// is RGB 1, 115, 199. Passing the number to QColor directly would swap red and blue.
constexpr TColor windowColor = 13071105;   // $C77301
// Must stay the sum of the two heights below, 33 + 25 = 58: resizeEvent puts the menu panel at 33
// with a height of 25 and starts the body where the caption panel ends.
constexpr int captionBarHeight = 58;
constexpr int captionDisplayHeight = 33;
constexpr int menuPanelHeight = 25;
constexpr int leftPanelWide = 118;
constexpr int leftPanelNarrow = 50;
constexpr int statusBarHeight = 28;
constexpr int smallGlyphSize = 32; // the pictures of the folded panel's buttons
constexpr int sizeCdePanelWidth = 16;
// The line shown while the size panel is dragged.
constexpr int splitterLineWidth = 3;
constexpr int treeMinimumWidth = 51; // widths 1..50 are refused
constexpr int splitterMinimum = 52;  // the narrowest a drag of the size panel leaves the tree
constexpr int errorBalloonMs = 20000;
constexpr int errorHintMs = 3000;

// A plain child widget does not paint its own background unless autoFillBackground is set. Both
// roles are filled because ordinary widgets paint with Window, while item views and edit fields
// paint with Base.
void fill(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

// Labels draw with WindowText, buttons with ButtonText and edit fields with Text, so all three
// roles are set and one helper serves each kind of widget.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

// The parent owns the widget made here. getWithOutListForMultilanguage lists many of the same name
// strings, so a renamed widget has to be renamed in that list too.
template<class T>
T *named(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

TJOVSpeedButton *menuButton(QWidget *parent, const char *name)
{
    auto *button = named<TJOVSpeedButton>(parent, name);
    button->ActiveColor = colorFromBGR(0xFF9428);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFixedHeight(menuPanelHeight);
    setTextColour(button, Qt::white);
    return button;
}

// The width leaves out the 4 pixels of margin that the button layouts keep on each side: a large
// button is 118 - 8 = 110 wide, a small one 50 - 8 = 42. A change of those margins has to be
// followed here.
TJOVSpeedButton *commandButton(QWidget *parent, const char *name, bool large)
{
    auto *button = named<TJOVSpeedButton>(parent, name);
    button->ActiveColor = colorFromBGR(0xFF9428);
    button->setAutoRaise(true);
    button->Layout = large ? TButtonLayout::blGlyphTop : TButtonLayout::blGlyphLeft;
    button->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    button->setFixedSize(large ? QSize(leftPanelWide - 8, 62) : QSize(leftPanelNarrow - 8, 40));
    setTextColour(button, Qt::white);
    return button;
}

// ASCII-folded, case-insensitive containment, retried with hyphens as blanks.
bool foldedContains(const QString &foldedText, const QString &where)
{
    // QString::contains answers true for an empty text, so without this test an empty search would
    // mark the whole tree. The caller has already folded foldedText with unicodeToAscii; only the
    // other text is folded here.
    if (foldedText.isEmpty())
        return false;
    const QString folded = unicodeToAscii(where);
    if (folded.contains(foldedText, Qt::CaseInsensitive))
        return true;
    // A search for "AES-128" is tried a second time as "AES 128" and so finds a caption written
    // with a blank. It does not work the other way round: a typed blank does not match a hyphen.
    if (foldedText.contains(u'-')) {
        QString spaced = foldedText;
        spaced.replace(u'-', u' ');
        return folded.contains(spaced, Qt::CaseInsensitive);
    }
    return false;
}

// Holds a node's search result: 0 for no hit, 1 for a hit on a node that has a page, 2 for a
// caption hit on a node without one. showFrame reads it to decide whether the page highlights the
// searched text.
constexpr int searchMarkRole = Qt::UserRole + 1;

// Mark 1 underlines the caption and mark 2 sets it in italics; both turn it red unless the node is
// disabled, which keeps its grey. Writing an empty value to the foreground role removes the node's
// own colour, so the tree's normal one shows again once the mark is cleared.
void setSearchMark(TJOVTreeNode *node, int mark)
{
    node->setData(0, searchMarkRole, mark);
    QFont font = node->font(0);
    font.setUnderline(mark == 1);
    font.setItalic(mark == 2);
    node->setFont(0, font);
    const bool grayed = !(node->flags() & Qt::ItemIsEnabled);
    if (mark != 0 && !grayed)
        node->setForeground(0, colorFromBGR(clRed));
    else
        node->setData(0, Qt::ForegroundRole, QVariant());
}

// Lists the nodes depth first, each parent before its children and siblings in tree order. The
// cast requires that the tree holds TJOVTreeNode items and nothing else. The list is a snapshot
// and must not be kept across a change of the tree.
QList<TJOVTreeNode *> allNodes(const QTreeWidget *tree)
{
    QList<TJOVTreeNode *> nodes;
    std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *item) {
        nodes << static_cast<TJOVTreeNode *>(item);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
    return nodes;
}
} // namespace

// ------------------------------------------------------------------ creation

TmainForm *TmainForm::createMainForm(TmainDataModule &dataModule, TserialModule *serialModule)
{
    // The global pointer and the data module's host are set before finishCreate, so code reached
    // from there can already use either. Loaded comes last and resets FCurrentFrame to null
    // without hiding a page, so no page should be shown through showFrame before this function
    // returns.
    auto *form = new TmainForm(dataModule, serialModule);
    mainForm = form;
    dataModule.setHost(form);
    form->finishCreate();
    form->createSoftFileCommands();
    form->createPersoFileCommands();
    form->createPagerCommands();
    connectHistoryCommands(*form);
    connectKeyCommands(*form);
    connectSigfoxCommand(*form);
    // Quitting closes the window: its close query decides.
    dataModule.setHandler("exitAction", [form] { form->close(); });
    form->createUpdateCommands();
    form->Loaded();
    return form;
}

TmainForm::TmainForm(TmainDataModule &dataModule, TserialModule *serialModule)
    : TmodelForm(nullptr), FDataModule(dataModule), FSerialModule(serialModule)
{
    setObjectName(QStringLiteral("mainForm"));
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(11);
    setFont(verdana);
    setMinimumSize(800, 550);
    fill(this, colorFromBGR(windowColor));
    setWindowIcon(QIcon(QPixmap::fromImage(programIcon())));
    // The identities pages' options of the run start as a start makes them.
    TidentsGridFrame::resetSessionOptions();
    buildCaptionBar();
    buildLeftPanel();
    buildPageArea();
    createMenuBarKeys();
    // The lambda captures this window, so it must not outlive it. The notifier found here is kept
    // and the destructor puts it back.
    FPreviousLanguageNotifier = setLanguageFileErrorNotifier([this](const TLanguageFileError &stop) {
        languageFileStopped(stop.fileName, stop.line, stop.component);
    });
}

TmainForm::~TmainForm()
{
    // The earlier notifier returns first, so an error in a language file can no longer reach a
    // window that is being taken apart. Pages are freed before FormDestroy, which may start the
    // program again as its last act.
    setLanguageFileErrorNotifier(std::move(FPreviousLanguageNotifier));
    attachSoftModeHandlers(false);
    freeCatalogPages();
    FormDestroy();
    // Both registrations are withdrawn only while they still name this window; if another one has
    // taken its place in the meantime, that one stays registered.
    if (FDataModule.host() == this)
        FDataModule.setHost(nullptr);
    if (mainForm == this)
        mainForm = nullptr;
    // The bar's keys watch the application's events: not the window's end.
    delete FMenuBarKeys;
    FMenuBarKeys = nullptr;
}

void TmainForm::buildCaptionBar()
{
    CaptionPanel->resize(CaptionPanel->width(), captionBarHeight);
    CaptionPanel->setCaptionSensitive(true);

    CaptionDisplayPanel = named<QLabel>(CaptionPanel, "CaptionDisplayPanel");
    CaptionDisplayPanel->setAlignment(Qt::AlignCenter);
    QFont captionFont = CaptionDisplayPanel->font();
    captionFont.setBold(true);
    captionFont.setPixelSize(13);
    CaptionDisplayPanel->setFont(captionFont);
    setTextColour(CaptionDisplayPanel, Qt::white);
    fill(CaptionDisplayPanel, colorFromBGR(windowColor));
    // This label and menuFlowPanel cover the caption panel, so the mouse meets them first.
    // eventFilter hands their events to captionPieceMouseEvent; mouse tracking delivers moves
    // while no button is held as well.
    CaptionDisplayPanel->installEventFilter(this);
    CaptionDisplayPanel->setMouseTracking(true);

    mainLogoImage = named<QLabel>(CaptionDisplayPanel, "mainLogoImage");
    mainLogoImage->setGeometry(6, 2, 98, 29);
    testImage = named<QLabel>(CaptionDisplayPanel, "testImage");
    testImage->setPixmap(QPixmap::fromImage(testModePicture()));
    testImage->setGeometry(110, 1, 30, 30);
    testImage->hide();

    menuPanel = named<QWidget>(CaptionPanel, "menuPanel");
    fill(menuPanel, colorFromBGR(windowColor));
    auto *menuLayout = new QHBoxLayout(menuPanel);
    menuLayout->setContentsMargins(4, 0, 4, 0);
    menuLayout->setSpacing(2);
    menuFlowPanel = named<QWidget>(menuPanel, "menuFlowPanel");
    menuFlowPanel->installEventFilter(this);
    menuFlowPanel->setMouseTracking(true);
    auto *flow = new QHBoxLayout(menuFlowPanel);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(2);
    fileMenuSpeedButton = menuButton(menuFlowPanel, "fileMenuSpeedButton");
    pagerMenuSpeedButton = menuButton(menuFlowPanel, "pagerMenuSpeedButton");
    modeMenuSpeedButton = menuButton(menuFlowPanel, "modeMenuSpeedButton");
    toolsMenuSpeedButton = menuButton(menuFlowPanel, "toolsMenuSpeedButton");
    optionsMenuSpeedButton = menuButton(menuFlowPanel, "optionsMenuSpeedButton");
    helpMenuSpeedButton = menuButton(menuFlowPanel, "helpMenuSpeedButton");
    for (TJOVSpeedButton *button : {fileMenuSpeedButton, pagerMenuSpeedButton, modeMenuSpeedButton,
                                    toolsMenuSpeedButton, optionsMenuSpeedButton, helpMenuSpeedButton}) {
        flow->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, button] { popupMenuOf(button); });
    }
    searchEdit = named<TJOVButtonedEdit>(menuFlowPanel, "searchEdit");
    searchEdit->setFixedSize(200, menuPanelHeight - 4);
    searchEdit->setImages(FDataModule.popupActionsImageList());
    searchEdit->LeftButton().setImageIndex(0);
    searchEdit->LeftButton().setVisible(true);
    searchEdit->RightButton().setImageIndex(1);
    searchEdit->RightButton().setVisible(true);
    searchEdit->OnRightButtonClick = [this](QWidget *) { searchEditRightButtonClick(); };
    // Clearing the field emits textChanged when it held something, and searchEditChange then
    // removes the marks from the tree and the page. The button needs no clean-up of its own beyond
    // the repaint.
    searchEdit->OnLeftButtonClick = [this](QWidget *) {
        searchEdit->clear();
        choiceTreeView->viewport()->update();
    };
    connect(searchEdit, &QLineEdit::returnPressed, this, &TmainForm::searchEditRightButtonClick);
    connect(searchEdit, &QLineEdit::textChanged, this, [this] { searchEditChange(); });
    searchEdit->installEventFilter(this);
    flow->addSpacing(12);
    flow->addWidget(searchEdit);
    menuLayout->addWidget(menuFlowPanel);
    menuLayout->addStretch(1);
    documentationFlowPanel = named<QWidget>(menuPanel, "documentationFlowPanel");
    auto *docLayout = new QHBoxLayout(documentationFlowPanel);
    docLayout->setContentsMargins(0, 0, 0, 0);
    documentationJOVSpeedButton = menuButton(documentationFlowPanel, "documentationJOVSpeedButton");
    documentationJOVSpeedButton->setText(QStringLiteral("Documentation"));
    docLayout->addWidget(documentationJOVSpeedButton);
    menuLayout->addWidget(documentationFlowPanel);
}

void TmainForm::buildLeftPanel()
{
    leftPanel = named<QWidget>(this, "leftPanel");
    fill(leftPanel, colorFromBGR(windowColor));
    leftPanel->installEventFilter(this);

    leftTopPanel = named<QWidget>(leftPanel, "leftTopPanel");
    fill(leftTopPanel, colorFromBGR(windowColor));
    lockImage = named<QLabel>(leftTopPanel, "lockImage");
    lockImage->setPixmap(QPixmap::fromImage(lockPicture(true)));
    noLockImage = named<QLabel>(leftTopPanel, "noLockImage");
    noLockImage->setPixmap(QPixmap::fromImage(lockPicture(false)));
    passwordEdit = named<TJOVFilteredLineEdit>(leftTopPanel, "passwordEdit");
    passwordEdit->setMaxLength(16);
    // Accepts the printable ASCII characters from blank (0x20) to tilde (0x7E). The star also
    // admits an empty field, which the lock pictures take as no password set. The field owns the
    // validator as its parent.
    passwordEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7E]*")), passwordEdit));
    vorloImagePanel = named<QWidget>(leftTopPanel, "vorloImagePanel");
    fill(vorloImagePanel, colorFromBGR(windowColor));
    vorloImage = named<QLabel>(vorloImagePanel, "vorloImage");
    vorloImage->setPixmap(QPixmap::fromImage(pagerPicture()));
    vorloImage->setCursor(Qt::PointingHandCursor);
    vorloImage->installEventFilter(this);

    btnPanel = named<QWidget>(leftPanel, "btnPanel");
    auto *large = new QVBoxLayout(btnPanel);
    large->setContentsMargins(4, 0, 4, 4);
    large->setSpacing(2);
    readBtn = commandButton(btnPanel, "readBtn", true);
    progBtn = commandButton(btnPanel, "progBtn", true);
    updateBtn = commandButton(btnPanel, "updateBtn", true);
    S2P256SpeedButton = commandButton(btnPanel, "S2P256SpeedButton", true);
    quitBtn = commandButton(btnPanel, "quitBtn", true);
    for (TJOVSpeedButton *button : {readBtn, progBtn, updateBtn, S2P256SpeedButton, quitBtn})
        large->addWidget(button);

    retractedBtnPanel = named<QWidget>(leftPanel, "retractedBtnPanel");
    auto *small = new QVBoxLayout(retractedBtnPanel);
    small->setContentsMargins(4, 0, 4, 4);
    small->setSpacing(2);
    readE2PSpeedButton = commandButton(retractedBtnPanel, "readE2PSpeedButton", false);
    progE2PSpeedButton = commandButton(retractedBtnPanel, "progE2PSpeedButton", false);
    updateFlashSpeedButton = commandButton(retractedBtnPanel, "updateFlashSpeedButton", false);
    S2P256LittleSpeedButton = commandButton(retractedBtnPanel, "S2P256LittleSpeedButton", false);
    exitSpeedButton = commandButton(retractedBtnPanel, "exitSpeedButton", false);
    for (TJOVSpeedButton *button :
         {readE2PSpeedButton, progE2PSpeedButton, updateFlashSpeedButton, S2P256LittleSpeedButton, exitSpeedButton})
        small->addWidget(button);

    // The lambda keeps the pointer, not a copy of the text, so callers must pass string literals.
    // The command is looked up at each click by executeAction.
    const auto bind = [this](TJOVSpeedButton *button, const char *action) {
        connect(button, &QToolButton::clicked, this, [this, action] { executeAction(action); });
    };
    bind(readBtn, "readE2PAction");
    bind(readE2PSpeedButton, "readE2PAction");
    bind(progBtn, "progE2PAction");
    bind(progE2PSpeedButton, "progE2PAction");
    bind(updateBtn, "updateBtnAction");
    bind(updateFlashSpeedButton, "updateBtnAction");
    bind(quitBtn, "exitAction");
    bind(exitSpeedButton, "exitAction");
    // Both sizes of the key button choose their command at the moment of the click: keyPluginKind
    // 2 or 3 opens the Boskrypt parameters, any other value the S2P256 parameters.
    for (TJOVSpeedButton *button : {S2P256SpeedButton, S2P256LittleSpeedButton})
        connect(button, &QToolButton::clicked, this, [this] {
            executeAction(keyPluginKind == 2 || keyPluginKind == 3 ? "setBoskryptParamsAction"
                                                                   : "setS2P256ParamsAction");
        });

    leftArrowImage = named<QLabel>(leftPanel, "leftArrowImage");
    leftArrowImage->setPixmap(QPixmap::fromImage(arrowPicture(true)));
    leftArrowImage->setCursor(Qt::PointingHandCursor);
    leftArrowImage->installEventFilter(this);
    rightArrowImage = named<QLabel>(leftPanel, "rightArrowImage");
    rightArrowImage->setPixmap(QPixmap::fromImage(arrowPicture(false)));
    rightArrowImage->setCursor(Qt::PointingHandCursor);
    rightArrowImage->installEventFilter(this);
}

void TmainForm::buildPageArea()
{
    mainPanel = named<QWidget>(this, "mainPanel");
    fill(mainPanel, Qt::white);

    choiceTreeView = named<TJOVTreeView>(mainPanel, "choiceTreeView");
    choiceTreeView->setHeaderHidden(true);
    choiceTreeView->setRootIsDecorated(true);
    choiceTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt emits itemEntered only while mouse tracking is on; without it the pointing hand set by
    // the handler below would not appear while the mouse merely passes over a node.
    choiceTreeView->setMouseTracking(true);
    choiceTreeView->setFrameShape(QFrame::NoFrame);
    // The selected node in the window's colour while the tree holds the
    // keys, in a light tint of it when it does not.
    setSelectionColours(choiceTreeView, colorFromBGR(windowColor), Qt::white);
    connect(choiceTreeView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { choiceTreeViewChange(current); });
    // The highlighted node is the current one, whose page is shown: a click
    // on a group whose first child took over goes on to select the group
    // as it ends, and is put right here.
    connect(choiceTreeView, &QTreeWidget::itemSelectionChanged, this, [this] {
        QTreeWidgetItem *current = choiceTreeView->currentItem();
        if (!current || choiceTreeView->selectedItems() == QList<QTreeWidgetItem *>{current})
            return;
        // The blocker silences the tree widget's own signals but not its selection model, so the
        // highlight moves to the current node without a further itemSelectionChanged. The repaint
        // is asked for explicitly afterwards.
        const QSignalBlocker blocker(choiceTreeView);
        choiceTreeView->selectionModel()->select(choiceTreeView->currentIndex(),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        choiceTreeView->viewport()->update();
    });
    connect(choiceTreeView, &QTreeWidget::itemEntered, this,
            [this](QTreeWidgetItem *) { choiceTreeView->viewport()->setCursor(Qt::PointingHandCursor); });
    // A width of 0 passes because it stands for the retracted tree. A width of 40 is refused and
    // one of 51 is accepted.
    choiceTreeView->OnCanResize = [](TJOVTreeView *, int &newWidth, int &, bool &resize) {
        if (newWidth >= 1 && newWidth < treeMinimumWidth)
            resize = false;
    };
    choiceTreeView->OnResize = [this](TJOVTreeView *view) {
        const int width = view->width();
        // Only a width chosen by the user is worth storing. Skipped are 0 (retracted), an
        // unchanged width, sizes set during start-up, and the narrower width resizeEvent gives the
        // tree on a small window. Without the last test, making the window small once would
        // overwrite the user's width for good.
        if (width == 0 || width == choiceTreeViewWidth || !FStartupFinished || FTreeYielding)
            return;
        choiceTreeViewWidth = width;
        writeRegString(QString(), QStringLiteral("choiceTreeViewWidth"), QString::number(width));
    };

    connectTreeToPages();
    connectMenuPages();

    choiceTreeViewSizeCdePanel = named<QWidget>(mainPanel, "choiceTreeViewSizeCdePanel");
    fill(choiceTreeViewSizeCdePanel, colorFromBGR(0xF5F0EB));
    treeViewRetractTool = named<QLabel>(choiceTreeViewSizeCdePanel, "treeViewRetractTool");
    treeViewRetractTool->setPixmap(QPixmap::fromImage(retractToolPicture(0)));
    treeViewRetractTool->setCursor(Qt::PointingHandCursor);
    treeViewRetractTool->installEventFilter(this);
    choiceTreeViewSizeCdePanel->setCursor(Qt::SplitHCursor);
    choiceTreeViewSizeCdePanel->installEventFilter(this);
    choiceTreeViewSplitterLine = new QRubberBand(QRubberBand::Line, mainPanel);
    choiceTreeViewSplitterLine->setObjectName(QStringLiteral("choiceTreeViewSplitterLine"));

    pageArea = named<QWidget>(mainPanel, "pageArea");
    fill(pageArea, Qt::white);

    statusBarPanel = named<QWidget>(mainPanel, "statusBarPanel");
    fill(statusBarPanel, Qt::white);
    // Dark text on the white bar, whatever the window's own text colour.
    setTextColour(statusBarPanel, Qt::black);
    auto *status = new QHBoxLayout(statusBarPanel);
    status->setContentsMargins(6, 0, 6, 0);
    status->setSpacing(10);
    comPortImage = named<QLabel>(statusBarPanel, "comPortImage");
    statusPanel = named<QLabel>(statusBarPanel, "statusPanel");
    persoFileNameLabel = named<QLabel>(statusBarPanel, "persoFileNameLabel");
    selectedSoftLabel = named<QLabel>(statusBarPanel, "selectedSoftLabel");
    status->addWidget(comPortImage);
    status->addWidget(statusPanel);
    status->addWidget(persoFileNameLabel, 1);
    status->addWidget(selectedSoftLabel);
    connect(&FDataModule, &TmainDataModule::serialPortStatusChanged, this, [this](bool shown, int com) {
        comPortImage->setVisible(shown);
        comPortImage->setText(shown ? QStringLiteral("COM %1").arg(com) : QString());
    });
}

void TmainForm::FormCreate()
{
    // Puts the finished widgets into their start state. The left panel is folded provisionally,
    // the pages are made, and then the panel takes its stored width. The texts are captured last,
    // when the pages exist and before a language file has been loaded.
    TmodelForm::FormCreate();
    testImage->setVisible(testMode);
    BrowserInitialized = false;
    MapFile.clear();

    // Distributor logo, unless much wider than its area and of another height.
    for (const char *name : {"icon.jpg", "icon.bmp"}) {
        const QString file = programOrDataFile(QLatin1String(name));
        if (!QFile::exists(file))
            continue;
        QImageReader reader(file);
        // The limit is in megabytes. A picture that would need more than 64 MB decoded comes back
        // null from read, and the logo area then stays empty.
        reader.setAllocationLimit(64);
        const QImage logo = reader.read();
        if (!logo.isNull()) {
            const QSize area = mainLogoImage->size();
            // The area measures 98 by 29. A logo of 300 by 60 is left out, being wider than 196
            // and not 29 high; one of 300 by 29 or of 150 by 60 is accepted and scaled to fit with
            // its proportions kept.
            if (!(logo.width() > 2 * area.width() && logo.height() != area.height()))
                mainLogoImage->setPixmap(QPixmap::fromImage(
                    logo.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        }
        break;
    }

    noLockImage->setGeometry(lockImage->geometry());
    noLockImage->setVisible(passwordInForce());
    lockImage->hide();
    setKeyButtonsLook();

    searchEdit->setPlaceholderText(QString());
    searchEdit->LeftButton().setHint(getApplicationString(302));

    bool ok = false;
    const int width = readRegString(QString(), QStringLiteral("choiceTreeViewWidth"), QString()).toInt(&ok);
    // A missing setting, a text that is no number or a width below 51 leaves the member's default
    // in place, so a stored 0 cannot start the program with a tree of no width.
    if (ok && width >= treeMinimumWidth)
        choiceTreeViewWidth = width;
    choiceTreeView->resize(choiceTreeViewWidth, choiceTreeView->height());
    // A reduced page set shows its one page without the page tree.
    reducedPageSet = reducedPageSetSetting();

    language = french;
    statusPanel->clear();
    persoFileNameLabel->clear();
    selectedSoftLabel->clear();
    softFileName.clear();
    persoFileName.clear();
    selectedSoftName.clear();
    comPortImage->hide();

    setMenuButtonCaptions();
    // Separators, including entries whose text is a single hyphen, do not count. A tools menu made
    // up of nothing else would open without a usable command, so its title button is hidden.
    int toolsShown = 0;
    if (FDataModule.toolsMenu()) {
        for (QAction *item : FDataModule.toolsMenu()->actions())
            if (item->isVisible() && !item->isSeparator() && item->text() != QLatin1String("-"))
                ++toolsShown;
    }
    toolsMenuSpeedButton->setVisible(toolsShown > 0);

    FDataModule.checkOptionSwitches();

    // Gives the panel a defined width without touching the visibility of its parts. This is also
    // the call that leftPanelResize lets pass unstored, so the saved width is still intact when it
    // is read further down.
    retractLeftPanel(true, false);
    // The constructor's minimum size of 800 by 550 applies to resize too, so the window becomes
    // 800 by 590 here.
    resize(790, 590);

    if (jov::platform::systemTrayAvailable()) {
        TrayIcon = new QSystemTrayIcon(windowIcon(), this);
        TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
        TrayIcon->setToolTip(applicationName);
        TrayIcon->show();
    }

    createCatalogPages();
    initSheetsNames(true);
    setButtonTextsFromActions();
    // Only the stored text "50", the narrow width, starts the panel folded. A missing setting or
    // any other value opens it wide.
    if (readRegString(QString(), QStringLiteral("leftPanelWidth"), QString()) != QLatin1String("50"))
        retractLeftPanel(false, true);
    else
        retractLeftPanel(true, true);

    searchEdit->setVisible(true);
    documentationJOVSpeedButton->setVisible(true);
    documentationJOVSpeedButton->setEnabled(false);

    createFileDialogs();

    // The French texts, before any language file changes them (the data
    // module keeps its own).
    FFrenchLines.clear();
    QStringList without;
    getWithOutListForMultilanguage(&without);
    saveComponentStrings(this, &FFrenchLines, nullptr, &without);
    // The lambda reads language each time it is called, so the file it names follows later
    // language switches without being registered again.
    setCurrentLanguageFileProvider([this] { return getLanguageFileName(language); });
}

void TmainForm::Loaded()
{
    testRecipientsMessagesFieldsInProgress = false;
    reStartApp = false;
    restartParam.clear();
    FCurrentFrame = nullptr;
    setCaption(applicationName + QStringLiteral(" - ") + companyName);
    if (JOVprodPluginOk())
        setCaption(QStringLiteral("PRODUCTION - ") + Caption());
    // Copied once the production prefix is in place. updateCaptionWithModel later changes the
    // window's caption but leaves this title as it is, so error messages do not carry the model's
    // name.
    balloonTitle = Caption();
    memoTreeViewSelectedRef = 0;
}

void TmainForm::setMenuButtonCaptions()
{
    fileMenuSpeedButton->setText(getApplicationString(44));
    pagerMenuSpeedButton->setText(getApplicationString(80));
    toolsMenuSpeedButton->setText(getApplicationString(85));
    helpMenuSpeedButton->setText(getApplicationString(46));
    modeMenuSpeedButton->setText(getApplicationString(45));
    optionsMenuSpeedButton->setText(getApplicationString(52));
}

void TmainForm::setButtonTextsFromActions()
{
    // Copies hint, caption and picture from the command to the button. text returns a copy, so
    // removing the ampersand leaves the command's own shortcut mark alone. The button does not
    // follow the command afterwards; this has to run again when the commands' texts change. An
    // unknown name leaves the button as it was.
    const auto take = [this](TJOVSpeedButton *button, const char *name, bool caption) {
        QAction *command = FDataModule.action(QLatin1String(name));
        if (!command)
            return;
        button->setToolTip(command->toolTip());
        if (caption) {
            button->setText(command->text().remove(u'&'));
            button->setIcon(command->icon());
        } else {
            // The small buttons have no caption: the command's glyph.
            button->setGlyph(commandPicture(name, smallGlyphSize));
        }
    };
    take(updateFlashSpeedButton, "updateBtnAction", false);
    take(progE2PSpeedButton, "progE2PAction", false);
    take(readE2PSpeedButton, "readE2PAction", false);
    take(exitSpeedButton, "exitAction", false);
    take(readBtn, "readE2PAction", true);
    take(progBtn, "progE2PAction", true);
    take(updateBtn, "updateBtnAction", true);
    take(quitBtn, "exitAction", true);
    setKeyButtonsHints();
}

void TmainForm::setKeyButtonsLook()
{
    // The S2P256 look with the S2P256 plug-in alone or the EuroBOS one, else
    // the Boskrypt look without a caption.
    const bool s2p256Look = keyPluginKind == 1 || euroBosPluginLoaded;
    // Both key commands must be in the command table, whichever plug-ins are installed: the result
    // is used without a test for null.
    const QAction *picture = FDataModule.action(s2p256Look ? QStringLiteral("setS2P256ParamsAction")
                                                           : QStringLiteral("setBoskryptParamsAction"));
    S2P256SpeedButton->setIcon(picture->icon());
    S2P256LittleSpeedButton->setGlyph(
        commandPicture(s2p256Look ? "setS2P256ParamsAction" : "setBoskryptParamsAction", smallGlyphSize));
    // (The Boskrypt look's caption follows the language: setKeyButtonsHints.)
    S2P256SpeedButton->setText(!s2p256Look          ? QString()
                               : euroBosPluginLoaded ? QStringLiteral("AES128/Boskrypt")
                                                     : QStringLiteral("S2P256"));
    // Shown once a model allows a key command.
    S2P256SpeedButton->hide();
    S2P256LittleSpeedButton->hide();
    setKeyButtonsHints();
}

// Three cases: S2P256 alone, the EuroBOS submenu in view, and otherwise Boskrypt. The second uses
// a 6-point font so that the long caption "AES128/Boskrypt" fits the button, and the third takes
// the normal font back. Hint and caption come from translated commands, so this must run again
// after a language switch.
void TmainForm::setKeyButtonsHints()
{
    QString hint;
    if (keyPluginKind == 1) {
        hint = FDataModule.action(QStringLiteral("setS2P256ParamsAction"))->text();
    } else if (FDataModule.menuItem(QStringLiteral("EuroBosAES128SubMenu"))->isVisible()) {
        hint = FDataModule.action(QStringLiteral("setEuroBosKeysAction"))->text();
        QFont small = progBtn->font();
        small.setPointSize(6);
        S2P256SpeedButton->setFont(small);
    } else {
        hint = FDataModule.action(QStringLiteral("setBoskryptParamsAction"))->text();
        S2P256SpeedButton->setFont(progBtn->font());
        // The panel draws captions, not pictures: the Boskrypt look takes
        // its submenu's caption so that the button is not blank.
        if (keyPluginKind != 0)
            S2P256SpeedButton->setText(FDataModule.menuItem(QStringLiteral("BoskryptSubMenu"))->text().remove(u'&'));
    }
    for (TJOVSpeedButton *button : {S2P256SpeedButton, S2P256LittleSpeedButton})
        button->setToolTip(hint.remove(u'&'));
}

// ------------------------------------------------------------------ layout

void TmainForm::resizeEvent(QResizeEvent *event)
{
    // The event is null when retractLeftPanel, choiceTreeViewRetract or a finished drag ask for a
    // new layout. Nothing here may read it, and the base class has to accept null as well.
    TmodelForm::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int captionH = CaptionPanel->height();
    const int border = leftBorder->width();
    // The title ends 4 pixels before the leftmost window button in view. That is the minimise
    // button, or the maximise button when the minimise button is hidden.
    const int buttonsLeft = minimizeSpeedButton->isVisible() ? minimizeSpeedButton->x()
                                                              : maximizeOrRestoreSpeedButton->x();
    CaptionDisplayPanel->setGeometry(0, 0, std::max(0, buttonsLeft - 4), captionDisplayHeight);
    menuPanel->setGeometry(0, captionDisplayHeight, w, menuPanelHeight);
    const int bodyTop = captionH;
    const int bodyH = std::max(0, h - captionH - bottomBorder->height());
    leftPanel->setGeometry(border, bodyTop, leftPanel->width(), bodyH);
    const int mainLeft = border + leftPanel->width();
    mainPanel->setGeometry(mainLeft, bodyTop, std::max(0, w - mainLeft - rightBorder->width()), bodyH);
    const int mw = mainPanel->width();
    const int mh = mainPanel->height();
    const bool reduced = reducedPageSet != TreducedPageSet::none;
    if (reduced) {
        choiceTreeView->hide();
        choiceTreeViewSizeCdePanel->hide();
    }
    // On a small window the tree yields width to the page (at most a third
    // of the page part), so that the page's values stay in reach; it takes
    // its own width back when the window grows.
    const int treeW = reduced || choiceTreeView->width() == 0
                          ? 0
                          : std::min(choiceTreeViewWidth, std::max(treeMinimumWidth, mw / 3));
    const int sizeW = reduced ? 0 : sizeCdePanelWidth;
    const int areaH = std::max(0, mh - statusBarHeight);
    {
        // With a stored width of 300 and a page part 600 wide, the tree gets 600 / 3 = 200. The
        // flag tells the tree's OnResize handler that this is not the user's choice, so 300 stays
        // remembered and returns when the window grows. It is reset as the block ends.
        const QScopedValueRollback<bool> yielding(FTreeYielding, true);
        choiceTreeView->setGeometry(0, 0, treeW, areaH);
    }
    choiceTreeViewSizeCdePanel->setGeometry(treeW, 0, sizeCdePanelWidth, areaH);
    // Centres the 49-pixel picture on the full height including the status bar, not on the tree
    // alone: with a tree area 500 high it sits at (500 + 28 - 49) / 2 = 239.
    treeViewRetractTool->setGeometry(0, (areaH + statusBarHeight - 49) / 2, 15, 49);
    pageArea->setGeometry(treeW + sizeW, 0, std::max(0, mw - treeW - sizeW), areaH);
    layoutDocPanel();
    statusBarPanel->setGeometry(0, areaH, mw, statusBarHeight);
    // madeWidget is null for a page whose widget does not exist yet, and such a page is passed
    // over. showFrame sets the geometry again whenever it shows a page, so one made later still
    // gets the right size.
    for (TshellPage *page : std::as_const(FPages))
        if (QWidget *widget = page->madeWidget())
            widget->setGeometry(pageArea->rect());
    layoutLeftPanel();
}

void TmainForm::layoutLeftPanel()
{
    const int w = leftPanel->width();
    const int h = leftPanel->height();
    // The lock (narrow panel) or the password box (wide panel) on the first
    // line, the pager's picture below them.
    const int topH = leftPanelRetracted ? 130 : 150;
    leftTopPanel->setGeometry(0, 0, w, topH);
    lockImage->setGeometry(leftPanelRetracted ? (w - 24) / 2 : 6, 6, 24, 24);
    noLockImage->setGeometry(lockImage->geometry());
    passwordEdit->setGeometry(34, 8, std::max(0, w - 40), 20);
    const QSize picture = vorloImage->pixmap().size();
    vorloImagePanel->setGeometry((w - picture.width() - 8) / 2, 36, picture.width() + 8, picture.height() + 8);
    vorloImage->setGeometry(4, 4, picture.width(), picture.height());
    // The buttons sit at the bottom, 24 pixels above the edge where the arrow is, but never
    // overlap the top part. Five large buttons need 5 x 62 + 4 x 2 + 4 = 322, so in a panel 500
    // high they start at 154. The layout ignores hidden buttons, so without the key button the
    // need drops to 258 and they start at 218.
    const QSize large = btnPanel->sizeHint();
    btnPanel->setGeometry(0, std::max(topH, h - large.height() - 24), w, large.height());
    const QSize small = retractedBtnPanel->sizeHint();
    retractedBtnPanel->setGeometry(0, std::max(topH, h - small.height() - 24), w, small.height());
    leftArrowImage->setGeometry(w - 18, h - 20, 16, 16);
    rightArrowImage->setGeometry((w - 16) / 2, h - 20, 16, 16);
    leftArrowImage->setVisible(!leftPanelRetracted);
}

void TmainForm::retractLeftPanel(bool retract, bool relayout)
{
    const int wanted = retract ? leftPanelNarrow : leftPanelWide;
    // Without relayout a call that changes nothing ends here. With relayout it always goes on,
    // because the visibility of the lock, the password box and the button sets may be out of date
    // although the width is right.
    if (leftPanel->width() == wanted && leftPanelRetracted == retract && relayout == false)
        return;
    leftPanel->resize(wanted, leftPanel->height());
    leftPanelRetracted = retract;
    if (relayout) {
        rightArrowImage->setVisible(retract);
        // The narrow panel shows by its lock whether a pager password is
        // set; the wide one shows the password box instead.
        lockImage->setVisible(retract && passwordInForce() && !passwordEdit->text().isEmpty());
        noLockImage->setVisible(retract && passwordInForce() && !lockImage->isVisible());
        passwordEdit->setVisible(!retract && passwordInForce());
        btnPanel->setVisible(!retract);
        retractedBtnPanel->setVisible(retract);
    }
    if (isVisible() || relayout)
        resizeEvent(nullptr);
    leftPanelResize();
}

void TmainForm::leftPanelResize()
{
    // The first call comes from the provisional narrow width in FormCreate. Storing it would
    // replace the user's saved width with 50 before FormCreate has read it, so this call only sets
    // the flag.
    if (!FLeftPanelResizedOnce) {
        FLeftPanelResizedOnce = true;
        return;
    }
    const QString stored = readRegString(QString(), QStringLiteral("leftPanelWidth"), QString());
    const QString now = QString::number(leftPanel->width());
    if (stored != now)
        writeRegString(QString(), QStringLiteral("leftPanelWidth"), now);
}

void TmainForm::choiceTreeViewRetract(bool retract)
{
    const int width = choiceTreeView->width();
    // Nothing to do when the tree is already in the wanted state. choiceTreeViewWidth keeps the
    // open width throughout, since the OnResize handler ignores 0; that is where the way back
    // finds it.
    if ((retract && width == 0) || (!retract && width == choiceTreeViewWidth))
        return;
    if (retract) {
        choiceTreeView->resize(0, choiceTreeView->height());
        treeViewRetractTool->setPixmap(QPixmap::fromImage(retractToolPicture(1)));
        treeViewRetractTool->setToolTip(getApplicationString(7));
    } else {
        choiceTreeView->resize(choiceTreeViewWidth, choiceTreeView->height());
        treeViewRetractTool->setPixmap(QPixmap::fromImage(retractToolPicture(0)));
        treeViewRetractTool->setToolTip(getApplicationString(8));
        treeViewRetractTool->show();
    }
    // The tree must have its new width before this call: resizeEvent recognises a retracted tree
    // by its width of 0 and otherwise works from choiceTreeViewWidth.
    resizeEvent(nullptr);
}

void TmainForm::treeViewRetractToolClick()
{
    choiceTreeViewRetract(choiceTreeView->width() != 0);
}

namespace {
// The widest the tree may become: the page area keeps 52 pixels (of a
// window of the minimum width while the window is not laid out yet).
int treeMaximumWidth(const QWidget *mainPanel)
{
    // Before the first layout the panel's width means nothing, so at least 800 - 118 = 682 is
    // assumed, which allows a tree of 682 - 16 - 52 = 614. The result therefore stays above
    // splitterMinimum, as std::clamp needs in the drag code. A main panel of 1000 allows 932.
    const int room = std::max(mainPanel->width(), 800 - leftPanelWide);
    return std::max(treeMinimumWidth, room - sizeCdePanelWidth - 52);
}
} // namespace

void TmainForm::choiceTreeViewSizeCdePanelDrag(QMouseEvent *mouse)
{
    // Dragging the size panel sets the tree's width (a retracted tree has
    // only its retract tool): a line follows the mouse, and the tree takes
    // the width where the mouse is released (the page is laid out, and the
    // width stored, once a drag).
    if (mouse->type() == QEvent::MouseButtonPress) {
        if (choiceTreeView->width() != 0) {
            FTreeDragX = int(mouse->globalPosition().x());
            FTreeDragWidth = choiceTreeView->width();
            choiceTreeViewSplitterLine->setGeometry(FTreeDragWidth, 0, splitterLineWidth, choiceTreeView->height());
            choiceTreeViewSplitterLine->show();
            choiceTreeViewSplitterLine->raise();
        }
        return;
    }
    if (FTreeDragX < 0)
        return;
    // The new width is the width at the press plus the distance moved: a tree 200 wide, pressed at
    // x 500 and now at 560, becomes 260. Global coordinates keep the sum independent of which
    // widget reports the mouse.
    const int width = std::clamp(FTreeDragWidth + int(mouse->globalPosition().x()) - FTreeDragX, splitterMinimum,
                                 treeMaximumWidth(mainPanel));
    if (mouse->type() != QEvent::MouseButtonRelease) {
        choiceTreeViewSplitterLine->move(width, 0);
        return;
    }
    FTreeDragX = -1;
    choiceTreeViewSplitterLine->hide();
    // The page is laid out again only if the width differs and resizeChecked accepted it.
    // resizeEvent may still show the tree narrower than asked, at a third of the page part.
    if (width != choiceTreeView->width() && choiceTreeView->resizeChecked(width, choiceTreeView->height()))
        resizeEvent(nullptr);
}

// ------------------------------------------------------------------ events

bool TmainForm::eventFilter(QObject *watched, QEvent *event)
{
    const bool suspended = FDataModule.actionsSuspended();
    if (watched == CaptionDisplayPanel || watched == menuFlowPanel) {
        if (captionPieceMouseEvent(static_cast<QWidget *>(watched), event))
            return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Other buttons do nothing on the watched widgets; returning false lets their press go on
        // to the widget itself.
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (watched == leftArrowImage) {
            leftArrowImageClick();
            return true;
        }
        if (watched == rightArrowImage) {
            rightArrowImageClick();
            return true;
        }
        // The press is consumed even while the commands are suspended. The tool lies on the size
        // panel, and a press that the label ignored would travel up to that parent and start a
        // drag of the tree's width.
        if (watched == treeViewRetractTool) {
            if (!suspended)
                treeViewRetractToolClick();
            return true;
        }
        if (watched == choiceTreeViewSizeCdePanel) {
            choiceTreeViewSizeCdePanelDrag(mouse);
            return true;
        }
        if (watched == vorloImage) {
            // A true answer from testPersoModified means there are unsaved changes the user did
            // not agree to leave, so the model menu stays closed. The press counts as handled
            // either way.
            if (suspended || testPersoModified())
                return true;
            updateModeActionsVisibility();
            if (TJOVPPopupMenu *menu = FDataModule.modeMenu()) {
                const QPoint at = vorloImage->mapToGlobal(QPoint(vorloImage->width(), 0));
                menu->Popup(at.x(), at.y());
            }
            return true;
        }
    } else if ((event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)
               && watched == choiceTreeViewSizeCdePanel) {
        choiceTreeViewSizeCdePanelDrag(static_cast<QMouseEvent *>(event));
        return true;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == comPortImage || watched == statusPanel) {
            statusBarPanelDblClick();
            return true;
        }
    } else if (event->type() == QEvent::Enter && watched == vorloImage) {
        fill(vorloImagePanel, readE2PSpeedButton->ActiveColor);
    } else if (event->type() == QEvent::Leave && watched == vorloImage) {
        fill(vorloImagePanel, leftTopPanel->palette().color(QPalette::Window));
    } else if (event->type() == QEvent::KeyPress && watched == searchEdit) {
        // Clearing the field ends the search through searchEditChange. The key is consumed, so
        // Escape does not go on to the base window or the field.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            searchEdit->clear();
            return true;
        }
    }
    return TmodelForm::eventFilter(watched, event);
}

void TmainForm::leftArrowImageClick()
{
    lockImage->setVisible(passwordInForce() && !passwordEdit->text().isEmpty());
    noLockImage->setVisible(passwordInForce() && !lockImage->isVisible());
    if (!FDataModule.actionsSuspended())
        retractLeftPanel(true, true);
}

void TmainForm::rightArrowImageClick()
{
    lockImage->hide();
    noLockImage->hide();
    if (!FDataModule.actionsSuspended())
        retractLeftPanel(false, true);
}

void TmainForm::popupMenuOf(TJOVSpeedButton *button, bool byKeys)
{
    // Each turn opens one menu. It relies on Popup returning after the menu has closed, since
    // menuClosed is asked right behind it. A step of 0 ends the loop; another step moves to the
    // neighbouring title. The suspended state is tested again on each turn because a command run
    // from the menu may have changed it, and a null title ends the loop too.
    while (button && !FDataModule.actionsSuspended()) {
        TJOVPPopupMenu *menu = nullptr;
        if (button == fileMenuSpeedButton)
            menu = FDataModule.fileMenu();
        else if (button == pagerMenuSpeedButton)
            menu = FDataModule.pagerMenu();
        else if (button == modeMenuSpeedButton) {
            updateModeActionsVisibility();
            menu = FDataModule.modeMenu();
        } else if (button == toolsMenuSpeedButton)
            menu = FDataModule.toolsMenu();
        else if (button == optionsMenuSpeedButton)
            menu = FDataModule.optionsMenu();
        else if (button == helpMenuSpeedButton)
            menu = FDataModule.helpMenu();
        if (!menu)
            return;
        // The menu opens 10 pixels to the right of the title's left edge and directly under the
        // caption panel, whatever the title's own height.
        const QPoint at = mapToGlobal(QPoint(button->mapTo(this, QPoint(0, 0)).x() + 10, CaptionPanel->height()));
        FMenuBarKeys->menuOpening(button, menu, byKeys);
        menu->Popup(at.x(), at.y());
        // Left or Right in the menu: the menu before or after it, opened as
        // by the keys.
        const int step = FMenuBarKeys->menuClosed();
        if (step == 0)
            return;
        button = FMenuBarKeys->titleFrom(button, step);
        byKeys = true;
    }
}

void TmainForm::createMenuBarKeys()
{
    // The callbacks look at the widgets when they are called, not now. The entries the keys can
    // reach therefore follow what is visible and enabled at that moment.
    TmenuBarKeys::Host host;
    host.suspended = [this] { return FDataModule.actionsSuspended(); };
    host.titles = [this] {
        return QList<TJOVSpeedButton *>{fileMenuSpeedButton,  pagerMenuSpeedButton,    modeMenuSpeedButton,
                                        toolsMenuSpeedButton, optionsMenuSpeedButton, helpMenuSpeedButton};
    };
    // After the titles: the documentation button, the left panel's arrow
    // and the page tree's retract tool, as the mouse finds them.
    host.others = [this] {
        QList<QWidget *> others;
        if (documentationJOVSpeedButton->isVisible() && documentationJOVSpeedButton->isEnabled())
            others << documentationJOVSpeedButton;
        for (QLabel *arrow : {leftArrowImage, rightArrowImage})
            if (arrow->isVisible())
                others << arrow;
        if (treeViewRetractTool->isVisible())
            others << treeViewRetractTool;
        return others;
    };
    host.openMenu = [this](TJOVSpeedButton *title, bool byKeys) { popupMenuOf(title, byKeys); };
    // The two arrow methods test the suspended state themselves before they fold anything.
    // treeViewRetractToolClick does not, so the test is made here, as eventFilter makes it for the
    // mouse.
    host.click = [this](QWidget *entry) {
        if (entry == documentationJOVSpeedButton)
            documentationJOVSpeedButton->click();
        else if (entry == leftArrowImage)
            leftArrowImageClick();
        else if (entry == rightArrowImage)
            rightArrowImageClick();
        else if (entry == treeViewRetractTool && !FDataModule.actionsSuspended())
            treeViewRetractToolClick();
    };
    FMenuBarKeys = new TmenuBarKeys(this, std::move(host));
}

void TmainForm::updateModeActionsVisibility()
{
    // Some models have no mode command, hence the null test. updateModesMenu must come after the
    // loop, as it chooses between the grouped and the flat menu by the models now shown.
    for (int model = 0; model < softModeCount; ++model)
        if (QAction *command = FDataModule.modeAction(model))
            command->setVisible(modesOptions[model].visible);
    FDataModule.updateModesMenu();
}

void TmainForm::executeAction(const char *name)
{
    // An unknown name does nothing. Going through execute, rather than calling a handler, keeps
    // the data module's checks in force: no command runs while they are suspended, and the in-cell
    // editor is closed first.
    if (QAction *command = FDataModule.action(QLatin1String(name)))
        FDataModule.execute(command);
}

// ------------------------------------------------------------------ caption

void TmainForm::setCaption(const QString &caption)
{
    TmodelForm::setCaption(caption);
    if (CaptionDisplayPanel)
        CaptionDisplayPanel->setText(caption);
    // CaptionDisplayPanel already shows the text, so the panel underneath it is given an empty
    // one.
    if (CaptionPanel)
        CaptionPanel->setCaption(QString());
}

void TmainForm::updateCaptionWithModel()
{
    QString caption = applicationName;
    if (JOVprodPluginOk())
        caption = QStringLiteral("PRODUCTION - ") + caption;
    QString mode = getApplicationString(6);
    // Each "%s" in the translated text gives way to the model's name. A translation without the
    // placeholder still yields a valid caption, only without the name.
    mode.replace(QStringLiteral("%s"), FDataModule.vorloName(int(currentSoftMode())));
    setCaption(caption + QStringLiteral(" | ") + mode);
}

// Names the parts whose texts are kept out of the language lines, on top of the base class's list.
// Many of them get their texts from code instead: the menu titles from setMenuButtonCaptions, the
// command buttons from setButtonTextsFromActions. FormCreate uses the list when it captures the
// French texts.
void TmainForm::getWithOutListForMultilanguage(QStringList *list)
{
    TmodelForm::getWithOutListForMultilanguage(list);
    if (!list)
        return;
    *list << objectName();
    for (const char *name :
         {"vorloImagePanel", "sheetsNames", "TrayIcon", "choiceTreeViewSizeCdePanel", "readE2PSpeedButton",
          "progE2PSpeedButton", "updateFlashSpeedButton", "treeViewRetractTool", "statusPanel",
          "persoFileNameLabel", "selectedSoftLabel", "CaptionDisplayPanel", "quitBtn", "updateBtn", "progBtn",
          "readBtn", "retractedBtnPanel", "leftTopPanel", "menuFlowPanel", "fileMenuSpeedButton",
          "pagerMenuSpeedButton", "modeMenuSpeedButton", "toolsMenuSpeedButton", "optionsMenuSpeedButton",
          "helpMenuSpeedButton", "OpenS2P256FileDialog", "littleSpeedButtonsSeparator", "S2P256LittleSpeedButton",
          "speedButtonsSeparator", "S2P256SpeedButton"})
        *list << QLatin1String(name);
}

// ------------------------------------------------------------------ pages and tree

void TmainForm::addPage(TshellPage *page)
{
    // A null page or one already listed is ignored, so a page can be added again without being
    // placed twice.
    if (!page || FPages.contains(page))
        return;
    FPages << page;
    if (QWidget *widget = page->madeWidget())
        placePageWidget(widget);
}

void TmainForm::placePageWidget(QWidget *widget)
{
    widget->setParent(pageArea);
    // Needed even though setParent makes a widget invisible: Qt shows children that were not
    // hidden explicitly together with their parent. showFrame decides which page is seen.
    widget->hide();
    widget->setGeometry(pageArea->rect());
}

TJOVTreeNode *TmainForm::getChoiceTreeViewItemByReference(int reference) const
{
    // Returns the first node in tree order when several share a reference, and null when none has
    // it. The node list is built anew on each call, so this is no lookup for a tight loop.
    for (TJOVTreeNode *node : allNodes(choiceTreeView))
        if (node->reference == reference)
            return node;
    return nullptr;
}

int TmainForm::searchMark(const TJOVTreeNode *node)
{
    return node ? node->data(0, searchMarkRole).toInt() : 0;
}

// Shows the page of the node's reference. A null node, a reference outside the page table or an
// empty slot leaves the page area blank. The order is: clear old marks, hide the former page,
// place and fill the new one, then make it current.
void TmainForm::showFrame(TJOVTreeNode *node)
{
    // A page shown while the user walks the tree leaves the keys in the
    // tree: they reach the page with Return there, or
    // with Tab in the window's order.
    const bool treeKeepsKeys = focusWidget() == choiceTreeView;
    TshellPage *page = nullptr;
    if (node && node->reference >= 0 && node->reference < pageSlotCount)
        page = pageTable[node->reference];
    // The balloon beside a cell is about the page shown so far.
    if (ErrorBalloon && FCurrentFrame != page)
        ErrorBalloon->hide();
    if (FCurrentFrame) {
        // This clears the page about to be shown, not the one leaving, so marks from an earlier
        // showing do not carry over. They are set again below when the node is a search hit.
        if (page && page->isGridPage()) {
            page->setActivDisplaySearchingText(false);
            page->setTitleUnderline(false);
            page->setAssociatedTreeNode(nullptr);
        }
        if (FCurrentFrame != page) {
            FCurrentFrame->pageWidget()->hide();
            freeInfoToolForm();
        }
    }
    if (page) {
        QWidget *widget = page->pageWidget();
        widget->setGeometry(pageArea->rect());
        widget->show();
        if (page->isGridPage()) {
            page->setAssociatedTreeNode(node);
            // Highlighting is for mark 1, a hit on a node with a page. The title is underlined
            // only if the searched text is in the page title or the node's caption; a hit in the
            // grid alone leaves the title plain.
            if (searchMark(node) == 1) {
                page->setActivDisplaySearchingText(true);
                const QString text = unicodeToAscii(searchEdit->text());
                if (!text.isEmpty())
                    page->setTitleUnderline(foldedContains(text, page->title())
                                            || foldedContains(text, node->text(0)));
            }
        }
        page->initGrid();
        widget->update();
        if (page->isGridPage()) {
            // Carries out the layout requests still waiting, so that setGridOptions works on the
            // page's final sizes instead of those from before it was shown.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            page->setGridOptions();
            if (treeKeepsKeys)
                choiceTreeView->setFocus(Qt::OtherFocusReason);
        }
    }
    FCurrentFrame = page;
    setPdfNamedDest();
    choiceTreeView->viewport()->update();
}

void TmainForm::choiceTreeViewChange(QTreeWidgetItem *item)
{
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    // Closes and checks the open in-cell editor before the page changes. If the editor stays open,
    // choiceTreeViewUpdate sees it and goes back to the page's own node.
    testActiveCtrl();
    choiceTreeViewUpdate();
}

void TmainForm::choiceTreeViewUpdate()
{
    auto *node = static_cast<TJOVTreeNode *>(choiceTreeView->currentItem());
    if (!node || FInTreeUpdate)
        return;
    // Moving the current node or showing a page can bring control back here. The flag stops such a
    // nested call at the test above, and the scope guard resets it on every way out.
    FInTreeUpdate = true;
    const auto done = qScopeGuard([this] { FInTreeUpdate = false; });
    // An editor still open after testActiveCtrl keeps its page in view, so the tree returns to
    // that page's node. The signals are blocked because this move is a correction and must not
    // start another page change.
    if (FCurrentFrame && FCurrentFrame->isGridPage() && FCurrentFrame->hasActiveCtrl()) {
        if (TJOVTreeNode *own = FCurrentFrame->associatedTreeNode()) {
            const QSignalBlocker blocker(choiceTreeView);
            choiceTreeView->setCurrentItem(own);
        }
        return;
    }
    if (FDataModule.actionsSuspended()) {
        showFrame(nullptr);
        return;
    }
    // A click on an expanded group shows a blank page area. A collapsed group is opened and its
    // first child takes over as the current node, so the user lands on a page; the signals are
    // blocked because that page is shown directly below.
    if (node->childCount() > 0) {
        if (node->isExpanded()) {
            showFrame(nullptr);
            return;
        }
        TJOVTreeNode *group = node;
        node = static_cast<TJOVTreeNode *>(node->child(0));
        const QSignalBlocker blocker(choiceTreeView);
        group->setExpanded(true);
        choiceTreeView->setCurrentItem(node);
    }
    showFrame(node);
    // The page takes the caption of the node it was opened from. This must follow showFrame, which
    // sets FCurrentFrame to the new page.
    if (FCurrentFrame && FCurrentFrame->isGridPage())
        FCurrentFrame->setTitle(node->text(0));
}

// ------------------------------------------------------------------ search

void TmainForm::searchEditRightButtonClick()
{
    if (FDataModule.actionsSuspended() || searchEdit->text().isEmpty())
        return;
    testActiveCtrl();
    const QString text = unicodeToAscii(searchEdit->text());
    for (TshellPage *page : std::as_const(FPages))
        if (page->isGridPage())
            page->setActivDisplaySearchingText(false);
    auto *selected = static_cast<TJOVTreeNode *>(choiceTreeView->currentItem());
    for (TJOVTreeNode *node : allNodes(choiceTreeView)) {
        int mark = 0;
        TshellPage *page =
            node->reference >= 0 && node->reference < pageSlotCount ? pageTable[node->reference] : nullptr;
        // A caption hit gives 1 for a node with a page and 2 for one without, such as a plain
        // group. The test after it raises the mark to 1 when the text is found inside the grid
        // page, even if the caption lacks it.
        if (foldedContains(text, node->text(0)))
            mark = page ? 1 : 2;
        if (page && page->isGridPage() && page->isTextInFrame(text)) {
            mark = 1;
            // The page in view is refreshed at once; other pages take their highlighting when
            // showFrame opens them. The current node is taken away around setRetractedRows and
            // then put back, with the signals blocked so that choiceTreeViewChange does not run
            // for either step.
            if (node == selected) {
                page->setActivDisplaySearchingText(true);
                const QSignalBlocker blocker(choiceTreeView);
                choiceTreeView->setCurrentItem(nullptr);
                page->setRetractedRows();
                choiceTreeView->setCurrentItem(node);
            }
        }
        setSearchMark(node, mark);
    }
    choiceTreeView->setAutoExpandDelay(-1);
    // Hits may lie in collapsed groups or in a retracted tree, so all groups are opened and the
    // tree is brought back into view.
    choiceTreeView->expandAll();
    choiceTreeViewRetract(false);
    choiceTreeView->viewport()->update();
}

void TmainForm::searchEditChange()
{
    // The page's editor is left first: the hits (and the groups they
    // opened) are about to go.
    testActiveCtrl();
    for (TJOVTreeNode *node : allNodes(choiceTreeView))
        setSearchMark(node, 0);
    choiceTreeView->setAutoExpandDelay(0);
    // The page is hidden while its rows change, so the user sees the result in one step. As in the
    // search itself, the highlighting flag has its new value before setRetractedRows is called.
    if (FCurrentFrame && FCurrentFrame->isGridPage() && FCurrentFrame->activDisplaySearchingText()) {
        QWidget *widget = FCurrentFrame->pageWidget();
        widget->hide();
        FCurrentFrame->setTitleItalic(false);
        FCurrentFrame->setTitleUnderline(false);
        FCurrentFrame->setActivDisplaySearchingText(false);
        FCurrentFrame->setRetractedRows();
        widget->show();
    }
    for (TshellPage *page : pageTable)
        if (page && page->isGridPage())
            page->setActivDisplaySearchingText(false);
}

// ------------------------------------------------------------------ host

TSoftMode TmainForm::currentSoftMode()
{
    // No device object is chosen until FormShow sets Vorlo; up to then callers get this fixed
    // model, not a null access.
    return Vorlo ? Vorlo->softMode() : TSoftMode(SMVorlo3_128_3G);
}

bool TmainForm::passwordInForce()
{
    // The password applies unless the global option switches it off or the model is SMVorloButton.
    // The answer can change with the model as well as with the option, so the widgets that depend
    // on it must be refreshed after either.
    return !globalOptions[goNoPassword] && currentSoftMode() != SMVorloButton;
}

void TmainForm::noPasswordChanged()
{
    const bool inForce = passwordInForce();
    if (QAction *c = FDataModule.action(QStringLiteral("securityAction")))
        c->setVisible(inForce);
    // The lock pictures belong to the narrow panel.
    lockImage->setVisible(leftPanelRetracted && inForce && !passwordEdit->text().isEmpty());
    noLockImage->setVisible(leftPanelRetracted && inForce && !lockImage->isVisible());
    passwordEdit->setVisible(!leftPanelRetracted && inForce);
}

void TmainForm::doClose()
{
    // A menu page in the page area closes first, as its own quit button
    // closes it (the commands come back).
    if (FMenuFrame) {
        // The page is recognised by its object name, and its quit button is clicked as the user
        // would click it. This has to come before exitAction, since the data module runs no
        // command while a menu page keeps them suspended. Another menu page is not closed here.
        const QString page = FMenuFrame->objectName();
        const QString quit = page == QLatin1String("modesOptionsFrame") ? QStringLiteral("modesOptionsQuitBtn")
                             : page == QLatin1String("boskryptMenuFrame") ? QStringLiteral("quitBtn")
                                                                           : QString();
        if (auto *button = quit.isEmpty() ? nullptr : FMenuFrame->findChild<QAbstractButton *>(quit))
            button->click();
    }
    executeAction("exitAction");
}

// ------------------------------------------------------------------ start-up

void TmainForm::FormActivate()
{
    TmodelForm::FormActivate();
    if (!CaptionDisplayPanel)
        return;
    setTextColour(CaptionDisplayPanel, Qt::white);
    QFont font = CaptionDisplayPanel->font();
    font.setBold(true);
    CaptionDisplayPanel->setFont(font);
}

void TmainForm::FormDeactivate()
{
    TmodelForm::FormDeactivate();
    if (!CaptionDisplayPanel)
        return;
    setTextColour(CaptionDisplayPanel, colorFromBGR(clSilver));
    QFont font = CaptionDisplayPanel->font();
    font.setBold(false);
    CaptionDisplayPanel->setFont(font);
}

void TmainForm::FormShow()
{
    if (!FFirstShow)
        return;
    TmodelForm::FormShow();
    // Stopped so that no tick arrives while the model and the language are being set up. It starts
    // again at the end with 50 ms, and that tick finishes the start-up.
    if (Timer1)
        Timer1->stop();
    FFirstShow = false;

    // Device and model 15 are set first because currentSoftMode reads them; they also serve as the
    // fallback when the stored model cannot be used.
    Vorlo = FDataModule.vorloForModel(TSoftMode(15));
    if (Vorlo)
        Vorlo->setSoftMode(TSoftMode(15));

    // The last model, when it may be offered; otherwise the first that may.
    const TSoftMode current = currentSoftMode();
    bool ok = false;
    int candidate = readRegString(QStringLiteral("Modes"), QStringLiteral("Default"),
                                  QString::number(int(current)))
                        .toInt(&ok);
    // A stored text that is no number, or a number outside 0 to softModeCount - 1, is replaced
    // before it is used as an index into the option arrays below.
    if (!ok || candidate < 0 || candidate >= softModeCount)
        candidate = int(current);
    const auto acceptable = [](int model) {
        return modesOptions[model].visible && offeredModes[model] && !inSoftModeSet(neverOfferedModels, model);
    };
    // The search goes upwards from model 0 and takes the first that is visible, offered and not in
    // neverOfferedModels. If no model passes, the candidate stays as it was.
    if (!acceptable(candidate)) {
        for (int model = 0; model < softModeCount; ++model)
            if (acceptable(model)) {
                candidate = model;
                break;
            }
    }
    // The first sight needs the tree and the first page, not yet the marks
    // of the nodes (their checks make many pages).
    FNodeChecksAfterPaint = true;
    afterFirstPaint(this, [this] { runPendingNodeChecks(); }, Qt::LowEventPriority);
    // Model 15 is already set at this point, so choosing 15 again passes true for the
    // notification, while any other model passes false.
    selectSoftMode(TSoftMode(candidate), candidate == int(current));
    startupStep("first model");

    const QString stored = readRegString(QString(), QStringLiteral("language"), QString());
    const auto &codes = languageCodes();
    // The position in languageCodes is used directly as the TLanguage value, so both must keep the
    // same order. An unknown or missing code leaves French, set in FormCreate; setLanguage runs in
    // either case.
    for (int index = 0; index < int(codes.size()); ++index)
        if (stored == QLatin1String(codes[index]))
            language = TLanguage(index);
    setLanguage(language);
    startupStep("language");
    startAutomaticUpdateCheck();
    if (splashWindow) {
        splashWindow->close();
        delete splashWindow;
    }

    if (Timer1) {
        Timer1->setInterval(50);
        Timer1->start();
    }
}

void TmainForm::Timer1Timer()
{
    // One timer does two jobs in turn: its first tick completes the start-up, and later ones take
    // error messages down.
    if (!FStartupFinished)
        mainFormTimerExecute();
    else
        mainFormErrorHintTimerExecute();
}

void TmainForm::mainFormTimerExecute()
{
    if (Timer1)
        Timer1->stop();
    // From here on the tree's OnResize handler stores widths and the timer's ticks mean the end of
    // an error message.
    FStartupFinished = true;
    runPendingNodeChecks(); // a window never painted (minimised) has them now
    changeWindowState(Qt::WindowMaximized, true);
    // Without a window manager nobody maximises the window: it then takes
    // the screen's available area itself.
    QTimer::singleShot(250, this, [this] { fitMaximizedToScreen(); });
    // The window holds the keys from its first show: active, where no
    // window manager makes it so, its grid shows its frame.
    takeBackTheKeys(this);
    openCommandLineSoftFile(QCoreApplication::arguments());
    if (Timer1)
        Timer1->setInterval(errorHintMs);
}

void TmainForm::fitMaximizedToScreen()
{
    // By the time the delayed call arrives the user may have restored the window, and it must then
    // keep its size. A window manager that has already maximised it makes the comparison below
    // equal, and nothing moves.
    if (thisFormWindowState != Qt::WindowMaximized || !screen())
        return;
    const QRect available = screen()->availableGeometry();
    if (geometry() != available)
        setGeometry(available);
}

void TmainForm::showErrorBalloon(const QString &text, const QRect &place)
{
    if (TrayIcon && QSystemTrayIcon::supportsMessages()) {
        // A carriage return starts a new line there too.
        TrayIcon->showMessage(balloonTitle,
                              QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')),
                              QSystemTrayIcon::Critical, errorBalloonMs);
    } else if (!text.isEmpty()) {
        // Made at the first error and reused afterwards, with this window as its owner. An empty
        // text does not get this far.
        if (!ErrorBalloon)
            ErrorBalloon = new TerrorBalloon(this);
        ErrorBalloon->showBeside(place, balloonTitle, text);
    }
    // start begins the count anew, so a second error during the first one's display gets its full
    // 3 seconds. The tray message is also ended by this timer, well before the 20 seconds it was
    // given.
    if (Timer1)
        Timer1->start(errorHintMs);
}

void TmainForm::errorBalloonRepeated(const QString &text, const QRect &place)
{
    // Only the balloon in the window is shown again. Where the tray shows the messages a
    // repetition is dropped, so the same text does not pile up in the desktop's notifications.
    if ((TrayIcon && QSystemTrayIcon::supportsMessages()) || text.isEmpty())
        return;
    showErrorBalloon(text, place);
}

void TmainForm::clearErrorBalloon()
{
    // The value in view is acceptable again, or the refused text went with
    // its editor: whatever said it was not goes at once.
    mainFormErrorHintTimerExecute();
}

void TmainForm::mainFormErrorHintTimerExecute()
{
    if (Timer1)
        Timer1->stop();
    if (ErrorBalloon)
        ErrorBalloon->hide();
    // The rest concerns the tray message and needs an icon and a page in view. Hiding the icon
    // takes its message down with it; events are processed in between so that the hiding takes
    // effect before the icon returns.
    if (!FCurrentFrame || !TrayIcon)
        return;
    TrayIcon->hide();
    QCoreApplication::processEvents();
    TrayIcon->show();
}

// ------------------------------------------------------------------ closing

void TmainForm::FormCloseQuery(bool &canClose)
{
    // Once a close has been confirmed, further queries are answered with no, so the question about
    // unsaved changes is not put again while the window is closing. A refusal that arrived in
    // canClose stands.
    canClose = canClose && !FCloseConfirmed;
    if (!canClose)
        return;
    if (persoModified) {
        // The question opens with No as its default button, and any answer but Yes, including a
        // dismissed box, keeps the window open.
        const int answer = showConfirmationForm(
            getApplicationString(1) + QStringLiteral(" ") + getApplicationString(2), TMDbtn_NoBtn);
        if (answer != mrYes) {
            canClose = false;
            return;
        }
    }
    FCloseConfirmed = true;
    // The icon goes as soon as the close is certain. The pointer must become null because the
    // error methods and FormDestroy test it before they use the icon.
    if (TrayIcon) {
        TrayIcon->hide();
        delete TrayIcon;
        TrayIcon = nullptr;
    }
    closeIotMsgFieldsHelpToolForm();
}

void TmainForm::FormClose(TCloseAction &action)
{
    // The window is hidden, not freed; mainWindowClosed leaves what follows to whoever listens.
    action = TCloseAction::caHide;
    Q_EMIT mainWindowClosed();
}

void TmainForm::FormDestroy()
{
    // The map is shut down before its file is removed. The file is deleted only if the map was
    // started, a name was recorded and the file still exists.
    if (BrowserInitialized)
        mapPlugin::finalise();
    if (BrowserInitialized && !MapFile.isEmpty() && QFile::exists(MapFile))
        QFile::remove(MapFile);
    if (TrayIcon) {
        TrayIcon->hide();
        delete TrayIcon;
        TrayIcon = nullptr;
    }
    // Runs after the clean-up above, so the map file and the tray icon of this run are gone before
    // the new one starts. Loaded clears the flag and the parameters, so a restart must be
    // requested during the run.
    if (reStartApp)
        runProgram(QCoreApplication::applicationFilePath(), restartParam, true, false);
}
