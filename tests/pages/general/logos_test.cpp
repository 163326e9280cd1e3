// Logo bitmaps, the logo area format and the logo window.
#include "bitmapFiles.h"

#include "controls/openDialog.h"
#include "device/vorlo.h"
#include "pages/base/messageForm.h"
#include "pages/general/logoForm.h"
#include "services/settings.h"
#include "support/tempenv.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"
#include "texts/textFormat.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace jovtest;

namespace {

// These values serve both as palette entries of the written files and as answers of the pixel
// functions, so the tests compare colours by plain equality.
constexpr quint32 white = 0xFFFFFF;
constexpr quint32 black = 0x000000;

// A pattern that differs in every column and band.
quint32 pattern(int x, int y)
{
    // The remainder repeats every five pixels both ways. Row 0 gives 0, 2, 4, 1, 3, so x = 0 and 3
    // are black; column 0 gives 0, 3, 1, 4, 2, so y = 0 and 2 are black. A picture shifted by one
    // column or row no longer matches.
    return (x * 7 + y * 3) % 5 < 2 ? black : white;
}

// Boxes shown, answered OK.
class BoxRecorder
{
public:
    BoxRecorder()
    {
        // The hook captures this, so the recorder must stay where it was built for as long as the
        // hook is installed.
        previous = setMessageFormHook([this](TmessageForm &, const TMessageFormRequest &request) {
            boxes << request;
            // The hook's result stands for the button pressed, so a test runs on without anyone
            // closing a box.
            return int(mrOk);
        });
    }
    // Putting the earlier hook back lets recorders nest, provided they are destroyed in the
    // reverse order of their creation.
    ~BoxRecorder() { setMessageFormHook(previous); }
    QList<TMessageFormRequest> boxes;

private:
    TMessageFormHook previous;
};

// The file dialog answered with one file (empty: cancelled).
class FileChooser
{
public:
    FileChooser()
    {
        previous = setOpenDialogHook([this](TOpenDialog &dialog) {
            ++shown;
            // Noted before the cancel test below, so the start folder is known even when the
            // dialog is answered with no file.
            startFolder = dialog.InitialDir;
            if (chosen.isEmpty())
                return false;
            dialog.FileName = chosen;
            return true;
        });
    }
    ~FileChooser() { setOpenDialogHook(previous); }
    QString chosen;
    QString startFolder;
    int shown = 0;

private:
    TOpenDialogHook previous;
};

} // namespace

// --- The logo area format --------------------------------------------------------------------

