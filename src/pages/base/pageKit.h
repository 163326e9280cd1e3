#pragma once
// The page kit: a grid page described as data.
//
// A label/value page is one table of TRowDef (one row each); a record-table
// page is one table of TColumnDef (one column each, one row per record).
// Both carry a TValueDef: what kind of value, its limits and list, and the
// typed accessor pair on the memory image. The grid page base fills the
// grid from the table, opens the editor the kind asks for with its limits
// and filter, refuses bad typing, writes the value back through the setter,
// marks stored values that break the limits and reports to the tree node.
//
// Accessors are bound with the factories below, from a getter and a setter
// of TVorloE2P (member function pointers or lambdas); the value type is the
// getter's result, and a setter that does not take it does not compile:
//
//     numberRow(label::own(0), &TVorloE2P::tempoPTI, &TVorloE2P::setTempoPTI, {0, 60}, 83)
//     boolRow(label::app(120), &TVorloE2P::bipClavier, &TVorloE2P::setBipClavier)
//     listRow(label::own(2), &TVorloE2P::langue, &TVorloE2P::setLangue,
//             {{label::own(3), 0}, {label::own(4), 1}})
//     textRow(label::own(5), &TVorloE2P::userName, &TVorloE2P::setUserName, 16)
//
// Accessors of records take the record index as their second argument:
//     numberColumn(label::own(7), [](TVorloE2P &e, int i) { return e.ackStatus(i); },
//                  [](TVorloE2P &e, int i, quint8 v) { e.setAckStatus(i, v); }, {0, 99})
// A row bound that way is a record row: in a transposed record table (one
// column per record, setRowTable with TRecordColumns) it shows record k in
// grid column k + 1.
//
// Conditions (when a row is shown, when it is enabled) are TCondition
// values, combined with &&, || and !: onModels, whenOption, whenFeature,
// whenGlobal, whenImage.
#include "device/constAndDef.h"
#include "pages/base/pageHost.h"
#include "services/iotMessageText.h"

#include <QByteArray>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

class QPainter;
class TVorloE2P;
class TStringGridFrame;

