// Loads damaged firmware files: valid files with random bytes changed,
// removed, repeated or replaced by pieces of markup.  Every load must end
// with a consistent result and never touch memory outside its buffer.
#include "link/VorloSoftFile.h"
#include "fileMutator.h"
#include "support/softFileFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using fixture::App;
using fixture::File;

namespace {

// A file that cannot be opened gives an empty array, which the seed check in the test turns into a
// failure.
QByteArray storedFile(const char *name)
{
    QFile f(fixture::dataFile(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char *const softPieces[] = {
    "<data ad=\"0x00102000\">", "<data>", "</data>", "0x", "FFFFFFFF", "0", "A", "<softs>", "</softs>",
    "ad=\"0xFFFFFFFF\"", "lg=\"0x\"", "&amp;", "&#0;", "<!--", "-->", "<![CDATA[", "]]>", "\xC3", "\xFF\xFE",
    "<uniqueID>", "</produit>", "<!DOCTYPE JOV>", "\"", "<", ">", "/>", "e2petape_perso",
};

} // namespace

TEST(SoftFileMutation, DamagedFilesLoadSafely)
{
    File twoApps;
    twoApps.apps = {App{}, App{}};
    twoApps.apps[1].id = "25";
    // The first line covers 0x101FF0 to 0x101FFF, so the buffer size 0x101FF8 used below ends in
    // the middle of it, after eight bytes. The second line has five hexadecimal digits, which
    // leaves half a byte at its end.
    twoApps.apps[1].lines = {{"0x00101FF0", "00112233445566778899AABBCCDDEEFF"}, {"0x00000000", "0A0B0"}};
    File rev2 = twoApps;
    rev2.revision = 2;
    const QList<QByteArray> seeds = {fixture::text(twoApps), fixture::text(rev2), storedFile("vorloIOT.JOVsoftrev2"),
                                     storedFile("vorloWP128.JOVsoftrev3")};
    for (const QByteArray &seed : seeds)
        ASSERT_FALSE(seed.isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath("mutated.JOVsoftrev3");
    constexpr quint8 guard = 0xA5;
    constexpr quint32 guardSize = 64;
    // No size may exceed flashBufferSize, because the one shared buffer has room for just that
    // plus the guard.
    const quint32 sizes[] = {flashBufferSize, 0x101FF8, 64};
    fixture::FileMutator mutator(20261212, softPieces);
    std::vector<quint8> buffer(flashBufferSize + guardSize);
    int loaded = 0;
    for (int i = 0; i < 300; ++i) {
        const QByteArray text = mutator.mutate(seeds[i % seeds.size()]);
        ASSERT_TRUE(fixture::writeFile(path, text));
        const quint32 size = sizes[mutator.pick(0, 2)];
        // Written again in each round: the guard moves with size, and an earlier load with a
        // larger size may have put data here.
        std::fill(buffer.begin() + size, buffer.begin() + size + guardSize, guard);

        TVorloSoftFile soft;
        // Odd rounds accept only id 25, given to the second application above. As i also picks the
        // seed, with four seeds these are the rounds of the second and fourth.
        if (i % 2)
            soft.onTestId = [](TVorloSoftFile *, quint32 id) { return id == 25; };
        TSoftFileError error = XSF_OK;
        const bool ok = soft.load(path, buffer.data(), size, error);

        SCOPED_TRACE(i);
        EXPECT_EQ(ok, error == XSF_OK);
        // The file was written just before, so damaged content must not be reported as a missing
        // file.
        EXPECT_NE(error, XSF_NOFILE);
        EXPECT_EQ(ok, soft.errorReason().isEmpty()) << soft.errorReason().toStdString();
        EXPECT_TRUE(std::all_of(buffer.begin() + size, buffer.begin() + size + guardSize,
                                [](quint8 b) { return b == guard; }));
        if (ok) {
            ++loaded;
            EXPECT_LT(soft.lastAdrProgFlash(), size);
            EXPECT_FALSE(soft.activeApplication().isNull());
        }
    }
    // The mutations keep some files loadable, so the flash paths are exercised too.
    EXPECT_GT(loaded, 10);
}
