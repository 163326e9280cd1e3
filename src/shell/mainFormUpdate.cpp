// The main window's share of the updates, the documentation and the about
// box: it creates the update commands and the documentation panel, and
// answers the about command.
#include "mainForm.h"

#include "aboutForm.h"
#include "docViewer.h"
#include "gridShellPage.h"
#include "updateCommands.h"

#include "controls/JOVSpeedButton.h"
#include "pages/network/gpsGridFrame.h"
#include "services/pluginCalls.h"
#include "controls/colors.h"
#include "pages/base/messageForm.h"
#include "pages/base/stringGridFrame.h"
#include "services/settings.h"
#include "services/sysInfo.h"
#include "texts/applicationName.h"

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>

namespace {
constexpr int minimumSystemInfoWidth = 300;

// Gives -1 when gridPageAs does not yield a TStringGridFrame, so callers pass the result on
// without testing the page's type.
int docRefOf(TshellPage *page)
{
    const TStringGridFrame *grid = gridPageAs<TStringGridFrame>(page);
    return grid ? grid->docRef() : -1;
}
} // namespace

// The viewer is created first because the callbacks handed to TupdateCommands use docViewer
// without a null test. The other documentation methods here do test it.
void TmainForm::createUpdateCommands()
{
    docViewer = new TdocViewer(mainPanel, documentationJOVSpeedButton, this);
    connect(documentationJOVSpeedButton, &QAbstractButton::clicked, this, [this] {
        docViewer->documentationJOVSpeedButtonClick(width(), docRefOf(FCurrentFrame));
    });
    // Toggling the panel changes the room left for the page without resizing the window, so the
    // layout is asked for directly. resizeEvent must therefore accept a null event.
    connect(docViewer, &TdocViewer::panelToggled, this, [this] {
        resizeEvent(nullptr);
    });
    // Queued, so the emitter returns to the event loop before the update starts. The first
    // callback answers true when the user keeps the modified personalisation.
    connect(docViewer, &TdocViewer::docUpdateAvailable, this, [this] {
        docViewer->DocumentationUpdate([this] { return testPersoModified(); }, [this] { loadDocumentation(true); });
    }, Qt::QueuedConnection);

    TupdateHost host;
    host.testPersoModified = [this] { return testPersoModified(); };
    host.frenchInterface = [this] { return language == french; };
    host.clearPersoModified = [this] { persoModified = false; };
    host.closeMainWindow = [this] { close(); };
    host.restartProgram = [this] {
        reStartApp = true;
        restartParam.clear();
        close();
    };
    host.hasNewDoc = [this] { return docViewer->hasNewDoc(); };
    // Emitting the viewer's signal, rather than calling DocumentationUpdate, goes through the
    // queued connection above.
    host.postDocumentationUpdate = [this] { Q_EMIT docViewer->docUpdateAvailable(); };
    host.clearDocFilesToInstall = [this] { docViewer->docFilesToInstall.clear(); };
    host.startDocVersionCheck = [this] { docViewer->startDocVersionCheck(); };
    updateCommands = new TupdateCommands(&FDataModule, std::move(host), this);
    updateCommands->connectCommands();
    // The Geofencing command: the map of the GPS page's zones, once the map
    // plug-in is there.
    FDataModule.setHandler("geofencingAction", [this] {
        // The plug-in is offered only when it is not bound yet; if the offer returns false, no map
        // is opened. The current page is read when the command runs.
        if (mapPlugin::bound() || updateCommands->offerGeofencingPlugin())
            geofencingOnCurrentFrame(gridPageAs<TStringGridFrame>(FCurrentFrame));
    });
    FDataModule.setHandler("aboutAction", [this] { about(); });
    FDataModule.setHandler("systemInfoAction", [this] { systemInfoActionExecute(); });
}

void TmainForm::startAutomaticUpdateCheck()
{
    // Headless runs (tests) never reach out to the server by themselves.
    if (updateCommands && QGuiApplication::platformName() != QLatin1String("offscreen"))
        updateCommands->startAutomaticCheck();
}

void TmainForm::loadDocumentation(bool force)
{
    if (!docViewer || !Vorlo)
        return;
    // Every chapter the notice names: only the shown page's is ever opened,
    // and the model's pages need not be made to tell their chapters.
    std::vector<int> docRefs(jov::services::docRefCount);
    // Each entry is its own index: a count of 3 would give 0, 1, 2.
    for (int ref = 0; ref < jov::services::docRefCount; ++ref)
        docRefs[size_t(ref)] = ref;
    docViewer->loadDocumentation(force, int(currentSoftMode()), int(language), docRefs);
}

// On a page that is not a grid page, the button hint and the destination keep their last values.
void TmainForm::setPdfNamedDest()
{
    if (docViewer && FCurrentFrame && FCurrentFrame->isGridPage()) {
        docViewer->updateButtonHint();
        docViewer->setPdfNamedDest(docRefOf(FCurrentFrame));
    }
}

// Cuts the panel out of pageArea's present geometry, so pageArea must have its full size again
// before each call; a second call in a row would narrow it twice.
void TmainForm::layoutDocPanel()
{
    if (!docViewer || !docViewer->panelShown())
        return;
    const QRect area = pageArea->geometry();
    const int panel = std::min(docViewer->panelWidth(), area.width());
    const int splitter = 4;
    // With an area at x 200, 800 wide, and a panel of 300, the page gets 496 (200 to 695), the
    // splitter 696 to 699 and the panel 700 to 999. An area of 302 would leave -2, hence the floor
    // of 0.
    pageArea->setGeometry(area.x(), area.y(), std::max(0, area.width() - panel - splitter), area.height());
    docViewer->docPanelSplitter->setGeometry(pageArea->geometry().right() + 1, area.y(), splitter, area.height());
    docViewer->docPanel->setGeometry(area.right() + 1 - panel, area.y(), panel, area.height());
    // In an area too narrow for both, splitter and panel overlap, and the panel stays on top.
    docViewer->docPanel->raise();
}

void TmainForm::about()
{
    // A true result asks for a restart, done by the same steps as the restartProgram callback.
    if (showAboutBox(language == french, this)) {
        reStartApp = true;
        restartParam.clear();
        close();
    }
}

void TmainForm::systemInfoActionExecute()
{
    if (!FDataModule.SystemInfos)
        return;
    const QAction *command = FDataModule.action(QStringLiteral("systemInfoAction"));
    const QString caption = QStringLiteral("  ") + applicationName + QStringLiteral(" : ")
                            + (command ? command->text() : QString());
    const QString text = systemInfoText(*FDataModule.SystemInfos, FDataModule.localTimeZone);
    // The caption is captured by reference, so the callback must run before this method returns.
    showPreparedHTMLmessageForm(text, mtCustom, [&caption](TmessageForm &box) {
        box.setCaption(caption);
        if (messageColoursEnabled) {
            QPalette tinted = box.palette();
            tinted.setColor(QPalette::Window, colorFromBGR(clMoneyGreen));
            box.setPalette(tinted);
        }
        if (box.width() < minimumSystemInfoWidth) {
            box.setSize(minimumSystemInfoWidth, box.height());
            // Widening leaves the button where it was, so it is centred again: 80 wide in a box of
            // 300 puts it at 110.
            box.OkBtn->move((box.width() - box.OkBtn->width()) / 2, box.OkBtn->y());
        }
    });
}
