/*
 * Answers the serial dialogue controller's questions and carries out its requests by forwarding
 * them to the main window and the data module. The window pointer can be null, so the methods that
 * use it test it first, then fall back to a default answer or do nothing. The data module is held
 * by reference and must outlive the host, whose destructor still reads the port from it.
 * setSerialModule is where the controller is joined to the port, the identity services and the
 * upgrade shell.
 */
#include "mainSerialHost.h"

#include "mainDataModule.h"
#include "mainForm.h"
#include "keyCommands.h"
#include "mainFormHistories.h"

#include "controls/JOVEdit.h"
#include "controls/JOVTreeView.h"
#include "link/SerialVorlo.h"
#include "link/serialModule.h"
#include "link/vorlo.h"
#include "pages/identity/identityServices.h"
#include "services/settings.h"
#include "services/shellUtils.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

TmainSerialHost::TmainSerialHost(TmainDataModule &dataModule)
    : FDataModule(dataModule), FIdentityServices(std::make_unique<TidentityPagesServices>([this]() -> TVorloE2P * {
          // Looked up at each call, so the identity services follow a change of model instead of
          // keeping an old pointer.
          TVorlo *vorlo = currentVorlo();
          return vorlo ? vorlo->EEPROM() : nullptr;
      }))
{
    // The constructor gets no window, so both lambdas test FMainForm when they run, not when they
    // are made.
    FIdentityServices->setIncrement([this] { return FMainForm && FMainForm->incFirstIdentChecked(); },
                                    [this] {
                                        if (FMainForm)
                                            FMainForm->incFirstIdent();
                                    });
}


TVorlo *TmainSerialHost::currentVorlo()
{
    // The window's own object wins; the data module's one for model 15 stands in when there is no
    // window or it has none. Callers must allow for null, as the constructor's lambda does.
    if (FMainForm && FMainForm->Vorlo)
        return FMainForm->Vorlo;
    return FDataModule.vorloForModel(TSoftMode(15));
}

void TmainSerialHost::selectSoftMode(TSoftMode mode, bool notify)
{
    if (FMainForm)
        FMainForm->selectSoftMode(mode, notify);
}

QString TmainSerialHost::vorloName(TSoftMode mode)
{
    return FDataModule.vorloName(int(mode));
}

bool TmainSerialHost::persoModified()
{
    return FMainForm && FMainForm->persoModified;
}

void TmainSerialHost::setPersoModified(bool value)
{
    if (FMainForm)
        FMainForm->setPersoModified(value);
}

void TmainSerialHost::suspendActions()
{
    FDataModule.suspendActions();
}

void TmainSerialHost::resumeActions()
{
    FDataModule.resumeActions();
}

void TmainSerialHost::choiceTreeViewUpdate()
{
    if (FMainForm)
        FMainForm->choiceTreeViewUpdate();
}

QString TmainSerialHost::passwordText()
{
    // A password the model or the user's switch leaves out is never sent;
    // one typed longer on another model is sent as far as this one takes.
    return FMainForm && FMainForm->passwordInForce() ? FMainForm->passwordEdit->text().left(passwordMaxLength())
                                                     : QString();
}

int TmainSerialHost::passwordMaxLength()
{
    // Without a window the limit is that of SMVorlo3_128_3G. passwordText cuts to this length: a
    // typed "123456" goes out as "1234" on a model of shortPasswordModels, and whole on another,
    // where 16 characters fit.
    const int model = FMainForm ? int(FMainForm->currentSoftMode()) : SMVorlo3_128_3G;
    return inSoftModeSet(shortPasswordModels, model) ? 4 : 16;
}

void TmainSerialHost::comPortSelectActionExecute()
{
    if (QAction *command = FDataModule.action(QStringLiteral("comPortSelectAction")))
        FDataModule.execute(command);
}

void TmainSerialHost::clearMemoTreeViewSelectedRef()
{
    if (FMainForm)
        FMainForm->memoTreeViewSelectedRef = 0;
}

void TmainSerialHost::restoreMemoTreeViewSelectedRef()
{
    if (!FMainForm)
        return;
    // A reference that matches no node leaves the tree's current item as it is.
    if (TJOVTreeNode *node = FMainForm->getChoiceTreeViewItemByReference(FMainForm->memoTreeViewSelectedRef))
        FMainForm->choiceTreeView->setCurrentItem(node);
}

void TmainSerialHost::selectFirstTreeNode()
{
    if (QTreeWidgetItem *node = FMainForm ? FMainForm->firstPageNode() : nullptr)
        FMainForm->choiceTreeView->setCurrentItem(node);
}

bool TmainSerialHost::completeImageAfterRead()
{
    // With no window there is nothing to complete, and that counts as success.
    return !FMainForm || FMainForm->completeImageAfterRead();
}

quint8 TmainSerialHost::anAlarmForExec()
{
    return FMainForm ? quint8(FMainForm->anAlarmForExec) : 1;
}

bool TmainSerialHost::progE2PActionEnabled()
{
    QAction *command = FDataModule.action(QStringLiteral("progE2PAction"));
    // An action the data module does not find counts as disabled.
    return command && command->isEnabled();
}

