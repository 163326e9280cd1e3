/*
 * Answers small questions about the system for the rest of the program, keeping no state between
 * calls beyond two compiled patterns. Folder lookups end in QStandardPaths or the platform paths,
 * and the Downloads lookup falls back on the temporary folder. Instances are counted by walking a
 * process folder and comparing names, and programs are started through QProcess, either detached
 * or with a local event loop that runs until they end. The remaining functions judge or convert
 * text. The time check should be passed before its parser is called, since the parser throws on
 * what it cannot read.
 */
#include "shellUtils.h"

#include "device/utils.h"
#include "device/vorlo.h"
#include "platform/paths.h"
#include "services/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

// Has to stand before the include: pcre2.h uses it to map the generic names to the 8-bit library,
// which is why texts are searched as UTF-8.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <memory>

namespace {

const QString downloadsFolderId = QStringLiteral("{374DE290-123F-4565-9164-39C4925E467B}");

// A compiled regular expression searched anywhere in a text.
class Pattern
{
public:
    // A pattern that does not compile leaves m_code null and raises no error; found() then answers
    // false for every text. The destructor needs no test, since pcre2_code_free accepts null.
    explicit Pattern(const char *pattern)
    {
        int error = 0;
        PCRE2_SIZE offset = 0;
        m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF,
                               &error, &offset, nullptr);
    }
    ~Pattern() { pcre2_code_free(m_code); }
    Pattern(const Pattern &) = delete;
    Pattern &operator=(const Pattern &) = delete;

    // A non-empty match somewhere in text.
    bool found(const QString &text) const
    {
        if (!m_code)
            return false;
        const QByteArray utf8 = text.toUtf8();
        std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
            pcre2_match_data_create_from_pattern(m_code, nullptr), &pcre2_match_data_free);
        if (!match)
            return false;
        PCRE2_SIZE start = 0;
        while (start <= PCRE2_SIZE(utf8.size())) {
            const int rc = pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(utf8.constData()), utf8.size(),
                                       start, 0, match.get(), nullptr);
            // Negative results cover both "no match" and a matching error, so either one ends the
            // search as not found.
            if (rc < 0)
                return false;
            const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(match.get());
            // The first pair of the vector holds the start and end of the whole match; equal
            // offsets mean an empty match, which does not count.
            if (ovector[1] > ovector[0])
                return true;
            start = ovector[1] + 1;
        }
        return false;
    }

private:
    pcre2_code *m_code = nullptr;
};

// The file name of the executable of a /proc process entry, else its first
// command-line word's file name, else its command name.
QStringList processNames(const QString &processFolder)
{
    QStringList names;
    QString exe = QFileInfo(processFolder + "/exe").symLinkTarget();
    if (exe.isEmpty())
        exe = QFile::symLinkTarget(processFolder + "/exe");
    // Linux adds this ending to the link target once the executable was removed or replaced on
    // disk, as an upgrade does. Without the cut of its 10 characters, a copy still running from
    // the old file would not be recognised.
    if (exe.endsWith(QLatin1String(" (deleted)")))
        exe.chop(10);
    if (!exe.isEmpty())
        names << QFileInfo(exe).fileName();
    // Read even when the link gave a name, so the list can hold two names and a process started
    // under another first word can match by either. The words are separated by zero bytes; without
    // one, the whole buffer is taken as the first word.
    QFile cmdline(processFolder + "/cmdline");
    if (cmdline.open(QIODevice::ReadOnly)) {
        const QByteArray args = cmdline.read(4096);
        const QByteArray first = args.left(args.indexOf('\0') < 0 ? args.size() : args.indexOf('\0'));
        if (!first.isEmpty())
            names << QFileInfo(QString::fromLocal8Bit(first)).fileName();
    }
    // Kernel threads, for example, have neither an executable link nor a command line, which
    // leaves only the command name.
    if (names.isEmpty()) {
        QFile comm(processFolder + "/comm");
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromLocal8Bit(comm.read(256)).trimmed();
    }
    return names;
}

QString ownExecutableName()
{
    // applicationFilePath() needs an application object; before one exists, the link of the own
    // process gives the same file name.
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
}

} // namespace

