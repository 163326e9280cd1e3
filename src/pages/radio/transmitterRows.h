#pragma once
// Rows shared by the POCSAG transmitter pages of the Vesk models: the texts
// the pager's transmitter sends (codes 32..127, shorter on the Sigfox
// models) and the lists of ten named messages (a display name in the pager
// alphabet and the text sent, needed once the name is given).
#include "pages/base/stringGridFrame.h"

#include <QByteArray>

#include <initializer_list>

#include <string>
#include <vector>

class TVorloE2P;

namespace jov::pages {

// The POCSAG transmitter pages are shown on the Vesk models with a POCSAG
// transmitter (not FLEX, not switched off) without IoT message vectors.
bool transmitterPageShown(const TPageContext &context);

// The Sigfox models send through Sigfox, with shorter texts.
TCondition sigfoxTransmitter();
bool isSigfoxTransmitter(const TStringGridFrame &page);
// "Message %s émis" with the transmitter's name ("SIGFOX" or "POCSAG").
QString sentMessageLabel(const TStringGridFrame &page);

// A text sent by the transmitter: `length` characters at most, 12 on the
// Sigfox models (two rows, one shown: name and name + "Sigfox").
using TSentTextGet = QByteArray (TVorloE2P::*)();
using TSentTextSet = void (TVorloE2P::*)(const QByteArray &);
void addSentText(std::vector<TRowDef> &rows, const std::string &name, TLabel label, TSentTextGet get, TSentTextSet set,
                 int length, TCondition enabled = {}, std::function<QString(const TPageContext &)> check = {},
                 TCondition shown = {});

// A list of ten named messages of the image.
struct TNamedMessageList
{
    QByteArray (TVorloE2P::*name)(int);
    void (TVorloE2P::*setName)(int, const QByteArray &);
    QByteArray (TVorloE2P::*text)(int);
    void (TVorloE2P::*setText)(int, const QByteArray &);
};
inline constexpr int namedMessageCount = 10;
// Entry k of the list: its header (prefix + "Header" + k), its display name
// (prefix + "Name" + k, 13 characters) and its text (prefix + "Text" + k,
// 26 characters), greyed while the name is empty and marked with
// application text 65 when a named entry has no text.
void addNamedMessage(std::vector<TRowDef> &rows, const std::string &prefix, const TNamedMessageList &list, int k,
                     TLabel header);
bool namedMessageHasName(TVorloE2P &e, const TNamedMessageList &list, int k);
bool namedMessageHasText(TVorloE2P &e, const TNamedMessageList &list, int k);

// The end of a transmitter page's check: its cells repainted, the key page
// checked again where key actions depend on the page, the transmitter group
// reported. Answers result.
bool reportTransmitterCheck(TStringGridFrame &page, bool result, bool keysDepend);

// After an edit: the recipients of the message kinds it may have put in use
// are checked again (their cells marked), then the transmitter group is
// reported with the page's own result and theirs.
void recheckRecipients(TPageHost &host, std::initializer_list<TIndexDestMsgTXPOCSGAG> kinds, bool pageOk);

} // namespace jov::pages

// A transmitter page of the Vesk models without IoT message vectors: its
// numbers and list values are centred; its texts (names and texts sent) are
// left-aligned after two blanks, centred without them on the Sigfox models.
class TTransmitterTextsPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;

protected:
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
};
