// The program's start-up, the main window's first show and closing, the
// command-line firmware file, language switching and the search marks.
#include "shell/mainForm.h"
#include "shell/defaultPerso.h"
#include "shell/startApplication.h"
#include "shell/splashWindow.h"
#include "shell/aboutForm.h"
#include "shell/errorBalloon.h"
#include "platform/systemTray.h"
#include "platform/paths.h"

#include "controls/JOVButtonedEdit.h"
#include "controls/JOVFormCaptionPanel.h"
#include "controls/SimiliBtnFrame.h"
#include "controls/JOVGroupBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/JOVTreeView.h"
#include "controls/multilanguage.h"
#include "device/identite.h"
#include "device/vorlo.h"
#include "link/RXFctMachine.h"
#include "link/persoFile.h"
#include "link/serialModule.h"
#include "services/plugins.h"
#include "shell/boundPlugins.h"
#include "pages/alarm/IotSosFrame.h"
#include "pages/base/messageForm.h"
#include "pages/identity/identColumns.h"
#include "pages/identity/identsGridFrame.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "pages/identity/profilesGridFrame.h"
#include "shell/gridShellPage.h"
#include "shell/lazyShellPage.h"
#include "pages/identity/IoTidentsFrame.h"
#include "pages/network/GPRSGridFrame.h"
#include "link/vorlo.h"
#include "services/settings.h"
#include "services/switches.h"
#include "support/syncedFolders.h"
#include "support/tempenv.h"
#include "support/gridKeysAndClicks.h"
#include "support/userInput.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QGroupBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QWindow>

#include <memory>
#include <set>

#include "programFixture.h"
#include "menuClicks.h"

#include <gtest/gtest.h>

namespace {

// A page that records what the main window asks of it.
class FakePage : public TshellPage
{
public:
    explicit FakePage(const QString &text) : widget(new QWidget), content(text) {}
    ~FakePage() override { delete widget; }
    QWidget *pageWidget() override { return widget; }
    QString title() const override { return pageTitle; }
    void setTitle(const QString &title) override { pageTitle = title; }
    void setTitleUnderline(bool underline) override { titleUnderlined = underline; }
    void setTitleItalic(bool) override {}
    void initGrid() override { ++fills; }
    void setActivDisplaySearchingText(bool on) override { searching = on; }
    bool activDisplaySearchingText() const override { return searching; }
    void setAssociatedTreeNode(TJOVTreeNode *node) override { associated = node; }
    TJOVTreeNode *associatedTreeNode() const override { return associated; }
    bool hasActiveCtrl() const override { return false; }
    bool isTextInFrame(const QString &text) override { return content.contains(text, Qt::CaseInsensitive); }
    void loadLanguage(const QString &fileName) override { languageFiles << fileName; }

    QWidget *widget;
    QString content;
    QString pageTitle;
    bool titleUnderlined = false;
    bool searching = false;
    int fills = 0;
    TJOVTreeNode *associated = nullptr;
    QStringList languageFiles;
};

class MainFormTest : public shelltest::ProgramTest
{
protected:
    void SetUp() override
    {
        savedTestMode = testMode;
        ProgramTest::SetUp();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        onStartupStep = nullptr;
        testMode = savedTestMode;
        resetApplicationStrings();
    }
    void start(bool show = true) { ProgramTest::start(show, 150); }
    bool savedTestMode = false;
};

TEST_F(MainFormTest, StartsInOrderOnAFreshMachineInFrenchAndFreesTheSplash)
{
    QStringList steps;
    onStartupStep = [&](const char *step) {
        steps << QLatin1String(step);
        if (steps.size() == 1) {
            EXPECT_NE(splashWindow, nullptr);
            EXPECT_TRUE(splashWindow->isVisible());
        }
    };
    start(false);
    EXPECT_EQ(steps, (QStringList{"splash", "plugins", "dataModule", "serialModule", "mainForm"}));
    EXPECT_FALSE(splashWindow->testVersionlabel->isVisible());
    form().show();
    processFor(150);
    EXPECT_EQ(splashWindow, nullptr);
    EXPECT_TRUE(form().startupFinished());
    EXPECT_EQ(form().language, french);
    EXPECT_EQ(int(form().currentSoftMode()), 15); // model 15 is offered and visible
    EXPECT_EQ(form().fileMenuSpeedButton->text(), QStringLiteral("Fichier"));
    EXPECT_TRUE(form().CaptionDisplayPanel->text().contains(QStringLiteral("Mode ")));
    EXPECT_TRUE(boxes.isEmpty());
    // No manual on a fresh machine: the documentation button is disabled
    // and its hint says why.
    EXPECT_FALSE(form().documentationJOVSpeedButton->isEnabled());
    EXPECT_EQ(form().documentationJOVSpeedButton->toolTip(), getApplicationString(403));
    // It wrote what it needs, and no tree width of its own making.
    EXPECT_EQ(readRegString(QString(), QStringLiteral("language"), QString()), QStringLiteral("FR"));
    EXPECT_EQ(readRegString(QString(), QStringLiteral("choiceTreeViewWidth"), QStringLiteral("none")),
              QStringLiteral("none"));
    // The status bar's texts are dark on its white background.
    for (QLabel *label : {form().statusPanel, form().persoFileNameLabel, form().selectedSoftLabel,
                          form().comPortImage})
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black)) << label->objectName().toStdString();
    EXPECT_EQ(form().statusBarPanel->palette().color(QPalette::Window), QColor(Qt::white));

    if (const QByteArray shot = qgetenv("JOV_MAINFORM_SCREENSHOT"); !shot.isEmpty())
        form().grab().save(QString::fromLocal8Bit(shot));
}

TEST_F(MainFormTest, PluginsFoundAtStartUpReachTheCommandsAndTheDialogue)
{
    QTemporaryDir programFiles;
    qputenv("JOV_PROGRAM_FILES", programFiles.path().toLocal8Bit());
    const auto install = [](const QString &name, const char *library) {
        const QString path = commonPluginFolder() + '/' + name;
        QDir().mkpath(path);
        QFile ini(path + "/plugin.new.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[description]\nPluginPath=%1\n").arg(path).toUtf8());
        ASSERT_TRUE(QFile::copy(QStringLiteral(JOV_TEST_KEYS_PLUGIN), path + '/' + library));
    };
    install("a_keys", pluginLibs::boskrypt);
    install("b_sigfox", pluginLibs::sigfox);

    // The plug-ins are bound once the plug-in step is over, before the data
    // module exists.
    int boundAtPluginStep = -1;
    onStartupStep = [&](const char *step) {
        if (QLatin1String(step) == QLatin1String("plugins"))
            boundAtPluginStep = pluginArray.count();
        if (QLatin1String(step) == QLatin1String("dataModule")) {
            EXPECT_EQ(boundAtPluginStep, 2);
        }
    };
    start(false);
    EXPECT_EQ(boundAtPluginStep, 2);

    TmainDataModule &dm = form().dataModule();
    QAction *boskrypt = dm.action(QStringLiteral("setBoskryptParamsAction"));
    EXPECT_TRUE(boskrypt->isVisible());
    EXPECT_EQ(boskrypt->text(), QString::fromUtf8("Paramètres Boskrypt")); // the plug-in's caption
    EXPECT_EQ(TmainDataModule::tag(dm.action(QStringLiteral("clearBoskryptKeysAction"))), 1006);
    EXPECT_EQ(dm.action(QStringLiteral("clearBoskryptKeysAction"))->text(), QString::fromUtf8("Effacer les clés"));
    EXPECT_EQ(dm.action(QStringLiteral("SIGFOXParamsAction"))->text(), QStringLiteral("Sigfox"));
    EXPECT_FALSE(dm.action(QStringLiteral("setS2P256ParamsAction"))->isVisible()); // not installed
    // The key buttons are the Boskrypt plug-in's (whose library also serves
    // the S2P256 functions): its submenu's caption (the panel draws no
    // pictures, a button without caption would be blank), its command's
    // caption as hint, its command run.
    EXPECT_EQ(keyPluginKind, 3);
    EXPECT_EQ(form().S2P256SpeedButton->text(), dm.menuItem(QStringLiteral("BoskryptSubMenu"))->text().remove(u'&'));
    EXPECT_FALSE(form().S2P256SpeedButton->text().isEmpty());
    EXPECT_EQ(form().S2P256LittleSpeedButton->toolTip(), QString::fromUtf8("Paramètres Boskrypt"));
    QStringList ran;
    for (const char *name : {"setBoskryptParamsAction", "setS2P256ParamsAction"}) {
        QAction *command = dm.action(QLatin1String(name));
        command->setEnabled(true);
        dm.setHandler(command, [&ran, name] { ran << QLatin1String(name); });
    }
    form().S2P256SpeedButton->click();
    EXPECT_EQ(ran, QStringList{"setBoskryptParamsAction"});

    // The dialogue controller asks the bound plug-ins; the dispatcher knows
    // the key exchange's function codes.
    ASSERT_NE(objects.plugins, nullptr);
    EXPECT_EQ(objects.serialModule->plugins(), objects.plugins);
    EXPECT_EQ(objects.plugins->razS2P256KeysConfirmationText(), QStringLiteral("Effacer ?"));
    ASSERT_TRUE(cryptIdentsFctHook);
    EXPECT_EQ(cryptIdentsFctHook(), 0x2B);

    // The end of the program frees them.
    finishApplication(objects);
    EXPECT_EQ(pluginArray.count(), 0);
    EXPECT_FALSE(cryptIdentsFctHook);
    qunsetenv("JOV_PROGRAM_FILES");
}

