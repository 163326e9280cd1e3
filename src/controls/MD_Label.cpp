/*
 * Turns a caption with inline tags into measured, positioned words and paints them. The tokenizer
 * feeds parseText, which folds tags into styled items and a link table; buildLines then places the
 * items on lines, resizes the widget and fills in the link hit areas the mouse handlers test.
 * FWords owns the items and the lines point into it, so a new parse needs a new layout. Hover
 * state lives in FLinkRects, where itemFont reads it, so a hover change runs the layout again.
 * FInitialized, FParsing and FBuildingLines guard against re-entry; a layout requested meanwhile
 * waits in FRebuildPending for the next paint.
 */
#include "controls/MD_Label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <utility>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Tab stops of <T> and <T:0> fall on multiples of this many pixels.
constexpr int defaultTabStep = 50;

struct NamedColor
{
    const char *name;
    TColor value;
};

// The colour names of the markup, with their $BBGGRR numbers.
constexpr std::array<NamedColor, 26> markupColorNames{{
    {"clblack", 0},          {"clmaroon", 128},        {"clgreen", 32768},
    {"clolive", 32896},      {"clnavy", 8388608},      {"clpurple", 8388736},
    {"clteal", 8421376},     {"clgray", 8421504},      {"clsilver", 12632256},
    {"clred", 255},          {"cllime", 65280},        {"clyellow", 65535},
    {"clblue", 16711680},    {"clfuchsia", 16711935},  {"clmagenta", 16711935},
    {"claqua", 16776960},    {"clltgray", 12632256},   {"cldkgray", 8421504},
    {"clwhite", 16777215},   {"clmoneygreen", 12639424}, {"clskyblue", 15780518},
    {"clcream", 15793151},   {"clmedgray", 10789024},  {"clbrown", 1520476},
    {"clorange", 36095},     {"clpink", 9639167},
}};

struct NamedEntity
{
    const char *name;
    char16_t value;
};

constexpr std::array<NamedEntity, 11> entities{{
    {"amp", u'&'},     {"bull", 0x2022}, {"cent", 0x00A2},  {"copy", 0x00A9},
    {"euro", 0x20AC},  {"gt", u'>'},     {"lt", u'<'},      {"nbsp", u' '},
    {"ndash", 0x2013}, {"reg", 0x00AE},  {"trade", 0x2122},
}};

// Tags without an argument, by upper-cased name.
struct PlainTag
{
    const char *name;
    TTokenKind kind;
};

// Names must be upper case here, because readTag compares them with the upper-cased tag name. A
// tag that needs an argument, such as C or FS, is left out, so a bare <C> stays ordinary text.
constexpr std::array<PlainTag, 17> plainTags{{
    {"B", tkBold},          {"/B", tkBoldEnd},        {"I", tkItalic},
    {"/I", tkItalicEnd},    {"U", tkUnderline},       {"/U", tkUnderlineEnd},
    {"S", tkStrike},        {"/S", tkStrikeEnd},      {"/C", tkColorEnd},
    {"/FC", tkColorEnd},    {"/BC", tkBackColorEnd},  {"/FS", tkFontSizeEnd},
    {"A", tkLink},          {"/A", tkLinkEnd},        {"BR", tkBreak},
    {"T", tkTab},           {"DSP", tkDSP},
}};

// A number argument of at most maxChars characters: decimal, or
// hexadecimal after "$" when allowHex.
bool readNumber(const QString &arg, int maxChars, bool allowHex, int &value)
{
    // The length limit counts the "$" too: with maxChars 4, "$1F4" passes and gives 500, while
    // "$1F40" is refused. A minus sign is accepted, so callers check the range themselves.
    if (arg.isEmpty() || arg.size() > maxChars)
        return false;
    bool ok = false;
    if (allowHex && arg.startsWith(u'$'))
        value = arg.mid(1).toInt(&ok, 16);
    else
        value = arg.toInt(&ok, 10);
    return ok;
}

