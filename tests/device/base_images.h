#pragma once
// Small builders and byte views shared by the image tests.
#include "device/vorlo.h"

#include <QByteArray>

#include <memory>

namespace jovtest {

// A new image of a model, of the class the model's layout uses.
inline std::unique_ptr<TVorloE2P> modelImage(int model)
{
    return TVorloE2P::create(static_cast<TSoftMode>(model));
}

// A blank base-layout image (all zero) whose accessors follow the rules of
// a model.
inline std::unique_ptr<TVorloE2P> blankImage(TSoftMode model)
{
    auto image = std::make_unique<TVorloE2P>();
    image->setSoftMode(model);
    return image;
}

// The bytes of an image from an address, as its accessors read them.
inline QByteArray bytesAt(const TVorloE2P &image, E2PAddress from, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char(image.getE2PByte(from + E2PAddress(i))));
    return bytes;
}

// Fills a range of an image with one byte value.
inline void fill(TVorloE2P &image, E2PAddress from, int count, quint8 value)
{
    for (int i = 0; i < count; ++i)
        image.setE2PByte(from + E2PAddress(i), value);
}

// An IoT vector: its transport, the recipient in the transport's list, the
// format, the message and the options.
inline TIoT_VectorRecipient recipientVector(TIot_vectorType type, quint8 index, TIot_vectorFormat format,
                                            const QByteArray &msg, quint8 options = 0)
{
    TIoT_VectorRecipient v{};
    v.theType = type;
    v.recipientindex = index;
    v.format = format;
    v.msg.assign(msg);
    v.options = options;
    return v;
}

// The stored bytes of an image from an address.
inline QByteArray storedBytes(const TVorloE2P &image, E2PAddress adr, int count)
{
    return QByteArray(reinterpret_cast<const char *>(&image.bytes()[adr]), count);
}

} // namespace jovtest
