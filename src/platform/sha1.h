#pragma once
// SHA-1 digest (OpenSSL libcrypto).
#include <QByteArray>

struct evp_md_ctx_st;

namespace jov::platform {

// The 20-byte SHA-1 digest of data; empty when the library fails.
QByteArray sha1(const QByteArray &data);

// The digest as 40 lower-case hexadecimal digits.
QByteArray sha1Hex(const QByteArray &data);

// A SHA-1 digest over data given in pieces.
class Sha1
{
public:
    Sha1();
    ~Sha1();
    Sha1(Sha1 &&other) noexcept;
    Sha1 &operator=(Sha1 &&other) noexcept;

    void add(const char *data, qsizetype size);
    void add(const QByteArray &data) { add(data.constData(), data.size()); }
    // The digest of everything added, as 40 lower-case hexadecimal digits
    // (empty when the library fails); ends the digest.
    QByteArray hex();

private:
    ::evp_md_ctx_st *m_ctx = nullptr;
    bool m_failed = false;
};

} // namespace jov::platform
