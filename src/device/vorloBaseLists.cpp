// Base layout: menu validations kept outside the indexed flag properties,
// the availability (Kolvante), operational-ACK, transmitted-message and
// status lists, and the alerting centres.  List texts are pager texts of 20
// bytes; items 11 to 30 of the availability and status lists exist on model 3
// only, in its extension at the end of the image.
#include "device/vorlo.h"
#include "device/vorloBaseMap.h"

using namespace jov::device::base;

namespace {

// The masks apply to different bytes, so equal values do not clash: the mask 1 appears in three of
// them. A mask is only meaningful with the getter and setter pair of its own byte.
constexpr quint8 menuTechGPSMask = 8;        // menu validations +0
constexpr quint8 menuTechAccMask = 16;       // menu validations +0
constexpr quint8 menuIdentsFamily1Mask = 4;  // menu validations +0
constexpr quint8 choixVibreurMask = 1;       // menu validations +1
constexpr quint8 majEtatMask = 32;           // menu validations +2
constexpr quint8 fastGroupMonitoringMask = 1; // menu validations +3
constexpr quint8 menuKbdBacklightMask = 1;   // extended menu validations +0
constexpr quint8 menuIdentsFamily0Mask = 2;  // extended menu validations +0
constexpr quint8 menuVolumeMask = 4;         // extended menu validations +0
constexpr quint8 silentNewDispoMask = 2;     // options +2
// Ends the list of centres, so it cannot serve as the number of a centre in use.
constexpr quint16 noCentre = 65535;

bool noMajEtat(int model)
{
    return inSoftModeSet(noMajEtatModels, model);
}

// The extended-menu items that only the modeVorlo3 models other than model 0
// offer.
bool hasVorlo3ExtMenu(const TVorloE2P &image)
{
    // Both conditions are needed, as the mode alone would let model 0 through. The volume and
    // keyboard-backlight items share this test for reading and writing.
    return image.modeE2P() == modeVorlo3 && image.softMode() != SMVorlo3r1;
}

// Address of item i of a list whose items 11 to 30 sit in model 3's
// extension; 0 when the item has no place.
E2PAddress extendedListItemAdr(const TVorloE2P &image, int i, int count, E2PAddress first,
                               E2PAddress more, int size)
{
    // Item indexes start at 0, so index 10 is item 11. The callers pass the item count of the
    // current model, and an index outside it yields 0.
    if (i < 0 || i >= count)
        return 0;
    // The first block has the same place on all models and needs no model test.
    if (i < FirstListItems)
        return first + size * i;
    // The extension has its own start, so the index is rebased: with ten items in the first block,
    // index 12 lies at more + 2 * size. Callers must test for 0 before using the address, or they
    // would access the start of the image.
    return image.softMode() == SMVorlo3r2 ? more + size * (i - FirstListItems) : 0;
}

} // namespace

// --- Menu validations ------------------------------------------------------------

bool TVorloE2P::validationMenuTechGPS() { return getMenuFlag1(menuTechGPSMask); }
void TVorloE2P::setValidationMenuTechGPS(bool value) { setMenuFlag1(menuTechGPSMask, value); }
bool TVorloE2P::validationMenuTechAcc() { return getMenuFlag1(menuTechAccMask); }
void TVorloE2P::setValidationMenuTechAcc(bool value) { setMenuFlag1(menuTechAccMask, value); }
bool TVorloE2P::validationChoixVibreur() { return getMenuFlag2(choixVibreurMask); }
void TVorloE2P::setValidationChoixVibreur(bool value) { setMenuFlag2(choixVibreurMask, value); }

bool TVorloE2P::validationMajEtat()
{
    // The model is tested first, so the models listed in noMajEtatModels report false even if the
    // bit is set in their image.
    return !noMajEtat(modelNo()) && getMenuFlag3(majEtatMask);
}

void TVorloE2P::setValidationMajEtat(bool value)
{
    // For those models the request is dropped and the byte is left untouched, rather than the bit
    // being cleared.
    if (!noMajEtat(modelNo()))
        setMenuFlag3(majEtatMask, value);
}

bool TVorloE2P::validationMenuFastGroupMonitoring()
{
    // Bit 0 of this byte is read as this setting on modeVorlow models only; the setter has the
    // same condition, so the other models keep their bit.
    return modeE2P() == modeVorlow && getMenuFlag4(fastGroupMonitoringMask);
}

void TVorloE2P::setValidationMenuFastGroupMonitoring(bool value)
{
    if (modeE2P() == modeVorlow)
        setMenuFlag4(fastGroupMonitoringMask, value);
}

