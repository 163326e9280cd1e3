#pragma once
// The per-user settings: the global switches, the per-model option records,
// the last folders of the file dialogs and a few values read at start.
//
// Layout (key paths below the settings key, see settingsStore.h):
//   ""               FrenchFiremen, noTextFilters, noProfiles, noRetrans,
//                    noFastGroupCall, noPassword, noLogoUpdate, noAutoUpdate,
//                    noDocumentation, AppDirectory, AppVersion, testAppVersion,
//                    testAppDirectory, InstallOk, JOVbinPath, Boskrypt,
//                    AES128, language, choiceTreeViewWidth, leftPanelWidth
//   "Modes"          Default (the last model, decimal)
//   "Modes\<model>"  Name, visible, the 19 switches of TModesOptions,
//                    softPath, customPath
//
// At start the data module runs applyInstallOptions, then loadSettings; from
// then on the program works on the copies in memory (globalOptions,
// modesOptions) and writes a setting back only when it changes.
#include "device/constAndDef.h"
#include "services/switches.h"

#include <QString>

#include <array>
#include <memory>

namespace jov::services {
class SettingsKey;
}

// The options of one model.  A switch that is true hides the feature of its
// name on that model.
struct TModesOptions {
    QString name;
    bool visible = false;
    bool noTextFilters = false;
    bool noProfiles = false;
    bool noRetrans = false;
    bool noFastGroupCall = false;
    bool noMultiCentre = false;
    bool noCradleSignalMode = false;
    bool noAffPinCode = false;
    bool noSendSMS = false;
    bool noGPS = false;
    bool noGeofencing = false;
    bool noSysSurvey = false;
    bool noPTI = false;
    bool noUserMusics = false;
    bool noGPRSsendMessages = false;
    bool noBluetooth = false;
    bool noLora = false;
    bool noPocsag = false;
    bool noVeskTX = false;
    bool noAutoTracking = false;

    bool operator==(const TModesOptions &) const = default;
};

// One record per model.
extern SoftModeTable<TModesOptions> modesOptions;

// The models the program offers at all (entry 31 is decided by the data
// module at its creation).
extern SoftModeTable<bool> offeredModes;

// Values read at start.
extern bool autoUpdate;            // not noAutoUpdate; toggled by its command
extern QString appDirectory;       // installed program folder (update check)
extern QString appVersion;         // installed program version
extern bool testUpdateChannel;     // testAppVersion present
extern QString testAppVersion;
extern QString testAppDirectory;

// The fast-group-call switch command is shown (loadSettings shows it; until
// then writeGlobalOptions leaves noFastGroupCall alone).
extern bool fastGroupCallSwitchVisible;

// The model names the program shows before a language file replaces them
// (the data module's vorloNames start from these).
const SoftModeTable<const char *> &vorloDefaultNames();

// Keys of the settings file; the caller owns the object.
std::unique_ptr<jov::services::SettingsKey> openSettingsKey();
std::unique_ptr<jov::services::SettingsKey> openModeSettingsKey(int mode);

// A text of a key below the settings key ("" the settings key, "Modes"...):
// the stored text, or defaultValue when the key or value is missing or the
// text is empty.  writeRegString writes only an absent or different text.
QString readRegString(const QString &keyPath, const QString &valueName, const QString &defaultValue);
void writeRegString(const QString &keyPath, const QString &valueName, const QString &text);

bool hasFrenchFiremen();
bool readFrenchFiremen();
void writeFrenchFiremen(bool value);
bool getInstallOk();
void setInstallOk();

// The data module's first steps with the settings: FrenchFiremen from the
// production flag and the stored value, then, at the first run, the install
// option of "JOVpagersOpt.ini" in programFolder (section "Init", key
// "install") decides the stored FrenchFiremen, and InstallOk is written.
void applyInstallOptions(const QString &programFolder);

void readGlobalOptions();
// Writes the global switches: changedSwitch (an index of globalOptions, the
// one the user just turned) and any whose value in memory differs from what
// readGlobalOptions makes of the stored one as they stand in memory, the
// others as stored (so a value a mode forces in memory is never stored).
void writeGlobalOptions(int changedSwitch = -1);
void readModeOptions(int mode, TModesOptions &options);
void writeModeOptions(int mode);
void initModesOptions();
void loadSettings();
// Every model's record read again and merged with the global switches.
void loadAllModesOptions();
void mergeGlobalOptionsIntoMode(int mode);
// What the start makes of a model's record once read: the global switches
// merged in, the offer and the radio, transmitter and tracking switches the
// model allows.
void mergeSwitchesIntoModeOptions(int mode);
// Every model's record read again and made as the start makes it (after the
// French-firemen mode changed while the program runs).
void reloadModesOptionsAsAtStart();
// The global switches 1 to 7 as a start in the mode now in memory reads
// them from the settings (the fire-brigade mode's fast group call off, the
// user's own switches as stored); nothing is written.
void reloadGlobalSwitchesAsAtStart();

// Folders of the file dialogs: the stored folder, or defaultFolder when
// absent or empty; a write stores only a different text (absent = empty).
QString readModeSoftPath(int mode, const QString &defaultFolder);
void writeModeSoftPath(int mode, const QString &folder);
QString readModeCustomPath(int mode, const QString &defaultFolder);
void writeModeCustomPath(int mode, const QString &folder);
QString readJOVbinPath(const QString &defaultFolder);
void writeJOVbinPath(const QString &folder);
QString readBoskryptKeyPath(const QString &defaultFolder);
void writeBoskryptKeyPath(const QString &folder);
QString readAES128KeyPath(const QString &defaultFolder);
void writeAES128KeyPath(const QString &folder);

// False for model 20 only.
bool isModeAllowedInFrenchFiremen(int mode);
