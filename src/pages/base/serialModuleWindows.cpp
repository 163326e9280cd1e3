/*
 * Passes the dialogue's messages and progress on to the message box and the wait window. The
 * leading :: reaches the free function of the same name; without it the method would call itself
 * forever. The gauge methods work on waitForm directly and do nothing while it is null.
 */
#include "pages/base/serialModuleWindows.h"

#include "pages/base/messageForm.h"
#include "pages/base/waitForm.h"

#include <QProgressBar>

int TserialModuleWindowsHost::showMessage(const QString &text, int msgDlgType, const QString &subject)
{
    // showMessageForm routes a "<JOVHTML>" text to the markup box itself.
    return showMessageForm(text, msgDlgType, TMDbtn_OkBtnOrYesBtn, subject);
}

void TserialModuleWindowsHost::showWaitFormPagerDialog()
{
    ::showWaitFormPagerDialog();
}

bool TserialModuleWindowsHost::waitFormShown()
{
    return !waitForm.isNull() && waitForm->isVisible();
}

void TserialModuleWindowsHost::setWaitFormDialogText()
{
    ::setWaitFormDialogText();
}

void TserialModuleWindowsHost::setWaitFormGauge(int maximum)
{
    if (waitForm.isNull())
        return;
    // From now on the transfer drives the gauge, page by page.
    waitForm->stopAndFreeProgressionThread();
    // A maximum of 0 or less gives the range 0 to 1, since Qt shows a 0 to 0 range as a busy
    // indicator.
    waitForm->progressBar->setRange(0, maximum > 0 ? maximum : 1);
    waitForm->progressBar->setTextVisible(true);
    waitForm->setProgress(0);
}

void TserialModuleWindowsHost::incWaitFormProgress(int value)
{
    if (!waitForm.isNull())
        waitForm->incProgress(value);
}

void TserialModuleWindowsHost::closeWaitForm()
{
    ::closeWaitForm();
}
