// Creation of an image and the raw primitives every accessor stands on.
#include "base_images.h"
#include "device/vorlo.h"
#include "device/vorloATMega.h"
#include "device/VorloWFAS.h"
#include "device/vorloATXMega.h"
#include "device/vorloSTM32.h"
#include "platform/timezone.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

using jovtest::bytesAt;
using jovtest::fill;
using jovtest::modelImage;

// The image has its full 26240 bytes before any model is set. That is the size of the largest
// models, so a smaller model uses only a part of the array.
TEST(ImageCreation, ImageWithoutModelIsAllZeroModelZeroAlphabetVWP)
{
    TVorloE2P image;
    EXPECT_EQ(image.softMode(), SMVorlo3r1);
    EXPECT_EQ(image.alphabet(), AlphaVWP);
    EXPECT_TRUE(std::all_of(image.bytes().begin(), image.bytes().end(),
                            [](quint8 b) { return b == 0; }));
    EXPECT_EQ(image.bytes().size(), std::size_t(26240));
}

TEST(ImageCreation, BothWaysOfCreatingAModelEndInTheSameImage)
{
    // A fresh image holds the present time in its clock: the images compared
    // are made at one moment.
    const jov::platform::TimeOverride oneMoment(jov::platform::systemTimeZone(),
                                                QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC));
    // Same class, model, alphabet, mark and bytes. The bytes are compared inside EXPECT_TRUE so
    // that a failure does not print both arrays.
    auto expectSame = [](const TVorloE2P &byModel, const TVorloE2P &byClass) {
        EXPECT_EQ(typeid(byModel), typeid(byClass));
        EXPECT_EQ(byModel.softMode(), byClass.softMode());
        EXPECT_EQ(byModel.alphabet(), byClass.alphabet());
        EXPECT_EQ(byModel.getMarquage(), byClass.getMarquage());
        EXPECT_TRUE(byModel.bytes() == byClass.bytes());
    };
    // The images are temporaries that live until the end of the statement, so the references taken
    // by the lambda stay valid during the call.
    expectSame(*modelImage(1), *TVorloE2P::createAs<TVorlo3WPE2P>(SMVorloWP));
    expectSame(*modelImage(10), *TVorloE2P::createAs<Tvorlo_512kE2P>(SMVorlo3_128ti));
    expectSame(*modelImage(17), *TVorloE2P::createAs<TvorloWFAS_512kE2P>(SMVorloWPFAS));
    expectSame(*modelImage(24), *TVorloE2P::createAs<TvorloVeskIotSTM32_1024kE2P>(SMVorloIOT));

    // A plain device object keeps the base class for model 3: same layout,
    // same image.
    auto plain = TVorloE2P::createAs<TVorloE2P>(SMVorlo3r2);
    // expectSame cannot be used here because the classes differ on purpose: modelImage(3) is a
    // TVorlo3WPE2P.
    EXPECT_TRUE(plain->bytes() == modelImage(3)->bytes());
    EXPECT_EQ(plain->E2P_size(), 8576);
    EXPECT_EQ(plain->E2P_NbrePages(), 268);
}

TEST(ImageCreation, AlphabetComesFromTheModelAndModelChangesOnlyTheRules)
{
    EXPECT_EQ(modelImage(3)->alphabet(), AlphaV3);
    EXPECT_EQ(modelImage(1)->alphabet(), AlphaVWP);

    auto image = modelImage(3);
    // Written byte by byte, since the special rule for this address applies to word access. The
    // two bytes form 0x0107, so a result of 0 below can only come from the rule and not from an
    // empty field.
    image->setE2PByte(4507, 7);
    image->setE2PByte(4508, 1);
    const auto before = image->bytes();
    // Only the model number changes. The alphabet stays AlphaV3 although an image created as
    // SMVorloWP gets AlphaVWP, so this call does not replace creating a new image.
    image->setSoftMode(SMVorloWP);
    EXPECT_EQ(image->bytes(), before);
    EXPECT_EQ(image->alphabet(), AlphaV3);
    EXPECT_EQ(image->modeE2P(), modeVorlow);
    EXPECT_EQ(image->getE2PWord(4507), 0);  // the modeVorlow rule now applies
}

