// JOVpagers entry point.
#include "shell/startApplication.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    return programMain();
}
