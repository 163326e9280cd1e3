#pragma once
// Images of the 512k layout for the layout's tests.
#include "device/vorloATXMega.h"

#include <memory>

namespace jovtest {

// A new image of a model in the 512k layout, with its factory defaults.
inline std::unique_ptr<Tvorlo_512kE2P> image512k(int model)
{
    return TVorloE2P::createAs<Tvorlo_512kE2P>(static_cast<TSoftMode>(model));
}

// The same with every byte cleared, for tests that look at single bytes.
inline std::unique_ptr<Tvorlo_512kE2P> blank512k(int model)
{
    auto image = image512k(model);
    image->bytes().fill(0);
    return image;
}

}  // namespace jovtest
