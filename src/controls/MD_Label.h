#pragma once
// TMDLabel: a label that renders a small markup language.
//
// Tags (names case-insensitive, except the lower-case "f" of "<Tf:"):
//   <B> </B> <I> </I> <U> </U> <S> </S>      styles on and off (no nesting)
//   <C:colour> <FC:colour> </C> </FC>         push and pop the text colour
//   <BC:colour> </BC>                         push and pop the background
//   <FS:n> </FS>                              push and pop a size in points
//   <A> <A:reference> </A>                    a link, numbered from 1
//   <BR>                                      line break (CR and LF are blanks)
//   <T> <T:n> <T:$hex> <Tf:n>                 tab stops; Tf also indents the
//                                             wrapped lines of the paragraph
//   <DSP>                                     a blank as wide as the digit 0
// A colour is "$" and 1 to 6 hex digits ($BBGGRR), a decimal number or one
// of the program's colour names (clred, clnavy...). Entities &amp; &bull;
// &cent; &copy; &euro; &gt; &lt; &nbsp; &ndash; &reg; &trade; are decoded
// inside words.
//
// The text is cut into words and blanks, laid out on lines that wrap to the
// control's width (or to MaxWidth while the control sizes itself), aligned,
// and drawn with QPainter. Links show in their own fonts, change to the
// hover font together when any of their words is under the mouse, and are
// reported by OnLinkClicked. Text is measured through a function that tests
// may replace (setMeasureFunction).
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "controls/colors.h"

// ---------------------------------------------------------------- tokens

enum TTokenKind : int {
    tkNone = 0,      // a tag whose value cannot be read: changes nothing
    tkWord,          // Text: the word, entities decoded
    tkSpace,         // Text: the blanks (spaces and tabs; LF as a space)
    tkBold,
    tkBoldEnd,
    tkItalic,
    tkItalicEnd,
    tkUnderline,
    tkUnderlineEnd,
    tkStrike,
    tkStrikeEnd,
    tkColor,         // Value: $BBGGRR
    tkColorEnd,
    tkBackColor,     // Value: $BBGGRR
    tkBackColorEnd,
    tkFontSize,      // Value: points
    tkFontSizeEnd,
    tkLink,          // Text: the reference (may be empty)
    tkLinkEnd,
    tkBreak,
    tkTab,           // Value: x position (0 = next multiple of 50)
    tkTabIndent,     // Value: x position; indents the paragraph's wrapped lines
    tkDSP,
};

struct TToken
{
    int Kind = tkNone;
    QString Text;
    int Value = 0;
};

// Reads one token from text at pos and moves pos past it; false at the end.
bool nextToken(const QString &text, int &pos, TToken &token);

// A word with its entities decoded.
QString decodeEntities(const QString &word);

// The colour number of a markup colour ("$FF", "255", "clRed"); false when
// it cannot be read.
bool markupColorValue(const QString &text, TColor &color);

// ---------------------------------------------------------------- layout items

enum TFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;

// A font as the label uses it: the typeface and size, and its colour.
struct TMDFont
{
    QFont Font;
    QColor Color;
};

enum class TWordKind { Word, Space, Break, Tab, DSP };

// One item of the text: a word, a run of blanks, a line break, a tab stop
// or a digit-wide blank. Rectangles are (left, top, width, height) in
// control coordinates once the lines are built.
class TWordInfo
{
public:
    explicit TWordInfo(TWordKind kind) : FKind(kind) {}
    virtual ~TWordInfo() = default;

    TWordKind FKind;
    QString FText;        // the item's text
    QString FShownText;   // what the layout shows (blanks expanded, "..." cut)
    QRect FRect;
    TFontStyles FFontStyle = 0;
    int FLinkID = 0;      // 0 = no link
    QColor FFontColor;
    QColor FBackColor;    // invalid = no background
    int FSize = 0;        // points; 0 or less = the font's own size
    int FWordHeight = 0;
    int FWordWidth = 0;
    int FDescent = 0;

    int right() const { return FRect.left() + FWordWidth; }
    // Places the item at xPos with the measured extent.
    void SetWidth(int xPos, int width, int height, int descent);
    // Keeps the width, moves the left edge to xPos, top 0.
    void AdjustWidth(int xPos);
    // Vertical place on its line: all items of a line share one baseline.
    void SetLineHeight(int lineTop, int lineHeight, int maxDescent);
    void SetXOffset(int offset);
    void Add(const QString &text) { FText += text; }
};

class TTabInfo : public TWordInfo
{
public:
    TTabInfo(int tabPos, bool tabBreak) : TWordInfo(TWordKind::Tab), FTabPos(tabPos), FTabBreak(tabBreak) {}
    int FTabPos;
    bool FTabBreak;
};

struct TLineInfo
{
    std::vector<TWordInfo *> FWords; // not owned
    int FLineWidth = 0;
    int FLineHeight = 0;
    int FMaxDescent = 0;
};

struct TLink
{
    int FLinkID = 0;
    QString FLinkText;  // the link's words joined
    QString FLinkRef;   // the reference of <A:reference>
    TMDFont FFont;
    TMDFont FFontHover;
};

