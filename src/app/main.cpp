// JOVpagers entry point.
#include "shell/startApplication.h"

#include "controls/focusStyle.h"
#include "platform/systemTray.h"

#include <QApplication>
#include <QSystemTrayIcon>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    useFocusStyle();
    // The tray is asked through a function, once QApplication exists, and programMain starts only
    // after the probe is set.
    jov::platform::setSystemTrayProbe([] { return QSystemTrayIcon::isSystemTrayAvailable(); });
    return programMain();
}
