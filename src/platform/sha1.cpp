/*
 * Computes SHA-1 through OpenSSL, in one call or piecewise through a context the object owns.
 * While m_failed is set, after a library failure, a finished digest or a move, add does nothing
 * and hex returns empty.
 */
#include "sha1.h"

#include <openssl/evp.h>

#include <utility>

namespace jov::platform {

QByteArray sha1(const QByteArray &data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), digest, &size, EVP_sha1(), nullptr) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char *>(digest), int(size));
}

QByteArray sha1Hex(const QByteArray &data)
{
    return sha1(data).toHex();
}

Sha1::Sha1() : m_ctx(EVP_MD_CTX_new())
{
    m_failed = !m_ctx || EVP_DigestInit_ex(m_ctx, EVP_sha1(), nullptr) != 1;
}

Sha1::~Sha1()
{
    EVP_MD_CTX_free(m_ctx);
}

Sha1::Sha1(Sha1 &&other) noexcept : m_ctx(other.m_ctx), m_failed(other.m_failed)
{
    // Only one object may free the context; the emptied one passes null to EVP_MD_CTX_free, which
    // accepts it.
    other.m_ctx = nullptr;
    other.m_failed = true;
}

Sha1 &Sha1::operator=(Sha1 &&other) noexcept
{
    // The old context goes to the other object, whose destructor frees it.
    std::swap(m_ctx, other.m_ctx);
    std::swap(m_failed, other.m_failed);
    return *this;
}

void Sha1::add(const char *data, qsizetype size)
{
    if (!m_failed && size > 0)
        m_failed = EVP_DigestUpdate(m_ctx, data, size_t(size)) != 1;
}

QByteArray Sha1::hex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (m_failed || EVP_DigestFinal_ex(m_ctx, digest, &size) != 1) {
        m_failed = true;
        return {};
    }
    m_failed = true; // ended
    return QByteArray(reinterpret_cast<const char *>(digest), int(size)).toHex();
}

} // namespace jov::platform
