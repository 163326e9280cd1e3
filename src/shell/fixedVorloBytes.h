#pragma once
// The model-specific rules applied to a memory image after a read, an open,
// a model change and before a write or a save: bytes a model never uses
// are forced to their neutral value, features that the options switch off
// are switched off, and combinations the pager would refuse are repaired.
//
// The rules run on the image alone; the caller hands in the options, the
// switches, the plug-ins' flags and the texts of the summary, and shows the
// two warnings the result asks for.
#include "device/constAndDef.h"
#include "services/settings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TVorloE2P;

struct TfixedBytesSetup {
    TModesOptions options;                 // the model's options
    std::array<bool, 11> globals{};        // the global switches
    bool QuilmarOk = false;
    bool KaltroOk = false;
    bool ZenthalOk = false;
    bool BCH1errorOnlyvalid = false;
    bool specialGermanOTA = false;
    bool Melbrayok = false;
    bool Tavrisseok = false;
    // The model's display name (summary lines).
    QString modelName;
    // Captions of the option commands and the GPS page's name (summary
    // lines when the global switch stands for the per-model option).
    QString fastGroupCallCaption, textFiltersCaption, profilesCaption, serialTransCaption, geofencingCaption;
    QString gpsPageName;
    // The image goes out as the pages show it (a save, a program): the data
    // of a record its type leaves unused (an inactive Eddystone filter's
    // text) stays, so that it comes back with the type; it is cleared when
    // an image comes in (an open, a read, a model change).
    bool keepUnusedRecordData = false;

    // The program's current options, switches and flags for a model.
    static TfixedBytesSetup current(TSoftMode model);
};

struct TfixedBytesResult {
    // The settings that had to be disabled (summary lines), filled only when
    // the user is to be told.
    QStringList disabled;
    // The image holds settings that the French firemen mode refuses.
    bool frenchFiremenConflict = false;
};

// Applies the rules to the image of its model; with display set, the result
// names what the user is to be told.
TfixedBytesResult applyFixedVorloBytes(TVorloE2P &image, const TfixedBytesSetup &setup, bool display);

// The two warnings: the French firemen one and the list of disabled
// settings (empty texts: no box).
QString frenchFiremenWarning();
QString disabledSettingsWarning(const QStringList &lines);