// The tag that starts at text[pos] ("<"); false when it is none, so that
// the "<" starts a word.
bool readTag(const QString &text, int pos, TToken &token, int &end)
{
    const int n = text.size();
    int i = pos + 1;
    // Blanks and further "<" before the name are skipped and belong to the tag, so "<<B>" is read
    // as one bold tag and neither "<" is shown.
    while (i < n && (isBlank(text[i]) || text[i] == u'<'))
        ++i;
    const int nameStart = i;
    while (i < n && text[i] != u':' && text[i] != u'>' && !isBlank(text[i]))
        ++i;
    // The name must be followed directly by ":" or ">". "<B >" and the "<" in "a < b" therefore
    // fail here and are shown as text.
    if (i >= n || i == nameStart || isBlank(text[i]))
        return false;
    const QString name = text.mid(nameStart, i - nameStart);
    const QString upper = name.toUpper();

    if (text[i] == u'>') {
        for (const PlainTag &tag : plainTags) {
            if (upper == QLatin1String(tag.name)) {
                token.Kind = tag.kind;
                end = i + 1;
                return true;
            }
        }
        // An unknown name is not swallowed: the caller turns the "<" into the start of a word, so
        // the reader sees the tag as typed.
        return false;
    }

    // name ":" argument ">"
    const int close = text.indexOf(u'>', i + 1);
    // The argument runs to the first ">", across blanks and line ends. Without one, the whole
    // thing is text.
    if (close < 0)
        return false;
    const QString rawArg = text.mid(i + 1, close - i - 1);
    // Blanks may follow the argument before ">".
    QString arg = rawArg;
    // Only trailing blanks go. A leading blank stays, so "<C: clred>" matches no colour name and
    // ends up as tkNone.
    while (!arg.isEmpty() && isBlank(arg.back()))
        arg.chop(1);

    if (upper == u"A") {
        token.Kind = tkLink;
        // The reference keeps its inner blanks and its case; an empty one makes the click handler
        // report the link's text instead.
        token.Text = rawArg.trimmed();
    } else if (upper == u"C" || upper == u"FC" || upper == u"BC") {
        TColor color = 0;
        if (markupColorValue(arg, color)) {
            token.Kind = upper == u"BC" ? tkBackColor : tkColor;
            token.Value = int(color);
        } else {
            // The tag still counts as read, so it vanishes from the output, but parseText pushes
            // no colour for it.
            token.Kind = tkNone;
        }
    } else if (upper == u"FS") {
        int size = 0;
        // Accepts 1 to 999. For "0" or "12pt" the kind is tkNone, and parseText then ignores
        // Value.
        token.Kind = readNumber(arg, 3, false, size) && size > 0 ? tkFontSize : tkNone;
        token.Value = size;
    } else if (upper == u"T" || upper == u"TF") {
        // Only "Tf" with a lower-case f indents.
        const bool indent = upper == u"TF";
        // Reached with the name "TF" in either case, so "<Tf:20>" and "<tf:20>" indent while
        // "<TF:20>" is shown as text.
        if (indent && name[1] != u'f')
            return false;
        int x = 0;
        // Four characters allow decimal positions up to 9999 and hexadecimal ones up to $FFF,
        // which is 4095. Position 0 is valid and selects the default tab step in buildLines.
        token.Kind = readNumber(arg, 4, true, x) && x >= 0 ? (indent ? tkTabIndent : tkTab) : tkNone;
        token.Value = x;
    } else {
        return false;
    }
    end = close + 1;
    return true;
}

bool isBlankItem(const TWordInfo *item)
{
    // Break is missing because buildLines does not put breaks on a line, so none can be found at a
    // line's end.
    return item->FKind == TWordKind::Space || item->FKind == TWordKind::Tab
           || item->FKind == TWordKind::DSP;
}

// Inclusive on both sides in x, as the link hit areas are.
bool holdsX(const QRect &r, int x)
{
    // The right edge counts as one column beyond the rectangle, so two touching words both claim
    // the column where they meet.
    return x >= r.left() && x <= r.left() + r.width();
}

} // namespace

// ---------------------------------------------------------------- tokenizer

bool markupColorValue(const QString &text, TColor &color)
{
    // On failure color is left as it was, so the caller must test the result before using it.
    if (text.isEmpty())
        return false;
    if (text.startsWith(u'$')) {
        QString digits = text.mid(1);
        if (digits.isEmpty() || digits.size() > 6)
            return false;
        // Padding to an even count does not alter the number: "$FF0" is read as 0FF0, which is
        // 4080.
        if (digits.size() % 2)
            digits.prepend(u'0');
        bool ok = false;
        const uint value = digits.toUInt(&ok, 16);
        if (!ok)
            return false;
        color = value;
        return true;
    }
    // At most 8 digits, so the value cannot overflow a uint. The mask then keeps the low 24 bits:
    // 16777217 becomes 1. Nine digits fall through to the names and fail.
    if (text.size() <= 8 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
        color = text.toUInt() & 0xFFFFFFu;
        return true;
    }
    const QString lower = text.toLower();
    for (const NamedColor &named : markupColorNames) {
        if (lower == QLatin1String(named.name)) {
            color = named.value;
            return true;
        }
    }
    return false;
}