TEST(LogoArea, PacksColumnsOfBandsWithBitZeroAtTheTop)
{
    // The base layout's 120 x 32 logo and the Vesk layout's 96 x 72 logo
    // with its second logo right after it, in a firmware-sized buffer.
    struct Case
    {
        TSoftMode model;
        int width, lines, width2, lines2;
    };
    // A zero width2 says the model has one logo only; the expected count of logosDefined below is
    // taken from it.
    for (const Case &c : {Case{SMVorlo3r2, 120, 4, 0, 0}, Case{SMVorloVesk, 96, 9, 96, 6}}) {
        SCOPED_TRACE(int(c.model));
        const auto image = TVorloE2P::create(c.model);
        ASSERT_EQ(image->logoE2P_width(), c.width);
        ASSERT_EQ(image->logoE2P_lines(), c.lines);
        // A band is eight pixel rows: 4 bands make a logo 32 high, 9 bands one 72 high.
        ASSERT_EQ(image->logoE2P_height(), 8 * c.lines);
        ASSERT_EQ(image->logo2E2P_width(), c.width2);
        ASSERT_EQ(image->logo2E2P_lines(), c.lines2);
        ASSERT_EQ(image->logosDefined(), c.width2 ? 2 : 1);

        const TlogoShape shape{c.width, c.lines};
        QImage picture(c.width, shape.height(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixel(0, 0, qRgb(0, 0, 0));
        picture.setPixel(0, 8, qRgb(0, 0, 0));
        // Row 13 is in band 13 / 8 = 1 at bit 13 % 8 = 5. With one byte per column, the pixel
        // belongs in byte A + 1 * W + 5, with the value 0x20.
        picture.setPixel(5, 13, qRgb(0, 0, 0));
        picture.setPixel(c.width - 1, shape.height() - 1, qRgb(0, 0, 0));

        const quint32 A = image->logoE2P_adr();
        // The filler 0xAA is none of the values expected from packing, so a byte left unwritten or
        // written by mistake shows. The four extra bytes make room to look just past the area.
        std::vector<quint8> datas(A + shape.bytes() + 4, 0xAA);
        ASSERT_TRUE(packLogoArea(picture, shape, datas, A));
        const quint32 W = quint32(c.width);
        EXPECT_EQ(datas[A], 0x01);
        EXPECT_EQ(datas[A + W], 0x01);             // pixel (0, 8): band 1
        EXPECT_EQ(datas[A + W + 5], 1 << 5);       // pixel (5, 13): band 1, bit 5
        // The last pixel is in the last band and last column, at bit 7, which gives 0x80 and fixes
        // the far corner of the area.
        EXPECT_EQ(datas[A + W * (c.lines - 1) + W - 1], 0x80);
        // No pixel of this column is black in band 0, so packing has to overwrite the filler with
        // 0 and not merely set bits in it.
        EXPECT_EQ(datas[A + 1], 0x00);
        EXPECT_EQ(datas[A - 1], 0xAA) << "before the area";
        EXPECT_EQ(datas[A + shape.bytes()], 0xAA) << "after the area";

        QImage back;
        ASSERT_TRUE(unpackLogoArea(datas, A, shape, back));
        EXPECT_EQ(back.size(), picture.size());
        // QImage equality also compares the pixel format, hence the conversion of the expected
        // picture first.
        EXPECT_EQ(back, picture.convertToFormat(back.format()));
    }
}

TEST(LogoArea, RefusesAreasOutsideTheBufferAndShapesBeyondTheLimits)
{
    std::vector<quint8> datas(100, 0x55);
    QImage picture(10, 8, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // A 10 x 1 shape takes 10 bytes: from 91 it would end at 101 in a buffer of 100, while from 90
    // it ends exactly at 100.
    EXPECT_FALSE(packLogoArea(picture, {10, 1}, datas, 91)) << "one byte past the end";
    EXPECT_TRUE(packLogoArea(picture, {10, 1}, datas, 90));
    // In 32 bits, 0xFFFFFFF8 + 10 wraps to 2, which a plain comparison of the end with the buffer
    // size would accept.
    EXPECT_FALSE(packLogoArea(picture, {10, 1}, datas, 0xFFFFFFF8u)) << "address wrapping round";
    // With 200 bytes there is room for the 122 and the 110 bytes of the next two shapes, so lack
    // of space cannot be why they are refused.
    std::vector<quint8> large(200);
    EXPECT_FALSE(packLogoArea(picture, {122, 1}, large, 0));
    EXPECT_FALSE(packLogoArea(picture, {10, 11}, large, 0));
    EXPECT_FALSE(packLogoArea(picture, {0, 1}, datas, 0));
    // The one accepted call wrote bytes 90 to 99; the byte just below must still hold the filler.
    EXPECT_EQ(datas[89], 0x55);
    // The odd 3 x 3 size is a marker: a refused unpacking, here 95 + 10 > 100, must leave the
    // caller's image as it was.
    QImage untouched(3, 3, QImage::Format_RGB32);
    EXPECT_FALSE(unpackLogoArea(datas, 95, {10, 1}, untouched));
    EXPECT_EQ(untouched.size(), QSize(3, 3));
}

TEST(LogoArea, OnlyExactWhiteIsWhite)
{
    EXPECT_FALSE(isBlackPixel(qRgb(255, 255, 255)));
    // Alpha plays no part: a fully transparent white is still white.
    EXPECT_FALSE(isBlackPixel(qRgba(255, 255, 255, 0)));
    EXPECT_TRUE(isBlackPixel(qRgb(254, 255, 255)));
    // There is no brightness threshold, so even a light grey becomes a black pixel in the logo.
    EXPECT_TRUE(isBlackPixel(qRgb(0xC0, 0xC0, 0xC0)));
    EXPECT_TRUE(isBlackPixel(qRgb(0, 0, 0)));
}

// --- Bitmap files ------------------------------------------------------------------------------

class LogoBitmap : public ::testing::Test
{
protected:
    // Returns the path of the written file. The folder belongs to the fixture, and googletest
    // builds a new fixture for each test, so files of one test are not seen by another.
    QString file(const QString &name, const QByteArray &bytes) { return writeBitmap(dir.path(), name, bytes); }
    TempEnv env;
    QTemporaryDir dir;
};

TEST_F(LogoBitmap, ReadsMonochromeFilesThroughTheirPalette)
{
    struct Case
    {
        const char *name;
        BitmapSpec spec;
    };
    BitmapSpec bottomUp;
    BitmapSpec topDown;
    topDown.topDown = true;
    // The bits mean the reverse here, so a loader that took bit values for colours without looking
    // them up in the palette would give a negative.
    BitmapSpec inverted; // entry 0 white, entry 1 black
    inverted.palette0 = white;
    inverted.palette1 = black;
    // A row of 13 bits takes 4 bytes in the file, 19 bits of them padding that must not be read as
    // pixels.
    BitmapSpec odd;      // rows padded to 32 bits
    odd.width = 13;
    odd.height = 5;
    for (const Case &c : {Case{"bottomUp", bottomUp}, Case{"topDown", topDown}, Case{"inverted", inverted},
                          Case{"odd", odd}}) {
        SCOPED_TRACE(c.name);
        const QString path = file(QString::fromLatin1(c.name) + ".bmp", bitmapFile(c.spec, pattern));
        QImage bitmap;
        ASSERT_EQ(loadLogoBitmap(path, c.spec.width, c.spec.height, true, bitmap), lbOk);
        ASSERT_EQ(bitmap.size(), QSize(c.spec.width, c.spec.height));
        // The pattern is asked in picture coordinates whatever the row order of the file. A flip
        // of the 13 x 5 bitmap would swap rows 0 and 4, and column 0 is black in row 0 but white
        // in row 4, as 12 % 5 = 2.
        for (int y = 0; y < c.spec.height; ++y)
            for (int x = 0; x < c.spec.width; ++x)
                ASSERT_EQ(isBlackPixel(bitmap.pixel(x, y)), pattern(x, y) == black) << x << "," << y;
    }
}

TEST_F(LogoBitmap, RefusesWhatIsNoMonochromeBitmapOfTheLogoSize)
{
    const QByteArray good = bitmapFile({}, pattern);
    const BitmapSpec colour = bitmapSpec(120, 32, 24);
    const BitmapSpec rle = bitmapSpec(120, 32, 8, 1);
    const BitmapSpec wider = bitmapSpec(121, 32);
    const BitmapSpec shorter = bitmapSpec(120, 24);
    QByteArray hugeHeader = good;
    // Bytes 18 to 21 hold the width, lowest byte first. The header now claims far more pixels than
    // the file has, and the expected answer is lbNotABitmap, not lbWrongSize: the length of the
    // data is judged before the logo size.
    hugeHeader[18] = char(0xA0); // width 0x000186A0 = 100,000
    hugeHeader[19] = char(0x86);
    hugeHeader[20] = char(0x01);
    QByteArray badOffset = good;
    // Bytes 10 to 13 say where the pixels start; 0xFFFF = 65,535 is far beyond the end of this
    // small file.
    badOffset[10] = char(0xFF);
    badOffset[11] = char(0xFF);
    QByteArray twoPlanes = good;
    // Byte 26 starts the plane count, which the bitmap format fixes at 1.
    twoPlanes[26] = 2;

    struct Case
    {
        const char *name;
        QByteArray bytes;
        int result;
    };
    // Each entry spoils one thing, so its result names the check that refused it. The last four
    // are well-formed files with the wrong depth, compression or size, and get the more precise
    // answers.
    const Case cases[] = {
        {"missing", {}, lbNotFound},
        {"truncated", good.left(good.size() - 1), lbNotABitmap},
        {"headerOnly", good.left(30), lbNotABitmap},
        {"notABitmap", QByteArray("GIF89a") + good.mid(6), lbNotABitmap},
        {"empty", QByteArray(), lbNotABitmap},
        {"hugeHeader", hugeHeader, lbNotABitmap},
        {"pixelsPastTheEnd", badOffset, lbNotABitmap},
        {"twoPlanes", twoPlanes, lbNotABitmap},
        {"oversizedFile", good + QByteArray(bitmapFileLimit, '\0'), lbNotABitmap},
        {"colour", bitmapFile(colour, pattern), lbNotMonochrome},
        {"compressed", bitmapFile(rle, pattern), lbNotMonochrome},
        {"wider", bitmapFile(wider, pattern), lbWrongSize},
        {"shorter", bitmapFile(shorter, pattern), lbWrongSize},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // "missing" and "empty" both carry no bytes, so the name decides which one is not written
        // to disk at all.
        const QString path = QString::fromLatin1(c.name) == QLatin1String("missing")
                                 ? dir.filePath(QStringLiteral("none.bmp"))
                                 : file(QString::fromLatin1(c.name) + ".bmp", c.bytes);
        // A 1 x 1 picture stands in the output beforehand, so that a load which replaced it would
        // show in its size.
        QImage bitmap(1, 1, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        EXPECT_EQ(loadLogoBitmap(path, 120, 32, true, bitmap), c.result);
        // For a readable file of the wrong kind or size the test leaves open what the output
        // holds.
        if (c.result == lbNotFound || c.result == lbNotABitmap) {
            EXPECT_EQ(bitmap.size(), QSize(1, 1)) << "an unreadable file loads nothing";
        }
    }
    QImage bitmap;
    EXPECT_EQ(loadLogoBitmap(QString(), 120, 32, true, bitmap), lbNotFound);
}

TEST_F(LogoBitmap, AColourBitmapIsTakenWhenMonochromeIsNotRequired)
{
    const QString path = file(QStringLiteral("colour.bmp"), bitmapFile(bitmapSpec(120, 32, 24), [](int x, int) {
                                  return x < 60 ? 0xC0C0C0u : white;
                              }));
    QImage bitmap;
    // With false for the monochrome flag the 24-bit file passes. Its left half is grey and must
    // count as black, its right half as white.
    ASSERT_EQ(loadLogoBitmap(path, 120, 32, false, bitmap), lbOk);
    EXPECT_TRUE(isBlackPixel(bitmap.pixel(0, 0)));
    EXPECT_FALSE(isBlackPixel(bitmap.pixel(60, 0)));
    // The size is still checked when colour is allowed: the file has 32 rows, not 33.
    EXPECT_EQ(loadLogoBitmap(path, 120, 33, false, bitmap), lbWrongSize);
}

// --- The logo window -------------------------------------------------------------------------

class LogoWindow : public LogoBitmap
{
protected:
    // A firmware-sized buffer with the Vesk logos at logoStart.
    void SetUp() override
    {
        flash.assign(4096, 0xFF);
        // Steps of 37 and 13 are odd, so each logo runs through all 256 byte values before
        // repeating, and a misplaced byte is noticed.
        for (int i = 0; i < 96 * 9; ++i)
            flash[logoStart + i] = quint8(i * 37 + 11);
        for (int i = 0; i < 96 * 6; ++i)
            flash[logo2Start + i] = quint8(i * 13 + 5);
        // Tests have the window write into flash, so the comparisons need this untouched copy.
        original = flash;
    }
    // Builds the window in the order the tests rely on: sizes first, since viewLogo is given none,
    // then the logos, then the original logos taken as the current ones.
    std::unique_ptr<TlogoForm> window(bool twoLogos)
    {
        std::unique_ptr<TlogoForm> form(TmodelForm::create<TlogoForm>());
        form->logoWidth = 96;
        form->logoLines = 9;
        form->logoHeight = 72;
        if (twoLogos) {
            form->logoWidth2 = 96;
            form->logoLines2 = 6;
            form->logoHeight2 = 48;
        }
        form->cancelBtn->setEnabled(false);
        form->viewLogo(flash, logoStart);
        if (twoLogos)
            form->viewLogo2(flash, logo2Start);
        // Called directly because click() does nothing on a disabled Qt button, and the button was
        // disabled above.
        form->cancelBtnClick();
        return form;
    }

    static constexpr quint32 logoStart = 0x100;
    // The second logo starts right after the 864 bytes of the main one, at 0x460, so both can be
    // compared as one range.
    static constexpr quint32 logo2Start = logoStart + 96 * 9;
    std::vector<quint8> flash, original;
    BoxRecorder boxes;
    FileChooser chooser;
};

TEST_F(LogoWindow, ShowsTheFirmwareLogosAndGivesThemBackUnchanged)
{
    auto form = window(true);
    EXPECT_FALSE(form->modifiedLogo);
    EXPECT_FALSE(form->cancelBtn->isEnabled());
    EXPECT_EQ(form->picture1().size(), QSize(96, 72));
    EXPECT_EQ(form->picture2().size(), QSize(96, 48));
    // Column 0 of band 0 of the main logo: byte 11.
    EXPECT_TRUE(isBlackPixel(form->picture1().pixel(0, 0)));
    EXPECT_TRUE(isBlackPixel(form->picture1().pixel(0, 1)));
    // 11 is 00001011 in binary: rows 0, 1 and 3 are black and row 2 is white.
    EXPECT_FALSE(isBlackPixel(form->picture1().pixel(0, 2)));
    // With the buffer cleared, the bytes compared below can only come from the window.
    std::fill(flash.begin(), flash.end(), 0);
    ASSERT_TRUE(form->getLogo(flash, logoStart));
    ASSERT_TRUE(form->getLogo2(flash, logo2Start));
    EXPECT_TRUE(std::equal(flash.begin() + logoStart, flash.begin() + logo2Start + 96 * 6,
                           original.begin() + logoStart));
    // The bytes on either side of the two logos must remain 0, so neither call writes beyond its
    // own area.
    EXPECT_EQ(flash[logoStart - 1], 0);
    EXPECT_EQ(flash[logo2Start + 96 * 6], 0);
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(LogoWindow, ReplacingTheSecondLogoKeepsTheMainOne)
{
    auto form = window(true);
    BitmapSpec spec = bitmapSpec(96, 48);
    spec.palette0 = 0xC0C0C0; // a light grey in place of black
    chooser.chosen = file(QStringLiteral("second.bmp"), bitmapFile(spec, [](int x, int y) {
                              return x == y ? 0xC0C0C0u : white;
                          }));
    // The folder is stored under the same number the window gets as softMode, and before the
    // click, since the dialog's start folder is looked up from it.
    writeModeSoftPath(12, dir.path());
    form->softMode = 12;
    form->yesBtn2->click();
    EXPECT_EQ(chooser.startFolder, dir.path());
    EXPECT_TRUE(form->modifiedLogo);
    EXPECT_TRUE(form->cancelBtn->isEnabled());
    ASSERT_TRUE(form->getLogo(flash, logoStart));
    ASSERT_TRUE(form->getLogo2(flash, logo2Start));
    EXPECT_TRUE(std::equal(flash.begin() + logoStart, flash.begin() + logo2Start, original.begin() + logoStart));
    // The grey diagonal packs as black: column x, band b holds bit x - 8b.
    for (int x = 0; x < 96; ++x)
        for (int band = 0; band < 6; ++band) {
            // For x = 13 only band 1 is set, with bit 5, 0x20. The picture is 48 high, so the
            // diagonal ends at x = 47 and columns 48 to 95 are 0 in every band.
            const quint8 expected = x / 8 == band ? quint8(1u << (x % 8)) : 0;
            ASSERT_EQ(flash[logo2Start + band * 96 + x], expected) << x << "," << band;
        }

    // Keeping the original logos restores both.
    form->cancelBtn->click();
    EXPECT_FALSE(form->modifiedLogo);
    // The button is enabled only while there is a change to take back, so using it disables it
    // again.
    EXPECT_FALSE(form->cancelBtn->isEnabled());
    ASSERT_TRUE(form->getLogo2(flash, logo2Start));
    EXPECT_TRUE(std::equal(flash.begin() + logo2Start, flash.begin() + logo2Start + 96 * 6,
                           original.begin() + logo2Start));
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(LogoWindow, ARefusedFileShowsItsMessageAndChangesNothing)
{
    const BitmapSpec colour = bitmapSpec(96, 72, 24);
    const BitmapSpec wrong = bitmapSpec(96, 64);
    const QByteArray good = bitmapFile(bitmapSpec(96, 72), pattern);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString text;
        QString subject;
    };
    // The message quotes the full path, so the path is put together here before the loop writes
    // the file under the same name.
    const QString cut = dir.filePath(QStringLiteral("cut.bmp"));
    const Case cases[] = {
        {"cut.bmp", good.left(good.size() - 10), getLinuxString(ltNotABitmap).arg(cut), QStringLiteral("Logo")},
        {"colour.bmp", bitmapFile(colour, pattern), getApplicationString(87), QStringLiteral("Logo")},
        {"wrong.bmp", bitmapFile(wrong, pattern), formatText(getApplicationString(88), {96, 72}),
         QStringLiteral("Logo")},
    };
    // The expected texts above come from the same table as the window's own, so the wording itself
    // is pinned here once.
    EXPECT_EQ(getApplicationString(87), QStringLiteral("Fichier non monochrome !"));
    EXPECT_EQ(formatText(getApplicationString(88), {96, 72}), QStringLiteral("Taille différente de 96 x 72 !"));
    auto form = window(true);
    const QImage before = form->picture1();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the count of one below belongs to this file alone.
        boxes.boxes.clear();
        chooser.chosen = file(QString::fromLatin1(c.name), c.bytes);
        form->yesBtnClick();
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].text, c.text);
        EXPECT_EQ(boxes.boxes[0].msgDlgType, mtError);
        EXPECT_EQ(boxes.boxes[0].subject, c.subject);
        EXPECT_EQ(form->picture1(), before);
        EXPECT_FALSE(form->modifiedLogo);
        EXPECT_FALSE(form->cancelBtn->isEnabled());
    }
    // A cancelled dialog changes nothing and shows nothing.
    boxes.boxes.clear();
    // An empty choice makes the hook return false, as a cancelled dialog does.
    chooser.chosen.clear();
    form->yesBtnClick();
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_FALSE(form->modifiedLogo);
    EXPECT_EQ(form->picture1(), before);
}

TEST_F(LogoWindow, ADefaultFileFillsThePreview)
{
    const QString path = file(QStringLiteral("default.bmp"), bitmapFile(bitmapSpec(96, 72), pattern));
    std::unique_ptr<TlogoForm> form(TmodelForm::create<TlogoForm>());
    form->logoWidth = 96;
    form->logoLines = 9;
    form->logoHeight = 72;
    // Given a file, the window must show that and not the bytes at logoStart, which hold a
    // different pattern.
    form->viewLogo(flash, logoStart, path);
    std::vector<quint8> out(96 * 9);
    ASSERT_TRUE(form->getLogo(out, 0));
    // The expected picture is painted straight from the pattern, without the bitmap loader, and
    // then packed, so an error in loading cannot cancel itself out.
    QImage expected(96, 72, QImage::Format_RGB32);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 96; ++x)
            expected.setPixel(x, y, pattern(x, y) == black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    std::vector<quint8> packed(96 * 9);
    ASSERT_TRUE(packLogoArea(expected, {96, 9}, packed, 0));
    EXPECT_EQ(out, packed);

    form->viewLogo(flash, logoStart, dir.filePath(QStringLiteral("none.bmp")));
    // The list was not emptied since the start, so a count of one also shows that the first,
    // existing file raised no box.
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].text, formatText(getApplicationString(86), {dir.filePath(QStringLiteral("none.bmp"))}));
}

