// WPF-AS layout (model 17): factory defaults of its own areas and its
// marker-driven initialisation.  The 512k initProperties drives them.
#include "device/VorloWFAS.h"
#include "device/VorloWFASMap.h"

namespace W = jov::wfas;

namespace {

// musicsOk and setFixedBytes compare stored bytes with the music, profile, time-zone and battery
// marks, so changing one of these values makes an area that is already set up count as
// uninitialised.
constexpr quint8 alertMelodyMark = 85, wfasMusicsMark = 85, wfasOutOfRangeMark = 165,
                 profileValidMark = 18, timeZoneMark = 18, wfasUserBattAlarmMark = 165;
constexpr quint8 silentNote = 64, silentNoteTime = 30;
constexpr quint16 melodyWordMark = 0x8000;
constexpr quint8 defaultLowBattAlert = 4;

}  // namespace

// Sixteen identities named "Adresse" and their number.
void TvorloWFAS_512kE2P::initIdentsProperties() { storeDefaultIdentities(false); }

void TvorloWFAS_512kE2P::profilesInit()
{
    TProfile empty;
    empty.flags = 0x20;  // blue backlight
    for (int p = 0; p < nbreProfiles(); ++p) {
        setProfile(p, empty);
        setprofileSound(p, 1);
    }
    // Ends with no profile enabled, although each one now has its flags and sound 1.
    setEnabledProfiles(0);
}

void TvorloWFAS_512kE2P::profilesSubAdrInit() { setE2PByte(W::ProfEnabled, 0); }
void TvorloWFAS_512kE2P::newProfilesInit() {}
void TvorloWFAS_512kE2P::initSONALERTE() { setE2PByte(W::AlertMelodyMarker, alertMelodyMark); }

bool TvorloWFAS_512kE2P::musicsOk() { return getE2PByte(W::UserMusicsMarker) == wfasMusicsMark; }

void TvorloWFAS_512kE2P::initUserMusics()
{
    fillBytes(W::UserMusicsValidations, W::UserMusicsValidations + 3, 0);
    TE2PMUSIC silent{};
    for (TNote &note : silent) {
        note.note = silentNote;
        note.time = silentNoteTime;
        note.shortMusic = false;
    }
    for (int m = 0; m < W::UserMusicCount; ++m)
        setUserMusic(m, silent);
    setUserMusicsValidations(0);
    // Written last, so that musicsOk turns true after the 22 melodies and their validations are in
    // place.
    setE2PByte(W::UserMusicsMarker, wfasMusicsMark);
}

void TvorloWFAS_512kE2P::initLowBattTempo()
{
    // A matching marker means the alert was set earlier and is kept; any other byte makes it 4.
    if (getE2PByte(W::LowBattMarker) != W::lowBattMark)
        setLowBattAlert(defaultLowBattAlert);  // also writes the marker
}

// Sounds 0, volume bytes 0, durations 1.
void TvorloWFAS_512kE2P::initNewOutOfRangeSignal()
{
    // Two groups of sound, volume and duration, so the ones land at 4490 and 4493.
    const quint8 bytes[] = {0, 0, 1, 0, 0, 1};
    for (int i = 0; i < 6; ++i)
        setE2PByte(W::OutOfRangeSound + i, bytes[i]);
    setE2PByte(W::OutOfRangeMarker, wfasOutOfRangeMark);
}

void TvorloWFAS_512kE2P::initRepeatedSignal_outOfRangePeriod() { setE2PWord(W::RepeatOutOfRange, 0); }

// Every filter cleared and every signalling setting valid.
void TvorloWFAS_512kE2P::initTextFilters()
{
    // Texts, defined flags, address bytes and signalling lie between 4268 and 4468, so one fill
    // clears them together.
    fillBytes(W::TfText, W::TfEnd, 0);
    fillBytes(W::TfValid, W::TfValid + 4, 0);
}

void TvorloWFAS_512kE2P::setFixedBytes()
{
    baseSetFixedBytes();
    setE2PWord(W::MelodyWord, melodyWordMark);
    fillBytes(W::ClearedBytes, W::ClearedBytes + 3, 0);
    // Bounded by both lengths: a shorter mark leaves the remaining bytes as they were, a longer
    // one is cut.
    for (int i = 0; i < lgMarquage() && i < int(marquage.size()); ++i)
        setE2PByte(E2PAddress(i), static_cast<quint8>(marquage[i]));
    // This marker test and the two below make each default a one-time step, so later runs keep the
    // stored values.
    if (getE2PByte(W::TimeZoneMnMarker) != timeZoneMark) {
        setE2PByte(W::TimeZoneMn, 0);
        setE2PByte(W::TimeZoneMnMarker, timeZoneMark);
    }
    if (getE2PByte(W::UserBattAlarmMarker) != wfasUserBattAlarmMark) {
        setUserBattAlarm(0);
        setE2PByte(W::UserBattAlarmMarker, wfasUserBattAlarmMark);
    }
    if (getE2PByte(W::ProfValidMarker) != profileValidMark) {
        // Flag bit 0 decides: flags 0x21 give validity 0x1F, flags 0x20 give 0. The array has room
        // for twelve profiles; a thirteenth byte would land on the out-of-range marker at 4487.
        for (int p = 0; p < nbreProfiles(); ++p)
            setE2PByte(W::ProfValid + p, (getE2PByte(W::ProfFlags + p) & 1) ? 0x1F : 0);
        setE2PByte(W::ProfValidMarker, profileValidMark);
    }
    setUsedIdents(W::Identities);
    setLigthOnMsg(true);
}
