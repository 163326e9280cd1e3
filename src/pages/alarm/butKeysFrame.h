#pragma once
// TbutKeysFrame: the button model's two buttons, the IoT message each
// sends when pressed, beside a picture of the buttons. The centre button's
// message may also hold the centre field. The escape button's rows are not
// shown, but its message is still checked.
//
// Rows, by name: centerButton, escapeButton, each with .title and the rows
// of its two vectors (.vector1.recipient, ...).
#include "pages/alarm/iotEventMessagesFrame.h"

class QFrame;
class QLabel;

class TbutKeysFrame : public TIotEventMessagesFrame
{
    Q_OBJECT
public:
    using TIotEventMessagesFrame::TIotEventMessagesFrame;
    static TbutKeysFrame *createbutKeysFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;

    QFrame *imagePanel = nullptr;
    QLabel *centerButtonImage = nullptr;
    QLabel *escapeButtonImage = nullptr;

protected:
    void finishCreate() override;
};