namespace jov::pages {

// A label: an application text, a line of the page's own text list
// (TStringGridFrame::ownTexts, replaced by language files), a fixed text
// that is never translated (unit names, protocol names), a text made from
// those when it is shown (an application text with a number in it), or the
// label of a named row of another page (asked of the host).
struct TLabel
{
    enum class Source : std::uint8_t { none, app, own, fixed, made, otherPage };
    Source source = Source::none;
    int index = -1;
    const char *text = nullptr; // fixed: UTF-8; otherPage: the row's name
    QString (*make)(const TStringGridFrame &page) = nullptr;
    const char *page = nullptr; // otherPage: the page's catalog name
};
namespace label {
constexpr TLabel app(int index) { return {TLabel::Source::app, index, nullptr}; }
constexpr TLabel own(int index) { return {TLabel::Source::own, index, nullptr}; }
// A line of the page's own text list named by its built-in (French) text:
// the language's line in the same place is shown.
constexpr TLabel own(const char *text) { return {TLabel::Source::own, -1, text}; }
constexpr TLabel fixed(const char *text) { return {TLabel::Source::fixed, -1, text}; }
// Made each time it is shown, so that it follows the language and the image:
// label::made([](const TStringGridFrame &) { return "1 " + getApplicationString(142); }).
constexpr TLabel made(QString (*make)(const TStringGridFrame &page)) { return {TLabel::Source::made, -1, nullptr, make}; }
// The label of row `row` of the page named `page` on its catalog line, in
// the language shown: label::ofPage("configGenGridFrame", "speed").
constexpr TLabel ofPage(const char *page, const char *row)
{
    return {TLabel::Source::otherPage, -1, row, nullptr, page};
}
constexpr TLabel none() { return {}; }
} // namespace label

// One line of a page's own text list, in the order language files hold the
// list: the label of the rows it names (the text of their own label), or a
// text that is no row's label (a caption, a format). A line that names rows
// and gives a text keeps that text where the table lacks the rows.
struct TOwnEntry
{
    std::vector<std::string> rows;
    const char *text = nullptr;
};
// ownLabelOf("technology", "technologyLte"): the label of these rows.
template <class... More>
TOwnEntry ownLabelOf(const char *row, More... more)
{
    return {{row, more...}, nullptr};
}
inline TOwnEntry ownText(const char *text) { return {{}, text}; }

// A page's own texts: the rows' own labels and the texts besides them (list
// entries, captions, formats), in the order of the list that language files
// translate, under the list's name (the page's component).
// Without `list`: the texts before, the rows' own labels in table order, the
// texts after. With `list`: its lines in the language file's order, each
// mapped to its rows by name whatever the table's order; the own labels of
// rows that no line names follow it, then the texts after.
struct TOwnTexts
{
    static constexpr const char *defaultName = "fixedColsStrings";
    QStringList before;
    QStringList after;
    std::vector<TOwnEntry> list = {};
    const char *name = defaultName;
};

enum class TValueKind : std::uint8_t {
    Boolean,    // a ticked cell; a click toggles it
    Number,     // a whole number in a numeric editor, with limits
    List,       // one of a list of choices, each with its stored value
    Text,       // a text in the filtered editor
    IotMessage, // an IoT message text (message editor of the IoT page base)
    Group,      // a group's header row: no value; a click folds the group
    Custom      // filled, edited and written by the page's own code
};

// Which characters a text editor accepts.
enum class TCharCheck : std::uint8_t {
    PagerAlphabet, // shown by the pager in its image's alphabet
    Ascii,         // codes 32 to 127
    Digits,
    Hex,
    Latin1, // codes 32 to 255
    Any,
    // Held by the single-byte (Windows-1252) text of a short string, which
    // would store any other character as "?"; but "ÿ" (and NUL), whose byte
    // ends a text in the image.
    ShortText,
    // Shown by the pager in its image's alphabet and held by that
    // single-byte text.
    PagerShortText
};

// Limits of a number, in the shown unit.
struct TRange
{
    std::int64_t min = 0;
    std::int64_t max = 0;
};

// shown = offset + factor x stored (sound levels stored as 5 - level:
// offset 5, factor -1; a tempo stored in tens of seconds: factor 10).
struct TScale
{
    std::int64_t offset = 0;
    std::int64_t factor = 1;
};

struct TListItem
{
    TLabel label;
    std::int64_t stored = 0;
};

// The shape of a list opened on a cell, declared where the list is opened
// and read from there alone (sizing it, and by the tests): what its items
// draw, the columns they flow into, its width and its height.
struct TListShape
{
    // A picture list draws each item with drawItem (a picture or a colour
    // swatch), never its text; a text list draws its items' texts.
    std::function<void(QPainter &, int item, const QRect &)> drawItem = nullptr;
    // The items drawn as pictures: all (-1), or the first ones, those after
    // them drawing their texts (a "none" picture before numbers).
    int pictureItems = -1;
    // The columns the items flow into, top to bottom (1: one).
    int columns = 1;
    // Width: widthCols times the width of grid column widthCol (-1: the
    // cell's column), plus widthExtra pixels, at least minWidth; a text
    // list of one column is widened to its widest item where the rule would
    // cut one (fixedWidth: never).
    int widthCol = -1;
    int widthCols = 1;
    int widthExtra = 0;
    int minWidth = 0;
    bool fixedWidth = false;
    // A width rule of its own, given the column's width (null: the above).
    std::function<int(int columnWidth)> widthRule = nullptr;
    // Height: lines x item height + 5, lines 0: as many as the fullest
    // column holds; height above 0: that many pixels.
    int lines = 0;
    int height = 0;
    // The height of an item in pixels, for an owner-drawn list whose design
    // gives it (0: its component's, componentItemHeight in listOnCell.h).
    int itemHeight = 0;
    // A colour list: item k shows the colour ledColors[k + colourFirst]
    // (-1: not a colour list). The cell of such a list shows its colour
    // across the whole cell.
    int colourFirst = -1;
    bool pictures() const { return bool(drawItem); }
};

// What a page's conditions are asked about.
struct TPageContext
{
    TVorloE2P &image;
    const TPageHost &host;
    TSoftMode model;
};

class TCondition
{
public:
    TCondition() = default; // always true
    explicit TCondition(std::function<bool(const TPageContext &)> test) : FTest(std::move(test)) {}
    bool operator()(const TPageContext &context) const { return !FTest || FTest(context); }
    friend TCondition operator&&(TCondition a, TCondition b);
    friend TCondition operator||(TCondition a, TCondition b);
    friend TCondition operator!(TCondition a);

private:
    std::function<bool(const TPageContext &)> FTest;
};

// The models in the list.
TCondition onModels(std::initializer_list<TSoftMode> models);
// The model's per-model option has that value (whenOption(&TModesOptions::noGPS, false)).
TCondition whenOption(bool TModesOptions::*option, bool value);
TCondition whenFeature(TFeatureFlag flag, bool value = true);
TCondition whenGlobal(int globalOption, bool value);
// Anything the image can answer (a capability, another parameter).
TCondition whenImage(std::function<bool(TVorloE2P &)> test);

// One value: kind, limits, list and accessors. Numbers, booleans and list
// choices travel as int64 between the grid and the accessors, texts as
// QString (pager texts are converted in the image's alphabet).
struct TValueDef
{
    TValueKind kind = TValueKind::Custom;
    TRange range;
    TScale scale;
    TLabel unit;                 // shown after the value (Number)
    std::vector<TListItem> items; // List
    int listColumns = 0;          // List: the list's columns (0: one)
    TListShape listShape;         // List: the shape of its list
    // List: the text shown for a stored value above every item's (none: the
    // number). Such a value is valid and is kept as stored until an item is
    // chosen.
    TLabel beyondItems;
    // List: a note after an item's text in the open list only (the cell
    // shows the item's text alone); null or empty: none.
    std::function<QString(TVorloE2P &, std::int64_t stored)> listNote;
    // List: the text shown for a stored value no item holds (null: the
    // number). The value stays as stored until an item is chosen.
    std::function<QString(std::int64_t stored)> unlistedText;
    int maxLength = 0;            // Text, IotMessage
    // Text: the most characters the editor takes as typed or pasted, where
    // fewer than maxLength (0: maxLength); a longer text from the image
    // stays whole.
    int typedLength = 0;
    // Text: a shorter text turns the editor red but is stored all the same;
    // the fill marks it with lengthHint formatted with minLength (0: none).
    int minLength = 0;
    TLabel lengthHint;
    TCharCheck charCheck = TCharCheck::PagerAlphabet;
    bool mayBeEmpty = true;       // Text: an empty text is accepted
    // Text: whether a typed text fits where the image keeps it (null: any
    // text within maxLength); a text that does not is refused, never cut.
    std::function<bool(const QString &)> fits;
    IotMsgFieldEnabledType msgFamily = IotEtypeDivers; // IotMessage
    // IotMessage: the characters follow another value of the image (an
    // emission vector's transport and format); null: charCheck.
    std::function<TCharCheck(TVorloE2P &)> charCheckOf;
    // IotMessage: whether the message must be made of whole hexadecimal
    // bytes (its length even, a field counting two) whatever its characters
    // (a hexadecimal format over a transport that sends its own
    // characters); null: only where its characters are hexadecimal digits.
    std::function<bool(TVorloE2P &)> wholeBytesOf;
    // IotMessage: fields accepted beyond those of msgFamily.
    std::vector<TIot_MsgFields> msgAccepted;
    // IotMessage: where it answers more than 0, the message is edited in
    // the memo, at most that many characters (null: the one-line edit).
    std::function<int(TVorloE2P &)> memoLengthOf;
    // The columns the value's cell spans from its own: one cell to the grid
    // (a click on any part of it opens its editor, the focus frame goes
    // round it all), its editor as wide.
    int editorColumns = 1;

