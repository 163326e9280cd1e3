// 512k layout: availability and status items 11 to 30 of the network
// models, the three named lists and the alarm messages of the Vesk models,
// the system-survey texts and the logos.
#include "device/vorloATXMega.h"
#include "device/vorloATXMegaMap.h"

namespace M = jov::atx512k;

namespace {

constexpr int firstHighItem = 10;   // items 0..9 stay in the base layout's lists
// Items count from 0 and this bound is exclusive, so the high items are 10 to 29.
constexpr int lastItem = 30;
constexpr int centres = 5;
// The time windows split at 15, not at firstHighItem: each of their two words serves 15 items.
constexpr int timeWindowLowItems = 15;

}  // namespace

// --- Availability and status items ---------------------------------------------------

QByteArray Tvorlo_512kE2P::getItemMenuDispo(int item)
{
    // High items are stored from slot 0 of their own area, so item 12 is two slots in. Everything
    // else, including items out of range, goes to the base layout.
    if (isNetwork() && item >= firstHighItem && item < lastItem)
        return getE2PPagerText(M::DispoItemsHigh + M::ListItemLen * (item - firstHighItem), M::ListItemLen);
    return TVorloE2P::getItemMenuDispo(item);
}

void Tvorlo_512kE2P::setItemMenuDispo(int item, const QByteArray &value)
{
    // This test must stay the same as the getter's, otherwise an item would be written in one
    // layout and read from the other.
    if (isNetwork() && item >= firstHighItem && item < lastItem)
        setE2PPagerText(M::DispoItemsHigh + M::ListItemLen * (item - firstHighItem), M::ListItemLen, value);
    else
        TVorloE2P::setItemMenuDispo(item, value);
}

bool Tvorlo_512kE2P::getKolvanteValidation(int centre, int item)
{
    // Both numbers are checked before the choice of layout, so the base class only receives a
    // valid centre and an item the model has.
    if (centre < 0 || centre >= centres || item < 0 || item >= nbreItemsMenuDispo())
        return false;
    // Each high item has one byte with one bit per centre: centre 3 of item 12 is mask 8 in the
    // third byte of the area.
    if (isNetwork() && item >= firstHighItem && item < lastItem)
        return getE2PMask(M::KolvanteHigh + (item - firstHighItem), quint8(1 << centre));
    return TVorloE2P::getKolvanteValidation(centre, item);
}

void Tvorlo_512kE2P::setKolvanteValidation(int centre, int item, bool value)
{
    if (centre < 0 || centre >= centres || item < 0 || item >= nbreItemsMenuDispo())
        return;
    if (isNetwork() && item >= firstHighItem && item < lastItem)
        setE2PMask(M::KolvanteHigh + (item - firstHighItem), quint8(1 << centre), value);
    else
        TVorloE2P::setKolvanteValidation(centre, item, value);
}

// Items 1..15 in the word at 16691, items 16..30 in the word at 18388.
bool Tvorlo_512kE2P::getItemMenuDispoTimeWindowEnabled(int item)
{
    if (!hasDispoTimeWindow() || item < 0 || item >= nbreItemsMenuDispo())
        return false;
    const bool low = item < timeWindowLowItems;
    const quint16 w = getE2PWord(low ? M::DispoTimeWindowLow : M::DispoTimeWindowHigh);
    // Bits restart at 0 in the second word: item 14 is bit 14 of the low word, item 17 is bit 2 of
    // the high one. Bit 15 belongs to no item in either.
    return (w >> (low ? item : item - timeWindowLowItems)) & 1;
}

void Tvorlo_512kE2P::setItemMenuDispoTimeWindowEnabled(int item, bool value)
{
    if (!hasDispoTimeWindow() || item < 0 || item >= nbreItemsMenuDispo())
        return;
    const bool low = item < timeWindowLowItems;
    const E2PAddress a = low ? M::DispoTimeWindowLow : M::DispoTimeWindowHigh;
    const quint16 bit = quint16(1u << (low ? item : item - timeWindowLowItems));
    const quint16 w = getE2PWord(a);
    // The word is shared by 15 items, so it is read first and only this item's bit changes; bit 15
    // is written back as it was.
    setE2PWord(a, value ? quint16(w | bit) : quint16(w & ~bit));
}

QByteArray Tvorlo_512kE2P::getItemAffStatus(int item)
{
    // Status items use the same split and slot length as the availability items, but an area of
    // their own.
    if (isNetwork() && item >= firstHighItem && item < lastItem)
        return getE2PPagerText(M::StatusItemsHigh + M::ListItemLen * (item - firstHighItem), M::ListItemLen);
    return TVorloE2P::getItemAffStatus(item);
}

void Tvorlo_512kE2P::setItemAffStatus(int item, const QByteArray &value)
{
    if (isNetwork() && item >= firstHighItem && item < lastItem)
        setE2PPagerText(M::StatusItemsHigh + M::ListItemLen * (item - firstHighItem), M::ListItemLen, value);
    else
        TVorloE2P::setItemAffStatus(item, value);
}