bool TVorloE2P::validationMenuIdents()
{
    // The same setting has two homes: bit value 4 of the first menu byte on modeVorlow models and
    // bit value 2 of the extended menu byte on the others.
    if (modeE2P() == modeVorlow)
        return getMenuFlag1(menuIdentsFamily1Mask);
    return getExtMenuFlag1(menuIdentsFamily0Mask);
}

void TVorloE2P::setValidationMenuIdents(bool value)
{
    // The branch must stay the same as in validationMenuIdents(), otherwise a written value would
    // not be the one read back.
    if (modeE2P() == modeVorlow)
        setMenuFlag1(menuIdentsFamily1Mask, value);
    else
        setExtMenuFlag1(menuIdentsFamily0Mask, value);
}

bool TVorloE2P::validationMenuVolume()
{
    // An unsupported model gives false without the extended menu byte being consulted.
    return hasVorlo3ExtMenu(*this) && getExtMenuFlag1(menuVolumeMask);
}

void TVorloE2P::setValidationMenuVolume(bool value)
{
    if (hasVorlo3ExtMenu(*this))
        setExtMenuFlag1(menuVolumeMask, value);
}

bool TVorloE2P::validationMenuKbdBacklight()
{
    return hasVorlo3ExtMenu(*this) && getExtMenuFlag1(menuKbdBacklightMask);
}

void TVorloE2P::setValidationMenuKbdBacklight(bool value)
{
    if (hasVorlo3ExtMenu(*this))
        setExtMenuFlag1(menuKbdBacklightMask, value);
}

// --- Availability items ----------------------------------------------------------

TMenuDispoLines TVorloE2P::itemsMenuDispo()
{
    // The texts start out empty, and that is what a modeVorlow model gets. Only the first block is
    // covered here; the items in the extension are reached one at a time through
    // getItemMenuDispo().
    TMenuDispoLines lines;
    if (modeE2P() == modeVorlow)
        return lines;
    for (int i = 0; i < FirstListItems; ++i)
        lines[i] = getE2PPagerText(DispoItemsAdr + ListTextLen * i, ListTextLen);
    return lines;
}

void TVorloE2P::setItemsMenuDispo(const TMenuDispoLines &value)
{
    // Without this test the texts would be written over whatever a modeVorlow image keeps at these
    // addresses.
    if (modeE2P() == modeVorlow)
        return;
    for (int i = 0; i < FirstListItems; ++i)
        setE2PPagerText(DispoItemsAdr + ListTextLen * i, ListTextLen, value[i]);
}

// Reaches both blocks through one index. An item the model does not have gives an empty text,
// which a caller cannot tell from an item stored empty.
QByteArray TVorloE2P::getItemMenuDispo(int item)
{
    const E2PAddress a = extendedListItemAdr(*this, item, nbreItemsMenuDispo(), DispoItemsAdr,
                                             DispoItems11Adr, ListTextLen);
    return a == 0 ? QByteArray() : getE2PPagerText(a, ListTextLen);
}

// An item without a place is ignored silently, so the caller must compare with
// nbreItemsMenuDispo() if it needs to know.
void TVorloE2P::setItemMenuDispo(int item, const QByteArray &value)
{
    const E2PAddress a = extendedListItemAdr(*this, item, nbreItemsMenuDispo(), DispoItemsAdr,
                                             DispoItems11Adr, ListTextLen);
    if (a != 0)
        setE2PPagerText(a, ListTextLen, value);
}

T_KOLVANTE_validations TVorloE2P::kolvanteValidations()
{
    T_KOLVANTE_validations validations{};
    // Each item has one byte whose bits are the centres. The item bytes follow one another, and
    // only those of the first block are copied here.
    for (int i = 0; i < FirstListItems; ++i)
        validations[i] = getE2PByte(KolvanteValidationsAdr + i);
    return validations;
}

void TVorloE2P::setKolvanteValidations(const T_KOLVANTE_validations &value)
{
    for (int i = 0; i < FirstListItems; ++i)
        setE2PByte(KolvanteValidationsAdr + i, value[i]);
}

bool TVorloE2P::getKolvanteValidation(int centre, int item)
{
    // Same item rule as for the texts, with a step of 1 because each item takes a single byte.
    const E2PAddress a = extendedListItemAdr(*this, item, nbreItemsMenuDispo(), KolvanteValidationsAdr,
                                             KolvanteValidations11Adr, 1);
    // The centre is checked before it is used as a shift count, since shifting by a negative
    // number is undefined in C++.
    if (a == 0 || centre < 0 || centre >= NBREMAXCENTRES)
        return false;
    // Centre 0 is the lowest bit: centre 2 tests mask 4 in the byte of the item.
    return getE2PMask(a, quint8(1u << centre));
}