    std::function<std::int64_t(TVorloE2P &, int index)> getNumber;
    std::function<void(TVorloE2P &, int index, std::int64_t)> setNumber;
    std::function<QString(TVorloE2P &, int index)> getText;
    std::function<void(TVorloE2P &, int index, const QString &)> setText;

    // Set where writing the value back unedited is meant to change the image
    // (the reason, for the sweep test); null everywhere else.
    const char *normalisesOnWrite = nullptr;
};

// What a row does beyond its kind, where it does anything: the page's own
// code for its cell, reached through the row and never through its place.
// fill sets the value cell of a Custom row; select opens the row's editor,
// in place of its kind's (true: an editor is open); draw paints any cell of the row, its label's too (true:
// painted, the base draws nothing more); check is the row's own rule, asked by the page check: the
// hint of the fault, or an empty text when the row passes. writeBack writes
// a Custom row's cell back from what it shows, as its editor closed without a
// change would (false: the shown value is refused); the sweep test holds
// every custom row that has an editor to it.
struct TRowHooks
{
    std::function<void(int ACol, int ARow)> fill;
    std::function<bool(int ACol, int ARow)> writeBack;
    std::function<bool(int ACol, int ARow)> select;
    std::function<bool(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)> draw;
    std::function<QString(const TPageContext &)> check;
    // A record row's own rule for one record (its cell alone is marked).
    std::function<QString(const TPageContext &, int record)> recordCheck;
};

struct TRowDef
{
    TLabel label;
    TValueDef value;
    TCondition shown;   // the row exists on the model (else retracted)
    TCondition enabled; // the row may be edited (else greyed, "-*-")
    int group = -1;     // kit only: its group's header row, -1 for none
    int height = 0;     // shown height in pixels, 0 for the grid's default
    // The height where it follows the model (answers pixels, 0 for height).
    std::function<int(const TPageContext &)> heightOf;
    bool startsFolded = false; // a group header: folded by initGroupedRows
    std::string name;          // how the page, its check and its tests reach the row
    std::string groupName;     // the name of its group's header row
    // The page check holds the row to its declared limits while this holds
    // (folded or not), and clears its marker otherwise.
    bool checkedByPage = false;
    TCondition checkedWhen;
    // A text row that accepts any stored text: its characters, length and
    // emptiness bind only what is typed, and its cell is never marked.
    bool acceptsAnyText = false;
    // A row of the page's own that only shows something (a picture): no
    // cell of it is chosen by a click or reached by the keys.
    bool showsOnly = false;
    // A tick whose setter keeps something of its own beside the image: the
    // kit does not store its other value to learn whether the image holds
    // it (the page greys it by its own rules).
    bool keepsOwnState = false;
    TRowHooks hooks;
    // A record row: its accessor takes the record index (a transposed
    // record table shows one value per record column).
    bool perRecord = false;
    // A record row's records (-1: the table's record count).
    int recordCount = -1;
    // Whether a record's cell may be edited (null: always); a record that
    // may not is greyed and left out of the page check. On a row that is not
    // a record row it greys the value cell alone (record 0), where
    // enabledWhen greys the whole row (the page's own cells beside it too).
    std::function<bool(const TPageContext &, int record)> recordEnabled;
    // In a transposed record table: the row's cells show the record titles,
    // this label formatted with the record number (1..), "Destinataire n° %d".
    TLabel recordTitle;
    // In a transposed record table: a row of several values, field k in grid
    // column k + 1, each a row of its own (value, hooks, check, its cell's
    // enabling by recordEnabledWhen) reached by its name (valueCellOf). A group
    // row's fields are its cells' captions (their labels).
    std::vector<TRowDef> fields;
};

// The shape of a transposed record table: its record rows show one value
// per record, record k in grid column k + 1; a row that is not a record row
// holds its value in column 1. There is no unit column.
//
// A label/value page (count 0) holds its values in valueCol, their units in
// the column after it. Columns between the labels and the values (a switch
// column) hold the page's own cells (ownCells) on the rows that have them;
// on every other row the label runs over them.
struct TRecordColumns
{
    int count = 0; // 0: a label/value page (label, value and unit columns)
    int width = 148;
    int labelWidth = 185;
    int valueCol = 1; // a label/value page's value column
};

// A run of rows bound to one record, declared once and placed in any page
// by reference (placeBlock). Its rows carry their own bindings, rules and
// checks; their names and groups are the block's own, prefixed on placing
// where one page holds the block more than once.
struct TRowBlock
{
    std::vector<TRowDef> rows;
};

struct TColumnDef
{
    TLabel title;
    int width = 80;
    TValueDef value;
    TCondition shown;
};

namespace detail {

template <class G>
using getter_result_t = std::decay_t<std::invoke_result_t<G, TVorloE2P &>>;

template <class T>
concept Storable = std::integral<T> || std::is_enum_v<T>;

template <class T>
std::int64_t toInt64(T value)
{
    if constexpr (std::is_enum_v<T>)
        return static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value));
    else
        return static_cast<std::int64_t>(value);
}

