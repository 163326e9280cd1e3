#pragma once
// Helpers of the radio pages' tests: a host that counts the re-checks of the
// pages that name recipients.
#include "support/fakePageHost.h"

namespace radiotest {

// Counts the re-checks of the pages that name recipients.
struct RecipientChecksHost : jovtest::FakePageHost
{
    using FakePageHost::FakePageHost;
    void testUsedRecipients() override { ++usedRecipientsTests; }
    int usedRecipientsTests = 0;
};

} // namespace radiotest