void TVorloE2P::setKolvanteValidation(int centre, int item, bool value)
{
    const E2PAddress a = extendedListItemAdr(*this, item, nbreItemsMenuDispo(), KolvanteValidationsAdr,
                                             KolvanteValidations11Adr, 1);
    if (a != 0 && centre >= 0 && centre < NBREMAXCENTRES)
        setE2PMask(a, quint8(1u << centre), value);
}

// --- ACK items, transmitted messages, statuses ------------------------------------

// A ten-text list of the modeVorlo3 models (empty on modeVorlow models).
static std::array<QByteArray, 10> readVorlo3List(TVorloE2P &image, E2PAddress first, int count)
{
    std::array<QByteArray, 10> lines;
    if (image.modeE2P() == modeVorlow)
        return lines;
    // Two limits apply: count is the number the model offers, and FirstListItems keeps the index
    // inside the array. With a count of 5, entries 5 to 9 come back empty.
    for (int i = 0; i < count && i < FirstListItems; ++i)
        lines[i] = image.getE2PPagerText(first + ListTextLen * i, ListTextLen);
    return lines;
}

// Counterpart of readVorlo3List() with the same limits. Entries at or beyond count are not
// written, so texts given there are lost without notice and the image keeps its bytes.
static void writeVorlo3List(TVorloE2P &image, E2PAddress first, int count, const std::array<QByteArray, 10> &lines)
{
    if (image.modeE2P() == modeVorlow)
        return;
    for (int i = 0; i < count && i < FirstListItems; ++i)
        image.setE2PPagerText(first + ListTextLen * i, ListTextLen, lines[i]);
}

TMenuACKLines TVorloE2P::itemsMenuACK() { return readVorlo3List(*this, AckItemsAdr, nbreItemsMenuACK()); }

// The number of lines stored follows nbreItemsMenuACK(), not the contents of value; empty lines
// below that number overwrite the stored texts.
void TVorloE2P::setItemsMenuACK(const TMenuACKLines &value)
{
    writeVorlo3List(*this, AckItemsAdr, nbreItemsMenuACK(), value);
}

TMenuPredefTXMsgLines TVorloE2P::predefTXMsg() { return readVorlo3List(*this, PredefTXMsgAdr, nbrePredefTXMsg()); }

void TVorloE2P::setPredefTXMsg(const TMenuPredefTXMsgLines &value)
{
    writeVorlo3List(*this, PredefTXMsgAdr, nbrePredefTXMsg(), value);
}

TAffStatusLines TVorloE2P::itemsAffStatus()
{
    TAffStatusLines lines;
    // Unlike the availability texts, the status texts are read whatever the mode. Items of the
    // extension need getItemAffStatus().
    for (int i = 0; i < FirstListItems; ++i)
        lines[i] = getE2PPagerText(StatusItemsAdr + ListTextLen * i, ListTextLen);
    return lines;
}

void TVorloE2P::setItemsAffStatus(const TAffStatusLines &value)
{
    for (int i = 0; i < FirstListItems; ++i)
        setE2PPagerText(StatusItemsAdr + ListTextLen * i, ListTextLen, value[i]);
}

QByteArray TVorloE2P::getItemAffStatus(int item)
{
    // The status list has its own count and its own pair of start addresses; mixing them with
    // those of the availability list would reach the wrong texts.
    const E2PAddress a = extendedListItemAdr(*this, item, nbreItemsAffStatus(), StatusItemsAdr,
                                             StatusItems11Adr, ListTextLen);
    return a == 0 ? QByteArray() : getE2PPagerText(a, ListTextLen);
}

void TVorloE2P::setItemAffStatus(int item, const QByteArray &value)
{
    const E2PAddress a = extendedListItemAdr(*this, item, nbreItemsAffStatus(), StatusItemsAdr,
                                             StatusItems11Adr, ListTextLen);
    if (a != 0)
        setE2PPagerText(a, ListTextLen, value);
}

// --- Centres ---------------------------------------------------------------------

static bool isCentre(int index)
{
    // Valid centres are 0 to NBREMAXCENTRES - 1. This says only that the slot exists, not that the
    // centre is in use, which nbreCentres() decides.
    return index >= 0 && index < TVorloE2P::NBREMAXCENTRES;
}

