// A bare Qt window of the main window's first size, for startup_bench:
// prints the processor time from the process's start to the window shown
// (back in the event loop after show()) and to its first paint.
#include "controls/afterFirstPaint.h"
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
    double shown = 0;
    afterFirstPaint(&window, [&] {
        std::printf("%.1f %.1f\n", shown, bench::processCpuMs());
        QApplication::quit();
    });
    window.show();
    QTimer::singleShot(0, [&] { shown = bench::processCpuMs(); });
    return QApplication::exec();
}