namespace {

// A mouse event on a widget, its position given in the widget.
void mouseTo(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void doubleClickAt(QWidget *target, QPoint at)
{
    mouseTo(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouseTo(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    mouseTo(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    mouseTo(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// Whether the middle of a widget as drawn shows white pixels (the active
// caption's text, centred; the logo at its left is left out).
bool showsWhite(QWidget *widget)
{
    const QRect middle(widget->width() / 2 - 100, 2, 200, widget->height() - 4);
    const QImage shot = widget->grab(middle).toImage();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (const QColor c = shot.pixelColor(x, y); c.red() > 240 && c.green() > 240 && c.blue() > 240)
                return true;
    return false;
}

} // namespace

// The main window's caption as a window manager's user meets it: a press
// leaves the mouse to the window until it is dragged (then the window system
// moves the window), so that a double click maximises and restores; the
// top edge and the top-left corner resize; the caption looks inactive while
// another window is active.
TEST_F(MainFormTest, TheCaptionBarMovesResizesAndMaximisesAsAFrameDoes)
{
    start();
    std::vector<Qt::Edges> asked; // of the window system: no edge is a move
    const TSystemDragHook previous = setSystemDragHook([&](QWidget *window, Qt::Edges edges) {
        EXPECT_EQ(window, &form());
        asked.push_back(edges);
        return true;
    });
    QWidget *caption = form().CaptionDisplayPanel;
    const QPoint middle = caption->rect().center();
    ASSERT_EQ(form().thisFormWindowState, Qt::WindowMaximized);

    doubleClickAt(caption, middle);
    processFor(20);
    EXPECT_EQ(form().thisFormWindowState, Qt::WindowNoState) << "a double click does not restore";
    EXPECT_FALSE(form().windowState() & Qt::WindowMaximized);
    doubleClickAt(caption, middle);
    processFor(20);
    EXPECT_EQ(form().thisFormWindowState, Qt::WindowMaximized) << "a double click does not maximise";
    EXPECT_TRUE(asked.empty()) << "the clicks handed the mouse to the window system";

    // A drag moves.
    mouseTo(caption, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    mouseTo(caption, QEvent::MouseMove, middle + QPoint(30, 10), Qt::LeftButton);
    mouseTo(caption, QEvent::MouseButtonRelease, middle + QPoint(30, 10), Qt::NoButton);
    EXPECT_EQ(asked, std::vector<Qt::Edges>{Qt::Edges()}) << "a drag of the caption does not move the window";

    // The top edge and the top-left corner resize (a window at normal size).
    doubleClickAt(caption, middle);
    processFor(20);
    ASSERT_EQ(form().thisFormWindowState, Qt::WindowNoState);
    const struct
    {
        QPoint at;
        Qt::Edges edges;
    } edges[] = {
        {QPoint(caption->width() / 2, 1), Qt::TopEdge},
        {QPoint(2, 2), Qt::TopEdge | Qt::LeftEdge},
    };
    for (const auto &e : edges) {
        asked.clear();
        mouseTo(caption, QEvent::MouseButtonPress, e.at, Qt::LeftButton);
        mouseTo(caption, QEvent::MouseMove, e.at + QPoint(-20, -20), Qt::LeftButton);
        mouseTo(caption, QEvent::MouseButtonRelease, e.at + QPoint(-20, -20), Qt::NoButton);
        EXPECT_EQ(asked, std::vector<Qt::Edges>{e.edges}) << "at " << e.at.x() << "," << e.at.y();
    }
    setSystemDragHook(previous);

    // Inactive while another window is active.
    QApplication::setActiveWindow(&form());
    processFor(20);
    EXPECT_TRUE(showsWhite(caption)) << "the active caption's text is not drawn white";
    auto *other = TmodelForm::create<TmodelForm>(nullptr);
    other->show();
    QApplication::setActiveWindow(other);
    processFor(20);
    EXPECT_FALSE(showsWhite(caption)) << "the caption keeps its active look";
    delete other;
    QApplication::setActiveWindow(&form());
    processFor(20);
    EXPECT_TRUE(showsWhite(caption)) << "the caption does not come back to its active look";
}

// Minimised by its caption button while maximised, the window comes back
// maximised when the taskbar restores it.
TEST_F(MainFormTest, AWindowMinimisedWhileMaximisedComesBackMaximised)
{
    start();
    ASSERT_EQ(form().thisFormWindowState, Qt::WindowMaximized);
    ASSERT_TRUE(form().minimizeSpeedButton->isVisible());
    QWidget *picture = form().minimizeSpeedButton->Image1;
    jovtest::clickAt(picture, picture->rect().center());
    processFor(20);
    ASSERT_TRUE(form().windowState() & Qt::WindowMinimized);
    // The taskbar restores it: the window system takes the minimised state
    // away and leaves the rest.
    form().setWindowState(form().windowState() & ~Qt::WindowMinimized);
    processFor(20);
    EXPECT_TRUE(form().windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form().thisFormWindowState, Qt::WindowMaximized);
}

TEST_F(MainFormTest, AMaximisedWindowThatNoWindowManagerSizedTakesTheScreen)
{
    start();
    ASSERT_EQ(form().thisFormWindowState, Qt::WindowMaximized);
    const QRect available = form().screen()->availableGeometry();
    // As without a window manager: maximised in the window's own state, the
    // system still showing it at its first size.
    form().setGeometry(QRect(available.topLeft(), QSize(800, 560)));
    form().thisFormWindowState = Qt::WindowMaximized;
    form().fitMaximizedToScreen();
    EXPECT_EQ(form().geometry(), available);

    // A restored window keeps the size it was given.
    form().changeWindowState(Qt::WindowNoState, true);
    form().setGeometry(QRect(available.topLeft(), QSize(810, 570)));
    form().fitMaximizedToScreen();
    EXPECT_EQ(form().size(), QSize(810, 570));
}

TEST_F(MainFormTest, TestModeFileShowsTheTestMark)
{
    QFile file(programDir.filePath(QStringLiteral("JOVpagersForTest.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    start(false);
    EXPECT_TRUE(testMode);
    EXPECT_FALSE(splashWindow->testVersionlabel->isHidden());
    EXPECT_FALSE(form().testImage->isHidden());
}

TEST_F(MainFormTest, BrandingFileInEitherFolderNamesTheSplashTheWindowAndTheAboutBox)
{
    const QString savedName = applicationName;
    const QString savedCompany = companyName;
    const QString dataFolder = jov::platform::commonDataFolder() + QStringLiteral("/JOVWORKS/JOVpagers");
    for (const QString &folder : {programDir.path(), dataFolder}) {
        SCOPED_TRACE(folder.toStdString());
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile branding(folder + QStringLiteral("/default.inidll"));
        ASSERT_TRUE(branding.open(QIODevice::WriteOnly));
        branding.write("[software]\nname=PagerTool\n[company]\nname=Acme\n");
        branding.close();
        applicationName = QStringLiteral("JOVpagers");
        companyName = QStringLiteral("JOVWORKS");

        start(false);
        EXPECT_EQ(splashWindow->nameLabel->text(), QStringLiteral("PagerTool"));
        EXPECT_EQ(form().Caption(), QStringLiteral("PagerTool - Acme"));
        std::unique_ptr<TaboutForm> about(TmodelForm::create<TaboutForm>(nullptr));
        EXPECT_EQ(about->nameLabel->text(), QStringLiteral("PagerTool"));
        EXPECT_EQ(about->companyLabel1->text(), QStringLiteral("Acme"));
        about.reset();
        finishApplication(objects);
        ASSERT_TRUE(branding.remove());
    }
    applicationName = savedName;
    companyName = savedCompany;
}

namespace {

// Every name is whole, seen by scrolling when the tree is narrower than it:
// with every node shown, the column is as wide as the widest node, and at
// least as wide as the viewport.
void expectWholeNames(TJOVTreeView *tree, const char *when)
{
    // (No scroll bar for names that collapsed groups hide.)
    tree->collapseAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->columnWidth(0), std::max(tree->viewport()->width(), tree->widestNodeWidth(true))) << when;
    tree->expandAll();
    QCoreApplication::processEvents();
    EXPECT_GE(tree->columnWidth(0), tree->widestNodeWidth()) << when << ", tree " << tree->width();
    EXPECT_GE(tree->columnWidth(0), tree->viewport()->width()) << when;
}

// A drag of the tree's size panel by dx pixels, in that many mouse moves.
void dragSizePanel(QWidget *panel, int dx, int moves = 2)
{
    // (The panel follows the tree's edge: the pointer's screen positions
    // are those of a hand that moves from where it pressed.)
    const QPointF from(panel->width() / 2.0, 100);
    const QPointF origin = panel->mapToGlobal(QPointF(0, 0));
    const auto send = [panel, origin](QEvent::Type type, const QPointF &at, Qt::MouseButton button,
                                      Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, origin + at, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int move = 1; move <= moves; ++move)
        send(QEvent::MouseMove, from + QPointF(double(dx) * move / moves, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPointF(dx, 0), Qt::LeftButton, Qt::NoButton);
}

} // namespace

TEST_F(MainFormTest, PageTreeIs200PixelsWideWhateverTheModelUntilTheUserSetsAWidth)
{
    // A first start: no width stored, on a window wide enough for the tree
    // to take all its width (a small window takes some back).
    start();
    form().changeWindowState(Qt::WindowNoState, true);
    form().setGeometry(QRect(0, 0, 1600, 1000));
    processFor(20);
    TJOVTreeView *tree = form().choiceTreeView;
    EXPECT_EQ(tree->width(), 200) << "first start";
    expectWholeNames(tree, "first start");
    for (int model = 0; model < softModeCount; ++model) {
        if (!offeredModes[model] || !modesOptions[model].visible)
            continue;
        form().selectSoftMode(TSoftMode(model), false);
        processFor(5);
        EXPECT_EQ(tree->width(), 200) << "model " << model;
        expectWholeNames(tree, qPrintable(QStringLiteral("model %1").arg(model)));
    }
    EXPECT_EQ(readRegString(QString(), QStringLiteral("choiceTreeViewWidth"), QStringLiteral("none")),
              QStringLiteral("none"));

    // The user drags the size panel: the width is stored, once a drag
    // however many moves it has, and kept.
    form().selectSoftMode(SMVorlo3_128_3G, false);
    processFor(20);
    jovtest::clearSyncedFolders();
    dragSizePanel(form().choiceTreeViewSizeCdePanel, 40, 100);
    EXPECT_EQ(jovtest::syncedFolders().size(), 1) << "one settings write";
    const QWidget *line = form().findChild<QWidget *>(QStringLiteral("choiceTreeViewSplitterLine"));
    EXPECT_TRUE(line && !line->isVisible()) << "the drag's line is gone";
    EXPECT_EQ(tree->width(), 240);
    EXPECT_EQ(form().choiceTreeViewSizeCdePanel->x(), tree->width());
    EXPECT_EQ(readRegString(QString(), QStringLiteral("choiceTreeViewWidth"), QString()), QStringLiteral("240"));
    form().selectSoftMode(SMVorlo3_128ti, false);
    EXPECT_EQ(tree->width(), 240);
    // The splitter leaves it no narrower than 52 pixels.
    dragSizePanel(form().choiceTreeViewSizeCdePanel, -1000);
    EXPECT_EQ(tree->width(), 52);
    EXPECT_EQ(readRegString(QString(), QStringLiteral("choiceTreeViewWidth"), QString()), QStringLiteral("52"));
    expectWholeNames(tree, "narrowest");
    finishApplication(objects);

    // A width stored earlier is kept at the next start, narrow as it may be.
    writeRegString(QString(), QStringLiteral("choiceTreeViewWidth"), QStringLiteral("120"));
    start();
    EXPECT_EQ(form().choiceTreeView->width(), 120);
}

TEST_F(MainFormTest, TheFoldedLeftPanelsSmallButtonsShowTheirPicturesAtRest)
{
    start();
    jovtest::clickAt(form().leftArrowImage, form().leftArrowImage->rect().center());
    processFor(20);
    ASSERT_TRUE(form().leftPanelRetracted);
    ASSERT_EQ(form().leftPanel->width(), 50);
    const QColor panel = form().leftPanel->palette().color(QPalette::Window);
    for (TJOVSpeedButton *button : {form().readE2PSpeedButton, form().progE2PSpeedButton,
                                    form().updateFlashSpeedButton, form().exitSpeedButton}) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_TRUE(button->isVisible());
        ASSERT_FALSE(button->isHovered());
        // Its picture, not the panel's colour alone, with no mouse over it.
        QWidget *left = form().leftPanel;
        const QImage seen = left->grab(QRect(button->mapTo(left, QPoint(0, 0)), button->size())).toImage();
        int drawn = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                drawn += (seen.pixel(x, y) & 0xFFFFFF) != (panel.rgb() & 0xFFFFFF);
        EXPECT_GT(drawn, 200);
    }
}

// The lock pictures show in the narrow left panel only, where they say
// whether a pager password is set (the open lock: none set; the closed
// lock: one set), seen above everything else there; the wide panel shows
// the password box instead, whether it opened at start or by its arrow.
TEST_F(MainFormTest, TheLockShowsInTheNarrowPanelOnlyAndSaysWhetherAPasswordIsSet)
{
    // What the user sees at the lock's place: the lock picture shown on top,
    // or none.
    const auto lockSeen = [this]() -> QWidget * {
        QWidget *top = form().leftTopPanel;
        const QPoint centre = form().lockImage->geometry().center();
        QWidget *seen = top->childAt(centre);
        if (seen != form().lockImage && seen != form().noLockImage)
            return nullptr;
        return seen->isVisible() ? seen : nullptr;
    };
    const auto narrow = [this] {
        jovtest::clickAt(form().leftArrowImage, form().leftArrowImage->rect().center());
        processFor(20);
        ASSERT_EQ(form().leftPanel->width(), 50);
    };
    const auto wide = [this] {
        jovtest::clickAt(form().rightArrowImage, form().rightArrowImage->rect().center());
        processFor(20);
        ASSERT_EQ(form().leftPanel->width(), 118);
    };

    start();
    ASSERT_EQ(form().leftPanel->width(), 118);
    EXPECT_EQ(lockSeen(), nullptr) << "a lock in the wide panel at start";
    EXPECT_TRUE(form().passwordEdit->isVisible());

    narrow();
    EXPECT_EQ(lockSeen(), form().noLockImage) << "no password: the open lock";
    wide();
    EXPECT_EQ(lockSeen(), nullptr);
    jovtest::typeTo(form().passwordEdit, QStringLiteral("1234"));
    narrow();
    EXPECT_EQ(lockSeen(), form().lockImage) << "a password: the closed lock";
    wide();
    EXPECT_EQ(lockSeen(), nullptr);
    narrow();

    // A start in the narrow panel, as it was left.
    finishApplication(objects);
    start();
    ASSERT_EQ(form().leftPanel->width(), 50);
    EXPECT_EQ(lockSeen(), form().noLockImage);
}

// On a small screen the page's values stay in reach: the tree yields width
// and the label column gives way to the first value column. On every page of
// the models of each family (the data-network models too), the first value
// column (the first after the labels, fixed or not) scrolled into view
// shows at least 60 pixels of its cell inside the window.
TEST_F(MainFormTest, OnASmallScreenEveryPagesValuesStayInReach)
{
    start();
    for (const QSize size : {QSize(800, 600), QSize(1024, 768)}) {
        form().changeWindowState(Qt::WindowNoState, true);
        form().setGeometry(QRect(QPoint(0, 0), size));
        processFor(20);
        for (const TSoftMode model : {SMVorloVesk, SMVorloIOT, SMVorlo4G_128, SMVorloButton}) {
            form().selectSoftMode(model, false);
            processFor(20);
            const std::string where =
                std::to_string(size.width()) + "x" + std::to_string(size.height()) + ", model " + std::to_string(int(model));
            EXPECT_LE(form().choiceTreeView->width(), form().mainPanel->width() / 3 + 1) << where;
            std::set<const TStringGridFrame *> shown;
            int pages = 0;
            for (int slot = 0; slot < pageSlotCount; ++slot) {
                TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(slot);
                if (!node || !form().pageTable[slot])
                    continue;
                form().choiceTreeView->setCurrentItem(node);
                processFor(5);
                auto *page = gridPageAs<TStringGridFrame>(form().FCurrentFrame);
                if (!page || !page->isVisible() || !shown.insert(page).second)
                    continue;
                TJOVStringGrid &grid = *page->Grid;
                int valueCol = std::max(grid.FixedCols(), 1);
                while (valueCol < page->stateCol() && grid.ColWidths(valueCol) <= 0)
                    ++valueCol;
                int row = grid.FixedRows();
                while (row < grid.RowCount() && grid.RowHeights(row) <= 0)
                    ++row;
                if (valueCol >= page->stateCol() || row >= grid.RowCount())
                    continue;
                ++pages;
                grid.setLeftCol(valueCol);
                processFor(5);
                const std::string at = where + ", page " + page->objectName().toStdString();
                const QRect value = grid.CellRect(valueCol, row);
                EXPECT_FALSE(value.isEmpty()) << at;
                const QRect seen = grid.viewport()->visibleRegion().boundingRect().intersected(value);
                EXPECT_GE(seen.width(), std::min(value.width(), 60)) << at << ": " << seen.width() << " pixels seen";
                EXPECT_GT(seen.height(), 0) << at;
            }
            EXPECT_GT(pages, 3) << where;
        }
    }
}

// The menu bar keeps its font and the search box its place whatever the
// window goes through: a model change, an edit, the window made active (the
// caption turns bold) and inactive again (a dialog in front).
TEST_F(MainFormTest, TheMenuBarKeepsItsFontAndItsPlace)
{
    start();
    form().changeWindowState(Qt::WindowNoState, true);
    form().setGeometry(QRect(0, 0, 1600, 1000));
    processFor(20);
    const auto menuFonts = [this] {
        QStringList fonts;
        for (TJOVSpeedButton *button : {form().fileMenuSpeedButton, form().pagerMenuSpeedButton,
                                        form().modeMenuSpeedButton, form().toolsMenuSpeedButton,
                                        form().optionsMenuSpeedButton, form().helpMenuSpeedButton})
            fonts << button->font().toString();
        return fonts;
    };
    const auto searchX = [this] { return form().searchEdit->mapTo(&form(), QPoint(0, 0)).x(); };
    const QStringList fonts = menuFonts();
    const int x = searchX();
    EXPECT_FALSE(form().fileMenuSpeedButton->font().bold());

    form().selectSoftMode(SMVorlo3r2, false);
    processFor(20);
    form().setPersoModified(true);
    processFor(20);
    // Back in front after the model's wait window.
    QApplication::setActiveWindow(&form());
    processFor(20);
    ASSERT_TRUE(form().isActiveWindow());
    EXPECT_TRUE(form().CaptionPanel->CaptionBold());
    EXPECT_EQ(menuFonts(), fonts);
    EXPECT_EQ(searchX(), x);

    QApplication::setActiveWindow(nullptr);
    processFor(20);
    EXPECT_FALSE(form().CaptionPanel->CaptionBold());
    EXPECT_EQ(menuFonts(), fonts);
    EXPECT_EQ(searchX(), x);
}

// On a small screen the general and identities pages stay readable: no
// label of the general page is cut, and its values stand beside them without
// scrolling; the identities page's header controls stay inside the page, each
// check box wide enough for its text.
TEST_F(MainFormTest, OnASmallScreenTheGeneralAndIdentitiesPagesStayReadable)
{
    start();
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        form().changeWindowState(Qt::WindowNoState, true);
        form().setGeometry(QRect(QPoint(0, 0), size));
        processFor(20);
        for (const TSoftMode model : {SMVorloWP128, SMVorlo3r2, SMVorloWP, SMVorloIOT}) {
            form().selectSoftMode(model, false);
            processFor(20);
            const std::string where =
                std::to_string(size.width()) + "x" + std::to_string(size.height()) + ", model " + std::to_string(int(model));
            bool general = false, identities = false;
            for (int slot = 0; slot < pageSlotCount; ++slot) {
                TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(slot);
                if (!node || !form().pageTable[slot])
                    continue;
                form().choiceTreeView->setCurrentItem(node);
                processFor(5);
                auto *page = gridPageAs<TStringGridFrame>(form().FCurrentFrame);
                if (!page || !page->isVisible())
                    continue;
                const std::string at = where + ", page " + page->objectName().toStdString();
                const QRect window = form().rect();
                const QRect pageArea(page->mapTo(&form(), QPoint(0, 0)), page->size());
                EXPECT_TRUE(window.contains(pageArea)) << at;
                if (auto *idents = dynamic_cast<TidentsGridFrame *>(page)) {
                    identities = true;
                    for (QWidget *control : idents->helpPanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                        if (!control->isVisibleTo(idents->helpPanel))
                            continue;
                        EXPECT_TRUE(idents->helpPanel->rect().contains(control->geometry()))
                            << at << ": " << control->objectName().toStdString();
                        if (auto *box = qobject_cast<QCheckBox *>(control)) {
                            EXPECT_LE(box->sizeHint().width(), box->width()) << at << ": " << box->text().toStdString();
                        }
                    }
                    EXPECT_TRUE(pageArea.contains(QRect(idents->helpPanel->mapTo(&form(), QPoint(0, 0)),
                                                        idents->helpPanel->size())))
                        << at;
                }
                if (page->objectName() != QLatin1String("configGenGridFrame"))
                    continue;
                general = true;
                TJOVStringGrid &grid = *page->Grid;
                const QFontMetrics metrics(grid.font());
                const QRect view = grid.viewport()->rect();
                for (int r = 0; r < grid.RowCount(); ++r) {
                    if (grid.RowHeights(r) <= 0 || page->rowTable()[r].value.kind == jov::pages::TValueKind::Group)
                        continue;
                    const QString label = grid.Cells(0, r);
                    grid.setTopRow(r);
                    // Right-aligned, 10 pixels from the column's right edge.
                    EXPECT_GE(grid.CellRect(0, r).width(), metrics.horizontalAdvance(label) + 14)
                        << at << ": " << label.toStdString();
                    const QRect value = grid.CellRect(1, r);
                    EXPECT_TRUE(view.contains(value)) << at << ": the value of " << label.toStdString();
                    EXPECT_GE(value.width(), 80) << at << ": the value of " << label.toStdString();
                }
            }
            EXPECT_TRUE(general) << where;
            EXPECT_TRUE(identities) << where;
        }
    }
}

TEST_F(MainFormTest, AtStartTheNodesAreCheckedOnceTheWindowHasBeenPainted)
{
    // A default personalisation of the first model with a defined profile
    // without a name: the profiles node is marked, and writing to a pager
    // refused, once the window has been painted (the checks make pages a
    // first sight does not need). A window shown minimised gets them from
    // the end of the start.
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "shown");
        initProgramFolder(programDir.path());
        auto image = TVorloE2P::create(TSoftMode(15));
        TExtendedProfile profile = image->getExtendedProfile(0);
        profile.defined = true;
        profile.name.clear();
        image->setExtendedProfile(0, profile);
        ASSERT_TRUE(savePersoFile(QDir(programFolder).filePath(defaultPersoFileName(TSoftMode(15))), *image, QString())
                        .ok());
        start(false);
        const auto profilesState = [this] {
            return TmainForm::treeNodeState(form().getChoiceTreeViewItemByReference(42));
        };
        if (minimised)
            form().showMinimized();
        else
            form().show();
        EXPECT_NE(profilesState(), 1) << "not before the window is seen";
        processFor(150);
        EXPECT_EQ(int(form().currentSoftMode()), 15);
        EXPECT_EQ(profilesState(), 1);
        EXPECT_FALSE(module().action(QStringLiteral("progE2PAction"))->isEnabled());
        // A model chosen later is checked at once.
        form().selectSoftMode(TSoftMode(15), false);
        EXPECT_EQ(profilesState(), 1);
        finishApplication(objects);
    }
}

TEST_F(MainFormTest, FirstShowRestoresModelAndLanguageFromTheSettings)
{
    struct Case {
        const char *model;
        const char *language;
        int expectedModel;
        TLanguage expectedLanguage;
    };
    const Case cases[] = {
        {"24", "EN", 24, english},     // stored and acceptable
        {"40", "DE.CH", 15, german_swiss}, // out of range: the current model
        {"8", "de", 1, french},        // never offered; lower-case code is not known
        {"abc", "NL.BE", 15, dutch_belgian},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        writeRegString(QStringLiteral("Modes"), QStringLiteral("Default"), QLatin1String(c.model));
        writeRegString(QString(), QStringLiteral("language"), QLatin1String(c.language));
        start();
        EXPECT_EQ(int(form().currentSoftMode()), c.expectedModel);
        EXPECT_EQ(form().language, c.expectedLanguage);
        finishApplication(objects);
    }
}

TEST_F(MainFormTest, ClosingAsksOnlyWhenThePersonalisationIsModified)
{
    start();
    form().persoModified = true;
    answer = mrNo;
    EXPECT_FALSE(form().close());
    EXPECT_TRUE(form().isVisible());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, getApplicationString(1) + QStringLiteral(" ") + getApplicationString(2));
    EXPECT_EQ(boxes[0].defaultBtn, int(TMDbtn_NoBtn));
    answer = mrYes;
    EXPECT_TRUE(form().close());
    EXPECT_EQ(boxes.size(), 2);

    finishApplication(objects);
    boxes.clear();
    start();
    EXPECT_TRUE(form().close());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MainFormTest, CommandLineFirmwareFileSelectsItsModel)
{
    const QString data = QStringLiteral(JOV_SHELL_SOFT_DATA);
    const QString text = programDir.filePath(QStringLiteral("notes.txt"));
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::WriteOnly));
    textFile.write("x");
    textFile.close();
    const QString invalid = programDir.filePath(QStringLiteral("bad.JOVSOFTREV2"));
    QFile bad(invalid);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<?xml version=\"1.0\"?><JOV><softs><nom>x</nom></softs></JOV>");
    bad.close();
    const QString broken = programDir.filePath(QStringLiteral("cut.JOVsoftrev3"));
    QFile cut(broken);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write("<?xml version=\"1.0\"?><JOV><so");
    cut.close();

    start();
    struct Case {
        QStringList arguments;
        int text; // 0: no box
        int model;
    };
    const Case cases[] = {
        {{"jovpagers", text, data + "/missing.JOVsoftrev2"}, 0, 15},
        {{"jovpagers", text, invalid, data + "/vorloIOT.JOVsoftrev2"}, 68, 15},
        {{"jovpagers", broken}, 73, 15},
        {{"jovpagers", text, data + "/vorloIOT.JOVsoftrev2", data + "/vorloWP128.JOVsoftrev2"}, 72, 24},
        {{"jovpagers", data + "/vorloWP128.JOVsoftrev3"}, 72, 3}, // old identifier 12
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        boxes.clear();
        form().setSoftFileName(QString());
        form().selectSoftMode(TSoftMode(15), false);
        form().openCommandLineSoftFile(c.arguments);
        EXPECT_EQ(int(form().currentSoftMode()), c.model);
        if (c.text == 0) {
            EXPECT_TRUE(boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, getApplicationString(c.text));
        // The file is loaded for its model.
        EXPECT_EQ(form().softFileName.isEmpty(), c.text != 72);
    }

    // A model hidden by its options loads nothing.
    modesOptions[24].visible = false;
    boxes.clear();
    form().setSoftFileName(QString());
    form().openCommandLineSoftFile({"jovpagers", data + "/vorloIOT.JOVsoftrev2"});
    EXPECT_TRUE(form().softFileName.isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, getApplicationString(292));
}

// A language file made from the French texts with every text marked: the
// main window's, the data module's and the pages' given.
void writeMarkedLanguageFile(TmainForm &form, const QString &fileName, const QList<TStringGridFrame *> &pages = {})
{
    QStringList lines;
    QStringList without;
    form.getWithOutListForMultilanguage(&without);
    saveComponentStrings(&form, &lines, nullptr, &without);
    saveComponentStrings(&form.dataModule(), &lines);
    for (TStringGridFrame *page : pages) {
        QStringList pageWithout;
        page->getWithOutListForMultilanguage(&pageWithout);
        saveComponentStrings(page, &lines, nullptr, &pageWithout);
    }
    for (QString &line : lines) {
        if (line.startsWith(u'*')) {
            const int end = line.indexOf(u'*', 1);
            line.insert(end + 1, QStringLiteral("EN "));
        } else if (const int equal = line.indexOf(QStringLiteral(":")); equal > 0 && line.contains(u'=')
                   && !line.contains(QStringLiteral(":$")) && !line.contains(QStringLiteral(":£"))
                   && !line.startsWith(u'>') && !line.startsWith(QStringLiteral("<>"))) {
            line.insert(line.indexOf(u'=') + 1, QStringLiteral("EN "));
        }
    }
    ASSERT_TRUE(writeLanguageFile(fileName, lines));
}

TEST_F(MainFormTest, LanguageSwitchToEnglishAndBackRestoresEveryText)
{
    start();
    FakePage page(QStringLiteral("contenu"));
    form().addPage(&page);
    const QString menuFrench = form().fileMenuSpeedButton->text();
    const QString captionFrench = form().CaptionDisplayPanel->text();
    const QString readFrench = form().readBtn->text();
    const QString hintFrench = form().searchEdit->placeholderText();
    writeMarkedLanguageFile(form(), form().getLanguageFileName(english));

    form().setLanguage(english);
    EXPECT_EQ(form().fileMenuSpeedButton->text(), QStringLiteral("EN ") + menuFrench);
    EXPECT_EQ(form().searchEdit->LeftButton().Hint(), QStringLiteral("EN ") + QStringLiteral("Effacer la recherche"));
    EXPECT_NE(form().readBtn->text(), readFrench);
    EXPECT_NE(form().CaptionDisplayPanel->text(), captionFrench);
    EXPECT_EQ(page.languageFiles.value(page.languageFiles.size() - 1), form().getLanguageFileName(english));
    EXPECT_EQ(readRegString(QString(), QStringLiteral("language"), QString()), QStringLiteral("EN"));

    form().setLanguage(french);
    EXPECT_EQ(form().fileMenuSpeedButton->text(), menuFrench);
    EXPECT_EQ(form().readBtn->text(), readFrench);
    EXPECT_EQ(form().CaptionDisplayPanel->text(), captionFrench);
    EXPECT_EQ(form().searchEdit->placeholderText(), hintFrench);
    EXPECT_EQ(form().searchEdit->LeftButton().Hint(), getApplicationString(302));
    EXPECT_EQ(page.languageFiles.value(page.languageFiles.size() - 1), QString());
    for (QAction *command : form().dataModule().actions())
        if (TmainDataModule::category(command) == QLatin1String("Language") && command->isVisible()) {
            EXPECT_EQ(command->isEnabled(), TmainDataModule::tag(command) != 1) << command->objectName().toStdString();
        }
}

// A language file whose reading stops at a line naming a property its
// component lacks: the user who chose the language is told which file and
// which line, once for that file as it stands; the other parts of the
// file are read all the same.
TEST_F(MainFormTest, ALanguageFileLineNamingNoPropertyIsToldToTheUser)
{
    start(false);
    const QString file = form().getLanguageFileName(english);
    writeMarkedLanguageFile(form(), file);
    QStringList lines;
    ASSERT_TRUE(readLanguageFile(file, lines));
    const qsizetype header = lines.indexOf(QStringLiteral("<>MAINFORM:") + componentClassName(&form()));
    ASSERT_GE(header, 0);
    const QString faulty = QStringLiteral("Couleur:TColor=255");
    lines.insert(header + 1, faulty);
    ASSERT_TRUE(writeLanguageFile(file, lines));
    finishApplication(objects);
    start(); // the English command is offered now that its file exists
    boxes.clear();

    QAction *english = form().dataModule().action(QStringLiteral("englishAction"));
    QAction *french = form().dataModule().action(QStringLiteral("frenchAction"));
    QAction *languages = form().dataModule().menuItem(QStringLiteral("languageSubMenu"));
    ASSERT_TRUE(english && french && languages);
    ASSERT_TRUE(shelltest::chooseInMenu(form().optionsMenuSpeedButton, {languages, english}));
    processFor(50);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, getLinuxString(ltLanguageFileStopped).arg(file, faulty, form().objectName()));
    EXPECT_EQ(boxes[0].msgDlgType, int(mtError));
    // The data module's part was read.
    EXPECT_TRUE(form().dataModule().action(QStringLiteral("exitAction"))->text().startsWith(QStringLiteral("EN ")));

    // Back to French and to English again: the file has not changed.
    ASSERT_TRUE(shelltest::chooseInMenu(form().optionsMenuSpeedButton, {languages, french}));
    ASSERT_TRUE(shelltest::chooseInMenu(form().optionsMenuSpeedButton, {languages, english}));
    processFor(50);
    EXPECT_EQ(boxes.size(), 1);
}

// The box telling a stopped language file is raised with the page behind
// it filled: the shown page's cells and greying while the box is up are
// those the page shows once it is closed.
TEST_F(MainFormTest, ALanguageFileStopShowsThePageFilledBehindItsBox)
{
    start(false);
    const QString file = form().getLanguageFileName(english);
    writeMarkedLanguageFile(form(), file);
    QStringList lines;
    ASSERT_TRUE(readLanguageFile(file, lines));
    const qsizetype header = lines.indexOf(QStringLiteral("<>MAINFORM:") + componentClassName(&form()));
    ASSERT_GE(header, 0);
    lines.insert(header + 1, QStringLiteral("Couleur:TColor=255"));
    ASSERT_TRUE(writeLanguageFile(file, lines));
    finishApplication(objects);
    start();
    form().selectSoftMode(SMVorlo3_128ti, false);
    form().choiceTreeView->setCurrentItem(form().getChoiceTreeViewItemByReference(0));
    processFor(20);
    auto *idents = gridPageAs<TidentsGridFrame>(form().FCurrentFrame);
    ASSERT_NE(idents, nullptr);

    // Every cell's text and whether it is greyed, row by row.
    const auto shown = [&] {
        QStringList cells;
        TJOVStringGrid *grid = idents->Grid;
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c) {
                bool greyed = false;
                if (grid->OnGetDisabledCells)
                    grid->OnGetDisabledCells(grid, c, r, greyed);
                cells << grid->Cells(c, r) + (greyed ? QStringLiteral("|grey") : QString());
            }
        return cells;
    };
    ASSERT_FALSE(idents->Grid->Cells(jov::pages::identity::colOf("address"), TidentsGridFrame::firstIdentRow(0))
                     .isEmpty());
    QStringList behindTheBox;
    const TMessageFormHook previous = setMessageFormHook([&](TmessageForm &, const TMessageFormRequest &request) {
        boxes << request;
        behindTheBox = shown();
        return answerTo(request);
    });
    boxes.clear();
    form().setLanguage(english);
    processFor(50);
    setMessageFormHook(previous);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Couleur:TColor=255")));
    const QStringList after = shown();
    ASSERT_EQ(behindTheBox.size(), after.size()) << "the page behind the box had another size";
    for (int i = 0; i < int(after.size()); ++i)
        if (behindTheBox[i] != after[i]) {
            ADD_FAILURE() << "behind the box, cell " << i % idents->Grid->ColCount() << ","
                          << i / idents->Grid->ColCount() << " showed \"" << behindTheBox[i].toStdString()
                          << "\" where the page shows \"" << after[i].toStdString() << "\"";
            break;
        }
}

namespace {

// A refused address typed on the identities page, closed with Return.
// An address refused as it is typed on the identities page, its editor
// still open.
void refuseAnAddress(TmainForm &form, QRect &editorPlace)
{
    form.selectSoftMode(SMVorlo3_128ti, false);
    form.choiceTreeView->setCurrentItem(form.getChoiceTreeViewItemByReference(0));
    processFor(20);
    auto *idents = gridPageAs<TidentsGridFrame>(form.FCurrentFrame);
    ASSERT_NE(idents, nullptr);
    idents->clickCell(jov::pages::identity::colOf("address"), TidentsGridFrame::firstIdentRow(0));
    ASSERT_EQ(idents->ActiveCtrl(), idents->textEditor);
    editorPlace = QRect(idents->textEditor->mapToGlobal(QPoint(0, 0)), idents->textEditor->size());
    idents->textEditor->setText(QStringLiteral("2097144"));
    processFor(5);
}

} // namespace

TEST_F(MainFormTest, WithoutATrayARefusedValueIsToldBesideItsEditorUntilTheHintTimerEnds)
{
    const auto previous = jov::platform::setSystemTrayProbe([] { return false; });
    start();
    EXPECT_EQ(form().TrayIcon, nullptr);
    QRect editor;
    refuseAnAddress(form(), editor);
    ASSERT_FALSE(editor.isEmpty());

    auto *balloon = form().findChild<TerrorBalloon *>();
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible());
    // Its title is the window's caption as creation left it, not the
    // model's caption shown now.
    EXPECT_EQ(balloon->titleLabel->text(), applicationName + QStringLiteral(" - ") + companyName);
    EXPECT_NE(form().Caption(), balloon->titleLabel->text());
    EXPECT_EQ(balloon->textLabel->text(), getApplicationString(56));
    // Just below the editor (or just above it at the screen's foot), from
    // its left edge.
    const QRect shown = balloon->frameGeometry();
    EXPECT_TRUE(std::abs(shown.top() - editor.bottom()) <= 4 || std::abs(shown.bottom() - editor.top()) <= 4)
        << shown.top() << ".." << shown.bottom() << " beside " << editor.top() << ".." << editor.bottom();
    EXPECT_LE(std::abs(shown.left() - editor.left()), 4) << shown.left() << " for " << editor.left();
    EXPECT_FALSE(balloon->isActiveWindow());

