// The pager commands of the main window: read, program, factory
// personalisation, serial number, test sound and its stop, LoRa keys and the
// choice of the cradle port.
//
// A pager command only prepares the image and the gauge and hands its
// connect state to the dialogue controller; what follows a read happens in
// completeImageAfterRead, which the controller calls once every page has
// arrived, and the end of every dialogue comes back through dialogueEnded.
#include "mainForm.h"

#include "controls/JOVTreeView.h"
#include "device/vorlo.h"
#include "link/SerialVorlo.h"
#include "link/serialModule.h"
#include "link/vorlo.h"
#include "pages/base/comPortSelectDlg.h"
#include "pages/base/messageForm.h"
#include "pages/identity/AS_identsGridFrame.h"
#include "pages/identity/identsGridFrame.h"
#include "gridShellPage.h"
#include "startApplication.h"
#include "texts/applicationTexts.h"

#include <QAction>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSignalBlocker>

namespace {

constexpr int transferUnit = 32;

} // namespace

// The lambda keeps a bare this, so the handler may run only while the form exists.
void TmainForm::setCommandHandler(const char *name, void (TmainForm::*handler)())
{
    FDataModule.setHandler(name, [this, handler] { (this->*handler)(); });
}

void TmainForm::createPagerCommands()
{
    setCommandHandler("readE2PAction", &TmainForm::readE2PActionExecute);
    setCommandHandler("progE2PAction", &TmainForm::progE2PActionExecute);
    setCommandHandler("initPersoAction", &TmainForm::initPersoActionExecute);
    setCommandHandler("readSerialNumberAction", &TmainForm::readSerialNumberActionExecute);
    setCommandHandler("progLoraKeysAction", &TmainForm::progLoraKeysActionExecute);
    setCommandHandler("testSoundAction", &TmainForm::testSoundActionExecute);
    setCommandHandler("stopTestSoundAction", &TmainForm::stopTestSoundActionExecute);
    setCommandHandler("comPortSelectAction", &TmainForm::comPortSelectActionExecute);

    // Acts only at the end of a read that took a snapshot; every other outcome leaves at once.
    onDialogueEnded = [this](const TdialogueOutcome &outcome) {
        TreadSnapshot &snapshot = FReadSnapshot;
        if (outcome.connectState != EConnectRead || !snapshot.taken)
            return;
        // Cleared before the outcome is looked at, so one snapshot serves one read: a successful
        // read drops it too, and no later dialogue can bring back an old image.
        snapshot.taken = false;
        // A read that did not complete gives the image back, unless the
        // model changed meanwhile (the pager was of another model).
        if (outcome.success || !Vorlo || Vorlo != snapshot.device || currentSoftMode() != snapshot.model)
            return;
        // The copy stops at the shorter of the two sizes, so neither buffer is overrun.
        auto &bytes = Vorlo->EEPROM()->bytes();
        std::copy_n(snapshot.bytes.constData(), std::min<qsizetype>(snapshot.bytes.size(), qsizetype(bytes.size())),
                    reinterpret_cast<char *>(bytes.data()));
        Vorlo->setTimeZone(snapshot.timeZone);
        setPersoFileName(snapshot.fileName);
        testTreeNode();
        choiceTreeViewUpdate();
        // Comes last because it settles the save command for the restored file name. A flag raised
        // meanwhile survives: false in the snapshot and true now gives true.
        setPersoModified(snapshot.modified || persoModified);
    };

    // QLabel has no click signal, so the form watches the events of these labels itself.
    for (QLabel *port : {comPortImage, statusPanel})
        port->installEventFilter(this);
}

void TmainForm::prepareGauge()
{
    if (!FSerialModule || !Vorlo)
        return;
    const TSoftMode model = currentSoftMode();
    const int pageLength = TserialModule::modelPageLength(model);
    // A length of 32, 64 or 96 passes, 0 or 48 fails. Builds without Qt's assertions skip this
    // check, so the test for a positive length below is what prevents a division by zero.
    Q_ASSERT_X(pageLength == transferUnit || (pageLength > 0 && pageLength % transferUnit == 0), "prepareGauge",
               "La longueur des pages E2P doit être multiple de 32");
    // The maximum is the page count, scaled for SMVorlo3Flex by 128 over the page length: 100
    // pages of length 32 give 100 * (128 / 32) = 400.
    FSerialModule->GaugeMaxValue = Vorlo->EEPROM()->E2P_NbrePages();
    if (model == SMVorlo3Flex && pageLength > 0)
        FSerialModule->GaugeMaxValue = FSerialModule->GaugeMaxValue * (128 / pageLength);
}

// --- Read and program ----------------------------------------------------------------------------

void TmainForm::readE2PActionExecute()
{
    if (!FSerialModule || !Vorlo || testPersoModified())
        return;
    clearRingToneSelection();
    prepareGauge();
    const auto *selected = static_cast<const TJOVTreeNode *>(choiceTreeView->currentItem());
    memoTreeViewSelectedRef = selected ? selected->reference : 0;

    // The snapshot must be complete before setSoftMode below changes the image, since a failed
    // read is undone from it. QByteArray takes its own copy of the bytes; device and model tell
    // later whether they still fit.
    TreadSnapshot &snapshot = FReadSnapshot;
    snapshot.device = Vorlo;
    snapshot.model = currentSoftMode();
    const auto &bytes = Vorlo->EEPROM()->bytes();
    snapshot.bytes = QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    snapshot.timeZone = Vorlo->TimeZone();
    snapshot.fileName = persoFileName;
    snapshot.modified = persoModified;
    snapshot.taken = true;

    // The read starts from the model's own image.
    Vorlo->setSoftMode(currentSoftMode());
    FSerialModule->selectPortAndSearchVorlo(EConnectRead);
}

