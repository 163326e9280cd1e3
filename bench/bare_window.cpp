// A bare Qt window of the main window's first size, for startup_bench: prints
// the processor time from the process's start to the window shown.
#include "processFigures.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(790, 590);
    window.show();
    QTimer::singleShot(0, [] {
        std::printf("%.1f\n", bench::processCpuMs());
        QApplication::quit();
    });
    return QApplication::exec();
}
