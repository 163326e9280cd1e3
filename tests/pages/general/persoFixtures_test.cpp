// The stored personalisation files the page sweep runs over.
#include "support/persoFixtures.h"

#include "device/identite.h"
#include "device/vorlo.h"
#include "link/persoFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using namespace jovtest;

// Each stored file is read back for its own model and holds named
// entries, so that a page sweep over it sees them.
TEST(PersoFixtures, EachStoredFileIsReadableAndPersonalised)
{
    // JOV_WRITE_PERSO_FIXTURES=<folder>: write the files again there.
    if (const QByteArray folder = qgetenv("JOV_WRITE_PERSO_FIXTURES"); !folder.isEmpty()) {
        ASSERT_TRUE(writePersoFixtures(QString::fromLocal8Bit(folder)));
    }

    const QStringList files = persoFixtureFiles();
    ASSERT_GE(files.size(), 4);
    std::set<int> families;
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const std::unique_ptr<TVorloE2P> stored = readPersoFixture(file);
        ASSERT_TRUE(stored);
        families.insert(stored->modeE2P() * 100 + stored->E2P_size() / 1000);
        // What the builder put there (the clock and fixed bytes differ by
        // the day the files were written).
        EXPECT_EQ(stored->getIdentite(1)->identity, 1234577u);
        if (stored->nbreProfiles() > 0) {
            EXPECT_EQ(stored->getExtendedProfile(0).name, QByteArray("JOUR"));
        }
        EXPECT_GT(stored->usedIdents(), 1);
    }
    EXPECT_GE(families.size(), 3u) << "the stored files cover too few memory families";
}
