#pragma once
// Reading back the cradle port's serial log in tests.
#include <QByteArray>
#include <QStringList>

namespace jovtest {

// Today's serial log file as it stands (empty when there is none).
QByteArray serialLogText();
// Its messages, without their time stamps and without the file's first line.
QStringList serialLogMessages();

} // namespace jovtest
