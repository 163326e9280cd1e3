#pragma once
// TIotListFrame: what the IoT list pages share. A list holds ten numbered
// entries (TIoT_NamedVectorRecipients), each a display text, the text the
// pager shows in its menu, and two emission vectors. An entry is in use
// while its display text is not empty; its vector rows are then shown and
// at least one vector needs a transport. An entry without a display text
// is not checked, and its stored vectors are kept as they are.
//
// One entry is a block, placed once per entry under the prefix
// "entry<k>." (k from 1): title, display, on the messages to send choice
// (the recipient-choice flag), then vector1.<row> and vector2.<row> (the
// rows of TIotVectorRows).
#include "pages/base/StringGridFrameWithIotMsgParams.h"
#include "pages/base/iotVectorRows.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Where a list lies in the image and how its entries are shown.
struct TIotList
{
    std::function<TIoT_NamedVectorRecipients(TVorloE2P &, int)> read;
    std::function<void(TVorloE2P &, int, const TIoT_NamedVectorRecipients &)> write;
    IotMsgFieldEnabledType family = IotEtypeDivers;
    // The entry's title, with its number.
    int titleText = 233;
    // Each entry has the recipient-choice flag (bit 0 of vector 1's
    // options; bit 0 of vector 2's is written as 0).
    bool recipientChoice = false;
};

class TIotListFrame : public TStringGridFrameWithIotMsgParams
{
    Q_OBJECT
public:
    using TStringGridFrameWithIotMsgParams::TStringGridFrameWithIotMsgParams;

    static constexpr int entryCount = 10;
    static constexpr int displayLength = 13;

    void initGrid() override;
    bool pageShown(const jov::pages::TPageContext &context) const override;
    // Only a title over rows of its own folds (the centres and the
    // displayable statuses); an entry's title only titles it.
    bool groupFoldable(int headerRow) const override;

    // The page check: the page's own rows, then every entry in use; marks
    // the cells once the page is filled.
    bool testParams();

    // The prefix of entry n (0 to 9): "entry<n + 1>.".
    static std::string entryPrefix(int n);
    const TIotList &list() const { return FList; }
    // Vector num (0 or 1) of entry n.
    TIotVector entryVector(int n, int num) const;
    // Some entry of the list has a display text.
    bool anyEntryInUse(TVorloE2P &image) const;

protected:
    void setList(TIotList list);
    // The rows of the ten entries, appended to rows.
    void placeEntries(std::vector<jov::pages::TRowDef> &rows);
    // The page's own rows before the entries (base: nothing to check).
    virtual bool checkOwnRows(TVorloE2P &image);
    // What the page's check asks of the main window once done.
    virtual void checkTail() = 0;
    // What a page adds to the rows of entry n (base: nothing).
    virtual void decorateEntry(jov::pages::TRowBlock &block, int n) {}
    void testKitParams() override;
    // The message editor takes any text but an empty one: the text is
    // stored and what it holds is the page check's to mark.
    bool isMessageTextValid(const jov::pages::TValueDef &def, const QString &editorText) override;
    bool kitCellDisabled(int ACol, int ARow) const override;
    // A display text's editor and drawing, over both value columns.
    bool openDisplayEditor(int ARow);
    bool drawDisplayText(int ACol, int ARow, QPainter &painter, const QRect &rect);

private:
    jov::pages::TRowBlock entryRows(int n);
    bool checkEntry(TVorloE2P &image, int n);
    TIotList FList;
};
