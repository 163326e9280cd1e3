// Test entry point for tests that need Qt's core event loop only.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "sanitizerDefaults.h"
#include "testHome.h"

int main(int argc, char **argv)
{
    const jovtest::ProcessHome home;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