    // The error-hint timer's tick ends it, as it ends the tray's balloon.
    ASSERT_NE(form().Timer1, nullptr);
    EXPECT_TRUE(form().Timer1->isActive());
    form().mainFormErrorHintTimerExecute();
    EXPECT_FALSE(balloon->isVisible());

    // A signal cleared later (the value mended while typing) ends it at once.
    form().showErrorBalloon(getApplicationString(56), editor);
    processFor(600);
    ASSERT_TRUE(balloon->isVisible());
    form().clearErrorBalloon();
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_FALSE(form().Timer1->isActive());
    jov::platform::setSystemTrayProbe(previous);
}

// A carriage return in the balloon's text starts a new line (a refused IP
// address: "Valeur saisie incorrecte !", then the expected format on a line
// of its own, whole).
TEST(ErrorBalloon, ACarriageReturnStartsANewLine)
{
    const QString first = getApplicationString(56);
    const QString second = getApplicationString(64);
    for (const char *breakChars : {"\r", "\r\n", "\n"}) {
        SCOPED_TRACE(QByteArray(breakChars).toPercentEncoding().toStdString());
        QWidget owner;
        TerrorBalloon balloon(&owner);
        balloon.showBeside(QRect(100, 100, 60, 20), applicationName, first + QLatin1String(breakChars) + second);
        EXPECT_EQ(balloon.textLabel->text(), first + QLatin1Char('\n') + second);
        const QFontMetrics metrics(balloon.textLabel->font());
        EXPECT_GE(balloon.textLabel->width(), metrics.horizontalAdvance(second)) << "the second line is cut";
        EXPECT_LT(balloon.textLabel->height(), 3 * metrics.lineSpacing()) << "more than two lines";
        balloon.hide();
    }
}

