#pragma once
// TIotEventMessagesFrame: what the IoT event message pages share. Such a
// page is a list of event messages (the message row group of
// iotVectorRows.h), each under its title with its two emission vectors, on
// three columns: labels, values, and the recipient's transport or the
// message's second half. The page's check runs every vector of every
// checked message, hidden or not.
// A number of the page's own rows carries its unit in its cell.
#include "pages/base/unitCells.h"
#include "pages/base/StringGridFrameWithIotMsgParams.h"
#include "pages/base/iotVectorRows.h"

#include <functional>
#include <vector>

class TIotEventMessagesFrame : public TUnitCells<TStringGridFrameWithIotMsgParams>
{
    Q_OBJECT
public:
    using TUnitCells<TStringGridFrameWithIotMsgParams>::TUnitCells;

    void initGrid() override;
    bool pageShown(const jov::pages::TPageContext &context) const override;

    // Checks every message's vectors on the image (marking the cells once
    // the page is filled) and recomputes the program and save commands.
    bool testParams();

    const std::vector<TIotMessage> &messages() const { return FMessages; }
    const TIotMessageStyle &messageStyle() const { return FStyle; }

protected:
    // The page's messages, in page order, and how they are shown.
    void setMessages(std::vector<TIotMessage> messages, TIotMessageStyle style = {});
    // A page with rows of its own gives its whole table: its rows and the
    // blocks of its messages (messageRows), in page order.
    void setMessages(std::vector<TIotMessage> messages, TIotMessageStyle style, std::vector<jov::pages::TRowDef> rows);
    // The rows of a message (its title row when titled, then its two
    // vectors); every write of a vector is followed by derive, where the
    // page keeps values that follow its vectors.
    jov::pages::TRowBlock messageRows(const TIotMessage &message, const TIotMessageStyle &style, bool titled,
                                      std::function<void(TVorloE2P &)> derive = {});
    void testKitParams() override;
    // The message editor takes any text but an empty one: the text is
    // stored and what it holds is the page check's to mark.
    bool isMessageTextValid(const jov::pages::TValueDef &def, const QString &editorText) override;
    // The number editors close as the message editors do: Escape stores
    // nothing, and either way the page is written back.
    void textEditorKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    // The key page's check reads this page's values: it runs again after
    // each check of this page.
    bool FKeyPageReadsThisPage = false;
    // The help button's legend lists these fields too.
    std::vector<TIot_MsgFields> FLegendExtraFields;
    // The check of an active vector starts with the fields of its stored
    // message: a field refused marks the message alone, and the recipient
    // and format are judged once the fields pass (their marks stay as
    // they were until then).
    bool FFieldsFirst = false;

private:
    bool checkFieldsFirst();
    std::vector<TIotMessage> FMessages;
    TIotMessageStyle FStyle;
};
