#pragma once
// ZIP archives built in memory for the unpacking and update tests.
#include <QByteArray>

#include <utility>
#include <vector>

namespace jovtest {

// The archive of the entries given (name, content); a name ending with "/"
// is a folder; exec gives every entry the Unix mode 0755.
QByteArray makeZip(const std::vector<std::pair<QByteArray, QByteArray>> &entries, bool exec = false);

} // namespace jovtest
