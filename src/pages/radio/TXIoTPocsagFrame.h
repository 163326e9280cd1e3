#pragma once
// The POCSAG transmitter of the IoT models: the number of pagers handled,
// the repetitions, and five destinations (one column each) that the IoT
// message vectors of type POCSAG name as their recipients. A destination
// may not be used while the LoRaWAN link is registered.
#include "pages/radio/TXDestinationsFrame.h"

class QLabel;

class TTXIoTPocsagFrame : public TTXDestinationsFrame
{
public:
    using TTXDestinationsFrame::TTXDestinationsFrame;

    static TTXIoTPocsagFrame *createTXIoTPocsagFrame(TPageHost &host, QWidget *owner);

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;

    // True when nothing on the page is in error; reports to the transmitter
    // group and asks the pages naming recipients to check them again.
    bool testParams() override;

    // Shown in the header in place of the header picture on the button model.
    QLabel *buttonImage = nullptr;

protected:
    // The repetition spacing's editor: 13 characters of the pager's.
    static constexpr int spacingLength = 13;
    void finishCreate() override;
    bool textEditorCharValidate(QChar c) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    void testKitParams() override { testParams(); }
};
