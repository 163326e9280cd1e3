#pragma once
// The default personalisation of a model: "default_settings." and the
// model's default ending, kept in the data folder's "DefaulFiles" or in the
// program folder.
#include "device/constAndDef.h"

#include <QString>

// The default-file endings by model ("3r2.xml" for model 3).
extern const SoftModeTable<const char *> defaultPersoFileEndings;

// "default_settings." and the model's ending.
QString defaultPersoFileName(TSoftMode model);
// The data folder of default personalisations (not created here).
QString defaultPersoFolder();
// The model's default personalisation: in the data folder, else in the
// program folder; empty when neither holds one.
QString findDefaultPersoFile(TSoftMode model, const QString &programFolder);
