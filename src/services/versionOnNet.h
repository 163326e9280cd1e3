#pragma once
// The update server: its address, the version list "version.txt", the
// comparison of four-part versions, and the fetching and unpacking of a
// setup archive. No windows: the shell shows the questions, the wait
// window and the download window around these steps.
//
// Version list: one product per line, empty lines skipped, fields
// separated by ";": 0 product name, 1 newest version, 2 folder the archive
// unpacks into, 3 archive path below the base address (its part before the
// first "/" is also a local sub-folder), 4 setup program in the unpacked
// folder, 5 release notes (RTF) below the base address. Only the first line
// that begins with the product's name and ";" counts; it is usable with at
// least five fields.
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace jov::services {

// The updates' lines on standard error ("jov.update"): why a version list
// or an archive was not taken.
Q_DECLARE_LOGGING_CATEGORY(updateLog)

class THttpClient;

using TVersionArray = std::array<quint16, 4>;

// Settings keys (below the settings key) of the server's base address and
// of an extra CA file trusted beside the system's store.
inline constexpr const char *updateServerKey = "updateServer";
inline constexpr const char *updateCaFileKey = "updateCaFile";
inline constexpr const char *defaultUpdateServer = "https://update.jovworks.com/JOVpagers/";
inline constexpr const char *testChannelFolder = "Test_JOVpagers/";
inline constexpr const char *programProductName = "JOVpagers";
inline constexpr const char *cartographyProductName = "JOVpagers_Geofencing";

// The base address from the settings (always ending with "/").
QString updateServerAddress();
// A client set up from the settings (extra CA file).
THttpClient updateHttpClient();

// 0 when the number in text equals reference; 1 when it is greater or
// reference is 65535; -1 when it is smaller or text is not a number. The
// number is kept to 16 bits.
int compareVersionPart(const QString &text, quint16 reference);
// Whether the listed version is newer than installed: the first three parts
// are each the text up to the next "." (none: no number), the fourth the
// rest; the first unequal part decides.
bool isNewerVersion(const QString &listed, const TVersionArray &installed);
// Four decimal parts split at the dots (missing or bad parts: 0).
TVersionArray versionArrayFromText(const QString &text);

struct TversionListLine
{
    bool found = false;  // a line for the product exists
    QStringList fields;  // its fields
    bool usable() const { return found && fields.size() >= 5; }
};
TversionListLine findVersionListLine(const QByteArray &list, const QString &product);

// The result of a version check.
struct TversionCheck
{
    bool newer = false;
    bool error = false;  // not downloaded, or the product's line has fewer than five fields
    bool badUrl = false; // the download failed
    QStringList params;  // the product's line
};
// Fetches the version list (the test channel's with forTest) and compares
// the product's listed version with the installed one.
TversionCheck detectNewVersion_OnNet(const THttpClient &client, const QString &baseAddress,
                                     const QString &searchName, const TVersionArray &installed, bool forTest);

// The release notes' path of a line (field 5, empty without one): for the
// program with a language other than French the first "_fr.rtf" becomes
// "_gb.rtf".
QString releaseNotesPath(const QStringList &params, bool isProgram, bool french);

// The line's fields for the test channel: "Test_JOVpagers/" before the
// archive and release-notes paths.
QStringList testChannelParams(QStringList params);

// Fetches an archive address into a file; false on failure or cancel (no
// file then).
using TarchiveDownload = std::function<bool(const QString &address, const QString &fileName)>;

// Fetches the line's archive into directory + "/setupJOVpagers" (+ the
// archive's sub-folder), unpacks it, checks that the setup program exists
// and carries the branding files over from brandingFolder. directory comes
// in as the parent folder and goes out as the folder of the setup program.
// isPlugin: an older unpacked folder of the same name is removed first.
// The line's paths must stay below their folders; any failure removes the
// archive and leaves directory unchanged.
bool downloadUpdateAndGetSetupDir(const QStringList &params, const QString &baseAddress, bool isPlugin,
                                  const QString &brandingFolder, const TarchiveDownload &download,
                                  QString &directory);

// The distributor's files that a new setup carries over.
const std::array<const char *, 5> &brandingFileNames();
// Each branding file is removed from setupFolder, then copied there from
// installedFolder when that holds it. The installed copies stay.
void keepBrandingFiles(const QString &setupFolder, const QString &installedFolder);

} // namespace jov::services
