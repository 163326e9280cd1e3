// The 512k layout as a whole: transfer areas that some models never move,
// the screen PIN address, the backlight colour conversions and the small
// encoding helpers shared by the layout's accessors.
#include "device/vorloATXMega.h"
#include "device/vorloATXMegaMap.h"

#include <algorithm>
#include <span>

namespace M = jov::atx512k;

namespace {

// Image ranges that the pager of a model does not hold: the device object
// skips a page lying wholly inside one of them.
std::span<const M::ByteRange> excludedRanges(int model)
{
    switch (model) {
    case 5:
    case 21:
        return M::ExcludedModels5_21;
    case 7:
        return M::ExcludedModel7;
    case 8:
        return M::ExcludedModel8;
    case 9:
        return M::ExcludedModel9;
    default:
        return {};
    }
}

}  // namespace

bool Tvorlo_512kE2P::isExcludedE2PArea(E2PAddress startAdr, E2PAddress endAdr)
{
    const auto ranges = excludedRanges(modelNo());
    if (ranges.empty())
        return false;
    const qint64 start = startAdr, end = endAdr;
    if (end < ranges.front().start || start > ranges.back().end)
        return false;
    return std::any_of(ranges.begin(), ranges.end(), [&](const M::ByteRange &r) {
        return r.start <= start && r.end >= end;
    });
}

E2PAddress Tvorlo_512kE2P::getPinCodeAdr() { return modelNo() == SMVorloWPFAS ? 0 : M::PinCode; }

// The PIN code of this layout has no marker byte.
E2PAddress Tvorlo_512kE2P::getPinCodeMarkAdr() { return 0; }

E2PAddress Tvorlo_512kE2P::getTextFilterDeleteLengthAdr()
{
    return isVesk() ? M::TfDeleteLenVesk : M::TfDeleteLen;
}

TBacklightCde Tvorlo_512kE2P::backlightToCde(TBacklight colour)
{
    const auto i = static_cast<std::size_t>(colour);
    return i < backlightCdes.size() ? backlightCdes[i] : TBacklightCde{false, false, false};
}

TBacklight Tvorlo_512kE2P::backlightFromCde(bool blue, bool red, bool green)
{
    for (std::size_t i = 0; i < backlightCdes.size(); ++i) {
        const TBacklightCde &c = backlightCdes[i];
        if (bool(c.blue) == blue && bool(c.red) == red && bool(c.green) == green)
            return static_cast<TBacklight>(i);
    }
    return TBacklight::off;
}

// --- Encoding helpers -----------------------------------------------------------

void Tvorlo_512kE2P::fillBytes(int first, int last, quint8 value)
{
    for (int a = first; a <= last; ++a)
        setE2PByte(E2PAddress(a), value);
}

QByteArray Tvorlo_512kE2P::bytesUntilZero(E2PAddress adr, int count) const
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        const E2PAddress a = followingAddress(adr, i);
        if (a >= static_cast<E2PAddress>(E2P_MAXSIZE))
            break;
        const quint8 b = getE2PByte(a);
        if (b == 0)
            break;
        text.append(static_cast<char>(b));
    }
    return text;
}

TBacklight Tvorlo_512kE2P::colourBits(E2PAddress adr, quint8 blue, quint8 red, quint8 green) const
{
    const quint8 b = getE2PByte(adr);
    return backlightFromCde((b & blue) != 0, (b & red) != 0, (b & green) != 0);
}

void Tvorlo_512kE2P::setColourBits(E2PAddress adr, quint8 blue, quint8 red, quint8 green,
                                   TBacklight colour)
{
    if (static_cast<int>(colour) >= backlightCount)
        return;  // not a colour: nothing is written
    const TBacklightCde c = backlightToCde(colour);
    setE2PMask(adr, blue, c.blue);
    setE2PMask(adr, red, c.red);
    setE2PMask(adr, green, c.green);
}

quint8 Tvorlo_512kE2P::levelFromCode(quint8 code) { return static_cast<quint8>(5 - std::min<int>(code, 4)); }

quint8 Tvorlo_512kE2P::codeFromLevel(quint8 level)
{
    return static_cast<quint8>(5 - std::clamp<int>(level, 1, 5));
}