// The screen rectangle of one word of a link (null until laid out).
struct TLinkRect
{
    QRect FRect;
    bool FMouseOver = false;
    int FLinkID = 0;
};

// The extent of a text in a font: width, height and descent in pixels.
struct TMDTextExtent
{
    int width = 0;
    int height = 0;
    int descent = 0;
};
using TMDMeasureFunction = std::function<TMDTextExtent(const QFont &, const QString &)>;

enum class TTextAlignment { taLeftJustify, taRightJustify, taCenter };

// ---------------------------------------------------------------- the label

class TMDLabel : public QWidget
{
    Q_OBJECT
public:
    explicit TMDLabel(QWidget *parent = nullptr);
    ~TMDLabel() override;

    QString Caption() const { return FCaption; }
    void setCaption(const QString &caption);

    // Colour of plain text (the font is the widget's font()).
    QColor FontColor() const { return FFontColor; }
    void setFontColor(const QColor &color);
    // Background; invalid = the parent's window colour.
    QColor Color() const;
    void setColor(const QColor &color);

    TMDFont LinkFontNormal() const { return FLinkFontNormal; }
    void setLinkFontNormal(const TMDFont &font);
    TMDFont LinkFontHover() const { return FLinkFontHover; }
    void setLinkFontHover(const TMDFont &font);

    bool AutoSizeWidth() const { return FAutoSizeWidth; }
    void setAutoSizeWidth(bool value);
    bool AutoSizeHeight() const { return FAutoSizeHeight; }
    void setAutoSizeHeight(bool value);
    int MaxWidth() const { return FMaxWidth; }
    void setMaxWidth(int value);
    TTextAlignment TextAlignment() const { return FTextAlignment; }
    void setTextAlignment(TTextAlignment value);
    bool CompressSpaces() const { return FCompressSpaces; }
    void setCompressSpaces(bool value);
    int TabWidth() const { return FTabWidth; }
    void setTabWidth(int value);

    int TextHeight() const { return FTextHeight; }
    int LinesCount() const { return int(FLines.size()); }
    // Marks the control ready, parses and lays out again.
    void ForceUpdateSize();

    // Replaces the text measure (tests give a fixed-width one); an empty
    // function restores the font metrics.
    void setMeasureFunction(TMDMeasureFunction measure);

    // The laid-out state, read-only.
    int wordCount() const { return int(FWords.size()); }
    const TWordInfo &word(int index) const { return *FWords[size_t(index)]; }
    const TLineInfo &line(int index) const { return FLines[size_t(index)]; }
    int linkCount() const { return int(FLinks.size()); }
    const TLink &link(int index) const { return FLinks[size_t(index)]; }
    int linkRectCount() const { return int(FLinkRects.size()); }
    const TLinkRect &linkRect(int index) const { return FLinkRects[size_t(index)]; }
    // A link is hot while any of its words is under the mouse.
    bool isLinkHot(int linkID) const;
    // The font an item is drawn in (link fonts for link words).
    TMDFont itemFont(const TWordInfo &item) const;

    QSize sizeHint() const override;

    std::function<void(TMDLabel *, int linkIndex, const QString &linkText)> OnLinkClicked;
    std::function<void(TMDLabel *, int linkIndex, const QString &linkText, TMDFont &fontNormal,
                       TMDFont &fontHover)>
        OnGetLinkStyle;
    std::function<void(TMDLabel *, QPainter &, int width, int height)> OnPaintBackground;
    std::function<void(TMDLabel *)> OnHeightChanged;
    std::function<void(TMDLabel *)> OnWidthChanged;
    std::function<void(TMDLabel *)> OnMouseLeave;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void parseText();
    void parseAndLayout();
    void buildLines();
    void relayout();
    void leaveLinks();
    TMDTextExtent measure(const QFont &font, const QString &text) const;
    const TLink *findLink(int linkID) const;
    void refreshLinkFontsFromFont();

    QString FCaption;
    QColor FFontColor;
    QColor FColor;
    TMDFont FLinkFontNormal;
    TMDFont FLinkFontHover;
    bool FLinkFontsSet = false;
    bool FAutoSizeWidth = true;
    bool FAutoSizeHeight = true;
    int FMaxWidth = 0;
    TTextAlignment FTextAlignment = TTextAlignment::taLeftJustify;
    bool FCompressSpaces = false;
    int FTabWidth = 8;
    int FTextHeight = 0;

    std::vector<std::unique_ptr<TWordInfo>> FWords;
    std::vector<TLineInfo> FLines;
    std::vector<TLink> FLinks;
    std::vector<TLinkRect> FLinkRects;

    bool FInitialized = false;
    bool FParsing = false;
    bool FBuildingLines = false;
    bool FRebuildPending = false;
    int FLaidOutWidth = -1;
    int FPressedLinkRect = -1;
    // The cursor outside links: the control's cursor at its first show.
    QCursor FNormalCursor{Qt::ArrowCursor};
    bool FNormalCursorTaken = false;
    TMDMeasureFunction FMeasure;
};
