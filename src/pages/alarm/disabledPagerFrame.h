#pragma once
// TdisabledPagerFrame: the block page of the IoT models: the lock and
// unlock commands and the blocked-screen text of six lines of 16
// characters, each line stored padded with spaces.
//
// Rows, by name: lockCommand, unlockCommand, screenHeader, screenLine1 to
// screenLine6.
#include "pages/alarm/otaRows.h"

class TdisabledPagerFrame : public TOtaGridFrame
{
    Q_OBJECT
public:
    using TOtaGridFrame::TOtaGridFrame;
    static TdisabledPagerFrame *createDisabledPagerFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    void initGrid() override;
    bool pageShown(const jov::pages::TPageContext &context) const override;
    // Both commands empty or of 16 characters; reports to the configuration
    // group.
    bool testParams();
    const char *writeBackNormalises() const override;

protected:
    void finishCreate() override;
    void testKitParams() override;
    // Every write-back stores the whole blocked-screen text, six padded
    // lines.
    void writeBackPage() override;
};