QString decodeEntities(const QString &word)
{
    // Works on a word that is already cut out, so a blank produced by "&nbsp;" stays inside the
    // word and gives no place to wrap.
    QString out;
    const int n = word.size();
    int i = 0;
    while (i < n) {
        if (word[i] != u'&') {
            out += word[i++];
            continue;
        }
        const int nextAmp = word.indexOf(u'&', i + 1);
        const int semi = word.indexOf(u';', i + 1);
        // Example: in "a&b&amp;c" the first "&" meets another "&" before any ";", so "&b" is
        // copied as it is. The scan resumes at the second "&", and the result is "a&b&c".
        if (semi < 0 || (nextAmp >= 0 && nextAmp < semi)) {
            // No ";" before the next "&": the "&" stays, with what follows.
            const int stop = nextAmp < 0 ? n : nextAmp;
            out += word.mid(i, stop - i);
            i = stop;
            continue;
        }
        const QString name = word.mid(i + 1, semi - i - 1);
        // Names match in any case. An unknown one loses its "&" and ";" but keeps its letters, so
        // "&foo;" gives "foo"; "&;" gives nothing.
        if (!name.isEmpty()) {
            const QString lower = name.toLower();
            const auto known = std::find_if(entities.begin(), entities.end(), [&](const NamedEntity &e) {
                return lower == QLatin1String(e.name);
            });
            if (known != entities.end())
                out += QChar(known->value);
            else
                out += name;
        }
        i = semi + 1;
    }
    return out;
}

bool nextToken(const QString &text, int &pos, TToken &token)
{
    const int n = text.size();
    if (pos < 0 || pos >= n)
        return false;
    // Clears the previous token, since readTag sets only some of the fields. <T> relies on Value
    // being 0 here.
    token = TToken{};

    if (isBlank(text[pos])) {
        QString blanks;
        while (pos < n && isBlank(text[pos])) {
            const QChar c = text[pos++];
            // Dropping CR makes a CR LF pair count as one space. A run of CR alone still yields a
            // tkSpace token, with empty text.
            if (c == u'\n')
                blanks += u' ';
            else if (c != u'\r')
                blanks += c;
        }
        token.Kind = tkSpace;
        token.Text = blanks;
        return true;
    }

    if (text[pos] == u'<') {
        int end = pos;
        if (readTag(text, pos, token, end)) {
            pos = end;
            return true;
        }
        token = TToken{};
    }

    // A word: up to the next blank or "<" (a "<" that starts no tag is
    // part of the word it begins).
    const int start = pos++;
    // The first character was taken without a test, which guarantees progress even when it is a
    // "<" that starts no tag. "a<b" therefore becomes two words, "a" and "<b", and a line may wrap
    // between them.
    while (pos < n && !isBlank(text[pos]) && text[pos] != u'<')
        ++pos;
    token.Kind = tkWord;
    token.Text = decodeEntities(text.mid(start, pos - start));
    return true;
}

// ---------------------------------------------------------------- items

void TWordInfo::SetWidth(int xPos, int width, int height, int descent)
{
    // The top stays 0 until SetLineHeight runs, because the line's height is known only after all
    // its items are placed. A negative descent keeps the earlier value.
    FWordWidth = width;
    FWordHeight = height;
    FRect = QRect(xPos, 0, width, height);
    if (descent >= 0)
        FDescent = descent;
}

void TWordInfo::AdjustWidth(int xPos)
{
    FRect = QRect(xPos, 0, FWordWidth, FRect.height());
}

void TWordInfo::SetLineHeight(int lineTop, int lineHeight, int maxDescent)
{
    // Example: on a line at top 0 with height 20 and maximum descent 5, an item of height 10 and
    // descent 2 gets bottom 20 - (5 - 2) = 17 and top 7. Its baseline is 17 - 2 = 15, the same as
    // that of a 20-high item with descent 5.
    const int bottom = lineTop + lineHeight - (maxDescent - FDescent);
    FRect = QRect(FRect.left(), bottom - FWordHeight, FRect.width(), FWordHeight);
}

void TWordInfo::SetXOffset(int offset)
{
    FRect.translate(offset, 0);
}

// ---------------------------------------------------------------- label

TMDLabel::TMDLabel(QWidget *parent)
    : QWidget(parent)
{
    resize(100, 13);
    // Qt no longer clears the background before painting, so paintEvent, or an OnPaintBackground
    // handler in its place, has to cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves arrive only while a button is held, and links would not react to
    // hovering.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    FFontColor = palette().color(QPalette::WindowText);
    refreshLinkFontsFromFont();
    // Set last, so that the layout and parse calls triggered by the set-up above return early
    // instead of running on half-set members.
    FInitialized = true;
    parseAndLayout();
}

