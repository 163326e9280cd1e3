#include "sha1.h"

#include <openssl/evp.h>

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

} // namespace jov::platform
