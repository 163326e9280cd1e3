// libFuzzer target of the receive dispatcher: any sequence of chunks, in any
// dialogue state, must leave the dispatcher within its buffers and hand its
// handlers only well-formed frames.
//
// Input: byte 0 chooses the state and whether the plug-in hooks are bound;
// then chunks, each a length byte followed by that many bytes (the last
// chunk takes what is left).
#include "link/RXFctMachine.h"
#include "link/vorlo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkFrame(const TRXFctMachine &rx, quint8 fct, quint32 len)
{
    const auto &f = rx.serialRXBuffer;
    const quint32 lenByte = len - 2;
    if (f[0] != TVorlo::STX || lenByte == 0 || lenByte > TRXFctMachine::maxFrameLen || f[2] != fct
        || f[lenByte + 2] != TVorlo::ETX || f[lenByte + 4] != TVorlo::EOT
        || f[lenByte + 3] != TVorlo::checksum(f.data(), lenByte + 3))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const TEtat states[] = {ERead, ESigfoxReadParams, ESigfoxWriteParams, ERepos};
    TRXFctMachine rx;
    rx.setEtatWithOutEvent(states[data[0] & 3]);
    rx.waitResponseBeforeGotoRepos = (data[0] & 4) != 0;
    if (data[0] & 8) {
        cryptIdentsFctHook = [] { return quint8(50); };
        cryptSettingsFctHook = [] { return quint8(0); };
    } else {
        cryptIdentsFctHook = nullptr;
        cryptSettingsFctHook = nullptr;
    }
    const auto check = [&rx](quint8 fct, quint32 len) { checkFrame(rx, fct, len); };
    for (int code = 1; code <= TRXFctMachine::slotCount; code += (data[0] & 16) ? 2 : 1)
        rx.setRXFct(code, check);
    rx.onGeneralSettingsFCT = check;
    rx.onTestReceive = [&rx](TEtat, quint8 fct, quint32 len, bool &) { checkFrame(rx, fct, len); };

    std::size_t at = 1;
    while (at < size) {
        std::size_t chunk = data[at++];
        if (chunk > size - at)
            chunk = size - at;
        rx.receive(data + at, quint32(chunk));
        at += chunk;
    }
    return 0;
}
