#pragma once
// The part of the dialogue's host that talks to the user: message boxes and
// the wait window of a pager dialogue. The shell's host derives from it and
// supplies the rest (current device object, commands, page tree...).
#include "link/serialModuleHost.h"

class TserialModuleWindowsHost : public TserialModuleHost
{
public:
    int showMessage(const QString &text, int msgDlgType, const QString &subject) override;
    void showWaitFormPagerDialog() override;
    bool waitFormShown() override;
    void setWaitFormDialogText() override;
    void setWaitFormGauge(int maximum) override;
    void incWaitFormProgress(int value) override;
    void closeWaitForm() override;
};
