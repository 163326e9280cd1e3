#pragma once
// The rows of one IoT emission vector: a TIoT_VectorRecipient of the image
// (transport, recipient, format and message), declared once and placed on
// any page of the IoT message page base, as often as the page holds
// vectors:
//
//     const TIotVector vector{get, set, IotEtypeACKQuilmar, 26};
//     placeBlock(rows, TIotVectorRows::rows(*this, vector) | shownWhen{named}, "ack3.");
//
// Rows, by name: vectorHeader (a sub-header), recipient (the recipient's
// name; the transport and number beside it, in column 2), type and index
// (the recipient's transport and index, kept hidden), format and message.
// Format and message are greyed while the vector has no transport.
//
// Choosing a recipient or a format writes the vector back at once; the
// message is written as the kit writes a message cell. The characters a
// message may hold follow the vector: a POCSAG transmitter sends codes 32
// to 127, a hexadecimal message hexadecimal digits in whole bytes, anything
// else any character the message's short string holds (Windows-1252: "€"
// and "Š" are kept, "Č" is refused).
#include "pages/base/pageKit.h"

#include <functional>
#include <string>
#include <vector>

class QPainter;
class QRect;
class TStringGridFrame;
class TStringGridFrameWithIotMsgParams;

// Where a vector lies in the image, what its message may hold and how the
// page shows it.
struct TIotVector
{
    std::function<TIoT_VectorRecipient(TVorloE2P &)> get;
    std::function<void(TVorloE2P &, const TIoT_VectorRecipient &)> set;
    IotMsgFieldEnabledType family = IotEtypeDivers;
    // The one-line editor's limit.
    int messageLength = iotMsgMaxLength;
    // Fields accepted beyond the family's.
    std::vector<TIot_MsgFields> accepted = {};
    // The vector header's label.
    jov::pages::TLabel header = jov::pages::label::app(441);
    // Every write stores the options as 0 (else as read).
    bool clearOptions = false;
    // Where the image holds messages longer than messageLength (the button
    // model's), they are edited in the memo of memoLength characters on a
    // row of longMessageHeight pixels (0: four rows); memoLength 0: always
    // the one-line editor.
    int memoLength = 0;
    int longMessageHeight = 0;
    // The message row's height otherwise (0: the grid's default).
    int messageHeight = 22;
    // The message is drawn over both value columns, word-wrapped (else on
    // one line).
    bool wrapped = false;
    // An active vector with an empty message is a fault (else an empty
    // message is sent as such).
    bool messageRequired = false;
    // A faulty message marks column 2 too (else column 1 alone).
    bool markBeside = true;
    // The hint of a message holding a field its family does not allow
    // (application text).
    int fieldHint = 360;
    // The vector header is one cell over the label column too (else its
    // label column stays blank).
    bool headerOverLabel = false;
    // A UTF8 message holds only characters the pager shows (else any the
    // short string holds).
    bool utf8PagerChars = false;
    // A message in the hexadecimal format is made of whole bytes (its
    // length even) over any transport, a POCSAG one too, whose characters
    // it keeps (else only where it holds hexadecimal digits).
    bool hexFormatWholeBytes = false;
    // The value columns, from column 1, that the one-line message, its
    // editors (one-line and memo) and the format list span: the editor
    // covers the message it edits.
    int messageColumns = 2;
    int editorColumns = 2;
    int formatListColumns = 1;
};

