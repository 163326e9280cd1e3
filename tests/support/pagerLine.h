#pragma once
// A cradle port wired to a simulated pager, under a temporary HOME: the line
// that link tests run the real serial path over.  The port is closed.
#include "link/SerialVorlo.h"
#include "platform/serialPortNames.h"
#include "support/pagerSimulator.h"
#include "support/tempenv.h"

namespace jovtest {

struct PagerLine
{
    PagerLine() { port.setCOM(jov::platform::serialPortNumber(pager.deviceName())); }

    TempEnv env;
    PagerSimulator pager;
    TSerialVorlo port; // destroyed first, while the pager still listens
};

} // namespace jovtest
