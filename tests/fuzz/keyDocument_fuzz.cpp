// libFuzzer target of the key documents: any bytes as a Boskrypt key file
// (read within its bounds and walked as the encryption page walks it) and
// as the parameter document of a key plug-in (bounded parse, then the
// reformatting the encryption page applies).
#include "pages/identity/boskryptMenuFrame.h"
#include "pages/identity/encryptionBoskrypt.h"
#include "services/keyFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto keys = parseCryptoXml(bytes)) {
        const IXMLCryptoListType list = keys->CryptoRicList();
        for (int i = 0; i < list.Count(); ++i) {
            const auto info = list.Items(i);
            bool ok = false;
            info.Address(&ok);
            for (int k = 0; k < info.Count(); ++k) {
                const auto key = info.Items(k);
                if (key.SubRic().isEmpty())
                    __builtin_trap();
                key.Enabled();
                key.KeyIndex();
                key.Key();
            }
        }
    }
    const bool bounded = jov::platform::xml::Document::parse(bytes, jov::services::keyDocumentLimits()) != nullptr;
    const QByteArray formatted = reformatXml(bytes);
    // Text the bounded reader refuses comes back as it was.
    if (!bounded && formatted != bytes)
        __builtin_trap();
    return 0;
}
