// The stored personalisation files the page sweep runs over.
#include "support/persoFixtures.h"

#include "device/identite.h"
#include "device/vorlo.h"
#include "link/persoFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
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
        // The button model keeps no identities nor profiles (its own test
        // below).
        if (stored->softMode() == SMVorloButton)
            continue;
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

// The button model's file: made by the program's own setters from the
// pages' ranges, saved by its own save and read back for model 33, with
// every event message sent over POCSAG and LoRa, messages beyond the
// one-line editor's 26 characters up to the memo's 110 among them.
TEST(PersoFixtures, TheButtonModelFileHoldsItsRecipientsAndLongMessages)
{
    std::unique_ptr<TVorloE2P> stored;
    for (const QString &file : persoFixtureFiles())
        if (std::unique_ptr<TVorloE2P> image = readPersoFixture(file); image && image->softMode() == SMVorloButton)
            stored = std::move(image);
    ASSERT_TRUE(stored) << "no stored personalisation of the button model";
    TContactTXPOCSAG dest{};
    stored->getTXPOCSAGDest(1, dest);
    EXPECT_EQ(dest.name.bytes(), QByteArray("CENTRALE"));
    EXPECT_EQ(stored->LoraParams().RegType, LoraStatic);
    EXPECT_EQ(stored->PTIType(), ptDeadManOrManDown);
    EXPECT_EQ(stored->tempoDeadMan(), 45);
    int longest = 0;
    int sent = 0;
    for (int m = 0; m < iotMsgIndexCount; ++m) {
        const TIoT_VectorRecipient pocsag = stored->getIotMsgWithVector(TIoT_MsgIndex(m), 0);
        if (pocsag.theType != Iot_t_POCSAG)
            continue;
        ++sent;
        EXPECT_EQ(stored->getIotMsgWithVector(TIoT_MsgIndex(m), 1).theType, Iot_t_LORA) << "message " << m;
        longest = std::max(longest, int(pocsag.msg.len));
    }
    // The lone-worker messages among them.
    for (const TIoT_MsgIndex m : {mIoT_deadMan, mIoT_downMan, mIoT_stopPTI})
        EXPECT_EQ(stored->getIotMsgWithVector(m, 0).theType, Iot_t_POCSAG) << int(m);
    EXPECT_GE(sent, 5);
    EXPECT_EQ(longest, 110);
}