TEST_F(MainFormTest, WithATrayTheRefusalKeepsItsTrayBalloon)
{
    const auto previous = jov::platform::setSystemTrayProbe([] { return true; });
    start();
    ASSERT_NE(form().TrayIcon, nullptr);
    QRect editor;
    refuseAnAddress(form(), editor);
    const auto *balloon = form().findChild<TerrorBalloon *>();
    EXPECT_TRUE(!balloon || !balloon->isVisible());
    jov::platform::setSystemTrayProbe(previous);
}

namespace {

// The general page shown, its alert duration's editor opened by a click.
TStringGridFrame *openAlertDuration(TmainForm &form, TSoftMode model)
{
    form.selectSoftMode(model, false);
    form.choiceTreeView->setCurrentItem(form.getChoiceTreeViewItemByReference(2));
    processFor(20);
    auto *page = gridPageAs<TStringGridFrame>(form.FCurrentFrame);
    if (!page)
        return nullptr;
    for (int r = 0; r < int(page->rowTable().size()); ++r)
        if (page->rowTable()[r].value.kind == jov::pages::TValueKind::Group && page->isGroupFolded(r))
            page->setGroupFolded(r, false);
    const int row = page->rowOf("alertDuration");
    bool canSelect = true;
    page->Grid->OnSelectCell(page->Grid, 1, row, canSelect);
    processFor(5);
    return page->ActiveCtrl() == page->textEditor ? page : nullptr;
}

// Keys typed one by one at a technician's pace.
void typeAtPace(QWidget *editor, const QString &keys, int msPerKey)
{
    for (QChar c : keys) {
        if (c == u'\b')
            jovtest::keyTo(editor, Qt::Key_Backspace, QString(QChar(8)));
        else
            jovtest::keyTo(editor, jovtest::keyOfChar(c), QString(c));
        processFor(msPerKey);
    }
}

} // namespace