template <class T>
T fromInt64(std::int64_t value)
{
    if constexpr (std::is_enum_v<T>)
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(value));
    else
        return static_cast<T>(value);
}

// The stored type's own limits, so that a value outside them never reaches
// the setter.
template <class T>
TRange storedLimits()
{
    if constexpr (std::is_same_v<T, bool>)
        return {0, 1};
    else if constexpr (std::is_enum_v<T>)
        return storedLimits<std::underlying_type_t<T>>();
    else
        return {static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                static_cast<std::int64_t>(std::numeric_limits<T>::max() > INT64_MAX ? INT64_MAX : std::numeric_limits<T>::max())};
}

// A pager text as the image's accessors give it, and the stored codes of a
// typed text: all 39 letters of the pager's set, in the image's alphabet.
QString pagerTextToString(TVorloE2P &image, const QByteArray &text);
QByteArray stringToPagerText(TVorloE2P &image, const QString &text);

// Binds a getter / setter of one parameter (no index) or of a record
// (index as second argument) as numbers.
template <bool Indexed, class G, class S>
void bindNumber(TValueDef &def, G get, S set)
{
    if constexpr (Indexed) {
        using T = std::decay_t<std::invoke_result_t<G, TVorloE2P &, int>>;
        static_assert(Storable<T>, "the getter must give a whole number, a Boolean or an enumeration");
        static_assert(std::is_invocable_v<S, TVorloE2P &, int, T>, "the setter must take the getter's type");
        def.getNumber = [get](TVorloE2P &e, int i) { return toInt64<T>(std::invoke(get, e, i)); };
        def.setNumber = [set](TVorloE2P &e, int i, std::int64_t v) { std::invoke(set, e, i, fromInt64<T>(v)); };
        const TRange limits = storedLimits<T>();
        def.range = limits;
    } else {
        using T = getter_result_t<G>;
        static_assert(Storable<T>, "the getter must give a whole number, a Boolean or an enumeration");
        static_assert(std::is_invocable_v<S, TVorloE2P &, T>, "the setter must take the getter's type");
        def.getNumber = [get](TVorloE2P &e, int) { return toInt64<T>(std::invoke(get, e)); };
        def.setNumber = [set](TVorloE2P &e, int, std::int64_t v) { std::invoke(set, e, fromInt64<T>(v)); };
        def.range = storedLimits<T>();
    }
}