// --- Named lists of the Vesk models: 10 items of 41 bytes ---------------------------
// Name (13 pager characters and a 0x00), then message (26 and a 0x00).

QByteArray Tvorlo_512kE2P::namedItemName(E2PAddress list, int index)
{
    if (!isVesk() || index < 0 || index >= M::NamedItemCount)
        return QByteArray();
    // The three lists share one item layout, so the list's base address is all that tells them
    // apart. With items of 41 bytes, index 2 starts 82 bytes in.
    return getE2PPagerText(list + M::NamedItemSize * index, M::NamedItemNameLen);
}

void Tvorlo_512kE2P::setNamedItemName(E2PAddress list, int index, const QByteArray &value)
{
    if (!isVesk() || index < 0 || index >= M::NamedItemCount)
        return;
    const E2PAddress a = list + M::NamedItemSize * index;
    setE2PPagerText(a, M::NamedItemNameLen, value);
    // The text field covers the 13 characters alone, so the closing zero at offset 13 is written
    // separately. Dropping this line would leave whatever byte was there before the message.
    setE2PByte(a + M::NamedItemNameLen, 0);
}

QByteArray Tvorlo_512kE2P::namedItemMessage(E2PAddress list, int index)
{
    if (!isVesk() || index < 0 || index >= M::NamedItemCount)
        return QByteArray();
    // The message follows the name and its zero: for index 1 it starts at 41 + 14 = 55 bytes from
    // the list's base.
    return getE2PPagerText(list + M::NamedItemSize * index + M::NamedItemMsgOffset, M::NamedItemMsgLen);
}

void Tvorlo_512kE2P::setNamedItemMessage(E2PAddress list, int index, const QByteArray &value)
{
    if (!isVesk() || index < 0 || index >= M::NamedItemCount)
        return;
    const E2PAddress a = list + M::NamedItemSize * index + M::NamedItemMsgOffset;
    setE2PPagerText(a, M::NamedItemMsgLen, value);
    // This zero is the item's last byte, offset 40; the next item starts right after it, so a
    // longer message length would run into that item's name.
    setE2PByte(a + M::NamedItemMsgLen, 0);
}

// These accessors only choose the list. The model and index checks are in the four helpers above:
// on a bad index or another model, getters return an empty array and setters write nothing.
QByteArray Tvorlo_512kE2P::getNamedDispo_name(int index) { return namedItemName(M::VeskNamedDispo, index); }
void Tvorlo_512kE2P::setNamedDispo_name(int index, const QByteArray &value)
{
    setNamedItemName(M::VeskNamedDispo, index, value);
}
QByteArray Tvorlo_512kE2P::getNamedACKop_name(int index) { return namedItemName(M::VeskNamedAck, index); }
void Tvorlo_512kE2P::setNamedACKop_name(int index, const QByteArray &value)
{
    setNamedItemName(M::VeskNamedAck, index, value);
}
QByteArray Tvorlo_512kE2P::getNamedPredefMsgTX_name(int index)
{
    return namedItemName(M::VeskNamedTxMsg, index);
}
void Tvorlo_512kE2P::setNamedPredefMsgTX_name(int index, const QByteArray &value)
{
    setNamedItemName(M::VeskNamedTxMsg, index, value);
}
// Without the _name suffix, the accessors reach the 26-character message of the same item, not its
// name.
QByteArray Tvorlo_512kE2P::getNamedDispo(int index) { return namedItemMessage(M::VeskNamedDispo, index); }
void Tvorlo_512kE2P::setNamedDispo(int index, const QByteArray &value)
{
    setNamedItemMessage(M::VeskNamedDispo, index, value);
}
QByteArray Tvorlo_512kE2P::getNamedACKop(int index) { return namedItemMessage(M::VeskNamedAck, index); }
void Tvorlo_512kE2P::setNamedACKop(int index, const QByteArray &value)
{
    setNamedItemMessage(M::VeskNamedAck, index, value);
}
QByteArray Tvorlo_512kE2P::getNamedPredefMsgTX(int index)
{
    return namedItemMessage(M::VeskNamedTxMsg, index);
}
void Tvorlo_512kE2P::setNamedPredefMsgTX(int index, const QByteArray &value)
{
    setNamedItemMessage(M::VeskNamedTxMsg, index, value);
}

// --- Alarm messages of the Vesk models: 40 pager characters and a 0x00 -------------

QByteArray Tvorlo_512kE2P::veskAlarmMsg(E2PAddress adr)
{
    // Other models get an empty text here, and the setter leaves their image untouched, since
    // these addresses apply to the Vesk layout only.
    return isVesk() ? getE2PPagerText(adr, M::VeskAlarmMsgLen) : QByteArray();
}

