/*
 * Checks the path the data folder takes in a temporary environment, and that asking creates it.
 */
#include "platform/paths.h"
#include "support/tempenv.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Paths, DataFolderFollowsXdgAndIsCreated)
{
    jovtest::TempEnv env;
    const QString folder = jov::platform::dataFolder();
    EXPECT_EQ(folder, env.path() + "/data/JOVWORKS/JOVpagers");
    EXPECT_TRUE(QDir(folder).exists());
}
