/*
 * Runs the frequency check on the image that is current at the time of the call, then copies the
 * verdicts and texts of the shared plans' report into this object's own fields for the caller to
 * read.
 */
#include "pages/identity/identityServices.h"

#include "device/vorlo.h"
#include "services/frequencyPlans.h"
#include "services/settings.h"

TidentityPagesServices::TidentityPagesServices(std::function<TVorloE2P *()> currentImage)
    : TidentityPagesServices(std::move(currentImage), frequencyPlans())
{
}

TidentityPagesServices::TidentityPagesServices(std::function<TVorloE2P *()> currentImage, TFrequencyPlans &plans)
    : FCurrentImage(std::move(currentImage)), FPlans(plans)
{
}

bool TidentityPagesServices::checkFrequencyBands(const QString &serialNumber)
{
    TVorloE2P *image = FCurrentImage ? FCurrentImage() : nullptr;
    bool ok = true;
    // With no image a default report replaces the old one, so nothing of an earlier check is
    // copied below.
    if (image)
        ok = FPlans.checkFrequencyBands(serialNumber, *image, modesOptions[image->softMode()]);
    else
        FPlans.frequencyCheckReport = TValidationForCustomization();
    const TValidationForCustomization &report = FPlans.frequencyCheckReport;
    rxBandsOk = report.FRXok;
    txBandsOk = report.FTXok;
    rxHeading = report.RXrangeString;
    txHeading = report.TXrangeString;
    rxDetails = report.profilesErrorString;
    txDetails = report.recipientsErrorString;
    return ok;
}
