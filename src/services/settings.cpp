/*
 * Reads and writes the program's settings: the global switches, one record of switches per model,
 * and the remembered folders. loadSettings runs the start in a fixed order: old stored traces are
 * cleared, the global switches are read, each model's record is read and written back, and only
 * then are the global switches merged into the records in memory. What is in memory can therefore
 * differ from what the user chose, since the fire-brigade mode, the production plug-in and the
 * model itself force values. The write functions compare memory with a fresh read to tell a user's
 * change from a forced value.
 */
#include "settings.h"

#include "gpsOption.h"
#include "ptiOption.h"
#include "iniFile.h"
#include "settingsStore.h"
#include "shellUtils.h"

#include <utility>

using jov::services::SettingsKey;

SoftModeTable<TModesOptions> modesOptions {};

// Indexed by model number. It is both the default of a model's stored "visible" and, in
// mergeSwitchesIntoModeOptions, a limit on it: a model marked false here is not visible after a
// start, whatever its key says.
SoftModeTable<bool> offeredModes = {
    false, true,  true,  true,  true,  true,  false, true,  false, true,  // 0-9
    true,  false, true,  false, false, true,  true,  true,  false, false, // 10-19
    true,  false, false, false, true,  true,  true,  true,  true,  true,  // 20-29
    true,  true,  true,  true,                                            // 30-33
};

bool autoUpdate = true;
QString appDirectory;
QString appVersion;
bool testUpdateChannel = false;
QString testAppVersion;
QString testAppDirectory;
bool fastGroupCallSwitchVisible = false;

namespace {

bool in(TSoftModeSet set, int mode)
{
    return inSoftModeSet(set, mode);
}

} // namespace

bool noGPSForced(int mode)
{
    // Used twice by readModeOptionsIn, for the default and again after the stored values, so a
    // stored noGPS=false cannot bring GPS back on these models.
    return (softModeE2PModes[mode] == modeVorlow && !in(radioModels, mode)) || in(stm32LiteModels, mode);
}

bool noPTIForced(int mode)
{
    return softModeE2PModes[mode] == modeVorlow && !isVeskModel(mode);
}

namespace {

QString modeKeyPath(int mode)
{
    return QStringLiteral("Modes\\") + QString::number(mode);
}

// The global switches 1 to 7 under their value names.
const std::array<const char *, 8> globalOptionNames = {
    "FrenchFiremen", "noTextFilters", "noProfiles", "noRetrans",
    "noFastGroupCall", "noPassword", "noLogoUpdate", "noAutoUpdate",
};

} // namespace

const SoftModeTable<const char *> &vorloDefaultNames()
{
    // Starts from the general names and replaces those that differ, so a model not listed here
    // keeps its entry of softModeNames. Built at the first call; the reference stays valid
    // afterwards.
    static const SoftModeTable<const char *> names = [] {
        SoftModeTable<const char *> n = softModeNames;
        n[5] = "VorloWP-rx (r2/r3)";
        n[12] = "Vorlo Vesk";
        n[15] = "Vorlo 3G";
        n[16] = "Vorlo Vesk-SFX";
        n[20] = "Vorlo 3G-GSM";
        n[24] = "Vorlo Vesk IoT";
        n[26] = "Vorlo 3G-Quartz";
        n[27] = "Vorlo 4G (LTE)";
        n[28] = "Vorlo Vesk lite";
        n[30] = "Vorlo 4G-Quartz (LTE)";
        n[31] = "Vorlo 4G-SC (LTE)";
        n[32] = "Vorlo Vesk IOT Flex";
        n[33] = "Vorlo Button";
        return n;
    }();
    return names;
}

std::unique_ptr<SettingsKey> openSettingsKey()
{
    return std::make_unique<SettingsKey>();
}

std::unique_ptr<SettingsKey> openModeSettingsKey(int mode)
{
    return std::make_unique<SettingsKey>(modeKeyPath(mode));
}

QString readRegString(const QString &keyPath, const QString &valueName, const QString &defaultValue)
{
    SettingsKey key(keyPath);
    return key.readString(valueName, defaultValue);
}

void writeRegString(const QString &keyPath, const QString &valueName, const QString &text)
{
    SettingsKey key(keyPath);
    key.writeString(valueName, text);
}

