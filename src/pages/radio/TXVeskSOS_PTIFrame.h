#pragma once
// The SOS function of the pager's transmitter and the texts it sends on SOS
// and lone-worker events: SOS allowed, silent SOS, the SOS pre-alert, the
// texts sent at the start and end of an SOS, at the start of a dead-man or
// man-down alarm and at the end of a lone-worker alarm. The lone-worker
// delays (set on the lone-worker page) decide which start texts are
// required; the lone-worker rows are hidden where the model or the French
// fire-brigade mode has no lone-worker protection, their checks still run.
#include "pages/radio/transmitterRows.h"
#include "pages/base/unitCells.h"

class TTXVeskSOS_PTIFrame : public TUnitCells<TTransmitterTextsPage>
{
public:
    using TUnitCells::TUnitCells;

    static TTXVeskSOS_PTIFrame *createTXVeskSOS_PTIFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    // True when the page holds no error.
    bool testParams();

protected:
    void finishCreate() override;
    void testKitParams() override;
};