// A text that turns right while it is typed takes the balloon away at once,
// however soon after it showed.
TEST_F(MainFormTest, WithoutATrayAnAcceptableTextTakesTheBalloonAwayAtOnce)
{
    const auto previous = jov::platform::setSystemTrayProbe([] { return false; });
    start();
    for (int pace : {120, 250}) {
        SCOPED_TRACE(pace);
        TStringGridFrame *page = openAlertDuration(form(), SMVorlo3r2);
        ASSERT_NE(page, nullptr);
        jovtest::eraseWithKeys(page->textEditor);
        typeAtPace(page->textEditor, QStringLiteral("0"), pace);
        auto *balloon = form().findChild<TerrorBalloon *>();
        ASSERT_NE(balloon, nullptr);
        ASSERT_TRUE(balloon->isVisible());
        EXPECT_TRUE(balloon->textLabel->text().startsWith(QStringLiteral("Saisie incorrecte ! (de 1 à 99")))
            << balloon->textLabel->text().toStdString();
        typeAtPace(page->textEditor, QStringLiteral("\b"), pace);
        EXPECT_TRUE(balloon->isVisible()) << "an emptied number is refused too";
        jovtest::keyTo(page->textEditor, jovtest::keyOfChar(u'4'), QStringLiteral("4"));
        EXPECT_FALSE(balloon->isVisible()) << "the balloon stays beside 4";
        processFor(pace);
        jovtest::keyTo(page->textEditor, jovtest::keyOfChar(u'2'), QStringLiteral("2"));
        EXPECT_FALSE(balloon->isVisible()) << "the balloon stays beside 42";
        EXPECT_TRUE(page->textEditor->toolTip().isEmpty());
        jovtest::keyTo(page->textEditor, Qt::Key_Return);
        EXPECT_EQ(page->Grid->Cells(1, page->rowOf("alertDuration")), QStringLiteral("42"));
        EXPECT_FALSE(balloon->isVisible());
    }

    // An address typed over a refused one on the identities page.
    form().selectSoftMode(SMVorlo3_128ti, false);
    form().choiceTreeView->setCurrentItem(form().getChoiceTreeViewItemByReference(0));
    processFor(20);
    auto *idents = gridPageAs<TidentsGridFrame>(form().FCurrentFrame);
    ASSERT_NE(idents, nullptr);
    const int row = TidentsGridFrame::firstIdentRow(0);
    idents->clickCell(jov::pages::identity::colOf("address"), row);
    ASSERT_EQ(idents->ActiveCtrl(), idents->textEditor);
    jovtest::eraseWithKeys(idents->textEditor);
    typeAtPace(idents->textEditor, QStringLiteral("2097144"), 30);
    auto *balloon = form().findChild<TerrorBalloon *>();
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->textLabel->text(), getApplicationString(56));
    jovtest::eraseWithKeys(idents->textEditor);
    typeAtPace(idents->textEditor, QStringLiteral("1234"), 200);
    EXPECT_FALSE(balloon->isVisible()) << "the balloon stays beside a valid address";
    EXPECT_FALSE(idents->isCellMarked(jov::pages::identity::colOf("address"), row));
    jov::platform::setSystemTrayProbe(previous);
}