TMDLabel::~TMDLabel() = default;

void TMDLabel::refreshLinkFontsFromFont()
{
    // Starts from the label's font without its styles, so links in a bold label are not bold. The
    // two fonts differ only in underline and colour.
    QFont plain = font();
    plain.setBold(false);
    plain.setItalic(false);
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    FLinkFontNormal = TMDFont{plain, colorFromBGR(clBlue)};
    QFont hover = plain;
    hover.setUnderline(true);
    FLinkFontHover = TMDFont{hover, colorFromBGR(clRed)};
}

void TMDLabel::setCaption(const QString &caption)
{
    // There is no test for an unchanged caption: each call parses again and rebuilds the link
    // rectangles, which drops the hover state.
    FCaption = caption;
    parseAndLayout();
    update();
}

void TMDLabel::setFontColor(const QColor &color)
{
    if (color == FFontColor)
        return;
    FFontColor = color;
    // A layout alone would not do, because parseText copies the colour into each item.
    parseAndLayout();
    update();
}

QColor TMDLabel::Color() const
{
    // While no valid colour is set, the palette is asked each time, so the background follows
    // palette changes.
    return FColor.isValid() ? FColor : palette().color(QPalette::Window);
}

void TMDLabel::setColor(const QColor &color)
{
    FColor = color;
    update();
}

void TMDLabel::setLinkFontNormal(const TMDFont &font)
{
    // One flag covers both link fonts: after either is set by hand, a change of the widget's font
    // no longer refreshes the other.
    FLinkFontsSet = true;
    FLinkFontNormal = font;
    parseAndLayout();
    update();
}

void TMDLabel::setLinkFontHover(const TMDFont &font)
{
    FLinkFontsSet = true;
    FLinkFontHover = font;
    parseAndLayout();
    update();
}

void TMDLabel::relayout()
{
    // Keeps the parsed items and the hover flags. That is enough for options that only affect
    // placement; whatever is copied into items or links at parse time needs parseAndLayout.
    buildLines();
    update();
}

void TMDLabel::setAutoSizeWidth(bool value)
{
    // exchange stores the new value and returns the old one, so setting the same value costs no
    // layout.
    if (std::exchange(FAutoSizeWidth, value) != value)
        relayout();
}

void TMDLabel::setAutoSizeHeight(bool value)
{
    if (std::exchange(FAutoSizeHeight, value) != value)
        relayout();
}

void TMDLabel::setMaxWidth(int value)
{
    if (std::exchange(FMaxWidth, value) != value)
        relayout();
}

void TMDLabel::setTextAlignment(TTextAlignment value)
{
    if (std::exchange(FTextAlignment, value) != value)
        relayout();
}

void TMDLabel::setCompressSpaces(bool value)
{
    if (std::exchange(FCompressSpaces, value) != value)
        relayout();
}

void TMDLabel::setTabWidth(int value)
{
    if (std::exchange(FTabWidth, value) != value)
        relayout();
}

void TMDLabel::ForceUpdateSize()
{
    // Useful after a change the label cannot notice, such as assigning OnGetLinkStyle, which is a
    // plain member and starts no parse.
    FInitialized = true;
    parseAndLayout();
    update();
}

void TMDLabel::setMeasureFunction(TMDMeasureFunction measure)
{
    FMeasure = std::move(measure);
    parseAndLayout();
    update();
}

TMDTextExtent TMDLabel::measure(const QFont &font, const QString &text) const
{
    if (FMeasure)
        return FMeasure(font, text);
    const QFontMetrics metrics(font);
    return TMDTextExtent{metrics.horizontalAdvance(text), metrics.height(), metrics.descent()};
}

const TLink *TMDLabel::findLink(int linkID) const
{
    for (const TLink &link : FLinks)
        if (link.FLinkID == linkID)
            return &link;
    return nullptr;
}

bool TMDLabel::isLinkHot(int linkID) const
{
    return std::any_of(FLinkRects.begin(), FLinkRects.end(), [&](const TLinkRect &r) {
        return r.FLinkID == linkID && r.FMouseOver;
    });
}