template <bool Indexed, class G>
struct accessor_value
{
    using type = getter_result_t<G>;
};
template <class G>
struct accessor_value<true, G>
{
    using type = std::decay_t<std::invoke_result_t<G, TVorloE2P &, int>>;
};

template <bool Indexed, class G, class S>
void bindText(TValueDef &def, G get, S set)
{
    using T = typename accessor_value<Indexed, G>::type;
    static_assert(std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>,
                  "a text getter gives a QString or a pager text (QByteArray)");
    auto call = [get](TVorloE2P &e, int i) -> T {
        if constexpr (Indexed)
            return std::invoke(get, e, i);
        else
            return std::invoke(get, e);
    };
    def.getText = [call](TVorloE2P &e, int i) {
        if constexpr (std::is_same_v<T, QString>)
            return call(e, i);
        else
            return pagerTextToString(e, call(e, i));
    };
    def.setText = [set](TVorloE2P &e, int i, const QString &text) {
        T value;
        if constexpr (std::is_same_v<T, QString>)
            value = text;
        else
            value = stringToPagerText(e, text);
        if constexpr (Indexed) {
            static_assert(std::is_invocable_v<S, TVorloE2P &, int, const T &>, "the setter must take the getter's type");
            std::invoke(set, e, i, value);
        } else {
            static_assert(std::is_invocable_v<S, TVorloE2P &, const T &>, "the setter must take the getter's type");
            std::invoke(set, e, value);
        }
    };
}

// Limits: the table's, checked against the stored type's once scaled back.
void applyRange(TValueDef &def, TRange shown, TScale scale);

// A getter that takes the record index (and cannot be called without it)
// makes a record row.
template <class G>
inline constexpr bool takesRecord = !std::is_invocable_v<G, TVorloE2P &> && std::is_invocable_v<G, TVorloE2P &, int>;

template <class G, class S>
void bindRowNumber(TRowDef &row, G get, S set)
{
    bindNumber<takesRecord<G>>(row.value, get, set);
    row.perRecord = takesRecord<G>;
}

} // namespace detail

// ---------------------------------------------------------------- rows
template <class G, class S>
TRowDef boolRow(TLabel label, G get, S set)
{
    TRowDef row;
    row.label = label;
    row.value.kind = TValueKind::Boolean;
    detail::bindRowNumber(row, get, set);
    row.value.range = {0, 1};
    return row;
}