void Tvorlo_512kE2P::setVeskAlarmMsg(E2PAddress adr, const QByteArray &value)
{
    if (!isVesk())
        return;
    setE2PPagerText(adr, M::VeskAlarmMsgLen, value);
    // The zero sits just behind the 40 characters, so each message needs 41 bytes at its address.
    setE2PByte(adr + M::VeskAlarmMsgLen, 0);
}

// Each pair passes one address to the shared helpers; getter and setter must name the same
// constant.
QByteArray Tvorlo_512kE2P::ACKAutoMsg() { return veskAlarmMsg(M::VeskAckAutoMsg); }
void Tvorlo_512kE2P::setACKAutoMsg(const QByteArray &value) { setVeskAlarmMsg(M::VeskAckAutoMsg, value); }
QByteArray Tvorlo_512kE2P::startSOSMsg() { return veskAlarmMsg(M::VeskStartSosMsg); }
void Tvorlo_512kE2P::setStartSOSMsg(const QByteArray &value) { setVeskAlarmMsg(M::VeskStartSosMsg, value); }
QByteArray Tvorlo_512kE2P::stopSOSMsg() { return veskAlarmMsg(M::VeskStopSosMsg); }
void Tvorlo_512kE2P::setStopSOSMsg(const QByteArray &value) { setVeskAlarmMsg(M::VeskStopSosMsg, value); }
QByteArray Tvorlo_512kE2P::startDeadManMsg() { return veskAlarmMsg(M::VeskStartDeadManMsg); }
void Tvorlo_512kE2P::setStartDeadManMsg(const QByteArray &value)
{
    setVeskAlarmMsg(M::VeskStartDeadManMsg, value);
}
QByteArray Tvorlo_512kE2P::startDownManMsg() { return veskAlarmMsg(M::VeskStartDownManMsg); }
void Tvorlo_512kE2P::setStartDownManMsg(const QByteArray &value)
{
    setVeskAlarmMsg(M::VeskStartDownManMsg, value);
}
QByteArray Tvorlo_512kE2P::stopPTIMsg() { return veskAlarmMsg(M::VeskStopPtiMsg); }
void Tvorlo_512kE2P::setStopPTIMsg(const QByteArray &value) { setVeskAlarmMsg(M::VeskStopPtiMsg, value); }

// --- System-survey texts (numbers 1 to 4, 20 raw characters) -----------------------

QByteArray Tvorlo_512kE2P::getSysSurveyText(int number)
{
    if (number < 1 || number > 4)
        return QByteArray();
    // Numbers start at 1, so text 3 begins 40 bytes into the area. Unlike the lists above, there
    // is no model test, and the raw text helpers are used instead of the pager ones.
    return getE2PRawText(M::SysSurveyTexts + M::SysSurveyTextLen * (number - 1), M::SysSurveyTextLen);
}

void Tvorlo_512kE2P::setSysSurveyText(int number, const QByteArray &value)
{
    if (number < 1 || number > 4)
        return;
    setE2PRawText(M::SysSurveyTexts + M::SysSurveyTextLen * (number - 1), M::SysSurveyTextLen, value);
}

// --- Logos: the Vesk models keep two logos of 96 dots from 17231 --------------------

quint32 Tvorlo_512kE2P::logoE2P_adr() { return isVesk() ? M::VeskLogo : TVorloE2P::logoE2P_adr(); }
quint8 Tvorlo_512kE2P::logoE2P_width() { return isVesk() ? M::VeskLogoWidth : TVorloE2P::logoE2P_width(); }
quint8 Tvorlo_512kE2P::logoE2P_lines() { return isVesk() ? M::VeskLogoLines : TVorloE2P::logoE2P_lines(); }
// The height is derived from the line count, 8 dots a line, so it follows the base class's value
// on other models. The result is a byte: 31 lines is the most it can express.
quint8 Tvorlo_512kE2P::logoE2P_height() { return static_cast<quint8>(logoE2P_lines() * 8); }
// Only the Vesk models have a second logo here. For the others address, width and lines are all 0,
// which makes logo2E2P_height 0 as well.
quint32 Tvorlo_512kE2P::logo2E2P_adr() { return isVesk() ? M::VeskLogo2 : 0; }
quint8 Tvorlo_512kE2P::logo2E2P_width() { return isVesk() ? M::VeskLogoWidth : 0; }
quint8 Tvorlo_512kE2P::logo2E2P_lines() { return isVesk() ? M::VeskLogo2Lines : 0; }
quint8 Tvorlo_512kE2P::logo2E2P_height() { return static_cast<quint8>(logo2E2P_lines() * 8); }
// Both mark addresses follow the same rule as the second logo: 0 stands for none, not for the
// first byte of the image.
E2PAddress Tvorlo_512kE2P::getLogo2_markADr() { return isVesk() ? M::VeskLogo2Mark : 0; }
E2PAddress Tvorlo_512kE2P::getLogo2_markFabADr() { return isVesk() ? M::VeskLogo2MarkFab : 0; }