bool hasFrenchFiremen()
{
    // Tells a value never stored from one stored as off, which readFrenchFiremen cannot do because
    // it returns false for both.
    return openSettingsKey()->valueExists(QStringLiteral("FrenchFiremen"));
}

bool readFrenchFiremen()
{
    if (JOVprodPluginOk())
        return false;
    return openSettingsKey()->readBool(QStringLiteral("FrenchFiremen"), false);
}

void writeFrenchFiremen(bool value)
{
    openSettingsKey()->writeBool(QStringLiteral("FrenchFiremen"), value);
}

bool getInstallOk()
{
    return openSettingsKey()->readBool(QStringLiteral("InstallOk"), false);
}

void setInstallOk()
{
    openSettingsKey()->writeBool(QStringLiteral("InstallOk"), true);
}

void applyInstallOptions(const QString &programFolder)
{
    const auto batch = openSettingsKey();
    // An absent value counts as on here, whereas readFrenchFiremen takes it as off. Only a stored
    // value replaces this default.
    globalOptions[goFrenchFiremen] = !JOVprodPluginOk();
    if (globalOptions[goFrenchFiremen] && hasFrenchFiremen())
        globalOptions[goFrenchFiremen] = readFrenchFiremen();
    if (getInstallOk())
        return;
    const jov::services::IniFile options(programFolder + QStringLiteral("/JOVpagersOpt.ini"));
    // Reached only until InstallOk is stored. A missing file or entry reads as false and so stores
    // the fire-brigade mode as on; install set to true stores it as off.
    if (options.readBool(QStringLiteral("Init"), QStringLiteral("install"), false)) {
        writeFrenchFiremen(false);
        globalOptions[goFrenchFiremen] = false;
    } else {
        writeFrenchFiremen(true);
    }
    setInstallOk();
}

void readGlobalOptions()
{
    auto key = openSettingsKey();
    const bool production = JOVprodPluginOk();
    globalOptions[goFrenchFiremen] = readFrenchFiremen();
    // The loop index is also the index into globalOptionNames, so the order of that table must
    // follow the go... constants. In the production plug-in's run the stored values are not looked
    // at, and they stay in the store.
    for (int i = goNoTextFilters; i <= goNoAutoUpdate; ++i)
        globalOptions[i] = production ? false : key->readBool(QLatin1String(globalOptionNames[i]), false);
    globalOptions[goNoDocumentation] = key->readBool(QStringLiteral("noDocumentation"), false);
    globalOptions[goNoDocumentationDownload] = globalOptions[goNoAutoUpdate] || globalOptions[goNoDocumentation];

    appDirectory = key->readString(QStringLiteral("AppDirectory"),
                                   getProgramFilesFolder() + QStringLiteral("/JOVWORKS/JOVpagers"));
    if (key->valueExists(QStringLiteral("AppVersion")))
        appVersion = key->storedString(QStringLiteral("AppVersion"));
    // The mere presence of the value turns the test channel on, even when its text is empty.
    testUpdateChannel = key->valueExists(QStringLiteral("testAppVersion"));
    if (testUpdateChannel) {
        testAppVersion = key->storedString(QStringLiteral("testAppVersion"));
        testAppDirectory = key->readString(QStringLiteral("testAppDirectory"),
                                           getProgramFilesFolder() + QStringLiteral("/JOVWORKS_test/JOVpagers"));
    }

    // Comes after the loop, which would otherwise overwrite the forced value with the stored one.
    // autoUpdate and the documentation download are derived in the same way and have to be
    // recomputed whenever goNoAutoUpdate changes, as reloadGlobalSwitchesAsAtStart does.
    globalOptions[goNoFastGroupCall] = globalOptions[goNoFastGroupCall] || globalOptions[goFrenchFiremen];
    autoUpdate = !globalOptions[goNoAutoUpdate];
    // A copy taken now: a flag that a descriptor plug-in sets later is not seen until the next
    // readGlobalOptions.
    globalOptions[goKeepLogDuringFirmwareWrite] = descriptorPluginFlags[3];
}

