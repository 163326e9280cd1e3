#pragma once
// The dialogue controller as the firmware upgrade's host: the dialogue's
// ends, resends and speed switch from the controller, the flash buffer and
// firmware file from the shell.  Private to the controller's sources.
#include "link/serialModule.h"
#include "link/softUpgrade.h"

class TserialModule::SoftUpgradeHost : public TsoftUpgradeHost
{
public:
    explicit SoftUpgradeHost(TserialModule &module) : module(module) {}

    TVorlo *currentVorlo() override;
    void endDialogueWithMessage(const QString &text, int msgDlgType) override;
    void endDialogueWithText(int number, int msgDlgType) override;
    int showDialogueMessage(const QString &text, int msgDlgType) override;
    void noteDialogueText(int number) override;
    bool retryLastFrame() override;
    void askSpeedUp() override;
    bool pagerModelAccepted(int pagerModel) override;
    void setWaitFormGauge(int maximum) override;
    void incWaitFormProgress(int value) override;

    TFlashBuffer &flashBuffer() override;
    TVorloSoftFile &softFile() override;
    QString softFileName() override;
    void setSelectedSoftName(const QString &name) override;
    QString softFolder(TSoftMode model) override;

    TsoftUpgradeShell *shell = nullptr;

private:
    TserialModule &module;
};
