// A bare Qt window of the main window's first size, for startup_bench: prints
// the processor time from the process's start to the window shown.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(790, 590);
    window.show();
    QTimer::singleShot(0, [] {
        timespec t {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        std::printf("%.1f\n", double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6);
        QApplication::quit();
    });
    return QApplication::exec();
}
