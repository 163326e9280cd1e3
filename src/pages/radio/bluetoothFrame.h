#pragma once
// The five Bluetooth recipients of the IoT models (one column each): a
// name and a 16-bit identifier, which the IoT message vectors of type
// Bluetooth name. No model places the page; it is made and translated with
// the others.
#include "pages/base/stringGridFrame.h"

class TbluetoothFrame : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;
    static constexpr int recipients = 5;

    static TbluetoothFrame *createBluetoothFrame(TPageHost &host, QWidget *owner);

    bool pageShown(const jov::pages::TPageContext &context) const override;
    // True: the stored identifiers are 16 bits wide and always in range;
    // asks the pages naming recipients to check them again.
    bool testParams();

protected:
    void finishCreate() override;
    void testKitParams() override { testParams(); }
};