QString getShellFolder(const QString &valueName)
{
    QStandardPaths::StandardLocation location;
    if (valueName.compare(QLatin1String("Desktop"), Qt::CaseInsensitive) == 0)
        location = QStandardPaths::DesktopLocation;
    else if (valueName.compare(QLatin1String("Personal"), Qt::CaseInsensitive) == 0)
        location = QStandardPaths::DocumentsLocation;
    else if (valueName.compare(downloadsFolderId, Qt::CaseInsensitive) == 0)
        location = QStandardPaths::DownloadLocation;
    else
        return QString();
    return QStandardPaths::writableLocation(location);
}

QString getDesktopFolder()
{
    return getShellFolder(QStringLiteral("Desktop"));
}

QString getPersonalFolder()
{
    return getShellFolder(QStringLiteral("Personal"));
}

QString getDownloadsFolder()
{
    // QStandardPaths returns an empty text when it cannot determine a location, hence the
    // fallback.
    const QString folder = getShellFolder(downloadsFolderId);
    return folder.isEmpty() ? getTempFolder() : folder;
}

QString getProgramFilesFolder()
{
    const QString overridden = qEnvironmentVariable("JOV_PROGRAM_FILES");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    // cleanPath resolves the "..": a program folder "/usr/bin" gives "/usr/bin/../lib" and so
    // "/usr/lib".
    return QDir::cleanPath(jov::platform::programFolder() + QStringLiteral("/../lib"));
}

QString getProgramDataFolder()
{
    return jov::platform::commonDataFolder();
}

QString getTempFolder()
{
    return jov::platform::tempFolder();
}

QString newTempFilePath()
{
    return getTempFolder() + '/' + QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

int countRunningInstances(const QString &procFolder, const QString &ownName)
{
    const QString own = ownName.toUpper();
    const QString usual = QStringLiteral("JOVPAGERS");
    int count = 0;
    const QStringList entries = QDir(procFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        // Process entries are the folders with a purely numeric name; others, such as "sys" or
        // "net", are skipped.
        bool isNumber = false;
        entry.toLongLong(&isNumber);
        if (!isNumber)
            continue;
        const QStringList names = processNames(procFolder + '/' + entry);
        // A process counts once even if both its names match. The test for an empty own name keeps
        // it from matching processes whose name came out empty too.
        const bool ours = std::any_of(names.begin(), names.end(), [&](const QString &name) {
            const QString upper = name.toUpper();
            return (!own.isEmpty() && upper == own) || upper == usual;
        });
        if (ours)
            ++count;
    }
    return count;
}

int countRunningInstances()
{
    return countRunningInstances(QStringLiteral("/proc"), ownExecutableName());
}

bool runProgram(const QString &file, const QString &parameters, bool shown, bool wait)
{
    // No shell is involved: quotes group words, but wildcards and variables reach the program
    // unchanged. For example, -o "a b" gives the two arguments -o and a b.
    const QStringList arguments = QProcess::splitCommand(parameters);
    if (!wait) {
        QProcess process;
        process.setProgram(file);
        process.setArguments(arguments);
        if (!shown) {
            process.setStandardOutputFile(QProcess::nullDevice());
            process.setStandardErrorFile(QProcess::nullDevice());
        }
        // The detached program outlives this local QProcess. The false returned next therefore
        // says nothing about whether the start succeeded.
        process.startDetached();
        return false;
    }
    QProcess process;
    if (shown) {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    } else {
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    }
    // A program that reads its input gets end of file at once instead of waiting for someone to
    // type.
    process.setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    bool ended = false;
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    // A program that fails to start never emits finished, so without this handler the loop would
    // wait forever. Other errors are left alone, because a crash is followed by finished.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            ended = true;
            loop.quit();
        }
    });
    process.start(file, arguments);
    // start() may already have reported a failure. Calling quit() before exec() has no effect, so
    // entering the loop then would hang; the flag and the state are tested first.
    if (!ended && process.state() != QProcess::NotRunning)
        loop.exec();
    // Tested before the exit status and code, which only mean something for a process that has
    // run.
    if (process.error() == QProcess::FailedToStart)
        return false;
    // The loop can also return because the application is quitting. The call then blocks without a
    // time limit, so that the result below belongs to a program that has ended.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool isValidIPv4(const QString &text)
{
    static const Pattern ipv4(
        "\\b(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\."
        "(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\b");
    return ipv4.found(text);
}

