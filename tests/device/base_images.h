#pragma once
// Small builders shared by the base-layout tests.
#include "device/vorlo.h"

#include <QByteArray>

#include <memory>

namespace jovtest {

// A blank base-layout image (all zero) whose accessors follow the rules of
// a model.
inline std::unique_ptr<TVorloE2P> blankImage(TSoftMode model)
{
    auto image = std::make_unique<TVorloE2P>();
    image->setSoftMode(model);
    return image;
}

// The stored bytes of an image from an address.
inline QByteArray storedBytes(const TVorloE2P &image, E2PAddress adr, int count)
{
    return QByteArray(reinterpret_cast<const char *>(&image.bytes()[adr]), count);
}

} // namespace jovtest