QString TmainSerialHost::progE2PActionCaption()
{
    QAction *command = FDataModule.action(QStringLiteral("progE2PAction"));
    return command ? command->text() : QString();
}

void TmainSerialHost::progE2PActionExecute()
{
    if (QAction *command = FDataModule.action(QStringLiteral("progE2PAction")))
        FDataModule.execute(command);
}

void TmainSerialHost::restartCommand(TEtat connectState)
{
    // Before setSerialModule has been given a module, the request is dropped.
    if (FSerialModule)
        FSerialModule->selectPortAndSearchVorlo(connectState);
}

bool TmainSerialHost::distributorOk()
{
    // The distributor plug-in binds itself here once plug-ins exist.
    return FMainForm && FMainForm->distributorPluginOk;
}

int TmainSerialHost::softFileProductId()
{
    return FMainForm ? FMainForm->softFileProductId : -1;
}

bool TmainSerialHost::checkModeFirmwareVersion(quint32 revision)
{
    if (!FMainForm)
        return false;
    // The leading :: is needed: the member of the same name hides the free function, which also
    // takes the model and the file's version.
    return ::checkModeFirmwareVersion(int(FMainForm->currentSoftMode()), revision, FMainForm->softFileVersion);
}

void TmainSerialHost::dialogueEnded(const TdialogueOutcome &outcome)
{
    // The key commands hear of the end first, then the window's callback, and the focus is
    // restored last, so that windows opened or closed by the first two are taken into account.
    if (FMainForm)
        keyDialogueEnded(*FMainForm, outcome.connectState, outcome.success);
    if (FMainForm && FMainForm->onDialogueEnded)
        FMainForm->onDialogueEnded(outcome);
    // The dialogue's windows gone (the port dialog, the waiting window, a
    // message), the keys go back to where they were: the page's grid takes
    // them at once, without a click.
    if (FMainForm && FMainForm->isVisible() && !QApplication::activeModalWidget()) {
        // Read before the window is activated, because activation can itself move the focus. For a
        // window, focusWidget gives the child that last had the focus, even while another window
        // is active.
        QWidget *back = FMainForm->focusWidget();
        if (!FMainForm->isActiveWindow())
            FMainForm->activateWindow();
        // A page change may have hidden the widget meanwhile; the focus is then left alone.
        if (back && back->isVisible() && !back->hasFocus())
            back->setFocus();
    }
}

QByteArray TmainSerialHost::melodyToPlay()
{
    return FMainForm ? FMainForm->testMelody : QByteArray();
}

QString TmainSerialHost::language()
{
    if (!FMainForm)
        return QStringLiteral("FR");
    return QLatin1String(TmainForm::languageCodes()[FMainForm->language]);
}

void TmainSerialHost::setSerialModule(TserialModule *module)
{
    // Null is accepted and detaches the controller: restartCommand then does nothing, and the
    // destructor leaves the port's handlers untouched.
    FSerialModule = module;
    if (!module)
        return;
    // Only a plain pointer is lent. The host keeps ownership, so the module must not use the
    // services once the host is destroyed.
    module->setIdentityServices(FIdentityServices.get());
    module->bindPort(FDataModule.serialPort);
    module->setSoftUpgradeShell(this);
}

TmainSerialHost::~TmainSerialHost()
{
    // The port's handlers lead to the dialogue controller, which is gone.
    if (FSerialModule && FDataModule.serialPort) {
        FDataModule.serialPort->onReceive = nullptr;
        FDataModule.serialPort->beforeSend = nullptr;
        FDataModule.serialPort->onCut = nullptr;
    }
}

TFlashBuffer &TmainSerialHost::flashBuffer()
{
    if (FMainForm)
        return *FMainForm->flashBuffer;
    // Made on first use and kept, so repeated calls without a window see the same contents. The
    // fill is 0xFF, the value of erased flash. Once a window is set its own buffer is returned and
    // nothing is copied over from the spare, so a reference should not be kept across setMainForm.
    if (!FSpareFlash) {
        FSpareFlash = std::make_unique<TFlashBuffer>();
        FSpareFlash->fill(0xFF);
    }
    return *FSpareFlash;
}

TVorloSoftFile &TmainSerialHost::softFile()
{
    // Dereferenced without a test: the data module must hold its file object before the upgrade
    // asks for it.
    return *FDataModule.VorloSoftFile;
}

QString TmainSerialHost::softFileName()
{
    return FMainForm ? FMainForm->softFileName : QString();
}

void TmainSerialHost::setSelectedSoftName(const QString &name)
{
    if (FMainForm)
        FMainForm->setSelectedSoftName(name);
}

QString TmainSerialHost::softFolder(TSoftMode model)
{
    return readModeSoftPath(int(model), getPersonalFolder());
}

void TmainSerialHost::viewHisto(const QString &serialNumber, bool forMessages, bool forMessagesTX)
{
    if (FMainForm)
        ::viewHisto(*FMainForm, serialNumber, forMessages, forMessagesTX);
}
