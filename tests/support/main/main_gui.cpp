// Test entry point for widget tests; they run headless.
#include <QApplication>
#include <gtest/gtest.h>

#include "sanitizerDefaults.h"
#include "testHome.h"

// Prepares the environment, then starts Qt and GoogleTest, and returns the test result as the exit
// code.
int main(int argc, char **argv)
{
    const jovtest::ProcessHome home;
    // Must come before QApplication, which picks its platform when constructed; a non-empty value
    // such as xcb is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                       : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
