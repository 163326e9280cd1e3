#pragma once
// The program's own version data, compiled in from the build (the project's
// version and a build number), in place of a version block read from the
// executable file.
#include <QString>

namespace jov::platform {

struct ProgramVersion
{
    // The four numbers of the file version: major, minor, build, patch.
    quint16 major = 0;
    quint16 minor = 0;
    quint16 build = 0;
    quint16 patch = 0;
    bool preRelease = false;
    bool debug = false;
    QString companyName;
    QString fileDescription;
    QString internalName;
    QString copyright;
    QString originalFileName;
    QString productName;
    QString productVersion;   // "major.minor.build"
    QString fileVersion;      // "major.minor.build.patch"
};

// The running program's version data.
const ProgramVersion &programVersion();

// The program's file-version text, the one text its about box, its reports
// and the files it writes give: the version, the release on two digits and
// the build number ("1.02.3"), with "ß" in front of a pre-release (as the
// version-block reader formats them with version, release and build).
QString fileVersionText(const ProgramVersion &version = programVersion());

} // namespace jov::platform
