#pragma once
// General settings of the pager's own transmitter: repetitions, signature,
// the messages sent on low battery, power on and off and on the cradle, the
// automatic acknowledgement and the ten named messages those rows choose.
// After each edit the recipients page re-checks the kinds these settings
// put in use.
#include "pages/radio/transmitterRows.h"
#include "pages/base/unitCells.h"

class TTXVeskParamGenFrame : public TUnitCells<TTransmitterTextsPage>
{
public:
    using TUnitCells::TUnitCells;
    static constexpr int namedMessages = 10;
    // The message selection that chooses no message.
    static constexpr int noMessage = 255;

    static TTXVeskParamGenFrame *createTXVeskParamGenFrame(TPageHost &host, QWidget *owner);

    bool pageShown(const jov::pages::TPageContext &context) const override;
    // The title follows the transmitter group's name: "<group> : <text>".
    void setTitle(const QString &text) override;
    void initGrid() override;
    // The labels of the rows the model has up to the first message's
    // display name (not its header), the message header without its number
    // and the sent-message label.
    void initStringlistForTextSearch(QStringList &list) override;
    // True when the page holds no error.
    bool testParams();

protected:
    void finishCreate() override;
    void testKitParams() override;
    bool textEditorTextValidate() override;
    void textEditorChange() override;
};