TEST_F(LogoWindow, LaysOutOneOrTwoLogosAboveTheirButtons)
{
    for (const bool two : {false, true}) {
        SCOPED_TRACE(two);
        auto form = window(two);
        form->cancelBtn->hide();
        form->show();
        // Pending layout and resize events must be delivered before the positions are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(form->Image1->size(), QSize(96, 72));
        EXPECT_LE(form->Image1->geometry().bottom(), form->yesBtn->y());
        EXPECT_EQ(form->yesBtn->text(), getApplicationString(two ? 90 : 89));
        EXPECT_EQ(form->okBtn->text(), getOkText());
        // isVisible is true only once the window itself is shown, so this check has to follow
        // show().
        EXPECT_EQ(form->yesBtn2->isVisible(), two);
        EXPECT_EQ(form->Image2->isVisible(), two);
        EXPECT_GT(form->okBtn->y(), form->yesBtn->geometry().bottom());
        // The window ends below OK and holds its change buttons.
        const QRect ok = form->okBtn->geometry().translated(form->Panel1->pos());
        // The button's geometry is relative to Panel1; adding the panel's position gives window
        // coordinates, the ones height() can be compared with.
        EXPECT_GE(form->height(), ok.bottom());
        QWidget *lastButton = two ? form->yesBtn2 : form->yesBtn;
        EXPECT_GE(form->width(), lastButton->geometry().translated(form->Panel1->pos()).right());
        // Each preview is centred over its change button.
        EXPECT_NEAR(form->Image1->geometry().center().x(), form->yesBtn->geometry().center().x(), 1);
        if (two) {
            EXPECT_EQ(form->Image2->size(), QSize(96, 48));
            // QRect::center rounds to whole pixels, so centres may differ by one without the
            // layout being wrong.
            EXPECT_NEAR(form->Image2->geometry().center().x(), form->yesBtn2->geometry().center().x(), 1);
            EXPECT_NEAR(form->Image2->geometry().center().y(), form->Image1->geometry().center().y(), 1);
            EXPECT_EQ(form->yesBtn2->y(), form->yesBtn->y());
        }
        form->hide();
    }
}