namespace {

// The stored switch i, false when absent.
bool storedGlobalSwitch(SettingsKey &key, int i)
{
    return key.readBool(QLatin1String(globalOptionNames[i]), false);
}

// What readGlobalOptions makes of the stored switch i: the production
// plug-in's run turns them all off and the fire-brigade mode forces the fast
// group call off, without either being the user's own value.
bool globalSwitchAsRead(SettingsKey &key, int i)
{
    if (JOVprodPluginOk())
        return false;
    const bool stored = storedGlobalSwitch(key, i);
    return i == goNoFastGroupCall ? stored || globalOptions[goFrenchFiremen] : stored;
}

} // namespace

void writeGlobalOptions(int changedSwitch)
{
    // A switch is written with its value in memory when the user just turned
    // it or when that value is no longer what a start reads; any other keeps
    // its stored value (absent ones stored off), so that a value a mode
    // forces in memory never reaches the file.
    auto key = openSettingsKey();
    // In the production plug-in's run the value in memory is a forced false; writing it would wipe
    // the user's own choice.
    if (!JOVprodPluginOk())
        writeFrenchFiremen(globalOptions[goFrenchFiremen]);
    for (int i = goNoTextFilters; i <= goNoAutoUpdate; ++i) {
        // Still false while loadSettings makes its write, so a start leaves the stored
        // noFastGroupCall alone.
        if (i == goNoFastGroupCall && !fastGroupCallSwitchVisible)
            continue;
        // Example: in the fire-brigade mode with noFastGroupCall stored as false, memory holds
        // true and globalSwitchAsRead gives true as well. They agree, so the stored false is
        // written back and not the forced true. Had the user turned the switch, changedSwitch
        // would select the value in memory.
        const bool value = i == changedSwitch || globalOptions[i] != globalSwitchAsRead(*key, i)
                               ? globalOptions[i]
                               : storedGlobalSwitch(*key, i);
        key->writeBool(QLatin1String(globalOptionNames[i]), value);
    }
}