// Return on a refused text closes its editor keeping the cell's value, and
// the balloon that told the refusal goes with the editor, at once, whenever
// Return is pressed: on the kit's pages, the identities page and the
// transmitter's recipients, where the next editor is typed in without it.
TEST_F(MainFormTest, WithoutATrayTheBalloonGoesWithTheEditorAReturnCloses)
{
    const auto previous = jov::platform::setSystemTrayProbe([] { return false; });
    start();
    struct Case {
        const char *what;
        bool hintTimerEnded; // the balloon of the typing already gone
    };
    for (const Case &c : {Case{"soon after", false}, Case{"after the hint timer", true}}) {
        SCOPED_TRACE(c.what);
        TStringGridFrame *page = openAlertDuration(form(), SMVorlo3r2);
        ASSERT_NE(page, nullptr);
        const int row = page->rowOf("alertDuration");
        const QString kept = page->Grid->Cells(1, row);
        jovtest::eraseWithKeys(page->textEditor);
        typeAtPace(page->textEditor, QStringLiteral("0"), 500);
        auto *balloon = form().findChild<TerrorBalloon *>();
        ASSERT_NE(balloon, nullptr);
        ASSERT_TRUE(balloon->isVisible());
        if (c.hintTimerEnded) {
            form().mainFormErrorHintTimerExecute();
            ASSERT_FALSE(balloon->isVisible());
        }
        jovtest::keyTo(page->textEditor, Qt::Key_Return);
        processFor(5);
        EXPECT_EQ(page->ActiveCtrl(), nullptr);
        EXPECT_EQ(page->Grid->Cells(1, row), kept);
        EXPECT_FALSE(balloon->isVisible()) << "the balloon outlives the editor";
        EXPECT_FALSE(form().Timer1->isActive());

        // The same on the identities page.
        QRect editor;
        refuseAnAddress(form(), editor);
        ASSERT_TRUE(balloon->isVisible());
        auto *idents = gridPageAs<TidentsGridFrame>(form().FCurrentFrame);
        ASSERT_NE(idents, nullptr);
        jovtest::keyTo(idents->textEditor, Qt::Key_Return);
        processFor(5);
        EXPECT_FALSE(idents->textEditor->isVisible());
        EXPECT_FALSE(balloon->isVisible()) << "the balloon outlives the address editor";
    }

    // The transmitter's recipients: a refused RIC, then a name typed in the
    // next editor.
    form().selectSoftMode(SMVorloVesk, false);
    form().choiceTreeView->setCurrentItem(form().getChoiceTreeViewItemByReference(26));
    processFor(20);
    auto *recipients = gridPageAs<TStringGridFrame>(form().FCurrentFrame);
    ASSERT_NE(recipients, nullptr);
    TJOVStringGrid &grid = *recipients->Grid;
    const int nameRow = recipients->rowOf("name"), ricRow = recipients->rowOf("ric");
    jovtest::gridinput::clickCell(grid, 1, nameRow);
    ASSERT_TRUE(recipients->textEditor->isVisible());
    jovtest::eraseWithKeys(recipients->textEditor);
    jovtest::typeTo(recipients->textEditor, QStringLiteral("AB"));
    jovtest::keyTo(recipients->textEditor, Qt::Key_Return);
    processFor(5);
    jovtest::gridinput::clickCell(grid, 1, ricRow);
    ASSERT_TRUE(recipients->textEditor->isVisible());
    const QString kept = grid.Cells(1, ricRow);
    jovtest::eraseWithKeys(recipients->textEditor);
    jovtest::typeTo(recipients->textEditor, QStringLiteral("0"));
    auto *balloon = form().findChild<TerrorBalloon *>();
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(balloon->isVisible());
    jovtest::keyTo(recipients->textEditor, Qt::Key_Return);
    processFor(5);
    EXPECT_EQ(grid.Cells(1, ricRow), kept);
    EXPECT_FALSE(balloon->isVisible()) << "the balloon outlives the RIC's editor";
    jovtest::gridinput::clickCell(grid, 1, nameRow);
    ASSERT_TRUE(recipients->textEditor->isVisible());
    jovtest::eraseWithKeys(recipients->textEditor);
    typeAtPace(recipients->textEditor, QStringLiteral("CD"), 100);
    EXPECT_FALSE(balloon->isVisible()) << "the RIC's balloon stands over the next name typed";
    jovtest::keyTo(recipients->textEditor, Qt::Key_Escape);
    jov::platform::setSystemTrayProbe(previous);
}