TEST(ImagePrimitives, NumbersAreLittleEndian)
{
    auto image = modelImage(10);
    image->setE2PCardinal(3595, 0x0A5B3C4Du);
    EXPECT_EQ(bytesAt(*image, 3595, 4), QByteArray("\x4D\x3C\x5B\x0A", 4));
    EXPECT_EQ(image->getE2PCardinal(3595), 0x0A5B3C4Du);
    // Address 3597 holds the third byte, 0x5B, and 3598 holds 0x0A. Low byte first, this gives
    // 0x0A5B, the upper half of the number.
    EXPECT_EQ(image->getE2PWord(3597), 0x0A5B);
    image->setE2PWord(4039, 0xBEEF);
    EXPECT_EQ(image->getE2PByte(4039), 0xEF);
    EXPECT_EQ(image->getE2PByte(4040), 0xBE);
}

// The rule depends on mode and layout together, so the cases pair models that follow it with
// models that do not.
TEST(ImagePrimitives, WordAt4507IsZeroOnModeVorlowModelsOfTheOlderLayouts)
{
    struct Case {
        int model;
        bool zero;
    };
    for (Case c : {Case{1, true}, Case{3, false}, Case{5, true}, Case{10, false}, Case{17, true},
                   Case{24, false}}) {
        SCOPED_TRACE(c.model);
        auto image = modelImage(c.model);
        // 0x34 then 0x12 would read as 0x1234. Models under the rule must answer 0 although the
        // bytes are there.
        image->setE2PByte(4507, 0x34);
        image->setE2PByte(4508, 0x12);
        EXPECT_EQ(image->getE2PWord(4507), c.zero ? 0 : 0x1234);
        // Under the rule a word write stores 0 whatever the value, so it also wipes the 0x34 and
        // 0x12 put there before. Elsewhere 0x5678 is stored as 0x78, 0x56.
        image->setE2PWord(4507, 0x5678);
        EXPECT_EQ(image->getE2PByte(4507), c.zero ? 0 : 0x78);
        EXPECT_EQ(image->getE2PByte(4508), c.zero ? 0 : 0x56);
        // The neighbouring word is ordinary.
        image->setE2PWord(4509, 0x1234);
        EXPECT_EQ(image->getE2PWord(4509), 0x1234);
    }
}

TEST(ImagePrimitives, TextWrittenFillsItsFieldPaddedWithZeroAndCutWithoutTerminator)
{
    auto image = modelImage(3);
    const E2PAddress field = 7;  // a 20-byte field
    // 21 bytes for a field of 20: the last one, at address 27, is a guard that shows any write
    // past the end. The others show whether the padding really reaches the end of the field.
    fill(*image, field, 21, 0xAA);

    image->setE2PRawText(field, 20, "abcde");
    EXPECT_EQ(bytesAt(*image, field, 5), QByteArray("abcde"));
    EXPECT_EQ(bytesAt(*image, field + 5, 15), QByteArray(15, '\0'));
    EXPECT_EQ(image->getE2PByte(field + 20), 0xAA);  // outside the field

    const QByteArray thirty = "0123456789ABCDEFGHIJKLMNOPQRST";
    // Thirty characters are cut to twenty and no zero is added, so readers must stop at the field
    // length and not count on a terminator.
    image->setE2PPagerText(field, 20, thirty);
    EXPECT_EQ(bytesAt(*image, field, 20), thirty.left(20));
    EXPECT_EQ(image->getE2PByte(field + 20), 0xAA);
    // A full field reads back whole and stops at the field's end.
    EXPECT_EQ(image->getE2PPagerText(field, 20), thirty.left(20));
    EXPECT_EQ(image->getE2PRawText(field, 20), thirty.left(20));
    EXPECT_EQ(image->getE2PString(field, 20), QString::fromLatin1(thirty.left(20)));
}

