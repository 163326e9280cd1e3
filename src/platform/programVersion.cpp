/*
 * Builds the version record once from build-time macros and formats it as text. A macro the build
 * leaves undefined counts as 0.
 */
#include "programVersion.h"

#ifndef JOV_VERSION_MAJOR
#define JOV_VERSION_MAJOR 0
#endif
#ifndef JOV_VERSION_MINOR
#define JOV_VERSION_MINOR 0
#endif
#ifndef JOV_VERSION_BUILD
#define JOV_VERSION_BUILD 0
#endif
#ifndef JOV_BUILD_NUMBER
#define JOV_BUILD_NUMBER 0
#endif

namespace jov::platform {

const ProgramVersion &programVersion()
{
    // The lambda runs on the first call only, in one thread even if several arrive together; later
    // calls return the same object.
    static const ProgramVersion version = [] {
        ProgramVersion v;
        v.major = JOV_VERSION_MAJOR;
        v.minor = JOV_VERSION_MINOR;
        v.build = JOV_VERSION_BUILD;
        v.patch = JOV_BUILD_NUMBER;
#ifndef NDEBUG
        v.debug = true;
#endif
        v.companyName = QStringLiteral("JOVWORKS");
        v.fileDescription = QStringLiteral("JOVpagers");
        v.internalName = QStringLiteral("JOVpagers");
        v.copyright = QStringLiteral("Copyright JOVWORKS");
        v.originalFileName = QStringLiteral("jovpagers");
        v.productName = QStringLiteral("JOVpagers");
        v.productVersion = QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.build);
        v.fileVersion = QStringLiteral("%1.%2").arg(v.productVersion).arg(v.patch);
        return v;
    }();
    return version;
}

QString fileVersionText(const ProgramVersion &version)
{
    // Only the minor number is padded, so 12 stays "12"; the patch number is left out.
    return (version.preRelease ? QStringLiteral("ß") : QString())
           + QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor, 2, 10, QLatin1Char('0')).arg(version.build);
}

} // namespace jov::platform
