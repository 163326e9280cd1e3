// Loads damaged personalisation files: files written by the program and
// hand-made ones with random bytes changed, removed, repeated or replaced
// by pieces of markup.  A refused file leaves the device as it was; an
// accepted one replaces the whole image and stores nothing past the image.
#include "link/persoFile.h"
#include "fileMutator.h"
#include "persoFileFixture.h"

#include "device/vorlo.h"
#include "link/vorlo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using fixture::imageBytes;

namespace {

const char *const persoPieces[] = {
    "<data ad=\"0x00002170\" lg=\"0x20\">", "<data>", "</data>", "0x", "FFFFFFFF", "0", "A", "<perso>", "</perso>",
    "ad=\"0xFFFFFFFF\"", "lg=\"0xFF\"", "lg=\"0x\"", "&amp;", "&#0;", "<!--", "-->", "<![CDATA[", "]]>", "\xC3",
    "\xFF\xFE", "<timeZone>", "</complet>", "<!DOCTYPE JOV>", "\"", "<", ">", "/>", "<complet>0</complet>",
};

QByteArray writtenFile(TVorlo &device, const QString &path)
{
    auto &bytes = device.EEPROM()->bytes();
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = quint8(i * 13 + 5);
    if (!savePersoFile(path, *device.EEPROM(), QStringLiteral("Europe/Paris")).ok())
        return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(PersoFileMutation, DamagedFilesLoadSafely)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mutated.vorlo");
    TVorloATMega atmega;   // model 3, 8,576 bytes in lines of 32
    TVorloSTM32 stm32;     // model 24, 26,240 bytes in lines of 128
    fixture::PersoText handMade;
    handMade.lines = {{"0x00000000", "0x08", "0011223344556677"}, {"0x0000217C", "0x08", "8899AABBCCDDEEFF"}};
    const QList<std::pair<TVorlo *, QByteArray>> seeds = {
        {&atmega, writtenFile(atmega, path)},
        {&stm32, writtenFile(stm32, path)},
        {&atmega, fixture::text(handMade)},
    };
    for (const auto &seed : seeds)
        ASSERT_FALSE(seed.second.isEmpty());

    fixture::FileMutator mutator(20261212, persoPieces);
    int loaded = 0;
    for (int i = 0; i < 240; ++i) {
        const auto &[device, seed] = seeds[i % seeds.size()];
        const QByteArray text = mutator.mutate(seed);
        ASSERT_TRUE(fixture::writeFile(path, text));
        auto &bytes = device->EEPROM()->bytes();
        std::fill(bytes.begin(), bytes.end(), quint8(0xA5));
        device->setTimeZone(QStringLiteral("Before/Zone"));
        const QByteArray before = imageBytes(*device);

        const TPersoFileResult result = loadPersoFile(path, *device);

        SCOPED_TRACE(i);
        EXPECT_NE(result.error, XPF_NOFILE);
        EXPECT_EQ(result.ok(), result.reason.isEmpty()) << result.reason.toStdString();
        const QByteArray after = imageBytes(*device);
        if (result.ok()) {
            ++loaded;
            const int size = device->EEPROM()->E2P_size();
            EXPECT_EQ(after.mid(size), QByteArray(after.size() - size, '\0'));
        } else {
            EXPECT_FALSE(result.message().isEmpty());
            EXPECT_EQ(after, before);
            EXPECT_EQ(device->TimeZone(), QStringLiteral("Before/Zone"));
        }
    }
    // The mutations keep some files loadable, so the line paths are exercised too.
    EXPECT_GT(loaded, 10);
}
