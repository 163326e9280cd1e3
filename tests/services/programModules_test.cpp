// The program's own modules: where they are looked for, and the checks a
// module file passes before the dynamic loader sees it.
#include "services/httpClient.h"
#include "services/httpsModule.h"
#include "services/pluginFiles.h"
#include "services/programModules.h"
#include "support/loadDeath.h"
#include "support/tempenv.h"
#include "texts/linuxTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <elf.h>
#include <sys/stat.h>

using namespace jov::services;

namespace {

// The build's module folder: the last folder of a program run from the
// build tree, as the tests are.
QString buildModuleFolder()
{
    const QStringList folders = programModuleFoldersFor(QCoreApplication::applicationDirPath());
    return folders.isEmpty() ? QString() : folders.last();
}

QByteArray builtHttpsModule()
{
    QFile file(buildModuleFolder() + QStringLiteral("/libjov_https.so"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the last segment the loader maps ends (debugging sections may
// follow it).
qsizetype loadedEnd(const QByteArray &library)
{
    Elf64_Ehdr header;
    std::memcpy(&header, library.constData(), sizeof header);
    qsizetype end = 0;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, library.constData() + header.e_phoff + qsizetype(i) * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD)
            end = std::max(end, qsizetype(segment.p_offset + segment.p_filesz));
    }
    return end;
}

} // namespace

// A program run from its build tree finds the build's modules; the same
// program copied or installed elsewhere looks only beside itself.
TEST(ProgramModules, TheBuildFolderServesOnlyProgramsOfItsBuildTree)
{
    const QString inTree = QCoreApplication::applicationDirPath();
    const QStringList built = programModuleFoldersFor(inTree);
    ASSERT_EQ(built.size(), 3) << built.join(", ").toStdString();
    EXPECT_TRUE(built.last().endsWith(QLatin1String("/modules")));
    EXPECT_TRUE(QFileInfo::exists(built.last() + QStringLiteral("/libjov_https.so")));

    QTemporaryDir copied;
    EXPECT_EQ(programModuleFoldersFor(copied.path()),
              QStringList({copied.path(), QDir::cleanPath(copied.path() + QStringLiteral("/../lib/jovpagers"))}));
    EXPECT_EQ(programModuleFoldersFor(QStringLiteral("/usr/bin")),
              QStringList({QStringLiteral("/usr/bin"), QStringLiteral("/usr/lib/jovpagers")}));
}

// A cut module, or one in a folder anyone may write, never reaches the
// dynamic loader: the transfer that needs it fails and says why, and a
// sound module in a sound folder loads.
TEST(ProgramModules, ModulesPassThePluginChecks)
{
    jovtest::TempEnv env;
    const QByteArray whole = builtHttpsModule();
    ASSERT_GT(whole.size(), 4096);
    const auto restore = qScopeGuard([] { resetProgramModuleFolders(); });
    const struct {
        const char *name;
        QByteArray content;
        mode_t folderMode;
        const char *why;
    } cases[] = {
        {"cut inside its segments", whole.left(loadedEnd(whole) * 2 / 3), 0755, "truncated"},
        {"headers only", whole.left(64), 0755, "truncated"},
        {"folder anyone may write", whole, 0777, "anyone may write"},
        {"sound", whole, 0755, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QFile module(folder.filePath(QStringLiteral("libjov_https.so")));
        ASSERT_TRUE(module.open(QIODevice::WriteOnly));
        module.write(c.content);
        module.close();
        ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), c.folderMode), 0);
        setProgramModuleFolders({folder.path()});
        const TmoduleSymbol symbol = resolveProgramModule(httpsModuleName, httpsRunSymbol);
        if (!c.why) {
            EXPECT_NE(symbol.address, nullptr) << symbol.error.toStdString();
            continue;
        }
        EXPECT_EQ(symbol.address, nullptr);
        EXPECT_TRUE(symbol.error.contains(QLatin1String(c.why))) << symbol.error.toStdString();
        EXPECT_TRUE(symbol.error.contains(module.fileName())) << symbol.error.toStdString();
        chmod(QFile::encodeName(folder.path()).constData(), 0755);
    }
}

// A module that crashed the program while loading it is named at the next
// start, before anything loads it (the HTTPS module is first needed on the
// update thread), and the HTTPS client then says why it cannot work. A
// start killed while the module loaded costs nothing more: the next start
// loads it.
TEST(ProgramModules, AModuleThatCrashedTheProgramIsToldAtTheNextStart)
{
    jovtest::TempEnv env;
    const QByteArray whole = builtHttpsModule();
    ASSERT_GT(whole.size(), 4096);
    const auto restore = qScopeGuard([] { resetProgramModuleFolders(); });
    for (const jovtest::LoadDeath death : {jovtest::LoadDeath::crash, jovtest::LoadDeath::kill}) {
        const bool crash = death == jovtest::LoadDeath::crash;
        SCOPED_TRACE(crash ? "crash" : "killed");
        QTemporaryDir folder;
        const QString module = folder.filePath(QStringLiteral("libjov_https.so"));
        QFile file(module);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(whole);
        file.close();
        setProgramModuleFolders({folder.path()});
        ASSERT_TRUE(jovtest::dieWhileLoading(module, death));

        const QStringList messages = takeLibraryCrashMessages();
        const TmoduleSymbol symbol = resolveProgramModule(httpsModuleName, httpsRunSymbol);
        if (!crash) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_NE(symbol.address, nullptr) << symbol.error.toStdString();
            EXPECT_TRUE(httpsUnavailableText().isEmpty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], getLinuxString(ltLibraryBroughtDown).arg(module));
        EXPECT_EQ(symbol.address, nullptr);
        EXPECT_EQ(symbol.userText, messages[0]);
        EXPECT_EQ(httpsUnavailableText(), messages[0]);
        EXPECT_TRUE(takeLibraryCrashMessages().isEmpty()) << "told once";
    }
}
