// STM32 layout: lone-worker, out-of-range and system-monitoring parameters.
#include "stm32_fixture.h"

#include <gtest/gtest.h>

using namespace stm32test;

TEST(Stm32Alarms, DeadManDelayOnBothMaps)
{
    auto button = imageOf(33);
    button->setTempoDeadMan(300);
    // Low byte first: 300 is 0x012C. The explicit length keeps QByteArray from stopping at a zero
    // byte.
    EXPECT_EQ(bytesAt(*button, 1004, 2), QByteArray("\x2C\x01", 2));
    auto full = imageOf(24);
    full->setTempoDeadMan(300);
    EXPECT_EQ(bytesAt(*full, 4770, 2), QByteArray("\x2C\x01", 2));
    EXPECT_EQ(full->tempoDeadMan(), 300);
}

TEST(Stm32Alarms, ButtonModelLoneWorkerFields)
{
    auto image = imageOf(33);
    image->setPTIType(ptDeadManOrManDown);
    image->setTempoPTI(20);
    image->setTempoDownMan(10);
    image->setAngleDownMan(45);
    image->setTempoRepeatPTI(30);
    image->setTempoPreAlertPTI(8);
    image->setTempoPausePTI(1);
    // In order from 1002: type 4, delay 20, the untouched dead-man delay (two bytes at 1004),
    // man-down delay 10 in two bytes, angle 45, repeat 30 in two bytes, pre-alert 8 and pause 1.
    EXPECT_EQ(bytesAt(*image, 1002, 11), QByteArray("\x04\x14\x00\x00\x0A\x00\x2D\x1E\x00\x08\x01", 11));
}

TEST(Stm32Alarms, VolumesAreStoredInverted)
{
    auto image = imageOf(24);
    image->setOutOfRangeSoundVolume(5);
    // The byte holds 5 minus the volume: 5 is stored as 0, 1 as 4, and a stored 2 reads as 3.
    EXPECT_EQ(image->getE2PByte(12664), 0);
    image->setE2PByte(12664, 2);
    EXPECT_EQ(image->outOfRangeSoundVolume(), 3);
    image->setSysSurveySoundVolume(1);
    EXPECT_EQ(image->getE2PByte(11497), 4);
    image->setE2PByte(12668, 9);
    EXPECT_EQ(image->withinRangeSoundVolume(), 0) << "a stored value above 5 reads 0";
}

TEST(Stm32Alarms, VibratorProfileLimits)
{
    auto image = imageOf(24);
    image->setOutOfRangeVibratorProfile(7);
    // Each setter has its own rule for a number too high: this one stores 255, while the
    // system-monitoring and low-battery ones fall back to 4, the last of the five profiles.
    EXPECT_EQ(image->getE2PByte(12666), 255);
    image->setInRangeVibratorProfile(3);
    EXPECT_EQ(image->getE2PByte(12670), 3);
    image->setSysSurveyVibratorProfile(7);
    EXPECT_EQ(image->getE2PByte(11499), 4);
    image->setLowBattVibratorProfile(5);
    EXPECT_EQ(image->getE2PByte(14265), 4);
    image->setVibratorProfile(4, 0xAA);
    EXPECT_EQ(image->getE2PByte(14264), 0xAA);
    EXPECT_EQ(image->getVibratorProfile(5), 0);
    EXPECT_EQ(image->vibratorProfilesCount(), 5);
}

TEST(Stm32Alarms, SixteenBitPeriodsKeepTheirLowByte)
{
    auto image = imageOf(24);
    image->setRepeatedSignal_outOfRangePeriod(300);
    // 300 is 256 + 44; the field is one byte, so the upper part is lost on writing.
    EXPECT_EQ(image->getE2PByte(12662), 44);
    EXPECT_EQ(image->repeatedSignal_outOfRangePeriod(), 44);
    image->setSysSurveyAlarmPeriod(0x1234);
    EXPECT_EQ(image->getE2PByte(11495), 0x34);
}

TEST(Stm32Alarms, Colours)
{
    auto image = imageOf(24);
    image->setE2PByte(11494, 0xFF);
    image->setSysSurveyBackLightColor(TBacklight::rouge);
    // The colour occupies the low three bits. Starting from 0xFF, red (2) gives 0xFA, which shows
    // the upper five bits are kept.
    EXPECT_EQ(image->getE2PByte(11494), 0xFA);
    EXPECT_EQ(image->SysSurveyBackLightColor(), TBacklight::rouge);
    image->setOutOfRangeBackLightColor(TBacklight::purple);
    EXPECT_EQ(image->getE2PByte(12661) & 7, 3);
}

TEST(Stm32Alarms, SystemMonitoringTexts)
{
    auto image = imageOf(24);
    image->setSysSurveyText(4, "    SYSTEME     ");
    // Texts are numbered 1 to 4 and lie 20 bytes apart, so text 4 starts at 11413 + 60; its four
    // leading spaces put the S at offset 4.
    EXPECT_EQ(image->getE2PByte(11413 + 60 + 4), 'S');
    EXPECT_EQ(image->getSysSurveyText(4), "    SYSTEME     ");
    EXPECT_TRUE(image->getSysSurveyText(0).isEmpty());
    EXPECT_TRUE(image->getSysSurveyText(5).isEmpty());
    image->setSysSurveyRXmsg("***W***");
    EXPECT_EQ(image->getE2PByte(2642), '*');
}

TEST(Stm32Alarms, Model24OnlyParameters)
{
    for (int model : {24, 28, 32}) {
        auto image = imageOf(model);
        image->setPTIPositionReference(3);
        image->setAutomaticTracking(9);
        // On models 28 and 32 the setters must leave the image alone, and the values read 0.
        const bool kept = model == 24;
        EXPECT_EQ(image->PTIPositionReference(), kept ? 3 : 0) << model;
        EXPECT_EQ(image->getE2PByte(25383), kept ? 9 : 0) << model;
    }
}