TMDFont TMDLabel::itemFont(const TWordInfo &item) const
{
    // Link words ignore the style, size and text colour tags around them; only the background
    // colour of the item still applies, in paintEvent. All words of a link switch font together
    // because the test is made by link number.
    if (item.FLinkID > 0) {
        const bool hot = isLinkHot(item.FLinkID);
        if (const TLink *link = findLink(item.FLinkID))
            return hot ? link->FFontHover : link->FFont;
        return hot ? FLinkFontHover : FLinkFontNormal;
    }
    TMDFont result{font(), item.FFontColor};
    result.Font.setBold(item.FFontStyle & fsBold);
    result.Font.setItalic(item.FFontStyle & fsItalic);
    result.Font.setUnderline(item.FFontStyle & fsUnderline);
    result.Font.setStrikeOut(item.FFontStyle & fsStrikeOut);
    // The size may be -1, which is what QFont reports when its size was set in pixels. The font
    // then keeps that pixel size.
    if (item.FSize > 0 && item.FSize != result.Font.pointSize())
        result.Font.setPointSize(item.FSize);
    return result;
}

void TMDLabel::parseText()
{
    if (!FInitialized)
        return;
    FWords.clear();
    FLinks.clear();

    const QFont base = font();
    // The bottom entry of each stack is the label's own value. The pop helper leaves it in place,
    // so a surplus </C> does nothing and back() stays valid.
    std::vector<QColor> colors{FFontColor};
    std::vector<QColor> backColors{QColor()};
    std::vector<int> sizes{base.pointSize()};
    // Styles are flags, not stacks, and start from the widget's font: </B> in a bold label turns
    // bold off even without a <B> before it.
    TFontStyles style = (base.bold() ? fsBold : 0) | (base.italic() ? fsItalic : 0)
                        | (base.underline() ? fsUnderline : 0) | (base.strikeOut() ? fsStrikeOut : 0);
    int currentLink = 0;

    // Captures by reference, so each item gets the style, colours and size in force at the moment
    // its token is read.
    auto styled = [&](TWordKind kind, const QString &text, int linkID) {
        auto item = std::make_unique<TWordInfo>(kind);
        item->FText = text;
        item->FFontStyle = style;
        item->FFontColor = colors.back();
        item->FBackColor = backColors.back();
        item->FSize = sizes.back();
        item->FLinkID = linkID;
        FWords.push_back(std::move(item));
    };
    auto pop = [](auto &stack) {
        if (stack.size() > 1)
            stack.pop_back();
    };

    int pos = 0;
    TToken token;
    while (nextToken(FCaption, pos, token)) {
        switch (token.Kind) {
        case tkWord: styled(TWordKind::Word, token.Text, currentLink); break;
        case tkSpace: styled(TWordKind::Space, token.Text, currentLink); break;
        case tkBold: style |= fsBold; break;
        case tkBoldEnd: style &= ~fsBold; break;
        case tkItalic: style |= fsItalic; break;
        case tkItalicEnd: style &= ~fsItalic; break;
        case tkUnderline: style |= fsUnderline; break;
        case tkUnderlineEnd: style &= ~fsUnderline; break;
        case tkStrike: style |= fsStrikeOut; break;
        case tkStrikeEnd: style &= ~fsStrikeOut; break;
        case tkColor: colors.push_back(colorFromBGR(TColor(token.Value))); break;
        case tkColorEnd: pop(colors); break;
        case tkBackColor: backColors.push_back(colorFromBGR(TColor(token.Value))); break;
        case tkBackColorEnd: pop(backColors); break;
        case tkFontSize: sizes.push_back(token.Value); break;
        case tkFontSizeEnd: pop(sizes); break;
        case tkLink: {
            TLink link;
            // Link numbers are the index in FLinks plus 1, which parseAndLayout relies on when it
            // looks up FLinks[id - 1]. A second <A> before </A> simply starts the next link.
            link.FLinkID = int(FLinks.size()) + 1;
            link.FLinkRef = token.Text;
            link.FFont = FLinkFontNormal;
            link.FFontHover = FLinkFontHover;
            FLinks.push_back(link);
            currentLink = link.FLinkID;
            break;
        }
        case tkLinkEnd: currentLink = 0; break;
        case tkBreak: FWords.push_back(std::make_unique<TWordInfo>(TWordKind::Break)); break;
        case tkTab: FWords.push_back(std::make_unique<TTabInfo>(token.Value, false)); break;
        case tkTabIndent: FWords.push_back(std::make_unique<TTabInfo>(token.Value, true)); break;
        // Link number 0 keeps this blank out of the link's text and hit areas even between <A> and
        // </A>, whereas ordinary blanks there belong to the link.
        case tkDSP: styled(TWordKind::DSP, QStringLiteral("  "), 0); break;
        default: break;
        }
    }
}

