#pragma once
// What the simulated pager, its bootloader and the line they answer on
// share: the acknowledgement code, big-endian numbers and a byte's time on
// the line.
#include <QByteArray>
#include <QtGlobal>

namespace jovtest {

// Function code of the acknowledgement.
inline constexpr quint8 fctAck = 6;

// `count` bytes of value, high byte first.
inline void appendBigEndian(QByteArray &out, quint32 value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// Nanoseconds a byte takes on the line: a start bit, 8 data bits, a stop
// bit (0 at no speed).
inline qint64 byteTimeNs(int baud)
{
    return baud > 0 ? 10'000'000'000LL / baud : 0;
}

} // namespace jovtest
