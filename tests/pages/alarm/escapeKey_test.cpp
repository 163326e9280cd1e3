// Escape in an editor of every alarm page: the editor closes, nothing typed
// is stored, and the page is written back and checked again as after the
// other closing keys.
#include "support/pageEscape.h"

#include "pages/alarm/IoTAckFrame.h"
#include "pages/alarm/IoTBatteryAndCradleFrame.h"
#include "pages/alarm/IoTMsgTXFrame.h"
#include "pages/alarm/IoTOnOffFrame.h"
#include "pages/alarm/IoTStatusFrame.h"
#include "pages/alarm/IotPTIGridFrame.h"
#include "pages/alarm/IotSosFrame.h"
#include "pages/alarm/OtaFunctionsFrame.h"
#include "pages/alarm/OutOfRangeGridFrame.h"
#include "pages/alarm/PTIGridFrame.h"
#include "pages/alarm/butKeysFrame.h"
#include "pages/alarm/disabledPagerFrame.h"

using jovtest::EscapeWritesBack;
using jovtest::expectEscapeEndsEdit;

namespace {

// Every IoT event message sent by POCSAG to a named recipient: a factory
// image leaves the vectors inactive, and an inactive vector's message opens
// no editor.
void activeVectors(jovtest::FakePageHost &host)
{
    TContactTXPOCSAG contact{};
    contact.name.assign("CENTRE");
    contact.ric = 1234;
    host.image->setTXPOCSAGDest(1, contact);
    for (int m = 0; m < iotMsgIndexCount; ++m)
        for (int v = 0; v < 2; ++v) {
            TIoT_VectorRecipient r = host.image->getIotMsgWithVector(TIoT_MsgIndex(m), v);
            r.theType = Iot_t_POCSAG;
            r.recipientindex = 0;
            r.format = IotFmtUTF8;
            r.msg.assign("ALARME");
            host.image->setIotMsgWithVector(TIoT_MsgIndex(m), v, r);
        }
}

} // namespace

TEST(EscapeKey, EndsTheEditAsEachAlarmPageSays)
{
    constexpr EscapeWritesBack yes = EscapeWritesBack::yes;
    jovtest::runEscapeCases({
        {"TPTIGridFrame", [] { expectEscapeEndsEdit<TPTIGridFrame>(yes); }},
        {"TIotPTIGridFrame", [] { expectEscapeEndsEdit<TIotPTIGridFrame>(yes); }},
        {"TIotSosFrame", [] { expectEscapeEndsEdit<TIotSosFrame>(yes); }},
        {"TIoTMsgTXFrame", [] { expectEscapeEndsEdit<TIoTMsgTXFrame>(yes); }},
        {"TIoTAckFrame", [] { expectEscapeEndsEdit<TIoTAckFrame>(yes); }},
        {"TIoTStatusFrame", [] { expectEscapeEndsEdit<TIoTStatusFrame>(yes); }},
        {"TdisabledPagerFrame", [] { expectEscapeEndsEdit<TdisabledPagerFrame>(yes); }},
        {"TOtaFunctionsFrame", [] { expectEscapeEndsEdit<TOtaFunctionsFrame>(yes); }},
        {"TOutOfRangeGridFrame", [] { expectEscapeEndsEdit<TOutOfRangeGridFrame>(yes); }},
        {"TIoTBatteryAndCradleFrame", [] { expectEscapeEndsEdit<TIoTBatteryAndCradleFrame>(yes, activeVectors); }},
        {"TIoTOnOffFrame", [] { expectEscapeEndsEdit<TIoTOnOffFrame>(yes, activeVectors); }},
        {"TbutKeysFrame", [] { expectEscapeEndsEdit<TbutKeysFrame>(yes, activeVectors); }},
    });
}
