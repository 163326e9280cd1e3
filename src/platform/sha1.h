#pragma once
// SHA-1 digest (OpenSSL libcrypto).
#include <QByteArray>

namespace jov::platform {

// The 20-byte SHA-1 digest of data; empty when the library fails.
QByteArray sha1(const QByteArray &data);

// The digest as 40 lower-case hexadecimal digits.
QByteArray sha1Hex(const QByteArray &data);

} // namespace jov::platform
