// The data module's share of a language switch: its block of a language
// file, and the texts it composes from it (type texts, message-box titles,
// model and command captions, IoT field labels, plug-in captions, the
// Linux texts).
#include "dataModuleFixture.h"

#include "controls/multilanguage.h"
#include "pages/base/messageForm.h"
#include "services/iotMessageText.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"
#include "texts/textFormat.h"
#include "texts/typeTexts.h"

#include <gtest/gtest.h>

namespace {

using shelltest::DataModuleTest;

// Switches the data module between French and other languages and checks the texts it composes.
// The helper turns the module's own saved block into a file whose texts start with "EN ", so a
// test can tell a loaded text from a French one. Each test creates the module first, then loads a
// file or an empty name with a language number, and compares the text tables and command captions
// afterwards.
class DataModuleLanguage : public DataModuleTest
{
protected:
    ~DataModuleLanguage() override
    {
        // The module goes first, while the text tables it works with are still as the test left
        // them. The resets are needed because those tables are program-wide and would carry marked
        // texts into the next test. The base destructor then finds the pointer already null and
        // restores the model tables.
        module.reset();
        resetApplicationStrings();
        resetLinuxStrings();
        resetIotMsgFields();
    }

    // The module's block with every text marked "EN " (inside the quotes of
    // the constStrings lines); keepLinuxTexts of the Linux texts are kept.
    QString writeMarkedFile(int keepLinuxTexts = linuxTextCount)
    {
        // The module must exist by now: the pointer is used without a check, so create() comes
        // first.
        QStringList lines;
        module->saveStringProps(&lines);
        QStringList out;
        QString section;
        int linuxItems = 0;
        for (QString line : lines) {
            // A line starting with '>' opens a section. The part before its first colon is
            // remembered, and the branches below treat the lines by section until the next such
            // line.
            if (line.startsWith(u'>'))
                section = line.section(u':', 0, 0);
            if (line.startsWith(u'*')) {
                // The text begins after the second star, which is searched from index 1 to pass
                // over the first. A quoted text takes the marker after its quote, so *44*'Fichier'
                // becomes *44*'EN Fichier'.
                const int end = line.indexOf(u'*', 1);
                const bool quoted = line.mid(end + 1).startsWith(u'\'');
                if (section == QLatin1String(">CONSTSTRINGS") && line.mid(end + 1).startsWith(u'>'))
                    ; // section names stay
                else
                    line.insert(end + 1 + (quoted ? 1 : 0), QStringLiteral("EN "));
                // The counter moves only in the Linux section, because the left operand is tested
                // first. With keepLinuxTexts at 2, items 0 and 1 pass and every later one is left
                // out of the file.
                if (section == QLatin1String(">LINUXSTRINGS") && linuxItems++ >= keepLinuxTexts)
                    continue;
            } else if (section == QLatin1String(">LINUXSTRINGS") && line.contains(QStringLiteral(":$"))) {
                // The number after '=' has to agree with the items really written, so it becomes
                // keepLinuxTexts while the part before '=' stays.
                line = line.section(u'=', 0, 0) + u'=' + QString::number(keepLinuxTexts);
            } else if (line.contains(u'=') && !line.contains(QStringLiteral(":$")) && !line.startsWith(u'>')
                       && !line.startsWith(QStringLiteral("<>"))) {
                // Ordinary property lines get the marker straight after the first '=', so
                // Caption=Quitter becomes Caption=EN Quitter. Section lines, "<>" headings and
                // ":$" lines keep their form because they are structure, not text.
                line.insert(line.indexOf(u'=') + 1, QStringLiteral("EN "));
            }
            out << line;
        }
        const QString file = QDir(programDir.path()).filePath(QStringLiteral("JOVpagers_EN.languagedll"));
        // EXPECT is used because an ASSERT cannot return from a function that has a result; a
        // failed write is recorded and the path is still returned.
        EXPECT_TRUE(writeLanguageFile(file, out));
        return file;
    }
};

TEST_F(DataModuleLanguage, EnglishAndBackToFrenchRecomposesEveryText)
{
    TmainDataModule &dm = create();
    // These are copies taken before any load, so they still hold the French wording when the
    // tables change.
    const QString french44 = getApplicationString(44);
    const QString frenchBusy = getLinuxString(ltPortBusy);
    const QString frenchModel15 = dm.modeAction(15)->text();
    const QString frenchAutoUpdate = command("JOVpagersAutoUpdateAction")->text();
    // Text 277 is a pattern with a %s for the application name. The next check catches a caption
    // that was set from the raw pattern.
    EXPECT_EQ(frenchAutoUpdate, formatApplicationString(277, {applicationName}));
    EXPECT_FALSE(frenchAutoUpdate.contains(QStringLiteral("%s")));

    // The file is written before the load begins, since arguments are evaluated first; it
    // therefore holds the French texts plus one marker.
    dm.loadLanguageFile(writeMarkedFile(), 1);
    EXPECT_EQ(getApplicationString(44), QStringLiteral("EN ") + french44);
    EXPECT_EQ(getLinuxString(ltPortBusy), QStringLiteral("EN ") + frenchBusy);
    EXPECT_EQ(dm.modeAction(15)->text(), QStringLiteral("EN ") + frenchModel15);
    EXPECT_EQ(typeIdentTexts[0], QStringLiteral("EN Alertes"));
    EXPECT_EQ(typeSousAdresseTexts[0].longText, QString::fromUtf8("EN Alphanumérique"));
    EXPECT_EQ(numSonTexts[0], QStringLiteral("EN Silence"));
    // This entry is application text 18 plus a space. Comparing it with the table alone would also
    // pass if both had stayed French, so the next line asks for the marker too.
    EXPECT_EQ(numSonTexts[2], getApplicationString(18) + u' ');
    EXPECT_TRUE(numSonTexts[2].startsWith(QStringLiteral("EN ")));
    EXPECT_EQ(messageFormTitles[1], QStringLiteral("EN erreur"));
    EXPECT_EQ(command("exitAction")->toolTip(), QStringLiteral("EN Quitter ") + applicationName);
    // The pattern is read again after the load, so a caption still composed from the earlier
    // pattern would differ.
    EXPECT_EQ(command("JOVpagersAutoUpdateAction")->text(), formatApplicationString(277, {applicationName}));
    // The expected text is real English without a marker, so it follows the language number and
    // not the marked file.
    EXPECT_EQ(command("insertLogoInSoftAction")->text(), QStringLiteral("Distributor software builder"));
    EXPECT_EQ(command("downloadInstallAction")->text(),
              QString::fromUtf8("EN Télécharger l'installateur de la dernière version de ") + applicationName);
    EXPECT_EQ(command("downloadInstallCartoAction")->text(),
              QString::fromUtf8("EN Télécharger l'installateur de la dernière version de cartographie (geofencing)"));
    // Composed from another command's caption and text 343 in brackets. Both are read after the
    // load, so this holds the composition and not a fixed wording.
    EXPECT_EQ(command("setS2P256ParamsWithNewFileAction")->text(),
              command("setS2P256ParamsAction")->text() + QStringLiteral(" (") + getApplicationString(343) + u')');

    // An empty file name with language 0 brings French back without a file. The texts must match
    // the first ones exactly; a marker left in a table or a composed caption would show here.
    dm.loadLanguageFile(QString(), 0);
    EXPECT_EQ(getApplicationString(44), french44);
    EXPECT_EQ(getLinuxString(ltPortBusy), frenchBusy);
    EXPECT_EQ(dm.modeAction(15)->text(), frenchModel15);
    EXPECT_EQ(typeIdentTexts[0], QStringLiteral("Alertes"));
    EXPECT_EQ(typeSousAdresseTexts[0].longText, QString::fromUtf8("Alphanumérique"));
    EXPECT_EQ(numSonTexts[2], QString::fromUtf8("N° "));
    EXPECT_EQ(messageFormTitles[1], QStringLiteral("erreur"));
    EXPECT_EQ(command("exitAction")->toolTip(), QStringLiteral("Quitter ") + applicationName);
    EXPECT_EQ(command("JOVpagersAutoUpdateAction")->text(), frenchAutoUpdate);
    EXPECT_EQ(command("downloadInstallCartoAction")->text(),
              QString::fromUtf8("Télécharger l'installateur de la dernière version de cartographie (geofencing)"));
    EXPECT_EQ(command("insertLogoInSoftAction")->text(),
              QStringLiteral("Constructeur de logiciel de distributeur"));
}

TEST_F(DataModuleLanguage, LinuxTextsAFileLacksStayFrench)
{
    TmainDataModule &dm = create();
    const QStringList french = frenchLinuxStrings();
    // Only the first two Linux texts are in the file, so the loop below starts at the third,
    // ltPortPermission, and expects French from there to the end.
    dm.loadLanguageFile(writeMarkedFile(2), 1);
    EXPECT_EQ(getLinuxString(ltPortNoDevice), QStringLiteral("EN ") + french[ltPortNoDevice]);
    EXPECT_EQ(getLinuxString(ltPortNotFound), QStringLiteral("EN ") + french[ltPortNotFound]);
    for (int i = ltPortPermission; i < linuxTextCount; ++i)
        EXPECT_EQ(getLinuxString(i), french[i]) << i;
    // A file without the module's block at all: French throughout.
    const QString other = QDir(programDir.path()).filePath(QStringLiteral("JOVpagers_DE.languagedll"));
    // Loaded straight after the marked file, so it also proves that texts of the previous language
    // do not linger: entries that were just "EN " must be French again.
    ASSERT_TRUE(writeLanguageFile(other, {QStringLiteral("<>MAINFORM:TmainForm")}));
    dm.loadLanguageFile(other, 2);
    EXPECT_EQ(getLinuxString(ltPortNoDevice), french[ltPortNoDevice]);
    EXPECT_EQ(getApplicationString(44), QStringLiteral("Fichier"));
}

TEST_F(DataModuleLanguage, PluginCaptionsFollowTheLanguage)
{
    TpluginCommandSources plugins;
    plugins.pluginTags = {1004, 1006};
    plugins.boskryptPluginLoaded = true;
    // The answer contains both the command name and the language code, for example
    // SIGFOXParamsAction/DE, so a caption shows what was asked for it. One command gets an empty
    // answer.
    plugins.commandCaption = [](const QString &name, const QString &language) {
        return name == QLatin1String("razCryptKeysAction") ? QString() : name + u'/' + language;
    };
    // The sources go in through the constructor's setup, and the French captions are expected at
    // once, before any language is loaded.
    TmainDataModule &dm = create(plugins);
    const char *captioned[] = {"SIGFOXParamsAction", "setBoskryptParamsAction", "clearBoskryptKeysAction"};
    for (const char *name : captioned)
        EXPECT_EQ(command(name)->text(), QLatin1String(name) + QStringLiteral("/FR"));

    // No file is named, so the new captions can come only from the callback, asked with the code
    // for language 2.
    dm.loadLanguageFile(QString(), 2);
    for (const char *name : captioned)
        EXPECT_EQ(command(name)->text(), QLatin1String(name) + QStringLiteral("/DE"));
    // Not bound: keeps the form's caption; a plug-in without a text for a
    // command leaves it too.
    EXPECT_FALSE(command("setEuroBosKeysAction")->text().contains(u'/'));
    dm.loadLanguageFile(QString(), 0);
    for (const char *name : captioned)
        EXPECT_EQ(command(name)->text(), QLatin1String(name) + QStringLiteral("/FR"));
}

TEST_F(DataModuleLanguage, TheMainIdentityFieldFollowsTheModel)
{
    TmainDataModule &dm = create();
    // In French, text 18 is "N°", so the label ends in "N° 1". Two models put a prefix before it,
    // while SMVorloButton replaces the whole label with text 487.
    const QString identity = getApplicationString(34) + u' ' + getApplicationString(18) + QStringLiteral(" 1");
    const struct {
        TSoftMode model;
        QString label;
    } cases[] = {
        {SMVorloIOTFlex, QStringLiteral("FLEX : ") + identity},
        {SMVorloButton, getApplicationString(487)},
        {SMVorlo3_128_3G, QStringLiteral("POCSAG : ") + identity},
    };
    for (const auto &c : cases) {
        // The model is set before the load because the label is composed during it, from the mode
        // the host reports.
        host.current = c.model;
        dm.loadLanguageFile(QString(), 0);
        EXPECT_EQ(iotMsgField(IotF_Idt1).labelStr, c.label) << int(c.model);
    }
    EXPECT_EQ(iotMsgField(IotF_GPS).labelStr, getApplicationString(305));
}

} // namespace
