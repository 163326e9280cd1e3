// The pager's configuration memory: one image of up to 26,240 bytes with a
// typed accessor for every parameter.
//
// Every layout shares this class's fields and raw primitives; the layout of
// the bytes (sizes, addresses, counts, features) is given by virtual
// operations, one subclass per pager generation:
//
//   TVorloE2P                      base layout (ATMega pagers; model 3 image
//    |                             of a plain device object)
//    +- TVorlo3WPE2P               ATMega models 1, 2, 3, 14 (same layout)
//    +- Tvorlo_512kE2P             ATXMega models
//        +- TvorloWFAS_512kE2P     model 17 (WPF-AS)
//        +- TvorloVeskIotSTM32_1024kE2P   STM32 models 24, 28, 29, 32, 33
//
// Memory map shared by all layouts (first bytes of the image):
//   0..6                the layout mark (`lgMarquage` characters, none on
//                       model 33)
//   getParamsFlagsAdr   4 bytes of general-parameter flags
//   getMenuFlagsAdr     4 bytes of menu-validation flags
//   getOptionsFlagsAdr  4 bytes of option flags
//   getOptions2FlagsAdr 4 bytes of second option flags (0: the layout has none)
//   getExtMenuFlagsAdr  4 bytes of extended menu-validation flags
//   getAN_ADR..getHDECAL_ADR  clock bytes (year, month, day, hour, minutes,
//                       time offset)
// Base layout (this class and the ATMega image): 7,744 bytes in 242 pages of
// 32 bytes (model 3: 8,576 bytes, 268 pages); flags at 49 (general), 53
// (menus), 4503 (options), 7447 (second options, modeVorlow) or 7499 (other
// models), 7439 (extended menus); clock 166..171; user name 27; identities
// from 189 (337 bytes each); phone book 7504 (model 3).  Address 4507 reads
// and writes as word 0 on the modeVorlow pagers (also in the 512k layout).
// The full memory map of the base layout is device/vorloBaseMap.h.
//
// Numbers are little-endian; Booleans are bits under a mask (some stored
// inverted); texts are fixed-width fields, read up to the first 0x00 (pager
// texts) or 0x00 / 0xFF (raw texts) and written padded with 0x00.
//
// An accessor for a parameter that a layout or a model lacks reads a fixed
// neutral value (false, 0, an empty text or a stated value) and ignores
// writes; the layout that has the parameter overrides it under the same name.
//
// Create an image with `TVorloE2P::create(model)` (the layout class follows
// the model) or `TVorloE2P::createAs<Layout>(model)` (a device object that
// imposes its class): both construct, then apply the model and the factory
// defaults, so that the layout's overrides run.  A default-constructed image
// is all zero, model 0, alphabet `AlphaVWP`.
#pragma once

#include "device/constAndDef.h"
#include "device/vorloRecords.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>

// Holds one pager's memory as a byte array, with the model, alphabet and layout mark beside it,
// and offers typed access on top. Data takes one path in both directions: a named property or flag
// family picks an address, and a byte, word, text or mask primitive moves the value to or from the
// array. Layout classes change addresses, sizes and storage forms by overriding virtual
// operations, so callers can work through a base pointer. Creation has two steps, construction and
// then applyModel, because the defaults need the finished layout object. The accessors share one
// mutable array and the class declares no locking.
class TIdentite;