bool isValidHourMinute(const QString &text)
{
    // One hour digit is enough but two minute digits are required: "7:05" is found, "7:5" is not.
    static const Pattern hourMinute("(([0-1]){0,1}([0-9]{1,})|(2[0-3]))(:)([0-5]{1}[0-9]{1})");
    return hourMinute.found(text);
}

std::uint16_t parseHourMinute(const QString &text)
{
    const qsizetype colon = text.indexOf(':');
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = text.left(colon < 0 ? text.size() : colon).trimmed().toInt(&hoursOk);
    const int minutes = colon < 0 ? 0 : text.mid(colon + 1).trimmed().toInt(&minutesOk);
    // Without a colon minutesOk stays false, so a bare "7" throws as well.
    if (!hoursOk || !minutesOk)
        throw EConvertError(QStringLiteral("'%1' n'est pas une heure valide").arg(text));
    // Minutes go in the high byte and hours in the low one: "7:05" gives 5 x 256 + 7 = 1287.
    return std::uint16_t(minutes * 256 + (hours & 0xFF));
}

bool checkModeFirmwareVersion(int model, unsigned bootloaderVersion, const QString &versionText)
{
    // Models outside the set are admitted without their version text being looked at.
    if (!inSoftModeSet(firmwareVersionCheckModels, model))
        return true;
    qsizetype pos = 0;
    // Each call returns the next run of digits as a number and moves pos past it, so the calls
    // below must stay in order. Any other characters act as separators; a missing or overflowing
    // part counts as 0.
    auto next = [&]() -> unsigned {
        while (pos < versionText.size() && !(versionText[pos] >= '0' && versionText[pos] <= '9'))
            ++pos;
        const qsizetype start = pos;
        while (pos < versionText.size() && versionText[pos] >= '0' && versionText[pos] <= '9')
            ++pos;
        bool ok = false;
        const unsigned value = versionText.mid(start, pos - start).toUInt(&ok);
        return ok ? value : 0;
    };
    const unsigned p1 = next();
    // At each level a part other than 1 settles the answer: 2 or more is new enough, 0 is too old.
    // Only an exact 1 leads on to the next part, so "1.10" passes at its second part and "1.0.9"
    // fails there.
    if (p1 != 1)
        return p1 >= 2;
    const unsigned p2 = next();
    if (p2 != 1)
        return p2 >= 2;
    if (bootloaderVersion <= 4)
        return true;
    const unsigned p3 = next();
    if (p3 != 1)
        return p3 >= 2;
    return next() >= 5;
}

bool hasSysSurveyRXmsg(const TVorloE2P &image, bool checkOption)
{
    const int model = image.softMode();
    if (globalOptions[goFrenchFiremen] || model == SMVorloButton)
        return false;
    const bool offered = image.hasCustoSysSurveyRXmsg();
    if (!checkOption)
        return offered;
    // The range tests must come before the lookup, as they keep the model number from indexing
    // outside modesOptions.
    return offered && model >= 0 && model < softModeCount && !modesOptions[model].noSysSurvey;
}

QString unicodeToAscii(const QString &text)
{
    QString ascii;
    ascii.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            ascii.append(c);
            continue;
        }
        QString one(c);
        // Both halves of a surrogate pair are taken together, so a character beyond the basic
        // plane gives one "?" and not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            one.append(text[++i]);
        // The letter under its accents, when the rest are combining marks.
        const QString decomposed = one.normalized(QString::NormalizationForm_KD);
        // Compatibility decomposition splits "é" into "e" and a combining accent, which folds to
        // "e". "½" becomes a "1" followed by characters that are no marks, so it stays "?" instead
        // of turning into a misleading "1".
        QChar folded = '?';
        if (!decomposed.isEmpty() && decomposed[0].unicode() < 0x80) {
            const bool onlyMarks = std::all_of(decomposed.begin() + 1, decomposed.end(), [](QChar m) {
                return m.category() == QChar::Mark_NonSpacing || m.category() == QChar::Mark_SpacingCombining
                    || m.category() == QChar::Mark_Enclosing;
            });
            if (onlyMarks)
                folded = decomposed[0];
        }
        ascii.append(folded);
    }
    return ascii;
}

void addStringsToList(const QStringList &texts, QStringList &list)
{
    for (const QString &text : texts) {
        if (!text.isEmpty())
            list.append(text);
    }
}