// The balloon beside a cell lets a click through to what is under it, and
// never stays above another window of the program or another page.
TEST_F(MainFormTest, WithoutATrayTheBalloonGivesWayToClicksBoxesAndPages)
{
    const auto previous = jov::platform::setSystemTrayProbe([] { return false; });
    start();
    QRect editor;
    refuseAnAddress(form(), editor);
    auto *balloon = form().findChild<TerrorBalloon *>();
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(balloon->isVisible());
    // A click on the balloon is not the balloon's: its window takes no
    // input, the windowing system gives the click to the cell under it
    // (the headless platform finds nothing there).
    QWidget *under = QApplication::widgetAt(balloon->geometry().center());
    EXPECT_TRUE(!under || under->window() != balloon) << under->metaObject()->className();
    ASSERT_NE(balloon->windowHandle(), nullptr);
    EXPECT_TRUE(balloon->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));

    // Every window that shows takes it away: the program's boxes (shown
    // as the user sees them), a toolkit dialog, a menu.
    struct Box {
        const char *what;
        std::function<void()> show;
    };
    bool coveredByBalloon = false;
    const auto showBox = [&](TmessageForm &box) {
        box.show();
        processFor(5);
        coveredByBalloon = balloon->isVisible();
        box.hide();
        return int(mrOk);
    };
    const Box boxes[] = {
        {"message box", [] { showMessageForm(QStringLiteral("x"), mtError); }},
        {"confirmation", [] { showConfirmationForm(QStringLiteral("x"), TMDbtn_NoBtn); }},
        {"markup box", [] { showHTMLmessageForm(QStringLiteral("<b>x</b>"), mtInformation); }},
        {"toolkit dialog", [&] {
             QDialog dialog(&form());
             dialog.show();
             processFor(5);
             coveredByBalloon = balloon->isVisible();
         }},
        {"menu", [&] {
             QMenu menu(&form());
             menu.addAction(QStringLiteral("x"));
             menu.popup(form().geometry().center());
             processFor(5);
             coveredByBalloon = menu.isVisible() && balloon->isVisible();
             menu.hide();
         }},
    };
    const auto hook = setMessageFormHook([&](TmessageForm &box, const TMessageFormRequest &) { return showBox(box); });
    for (const Box &b : boxes) {
        SCOPED_TRACE(b.what);
        form().showErrorBalloon(getApplicationString(56), editor);
        ASSERT_TRUE(balloon->isVisible());
        coveredByBalloon = true;
        b.show();
        EXPECT_FALSE(coveredByBalloon);
        EXPECT_FALSE(balloon->isVisible());
    }
    setMessageFormHook(hook);

    // Another page shown.
    form().showErrorBalloon(getApplicationString(56), editor);
    ASSERT_TRUE(balloon->isVisible());
    form().choiceTreeView->setCurrentItem(form().getChoiceTreeViewItemByReference(2));
    processFor(5);
    EXPECT_FALSE(balloon->isVisible());
    jov::platform::setSystemTrayProbe(previous);
}

TEST_F(MainFormTest, TheToolkitsOwnDialogsSpeakTheInterfaceLanguage)
{
    start();
    // A standard button as every toolkit dialog shows it, and a label of the
    // file dialog.
    const auto cancel = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    };
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    const QString english = QStringLiteral("Cancel");

    ASSERT_EQ(form().language, french);
    const QString frenchCancel = cancel();
    EXPECT_NE(frenchCancel, english);
    EXPECT_NE(lookIn(), QStringLiteral("Look in:"));

    form().setLanguage(german_swiss);
    EXPECT_NE(cancel(), english);
    EXPECT_NE(cancel(), frenchCancel);

    form().setLanguage(TLanguage::english);
    EXPECT_EQ(cancel(), english);
    EXPECT_EQ(lookIn(), QStringLiteral("Look in:"));

    form().setLanguage(french);
    EXPECT_EQ(cancel(), frenchCancel);
}

TEST_F(MainFormTest, PagesKeepTheirOwnTextsThroughLanguageSwitches)
{
    start();
    // The identities page's search box and the profiles page's frequency
    // box share the name "identitiesGroupBox".
    auto *idents = gridPageAs<TidentsGridFrame>(form().catalogPage(QStringLiteral("identsFrame")));
    auto *profiles = gridPageAs<TprofilesParamsGridFrame>(form().catalogPage(QStringLiteral("profilesParamsGridFrame")));
    ASSERT_NE(idents, nullptr);
    ASSERT_NE(profiles, nullptr);
    const QString searchBox = QStringLiteral("Recherche / Nombre");
    const QString frequencyBox = getApplicationString(240);
    const QString incFrench = idents->incCheckBox->text();
    EXPECT_EQ(idents->identitiesGroupBox->title(), searchBox);
    EXPECT_EQ(profiles->InfoFpocsagFrame1->identitiesGroupBox->title(), frequencyBox);

    writeMarkedLanguageFile(form(), form().getLanguageFileName(english), {idents, profiles});
    form().setLanguage(english);
    EXPECT_EQ(idents->identitiesGroupBox->title(), QStringLiteral("EN ") + searchBox);
    EXPECT_EQ(idents->incCheckBox->text(), QStringLiteral("EN ") + incFrench);
    EXPECT_NE(profiles->InfoFpocsagFrame1->identitiesGroupBox->title(), QStringLiteral("EN ") + searchBox);

    // Back in French: the page's own French texts, though the file lacked
    // the language's.
    form().setLanguage(french);
    EXPECT_EQ(idents->identitiesGroupBox->title(), searchBox);
    EXPECT_EQ(idents->incCheckBox->text(), incFrench);
    EXPECT_EQ(profiles->InfoFpocsagFrame1->identitiesGroupBox->title(), frequencyBox);
}