namespace {

// The record of model m as read in a mode: ff the French fire-brigade mode,
// production the production plug-in's run, stored false to leave the
// settings file out (the defaults alone, with what the mode forces).
void readModeOptionsIn(int m, TModesOptions &o, bool ff, bool production, bool stored = true)
{
    const bool vorlow = softModeE2PModes[m] == modeVorlow;
    const bool atmega = softModeCPUs[m] == CPU_ATMega;
    const bool vesk = isVeskModel(m);
    const bool radio = in(radioModels, m);
    const bool lite = in(stm32LiteModels, m);

    // 1. Defaults.
    o = TModesOptions{};
    o.name = QString::fromUtf8(vorloDefaultNames()[m]);
    o.visible = !in(neverOfferedModels, m);
    o.noFastGroupCall = ff || !in(fastGroupCallModels, m);
    o.noCradleSignalMode = !in(cradleSignallingModels, m);
    o.noAffPinCode = o.noSendSMS = ff || vorlow;
    o.noGPRSsendMessages = vorlow;
    o.noGPS = noGPSForced(m);
    // Model SMVorlo3G_GSM is hidden here by default but left out of the matching line in step 3. A
    // stored noSysSurvey=false therefore shows the survey on that model outside the fire-brigade
    // mode, which it cannot do on the two Flex models.
    o.noSysSurvey = ff || m == SMVorloWFlex || m == SMVorlo3Flex || m == SMVorlo3G_GSM || (atmega && !vorlow);
    o.noBluetooth = o.noLora = !radio;
    o.noVeskTX = !vesk || lite;
    o.noAutoTracking = m != SMVorloIOT;

    // 2. The stored values (never-offered models have none).
    if (in(neverOfferedModels, m))
        return;
    auto key = openModeSettingsKey(m);
    auto read = [&](const char *name, bool current) {
        // In the production plug-in's run each switch read through here is off, so nothing is
        // hidden by a stored value or a default; step 3 still applies afterwards. Without stored
        // values the default from step 1 passes through unchanged.
        return production ? false : stored ? key->readBool(QLatin1String(name), current) : current;
    };
    o.visible = production ? true : read("visible", offeredModes[m]);
    o.noTextFilters = read("noTextFilters", o.noTextFilters);
    o.noProfiles = read("noProfiles", false);
    o.noRetrans = read("noRetrans", false);
    o.noFastGroupCall = read("noFastGroupCall", o.noFastGroupCall);
    o.noMultiCentre = read("noMultiCentre", o.noMultiCentre);
    o.noCradleSignalMode = read("noCradleSignalMode", o.noCradleSignalMode);
    o.noAffPinCode = read("noAffPinCode", o.noAffPinCode);
    o.noSendSMS = read("noSendSMS", o.noSendSMS);
    o.noGPS = lite ? true : read("noGPS", o.noGPS);
    o.noGeofencing = read("noGeofencing", false);
    o.noSysSurvey = read("noSysSurvey", o.noSysSurvey);
    o.noPTI = read("noPTI", false);
    if (m == SMVorloVeskFAS)
        o.noPTI = true;
    o.noUserMusics = read("noUserMusics", false);
    o.noGPRSsendMessages = read("noGPRSsendMessages", o.noGPRSsendMessages);
    o.noBluetooth = radio ? read("noBluetooth", false) : true;
    o.noPocsag = in(pocsagSwitchModels, m) ? read("noPocsag", false) : false;
    // Needs noPocsag, read on the line before. The two cannot both be on: with noLora and noPocsag
    // both stored as true, noLora ends up false and LoRa stays shown.
    o.noLora = radio ? read("noLora", false) && !o.noPocsag : true;
    // The order of the cases matters: a lite model has no Vesk transmission even in the production
    // plug-in's run, which switches it on for all other models, Vesk or not.
    if (lite)
        o.noVeskTX = true;
    else if (production)
        o.noVeskTX = false;
    else if (vesk)
        o.noVeskTX = stored && key->readBool(QStringLiteral("noVeskTX"), false);
    else
        o.noVeskTX = true;
    // Goes one way only: hiding the transmission hides the PTI as well, but noPTI alone leaves
    // noVeskTX as it is.
    if (vesk)
        o.noPTI = o.noPTI || o.noVeskTX;
    // Bypasses the read helper, so this switch keeps its stored value in the production plug-in's
    // run too. Other models keep the true set in step 1.
    if (m == SMVorloIOT)
        o.noAutoTracking = stored && key->readBool(QStringLiteral("noAutoTracking"), false);

    // 3. Values the stored ones cannot undo.
    if (m == SMVorlo3G_GSM && ff)
        o.visible = false;
    // These lines only ever turn a switch on. In the fire-brigade mode a stored noSendSMS=false
    // still gives true, while a user's stored true is kept in either mode.
    o.noFastGroupCall = o.noFastGroupCall || ff || !in(fastGroupCallModels, m);
    o.noCradleSignalMode = o.noCradleSignalMode || !in(cradleSignallingModels, m);
    o.noAffPinCode = o.noAffPinCode || ff || vorlow;
    o.noSendSMS = o.noSendSMS || ff || vorlow;
    o.noGPS = o.noGPS || noGPSForced(m);
    o.noSysSurvey = o.noSysSurvey || ff || m == SMVorloWFlex || m == SMVorlo3Flex || (atmega && !vorlow && m != SMVorlo3G_GSM);
    o.noPTI = o.noPTI || noPTIForced(m);
    o.noGPRSsendMessages = o.noGPRSsendMessages || vorlow;
}

// The record's switches, the offer first, as a model key stores them.
constexpr bool TModesOptions::*recordSwitches[] = {
    &TModesOptions::visible,        &TModesOptions::noTextFilters,      &TModesOptions::noProfiles,
    &TModesOptions::noRetrans,      &TModesOptions::noFastGroupCall,    &TModesOptions::noMultiCentre,
    &TModesOptions::noCradleSignalMode, &TModesOptions::noAffPinCode,   &TModesOptions::noSendSMS,
    &TModesOptions::noGPS,          &TModesOptions::noGeofencing,       &TModesOptions::noSysSurvey,
    &TModesOptions::noPTI,          &TModesOptions::noUserMusics,       &TModesOptions::noGPRSsendMessages,
    &TModesOptions::noBluetooth,    &TModesOptions::noLora,             &TModesOptions::noPocsag,
    &TModesOptions::noVeskTX,       &TModesOptions::noAutoTracking,
};

// The name a model key stores a switch of the record under.
QString switchName(bool TModesOptions::*field)
{
    static const char *const names[] = {
        "visible", "noTextFilters", "noProfiles", "noRetrans", "noFastGroupCall", "noMultiCentre",
        "noCradleSignalMode", "noAffPinCode", "noSendSMS", "noGPS", "noGeofencing", "noSysSurvey",
        "noPTI", "noUserMusics", "noGPRSsendMessages", "noBluetooth", "noLora", "noPocsag",
        "noVeskTX", "noAutoTracking",
    };
    // Only the number of entries is checked. The two lists are paired by position, so a switch
    // added to or moved in recordSwitches needs the same change here, or values would be stored
    // under another switch's name.
    static_assert(std::size(names) == std::size(recordSwitches));
    for (size_t i = 0; i < std::size(recordSwitches); ++i)
        if (recordSwitches[i] == field)
            return QLatin1String(names[i]);
    return {};
}

} // namespace