// Thin accessors of a flag property: one flag family and one mask (the
// mask is the index of the property).
#define JOV_E2P_FLAG(getter, setter, family, mask)                              \
    bool getter() { return get##family(mask); }                                 \
    void setter(bool value) { set##family(mask, value); }

// An object carries the full 26,240-byte array inside itself, whatever its layout, which is why
// the creation functions put it on the heap. A layout class adds behaviour by overriding; the
// storage stays here. When adding a parameter, declare it here first with a neutral answer,
// otherwise code holding a TVorloE2P pointer cannot reach it.
class TVorloE2P {
public:
    // Size of the byte array, whatever the layout.
    static constexpr int E2P_MAXSIZE = 26240;
    using TVorloE2POctets = std::array<quint8, E2P_MAXSIZE>;

    // Must not be relied on for defaults: while a base constructor runs, virtual calls resolve to
    // the base versions, so a layout's addresses and counts would not be used yet. The brace
    // initialisers of the fields give the zero state, and applyModel fills in the rest afterwards.
    TVorloE2P();
    // Has to stay virtual. The image is owned as a unique_ptr to TVorloE2P while the object behind
    // it is usually a layout subclass; deleting it through the base pointer without a virtual
    // destructor is undefined behaviour.
    virtual ~TVorloE2P();
    // Copying through a base reference would slice off the layout class and leave base addresses
    // applied to another layout's bytes. Deleting the copy operations also suppresses the implicit
    // moves, so an image changes hands by moving its unique_ptr. To duplicate the contents, create
    // a second image of the same layout and model and assign bytes(); the alphabet and mark fields
    // are not part of that array.
    TVorloE2P(const TVorloE2P &) = delete;
    TVorloE2P &operator=(const TVorloE2P &) = delete;

    // The image of a model: the layout class of the model table (the base
    // layout for the models that no device object accepts: 0, 6, 18, 19),
    // with the model's factory defaults and mark.
    static std::unique_ptr<TVorloE2P> create(TSoftMode model);

    // The image of a model in a given layout class (used by device objects
    // that impose their class, e.g. the ATXMega device object on model 17).
    template <class Layout>
    static std::unique_ptr<Layout> createAs(TSoftMode model)
    {
        // Layout needs an accessible default constructor. From here on the unique_ptr owns the
        // object, so an exception thrown while the model is being applied still frees it.
        auto image = std::make_unique<Layout>();
        // The cast selects the base class's applyModel even if a layout declares the same name,
        // and it fails to compile for a class that does not derive from TVorloE2P. It does not
        // change dispatch: virtual operations called from applyModel still reach the overrides in
        // Layout, since the object is complete by now.
        static_cast<TVorloE2P *>(image.get())->applyModel(model);
        // The pointer keeps the Layout type, so a device object that imposes its class can use
        // layout-specific members without a cast. It converts implicitly to a unique_ptr to
        // TVorloE2P where the general type is enough.
        return image;
    }

    // --- Model and stored fields -------------------------------------------
    TSoftMode softMode() const { return FSoftMode; }
    // Changes only the model rules of later accesses (the image is not
    // re-initialised).
    void setSoftMode(TSoftMode model) { FSoftMode = model; }
    // Stored apart from the model. setSoftMode assigns FSoftMode alone, so after such a change
    // this still gives the alphabet chosen earlier.
    TAlphabet alphabet() const { return FAlphabet; }
    T_MODE_EEPROM modeE2P() const;
    // Returns a reference into the image, not a copy: it is valid for as long as the image lives,
    // and a caller that needs the mark afterwards must copy it.
    const TMarquage &getMarquage() const { return marquage; }
    // The whole byte array (26,240 bytes); only the first `E2P_size` bytes
    // are the pager's memory.
    const TVorloE2POctets &bytes() const { return octets; }
    // Writing through this reference bypasses the virtual primitives, so neither a layout's
    // address exceptions nor the bounds rule below apply. An index of 26,240 or more with the []
    // operator is undefined behaviour here, whereas the primitives ignore such a write. It suits
    // moving a whole image in or out; single parameters belong to the accessors.
    TVorloE2POctets &bytes() { return octets; }

    virtual bool isNotCompatibleATMegaEEPROM() const;
    virtual void initMarquage();
    virtual bool hasInhibitDoublonByte() const;

    // --- Raw primitives ------------------------------------------------------
    // No primitive reads or writes outside the 26,240-byte array: bytes
    // beyond it read 0 and are not written.  Text counts are cut to 255 (a
    // short string's limit).
    virtual quint8 getE2PByte(E2PAddress adr) const;
    // The bound is the array and not E2P_size(). On a base layout of 7,744 bytes, a write at
    // address 8,000 therefore lands in the array although it lies outside the pager's memory, and
    // a write at 26,240 is dropped. Code that computes addresses has to compare them with
    // E2P_size() itself.
    virtual void setE2PByte(E2PAddress adr, quint8 value);
    // The low byte comes first: the bytes 34 12 (hex) at adr and adr+1 give 0x1234. Being virtual,
    // this is where a layout answers for special addresses; readWord below gives the plain stored
    // value.
    virtual quint16 getE2PWord(E2PAddress adr) const;
    // A write does not guarantee that the same value reads back. On the modeVorlow pagers, 0x1234
    // written at 4507 reads as 0 afterwards, so code that verifies an image word by word must
    // allow for that address.
    virtual void setE2PWord(E2PAddress adr, quint16 value);
    // Four bytes, lowest first: 78 56 34 12 (hex) give 0x12345678. A value at adr occupies adr to
    // adr+3, so the next free address is adr+4.
    virtual quint32 getE2PCardinal(E2PAddress adr) const;
    virtual void setE2PCardinal(E2PAddress adr, quint32 value);
    // count is the width of the field, not the length of the text. In a field of 20 holding ABC
    // and then 0x00, the result has three characters. A text that fills the field has no
    // terminator, so the reader must pass the same width as the writer or it runs on into the next
    // parameter.
    virtual QByteArray getE2PPagerText(E2PAddress adr, int count) const;
    // Padding the rest of the field matters when a shorter text replaces a longer one: AB written
    // over HELLO in a field of five leaves 41 42 00 00 00 (hex), with nothing of the old text
    // behind the end. An empty text clears the field.
    virtual void setE2PPagerText(E2PAddress adr, int count, const QByteArray &text);
    // Differs from the pager text in its end marks. A field filled with 0xFF reads as empty here,
    // while the pager form stops at 0x00 alone and would return those bytes as text. Choose the
    // reader that matches the way the field is stored.
    virtual QByteArray getE2PRawText(E2PAddress adr, int count) const;
    virtual void setE2PRawText(E2PAddress adr, int count, const QByteArray &text);
    virtual QString getE2PString(E2PAddress adr, int count) const;
    virtual void setE2PString(E2PAddress adr, int count, const QString &text);
    // Expects the bit's value and not its number. Bit 5 is mask 32; passing 5 would address bits 0
    // and 2 together.
    bool getE2PMask(E2PAddress adr, quint8 mask) const;
    // Flags share their byte with up to seven others, so this has to be a read, a change of the
    // masked bit and a write back. With 0x85 stored, setting mask 32 gives 0xA5 and clearing it
    // again restores 0x85. The sequence is not atomic across threads.
    void setE2PMask(E2PAddress adr, quint8 mask, bool value);
    // The address `offset` bytes after adr, or the first address past the
    // image when that lies beyond it.
    static E2PAddress followingAddress(E2PAddress adr, int offset);

    // --- Flag areas (first of four consecutive bytes; 0 = no area) ----------
    virtual E2PAddress getParamsFlagsAdr() const;
    // The options area follows the same scheme as the others: the family number less one is the
    // byte offset. At the base address 4503, OptionsFlag1 is byte 4503, OptionsFlag3 is 4505 and
    // OptionsFlag4 is 4506. The area ends just before 4507, the address with the word exception.
    virtual E2PAddress getOptionsFlagsAdr() const;
    // Test the result before use: 0 means that the layout has no such area, yet 0 is also the
    // first address of the image, where the mark is stored. A flag written at 0 plus an offset
    // would alter the mark. In the base layout the address also depends on the model, so a value
    // taken before setSoftMode may be out of date.
    virtual E2PAddress getOptions2FlagsAdr() const;
    // The area directly follows the general parameters in the base layout: those take 49 to 52 and
    // the menus 53 to 56. A byte index of 4 in one area would therefore silently hit the next one,
    // which is why indexes must stay within 0 to 3.
    virtual E2PAddress getMenuFlagsAdr() const;
    virtual E2PAddress getExtMenuFlagsAdr() const;

    // --- Flag families: one bit of one byte of an area, under a mask -------
    bool getParamsFlag1(quint8 mask) const;
    // Must leave the other bits of the byte as they are, including bits without a property. The
    // first parameter byte has accessors for masks 1, 2, 4, 8, 16, 32 and 128 but none for 64, so
    // that bit has to survive every write. Setting horlogeEnVeille on a byte of 0x40 gives 0x44.
    void setParamsFlag1(quint8 mask, bool value);
    // Reads the same byte as getParamsFlag1 with the opposite sense: a stored 0 means true. With
    // 0x05 stored, formatHeure24 is false (bit 1 set), formatDateDDMM is true (bit 2 clear) and
    // horlogeEnVeille, which is not inverted, is true. On an all-zero byte both inverted
    // properties read true.
    bool getParamsFlag1Inv(quint8 mask) const;
    // Storing true clears the bit and storing false sets it. A given mask must be used with one
    // family consistently: writing through this one and reading through getParamsFlag1 returns the
    // negated value.
    void setParamsFlag1Inv(quint8 mask, bool value);
    bool getParamsFlag2(quint8 mask) const;
    void setParamsFlag2(quint8 mask, bool value);
    bool getParamsFlag3(quint8 mask) const;
    void setParamsFlag3(quint8 mask, bool value);
    bool getParamsFlag4(quint8 mask) const;
    // The parameter families are not virtual, unlike the menu and option families that follow. A
    // layout moves them by overriding getParamsFlagsAdr; redefining one of these functions in a
    // subclass would merely hide it, and the flag properties here would go on calling the base
    // version.
    void setParamsFlag4(quint8 mask, bool value);

    // Virtual so that a layout can redirect a whole byte of flags at once. The properties
    // generated from the table below are plain inline functions, but they call these families, so
    // an override here reaches every property built on the family while the property names stay
    // the same.
    virtual bool getMenuFlag1(quint8 mask) const;
    // The first menu byte has properties for masks 1, 2, 64 and 128; the bits 4, 8, 16 and 32 have
    // none in the table. An override must keep them unchanged as well.
    virtual void setMenuFlag1(quint8 mask, bool value);
    virtual bool getMenuFlag2(quint8 mask) const;
    virtual void setMenuFlag2(quint8 mask, bool value);
    virtual bool getMenuFlag3(quint8 mask) const;
    virtual void setMenuFlag3(quint8 mask, bool value);
    virtual bool getMenuFlag4(quint8 mask) const;
    virtual void setMenuFlag4(quint8 mask, bool value);
    // Shares its byte with getMenuFlag4. The table uses it for mask 2, while masks 4, 64 and 128
    // go through the plain family, so a zero byte reads as true for the first and false for the
    // others. A layout that moves this byte has to override the plain and inverted pairs together,
    // or the two would address different bytes.
    virtual bool getMenuFlag4Inv(quint8 mask) const;
    virtual void setMenuFlag4Inv(quint8 mask, bool value);
    // No property of the table uses the extended menu families. Their masks are picked by the code
    // that calls them, so search for those callers before giving a bit a new meaning.
    virtual bool getExtMenuFlag1(quint8 mask) const;
    virtual void setExtMenuFlag1(quint8 mask, bool value);
    virtual bool getExtMenuFlag2(quint8 mask) const;
    virtual void setExtMenuFlag2(quint8 mask, bool value);
    virtual bool getExtMenuFlag3(quint8 mask) const;
    virtual void setExtMenuFlag3(quint8 mask, bool value);
    virtual bool getExtMenuFlag4(quint8 mask) const;
    virtual void setExtMenuFlag4(quint8 mask, bool value);
    virtual bool getOptionsFlag1(quint8 mask) const;
    virtual void setOptionsFlag1(quint8 mask, bool value);
    virtual bool getOptionsFlag2(quint8 mask) const;
    virtual void setOptionsFlag2(quint8 mask, bool value);
    virtual bool getOptionsFlag3(quint8 mask) const;
    virtual void setOptionsFlag3(quint8 mask, bool value);
    virtual bool getOptionsFlag3Inv(quint8 mask) const;
    // Works on the same byte as setOptionsFlag3. With 0x88 stored, killUnreadMsg (mask 8) is true
    // and duplicateMessagesWithIdentityManagement (mask 128, inverted) is false; setting the
    // latter to true clears the top bit and leaves 0x08.
    virtual void setOptionsFlag3Inv(quint8 mask, bool value);
    virtual bool getOptionsFlag4(quint8 mask) const;
    virtual void setOptionsFlag4(quint8 mask, bool value);
    // This area is optional, unlike the first options area: getOptions2FlagsAdr may give 0. An
    // override of the address has to be considered together with these eight functions. The table
    // of properties does not use them either.
    virtual bool getOptions2Flag1(quint8 mask) const;
    virtual void setOptions2Flag1(quint8 mask, bool value);
    virtual bool getOptions2Flag2(quint8 mask) const;
    virtual void setOptions2Flag2(quint8 mask, bool value);
    virtual bool getOptions2Flag3(quint8 mask) const;
    virtual void setOptions2Flag3(quint8 mask, bool value);
    virtual bool getOptions2Flag4(quint8 mask) const;
    virtual void setOptions2Flag4(quint8 mask, bool value);

    // --- Flag properties (the mask is the bit's value) ----------------------
    // General parameters +0
    JOV_E2P_FLAG(formatHeure24, setFormatHeure24, ParamsFlag1Inv, 1)
    JOV_E2P_FLAG(formatDateDDMM, setFormatDateDDMM, ParamsFlag1Inv, 2)
    JOV_E2P_FLAG(horlogeEnVeille, setHorlogeEnVeille, ParamsFlag1, 4)
    JOV_E2P_FLAG(battEnVeille, setBattEnVeille, ParamsFlag1, 8)
    JOV_E2P_FLAG(bipClavier, setBipClavier, ParamsFlag1, 16)
    JOV_E2P_FLAG(hourByGPS, setHourByGPS, ParamsFlag1, 32)
    JOV_E2P_FLAG(automaticACK, setAutomaticACK, ParamsFlag1, 128)
    // General parameters +1
    JOV_E2P_FLAG(dernierMsgConserves, setDernierMsgConserves, ParamsFlag2, 1)
    JOV_E2P_FLAG(validGPS, setValidGPS, ParamsFlag2, 2)
    JOV_E2P_FLAG(ligthOnMsg, setLigthOnMsg, ParamsFlag2, 4)
    JOV_E2P_FLAG(ligthOnKbd, setLigthOnKbd, ParamsFlag2, 8)
    JOV_E2P_FLAG(saveRepeatedMsg, setSaveRepeatedMsg, ParamsFlag2, 16)
    JOV_E2P_FLAG(cradleRel, setCradleRel, ParamsFlag2, 32)
    JOV_E2P_FLAG(SOSOk, setSOSOk, ParamsFlag2, 64)
    JOV_E2P_FLAG(GPRSOff, setGPRSOff, ParamsFlag2, 128)
    // General parameters +2
    JOV_E2P_FLAG(cradleLed, setCradleLed, ParamsFlag3, 1)
    JOV_E2P_FLAG(silentSOS, setSilentSOS, ParamsFlag3, 2)
    JOV_E2P_FLAG(continualGPRS, setContinualGPRS, ParamsFlag3, 4)
    JOV_E2P_FLAG(ACKopAuto, setACKopAuto, ParamsFlag3, 8)
    JOV_E2P_FLAG(memoTracking, setMemoTracking, ParamsFlag3, 16)
    JOV_E2P_FLAG(KBDLock, setKBDLock, ParamsFlag3, 32)
    JOV_E2P_FLAG(validationMenuTechNS, setValidationMenuTechNS, ParamsFlag3, 64)
    JOV_E2P_FLAG(validationIdents, setValidationIdents, ParamsFlag3, 128)
    // General parameters +3
    JOV_E2P_FLAG(msgCompleteRead, setMsgCompleteRead, ParamsFlag4, 1)
    JOV_E2P_FLAG(newKeyboard, setNewKeyboard, ParamsFlag4, 2)
    JOV_E2P_FLAG(SOSwithKeyboardLock, setSOSwithKeyboardLock, ParamsFlag4, 4)
    JOV_E2P_FLAG(SMSbyTempo, setSMSbyTempo, ParamsFlag4, 8)
    JOV_E2P_FLAG(tempoSMS30s, setTempoSMS30s, ParamsFlag4, 16)
    JOV_E2P_FLAG(signalByRelais, setSignalByRelais, ParamsFlag4, 32)
    // Menu validations +0
    JOV_E2P_FLAG(validationMenuSummerTime, setValidationMenuSummerTime, MenuFlag1, 1)
    JOV_E2P_FLAG(validationMenuTechGPRS, setValidationMenuTechGPRS, MenuFlag1, 2)
    JOV_E2P_FLAG(validationMenuTechBattCheck, setValidationMenuTechBattCheck, MenuFlag1, 64)
    JOV_E2P_FLAG(offOK, setOffOK, MenuFlag1, 128)
    // Menu validations +1
    JOV_E2P_FLAG(validationMenuHorloge, setValidationMenuHorloge, MenuFlag2, 4)
    JOV_E2P_FLAG(validationMenuPeriodeSansSon, setValidationMenuPeriodeSansSon, MenuFlag2, 8)
    JOV_E2P_FLAG(validationMenuZoom, setValidationMenuZoom, MenuFlag2, 16)
    JOV_E2P_FLAG(validationMenuTechVersion, setValidationMenuTechVersion, MenuFlag2, 32)
    JOV_E2P_FLAG(validationMenuPeriodeLowBatt, setValidationMenuPeriodeLowBatt, MenuFlag2, 64)
    JOV_E2P_FLAG(validationMenuReveil, setValidationMenuReveil, MenuFlag2, 128)
    // Menu validations +2
    JOV_E2P_FLAG(validationMenuKolvante, setValidationMenuKolvante, MenuFlag3, 1)
    JOV_E2P_FLAG(validationAutotest, setValidationAutotest, MenuFlag3, 16)
    JOV_E2P_FLAG(validationMVerrouillageClavier, setValidationMVerrouillageClavier, MenuFlag3, 64)
    JOV_E2P_FLAG(validationMBipClavier, setValidationMBipClavier, MenuFlag3, 128)
    // Menu validations +3
    JOV_E2P_FLAG(validationUtilisationLEDchargeur, setValidationUtilisationLEDchargeur, MenuFlag4Inv, 2)
    JOV_E2P_FLAG(validationMenuLangue, setValidationMenuLangue, MenuFlag4, 4)
    JOV_E2P_FLAG(validationMenuLockMsg, setValidationMenuLockMsg, MenuFlag4, 64)
    JOV_E2P_FLAG(validationMenuContraste, setValidationMenuContraste, MenuFlag4, 128)
    // Options +0
    JOV_E2P_FLAG(affUnreadMsg, setAffUnreadMsg, OptionsFlag1, 1)
    JOV_E2P_FLAG(affStdbyUserName, setAffStdbyUserName, OptionsFlag1, 2)
    JOV_E2P_FLAG(noVisuPOCSAGErrors, setNoVisuPOCSAGErrors, OptionsFlag1, 4)
    JOV_E2P_FLAG(noEmptyPOCSAGMsg, setNoEmptyPOCSAGMsg, OptionsFlag1, 8)
    JOV_E2P_FLAG(autoWordWrapMsg, setAutoWordWrapMsg, OptionsFlag1, 16)
    JOV_E2P_FLAG(reportedDispo, setReportedDispo, OptionsFlag1, 32)
    JOV_E2P_FLAG(OutOfRangeByGPRS, setOutOfRangeByGPRS, OptionsFlag1, 64)
    JOV_E2P_FLAG(ACKManWithoutExit, setACKManWithoutExit, OptionsFlag1, 128)
    // Options +1
    JOV_E2P_FLAG(ecomode, setEcomode, OptionsFlag2, 1)
    JOV_E2P_FLAG(unreadMsgHasAlert, setUnreadMsgHasAlert, OptionsFlag2, 2)
    JOV_E2P_FLAG(unreadMsgPermamentLight, setUnreadMsgPermamentLight, OptionsFlag2, 4)
    JOV_E2P_FLAG(unllimitedAlert, setUnllimitedAlert, OptionsFlag2, 8)
    JOV_E2P_FLAG(ACKopAutoByKey, setACKopAutoByKey, OptionsFlag2, 16)
    JOV_E2P_FLAG(ACKopAutoByEndAlert, setACKopAutoByEndAlert, OptionsFlag2, 32)
    JOV_E2P_FLAG(deadAndDownManEnabled, setDeadAndDownManEnabled, OptionsFlag2, 64)
    JOV_E2P_FLAG(useCellId, setUseCellId, OptionsFlag2, 128)
    // Options +2
    JOV_E2P_FLAG(killUnreadMsg, setKillUnreadMsg, OptionsFlag3, 8)
    JOV_E2P_FLAG(invisibleIdentities, setInvisibleIdentities, OptionsFlag3, 16)
    JOV_E2P_FLAG(receiveUnformatedSMS, setReceiveUnformatedSMS, OptionsFlag3, 32)
    JOV_E2P_FLAG(unFormatedSMSAsAlert, setUnFormatedSMSAsAlert, OptionsFlag3, 64)
    JOV_E2P_FLAG(duplicateMessagesWithIdentityManagement,
                 setDuplicateMessagesWithIdentityManagement, OptionsFlag3Inv, 128)
    // Options +3
    JOV_E2P_FLAG(ACKforAllAlerts, setACKforAllAlerts, OptionsFlag4, 1)
    JOV_E2P_FLAG(ACKwithMSG, setACKwithMSG, OptionsFlag4, 16)
    JOV_E2P_FLAG(personnalisation1_1, setPersonnalisation1_1, OptionsFlag4, 64)
    JOV_E2P_FLAG(personnalisation1_2, setPersonnalisation1_2, OptionsFlag4, 128)

    // --- Named parameters ----------------------------------------------------
    // Every named parameter operation of every layout, declared once here.
    // A property `x` is read by `x()` and written by `setX(value)`; texts are
    // short strings (at most 255 single-byte characters).  Reads are not
    // const: some repair a bad stored value or write a missing marker.
    // vorloNeutral.cpp answers for a pager without the feature (false, 0, an
    // empty text or a stated value; writes ignored); the base layout's own
    // parameters are implemented in its source files, and every other layout
    // overrides what it stores differently.
    virtual bool mutiIdentForARIC();
    // Writing a parameter that the pager lacks has no effect and reports nothing: after a write of
    // true, the read still gives false. Callers that must know whether a value was taken should
    // ask the matching capability query or read the value back.
    virtual void setMutiIdentForARIC(bool value);
    virtual bool POCSAG_BCH1errorNetwork();
    virtual void setPOCSAG_BCH1errorNetwork(bool value);
    virtual bool AffGPRSoperator();
    virtual void setAffGPRSoperator(bool value);
    virtual bool AffGPRSoperatorAsUserName();
    virtual void setAffGPRSoperatorAsUserName(bool value);
    virtual bool AffGPSposition();
    virtual void setAffGPSposition(bool value);
    virtual bool cradleLedFixedLight();
    virtual void setCradleLedFixedLight(bool value);
    virtual quint8 cradleLedFixedLightTime();
    virtual void setCradleLedFixedLightTime(quint8 value);
    virtual bool forcedProfile();
    virtual void setForcedProfile(bool value);
    virtual bool noPocsagOTA();
    virtual void setNoPocsagOTA(bool value);
    virtual bool NackWhenIdtDisabledByProfile();
    virtual void setNackWhenIdtDisabledByProfile(bool value);
    virtual quint8 GPRStechnology();
    virtual void setGPRStechnology(quint8 value);
    virtual bool viewMessageVector();
    virtual void setViewMessageVector(bool value);
    virtual bool GprsChapAuth();
    virtual void setGprsChapAuth(bool value);
    virtual bool rejectUnknownSMS();
    virtual void setRejectUnknownSMS(bool value);
    virtual bool affSmsSenderAtEnd();
    virtual void setAffSmsSenderAtEnd(bool value);
    virtual bool affSmsSenderAtStart();
    virtual void setAffSmsSenderAtStart(bool value);
    virtual bool noSoundOutOfRange();
    virtual void setNoSoundOutOfRange(bool value);
    virtual bool noVibratorOutOfRange();
    virtual void setNoVibratorOutOfRange(bool value);
    virtual bool validationMenuTechGPS();
    virtual void setValidationMenuTechGPS(bool value);
    virtual bool validationMenuAutorotate();
    virtual void setValidationMenuAutorotate(bool value);
    virtual bool validationMenuTechPOCSAG();
    virtual void setValidationMenuTechPOCSAG(bool value);
    virtual bool validationMenuFastGroupMonitoring();
    virtual void setValidationMenuFastGroupMonitoring(bool value);
    virtual bool validationMenuTorche();
    virtual void setValidationMenuTorche(bool value);
    virtual bool validationMenuVolume();
    virtual void setValidationMenuVolume(bool value);
    virtual bool validationMenuTechAcc();
    virtual void setValidationMenuTechAcc(bool value);
    virtual bool validationMenuTechLora();
    virtual void setValidationMenuTechLora(bool value);
    virtual bool validationMenuTechBluetooth();
    virtual void setValidationMenuTechBluetooth(bool value);
    virtual bool validationMenuTechPocsagSlot();
    virtual void setValidationMenuTechPocsagSlot(bool value);
    virtual bool validationMenuTechOutBox();
    virtual void setValidationMenuTechOutBox(bool value);
    virtual bool validationMenuUnreadMsg();
    virtual void setValidationMenuUnreadMsg(bool value);
    virtual bool validationMenuOutOfRange();
    virtual void setValidationMenuOutOfRange(bool value);
    virtual TChSpacing chSpacing();
    virtual void setChSpacing(TChSpacing value);
    virtual bool TXmsgInhibition();
    virtual void setTXmsgInhibition(bool value);
    virtual bool SOSLed();
    virtual void setSOSLed(bool value);
    virtual bool delAllMsgByCradleOff();
    virtual void setDelAllMsgByCradleOff(bool value);
    virtual bool vibreurPreAlertPTI();
    virtual void setVibreurPreAlertPTI(bool value);
    virtual TPTIType PTIType();
    virtual void setPTIType(TPTIType value);
    virtual quint8 tempoPTI();
    virtual void setTempoPTI(quint8 value);
    virtual quint16 tempoDeadMan();
    virtual void setTempoDeadMan(quint16 value);
    virtual quint16 tempoDownMan();
    virtual void setTempoDownMan(quint16 value);
    virtual quint8 angleDownMan();
    virtual void setAngleDownMan(quint8 value);
    virtual quint16 tempoRepeatPTI();
    virtual void setTempoRepeatPTI(quint16 value);
    virtual bool PTI_menuNotVisible();
    virtual void setPTI_menuNotVisible(bool value);
    virtual bool PocsagACKwithMsg();
    virtual void setPocsagACKwithMsg(bool value);
    virtual quint8 tempoPreAlertPTI();
    virtual void setTempoPreAlertPTI(quint8 value);
    virtual quint8 tempoPausePTI();
    virtual void setTempoPausePTI(quint8 value);
    virtual TAdrSoundLevels getIdentitieSoundLevel(int n);
    // Replaces the whole record for one index. The getter hands out a copy, so changing a field of
    // its result does not touch the image; read the record, change it, then write it back here to
    // keep the other fields.
    virtual void setIdentitieSoundLevel(int n, const TAdrSoundLevels & value);
    virtual quint8 getDefaultIdentitySoundLevel(int n);
    virtual void setDefaultIdentitySoundLevel(int n, quint8 value);
    virtual quint8 getProfileSoundLevel(int p);
    virtual void setProfileSoundLevel(int p, quint8 value);
    virtual TTextFilterValidParams getProfileValidParams(int p);
    virtual void setProfileValidParams(int p, const TTextFilterValidParams & value);
    virtual quint32 getProfileFRX(int p);
    virtual void setProfileFRX(int p, quint32 value);
    virtual TProfilePocsagBaudRate getProfilePocsagBaudRate(int p);
    virtual void setProfilePocsagBaudRate(int p, TProfilePocsagBaudRate value);
    // Fills the caller's record through a reference instead of returning one, so an override must
    // keep this exact signature. The caller should pass an initialised record, because the
    // signature gives no sign of whether it was filled.
    virtual void signalingModeOnCradle(TvorloWPsSignalingModeParams &params);
    virtual void setSignalingModeOnCradle(const TvorloWPsSignalingModeParams &params);
    virtual quint8 periodePerteReseau();
    virtual void setPeriodePerteReseau(quint8 value);
    virtual quint8 outOfRangeSound();
    virtual void setOutOfRangeSound(quint8 value);
    virtual quint8 outOfRangeSoundVolume();
    virtual void setOutOfRangeSoundVolume(quint8 value);
    virtual quint8 outOfRangeSoundDuration();
    virtual void setOutOfRangeSoundDuration(quint8 value);
    virtual quint8 withinRangeSound();
    virtual void setWithinRangeSound(quint8 value);
    virtual quint8 withinRangeSoundVolume();
    virtual void setWithinRangeSoundVolume(quint8 value);
    virtual quint8 withinRangeSoundDuration();
    virtual void setWithinRangeSoundDuration(quint8 value);
    virtual quint8 validationsSonBas();
    virtual void setValidationsSonBas(quint8 value);
    virtual void resetSendSMSParams();
    virtual T_sendSMS readSendSMSParams(E2PAddress adr);
    // The addressed forms move a record to or from a place that the caller names, while
    // sendSMSparams and its setter take no address. Reader and writer must agree on the field
    // order, since a record written in one order and read in another gives wrong values without
    // any error.
    virtual void writeSendSMSParams(E2PAddress adr, const T_sendSMS &params);
    virtual T_sendSMS sendSMSparams();
    virtual void setSendSMSparams(const T_sendSMS & value);
    virtual quint16 userBattAlarm();
    virtual void setUserBattAlarm(quint16 value);
    virtual QByteArray startText();
    // The value is a byte array, and widths count bytes. An accented letter encoded as UTF-8 takes
    // two of the 20 places of a start text, so convert a QString to the single-byte form before
    // calling.
    virtual void setStartText(const QByteArray & value);
    virtual QByteArray userName();
    virtual void setUserName(const QByteArray & value);
    virtual QByteArray startText2();
    virtual void setStartText2(const QByteArray & value);
    virtual quint16 tempoRetourEnVeille();
    virtual void setTempoRetourEnVeille(quint16 value);
    virtual quint8 langue();
    virtual void setLangue(quint8 value);
    virtual quint8 contraste();
    virtual void setContraste(quint8 value);
    virtual quint8 unreadMsgSignal();
    virtual void setUnreadMsgSignal(quint8 value);
    virtual quint8 nbreUnreadMsgSignal();
    virtual void setNbreUnreadMsgSignal(quint8 value);
    virtual quint8 dureeSonBas();
    virtual void setDureeSonBas(quint8 value);
    virtual QByteArray getPredefMsg(int index);
    virtual void setPredefMsg(int index, const QByteArray & value);
    virtual quint8 lowBattAlert();
    virtual void setLowBattAlert(quint8 value);
    virtual quint8 zoom();
    virtual void setZoom(quint8 value);
    virtual quint8 dureeAlerte();
    virtual void setDureeAlerte(quint8 value);
    virtual quint8 dureeVibreurBeforeSon();
    virtual void setDureeVibreurBeforeSon(quint8 value);
    virtual TMenuDispoLines itemsMenuDispo();
    // Takes the whole list in one call, while setItemMenuDispo changes one entry. The list type is
    // the same for every layout, but the number of entries that count is nbreItemsMenuDispo(),
    // which a layout can override; loops should use that function as their bound and not the size
    // of the type.
    virtual void setItemsMenuDispo(const TMenuDispoLines & value);
    virtual bool getItemMenuDispoTimeWindowEnabled(int item);
    virtual void setItemMenuDispoTimeWindowEnabled(int item, bool value);
    virtual T_KOLVANTE_validations kolvanteValidations();
    virtual void setKolvanteValidations(const T_KOLVANTE_validations & value);
    virtual QByteArray getItemMenuDispo(int item);
    virtual void setItemMenuDispo(int item, const QByteArray & value);
    virtual bool getKolvanteValidation(int centre, int item);
    virtual void setKolvanteValidation(int centre, int item, bool value);
    virtual TMenuACKLines itemsMenuACK();
    virtual void setItemsMenuACK(const TMenuACKLines & value);
    virtual TMenuPredefTXMsgLines predefTXMsg();
    virtual void setPredefTXMsg(const TMenuPredefTXMsgLines & value);
    virtual quint16 getNumCentre(int index);
    // The number is 16 bits wide, so a larger argument is reduced modulo 65,536 before the
    // function sees it: 70,000 arrives as 4,464. Check the range in the caller.
    virtual void setNumCentre(int index, quint16 value);
    virtual TNumCentresArray numsCentres();
    virtual void setNumsCentres(const TNumCentresArray & value);
    // The class declares no setter for this count. Use it to bound loops over the centres,
    // together with NBREMAXCENTRES as the upper limit of the lists.
    virtual int nbreCentres();
    virtual QByteArray getNomCentre(int index);
    virtual void setNomCentre(int index, const QByteArray & value);
    virtual TNameCentresArray nomsCentres();
    virtual void setNomsCentres(const TNameCentresArray & value);
    virtual QByteArray askStaffItem();
    virtual void setAskStaffItem(const QByteArray & value);
    virtual TAffStatusLines itemsAffStatus();
    virtual void setItemsAffStatus(const TAffStatusLines & value);
    virtual QByteArray getItemAffStatus(int item);
    virtual void setItemAffStatus(int item, const QByteArray & value);
    virtual quint8 usedIdents();
    virtual void setUsedIdents(quint8 value);
    virtual QByteArray getSysSurveyText(int number);
    virtual void setSysSurveyText(int number, const QByteArray & value);
    virtual QByteArray sysSurveyRXmsg();
    virtual void setSysSurveyRXmsg(const QByteArray & value);
    virtual quint8 tempoSysSurvey();
    virtual void setTempoSysSurvey(quint8 value);
    virtual E2PAddress getPinCodeAdr();
    virtual E2PAddress getPinCodeMarkAdr();
    virtual QByteArray PinCode();
    virtual void setPinCode(const QByteArray & value);
    virtual bool GPRSbyNS();
    virtual void setGPRSbyNS(bool value);
    virtual bool fastReadMem();
    virtual void setFastReadMem(bool value);
    virtual quint16 inhibitDoublon();
    virtual void setInhibitDoublon(quint16 value);
    virtual bool POCSAGInvPolarity();
    virtual void setPOCSAGInvPolarity(bool value);
    virtual quint8 POCSAGBaudrate();
    virtual void setPOCSAGBaudrate(quint8 value);
    virtual QByteArray APN();
    virtual void setAPN(const QByteArray & value);
    virtual QByteArray mainIP();
    virtual void setMainIP(const QByteArray & value);
    virtual quint32 mainPort();
    // The parameter is wider than a port number, so the type does not reject values above 65,535.
    // PORTLEN allows five digits, which fits 65535 but also 99999; the range check is up to the
    // caller.
    virtual void setMainPort(quint32 value);
    virtual QByteArray backupIP();
    virtual void setBackupIP(const QByteArray & value);
    virtual quint32 backupPort();
    virtual void setBackupPort(quint32 value);
    virtual bool backupIPUsed();
    virtual QByteArray Backup2IP();
    virtual void setBackup2IP(const QByteArray & value);
    virtual quint32 Backup2Port();
    virtual void setBackup2Port(quint32 value);
    virtual bool Backup2IPUsed();
    virtual void setBackup2IPUsed(bool value);
    virtual QByteArray DNS3();
    virtual void setDNS3(const QByteArray & value);
    virtual QByteArray mainDNS();
    virtual void setMainDNS(const QByteArray & value);
    virtual QByteArray secondDNS();
    virtual void setSecondDNS(const QByteArray & value);
    virtual void setBackupIPUsed(bool value);
    virtual QByteArray APNUser();
    virtual void setAPNUser(const QByteArray & value);
    virtual QByteArray APNPassword();
    virtual void setAPNPassword(const QByteArray & value);
    virtual HourOfDay noLowBattStart();
    virtual void setNoLowBattStart(const HourOfDay & value);
    virtual HourOfDay noLowBattStop();
    virtual void setNoLowBattStop(const HourOfDay & value);
    virtual HourOfDay noSoundStart();
    virtual void setNoSoundStart(const HourOfDay & value);
    virtual HourOfDay noSoundStop();
    virtual void setNoSoundStop(const HourOfDay & value);
    virtual bool CH_POCSAG();
    virtual void setCH_POCSAG(bool value);
    virtual bool US_POCSAG();
    virtual void setUS_POCSAG(bool value);
    virtual QByteArray OTAcmdEnabled();
    virtual void setOTAcmdEnabled(const QByteArray & value);
    virtual QByteArray OTAcmdDisabled();
    virtual void setOTAcmdDisabled(const QByteArray & value);
    virtual QByteArray OTABlockedMsg();
    virtual void setOTABlockedMsg(const QByteArray & value);
    virtual bool OTAcmdTimeCheck();
    virtual void setOTAcmdTimeCheck(bool value);
    virtual quint8 OTAcmdTimeMelody();
    virtual void setOTAcmdTimeMelody(quint8 value);
    virtual quint8 OTAcmdTimeTempo();
    virtual void setOTAcmdTimeTempo(quint8 value);
    virtual quint8 OTAcmdTimeDeviat();
    virtual void setOTAcmdTimeDeviat(quint8 value);
    // The caller owns the returned object and it is a separate object from the image, so changes
    // to it are kept only by passing it to setIdentite. TIdentite is merely forward-declared in
    // this header: code that lets the unique_ptr go out of scope must include the full class, or
    // the deletion does not compile.
    virtual std::unique_ptr<TIdentite> getIdentite(int index);
    // Takes a non-const reference, so an implementation is free to adjust the object passed in; do
    // not assume that it is unchanged afterwards. Ownership stays with the caller. A temporary or
    // a const object cannot be passed.
    virtual void setIdentite(int index, TIdentite &identite);
    virtual quint8 getCommunicationSlot(int n);
    virtual void setCommunicationSlot(int n, quint8 value);
    virtual bool getADrPrio(int number);
    // The capital letters differ between the pair: getADrPrio reads and setAdrPrio writes. C++
    // names are case-sensitive, so an override with tidier spelling would declare a new function
    // and the base version would still run. Mark overrides with the override keyword, which turns
    // such a slip into a compile error.
    virtual void setAdrPrio(int number, bool value);
    virtual QByteArray getIdentName(int number);
    virtual void setIdentName(int number, const QByteArray & value);
    virtual quint32 frequenceSynthetiseur();
    virtual void setFrequenceSynthetiseur(quint32 value);
    virtual quint8 lifeSendPeriod();
    virtual void setLifeSendPeriod(quint8 value);
    virtual TProfile getProfile(int p);
    virtual void setProfile(int p, const TProfile & value);
    virtual quint8 getProfileIdtIndex(int p);
    virtual void setProfileIdtIndex(int p, quint8 value);
    virtual bool getProfileHasIdt(int p);
    virtual void setProfileHasIdt(int p, bool value);
    virtual quint64 enabledProfiles();
    // The value has 64 bits. A caller that builds it by shifting must shift a quint64: shifting a
    // plain int 1 by 40 places is undefined behaviour, and even a shift by 31 does not give the
    // intended positive value.
    virtual void setEnabledProfiles(quint64 value);
    virtual TE2PMUSIC getUserMusic(int m);
    virtual void setUserMusic(int m, const TE2PMUSIC & value);
    virtual bool getUserMusicEnabled(int m);
    virtual void setUserMusicEnabled(int m, bool value);
    virtual bool textosUserMusicEnabled();
    virtual void setTextosUserMusicEnabled(bool value);
    virtual quint32 userMusicsValidations();
    virtual void setUserMusicsValidations(quint32 value);
    virtual quint32 datasUARTValids();
    virtual void setDatasUARTValids(quint32 value);
    virtual bool getDatasUARTValid(int n, int k);
    virtual void setDatasUARTValid(int n, int k, bool value);
    virtual QByteArray getDatasUARTText(int index);
    virtual void setDatasUARTText(int index, const QByteArray & value);
    virtual quint8 datasUARTMark();
    virtual void setDatasUARTMark(quint8 value);
    virtual quint8 datasUARTParams();
    virtual void setDatasUARTParams(quint8 value);
    virtual quint32 datasUARTBaudrate();
    virtual void setDatasUARTBaudrate(quint32 value);
    virtual TParity datasUARTParite();
    virtual void setDatasUARTParite(TParity value);
    virtual TNbreBits datasUARTNbreBits();
    virtual void setDatasUARTNbreBits(TNbreBits value);
    virtual TStopBits datasUARTStopBits();
    virtual void setDatasUARTStopBits(TStopBits value);
    virtual quint8 datasUARTMiniSize();
    virtual void setDatasUARTMiniSize(quint8 value);
    virtual quint16 datasUARTFlags();
    virtual void setDatasUARTFlags(quint16 value);
    virtual TChoice_No_Start_End datasUARTHoro();
    virtual void setDatasUARTHoro(TChoice_No_Start_End value);
    virtual TChoice_No_Start_End datasUARTAdr();
    virtual void setDatasUARTAdr(TChoice_No_Start_End value);
    virtual bool datasUARTAdrWithCRLF();
    virtual void setDatasUARTAdrWithCRLF(bool value);
    virtual quint8 getprofileSound(int p);
    virtual void setprofileSound(int p, quint8 value);
    virtual bool batterieRechargeable();
    virtual void setBatterieRechargeable(bool value);
    virtual bool hasLogoInEEPROM();
    virtual void setHasLogoInEEPROM(bool value);
    // The logo's address and dimensions have getters but no setters in this class. A layout
    // supplies them by overriding the functions, so code that draws or loads a logo should ask for
    // them instead of keeping its own constants.
    virtual quint32 logoE2P_adr();
    virtual quint8 logoE2P_width();
    virtual quint8 logoE2P_height();
    virtual quint8 logoE2P_lines();
    virtual quint32 logo2E2P_adr();
    virtual quint8 logo2E2P_width();
    virtual quint8 logo2E2P_height();
    virtual quint8 logo2E2P_lines();
    virtual E2PAddress getLogo2_markADr();
    virtual E2PAddress getLogo2_markFabADr();
    virtual bool hasLogo2InEEPROM();
    virtual void setHasLogo2InEEPROM(bool value);
    virtual bool isExcludedE2PArea(E2PAddress startAdr, E2PAddress endAdr);
    virtual bool silentNewDispo();
    virtual void setSilentNewDispo(bool value);
    virtual quint8 POCSAGErrorsLimit();
    virtual void setPOCSAGErrorsLimit(quint8 value);
    virtual quint8 POCSAGCompErrors();
    virtual void setPOCSAGCompErrors(quint8 value);
    // Reading repairs a stored limit without its marker or with the value 0
    // to 1; the code alone answers what a read would give, writing nothing.
    virtual quint8 POCSAGPercentErrorsLimit();
    // The const form matters wherever an image must not change while it is looked at, for instance
    // when two images are compared or one is about to be saved. Calling POCSAGPercentErrorsLimit
    // first could repair the stored byte, and the array would then differ from what was loaded.
    virtual quint8 POCSAGPercentErrorsCode() const;
    virtual void setPOCSAGPercentErrorsLimit(quint8 value);
    virtual bool permanentGPS();
    virtual void setPermanentGPS(bool value);
    virtual bool stopRepeatSOSbyMsg();
    virtual void setStopRepeatSOSbyMsg(bool value);
    virtual bool ACK_PocsagAutowithRSSI();
    virtual void setACK_PocsagAutowithRSSI(bool value);
    virtual bool ACK_PocsagAutowithMSG();
    virtual void setACK_PocsagAutowithMSG(bool value);
    virtual bool ACKwithRxIdt();
    virtual void setACKwithRxIdt(bool value);
    virtual quint16 getKbdLongTempo(int key);
    virtual void setKbdLongTempo(int key, quint16 value);
    virtual TVorloKeyParams getKeyParams(int key);
    virtual void setKeyParams(int key, const TVorloKeyParams & value);
    virtual QByteArray getNamedDispo_name(int index);
    virtual void setNamedDispo_name(int index, const QByteArray & value);
    virtual QByteArray getNamedACKop_name(int index);
    virtual void setNamedACKop_name(int index, const QByteArray & value);
    virtual QByteArray getNamedPredefMsgTX_name(int index);
    virtual void setNamedPredefMsgTX_name(int index, const QByteArray & value);
    virtual QByteArray getNamedDispo(int index);
    virtual void setNamedDispo(int index, const QByteArray & value);
    virtual QByteArray getNamedACKop(int index);
    virtual void setNamedACKop(int index, const QByteArray & value);
    virtual QByteArray getNamedPredefMsgTX(int index);
    virtual void setNamedPredefMsgTX(int index, const QByteArray & value);
    virtual QByteArray ACKAutoMsg();
    virtual void setACKAutoMsg(const QByteArray & value);
    virtual QByteArray startSOSMsg();
    virtual void setStartSOSMsg(const QByteArray & value);
    virtual QByteArray stopSOSMsg();
    virtual void setStopSOSMsg(const QByteArray & value);
    virtual QByteArray startDeadManMsg();
    virtual void setStartDeadManMsg(const QByteArray & value);
    virtual QByteArray startDownManMsg();
    virtual void setStartDownManMsg(const QByteArray & value);
    virtual QByteArray stopPTIMsg();
    virtual void setStopPTIMsg(const QByteArray & value);
    virtual quint8 tempoReportACKAuto();
    virtual void setTempoReportACKAuto(quint8 value);
    virtual quint16 repeatedSignal_outOfRangePeriod();
    virtual void setRepeatedSignal_outOfRangePeriod(quint16 value);
    virtual quint8 nbreCoupsRel();
    virtual void setNbreCoupsRel(quint8 value);
    virtual quint8 dureeRel();
    virtual void setDureeRel(quint8 value);
    virtual quint8 interRel();
    virtual void setInterRel(quint8 value);
    virtual quint16 MAJ();
    virtual void setMAJ(quint16 value);
    virtual quint16 MAJMAX();
    virtual void setMAJMAX(quint16 value);
    virtual quint16 ACQ();
    virtual void setACQ(quint16 value);
    virtual TIoT_GPS IoT_GPS();
    virtual void setIoT_GPS(const TIoT_GPS & value);
    virtual TBacklight backLightColor();
    virtual void setBackLightColor(TBacklight value);
    virtual quint8 getCradleBacklight(int index);
    virtual void setCradleBacklight(int index, quint8 value);
    virtual bool validationChoixVibreur();
    virtual void setValidationChoixVibreur(bool value);
    virtual quint16 tempoRetryACK();
    virtual void setTempoRetryACK(quint16 value);
    virtual quint16 tempoVisuDispo();
    virtual void setTempoVisuDispo(quint16 value);
    virtual quint16 tempoReportDispo();
    virtual void setTempoReportDispo(quint16 value);
    virtual quint8 tempoRSSIEnVeille();
    virtual void setTempoRSSIEnVeille(quint8 value);
    virtual quint8 getFastGroupMsg(int n, int k);
    virtual void setFastGroupMsg(int n, int k, quint8 value);
    virtual bool getProfileValidForAnIdentityAndAssAdr(int p, int n, int k);
    // Three plain int indexes in the order p, n, k: the compiler cannot detect swapped arguments.
    // Keep the order of the getter, and compare with getTextFilterADRflagsEnable, which takes a
    // single index.
    virtual void setProfileValidForAnIdentityAndAssAdr(int p, int n, int k, bool value);
    virtual TTEXTFILTER_ADR_FlagsEnable getTextFilterADRflagsEnable(int identity);
    virtual void setTextFilterADRflagsEnable(int identity, const TTEXTFILTER_ADR_FlagsEnable & value);
    virtual TFilterText getTextFilter(int index);
    virtual void setTextFilter(int index, const TFilterText & value);
    virtual QByteArray getTextFilterText(int index);
    virtual void setTextFilterText(int index, const QByteArray & value);
    virtual quint8 tempoPreAlertSOS();
    virtual void setTempoPreAlertSOS(quint8 value);
    virtual TBacklight lowBattBackLightColor();
    virtual void setLowBattBackLightColor(TBacklight value);
    virtual TBacklight outOfRangeBackLightColor();
    virtual void setOutOfRangeBackLightColor(TBacklight value);
    virtual bool outOfRangeTextEnabled();
    virtual void setOutOfRangeTextEnabled(bool value);
    virtual quint8 vibratorProfilesCount();
    virtual quint8 getVibratorProfile(int index);
    virtual void setVibratorProfile(int index, quint8 value);
    virtual bool validationMenuKbdBacklight();
    virtual void setValidationMenuKbdBacklight(bool value);
    virtual quint8 lowBattVibratorProfile();
    virtual void setLowBattVibratorProfile(quint8 value);
    virtual quint8 outOfRangeVibratorProfile();
    virtual void setOutOfRangeVibratorProfile(quint8 value);
    virtual quint8 inRangeVibratorProfile();
    virtual void setInRangeVibratorProfile(quint8 value);
    virtual quint8 PocsagAckMsgMaxLen();
    virtual void setPocsagAckMsgMaxLen(quint8 value);
    virtual quint8 NbreMaxPointsGeofencing();
    virtual quint8 nbrePointsGeofencing();
    virtual void setNbrePointsGeofencing(quint8 value);
    // Returns the raw 32-bit value, unsigned and without a scale in its type. Converting it to a
    // signed position is left to the caller, and an exact round trip needs the same conversion in
    // the setter's caller.
    virtual quint32 getLongitudeGeofencing(int index);
    virtual quint32 getLatitudeGeofencing(int index);
    virtual void setLongitudeGeofencing(int index, quint32 value);
    virtual void setLatitudeGeofencing(int index, quint32 value);
    virtual quint8 getNbrePtsGeofencing(int zone);
    virtual void setNbrePtsGeofencing(int zone, quint8 value);
    virtual quint32 getLongGeofencing(int zone, int point);
    // Addresses a point by zone and by point, where setLongitudeGeofencing takes one running
    // index. The two forms are separate virtual operations, so a layout may support them
    // differently; do not mix them when filling one list.
    virtual void setLongGeofencing(int zone, int point, quint32 value);
    virtual quint32 getLatGeofencing(int zone, int point);
    virtual void setLatGeofencing(int zone, int point, quint32 value);
    virtual bool autoRotationDisplay();
    virtual void setAutoRotationDisplay(bool value);
    virtual bool viewRSSIonMsg();
    virtual void setViewRSSIonMsg(bool value);
    virtual TLangueVisuHandlerArray langueVisuHandler();
    virtual TsignalisationParams discretModeSignal();
    virtual void setDiscretModeSignal(const TsignalisationParams & value);
    virtual TsignalisationParams loudModeSignal();
    virtual void setLoudModeSignal(const TsignalisationParams & value);
    virtual TsignalisationParams cradleModeSignal();
    virtual void setCradleModeSignal(const TsignalisationParams & value);
    virtual bool NoSOundOnCradle();
    virtual void setNoSOundOnCradle(bool value);
    virtual quint8 TXPOCSAG_Nreit();
    virtual void setTXPOCSAG_Nreit(quint8 value);
    virtual quint8 TXPOCSAG_NreitPeriod();
    virtual void setTXPOCSAG_NreitPeriod(quint8 value);
    virtual quint8 getTXPOCSAG_Msg(int index);
    virtual void setTXPOCSAG_Msg(int index, quint8 value);
    virtual void getTXPOCSAGDest(int index, TContactTXPOCSAG &dest);
    // Unlike its getter, which fills a caller's record by reference, this one promises not to
    // modify the argument. Passing the record that the getter has just filled is the way to change
    // one field and keep the rest.
    virtual void setTXPOCSAGDest(int index, const TContactTXPOCSAG &dest);
    virtual quint8 getDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG index);
    // The index is an enumerated type and not an int, so a plain number does not convert
    // implicitly. The value is one byte: an int argument of 256 would arrive as 0.
    virtual void setDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG index, quint8 value);
    virtual quint8 sosKbdTime();
    virtual void setSosKbdTime(quint8 value);
    virtual quint8 timeZoneMn();
    virtual void setTimeZoneMn(quint8 value);
    virtual quint16 SysSurveyAlarmPeriod();
    virtual void setSysSurveyAlarmPeriod(quint16 value);
    virtual quint8 SysSurveySound();
    virtual void setSysSurveySound(quint8 value);
    virtual quint8 SysSurveySoundVolume();
    virtual void setSysSurveySoundVolume(quint8 value);
    virtual quint8 SysSurveySoundDuration();
    virtual void setSysSurveySoundDuration(quint8 value);
    virtual TBacklight SysSurveyBackLightColor();
    virtual void setSysSurveyBackLightColor(TBacklight value);
    virtual quint8 SysSurveyVibratorProfile();
    virtual void setSysSurveyVibratorProfile(quint8 value);
    virtual quint8 getIdtVibratorProfile(int n);
    virtual void setIdtVibratorProfile(int n, quint8 value);
    virtual bool ACKautoRand();
    virtual void setACKautoRand(bool value);
    virtual bool TXpocsagWithUserName();
    virtual void setTXpocsagWithUserName(bool value);
    virtual QByteArray TechnicalPassWord();
    virtual void setTechnicalPassWord(const QByteArray & value);
    virtual quint8 getDestChSpacing(int index);
    virtual void setDestChSpacing(int index, quint8 value);
    virtual quint8 TxPOCSAG_Npagers();
    virtual void setTxPOCSAG_Npagers(quint8 value);
    // Part of a chain in which an address of 0 has a meaning: readIotVector answers with the
    // defaults for it and writeIotVector writes nothing. A layout without the message can
    // therefore signal this by address alone. Code that does its own arithmetic on the result must
    // test for 0 first, because 0 plus an offset no longer looks absent.
    virtual E2PAddress getIotMsgAdr(TIoT_MsgIndex message);
    virtual E2PAddress getIotStatusAdr(int entry);
    virtual E2PAddress getIotTxMsgAdr(int entry);
    virtual E2PAddress getIotAckOpAdr(int entry);
    virtual int getIotVectorMsgLen();
    virtual int getIotVectorSize();
    virtual TIoT_VectorRecipient getIotMsgWithVector(TIoT_MsgIndex message, int vector);
    virtual void setIotMsgWithVector(TIoT_MsgIndex message, int vector, const TIoT_VectorRecipient &value);
    virtual int getIotLabelLen();
    virtual TIoT_NamedVectorRecipients getIotStatusWithVector(int entry);
    virtual void setIotStatusWithVector(int entry, const TIoT_NamedVectorRecipients & value);
    virtual TIoT_NamedVectorRecipients getIotTxMsgWithVector(int entry);
    virtual void setIotTxMsgWithVector(int entry, const TIoT_NamedVectorRecipients & value);
    virtual TIoT_NamedVectorRecipients getIotAckOpWithVector(int entry);
    virtual void setIotAckOpWithVector(int entry, const TIoT_NamedVectorRecipients & value);
    virtual E2PAddress getBaliseRondeAdr();
    virtual E2PAddress getBaliseLocalisationAdr();
    virtual T_IoTbeacom_ronde baliseRonde();
    virtual void setBaliseRonde(const T_IoTbeacom_ronde & value);
    virtual TIoTbeacon baliseLocalisation();
    virtual void setBaliseLocalisation(const TIoTbeacon & value);
    virtual E2PAddress getLoraRecipientAdr(int n);
    virtual E2PAddress getBluetoothRecipientAdr(int n);
    virtual TLoraRecipient getLoraRecipient(int n);
    virtual void setLoraRecipient(int n, const TLoraRecipient & value);
    virtual TBluetoothRecipient getBluetoothRecipient(int n);
    virtual void setBluetoothRecipient(int n, const TBluetoothRecipient & value);
    virtual TLoraParams LoraParams();
    virtual void setLoraParams(const TLoraParams & value);
    virtual TIoT_VectorRecipient LORAclassAnetworkQueryRecipient();
    virtual void setLORAclassAnetworkQueryRecipient(const TIoT_VectorRecipient & value);
    virtual T_Timezone timeZone();
    virtual void setTimeZone(const T_Timezone & value);
    virtual bool validationMajEtat();
    virtual void setValidationMajEtat(bool value);
    virtual quint8 getScreenCode(int index);
    virtual void setScreenCode(int index, quint8 value);
    virtual quint8 BeaconsLowBatt();
    virtual void setBeaconsLowBatt(quint8 value);
    virtual bool getHide5Chars(int n, int k);
    virtual void setHide5Chars(int n, int k, bool value);
    virtual bool getAckRead(int n, int k);
    virtual void setAckRead(int n, int k, bool value);
    virtual bool getAckTech(int n, int k);
    virtual void setAckTech(int n, int k, bool value);
    virtual QByteArray defaultRecipientName();
    virtual void setDefaultRecipientName(const QByteArray & value);
    virtual quint16 EddystoneRoundIDinf();
    virtual void setEddystoneRoundIDinf(quint16 value);
    virtual quint16 EddystoneRoundIDsup();
    virtual void setEddystoneRoundIDsup(quint16 value);
    // Signed, unlike most one-byte parameters: the stored byte 0xC4 is 196 as a quint8 but -60
    // here. Reading the byte through getE2PByte without converting it to qint8 would turn a
    // negative limit into a large positive one.
    virtual qint8 NordicACKlimit();
    virtual void setNordicACKlimit(qint8 value);
    virtual QByteArray NordicACKsend();
    virtual void setNordicACKsend(const QByteArray & value);
    virtual QByteArray NordicACKrcv();
    virtual void setNordicACKrcv(const QByteArray & value);
    virtual T_EddystoneMask getEddystoneMask(int index);
    virtual void setEddystoneMask(int index, const T_EddystoneMask & value);
    virtual T_ProfileType getProfileType(int p);
    virtual void setProfileType(int p, T_ProfileType value);
    virtual TChSpacing getProfileChSpace(int p);
    virtual void setProfileChSpace(int p, TChSpacing value);
    virtual bool getRelayEnabled(int n, int k);
    virtual void setRelayEnabled(int n, int k, bool value);
    virtual QByteArray IDVennoc();
    virtual void setIDVennoc(const QByteArray & value);
    virtual TQuilmarACKmanuel getQuilmarACKmanuel(int index);
    virtual void setQuilmarACKmanuel(int index, const TQuilmarACKmanuel & value);
    virtual qint8 TimeoutPresence();
    // The parameter is a signed byte, so its largest value is 127. An argument of 200 becomes -56
    // in the usual two's complement conversion, before any range check inside the function can see
    // the original number.
    virtual void setTimeoutPresence(qint8 value);
    virtual qint8 SeuilPresenceOn();
    virtual void setSeuilPresenceOn(qint8 value);
    virtual qint8 SeuilPresenceOff();
    virtual void setSeuilPresenceOff(qint8 value);
    virtual quint8 TimeoutGroupMessage();
    virtual void setTimeoutGroupMessage(quint8 value);
    virtual quint8 PTIPositionReference();
    virtual void setPTIPositionReference(quint8 value);
    virtual quint8 AutomaticTracking();
    virtual void setAutomaticTracking(quint8 value);
    virtual quint8 SpreadFactor();
    virtual void setSpreadFactor(quint8 value);
    virtual quint8 BeaconExtIndoorTimeout();
    virtual void setBeaconExtIndoorTimeout(quint8 value);
    virtual quint8 BeaconExtOutdoorNetworkID();
    virtual void setBeaconExtOutdoorNetworkID(quint8 value);
    virtual qint8 BeaconExtMinlevel();
    virtual void setBeaconExtMinlevel(qint8 value);
    virtual quint8 getLoraRxPort(int index);
    virtual void setLoraRxPort(int index, quint8 value);
    virtual quint8 PocsagReceiveTime();
    virtual void setPocsagReceiveTime(quint8 value);
    virtual quint8 BLEEnableTime();
    virtual void setBLEEnableTime(quint8 value);
    virtual quint32 GlobalRIC();
    virtual void setGlobalRIC(quint32 value);
    virtual quint32 IndividualRIC();
    virtual void setIndividualRIC(quint32 value);

    // Base-layout operations that no layout overrides.
    bool isSummerTime();
    // Together with the functions after it, this is not virtual. A layout cannot replace it, and a
    // function of the same name in a subclass would be reached only through a pointer or reference
    // of that subclass's type.
    void setIsSummerTime(bool value);
    quint8 offsetUTC();
    // The byte form holds 0 to 255. A negative number passed here converts to a large one (-1
    // arrives as 255), so a signed offset belongs to setRealOffsetUTC.
    void setOffsetUTC(quint8 value);
    int realOffsetUTC();
    // Takes an int so that negative offsets can be expressed, which the quint8 of setOffsetUTC
    // cannot do. Use the two pairs consistently: a value written in one form should be read back
    // in the same form.
    void setRealOffsetUTC(int value);
    bool cynoMode();
    void setCynoMode(bool value);
    bool validationMenuIdents();
    void setValidationMenuIdents(bool value);
    int logosDefined();
    TExtendedProfile getExtendedProfile(int p);
    void setExtendedProfile(int p, const TExtendedProfile &profile);
    T_phoneBookEntry getPhoneBookEntry(int index);
    // The entry functions are fixed, but the address, the number of entries and the field sizes
    // they depend on are virtual, so a layout relocates the phone book through those. On the base
    // layout's model 3 image, the book starts at 7504 of 8,576 bytes, which leaves 1,072 bytes for
    // it.
    void setPhoneBookENtry(int index, const T_phoneBookEntry &entry);

    // --- Factory defaults -------------------------------------------------------
    virtual void initRepeatedSignal_outOfRangePeriod();
    virtual void initIdentsProperties();
    virtual void initVorlo3Properties();
    virtual void initVorloWProperties();
    // The default steps are virtual and so must run on a finished object. They write into the live
    // array: calling one on an image loaded from a pager replaces the user's settings in the area
    // it covers.
    virtual void initProperties();
    virtual void initQuilmarProperties();

    // --- Sizes and counts --------------------------------------------------------
    virtual int E2P_size() const;
    virtual bool isE2PSTM32() const;
    // Has to agree with E2P_size(): 7,744 bytes are 242 pages of 32 and 8,576 bytes are 268. A
    // layout that overrides one of the two functions must revisit the other, otherwise a transfer
    // counted in pages stops short of the image or runs past it.
    virtual int E2P_NbrePages() const;
    virtual int identNameSize() const;
    virtual int screenPINSize() const;
    virtual int nbreSsAdresses() const;
    virtual int nbreItemsMenuDispo() const;
    virtual int nbreItemsMenuACK() const;
    virtual int nbreItemsAffStatus() const;
    virtual int nbrePredefTXMsg() const;
    // May be smaller than lgMarquageMax, down to 0 on an image without a mark. Comparing or
    // copying a mark must use this length; with a fixed 7, the bytes of ordinary parameters would
    // be taken for a mark on such a layout.
    virtual int lgMarquage() const;
    virtual int lgMsgPredef() const;
    virtual TBacklightCdes getBacklightCdes() const;
    virtual int getAPNlen() const;
    virtual int getAPNUserLen() const;
    virtual int getAPNPasswordLen() const;
    // The bound for identity indexes, and also a factor in the space they take: with 337 bytes per
    // identity, n of them need n times 337 bytes from getFirstIdentAdr() on. Raising the count in
    // a layout needs that much room before the next parameter.
    virtual int nbreIdentites() const;
    virtual int nbrePredefMsg() const;
    virtual int nbreProfiles() const;
    virtual bool hasLoraParams() const;
    virtual int phoneBookEntriesNbr() const;
    virtual E2PAddress getPhoneBookAdr() const;
    virtual int getPhoneBookEntryNumTelSize() const;
    virtual int getPhoneBookEntryNameSize() const;
    virtual bool hasPhoneBook() const;

    // --- Capabilities ------------------------------------------------------------
    virtual bool hasProgrammableSosKbdTime() const;
    virtual bool hasTimeZoneByMn() const;
    // Goes with hasProgrammableSosKbdTime. Override the query and the address together: a layout
    // that claims the feature but keeps an address meant for another layout would read and write
    // some unrelated parameter.
    virtual E2PAddress getProgrammableSosKbdTimeAdr() const;
    virtual E2PAddress getTimeZoneMnAdr() const;
    virtual bool canAffSmsSender() const;
    virtual bool hasQuietOutOfRangePossibility() const;
    virtual TExtendedProfileParams TProfileFlagsToTExtendedProfileParams(quint8 flags) const;
    // Has to be the inverse of TProfileFlagsToTExtendedProfileParams. If a bit is decoded but not
    // encoded again, reading a profile and writing it back unchanged would lose that flag.
    virtual quint8 TExtendedProfileParamsToTProfileFlags(const TExtendedProfileParams &params) const;
    virtual bool hasTempoReportACKAuto() const;
    virtual bool hasShortMusics() const;
    virtual bool hasTXMsgInhib() const;
    virtual bool isVorloATMegaWithSoundVol() const;
    virtual bool hasMenuTechPOCSAG() const;
    virtual bool hasMenuTorche() const;
    virtual bool hasChSpacing() const;
    virtual bool hasKbdLongTempo() const;
    virtual bool hasStopRepeatSOSbyMsg() const;
    virtual bool hasTempoPTIrepeat() const;
    virtual bool PTI_menuAllwaysVisible() const;
    virtual bool hasTempoPreAlertPTI() const;
    virtual bool hasTempoPausePTI() const;
    virtual bool hasPersoVibreurPreAlertPTI() const;
    virtual bool hasPersoGermanOTA() const;
    virtual bool hasCustoSysSurveyRXmsg() const;
    virtual bool hasNewOutOfRangeSignal() const;
    virtual bool hasDispoTimeWindow() const;
    virtual bool hasVolMenu() const;
    virtual bool hasUS_POCSAG() const;
    virtual bool hasCaseSensitiveTextFilters() const;
    virtual bool hasTimeZone() const;
    virtual bool hasCradleFixedLightOPtion() const;

    // Marker-driven initialisation of the areas added by later firmware.
    virtual void setFixedBytes();

    virtual void initTextFilters();
    virtual void initNewOutOfRangeSignal();
    // The clock bytes have six separate address functions, so a layout need not keep them
    // together. In the base layout they do follow each other: 166 for the year, then 167, 168,
    // 169, 170 and 171 for the time offset. One byte cannot hold a four-digit year, so the stored
    // number is not the calendar year itself.
    virtual E2PAddress getAN_ADR() const;
    virtual E2PAddress getMOIS_ADR() const;
    virtual E2PAddress getJOUR_ADR() const;
    virtual E2PAddress getHOUR_ADR() const;
    virtual E2PAddress getMINUTES_ADR() const;
    virtual E2PAddress getHDECAL_ADR() const;
    virtual void initEmptyPOLYGONE();
    virtual void initUserMusics();
    virtual void initLowBattTempo();
    virtual void initSysSurveyTexts();
    virtual void initSignalingModeOnCradle();
    virtual void profilesInit();
    virtual void profilesSubAdrInit();
    virtual void newProfilesInit();
    virtual void Profiles_11_12_Init();
    virtual void initSONALERTE();
    virtual bool isPOLYGONEGPSOK();
    // Takes no value: the marker can be set through this function but not removed. Set it after
    // the area's contents are in place, because a marker without valid contents would let
    // isPOLYGONEGPSOK vouch for bytes that were not initialised.
    virtual void setPOLYGONEGPSOK();
    virtual bool musicsOk();

    virtual bool hasComplexSysSurvey() const;
    virtual bool hasACKautoRandPossibility() const;
    virtual bool hasUserNameInTXPOCSGAGpossibility() const;
    virtual bool hasTechnicalPassWord() const;
    virtual bool hasTxPOCSAG_Npagers() const;
    virtual bool hasIoTmsgWithVectors() const;
    // The identities lie one after another in steps of ADRDESCSIZE. Counting from zero, the base
    // layout has them at 189, 189+337=526, 863 and so on. A layout that moves the first one moves
    // the whole block.
    virtual E2PAddress getFirstIdentAdr() const;
    virtual E2PAddress getUserNameAdr() const;
    virtual bool isDebugGPRSenabled();
    // The class can query this state and clear it, but declares no operation to switch it on.
    virtual void clearDebugGPRS();
    virtual TLoraKeysArea getLoraKeysArea() const;

    // --- Queries that no layout overrides ---------------------------------------
    static bool isE2PWithPLL(TSoftMode model);
    // Not virtual, so a new layout cannot answer differently by overriding. A new model has to be
    // handled in the function itself or in whatever it consults.
    bool hasColoredBacklight() const;
    bool hasRepeatedSignal_outOfRange() const;
    int TextFiltersNbr() const;
    // Not const, unlike its neighbours, so it cannot be called through a const image.
    bool hasSendSMS();

    // Widths of texts and lists, the same in every layout.
    static constexpr int lgMarquageMax = 7;
    // The stride of the identity table, so it is part of the stored format. Changing it would
    // shift every identity after the first: the second would no longer be found 337 bytes after
    // the start, and existing images would be misread.
    static constexpr int ADRDESCSIZE = 337;
    // Room for the longest dotted IPv4 address: four groups of three digits and three dots make
    // 15. Such an address fills the field and leaves no terminator, so readers must stop at the
    // width. Host names longer than this do not fit.
    static constexpr int IPLEN = 15;
    static constexpr int PORTLEN = 5;
    // With 20 bytes per centre name, the five names need 5 x 20 = 100 bytes when stored back to
    // back.
    static constexpr int NBREMAXCENTRES = 5;
    static constexpr int lgCentreName = 20;
    static constexpr int lgMenuDispoItem = 20;
    static constexpr int lgMenuACKItem = 20;
    static constexpr int lgAffStatusItem = 20;
    static constexpr int TIME_BAND_SIZE = 4;
    static constexpr int lgStartText = 20;
    // In the base layout the name starts at 27 and takes 27 to 46. The general flags begin at 49,
    // so widening the field to 23 characters would let its last byte overwrite the first flag
    // byte.
    static constexpr int lgUserName = 20;
    static constexpr int lgPredDefTXMsg = 20;

protected:
    // Second step of creation: the model, its alphabet, the factory defaults
    // (which also fix the area markers and write the mark), then the mark.
    void applyModel(TSoftMode model);

    // The model number as an index into the model tables.
    int modelNo() const { return static_cast<int>(FSoftMode); }
    // The layout mark of this image (7 characters), or an empty text when
    // the layout writes none.
    virtual QByteArray layoutMark() const;
    // The defaults of an IoT vector record (what a read at address 0 gives).
    static TIoT_VectorRecipient iotVectorDefaults();

    // Plain little-endian word access, without a layout's exceptions.
    quint16 readWord(E2PAddress adr) const;
    // Stores the low byte at adr and the high byte at adr+1, so 0x1234 becomes 34 12 (hex). An
    // override of setE2PWord can use it for the ordinary addresses; calling setE2PWord on itself
    // there would recurse without end.
    void writeWord(E2PAddress adr, quint16 value);

    // Reads and writes one bit of a flag area, inverted or not.
    bool areaFlag(E2PAddress area, int byteIndex, quint8 mask, bool inverted = false) const;
    // The stored bit is value when inverted is false and its negation when it is true. With area
    // 49, byteIndex 0, mask 1, value true and inverted true, bit 0 of byte 49 is cleared. Both
    // last parameters are bool, so swapping them compiles; value comes first. byteIndex runs from
    // 0 to 3.
    void setAreaFlag(E2PAddress area, int byteIndex, quint8 mask, bool value, bool inverted = false);

    // The braces make a new image start as model 0 and not with an undefined value.
    // Model-dependent rules consult this field at the time of the access, so it has to be set
    // before the defaults are written.
    TSoftMode FSoftMode{};
    // Held separately from the mark bytes at the start of octets. Writing those bytes through
    // bytes() does not update this copy, so after loading a foreign image the two can differ.
    TMarquage marquage{};
    // Starts at the enumerator with value 0. Reordering the enumeration would therefore change the
    // alphabet of a default-constructed image.
    TAlphabet FAlphabet{};
    // The empty braces zero the whole array; without them the bytes would be indeterminate. The
    // size is that of the largest case for every layout, so code working through a base pointer
    // has one constant bound and a layout never has to allocate.
    TVorloE2POctets octets{};

    // Operations first needed by the base layout
public:
    // Clock bytes from the present local date and time; with the flag set,
    // the pager takes its clock from the image.
    void initDatetime(bool withSetMajClockFlag);
    // The first half of setFixedBytes, shared by the layouts that keep the
    // base layout's markers.
    void baseSetFixedBytes();
    // Virtual like the other default steps, so it has to be called on a fully constructed image
    // for a layout's version to run.
    virtual void initDatasUARTParams();
    virtual void initsendSMSParams();
    // Model 20's receiver settings (it has neither POCSAG nor FLEX).
    virtual void initNoPocsagAndNoFlex();

protected:
    // The stored forms of an IoT vector and of a named vector entry at an
    // address (0: the defaults, nothing written), with or without the
    // vector's option byte.
    TIoT_VectorRecipient readIotVector(E2PAddress adr, bool withOptions);
    // withOptions must be the same for writing and reading a given address. The option byte is
    // part of the stored record, so reading with the other setting shifts the fields after it by
    // one byte and also changes where the record ends.
    void writeIotVector(E2PAddress adr, const TIoT_VectorRecipient &vector, bool withOptions);
    TIoT_NamedVectorRecipients readIotNamedVectors(E2PAddress adr, bool withOptions);
    // A named entry holds several vectors, so a wrong withOptions adds up: by the third vector, up
    // to three option bytes have been skipped or taken for data. The entry's total length depends
    // on the flag as well, and a layout's entry addresses must leave room for the longer form if
    // it uses option bytes.
    void writeIotNamedVectors(E2PAddress adr, const TIoT_NamedVectorRecipients &entry, bool withOptions);
};

#undef JOV_E2P_FLAG
