/*
 * Sorts a path by its file kind and lets only a regular file through; a missing path and other
 * kinds each show their own error box before the false result.
 */
#include "pages/base/chosenFile.h"

#include "pages/base/messageForm.h"
#include "platform/safeFiles.h"
#include "texts/linuxTexts.h"

#include <QDir>

bool chosenFileUsable(const QString &path, const QString &missingText)
{
    switch (jov::platform::fileKind(path)) {
    case jov::platform::TfileKind::regular:
        return true;
    case jov::platform::TfileKind::missing:
        showMessageForm(missingText, mtError);
        return false;
    case jov::platform::TfileKind::other:
        break;
    }
    showMessageForm(getLinuxString(ltNotARegularFile).arg(QDir::toNativeSeparators(path)), mtError);
    return false;
}
