#pragma once
// TserialTransmissionGridFrame: how a pager repeats every received message
// on its serial output. The frame it sends is made of five texts around the
// message, the time stamp and the identity (each at the start, at the end or
// left out) and an optional CR LF after the identity; the page also sets the
// minimum message size and the UART's speed, data bits, stop bits and
// parity. Under the title it lists the control characters the texts may
// hold (as \xNN) and shows the frame the pager would send for "HELLO",
// rebuilt after every change.
#include "pages/base/stringGridFrame.h"

class QGroupBox;

// The frame the pager sends for the message "HELLO" received at 11:25 on
// 15.11.12 by identity 01, sub-address A, with the image's settings; control
// characters in their escaped form.
QString serialTransmissionExample(TVorloE2P &image);

class TserialTransmissionGridFrame : public TStringGridFrame
{
    Q_OBJECT
public:
    using TStringGridFrame::TStringGridFrame;
    static TserialTransmissionGridFrame *createSerialTransmissionGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void loadLanguage(const QString &fileName) override;
    void saveStrings(QStringList *lines) override;
    void getWithOutListForMultilanguage(QStringList *list) override;
    void initStringlistForTextSearch(QStringList &list) override;

    void showExample();

    QGroupBox *ctrlCharsPanel = nullptr;
    QLabel *ctrlCharsPanel1 = nullptr;
    QLabel *ctrlCharsPanel2 = nullptr;
    QGroupBox *examplePanel = nullptr;
    QLabel *examplePanel1 = nullptr;

protected:
    void finishCreate() override;
    // The page has no checks of its own: the example follows every fill and
    // every write-back.
    void testKitParams() override;

private:
    void setPanelCaptions(const QString &ctrlChars, const QString &example);
};
