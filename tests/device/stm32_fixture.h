// Shared helpers of the STM32 layout tests: an image of a model, and byte
// views of its memory.
#pragma once

#include "device/vorloSTM32.h"

#include <QByteArray>

#include <memory>

namespace stm32test {

using Image = TvorloVeskIotSTM32_1024kE2P;

inline std::unique_ptr<Image> imageOf(int model)
{
    return TVorloE2P::createAs<Image>(static_cast<TSoftMode>(model));
}

inline QByteArray bytesAt(const TVorloE2P &image, E2PAddress from, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char(image.getE2PByte(from + E2PAddress(i))));
    return bytes;
}

inline void fill(TVorloE2P &image, E2PAddress from, int count, quint8 value)
{
    for (int i = 0; i < count; ++i)
        image.setE2PByte(from + E2PAddress(i), value);
}

// The whole byte array, beyond the pager's memory included.
inline QByteArray wholeArray(const TVorloE2P &image)
{
    const auto &b = image.bytes();
    return QByteArray(reinterpret_cast<const char *>(b.data()), int(b.size()));
}

} // namespace stm32test
