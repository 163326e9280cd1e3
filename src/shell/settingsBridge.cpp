/*
 * Fills two tables by model at program start from one set of model numbers, so both begin in
 * agreement: model 5 is visible and offered, model 6 neither.
 */
#include "shell/settingsBridge.h"

namespace {
constexpr TSoftModeSet initiallyOffered =
    softModeSet({1, 2, 3, 4, 5, 7, 9, 10, 12, 15, 16, 17, 20, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33});

SoftModeTable<bool> initialOffered()
{
    SoftModeTable<bool> table{};
    for (int m = 0; m < softModeCount; ++m)
        table[m] = inSoftModeSet(initiallyOffered, m);
    return table;
}

SoftModeTable<TModesOptions> initialOptions()
{
    SoftModeTable<TModesOptions> table{};
    // Only the visible flag is set; names stay empty.
    for (int m = 0; m < softModeCount; ++m)
        table[m].visible = inSoftModeSet(initiallyOffered, m);
    return table;
}
} // namespace

// The tables are separate copies: changing one later leaves the other as it was.
SoftModeTable<TModesOptions> modesOptions = initialOptions();
SoftModeTable<bool> offeredModes = initialOffered();

bool JOVprodPluginOk()
{
    return false;
}

void applyInstallOptions(const QString &)
{
}

void loadSettings()
{
}

void writeGlobalOptions()
{
}

void loadAllModesOptions()
{
}
