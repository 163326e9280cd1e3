/*
 * Supplies the non-template half of the grid-page tables: combining display conditions, placing
 * shared row blocks, fitting limits, and converting and checking cell values. A number passes from
 * the image through its linear scale to cell text, and returns through a limit check and the
 * inverse scale. applyRange must have prepared a definition's scale and range before numbers are
 * converted, because the inverse divides by the factor. The functions keep no state of their own;
 * alphabet, options and labels come from the image, host or page passed in.
 */
#include "pages/base/pageKit.h"

#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/base/stringGridFrame.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <algorithm>

namespace jov::pages {

// An empty test means always true, so the other operand is returned as it stands. Rows start with
// empty conditions, so the first one added is stored without a wrapper.
TCondition operator&&(TCondition a, TCondition b)
{
    if (!a.FTest)
        return b;
    if (!b.FTest)
        return a;
    return TCondition([a, b](const TPageContext &c) { return a(c) && b(c); });
}

// One always-true side decides the result, so an empty condition is returned and the other side's
// test is dropped.
TCondition operator||(TCondition a, TCondition b)
{
    if (!a.FTest || !b.FTest)
        return TCondition();
    return TCondition([a, b](const TPageContext &c) { return a(c) || b(c); });
}

// Negating an empty condition gives one that never holds, because calling an empty condition
// yields true.
TCondition operator!(TCondition a)
{
    return TCondition([a](const TPageContext &c) { return !a(c); });
}

TCondition onModels(std::initializer_list<TSoftMode> models)
{
    // The vector is needed because the initializer list's array dies with the caller's expression,
    // while the lambda lives on in the table.
    std::vector<TSoftMode> list(models);
    return TCondition([list](const TPageContext &c) { return std::find(list.begin(), list.end(), c.model) != list.end(); });
}

TCondition whenOption(bool TModesOptions::*option, bool value)
{
    return TCondition([option, value](const TPageContext &c) { return c.host.modelOptions(c.model).*option == value; });
}

TCondition whenFeature(TFeatureFlag flag, bool value)
{
    return TCondition([flag, value](const TPageContext &c) { return c.host.featureFlag(flag) == value; });
}

TCondition whenGlobal(int globalOption, bool value)
{
    return TCondition([globalOption, value](const TPageContext &c) { return c.host.globalOption(globalOption) == value; });
}

TCondition whenImage(std::function<bool(TVorloE2P &)> test)
{
    return TCondition([test](const TPageContext &c) { return test(c.image); });
}

void placeBlock(std::vector<TRowDef> &rows, TRowBlock block, const std::string &prefix)
{
    for (TRowDef &row : block.rows) {
        // Empty names stay empty: prefixing them would give unnamed rows a shared name, and
        // ungrouped rows a group called after the bare prefix.
        if (!row.name.empty())
            row.name = prefix + row.name;
        if (!row.groupName.empty())
            row.groupName = prefix + row.groupName;
        rows.push_back(std::move(row));
    }
}

namespace detail {

QString pagerTextToString(TVorloE2P &image, const QByteArray &text)
{
    return accessorPagerTextToString(text, image.alphabet());
}

QByteArray stringToPagerText(TVorloE2P &image, const QString &text)
{
    return stringToPagerShortString(text, image.alphabet());
}

// Expects def.range to hold the stored type's limits, as bindNumber leaves them, and replaces them
// with shown-unit limits.
void applyRange(TValueDef &def, TRange shown, TScale scale)
{
    // The stored limits seen in the shown unit; the table's range may only
    // narrow them.
    const TRange stored = def.range;
    std::int64_t a = scale.offset + scale.factor * stored.min;
    std::int64_t b = scale.offset + scale.factor * stored.max;
    // A negative factor reverses the ends: offset 5, factor -1 and stored 0..255 give 5 and -250,
    // swapped to -250..5; a table range of 0..5 then stays 0..5.
    if (a > b)
        std::swap(a, b);
    // A zero factor becomes 1, since shownToStored divides by it.
    def.scale = scale.factor == 0 ? TScale{scale.offset, 1} : scale;
    def.range = {std::max(shown.min, a), std::min(shown.max, b)};
}

} // namespace detail

namespace {

bool shownToStored(const TValueDef &def, std::int64_t shown, std::int64_t &stored)
{
    const std::int64_t diff = shown - def.scale.offset;
    // Refuses shown values that no stored number represents: with factor 10 and offset 0, 40
    // stores 4 but 45 leaves a remainder of 5. On refusal, stored is left untouched.
    if (diff % def.scale.factor != 0)
        return false;
    stored = diff / def.scale.factor;
    return true;
}

} // namespace

QString rangeHintText(std::int64_t min, std::int64_t max)
{
    return formatText(getApplicationString(55), {qint64(min), qint64(max), QString(), QString()});
}

bool isBeyondItems(const TValueDef &def, std::int64_t stored)
{
    // Only values above every item count; with items 0, 1 and 3, a stored 4 is beyond but 2 is
    // not. With no items at all, all_of is true for any value.
    return def.kind == TValueKind::List && def.beyondItems.source != TLabel::Source::none
           && std::all_of(def.items.begin(), def.items.end(), [stored](const TListItem &i) { return i.stored < stored; });
}

bool storedIsValid(const TValueDef &def, std::int64_t stored)
{
    switch (def.kind) {
    case TValueKind::Boolean:
        return stored == 0 || stored == 1;
    case TValueKind::Number: {
        // The range is in the shown unit, so the stored value is scaled before comparing.
        const std::int64_t shown = def.scale.offset + def.scale.factor * stored;
        return shown >= def.range.min && shown <= def.range.max;
    }
    case TValueKind::List:
        return std::any_of(def.items.begin(), def.items.end(), [stored](const TListItem &i) { return i.stored == stored; })
               || isBeyondItems(def, stored);
    default:
        return true;
    }
}

QString cellTextOfStored(const TValueDef &def, std::int64_t stored, const TStringGridFrame &page)
{
    switch (def.kind) {
    case TValueKind::Boolean:
        return stored ? QStringLiteral("1") : QString();
    case TValueKind::Number:
        // Limits are not applied here, so an out-of-range stored value still appears as its real
        // number.
        return QString::number(def.scale.offset + def.scale.factor * stored);
    case TValueKind::List:
        for (const TListItem &item : def.items)
            if (item.stored == stored)
                return page.labelText(item.label);
        // Tested before unlistedText, so a value above all items takes the beyondItems label even
        // when both are set.
        if (isBeyondItems(def, stored))
            return page.labelText(def.beyondItems);
        return def.unlistedText ? def.unlistedText(stored) : QString::number(stored);
    default:
        return QString();
    }
}

bool storedOfCellText(const TValueDef &def, const QString &text, std::int64_t &stored, const TStringGridFrame &page)
{
    switch (def.kind) {
    case TValueKind::Boolean:
        // Any non-empty text counts as ticked, not just the "1" that cellTextOfStored writes.
        stored = text.isEmpty() ? 0 : 1;
        return true;
    case TValueKind::Number: {
        bool ok = false;
        const qlonglong shown = text.trimmed().toLongLong(&ok);
        // Limits are tested before unscaling; text that is not a number, or overflows 64 bits,
        // already fails through ok.
        if (!ok || shown < def.range.min || shown > def.range.max)
            return false;
        return shownToStored(def, shown, stored);
    }
    case TValueKind::List:
        // Matches labels as the page currently gives them, so the first of two items with equal
        // labels wins. Texts from beyondItems or unlistedText match only if an item has the same
        // label; otherwise the result is false.
        for (const TListItem &item : def.items)
            if (page.labelText(item.label) == text) {
                stored = item.stored;
                return true;
            }
        return false;
    default:
        return false;
    }
}

bool charIsAccepted(TCharCheck check, QChar c, TAlphabet alphabet)
{
    switch (check) {
    case TCharCheck::PagerAlphabet:
        return isDisplayableChar(c, alphabet);
    case TCharCheck::Ascii:
        return c.unicode() >= 32 && c.unicode() <= 127;
    case TCharCheck::Digits:
        return c >= u'0' && c <= u'9';
    case TCharCheck::Hex:
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    case TCharCheck::Latin1:
        return c.unicode() >= 32 && c.unicode() <= 255;
    case TCharCheck::Any:
        return true;
    case TCharCheck::ShortText:
        // "ÿ" is byte 0xFF, which ends a text in the image as 0x00 does.
        return isShortStringChar(c) && c != QChar(0x00FF) && c != QChar(0);
    case TCharCheck::PagerShortText:
        return isDisplayableChar(c, alphabet) && isShortStringChar(c);
    }
    return false;
}

bool textIsValid(const TValueDef &def, const QString &text, TAlphabet alphabet)
{
    // With minLength 4, a three-character text fails here yet can still pass textIsStorable.
    return text.size() >= def.minLength && textIsStorable(def, text, alphabet);
}

bool textIsStorable(const TValueDef &def, const QString &text, TAlphabet alphabet)
{
    // Handled before the other tests, so fits is never asked about an empty text. A positive
    // minLength makes it storable even when mayBeEmpty is false.
    if (text.isEmpty())
        return def.mayBeEmpty || def.minLength > 0;
    // A maxLength of 0 means no limit.
    if (def.maxLength > 0 && text.size() > def.maxLength)
        return false;
    if (def.fits && !def.fits(text))
        return false;
    if (def.kind == TValueKind::IotMessage) {
        // Markers are dropped for the character test alone; the length and fits tests above have
        // already judged the text with its markers.
        const QString plain = removeMsgFieldMarkers(text);
        return std::all_of(plain.begin(), plain.end(), [&](QChar c) { return charIsAccepted(def.charCheck, c, alphabet); });
    }
    return std::all_of(text.begin(), text.end(), [&](QChar c) { return charIsAccepted(def.charCheck, c, alphabet); });
}

} // namespace jov::pages