template <class G, class S>
TRowDef numberRow(TLabel label, G get, S set, TRange range, TLabel unit = {}, TScale scale = {})
{
    TRowDef row;
    row.label = label;
    row.value.kind = TValueKind::Number;
    row.value.unit = unit;
    detail::bindRowNumber(row, get, set);
    detail::applyRange(row.value, range, scale);
    return row;
}

template <class G, class S>
TRowDef listRow(TLabel label, G get, S set, std::vector<TListItem> items)
{
    TRowDef row;
    row.label = label;
    row.value.kind = TValueKind::List;
    row.value.items = std::move(items);
    detail::bindRowNumber(row, get, set);
    return row;
}

template <class G, class S>
TRowDef textRow(TLabel label, G get, S set, int maxLength, TCharCheck check = TCharCheck::PagerAlphabet)
{
    TRowDef row;
    row.label = label;
    row.value.kind = TValueKind::Text;
    row.value.maxLength = maxLength;
    row.value.charCheck = check;
    detail::bindText<detail::takesRecord<G>>(row.value, get, set);
    row.perRecord = detail::takesRecord<G>;
    return row;
}

// A message in its stored form (fields as TAB "0" letter).
template <class G, class S>
TRowDef iotMessageRow(TLabel label, G get, S set, IotMsgFieldEnabledType family, int maxLength = iotMsgMaxLength,
                      TCharCheck check = TCharCheck::PagerAlphabet)
{
    TRowDef row = textRow(label, get, set, maxLength, check);
    row.value.kind = TValueKind::IotMessage;
    row.value.msgFamily = family;
    return row;
}

// A "Fonction utilisée" row beside a delay that 0 switches off: ticked
// while the delay is not 0; ticking it with a delay of 0 stores the delay's
// minimum, unticking it stores 0.
template <class T>
TRowDef functionUsedRow(T (TVorloE2P::*get)(), void (TVorloE2P::*set)(T), T min, TLabel text = label::app(168))
{
    return boolRow(text, [get](TVorloE2P &e) { return (e.*get)() != 0; },
                   [get, set, min](TVorloE2P &e, bool on) {
                       if (!on)
                           (e.*set)(0);
                       else if ((e.*get)() == 0)
                           (e.*set)(min);
                   });
}

inline TRowDef groupRow(TLabel label)
{
    TRowDef row;
    row.label = label;
    row.value.kind = TValueKind::Group;
    return row;
}

inline TRowDef customRow(TLabel label)
{
    TRowDef row;
    row.label = label;
    row.value.kind = TValueKind::Custom;
    return row;
}

// A row's name: named("alertDuration", numberRow(...)).
inline TRowDef named(std::string name, TRowDef row)
{
    row.name = std::move(name);
    return row;
}