void TMDLabel::parseAndLayout()
{
    if (!FInitialized || FParsing)
        return;
    // An OnGetLinkStyle handler may call setters on this label. While the flag is set, a nested
    // parse returns at once and a nested layout is only marked as pending.
    FParsing = true;
    FLinkRects.clear();
    parseText();
    for (const auto &item : FWords) {
        if (item->FLinkID <= 0)
            continue;
        // One entry is made for each link item, blanks included. The rectangles stay null until
        // buildLines fills them in.
        FLinkRects.push_back(TLinkRect{QRect(), false, item->FLinkID});
        FLinks[size_t(item->FLinkID - 1)].FLinkText += item->FText;
    }
    // Must come after the link texts are joined, since the handler receives them, and before the
    // layout, since the fonts it sets decide the word widths.
    if (OnGetLinkStyle)
        for (TLink &link : FLinks)
            OnGetLinkStyle(this, link.FLinkID, link.FLinkText, link.FFont, link.FFontHover);
    FParsing = false;
    buildLines();
}

void TMDLabel::buildLines()
{
    if (!FInitialized)
        return;
    // The resize calls below can lead back here through resizeEvent. The request is remembered,
    // and paintEvent carries it out.
    if (FBuildingLines || FParsing) {
        FRebuildPending = true;
        return;
    }
    FBuildingLines = true;
    FRebuildPending = false;

    FLines.clear();
    FLines.emplace_back();
    int x = 0;
    int indent = 0;
    // Clamped so that a negative tab width acts like 0, which makes tab characters disappear.
    const QString tabText(qMax(0, FTabWidth), u' ');
    const int emptyLineHeight = measure(font(), QStringLiteral(" ")).height;
    // Taken once, before the resizing further down, so all lines are wrapped against the same
    // width.
    const int controlWidth = width();

    for (const auto &owned : FWords) {
        TWordInfo *item = owned.get();
        TLineInfo *line = &FLines.back();
        item->FShownText.clear();

        if (item->FKind == TWordKind::Break) {
            // Blanks before an explicit break still count in the width and so affect alignment,
            // unlike those before a wrap, which are removed.
            line->FLineWidth = x;
            FLines.emplace_back();
            x = 0;
            indent = 0;
            continue;
        }
        if (item->FKind == TWordKind::Tab) {
            auto *tab = static_cast<TTabInfo *>(item);
            // The next multiple strictly to the right: x = 0 gives 50, x = 50 gives 100 and x = 73
            // gives 100.
            int target = (x / defaultTabStep + 1) * defaultTabStep;
            if (tab->FTabPos > 0) {
                target = tab->FTabPos;
                if (tab->FTabBreak)
                    indent = target;
            }
            // A stop that is already passed, or lies outside a control of fixed width, adds no
            // space. The indent set above still holds for the wrapped lines up to the next break.
            if (x < target && (target <= controlWidth || FAutoSizeWidth)) {
                tab->SetWidth(x, target - x, 0, 0);
                line->FWords.push_back(tab);
                x = target;
            }
            continue;
        }

        // The text the item takes on the line.
        QString shown;
        if (item->FKind == TWordKind::Space || item->FKind == TWordKind::DSP) {
            // Compressing shrinks each blank item to one space and drops it at the start of a
            // line. Two blank items with a tag between them, as in "a <B> b", still give two
            // spaces.
            if (FCompressSpaces) {
                if (!line->FWords.empty())
                    shown = QStringLiteral(" ");
            } else {
                for (QChar c : item->FText)
                    shown += c == u'\t' ? tabText : QString(c);
            }
        } else {
            shown = item->FText;
        }
        // The item stays off the line, and its empty FShownText marks it as not shown.
        if (shown.isEmpty())
            continue;
        item->FShownText = shown;

        const TMDFont itemFontNow = itemFont(*item);
        auto place = [&](int at) {
            const TMDTextExtent extent = measure(itemFontNow.Font,
                                                 item->FKind == TWordKind::DSP ? QStringLiteral("0")
                                                                               : item->FShownText);
            item->SetWidth(at, extent.width, extent.height, extent.descent);
        };
        place(x);

        // Passing the control's width matters only if the control cannot grow. With auto width and
        // FMaxWidth 0 nothing wraps; with width 100 and FMaxWidth 200, an item ending at 150 fits
        // and one ending at 210 does not.
        const bool fits = !(item->right() > controlWidth
                            && (!FAutoSizeWidth || (FMaxWidth != 0 && item->right() > FMaxWidth)));
        if (!fits) {
            // Blanks before a wrap are taken off so that they do not widen the line or shift
            // right-aligned and centred text.
            while (!line->FWords.empty() && isBlankItem(line->FWords.back()))
                line->FWords.pop_back();
            line->FLineWidth = line->FWords.empty() ? 0 : line->FWords.back()->right();
            // If nothing is left on the line, it is used again. A word too long for an empty line
            // thus does not leave a blank line above it.
            if (!line->FWords.empty()) {
                FLines.emplace_back();
                line = &FLines.back();
            }
            x = indent;
            // A blank that does not fit is replaced by the wrap itself, so the next item starts
            // right at the indent.
            if (isBlankItem(item)) {
                item->FShownText.clear();
                continue;
            }
            item->AdjustWidth(x);
            if (FAutoSizeWidth && FMaxWidth != 0 && item->right() > FMaxWidth) {
                // Cut the item one character at a time, ending in "...".
                QString base = item->FShownText;
                // Example at x = 0 with FMaxWidth 50 and 10 pixels a character: "abcdefgh" is 80
                // wide, the first cut "abcdefg..." is 100, and the loop goes on to "ab...", which
                // is 50 and fits. If not even one character fits, "..." remains.
                while (item->right() > FMaxWidth && !base.isEmpty()) {
                    base.chop(1);
                    item->FShownText = base + QStringLiteral("...");
                    place(x);
                }
            }
        }
        line->FWords.push_back(item);
        x = item->right();
    }
    FLines.back().FLineWidth = x;

    // Heights: every item of a line sits on the line's baseline.
    int top = 0;
    int widest = 0;
    for (TLineInfo &line : FLines) {
        int height = 0;
        int descent = 0;
        for (const TWordInfo *item : line.FWords) {
            height = qMax(height, item->FWordHeight);
            descent = qMax(descent, item->FDescent);
        }
        // A line without measured text, such as one between two breaks, still takes up the height
        // of a space in the label's font.
        line.FLineHeight = height > 0 ? height : emptyLineHeight;
        line.FMaxDescent = descent;
        for (TWordInfo *item : line.FWords)
            item->SetLineHeight(top, line.FLineHeight, line.FMaxDescent);
        top += line.FLineHeight;
        widest = qMax(widest, line.FLineWidth);
    }

    bool widthChanged = false;
    // The width follows the widest line but is capped by FMaxWidth, where 0 means no cap.
    if (FAutoSizeWidth && widest != width()) {
        const int newWidth = FMaxWidth != 0 ? qMin(widest, FMaxWidth) : widest;
        if (newWidth != width()) {
            resize(newWidth, height());
            widthChanged = true;
        }
    }
    bool heightChanged = false;
    if (top != height()) {
        resize(width(), top);
        heightChanged = true;
    }
    if (FAutoSizeHeight)
        FTextHeight = top;

    // Alignment.
    if (FTextAlignment != TTextAlignment::taLeftJustify) {
        for (TLineInfo &line : FLines) {
            // Uses the width after the resize above. With width 100 and a line of 60, right
            // alignment shifts by 40 and centring by 20.
            int offset = width() - line.FLineWidth;
            if (FTextAlignment == TTextAlignment::taCenter)
                offset /= 2;
            for (TWordInfo *item : line.FWords)
                item->SetXOffset(offset);
        }
    }

    // Hit areas of the link words, in the order they are shown.
    size_t next = 0;
    for (const TLineInfo &line : FLines)
        for (const TWordInfo *item : line.FWords)
            if (item->FLinkID > 0 && !item->FShownText.isEmpty() && next < FLinkRects.size()) {
                FLinkRects[next].FRect = item->FRect;
                // The number is written again because blanks dropped at a wrap take no entry, so
                // later words move up to earlier entries than parseAndLayout gave them.
                FLinkRects[next].FLinkID = item->FLinkID;
                ++next;
            }
    // Entries left over are set to null, and the mouse handlers skip them when looking for a link.
    for (; next < FLinkRects.size(); ++next)
        FLinkRects[next].FRect = QRect();

    // Lets resizeEvent recognise a late event for this same width and ignore it.
    FLaidOutWidth = width();
    FBuildingLines = false;
    updateGeometry();
    // Handlers run last, with the layout complete and the guard released, so a handler that
    // changes the label gets a full new layout.
    if (widthChanged && OnWidthChanged)
        OnWidthChanged(this);
    if (heightChanged && OnHeightChanged)
        OnHeightChanged(this);
}

