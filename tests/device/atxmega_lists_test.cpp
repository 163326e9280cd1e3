// 512k layout: availability and status items, named lists, alarm messages,
// system-survey texts and logos.
#include "atxmega_fixture.h"

#include <gtest/gtest.h>

using jovtest::blank512k;

namespace {

// Items are stored in slots of 20 bytes. Item 29 lies 380 bytes, or 19 slots, after 18410, which
// makes item 10 the first of this upper block.
TEST(Atx512kLists, HighAvailabilityItemsOfNetworkModels)
{
    auto image = blank512k(10);
    image->setItemMenuDispo(12, "Renfort");
    EXPECT_EQ(image->getE2PPagerText(18028, 20), "Renfort");
    EXPECT_EQ(image->getItemMenuDispo(12), "Renfort");
    image->setKolvanteValidation(3, 12, true);
    // Centre 3 is bit 3 of the item's byte, hence 8. The refused centre 5 below must leave this
    // value as it was.
    EXPECT_EQ(image->getE2PByte(18392), 8);
    EXPECT_TRUE(image->getKolvanteValidation(3, 12));
    image->setKolvanteValidation(5, 12, true);  // no sixth centre
    EXPECT_EQ(image->getE2PByte(18392), 8);
    EXPECT_FALSE(image->getKolvanteValidation(0, 30));

    image->setItemAffStatus(29, "Fin");
    EXPECT_EQ(image->getE2PPagerText(18410 + 380, 20), "Fin");
    EXPECT_EQ(image->getItemAffStatus(29), "Fin");

    // Model 4 lacks the upper block, so the write is dropped instead of landing in bytes that
    // serve another purpose there.
    auto model4 = blank512k(4);
    model4->setItemMenuDispo(12, "Renfort");
    EXPECT_EQ(model4->getE2PByte(18028), 0);
}

// The enable bits are split over two words: item 14 is bit 14 of 16691 (0x4000), and item 20 is
// bit 5 of 18388 (0x20).
TEST(Atx512kLists, TimeWindowBitsKeepTheirNeighbours)
{
    auto image = blank512k(10);
    // Bits 0 and 15 are set beforehand so that a setter which rewrites the whole word instead of
    // one bit is noticed.
    image->setE2PWord(18388, 0x8001);
    image->setItemMenuDispoTimeWindowEnabled(20, true);
    EXPECT_EQ(image->getE2PWord(18388), 0x8021);
    EXPECT_TRUE(image->getItemMenuDispoTimeWindowEnabled(20));
    image->setItemMenuDispoTimeWindowEnabled(14, true);
    EXPECT_EQ(image->getE2PWord(16691), 0x4000);
    image->setItemMenuDispoTimeWindowEnabled(20, false);
    EXPECT_EQ(image->getE2PWord(18388), 0x8001);

    auto model12 = blank512k(12);  // no time windows
    model12->setItemMenuDispoTimeWindowEnabled(1, true);
    EXPECT_EQ(model12->getE2PWord(16691), 0);
}

// A list record takes 41 bytes: 13 for the name, a zero, 26 for the message, a zero. Entry 9 of
// the TX list therefore starts 9 * 41 = 369 bytes after 18714, with its message 14 bytes further
// on.
TEST(Atx512kLists, NamedListsOfVeskModels)
{
    auto image = blank512k(12);
    // The filler sits where the terminator belongs: the 16-letter name must be cut to 13 and still
    // be closed with a zero.
    image->setE2PByte(4643, 0x55);
    image->setNamedACKop_name(2, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(image->getE2PPagerText(4630, 13), "ABCDEFGHIJKLM");
    EXPECT_EQ(image->getE2PByte(4643), 0);
    image->setNamedACKop(2, "Message");
    EXPECT_EQ(image->getE2PPagerText(4644, 26), "Message");
    EXPECT_EQ(image->getNamedACKop(2), "Message");
    EXPECT_EQ(image->getNamedACKop_name(2), "ABCDEFGHIJKLM");

    image->setNamedDispo_name(0, "Dispo");
    EXPECT_EQ(image->getE2PPagerText(19288, 13), "Dispo");
    image->setNamedPredefMsgTX(9, "Batt");
    EXPECT_EQ(image->getE2PPagerText(18714 + 369 + 14, 26), "Batt");
    // Index 10 is past the end of the list; the write is ignored and the read gives an empty text.
    image->setNamedDispo(10, "X");
    EXPECT_TRUE(image->getNamedDispo(10).isEmpty());

    auto model10 = blank512k(10);
    model10->setNamedACKop_name(2, "ABC");
    EXPECT_EQ(model10->getE2PByte(4630), 0);
    EXPECT_TRUE(model10->getNamedACKop_name(2).isEmpty());
}

TEST(Atx512kLists, AlarmMessagesOfVeskModels)
{
    auto image = blank512k(16);
    // The text holds 40 characters and 18713 is its closing zero. The filler proves that the zero
    // is written even when 45 characters are cut to fit.
    image->setE2PByte(18713, 0x33);
    image->setACKAutoMsg(QByteArray(45, 'A'));
    EXPECT_EQ(image->ACKAutoMsg(), QByteArray(40, 'A'));
    EXPECT_EQ(image->getE2PByte(18713), 0);
    image->setStopPTIMsg("***PTI STOP");
    EXPECT_EQ(image->getE2PPagerText(19698, 40), "***PTI STOP");
    EXPECT_EQ(blank512k(10)->startSOSMsg(), QByteArray());
}

TEST(Atx512kLists, SysSurveyTexts)
{
    auto image = blank512k(10);
    image->setSysSurveyText(2, "DEFAUT");
    EXPECT_EQ(image->getE2PRawText(13874, 20), "DEFAUT");
    EXPECT_EQ(image->getSysSurveyText(2), "DEFAUT");
    // Texts are not numbered from zero: 0 is refused just like 5, and both read back empty.
    image->setSysSurveyText(0, "X");
    image->setSysSurveyText(5, "X");
    EXPECT_TRUE(image->getSysSurveyText(0).isEmpty());
    EXPECT_TRUE(image->getSysSurveyText(5).isEmpty());
}

TEST(Atx512kLists, Logos)
{
    auto vesk = blank512k(12);
    // The areas follow one another: 96 * 9 = 864 bytes lead from 17231 to the second logo at
    // 18095, and 48 rows, or 6 lines of 96 bytes, lead on to the mark at 18671. A change of size
    // moves everything behind it.
    EXPECT_EQ(vesk->logoE2P_adr(), 17231u);
    EXPECT_EQ(vesk->logoE2P_width(), 96);
    EXPECT_EQ(vesk->logoE2P_lines(), 9);
    EXPECT_EQ(vesk->logo2E2P_adr(), 18095u);
    EXPECT_EQ(vesk->logo2E2P_height(), 48);
    EXPECT_EQ(vesk->getLogo2_markADr(), 18671u);
    EXPECT_EQ(vesk->getLogo2_markFabADr(), 18672u);
    auto model10 = blank512k(10);
    EXPECT_EQ(model10->logo2E2P_height(), 0);
    EXPECT_EQ(model10->logo2E2P_adr(), 0u);
    EXPECT_EQ(model10->getLogo2_markADr(), 0u);
}

}  // namespace
