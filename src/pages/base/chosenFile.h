#pragma once
// A file the user chose in a file dialog, checked before anything opens it.
#include <QString>

// True when the path names a regular file; otherwise an error box tells
// why (missingText when there is no such file, a text of its own when it
// is a folder, a pipe or a device) and the result is false.
bool chosenFileUsable(const QString &path, const QString &missingText);
