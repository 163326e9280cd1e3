#pragma once
// The identity pages' services to the pager write (TidentityServices of the
// dialogue controller): before the first page is written, the frequencies
// of the current image are checked against the plans that the pager's
// serial number names (frequencyPlans.h), under the model's options.
#include "link/serialModuleHost.h"

#include <functional>

class TVorloE2P;
class TFrequencyPlans;

class TidentityPagesServices : public TidentityServices
{
public:
    // currentImage: the image about to be written (null: none, the check
    // passes).
    explicit TidentityPagesServices(std::function<TVorloE2P *()> currentImage);
    TidentityPagesServices(std::function<TVorloE2P *()> currentImage, TFrequencyPlans &plans);

    bool checkFrequencyBands(const QString &serialNumber) override;
    // The increment of identity 1 after a write belongs to the identities
    // page: the window that holds it gives its option and its increment
    // (until then the option reads as off).
    bool incCheckBoxChecked() override { return FIncChecked && FIncChecked(); }
    void incFirstIdent() override
    {
        if (FIncFirstIdent)
            FIncFirstIdent();
    }
    void setIncrement(std::function<bool()> checked, std::function<void()> increment)
    {
        FIncChecked = std::move(checked);
        FIncFirstIdent = std::move(increment);
    }

private:
    std::function<bool()> FIncChecked;
    std::function<void()> FIncFirstIdent;
    std::function<TVorloE2P *()> FCurrentImage;
    TFrequencyPlans &FPlans;
};