// Fluent additions: numberRow(...) | shownWhen(c) | enabledWhen(c) | inGroup("header")
struct shownWhen { TCondition c; };
struct enabledWhen { TCondition c; };
struct inGroup
{
    inGroup(const char *headerName) : name(headerName) {}
    inGroup(int headerRow) : header(headerRow) {} // pages not yet reaching rows by name
    int header = -1;
    const char *name = nullptr;
};
// The page check holds the row to its limits (while c holds).
struct checkedWhen { TCondition c; };
// The row's own rule in the page check: the hint of the fault, or empty.
struct rowCheck { std::function<QString(const TPageContext &)> check; };
struct onFill { std::function<void(int, int)> fill; };
struct onSelect { std::function<bool(int, int)> select; };
struct onWriteBack { std::function<bool(int, int)> write; };
struct onDraw { std::function<bool(int, int, QPainter &, const QRect &, int)> draw; };
struct normalises { const char *reason; };
// A text row the page check never holds to its editor's rules (TRowDef::acceptsAnyText).
struct anyStoredText {};
struct charCheck { TCharCheck check; };
struct notEmpty {};
struct minLength { int length; TLabel hint; };
struct rowHeight { int pixels; };
// A record row's own rule for one record: the hint of the fault, or empty.
struct recordCheck { std::function<QString(const TPageContext &, int record)> check; };
// A record row's cell of a record is enabled while this holds (a row that
// is not a record row: its value cell, record 0).
struct recordEnabledWhen { std::function<bool(const TPageContext &, int record)> enabled; };
// A record row over fewer records than its table's.
struct overRecords { int count; };
// The row's cells show the record titles (title formatted with 1..).
struct recordTitles { TLabel title; };
struct rowHeightOf { std::function<int(const TPageContext &)> pixels; };
struct startsFolded {};
// A row of the page's own that only shows something (TRowDef::showsOnly).
struct showsOnly {};
// A tick whose setter keeps a state of the page's own (TRowDef::keepsOwnState).
struct keepsOwnState {};
struct listColumns { int columns; };
// The value's cell spans that many columns from its own (editorColumns).
struct spansColumns { int columns; };
struct listNote { std::function<QString(TVorloE2P &, std::int64_t stored)> note; };
struct unlistedShownAs { std::function<QString(std::int64_t stored)> text; };
// The row's values, one per column (TRowDef::fields).
struct withFields { std::vector<TRowDef> fields; };
inline TRowDef operator|(TRowDef row, shownWhen s) { row.shown = row.shown && s.c; return row; }
inline TRowDef operator|(TRowDef row, enabledWhen e) { row.enabled = row.enabled && e.c; return row; }
inline TRowDef operator|(TRowDef row, inGroup g)
{
    row.group = g.header;
    row.groupName = g.name ? g.name : "";
    return row;
}
inline TRowDef operator|(TRowDef row, checkedWhen c)
{
    row.checkedByPage = true;
    row.checkedWhen = row.checkedWhen && c.c;
    return row;
}
inline TRowDef operator|(TRowDef row, rowCheck c) { row.hooks.check = std::move(c.check); return row; }
inline TRowDef operator|(TRowDef row, onFill h) { row.hooks.fill = std::move(h.fill); return row; }
inline TRowDef operator|(TRowDef row, onSelect h) { row.hooks.select = std::move(h.select); return row; }
inline TRowDef operator|(TRowDef row, onWriteBack h) { row.hooks.writeBack = std::move(h.write); return row; }
inline TRowDef operator|(TRowDef row, onDraw h) { row.hooks.draw = std::move(h.draw); return row; }
inline TRowDef operator|(TRowDef row, normalises n) { row.value.normalisesOnWrite = n.reason; return row; }
inline TRowDef operator|(TRowDef row, notEmpty) { row.value.mayBeEmpty = false; return row; }
inline TRowDef operator|(TRowDef row, anyStoredText) { row.acceptsAnyText = true; return row; }
inline TRowDef operator|(TRowDef row, showsOnly) { row.showsOnly = true; return row; }
inline TRowDef operator|(TRowDef row, keepsOwnState) { row.keepsOwnState = true; return row; }
inline TRowDef operator|(TRowDef row, minLength m) { row.value.minLength = m.length; row.value.lengthHint = m.hint; return row; }
inline TRowDef operator|(TRowDef row, rowHeight h) { row.height = h.pixels; return row; }
inline TRowDef operator|(TRowDef row, recordCheck c) { row.hooks.recordCheck = std::move(c.check); return row; }
inline TRowDef operator|(TRowDef row, recordEnabledWhen e) { row.recordEnabled = std::move(e.enabled); return row; }
inline TRowDef operator|(TRowDef row, overRecords o) { row.recordCount = o.count; return row; }
inline TRowDef operator|(TRowDef row, recordTitles t) { row.recordTitle = t.title; return row; }
inline TRowDef operator|(TRowDef row, rowHeightOf h) { row.heightOf = std::move(h.pixels); return row; }
inline TRowDef operator|(TRowDef row, startsFolded) { row.startsFolded = true; return row; }
inline TRowDef operator|(TRowDef row, listColumns c)
{
    row.value.listColumns = c.columns;
    row.value.listShape.columns = std::max(c.columns, 1);
    return row;
}
// The whole shape of the row's list (its columns included).
struct listShaped { TListShape shape; };
inline TRowDef operator|(TRowDef row, listShaped s)
{
    row.value.listColumns = s.shape.columns;
    row.value.listShape = std::move(s.shape);
    return row;
}
inline TRowDef operator|(TRowDef row, spansColumns c) { row.value.editorColumns = c.columns; return row; }
inline TRowDef operator|(TRowDef row, listNote n) { row.value.listNote = std::move(n.note); return row; }
inline TRowDef operator|(TRowDef row, unlistedShownAs u) { row.value.unlistedText = std::move(u.text); return row; }
inline TRowDef operator|(TRowDef row, withFields f) { row.fields = std::move(f.fields); return row; }
// A condition added to every row of a block (the model rule of the place
// where it stands).
inline TRowBlock operator|(TRowBlock block, shownWhen s)
{
    for (TRowDef &row : block.rows)
        row = std::move(row) | s;
    return block;
}
// Appends a block's rows to a page's table; a prefix keeps the names of a
// block placed more than once apart ("vector2." + "message").
void placeBlock(std::vector<TRowDef> &rows, TRowBlock block, const std::string &prefix = {});
inline TColumnDef operator|(TColumnDef col, shownWhen s) { col.shown = col.shown && s.c; return col; }
inline TColumnDef operator|(TColumnDef col, normalises n) { col.value.normalisesOnWrite = n.reason; return col; }
inline TColumnDef operator|(TColumnDef col, listShaped s)
{
    col.value.listColumns = s.shape.columns;
    col.value.listShape = std::move(s.shape);
    return col;
}

