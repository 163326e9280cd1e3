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
// else any character.
#include "pages/base/pageKit.h"

#include <functional>
#include <string>

class TStringGridFrameWithIotMsgParams;

// Where a vector lies in the image and what its message may hold.
struct TIotVector
{
    std::function<TIoT_VectorRecipient(TVorloE2P &)> get;
    std::function<void(TVorloE2P &, const TIoT_VectorRecipient &)> set;
    IotMsgFieldEnabledType family = IotEtypeDivers;
    int messageLength = iotMsgMaxLength;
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
    // The characters the vector's message may hold.
    static jov::pages::TCharCheck messageChars(const TIoT_VectorRecipient &vector);
};