void readModeOptions(int m, TModesOptions &o)
{
    readModeOptionsIn(m, o, globalOptions[goFrenchFiremen], JOVprodPluginOk());
}

void writeModeOptions(int m)
{
    if (in(neverOfferedModels, m))
        return;
    TModesOptions &inMemory = modesOptions[m];
    // A switch is stored with its value in memory where the user made it
    // other than the mode reads it; any other keeps the user's own value
    // (the stored one, or the default of the normal mode), so that a value
    // the fire-brigade mode or the production plug-in forces is never
    // stored as the user's.
    TModesOptions asRead, users;
    // Both reads must come before the writes below, as they take their values from the same key.
    // asRead has what the current mode forces; users has the normal mode's view of the same stored
    // values.
    readModeOptions(m, asRead);
    readModeOptionsIn(m, users, false, false);
    // Starts as a copy, so the name, and any field missing from recordSwitches, goes out as it is
    // in memory. Example: the fire-brigade mode forces noSendSMS to true on a model where the user
    // left it false. Memory and asRead are both true, so the false of users is stored.
    TModesOptions o = inMemory;
    for (bool TModesOptions::*field : recordSwitches)
        o.*field = inMemory.*field != asRead.*field ? inMemory.*field : users.*field;
    auto key = openModeSettingsKey(m);
    key->writeString(QStringLiteral("Name"), o.name);
    const std::pair<const char *, bool> inOrder[] = {
        {"visible", o.visible},
        {"noTextFilters", o.noTextFilters},
        {"noProfiles", o.noProfiles},
        {"noRetrans", o.noRetrans},
        {"noFastGroupCall", o.noFastGroupCall},
        {"noMultiCentre", o.noMultiCentre},
        {"noCradleSignalMode", o.noCradleSignalMode},
        {"noAffPinCode", o.noAffPinCode},
        {"noSendSMS", o.noSendSMS},
        {"noGPS", o.noGPS},
        {"noGeofencing", o.noGeofencing},
        {"noSysSurvey", o.noSysSurvey},
        {"noPTI", o.noPTI},
        {"noUserMusics", o.noUserMusics},
        {"noGPRSsendMessages", o.noGPRSsendMessages},
    };
    for (const auto &[name, value] : inOrder)
        key->writeBool(QLatin1String(name), value);
    // The switches from here to noVeskTX are stored only for models that have them; for the others
    // readModeOptionsIn ignores the key and sets a fixed value.
    if (in(radioModels, m)) {
        key->writeBool(QStringLiteral("noBluetooth"), o.noBluetooth);
        key->writeBool(QStringLiteral("noLora"), o.noLora);
    }
    if (in(pocsagSwitchModels, m))
        key->writeBool(QStringLiteral("noPocsag"), o.noPocsag);
    if (isVeskModel(m)) {
        // Puts the record in memory back as well, so a caller that had cleared either switch on a
        // lite model sees the forced value after the write.
        if (in(stm32LiteModels, m))
            o.noVeskTX = o.noGPS = inMemory.noVeskTX = inMemory.noGPS = true;
        key->writeBool(QStringLiteral("noVeskTX"), o.noVeskTX);
    }
    key->writeBool(QStringLiteral("noAutoTracking"), o.noAutoTracking);
}