TEST(ImagePrimitives, TextEndsAtZeroForPagerTextAndAtZeroOrFFForRawText)
{
    auto image = modelImage(3);
    const E2PAddress field = 27;
    image->setE2PRawText(field, 20, "ab");
    // The field now holds a, b, 0xFF, c and then zeros. Raw text and strings stop at 0xFF and give
    // "ab", while pager text goes on to the zero and gives four characters.
    image->setE2PByte(field + 2, 0xFF);
    image->setE2PByte(field + 3, 'c');
    EXPECT_EQ(image->getE2PRawText(field, 20), QByteArray("ab"));
    EXPECT_EQ(image->getE2PString(field, 20), QString("ab"));
    EXPECT_EQ(image->getE2PPagerText(field, 20).left(2), QByteArray("ab"));
    EXPECT_EQ(image->getE2PPagerText(field, 20).size(), 4);  // 0xFF does not end it

    // A zero ends both kinds of text, even though 0xFF and c still follow it in the field.
    image->setE2PByte(field + 1, 0x00);
    EXPECT_EQ(image->getE2PPagerText(field, 20), QByteArray("a"));
    EXPECT_EQ(image->getE2PRawText(field, 20), QByteArray("a"));
}

TEST(ImagePrimitives, FullTextsUseThePagerCharacterSet)
{
    auto image = modelImage(1);
    image->setE2PString(7, 20, QString::fromUtf8("été"));
    // Each accented letter takes a single byte, 0x11, in the pager set, so the three characters
    // fill three bytes. The explicit length of 4 includes the padding zero.
    EXPECT_EQ(bytesAt(*image, 7, 4), QByteArray("\x11t\x11\0", 4));
    EXPECT_EQ(image->getE2PString(7, 20), QString::fromUtf8("été"));
}

TEST(ImagePrimitives, NothingIsReadOrWrittenOutsideTheImage)
{
    auto image = modelImage(24);
    const E2PAddress last = TVorloE2P::E2P_MAXSIZE - 1;
    image->setE2PByte(last + 1, 0x55);
    EXPECT_EQ(image->getE2PByte(last + 1), 0);
    EXPECT_EQ(image->getE2PByte(0xFFFFFFFFu), 0);

    // Only the low byte fits. 0x34 is stored, 0x12 is dropped, and the missing byte reads as 0,
    // which gives 0x0034.
    image->setE2PWord(last, 0x1234);
    EXPECT_EQ(image->getE2PByte(last), 0x34);
    EXPECT_EQ(image->getE2PWord(last), 0x34);
    // Two of the four bytes fit, 0xD4 and then 0xC3, so the number reads back as 0x0000C3D4.
    image->setE2PCardinal(last - 1, 0xA1B2C3D4u);
    EXPECT_EQ(image->getE2PCardinal(last - 1), 0xC3D4u);

    // Three bytes remain from last - 2 to the end, so the text is cut to "abc" although the field
    // length allows 20.
    image->setE2PRawText(last - 2, 20, "abcdefgh");
    EXPECT_EQ(image->getE2PRawText(last - 2, 20), QByteArray("abc"));
    EXPECT_EQ(image->getE2PPagerText(last - 2, 20), QByteArray("abc"));
    // A wrapped address is not inside the image either.
    image->setE2PRawText(0xFFFFFFFEu, 8, "xyz");
    EXPECT_EQ(image->getE2PByte(0), image->bytes()[0]);
    EXPECT_EQ(image->getE2PRawText(last - 2, 300).size(), 3);
}