QSize TMDLabel::sizeHint() const
{
    // The layout already sized the widget to its text, so its current size is the size to ask for;
    // updateGeometry in buildLines announces changes.
    return size();
}

void TMDLabel::paintEvent(QPaintEvent *)
{
    if (FParsing || FBuildingLines)
        return;
    // Done before the painter is opened, because the layout may resize the widget.
    if (FRebuildPending)
        buildLines();
    QPainter painter(this);
    if (OnPaintBackground) {
        OnPaintBackground(this, painter, width(), height());
    } else {
        painter.fillRect(rect(), Color());
    }
    for (const TLineInfo &line : FLines) {
        for (const TWordInfo *item : line.FWords) {
            if (item->FShownText.isEmpty())
                continue;
            if (item->FBackColor.isValid())
                painter.fillRect(item->FRect, item->FBackColor);
            // Blanks get their background filled but no text drawn, so an underline or strike-out
            // does not run across the gaps between words.
            if (item->FKind != TWordKind::Word)
                continue;
            const TMDFont f = itemFont(*item);
            painter.setFont(f.Font);
            painter.setPen(f.Color);
            painter.drawText(item->FRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                             item->FShownText);
        }
    }
}

void TMDLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A change of height alone does not move any words, so it needs no layout.
    if (!FInitialized || width() == FLaidOutWidth)
        return;
    if (FBuildingLines || FParsing) {
        FRebuildPending = true;
        return;
    }
    relayout();
    if (OnWidthChanged)
        OnWidthChanged(this);
}

void TMDLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        if (!FLinkFontsSet)
            refreshLinkFontsFromFont();
        // Needs a full parse: the items hold the font's size and styles, and the links hold copies
        // of the link fonts.
        parseAndLayout();
        update();
    }
}

void TMDLabel::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    // While a button is held, Qt keeps sending moves from outside the widget, so leaving has to be
    // detected here as well.
    if (!rect().contains(p)) {
        leaveLinks();
        return;
    }
    bool changed = false;
    bool overLink = false;
    // Runs through all entries without stopping early, so the flag of the word the mouse has just
    // left is cleared in the same pass.
    for (TLinkRect &r : FLinkRects) {
        const bool over = !r.FRect.isNull() && holdsX(r.FRect, p.x()) && r.FRect.top() < p.y()
                          && p.y() < r.FRect.top() + r.FRect.height();
        changed |= over != r.FMouseOver;
        r.FMouseOver = over;
        overLink |= over;
    }
    // The hover font can have other widths, so the lines are built again, but only when a flag
    // changed and not on every move.
    if (changed)
        relayout();
    setCursor(overLink ? QCursor(Qt::PointingHandCursor) : FNormalCursor);
}

void TMDLabel::mousePressEvent(QMouseEvent *event)
{
    // Cleared first, so pressing another button cancels a click that was under way. An index is
    // kept rather than a pointer, because the vector may be rebuilt before the release. If two
    // words share a column, the later one wins.
    FPressedLinkRect = -1;
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        for (int i = 0; i < linkRectCount(); ++i) {
            const QRect &r = FLinkRects[size_t(i)].FRect;
            if (!r.isNull() && holdsX(r, p.x()) && p.y() >= r.top() && p.y() <= r.top() + r.height())
                FPressedLinkRect = i;
        }
    }
    QWidget::mousePressEvent(event);
}

void TMDLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = std::exchange(FPressedLinkRect, -1);
    // The range is checked again because a new caption may have left fewer entries since the
    // press.
    if (event->button() == Qt::LeftButton && pressed >= 0 && pressed < linkRectCount()) {
        const TLinkRect &r = FLinkRects[size_t(pressed)];
        const QPoint p = event->position().toPoint();
        // The button must come up over the same word it went down on; another word of the same
        // link does not count.
        if (holdsX(r.FRect, p.x()) && p.y() >= r.FRect.top() && p.y() <= r.FRect.top() + r.FRect.height()) {
            if (const TLink *link = findLink(r.FLinkID); link && OnLinkClicked)
                OnLinkClicked(this, link->FLinkID, link->FLinkRef.isEmpty() ? link->FLinkText : link->FLinkRef);
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void TMDLabel::leaveLinks()
{
    bool changed = false;
    // The exchange comes on the right of |=, which does not short-circuit, so each flag is cleared
    // even after the first change is found.
    for (TLinkRect &r : FLinkRects)
        changed |= std::exchange(r.FMouseOver, false);
    if (changed) {
        setCursor(FNormalCursor);
        relayout();
    }
}

void TMDLabel::showEvent(QShowEvent *event)
{
    // Taken at the first show only, so that a cursor set for the application's own purposes before
    // then is kept, and the hand shown over links is not mistaken for it at a later show.
    if (!std::exchange(FNormalCursorTaken, true))
        FNormalCursor = cursor();
    QWidget::showEvent(event);
}

void TMDLabel::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Hover is cleared before the handler runs, so OnMouseLeave sees the links back in their
    // normal fonts.
    leaveLinks();
    if (OnMouseLeave)
        OnMouseLeave(this);
}
