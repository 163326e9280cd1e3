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
    });
}