void initModesOptions()
{
    for (int m = 0; m < softModeCount; ++m) {
        readModeOptions(m, modesOptions[m]);
        // The record was read just before and nothing differs from it, so this stores the user's
        // values and fills in missing ones with the normal mode's defaults. After a first start
        // each offered model has its full key.
        writeModeOptions(m);
    }
}

void mergeGlobalOptionsIntoMode(int m)
{
    TModesOptions &o = modesOptions[m];
    // A global switch can only add to a model's own. Turning it off again does not undo the merge;
    // the record has to be read anew first, as reloadModesOptionsAsAtStart does.
    o.noProfiles = o.noProfiles || globalOptions[goNoProfiles];
    o.noTextFilters = o.noTextFilters || globalOptions[goNoTextFilters];
    o.noRetrans = o.noRetrans || globalOptions[goNoRetrans];
    o.noFastGroupCall = o.noFastGroupCall || globalOptions[goNoFastGroupCall];
}

void loadAllModesOptions()
{
    const auto batch = openSettingsKey();
    for (int m = 0; m < softModeCount; ++m) {
        // Reads and merges without writing. Unlike reloadModesOptionsAsAtStart it does not apply
        // offeredModes or the other limits of mergeSwitchesIntoModeOptions.
        readModeOptions(m, modesOptions[m]);
        mergeGlobalOptionsIntoMode(m);
    }
}

void mergeSwitchesIntoModeOptions(int m)
{
    mergeGlobalOptionsIntoMode(m);
    TModesOptions &o = modesOptions[m];
    // A stored visible=true cannot offer a model that offeredModes rules out; it can only hide one
    // that is offered.
    o.visible = o.visible && offeredModes[m];
    if (!in(radioModels, m)) {
        o.noBluetooth = o.noLora = true;
        o.noPocsag = false;
    }
    if (!isVeskModel(m))
        o.noVeskTX = true;
    if (m == SMVorloIOT)
        o.noAutoTracking = true;
}

namespace {

// Marks a settings file whose model records hold the user's values alone.
const char *const ownRecordsMark = "modesOptionsOwn";

// Earlier starts in the fire-brigade mode stored the values that mode
// forces (the fast group call, the SIM card, the SMS, the system survey
// hidden, model 20 not offered) as if the user had chosen them, and they
// came back in the normal mode. A model record holding every one of them
// as that start left it is given back the normal mode's defaults for them,
// and so is the global fast group call stored while the file says the
// fire-brigade mode; a record the user changed since keeps what it holds.
// Done once: the file is then marked.
void clearFireBrigadeTraces()
{
    auto key = openSettingsKey();
    if (key->readBool(QLatin1String(ownRecordsMark), false))
        return;
    // Asks the key directly because loadSettings calls this before readGlobalOptions, when
    // globalOptions does not hold the stored values yet.
    if (!JOVprodPluginOk() && key->readBool(QStringLiteral("FrenchFiremen"), false)
        && key->readBool(QStringLiteral("noFastGroupCall"), false))
        key->writeBool(QStringLiteral("noFastGroupCall"), false);
    for (int m = 0; m < softModeCount; ++m) {
        if (in(neverOfferedModels, m))
            continue;
        TModesOptions normal, forced;
        // Both records are built from the defaults alone and differ only in the mode, so the
        // switches that differ between them are exactly those the fire-brigade mode forces on this
        // model.
        readModeOptionsIn(m, normal, false, false, false);
        readModeOptionsIn(m, forced, true, false, false);
        auto modeKey = openModeSettingsKey(m);
        bool trace = false, whole = true;
        for (bool TModesOptions::*field : recordSwitches) {
            if (normal.*field == forced.*field)
                continue;
            trace = true;
            const QString name = switchName(field);
            // The default passed is the opposite of the value looked for, so a value that cannot
            // be read counts as no match. One switch that is absent or was changed since, say
            // noSendSMS stored as false, makes whole false and leaves the entire record untouched.
            whole = whole && modeKey->valueExists(name) && modeKey->readBool(name, !(forced.*field)) == forced.*field;
        }
        if (!trace || !whole)
            continue;
        for (bool TModesOptions::*field : recordSwitches)
            if (normal.*field != forced.*field)
                modeKey->writeBool(switchName(field), normal.*field);
    }
    // Also set when nothing had to be cleared. From then on writeModeOptions keeps forced values
    // out of the records, so the pass is not needed again.
    key->writeBool(QLatin1String(ownRecordsMark), true);
}

} // namespace

