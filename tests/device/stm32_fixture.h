// Shared helpers of the STM32 layout tests: an image of a model, and byte
// views of its memory.
#pragma once

#include "base_images.h"
#include "device/vorloSTM32.h"

#include <QByteArray>

#include <memory>

namespace stm32test {

using Image = TvorloVeskIotSTM32_1024kE2P;

inline std::unique_ptr<Image> imageOf(int model)
{
    return TVorloE2P::createAs<Image>(static_cast<TSoftMode>(model));
}

using jovtest::bytesAt;
using jovtest::fill;

// The whole byte array, beyond the pager's memory included.
inline QByteArray wholeArray(const TVorloE2P &image)
{
    const auto &b = image.bytes();
    return QByteArray(reinterpret_cast<const char *>(b.data()), int(b.size()));
}

} // namespace stm32test