quint16 TVorloE2P::getNumCentre(int index)
{
    // Numbers are words, so centre 3 lies 6 bytes after the first. An index out of range gives 0,
    // not the end mark 65535.
    return isCentre(index) ? getE2PWord(CentreNumbersAdr + 2 * index) : 0;
}

void TVorloE2P::setNumCentre(int index, quint16 value)
{
    if (isCentre(index))
        setE2PWord(CentreNumbersAdr + 2 * index, value);
}

TNumCentresArray TVorloE2P::numsCentres()
{
    TNumCentresArray numbers{};
    for (int i = 0; i < NBREMAXCENTRES; ++i)
        numbers[i] = getNumCentre(i);
    return numbers;
}

void TVorloE2P::setNumsCentres(const TNumCentresArray &value)
{
    // Stores all slots, end marks included, so the array also decides how many centres are in use:
    // 120, 121, 65535 makes nbreCentres() return 2.
    for (int i = 0; i < NBREMAXCENTRES; ++i)
        setNumCentre(i, value[i]);
}

// The centres in use end at the first number 65535; there is always one.
int TVorloE2P::nbreCentres()
{
    int count = 0;
    // The limit has to be tested first: beyond the last slot getNumCentre() returns 0, which is
    // not the end mark, so the loop would run on. A number after a gap is not counted: 100, 65535,
    // 300 gives 1.
    while (count < NBREMAXCENTRES && getNumCentre(count) != noCentre)
        ++count;
    // An image whose first number is already 65535 still reports one centre, so callers can rely
    // on a result of at least 1.
    return count < 1 ? 1 : count;
}

QByteArray TVorloE2P::getNomCentre(int index)
{
    // Names are read by slot, without regard to nbreCentres(), so a slot behind the end mark still
    // returns its stored text.
    return isCentre(index) ? getE2PPagerText(CentreNamesAdr + lgCentreName * index, lgCentreName) : QByteArray();
}

void TVorloE2P::setNomCentre(int index, const QByteArray &value)
{
    if (isCentre(index))
        setE2PPagerText(CentreNamesAdr + lgCentreName * index, lgCentreName, value);
}

TNameCentresArray TVorloE2P::nomsCentres()
{
    TNameCentresArray names;
    for (int i = 0; i < NBREMAXCENTRES; ++i)
        names[i] = getNomCentre(i);
    return names;
}

void TVorloE2P::setNomsCentres(const TNameCentresArray &value)
{
    // Names and numbers are stored apart; writing the names does not change which centres are in
    // use.
    for (int i = 0; i < NBREMAXCENTRES; ++i)
        setNomCentre(i, value[i]);
}

// --- Other list parameters -----------------------------------------------------------

// A stored text that starts with 0xFF (erased memory) reads as empty.
QByteArray TVorloE2P::askStaffItem()
{
    // Looks at the raw first byte before any text conversion, so an area that was never written
    // does not come back as a text of filler characters.
    if (getE2PByte(AskStaffItemAdr) == 0xFF)
        return QByteArray();
    return getE2PPagerText(AskStaffItemAdr, ListTextLen);
}

void TVorloE2P::setAskStaffItem(const QByteArray &value) { setE2PPagerText(AskStaffItemAdr, ListTextLen, value); }

// The three delays that follow are two-byte values passed through as stored, with no limit applied
// in either direction.
quint16 TVorloE2P::tempoVisuDispo() { return getE2PWord(TempoVisuDispoAdr); }
void TVorloE2P::setTempoVisuDispo(quint16 value) { setE2PWord(TempoVisuDispoAdr, value); }
quint16 TVorloE2P::tempoReportDispo() { return getE2PWord(TempoReportDispoAdr); }
void TVorloE2P::setTempoReportDispo(quint16 value) { setE2PWord(TempoReportDispoAdr, value); }
quint16 TVorloE2P::tempoRetryACK() { return getE2PWord(TempoRetryACKAdr); }
void TVorloE2P::setTempoRetryACK(quint16 value) { setE2PWord(TempoRetryACKAdr, value); }

static bool hasSilentNewDispo(const TVorloE2P &image)
{
    // Shared by the getter and the setter so that both accept the same models: a modeVorlow or
    // Vesk model reads false, and a write to it leaves the option bit alone.
    return image.modeE2P() != modeVorlow && !isVeskModel(image.softMode());
}

bool TVorloE2P::silentNewDispo()
{
    return hasSilentNewDispo(*this) && getOptionsFlag3(silentNewDispoMask);
}

void TVorloE2P::setSilentNewDispo(bool value)
{
    if (hasSilentNewDispo(*this))
        setOptionsFlag3(silentNewDispoMask, value);
}
