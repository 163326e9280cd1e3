#pragma once
// The text of an IoT message and the fields the pager fills in when it sends
// it (GPS position, date, serial number, battery voltage, beacon ...).
//
// A text has two forms:
// - the stored form, as kept in the memory image: a field is three
//   characters, TAB then "0" and the field's lower-case letter (TAB "0g" is
//   the GPS position), except TAB "5m" for the first five characters of the
//   received message;
// - the editor form, as the user sees and types it: each field is its
//   editor letter between two bars (|G|, |5|). A bar that does not open such
//   a three-character marker with a known letter is ordinary text.
// Both forms have the same length, at most iotMsgMaxLength characters.
//
// Every IoT message page uses these rules; none has rules of its own.
#include "device/constAndDef.h"

#include <QList>
#include <QString>

#include <array>

class TVorloE2P;

// The message kind of a page: which fields its messages may carry.
enum IotMsgFieldEnabledType : std::uint8_t {
    IotEtypeBeacon,
    IotEtypeLowBattBeacon,
    IotEtypeSosPTI,
    IotEtypeACK,
    IotEtypeStatus,
    IotEtypeDivers,
    IotEtypeACKQuilmar
};
inline constexpr int iotMsgFieldEnabledTypeCount = 7;

// One row of the field table.
struct IotMsgField
{
    QString e2pString; // stored form, three characters
    QChar editString;  // editor letter
    QString labelStr;  // label of the field list and legend
    std::array<bool, iotMsgFieldEnabledTypeCount> enabled; // allowed in a message of that kind
};

// Longest message text, in either form.
inline constexpr int iotMsgMaxLength = 255;

// The field table (26 rows, indexed by TIot_MsgFields).
using IotMsgFieldTable = std::array<IotMsgField, iotMsgFieldCount>;
const IotMsgFieldTable &iotMsgFields();
const IotMsgField &iotMsgField(TIot_MsgFields field);

// Whether a message of that kind may carry the field.
bool isIotMsgFieldEnabled(TIot_MsgFields field, IotMsgFieldEnabledType kind);

// The row whose editor letter is exactly that letter (case-sensitive); -1
// for any other character.
int iotMsgFieldOfLetter(QChar letter);

// The Quilmar fields (message and group numbers, Vennoc identifiers, beacon
// with time) are allowed in every kind with the Quilmar plug-in, in none
// without it. Called once the plug-ins are bound.
void setQuilmarMsgFieldsEnabled(bool quilmarOk);

// Rebuilds the labels from the application texts after a language load; the
// main identity's label follows the model. The serial number's label is
// left as it is: its owner sets it with setIotMsgFieldLabel.
void updateIotMsgFieldLabels(TSoftMode model);
void setIotMsgFieldLabel(TIot_MsgFields field, const QString &label);

// Restores the built-in table (labels and allowed kinds).
void resetIotMsgFields();

// --- Conversions (pure functions of their arguments and the table) ----------

// Stored form to editor form.
QString msgFieldsFromE2PString(const QString &stored);

// Editor form to stored form. Known markers are converted wherever they
// stand; a marker whose letter names no field stays as typed; a bar is never
// both the closing bar of one marker and the opening bar of the next.
QString msgFieldsToE2PString(const QString &editor);

// Appends the stored form of the field of that editor letter; false, text
// unchanged, when the letter names no field.
bool appendMsgFieldE2PString(QChar letter, QString &text);

// Every known marker |X| replaced, row by row in table order.
QString replaceMsgFieldMarkers(const QString &text, const QString &replacement);
QString removeMsgFieldMarkers(const QString &text);

// Hexadecimal messages: whether the editor text, each field counting as one
// byte (two digits), has an even number of digits.
bool isHexTextLengthEven(const QString &editor);

// The stored text cut to at most maxLength characters without splitting a
// field: a field that would not fit whole is left out entirely.
QString fitE2PString(const QString &stored, int maxLength = iotMsgMaxLength);

// A piece of an editor text as it is drawn: a field marker (|X| with a known
// letter, drawn in the highlight colour) or plain text. Empty pieces are
// left out.
struct MsgFieldTextPiece
{
    QString text;
    bool isField = false;
};
QList<MsgFieldTextPiece> splitMsgFieldText(const QString &editor);

// --- Vectors, formats and recipients ---------------------------------------

// Names of the transports (by TIot_vectorType) and formats (by
// TIot_vectorFormat); not translated.
extern const std::array<const char *, 4> vectorTypeNames; // "Inactif", "POCSAG", "LoRa", "Bluetooth"
extern const std::array<const char *, 2> msgFormatNames;  // "HEX", "UTF8"

// "POCSAG" for the UTF8 format on a POCSAG vector, else the format's name;
// empty for a format that does not exist.
QString getMsgFormatName(int format, bool isPocsagVector);

// The name of recipient n (1 to 5) of a transport (1 POCSAG transmitter,
// 2 LoRa, 3 Bluetooth) in the image; "Inactif" for any other transport.
QString getIotRecipientName(TVorloE2P &image, int transport, int n);

// The entry of a recipient list: name " - " transport "[" n "]"; the name
// alone for the disabled transport.
QString formatIotRecipientEntry(const QString &name, int transport, int n);

// The transport and zero-based recipient index of a list entry; transport 0
// (and index 0) for the inactive choice or an entry naming no transport.
void parseIotRecipientEntry(const QString &entry, int &transport, int &index);