void reloadGlobalSwitchesAsAtStart()
{
    auto key = openSettingsKey();
    // The fire-brigade switch itself is not read again: globalSwitchAsRead uses its value in
    // memory to force the fast group call off. The derived values below follow from the fresh
    // switches.
    for (int i = goNoTextFilters; i <= goNoAutoUpdate; ++i)
        globalOptions[i] = globalSwitchAsRead(*key, i);
    globalOptions[goNoDocumentationDownload] = globalOptions[goNoAutoUpdate] || globalOptions[goNoDocumentation];
    autoUpdate = !globalOptions[goNoAutoUpdate];
}

void loadSettings()
{
    const auto batch = openSettingsKey(); // the file is written once, at the end
    // Has to come first: readGlobalOptions would otherwise take an old forced noFastGroupCall for
    // the user's, and initModesOptions would write the old model values back as they are.
    clearFireBrigadeTraces();
    readGlobalOptions();
    initModesOptions();
    writeGlobalOptions();
    fastGroupCallSwitchVisible = true;
    // Merged last, after the records were written. A merged value differs from what
    // readModeOptions returns, so an earlier merge would make writeModeOptions store a global
    // switch as the model's own.
    for (int m = 0; m < softModeCount; ++m)
        mergeSwitchesIntoModeOptions(m);
}

void reloadModesOptionsAsAtStart()
{
    const auto batch = openSettingsKey();
    for (int m = 0; m < softModeCount; ++m) {
        // Drops changes in memory that were not written and repeats the read and merge of
        // loadSettings, without its writes. The global switches are taken as they stand in memory,
        // so they must be up to date before this runs.
        readModeOptions(m, modesOptions[m]);
        mergeSwitchesIntoModeOptions(m);
    }
}

namespace {

QString readFolder(const QString &keyPath, const char *name, const QString &defaultFolder)
{
    return readRegString(keyPath, QLatin1String(name), defaultFolder);
}

void writeFolder(const QString &keyPath, const char *name, const QString &folder)
{
    SettingsKey key(keyPath);
    // Skips the write when the same folder is already stored.
    if (key.storedString(QLatin1String(name)) != folder)
        key.writeString(QLatin1String(name), folder);
}

} // namespace

QString readModeSoftPath(int mode, const QString &defaultFolder)
{
    return readFolder(modeKeyPath(mode), "softPath", defaultFolder);
}

void writeModeSoftPath(int mode, const QString &folder)
{
    writeFolder(modeKeyPath(mode), "softPath", folder);
}

QString readModeCustomPath(int mode, const QString &defaultFolder)
{
    return readFolder(modeKeyPath(mode), "customPath", defaultFolder);
}

void writeModeCustomPath(int mode, const QString &folder)
{
    writeFolder(modeKeyPath(mode), "customPath", folder);
}

QString readJOVbinPath(const QString &defaultFolder)
{
    // An empty key path puts the value beside the global switches and not under a model's key, so
    // this folder and the two key folders below are shared by all models.
    return readFolder(QString(), "JOVbinPath", defaultFolder);
}

void writeJOVbinPath(const QString &folder)
{
    writeFolder(QString(), "JOVbinPath", folder);
}

QString readBoskryptKeyPath(const QString &defaultFolder)
{
    return readFolder(QString(), "Boskrypt", defaultFolder);
}

void writeBoskryptKeyPath(const QString &folder)
{
    writeFolder(QString(), "Boskrypt", folder);
}

QString readAES128KeyPath(const QString &defaultFolder)
{
    return readFolder(QString(), "AES128", defaultFolder);
}

void writeAES128KeyPath(const QString &folder)
{
    writeFolder(QString(), "AES128", folder);
}

bool isModeAllowedInFrenchFiremen(int mode)
{
    // The same model that readModeOptionsIn makes invisible in the fire-brigade mode; the two have
    // to be changed together.
    return mode != SMVorlo3G_GSM;
}
