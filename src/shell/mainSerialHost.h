#pragma once
// The dialogue controller's host in the program: it forwards to the main
// window and the data module; the message boxes and the wait window are
// its base's. It also gives the firmware upgrade the main window's flash
// buffer and the data module's firmware file.
#include "link/softUpgrade.h"
#include "pages/base/serialModuleWindows.h"

#include <memory>

class TmainDataModule;
class TmainForm;
class TserialModule;
class TidentityPagesServices;

class TmainSerialHost : public TserialModuleWindowsHost, public TsoftUpgradeShell
{
public:
    explicit TmainSerialHost(TmainDataModule &dataModule);
    ~TmainSerialHost() override;

    void setMainForm(TmainForm *form) { FMainForm = form; }
    // The dialogue controller: it takes the data module's cradle port and the
    // identity pages' services of the write, and the host becomes its
    // firmware upgrade's shell.
    void setSerialModule(TserialModule *module);

    TVorlo *currentVorlo() override;
    void selectSoftMode(TSoftMode mode, bool notify) override;
    QString vorloName(TSoftMode mode) override;
    bool persoModified() override;
    void setPersoModified(bool value) override;
    void suspendActions() override;
    void resumeActions() override;
    void choiceTreeViewUpdate() override;
    QString passwordText() override;
    int passwordMaxLength() override;
    void comPortSelectActionExecute() override;
    void clearMemoTreeViewSelectedRef() override;
    void restoreMemoTreeViewSelectedRef() override;
    void selectFirstTreeNode() override;
    bool completeImageAfterRead() override;
    quint8 anAlarmForExec() override;
    bool progE2PActionEnabled() override;
    QString progE2PActionCaption() override;
    void progE2PActionExecute() override;
    void restartCommand(TEtat connectState) override;

    bool distributorOk() override;
    int softFileProductId() override;
    bool checkModeFirmwareVersion(quint32 revision) override;
    void dialogueEnded(const TdialogueOutcome &outcome) override;
    QString language() override;
    QByteArray melodyToPlay() override;
    void viewHisto(const QString &serialNumber, bool forMessages, bool forMessagesTX) override;
    // The encryption keys (keyCommands.cpp).
    void endSetS2P256Params(bool forParams, bool forBoskryptAll) override;
    void closeMenuFrameHandle() override;
    void returnToBoskryptParams() override;
    bool buildEncryptionKeysFile(const QString &identsText, bool noIdentsButKeys) override;
    bool boskryptKeyFileChosen() override;
    bool setS2P256ParamsActionEnabled() override;
    void setS2P256ParamsWithNewFileActionEnabled(bool enabled) override;
    bool showsEncryptionMenuPage() override;
    // The Sigfox settings (sigfoxCommand.cpp).
    void SIGFOXParamsActionEndExecute(const QByteArray &frame) override;
    void SIGFOXParamsActionVerifyExecute(const QByteArray &frame) override;

    // TsoftUpgradeShell
    TFlashBuffer &flashBuffer() override;
    TVorloSoftFile &softFile() override;
    QString softFileName() override;
    void setSelectedSoftName(const QString &name) override;
    QString softFolder(TSoftMode model) override;

private:
    TmainDataModule &FDataModule;
    TmainForm *FMainForm = nullptr;
    TserialModule *FSerialModule = nullptr;
    std::unique_ptr<TidentityPagesServices> FIdentityServices;
    // Until the main window exists.
    std::unique_ptr<TFlashBuffer> FSpareFlash;
};