TEST_F(MainFormTest, PagesReadOtherPagesRowLabelsInTheLanguageShown)
{
    start();
    // Neither page was ever shown: the labels come from their row tables.
    TPageHost &host = form().pageHost();
    struct Case {
        const char *page;
        const char *row;
        QString french;
    };
    const Case cases[] = {
        {"configGenGridFrame", "speed", QStringLiteral("Vitesse")},
        {"configGenGridFrame", "alertDuration", QStringLiteral("Durée")},
        {"configGenGridFrame", "lowBattHeader", QStringLiteral("Alerte batterie basse")},
        {"configGenGridFrame", "keyLockMenu", QStringLiteral("Par menu utilisateur")},
        {"enabledMenusGridFrame", "torch", QStringLiteral("Lampe torche")},
        {"GPRSGridFrame", "sos", QStringLiteral("SOS")},
        {"GPRSGridFrame", "sosAllowed", QStringLiteral("Autorisé")},
        {"GPRSGridFrame", "sosSilent", QStringLiteral("Silencieux")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(host.pageRowLabel(c.page, c.row), c.french) << c.row;
    EXPECT_TRUE(host.pageRowLabel("configGenGridFrame", "noSuchRow").isEmpty());
    EXPECT_TRUE(host.pageRowLabel("noSuchPage", "speed").isEmpty());

    auto *config = gridPageAs<TStringGridFrame>(form().catalogPage(QStringLiteral("configGenGridFrame")));
    auto *menus = gridPageAs<TStringGridFrame>(form().catalogPage(QStringLiteral("enabledMenusGridFrame")));
    auto *network = gridPageAs<TStringGridFrame>(form().catalogPage(QStringLiteral("GPRSGridFrame")));
    ASSERT_NE(config, nullptr);
    ASSERT_NE(menus, nullptr);
    ASSERT_NE(network, nullptr);
    writeMarkedLanguageFile(form(), form().getLanguageFileName(english), {config, menus, network});
    form().setLanguage(english);
    for (const Case &c : cases)
        EXPECT_EQ(host.pageRowLabel(c.page, c.row), QStringLiteral("EN ") + c.french) << c.row;
    // The SOS page's first two rows are the data-network page's.
    std::unique_ptr<TIotSosFrame> sos(TStringGridFrame::create<TIotSosFrame>(host, nullptr));
    EXPECT_EQ(sos->rowLabel("sosOk"), QStringLiteral("EN Autorisé"));
    EXPECT_EQ(sos->rowLabel("silent"), QStringLiteral("EN Silencieux"));
    form().setLanguage(french);
    for (const Case &c : cases)
        EXPECT_EQ(host.pageRowLabel(c.page, c.row), c.french) << c.row;
}

// The catalog's pages are made when first needed; the language switch and
// the search reach them all the same.
TEST_F(MainFormTest, LanguageSwitchReachesAPageMadeAfterIt)
{
    start();
    auto *lazy = dynamic_cast<TlazyShellPage *>(form().catalogPage(QStringLiteral("IoTidentsFrame")));
    ASSERT_NE(lazy, nullptr);
    ASSERT_FALSE(lazy->isMade()); // not a page of the first model
    // The language file holds the page's texts, taken from a page of its
    // class made apart.
    std::unique_ptr<TIoTidentsFrame> probe(TStringGridFrame::create<TIoTidentsFrame>(form().pageHost(), nullptr));
    probe->setObjectName(QStringLiteral("IoTidentsFrame"));
    const QString searchBox = probe->identitiesGroupBox->title();
    writeMarkedLanguageFile(form(), form().getLanguageFileName(english), {probe.get()});

    form().setLanguage(english);
    EXPECT_FALSE(lazy->isMade());
    // Model 29's page speaks with its own block (the others with the
    // identities page's).
    form().selectSoftMode(TSoftMode(29), false);
    ASSERT_EQ(form().pageTable[0], lazy);
    auto *shown = gridPageAs<TIoTidentsFrame>(lazy);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->identitiesGroupBox->title(), QStringLiteral("EN ") + searchBox);

    form().setLanguage(french);
    EXPECT_EQ(shown->identitiesGroupBox->title(), searchBox);
}

TEST_F(MainFormTest, SearchFindsTheTextsOfAPageNeverShown)
{
    start();
    // A page of the model's tree that is not made yet.
    int slot = -1;
    TlazyShellPage *lazy = nullptr;
    for (int s = 1; s < pageSlotCount && !lazy; ++s) {
        auto *page = dynamic_cast<TlazyShellPage *>(form().pageTable[s]);
        if (page && !page->isMade() && form().getChoiceTreeViewItemByReference(s)) {
            lazy = page;
            slot = s;
        }
    }
    ASSERT_NE(lazy, nullptr);
    TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(slot);
    // One of its texts that its node's caption does not hold, read from a
    // page of its class made apart.
    TpageFactory factory;
    for (const TpageCatalogLine &line : pageCatalog())
        if (lazy->name() == QLatin1String(line.page) && line.create)
            factory = line.create;
    ASSERT_TRUE(factory);
    std::unique_ptr<TshellPage> probe(factory(form().pageHost(), nullptr));
    QStringList texts;
    gridPageAs<TStringGridFrame>(probe.get())->initStringlistForTextSearch(texts);
    QString label;
    for (const QString &text : std::as_const(texts))
        if (label.isEmpty() && text.trimmed().size() > 3 && !node->text(0).contains(text, Qt::CaseInsensitive))
            label = text.trimmed();
    ASSERT_FALSE(label.isEmpty()) << lazy->name().toStdString();

    form().searchEdit->setText(label);
    form().searchEditRightButtonClick();
    EXPECT_EQ(TmainForm::searchMark(node), 1) << lazy->name().toStdString() << ": " << label.toStdString();
}

TEST_F(MainFormTest, SearchMarksPageHitsUnderlinedAndCaptionHitsItalic)
{
    start();
    FakePage withText(QStringLiteral("alarme"));
    FakePage without(QStringLiteral("rien"));
    form().addPage(&withText);
    form().addPage(&without);
    form().pageTable[3] = &withText;
    form().pageTable[4] = &without;
    auto *tree = form().choiceTreeView;
    auto *group = new TJOVTreeNode(tree);
    group->reference = 100;
    group->setText(0, QStringLiteral("Réseau"));
    auto *pageNode = new TJOVTreeNode(group);
    pageNode->reference = 3;
    pageNode->setText(0, QStringLiteral("Identités"));
    auto *other = new TJOVTreeNode(group);
    other->reference = 4;
    other->setText(0, QStringLiteral("Autre"));

    form().searchEdit->setText(QStringLiteral("ALARME"));
    form().searchEditRightButtonClick();
    EXPECT_EQ(TmainForm::searchMark(pageNode), 1);
    EXPECT_TRUE(pageNode->font(0).underline());
    EXPECT_EQ(TmainForm::searchMark(other), 0);
    EXPECT_EQ(TmainForm::searchMark(group), 0);

    form().searchEdit->setText(QStringLiteral("reseau"));
    form().searchEditRightButtonClick();
    EXPECT_EQ(TmainForm::searchMark(group), 2);
    EXPECT_TRUE(group->font(0).italic());
    EXPECT_EQ(TmainForm::searchMark(pageNode), 0);

    form().searchEdit->clear();
    for (TJOVTreeNode *node : {group, pageNode, other}) {
        EXPECT_EQ(TmainForm::searchMark(node), 0);
        EXPECT_FALSE(node->font(0).italic() || node->font(0).underline());
    }

    // Selecting the page node shows its page with the node's caption as title.
    tree->setCurrentItem(pageNode);
    EXPECT_EQ(form().FCurrentFrame, &withText);
    EXPECT_EQ(withText.pageTitle, QStringLiteral("Identités"));
    EXPECT_TRUE(withText.widget->isVisible());
    tree->clear();
    form().showFrame(nullptr);
    form().pageTable[3] = form().pageTable[4] = nullptr;
}

} // namespace

// The availability page belongs to the data-network models whatever their
// data-network page holds: editing that page never adds nor removes its
// node (nor calls OnFramesModified).
TEST_F(MainFormTest, TheAvailabilityNodeStaysWhileTheDataNetworkPageIsEdited)
{
    start();
    form().selectSoftMode(SMVorlo3_128ti, false);
    TshellPage *availability = form().pageTable[18];
    ASSERT_NE(availability, nullptr);
    ASSERT_NE(form().getChoiceTreeViewItemByReference(18), nullptr);
    form().showFrame(form().getChoiceTreeViewItemByReference(16));
    auto *network = gridPageAs<TGPRSGridFrame>(form().pageTable[16]);
    ASSERT_NE(network, nullptr);
    ASSERT_TRUE(network->isVisible());
    const auto click = [&](const char *row) {
        bool canSelect = true;
        network->Grid->OnSelectCell(network->Grid, 1, network->rowOf(row), canSelect);
        processFor(10);
    };
    TVorloE2P &image = *form().Vorlo->EEPROM();
    image.setGPRSOff(false);
    image.setValidationMenuKolvante(true);
    network->initGrid();
    network->setGroupFolded(network->rowOf("kolvanteHeader"), false);
    // The Kolvante menu off and on, the data network off and on.
    for (const char *row : {"kolvante", "kolvante", "dataOn", "dataOn"}) {
        SCOPED_TRACE(row);
        const bool before = row == std::string("kolvante") ? image.validationMenuKolvante() : !image.GPRSOff();
        click(row);
        EXPECT_NE(row == std::string("kolvante") ? image.validationMenuKolvante() : !image.GPRSOff(), before);
        EXPECT_EQ(form().pageTable[18], availability);
        TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(18);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->parent(), form().getChoiceTreeViewItemByReference(15));
    }
}
