#pragma once
// The settings and switches the data module reads and writes.
#include "device/constAndDef.h"
#include "link/shellServices.h"

#include <QString>

struct TModesOptions {
    QString name;
    bool visible = false;
};
extern SoftModeTable<TModesOptions> modesOptions;
extern SoftModeTable<bool> offeredModes;
bool JOVprodPluginOk();
void applyInstallOptions(const QString &programFolder);
void loadSettings();
void writeGlobalOptions();
void loadAllModesOptions();
