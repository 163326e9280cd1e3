/*
 * Builds the path of a model's default settings file from a fixed prefix and the model's ending,
 * and looks for it first in the data folder, then in the program folder.
 */
#include "defaultPerso.h"

#include "services/shellUtils.h"

#include <QDir>
#include <QFileInfo>

// Indexed by model from 0, so the order of the entries matters. Two models may share an ending: 4
// and 13 both use "W128.xml".
const SoftModeTable<const char *> defaultPersoFileEndings = {
    "3.xml",          "W.xml",              "Ws.xml",          "3r2.xml",           "W128.xml",
    "WPr2.xml",       "v3-128.xml",         "WPF.xml",         "3r3.xml",           "3F.xml",
    "3-128ti.xml",    "3-lux.xml",          "vorloVesk.xml",   "W128.xml",          "Ws.xml",
    "3-3G128.xml",    "vorloVesk-SFX.xml",  "vorloWPF-AS.xml", "vorloVesk2.xml",    "vorloVesk2-SFX.xml",
    "vorlo3G-GSM.xml", "WPr3.xml",          "W128r3.xml",      "W128r3.xml",        "vorloIOT.xml",
    "vorloVeskFAS.xml", "vorlo3G8.xml",     "3-4G128.xml",     "vorloVesk-lite.xml", "vVeskLiteFLEX.xml",
    "vorlo4G8.xml",   "Q4G-SC.xml",         "vorloIOTFlex.xml", "vorloButton.xml"};

QString defaultPersoFileName(TSoftMode model)
{
    // A model past the table gives an empty name, which findDefaultPersoFile answers with an empty
    // path.
    if (model >= softModeCount)
        return {};
    return QStringLiteral("default_settings.") + QLatin1String(defaultPersoFileEndings[model]);
}

QString defaultPersoFolder()
{
    return QDir(getProgramDataFolder()).filePath(QStringLiteral("JOVWORKS/JOVpagers/DefaulFiles"));
}

QString findDefaultPersoFile(TSoftMode model, const QString &programFolder)
{
    const QString name = defaultPersoFileName(model);
    if (name.isEmpty())
        return {};
    for (const QString &folder : {defaultPersoFolder(), programFolder}) {
        // QDir takes an empty path as the current directory, which must not be searched.
        if (folder.isEmpty())
            continue;
        const QFileInfo file(QDir(folder).filePath(name));
        if (file.isFile())
            return file.filePath();
    }
    return {};
}