// ------------------------------------------------------------- columns
template <class G, class S>
TColumnDef boolColumn(TLabel title, int width, G get, S set)
{
    TColumnDef col{title, width, {}, {}};
    col.value.kind = TValueKind::Boolean;
    detail::bindNumber<true>(col.value, get, set);
    col.value.range = {0, 1};
    return col;
}

template <class G, class S>
TColumnDef numberColumn(TLabel title, int width, G get, S set, TRange range, TScale scale = {})
{
    TColumnDef col{title, width, {}, {}};
    col.value.kind = TValueKind::Number;
    detail::bindNumber<true>(col.value, get, set);
    detail::applyRange(col.value, range, scale);
    return col;
}

template <class G, class S>
TColumnDef listColumn(TLabel title, int width, G get, S set, std::vector<TListItem> items)
{
    TColumnDef col{title, width, {}, {}};
    col.value.kind = TValueKind::List;
    col.value.items = std::move(items);
    detail::bindNumber<true>(col.value, get, set);
    return col;
}

template <class G, class S>
TColumnDef textColumn(TLabel title, int width, G get, S set, int maxLength, TCharCheck check = TCharCheck::PagerAlphabet)
{
    TColumnDef col{title, width, {}, {}};
    col.value.kind = TValueKind::Text;
    col.value.maxLength = maxLength;
    col.value.charCheck = check;
    detail::bindText<true>(col.value, get, set);
    return col;
}

template <class G, class S>
TColumnDef iotMessageColumn(TLabel title, int width, G get, S set, IotMsgFieldEnabledType family,
                            int maxLength = iotMsgMaxLength, TCharCheck check = TCharCheck::PagerAlphabet)
{
    TColumnDef col = textColumn(title, width, get, set, maxLength, check);
    col.value.kind = TValueKind::IotMessage;
    col.value.msgFamily = family;
    return col;
}

// How a record table sits in its grid: the header rows above the records
// (none for a plain list);
// whether a column that is not shown keeps its place (width -1) so that
// grid column n is always column n - 1 of the table; rows of the page's
// own below the records.
struct TRecordLayout
{
    int headerRows = 1;
    bool keepHiddenColumns = false;
    int extraRows = 0;
};

// ------------------------------------------------------- cell conversions
// The cell text of a stored value, and back. They are the one conversion
// between the image and the grid: the fill, the write-back and the checks
// all use them.
QString cellTextOfStored(const TValueDef &def, std::int64_t stored, const TStringGridFrame &page);
// false when the text is not a value of the definition (not a number, out
// of its limits, not one of its list's texts).
bool storedOfCellText(const TValueDef &def, const QString &text, std::int64_t &stored, const TStringGridFrame &page);
// The hint of a number outside min..max (application text 55).
QString rangeHintText(std::int64_t min, std::int64_t max);
// Whether a stored value lies within the definition (limits, list).
bool storedIsValid(const TValueDef &def, std::int64_t stored);
// A list value above every item's, shown as the list's beyondItems.
bool isBeyondItems(const TValueDef &def, std::int64_t stored);
bool textIsValid(const TValueDef &def, const QString &text, TAlphabet alphabet);
// Whether the text may be written into the image: valid, or only shorter
// than the definition's minLength.
bool textIsStorable(const TValueDef &def, const QString &text, TAlphabet alphabet);
bool charIsAccepted(TCharCheck check, QChar c, TAlphabet alphabet);

} // namespace jov::pages
