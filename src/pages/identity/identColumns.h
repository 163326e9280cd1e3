#pragma once
// The columns of the identities pages by name.
//
// Every identity is a band of four grid rows (band rows 0 to 3). A column
// holds the same value on each band row (the sub-address columns: band row
// k is sub-address k), except the identity columns 2 to 6, where each band
// row holds another of the identity's own cells: these cells are named
// with their band row. The page reaches every column and cell by its name:
//
//     setBool(colOf("relay"), r, ...);
//     const TIdentCell prio = cellOf("priority");   // column and band row
//
// A name that is not in the tables does not compile.
#include <QtGlobal>

#include <array>
#include <string_view>

namespace jov::pages::identity {

// Cell kinds: how a cell is drawn and edited.
enum TIdentCellKind : quint8 {
    ckNone = 0,
    ckBool = 1,
    ckBacklight = 2,
    ckIdentType = 4,
    ckSubAddressType = 5,
    ckRingTone = 6,
    ckPredefMessage = 7,
    ckLabel = 8,         // a label or the name
    ckLabelledBool = 10, // a label and its flag in the pair's value column
    ckAddress = 11,
    ckVolume = 12,
    ckCommSlot = 16,
    ckPictureList = 20,
};

struct TIdentColumn
{
    std::string_view name;
    int width;                           // design width, -1 hidden (model rules change some)
    std::array<TIdentCellKind, 4> kinds; // the cell kind on band rows 0 to 3
};

constexpr std::array<TIdentCellKind, 4> every(TIdentCellKind kind)
{
    return {kind, kind, kind, kind};
}

// Columns 0 to 32 in grid order; the text filter and profile columns and
// the state column follow (TidentsGridFrame::firstFilterCol...).
inline constexpr std::array<TIdentColumn, 33> identColumns = {{
    {"number", 25, every(ckNone)}, // fixed; a click toggles the identity's validity
    {"valid", -1, every(ckBool)},  // over the band
    // The identity's own cells in labelled pairs, by band row:
    //   address | "Nom" label    | priority label  | vibrator label
    //   (address) | name         | priority        | vibrator
    //   type    | (name)         | crescendo label | vibrator before sound label
    //   (type)  | (name)         | crescendo       | vibrator before sound
    {"leftPairLabel", 80, {ckAddress, ckLabel, ckLabelledBool, ckLabelledBool}},
    {"leftPairValue", 38, {ckAddress, ckLabel, ckLabelledBool, ckLabelledBool}},
    {"rightPairLabel", 70, {ckIdentType, ckLabel, ckLabelledBool, ckLabelledBool}},
    {"rightPairValue", 38, {ckIdentType, ckLabel, ckLabelledBool, ckLabelledBool}},
    {"identAlert", -1, {ckNone, ckRingTone, ckNone, ckVolume}}, // ATMega: the identity's ring tone and volume
    {"vibratorSequence", -1, every(ckPictureList)},
    {"commSlot", -1, every(ckCommSlot)},
    {"letter", 20, every(ckLabel)}, // sub-address A to D
    {"subAddressType", 70, every(ckSubAddressType)},
    {"loraPort", -1, every(ckNone)}, // IoT page
    {"noSpecificParams", 38, every(ckBool)},
    {"fastAlert", 38, every(ckBool)},
    {"toneOnly", 38, every(ckBool)},
    {"predefMessage", 50, every(ckPredefMessage)},
    {"fastGroupMessage", 50, every(ckPredefMessage)},
    {"showReceived", 38, every(ckBool)},
    {"hide5Chars", 38, every(ckBool)},
    {"techAck", 38, every(ckBool)},
    {"operationalAck", 38, every(ckBool)},
    {"readConfirmation", -1, every(ckBool)},
    {"backlight", 38, every(ckBacklight)},
    {"blinking", 38, every(ckBool)},      // Vesk: the bottom LED
    {"led", 38, every(ckBool)},           // Vesk: the top LED
    {"leds", 42, every(ckPictureList)},   // the top LED flag; the bottom one in ledsBottom
    {"ledsBottom", -1, every(ckNone)},
    {"ringTone", 55, every(ckRingTone)},
    {"volume", 26, every(ckVolume)},
    {"vibrator", -1, every(ckBool)},          // IoT page: the sub-address's vibrator
    {"vibratorThenSound", -1, every(ckBool)}, // IoT page: vibrator before the ring tone
    {"relay", 38, every(ckBool)},
    {"retransmission", 38, every(ckBool)},
}};

// An identity's own cell: its column and its band row.
struct TIdentCell
{
    int col;
    int bandRow;
};

struct TNamedIdentCell
{
    std::string_view name;
    std::string_view column;
    int bandRow;
};

inline constexpr TNamedIdentCell identCells[] = {
    {"address", "leftPairLabel", 0},
    {"name", "leftPairValue", 1},
    {"priority", "leftPairValue", 2},
    {"alertVibrator", "leftPairValue", 3},
    {"identType", "rightPairLabel", 0},
    {"crescendo", "rightPairValue", 2},
    {"alertVibratorThenSound", "rightPairValue", 3},
    {"identRingTone", "identAlert", 1},
    {"identVolume", "identAlert", 3},
    // The IoT block (IoT page, block-layout models); its priority and
    // crescendo are those above.
    {"blockName", "leftPairLabel", 0},
    {"blockType", "leftPairValue", 1},
    {"blockPocsag", "leftPairValue", 3},
    {"blockAddress", "rightPairLabel", 3},
};

// The grid column of a named column or cell.
consteval int colOf(std::string_view name)
{
    for (int c = 0; c < int(identColumns.size()); ++c)
        if (identColumns[size_t(c)].name == name)
            return c;
    for (const TNamedIdentCell &cell : identCells)
        if (cell.name == name)
            return colOf(cell.column);
    throw "no such column"; // not a constant: a misspelt name does not compile
}

// A named identity cell: its column and band row.
consteval TIdentCell cellOf(std::string_view name)
{
    for (const TNamedIdentCell &cell : identCells)
        if (cell.name == name)
            return {colOf(cell.column), cell.bandRow};
    throw "no such cell";
}

// The identity columns whose band rows hold the identity's own cells in
// labelled pairs (the IoT block on its models).
constexpr bool isIdentPairCol(int col)
{
    return col >= colOf("leftPairLabel") && col <= colOf("rightPairValue");
}

} // namespace jov::pages::identity
