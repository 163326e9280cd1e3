// Loads damaged firmware files: valid files with random bytes changed,
// removed, repeated or replaced by pieces of markup.  Every load must end
// with a consistent result and never touch memory outside its buffer.
#include "link/VorloSoftFile.h"
#include "softFileFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>
#include <vector>

using fixture::App;
using fixture::File;

namespace {

QByteArray storedFile(const char *name)
{
    QFile f(fixture::dataFile(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char *const pieces[] = {
    "<data ad=\"0x00102000\">", "<data>", "</data>", "0x", "FFFFFFFF", "0", "A", "<softs>", "</softs>",
    "ad=\"0xFFFFFFFF\"", "lg=\"0x\"", "&amp;", "&#0;", "<!--", "-->", "<![CDATA[", "]]>", "\xC3", "\xFF\xFE",
    "<uniqueID>", "</produit>", "<!DOCTYPE JOV>", "\"", "<", ">", "/>", "e2petape_perso",
};

class Mutator
{
public:
    explicit Mutator(unsigned seed) : m_rng(seed) {}

    QByteArray mutate(QByteArray text)
    {
        // Often one digit only, so that many files stay loadable.
        const int count = pick(0, 1) ? pick(1, 3) : 0;
        if (count == 0)
            return changeDigit(text, pick(0, int(text.size()) - 1));
        for (int i = 0; i < count && !text.isEmpty(); ++i) {
            const qsizetype at = pick(0, int(text.size()) - 1);
            switch (pick(0, 4)) {
            case 0: // one byte changed
                text[at] = char(pick(0, 255));
                break;
            case 1: // a range removed
                text.remove(at, pick(1, 40));
                break;
            case 2: // a range repeated
                text.insert(at, text.mid(at, pick(1, 200)));
                break;
            case 3: // a piece of markup
                text.insert(at, pieces[pick(0, int(std::size(pieces)) - 1)]);
                break;
            default:
                text = changeDigit(text, at);
                break;
            }
        }
        return text;
    }

    // The first character of an element's text after `at` becomes a
    // hexadecimal digit (the file often stays valid).
    QByteArray changeDigit(QByteArray text, qsizetype at)
    {
        const qsizetype digit = text.indexOf('>', at);
        if (digit >= 0 && digit + 1 < text.size() && text[digit + 1] != '<')
            text[digit + 1] = "0123456789ABCDEF"[pick(0, 15)];
        return text;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }

private:
    std::mt19937 m_rng;
};

} // namespace

TEST(SoftFileMutation, DamagedFilesLoadSafely)
{
    File twoApps;
    twoApps.apps = {App{}, App{}};
    twoApps.apps[1].id = "25";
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
    const quint32 sizes[] = {flashBufferSize, 0x101FF8, 64};
    Mutator mutator(20261212);
    std::vector<quint8> buffer(flashBufferSize + guardSize);
    int loaded = 0;
    for (int i = 0; i < 300; ++i) {
        const QByteArray text = mutator.mutate(seeds[i % seeds.size()]);
        ASSERT_TRUE(fixture::writeFile(path, text));
        const quint32 size = sizes[mutator.pick(0, 2)];
        std::fill(buffer.begin() + size, buffer.begin() + size + guardSize, guard);

        TVorloSoftFile soft;
        if (i % 2)
            soft.onTestId = [](TVorloSoftFile *, quint32 id) { return id == 25; };
        TSoftFileError error = XSF_OK;
        const bool ok = soft.load(path, buffer.data(), size, error);

        SCOPED_TRACE(i);
        EXPECT_EQ(ok, error == XSF_OK);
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