// Returns true when openOrReadVerify had nothing to correct, or when there is no Vorlo. A valid
// sub-address with melodie 25, above the limit of 21, is set to 0 and its identity written back;
// the result is then false and the personalisation stays modified.
bool TmainForm::completeImageAfterRead()
{
    if (!Vorlo)
        return true;
    TVorloE2P &image = *Vorlo->EEPROM();
    setFixedVorloBytes(true);
    image.initDatetime(false);
    const bool consistent = openOrReadVerify();
    if (QTreeWidgetItem *first = firstPageNode()) {
        // Handlers connected to the tree's signals must not run for this selection; the signals
        // are blocked until the end of this block.
        const QSignalBlocker blocker(choiceTreeView);
        choiceTreeView->setCurrentItem(first);
    }
    derivePagerTimeZone(true);
    afterPersoModified();
    // A corrected image is not the pager's: it stays modified.
    setPersoModified(!consistent);
    return consistent;
}

void TmainForm::progE2PActionExecute()
{
    // Unsaved changes do not stop programming, and no snapshot is taken, because the dialogue-end
    // handler restores only after a read.
    if (!FSerialModule || !Vorlo)
        return;
    // The pages go on showing the image programmed.
    setFixedVorloBytes(false, true);
    prepareGauge();
    FSerialModule->selectPortAndSearchVorlo(EConnectWrite);
}

void TmainForm::initPersoActionExecute()
{
    if (FSerialModule)
        FSerialModule->selectPortAndSearchVorlo(EConnectInitPerso);
}

// --- Sounds --------------------------------------------------------------------------------------

void TmainForm::testSoundActionExecute()
{
    if (FSerialModule)
        FSerialModule->selectPortAndSearchVorlo(EConnectExecAnAlarm);
}

void TmainForm::stopTestSoundActionExecute()
{
    if (FSerialModule)
        FSerialModule->selectPortAndSearchVorlo(EConnectStopSound);
}

// --- External programs ---------------------------------------------------------------------------

bool TmainForm::runProgramHidden(const QString &program)
{
    // The result is false only when the program could not be started, with the window still shown.
    // Once it has started, the result is true whatever its exit code.
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(programFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        return false;
    // The program has the cradle to itself until it ends.
    hide();
    // The event loop below goes on delivering events, so the commands stay suspended until it
    // returns.
    FDataModule.suspendActions();
    // The program may already have ended inside waitForStarted; its finished signal would then be
    // past and the loop would wait for nothing.
    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        if (process.state() != QProcess::NotRunning)
            loop.exec();
    }
    FDataModule.resumeActions();
    show();
    return true;
}

void TmainForm::readSerialNumberActionExecute()
{
    if (!FSerialModule)
        return;
    if (!TSerialVorlo::FTDIDriverAvailable()) {
        showMessageForm(getApplicationString(101), mtError, TMDbtn_OkBtnOrYesBtn, QStringLiteral("FTDI driver"));
        return;
    }
    const QString program = programFolder + QStringLiteral("vorloSerialNumber.exe");
    // The external program is preferred, and the pager is disconnected before it starts. If it is
    // absent or does not start, control falls through to the built-in dialogue.
    if (QFileInfo(program).isFile()) {
        if (Vorlo && Vorlo->connected())
            Vorlo->disconnect();
        if (runProgramHidden(program))
            return;
    }
    FSerialModule->selectPortAndSearchVorlo(EConnectReadSerialNumber);
}

void TmainForm::progLoraKeysActionExecute()
{
    // Unlike the serial number, the keys have no dialogue to fall back on: without the program the
    // command ends and the connection stays as it was.
    const QString program = programFolder + QStringLiteral("LoraProvisioning.exe");
    if (!QFileInfo(program).isFile())
        return;
    if (Vorlo && Vorlo->connected())
        Vorlo->disconnect();
    runProgramHidden(program);
}

// --- Cradle port ---------------------------------------------------------------------------------

void TmainForm::comPortSelectActionExecute()
{
    if (FDataModule.serialPort)
        selectCradlePort(*FDataModule.serialPort, getLanguageFileName(language));
}

void TmainForm::statusBarPanelDblClick()
{
    // This click does not pass through setCommandHandler, so it tests the suspension itself. It
    // closes an open port but never opens one.
    if (FDataModule.actionsSuspended() || !FDataModule.serialPort)
        return;
    if (FDataModule.serialPort->opened())
        FDataModule.serialPort->close();
}

// ------------------------------------------------------------------ increment after a write

bool TmainForm::incFirstIdentChecked() const
{
    // The first page may hold either grid type; with neither, the answer is false.
    if (const TAS_identsGridFrame *reduced = gridPageAs<TAS_identsGridFrame>(pageTable[0]))
        return reduced->incOptionChecked();
    const TidentsGridFrame *page = gridPageAs<TidentsGridFrame>(pageTable[0]);
    return page && page->incOptionChecked();
}

void TmainForm::incFirstIdent()
{
    // Nothing is incremented when the first page holds neither grid type.
    if (TidentsGridFrame *page = gridPageAs<TidentsGridFrame>(pageTable[0]))
        page->incFirstIdent();
    else if (TAS_identsGridFrame *reduced = gridPageAs<TAS_identsGridFrame>(pageTable[0]))
        reduced->incFirstIdent();
}
