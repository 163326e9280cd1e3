/*
 * Ties a button and a side panel to one open manual, and replaces manual files when the server has
 * newer ones. loadDocumentation finds the file and its chapter names for a model and language and
 * enables the button; a click then shows the panel, makes the view if there is none and jumps to
 * the current chapter. loadedDocPdf names the manual last loaded with success and decides whether
 * a load can be skipped. Either check leaves its result in docFilesToInstall, the list
 * DocumentationUpdate installs from.
 */
#include "docViewer.h"

#include "controls/JOVSpeedButton.h"
#include "pages/base/messageForm.h"
#include "pages/base/waitForm.h"
#include "pdfModule.h"

#include "services/httpClient.h"
#include "services/programModules.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "services/switches.h"
#include "services/versionOnNet.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"
#include "texts/textFormat.h"

#include <QLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>

using namespace jov::services;

TdocViewer::TdocViewer(QWidget *parent, TJOVSpeedButton *button, QObject *owner)
    : QObject(owner)
    , documentationJOVSpeedButton(button)
{
    folder = documentationFolder();
    baseAddress = updateServerAddress();
    makeClient = [] { return updateHttpClient(); };
    docPanel = new QWidget(parent);
    docPanel->setObjectName(QStringLiteral("docPanel"));
    docPanel->hide();
    auto *layout = new QVBoxLayout(docPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    docPanelSplitter = new QWidget(parent);
    docPanelSplitter->setObjectName(QStringLiteral("docPanelSplitter"));
    docPanelSplitter->hide();
    updateButtonHint();
}

TdocViewer::~TdocViewer()
{
    // The worker reads FStopping once, before it asks the server, so a check already under way is
    // waited for. The join is needed because the worker uses this object, and because destroying a
    // joinable std::thread ends the program.
    FStopping = true;
    if (FThread.joinable())
        FThread.join();
}

TpdfModule *TdocViewer::pdfModule()
{
    // The module is looked for once per viewer: after a failure FPdfMissing makes later calls
    // return null without another attempt or log line.
    if (FPdf || FPdfMissing)
        return FPdf.get();
    const TmoduleSymbol create = resolveProgramModule(pdfModuleName, pdfModuleCreateSymbol);
    if (create.address)
        FPdf.reset(reinterpret_cast<TpdfModuleCreate>(create.address)());
    if (!FPdf) {
        FPdfMissing = true;
        qWarning("The documentation viewer is not available: %s", qUtf8Printable(create.error));
        // A module refused for having brought the program down says so;
        // any other absence asks for a reader.
        if (documentationJOVSpeedButton)
            documentationJOVSpeedButton->setToolTip(
                create.userText.isEmpty() ? getApplicationString(404)
                                          : getLinuxString(ltDocumentationUnavailable).arg(create.userText));
    }
    return FPdf.get();
}

bool TdocViewer::panelShown() const
{
    // isHidden tells whether the panel itself was hidden; isVisible would also be false while the
    // window around it is not shown.
    return docPanel && !docPanel->isHidden();
}

void TdocViewer::loadDocumentation(bool force, int model, int language, const std::vector<int> &docRefs)
{
    docNamedDests = {};
    if (documentationJOVSpeedButton)
        documentationJOVSpeedButton->setEnabled(false);
    // The toggle closes a panel that is open. The width is not read when hiding, and -1 jumps
    // nowhere.
    if (panelShown())
        documentationJOVSpeedButtonClick(0, -1);
    // Runs at each return below, once the button has its final state, so the hint matches it.
    const auto hint = qScopeGuard([this] { updateButtonHint(); });
    const TdocIndex index = loadDocumentationIndex(folder, model, language, docRefs);
    if (index.pdf.isEmpty())
        return;
    docNamedDests = index.dests;
    // A manual that is already open is kept and only its chapter names are renewed, unless force
    // is set.
    if (force || index.pdf != loadedDocPdf) {
        TpdfModule *pdf = pdfModule();
        if (!pdf || !pdf->load(index.pdf)) {
            loadedDocPdf.clear();
            return;
        }
        loadedDocPdf = index.pdf;
        FShownPage = -1;
    }
    if (documentationJOVSpeedButton)
        documentationJOVSpeedButton->setEnabled(true);
}

void TdocViewer::updateButtonHint()
{
    // (Without the PDF module the button keeps the hint that says why.)
    if (!documentationJOVSpeedButton || FPdfMissing)
        return;
    documentationJOVSpeedButton->setToolTip(getApplicationString(
        !documentationJOVSpeedButton->isEnabled() ? 403 : panelShown() ? 402 : 401));
}

void TdocViewer::setPdfNamedDest(int docRef)
{
    // Both ends are checked before docRef is used as an index. A page without a chapter of its own
    // leaves the view where it is.
    if (docRef < 0 || docRef >= docRefCount || docNamedDests[size_t(docRef)].isEmpty() || !FPdf
        || loadedDocPdf.isEmpty())
        return;
    const int page = FPdf->destinationPage(docNamedDests[size_t(docRef)]);
    if (page < 1 || page > FPdf->pageCount())
        return;
    // destinationPage counts from 1 and jump from 0, so page 5 becomes 4. The page is recorded
    // even when no view exists yet.
    FShownPage = page - 1;
    if (documentationAcroPDF)
        FPdf->jump(FShownPage);
}

// The PDF view is made when the panel is first shown: it keeps a page
// renderer thread and a scroller for the rest of the program's life.
void TdocViewer::createPdfView()
{
    TpdfModule *pdf = documentationAcroPDF ? nullptr : pdfModule();
    if (!pdf)
        return;
    documentationAcroPDF = pdf->createView(docPanel);
    documentationAcroPDF->setObjectName(QStringLiteral("documentationAcroPDF"));
    docPanel->layout()->addWidget(documentationAcroPDF);
}

void TdocViewer::documentationJOVSpeedButtonClick(int mainWidth, int currentDocRef)
{
    const bool show = !panelShown();
    // The view has to exist before setPdfNamedDest at the end, which jumps only when there is one.
    if (show)
        createPdfView();
    docPanel->setVisible(show);
    docPanelSplitter->setVisible(show);
    docPanelSplitter->setEnabled(show);
    updateButtonHint();
    if (documentationJOVSpeedButton) {
        documentationJOVSpeedButton->setCheckable(true);
        documentationJOVSpeedButton->setChecked(show);
    }
    // Set only when showing, so the calls that hide the panel with a width of 0 keep the last one.
    // A half goes to the even number: 1002 / 4 = 250.5 gives 250, 1006 / 4 = 251.5 gives 252.
    if (show)
        FPanelWidth = int(std::nearbyint(mainWidth / 4.0)); // halves to even
    // Sent after the width and visibility are set, so that a listener laying out the window reads
    // the new values.
    Q_EMIT panelToggled();
    setPdfNamedDest(currentDocRef);
}

std::vector<int> TdocViewer::visibleModels() const
{
    std::vector<int> models;
    for (int model = 0; model < softModeCount; ++model)
        if (modesOptions[model].visible)
            models.push_back(model);
    return models;
}

bool TdocViewer::hasNewDoc()
{
    // Cleared first, so that an earlier result does not outlive a check that is switched off.
    docFilesToInstall.clear();
    if (globalOptions[goNoAutoUpdate] || globalOptions[goNoDocumentationDownload] || globalOptions[goNoDocumentation])
        return false;
    return jov::services::hasNewDoc(makeClient(), baseAddress, folder, visibleModels(), docFilesToInstall);
}

void TdocViewer::startDocVersionCheck()
{
    // FThread stays joinable after its work is done and only the destructor joins it, so the
    // background check starts at most once per viewer.
    if (FThread.joinable())
        return;
    if (globalOptions[goNoAutoUpdate] || globalOptions[goNoDocumentationDownload] || globalOptions[goNoDocumentation])
        return;
    // The client, address, folder and models are copied here, on the calling thread, so the worker
    // does not read members that may change meanwhile. It fills a list of its own, and the queued
    // call moves the result into docFilesToInstall on this object's thread.
    FThread = std::thread([this, client = makeClient(), base = baseAddress, where = folder,
                           models = visibleModels()] {
        QStringList files;
        if (!FStopping && jov::services::hasNewDoc(client, base, where, models, files))
            QMetaObject::invokeMethod(this, [this, files] {
                docFilesToInstall = files;
                Q_EMIT docUpdateAvailable();
            }, Qt::QueuedConnection);
    });
}

void TdocViewer::DocumentationUpdate(const std::function<bool()> &testPersoModified,
                                     const std::function<void()> &reload)
{
    if (docFilesToInstall.isEmpty())
        return;
    const QString caption = documentationJOVSpeedButton ? documentationJOVSpeedButton->text() : QString();
    const QString question = formatApplicationString(274, {caption}) + QStringLiteral("\r\r")
                             + formatApplicationString(275, {caption});
    // testPersoModified is asked only after a Yes; true from it abandons the installation before
    // anything is closed.
    if (showMessageForm(question, mtConfirmation, TMDbtn_NoBtn) != mrYes || testPersoModified())
        return;
    if (panelShown())
        documentationJOVSpeedButtonClick(0, -1);
    // The viewer lets go of the file being replaced.
    if (FPdf)
        FPdf->close();
    // With the name cleared, the next loadDocumentation opens the manual again even when its path
    // is the same and force is not set.
    loadedDocPdf.clear();
    showWaitFormDownload();
    const int count = int(docFilesToInstall.size());
    const bool ok = installNewDoc(makeClient(), baseAddress, docFilesToInstall,
                                  [count](const QString &program, int index, int) {
                                      // The final full stop gives way to a counter when there are
                                      // several files: "Text." becomes "Text (1/3)" for the first
                                      // of three, and stays "Text." for a single one.
                                      QString text = getApplicationString(280);
                                      if (text.endsWith(u'.'))
                                          text.chop(1);
                                      text += count > 1 ? QStringLiteral(" (%1/%2)").arg(index).arg(count)
                                                        : QStringLiteral(".");
                                      showWaitFormInstall(text);
                                      return runProgram(program,
                                                        QStringLiteral("/NORESTART /SUPPRESSMSGBOXES /VERYSILENT"),
                                                        false, true);
                                  });
    closeWaitForm();
    if (!ok)
        showMessageForm(getApplicationString(413), mtError);
    else
        showMessageForm(getApplicationString(414), mtInformation);
    // Done after a failure too, since the manual was closed above in either case.
    if (reload)
        reload();
}
