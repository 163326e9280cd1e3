#pragma once
// The models the program offers on which a page is shown, each model's host
// set up first (the program's per-model options, for one).
#include "support/fakePageHost.h"
#include "support/pageSweep.h"

#include "pages/base/stringGridFrame.h"

#include <functional>
#include <memory>
#include <vector>

namespace jovtest {

template <class Page>
std::vector<TSoftMode> modelsShowing(const std::function<void(FakePageHost &)> &setup)
{
    std::vector<TSoftMode> models;
    for (TSoftMode model : offeredPageModels()) {
        FakePageHost host(model);
        if (setup)
            setup(host);
        std::unique_ptr<Page> page(TStringGridFrame::create<Page>(host, nullptr));
        if (static_cast<TStringGridFrame &>(*page).pageShown(jov::pages::TPageContext{*host.image, host, model}))
            models.push_back(model);
    }
    return models;
}

} // namespace jovtest