TEST(ImagePrimitives, MaskWriteChangesOnlyTheMaskBits)
{
    auto image = modelImage(3);
    image->setE2PByte(47, 0xFF);
    // 0xFF without the bits of 0x21 is 0xDE. Bit 0x02 is outside the mask and must survive.
    image->setE2PMask(47, 0x21, false);
    EXPECT_EQ(image->getE2PByte(47), 0xDE);
    EXPECT_FALSE(image->getE2PMask(47, 0x21));
    EXPECT_TRUE(image->getE2PMask(47, 0x02));
    image->setE2PMask(47, 0x21, true);
    EXPECT_EQ(image->getE2PByte(47), 0xFF);
    image->setE2PByte(47, 0x01);
    EXPECT_FALSE(image->getE2PMask(47, 0x21));  // every bit of the mask is needed
    image->setE2PMask(47, 0x21, true);
    EXPECT_EQ(image->getE2PByte(47), 0x21);
}

// The single-colour layout expresses each listed colour other than off through the blue flag
// alone. The tri-colour layouts combine flags: vert is green only, purple has blue and red.
TEST(ImagePrimitives, BacklightColoursOfTheSingleAndTriColourLayouts)
{
    const TBacklightCdes base = modelImage(3)->getBacklightCdes();
    EXPECT_FALSE(base[int(TBacklight::off)].blue);
    for (TBacklight c : {TBacklight::bleu, TBacklight::vert, TBacklight::blanc, TBacklight::orange}) {
        EXPECT_TRUE(base[int(c)].blue);
        EXPECT_FALSE(base[int(c)].red);
        EXPECT_FALSE(base[int(c)].green);
    }
    for (int model : {10, 17, 24}) {
        const TBacklightCdes tri = modelImage(model)->getBacklightCdes();
        EXPECT_FALSE(tri[int(TBacklight::vert)].blue);
        EXPECT_FALSE(tri[int(TBacklight::vert)].red);
        EXPECT_TRUE(tri[int(TBacklight::vert)].green);
        EXPECT_TRUE(tri[int(TBacklight::purple)].blue);
        EXPECT_TRUE(tri[int(TBacklight::purple)].red);
    }
}

TEST(ImagePrimitives, ProfileFlagBytesKeepColoursOnlyFromThe512kLayout)
{
    TExtendedProfileParams all;
    all.blueFlag = all.redFlag = all.greenFlag = true;
    all.topLed = all.bottomLed = all.vibreur = all.vibreurAvantSon = true;

    auto base = modelImage(3);
    // Without colours only the four LED and vibration bits remain: 0x02, 0x04, 0x08 and 0x10 add
    // up to 0x1E. The 512k layout adds the three colour bits, 0xE0, and reaches 0xFE.
    EXPECT_EQ(base->TExtendedProfileParamsToTProfileFlags(all), 0x1E);
    // Reading drops the colours too: even with every bit set, the three colour flags stay false on
    // this layout.
    const TExtendedProfileParams fromBase = base->TProfileFlagsToTExtendedProfileParams(0xFF);
    EXPECT_FALSE(fromBase.blueFlag || fromBase.redFlag || fromBase.greenFlag);
    EXPECT_TRUE(fromBase.topLed && fromBase.bottomLed && fromBase.vibreur && fromBase.vibreurAvantSon);

    auto k512 = modelImage(10);
    EXPECT_EQ(k512->TExtendedProfileParamsToTProfileFlags(all), 0xFE);
    TExtendedProfileParams green;
    green.greenFlag = true;
    green.vibreur = true;
    // Green is 0x80 and vibreur 0x08, together 0x88. The next line converts the byte back and must
    // find the same structure, so no other flag may appear.
    EXPECT_EQ(k512->TExtendedProfileParamsToTProfileFlags(green), 0x88);
    EXPECT_EQ(k512->TProfileFlagsToTExtendedProfileParams(0x88), green);
    EXPECT_EQ(modelImage(24)->TProfileFlagsToTExtendedProfileParams(0x20).blueFlag, true);
}
