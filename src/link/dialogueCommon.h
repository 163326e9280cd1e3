#pragma once
// What the frame layer, the dialogue controller and the firmware upgrade
// share of the pager's frames and line: the place of a frame's data, the
// function codes, the line speeds and the product identifiers.
#include "device/constAndDef.h"

#include <QString>
#include <QtGlobal>

namespace jov::link {

// Index of the first data byte of a frame (after STX, LEN and the code).
inline constexpr int firstDataIndex = 3;

// Function codes of the frames the program sends.
enum : quint8 {
    fctAskVersion = 1,
    fctReadE2P = 5,
    fctWriteE2P = 7,
    fctGotoBootloader = 8,
    fctWriteFlash = 9,
    fctWriteFlashLong = 10,
    fctExitBootloader = 16,
    fctMarkSoft = 17,
    fctReadSerialNumber = 18,
    fctWriteSerialNumber = 19,
    fctAskHisto = 22,
    fctSoftProtection = 23,
    fctForcedGotoBootloader = 24,
    fctAskEventHisto = 25,
    fctEraseFlashPage = 26,
    fctExecSound = 31,
    fctStopSound = 32,
    fctExecAlarm = 33,
    fctAskCynoHisto = 35,
    fctWriteE2PCtrl = 36,
    fctSpeed = 37,
    fctAskHistoTX = 40,
    fctReadE2P32 = 41,
    fctWriteE2P32 = 42,
    fctWriteLoraKeys = 43,
    fctAskPCBNumber = 239,
};

inline constexpr quint32 normalSpeed = 57600;
inline constexpr quint32 highSpeed = 115200;

// The product identifier a model's pager announces, as text.
inline QString productIdText(int model)
{
    return QString::number(softModeProductIds[model]);
}

} // namespace jov::link
