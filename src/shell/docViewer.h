#pragma once
// TdocViewer: the documentation panel of the main window. It shows the
// current model's manual in the interface language (QtPdf) at the right of
// the page area, opens it at the chapter of the page shown (the manual's
// named destinations, resolved to pages by poppler), and checks for and
// installs newer manuals from the update server.
//
// QtPdf and poppler live in the PDF module (pdfModule.h), loaded when a
// manual is first opened. Without the module there is no viewer: the
// documentation button stays disabled with the hint asking for a PDF
// reader (application text 404), and the reason goes to the log.
//
// The background check runs on a thread of its own after the program's
// update check; its answer is queued to the main thread
// (docUpdateAvailable), where DocumentationUpdate offers the installation.
#include "services/documentation.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QWidget;
class TJOVSpeedButton;
class TpdfModule;

class TdocViewer : public QObject
{
    Q_OBJECT
public:
    // Builds the (hidden) panel in parent; button is the documentation button.
    TdocViewer(QWidget *parent, TJOVSpeedButton *button, QObject *owner = nullptr);
    ~TdocViewer() override;

    QWidget *docPanel = nullptr;
    QWidget *docPanelSplitter = nullptr;
    QWidget *documentationAcroPDF = nullptr; // the PDF view, made at the panel's first show
    TJOVSpeedButton *documentationJOVSpeedButton = nullptr;

    jov::services::TdocNamedDests docNamedDests;
    QString loadedDocPdf;
    QStringList docFilesToInstall;
    // The documentation folder (tests move it) and the server.
    QString folder;
    QString baseAddress;
    std::function<jov::services::THttpClient()> makeClient;
    // The page the viewer was last sent to (0-based; -1 none).
    int shownPage() const { return FShownPage; }

    // The current model's manual; docRefs are its pages' doc_Ref values.
    void loadDocumentation(bool force, int model, int language, const std::vector<int> &docRefs);
    // Opens the chapter of a page (doc_Ref; negative: nothing).
    void setPdfNamedDest(int docRef);
    // The documentation button; mainWidth sizes the panel (a quarter).
    void documentationJOVSpeedButtonClick(int mainWidth, int currentDocRef);
    bool panelShown() const;
    // The button's hint: hide or show the documentation, or why there is
    // none (a disabled button), or why there is no viewer.
    void updateButtonHint();
    int panelWidth() const { return FPanelWidth; }

    // Whether a newer documentation exists (fills docFilesToInstall); false
    // while the automatic check or the documentation is switched off.
    bool hasNewDoc();
    // Starts the background check.
    void startDocVersionCheck();
    // Offers and runs the installation (after the background check or the
    // manual one). testPersoModified: true when the user declined; reload
    // loads the manual again afterwards.
    void DocumentationUpdate(const std::function<bool()> &testPersoModified, const std::function<void()> &reload);

Q_SIGNALS:
    void docUpdateAvailable();
    // The panel was shown or hidden: the main window lays itself out again.
    void panelToggled();

private:
    void createPdfView();
    // The PDF module, loaded at the first call; null without it.
    TpdfModule *pdfModule();
    std::vector<int> visibleModels() const;
    std::unique_ptr<TpdfModule> FPdf;
    bool FPdfMissing = false;
    int FShownPage = -1;
    int FPanelWidth = 0;
    std::thread FThread;
    std::atomic<bool> FStopping{false};
};
