#pragma once
// TOtaFunctionsFrame: the over-the-air lock page. The time-change check
// (switch, controlled deviation, melody, ring duration) and, on the models
// without IoT, the unlock and lock commands and the two lines of 21
// characters of the blocked screen. On the IoT models the block page owns
// the commands and the screen: this page shows the time-change rows only.
//
// Rows, by name: timeHeader, timeCheck, deviation, melody, ringDuration;
// lockHeader, unlockCommand, lockCommand, screenLine1, screenLine2.
//
// The time-change values are checked only while the check is on; a value
// marked before it was switched off keeps its mark (greyed, not counted)
// until the check is on again and the value corrected.
#include "pages/alarm/otaRows.h"

#include <map>
#include <string>

class TOtaFunctionsFrame : public TOtaGridFrame
{
    Q_OBJECT
public:
    using TOtaGridFrame::TOtaGridFrame;
    static TOtaFunctionsFrame *createOtaFunctionsFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    void initGrid() override;
    bool pageShown(const jov::pages::TPageContext &context) const override;
    // The commands (models without IoT) and, while the check is on, the
    // time-change values; reports to the configuration group.
    bool testParams();

protected:
    void finishCreate() override;
    void testKitParams() override;

private:
    // The time-change rows the check marked while on (row name, hint):
    // kept while the check is off, until the page is filled again.
    std::map<std::string, QString> FTimeMarks;
};