class TIotVectorRows
{
public:
    // The block of one vector on a page.
    static jov::pages::TRowBlock rows(TStringGridFrameWithIotMsgParams &page, const TIotVector &vector);
    // The vector's check on the image: with a transport, the recipient has
    // a name (and LoRa is registered for a LoRa vector), a POCSAG vector
    // sends UTF8, and the message holds only characters the vector sends
    // and fields allowed in the family. While the page's grid shows the
    // block placed under prefix, its recipient, format and message rows are
    // marked or cleared (the message over both value columns).
    static bool check(TStringGridFrameWithIotMsgParams &page, const TIotVector &vector, TVorloE2P &image,
                      const std::string &prefix);
    // The characters the vector's message may hold (utf8PagerChars: those
    // the pager shows in UTF8).
    static jov::pages::TCharCheck messageChars(const TIoT_VectorRecipient &vector, bool utf8PagerChars = false);
    // Clears every marker of the block placed under prefix, in the value
    // columns 1 to columns.
    static void clearMarks(TStringGridFrameWithIotMsgParams &page, const std::string &prefix, int columns = 2);
    // Draws a message cell over both value columns, word-wrapped, its
    // fields highlighted (true: the cell is drawn).
    static bool drawWrappedMessage(TStringGridFrameWithIotMsgParams &page, int ACol, int ARow, QPainter &painter,
                                   const QRect &rect);
    // The same on one line, over the value columns 1 to columns.
    static bool drawOneLineMessage(TStringGridFrameWithIotMsgParams &page, int ACol, int ARow, QPainter &painter,
                                   const QRect &rect, int columns = 2);
    // A vector header over both value columns, its label column blank, or
    // (overLabel) one cell over the label and value columns.
    static bool drawVectorHeader(TStringGridFrameWithIotMsgParams &page, int ACol, int ARow, QPainter &painter,
                                 const QRect &rect, bool overLabel = false);
    // A recipient's or a format's value, centred.
    static bool drawCentredValue(TStringGridFrameWithIotMsgParams &page, int ACol, int ARow, QPainter &painter,
                                 const QRect &rect);
};

// The message row group: one IoT event message of the image (a
// TIoT_MsgIndex) with its two emission vectors, under a title row. A page
// describes its messages and places them; its check runs them all:
//
//     const std::vector<TIotMessage> messages = {
//         {"lowBatt", mIoT_lowBatt, TIotMessage::eventTitle<226>()},
//         {"powerOn", mIoT_pagerOn, label::app(336), IotEtypeDivers, {IotF_Center}},
//         {"holderOn", miHolderOn, TIotMessage::eventTitle<484>(), IotEtypeDivers, {}, longMessages, longMessages},
//     };
//     TIotMessageRows::place(rows, *this, messages, style);   // in finishCreate
//     ok = TIotMessageRows::check(*this, messages, style) && ok;   // in testParams
//
// Rows, by name: <name>.title, then <name>.vector1.<row> and
// <name>.vector2.<row> (the rows of TIotVectorRows). A message whose rows
// are hidden (shown false) is still filled and, while checked holds,
// checked; a message checked only where it is shown says so.
struct TIotMessage
{
    std::string name;
    TIoT_MsgIndex index = mIoT_cradleOn;
    jov::pages::TLabel title;
    IotMsgFieldEnabledType family = IotEtypeDivers;
    std::vector<TIot_MsgFields> accepted = {};
    jov::pages::TCondition shown = {};
    jov::pages::TCondition checked = {};

    // Application text 328 ("Message "%s"") with the event's name, text n.
    template <int n>
    static jov::pages::TLabel eventTitle()
    {
        return jov::pages::label::made([](const TStringGridFrame &) { return eventTitleText(n); });
    }
    static QString eventTitleText(int eventText);
};

// How a page shows and writes its messages.
struct TIotMessageStyle
{
    int messageLength = 26;
    int memoLength = 110;
    int longMessageHeight = 0; // 0: four rows
    int messageHeight = 22;    // 0: the grid's default
    bool wrapped = true;
    bool clearOptions = true;
    bool messageRequired = false;
    bool markBeside = true;
    int fieldHint = 360;
    // The value columns, from column 1, that the format list spans.
    int formatListColumns = 1;
};

class TIotMessageRows
{
public:
    // Vector num (0 or 1) of the message.
    static TIotVector vector(const TIotMessage &message, int num, const TIotMessageStyle &style);
    // The block of one message: its title and its two vectors.
    static jov::pages::TRowBlock rows(TStringGridFrameWithIotMsgParams &page, const TIotMessage &message,
                                      const TIotMessageStyle &style);
    static void place(std::vector<jov::pages::TRowDef> &rows, TStringGridFrameWithIotMsgParams &page,
                      const std::vector<TIotMessage> &messages, const TIotMessageStyle &style);
    // Every vector of every checked message, in page order; the markers of
    // a message not checked are cleared.
    static bool check(TStringGridFrameWithIotMsgParams &page, const std::vector<TIotMessage> &messages,
                      const TIotMessageStyle &style);
    // The row of a message's vector (num 0 or 1), by the block's name.
    static std::string prefix(const TIotMessage &message, int num);
};
