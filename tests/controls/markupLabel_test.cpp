/*
 * Checks the markup label in layers: its text is cut into tokens, the tokens are laid out as words
 * and lines, and links react to the mouse and the result is painted. The layout tests replace text
 * measuring with a fixed-width font, so that edges and sizes can be worked out by hand. They set
 * the width and other properties, then the caption, and read back the words, lines and sizes the
 * label computed. The link tests build on the same fixture and send mouse events straight to the
 * label at the centre of a word. Painting is checked on an image, with the real font.
 */
#include "controls/MD_Label.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include "qtprint.h"

namespace {

// ---------------------------------------------------------------- tokenizer

struct TokenCase
{
    // UTF-8: it is decoded with fromUtf8 before tokenizing, so a case may hold characters such as
    // the euro sign or a bullet.
    const char *text;
    std::vector<TToken> tokens;
};

// Calls nextToken from position 0 until it returns false. The position is carried from call to
// call, and the one token object is filled anew each time, so it is copied into the result before
// the next call.
std::vector<TToken> tokenize(const QString &text)
{
    std::vector<TToken> tokens;
    int pos = 0;
    TToken token;
    while (nextToken(text, pos, token))
        tokens.push_back(token);
    return tokens;
}

// Adds no state of its own; each TokenCase runs as a separate test, so one failing text does not
// hide the others.
class Tokenizer : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(Tokenizer, GivesTokens)
{
    const TokenCase &c = GetParam();
    const auto tokens = tokenize(QString::fromUtf8(c.text));
    // Stops here on a different count, because the loop below uses one index for both vectors and
    // would read past the shorter one.
    ASSERT_EQ(tokens.size(), c.tokens.size()) << c.text;
    for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].Kind, c.tokens[i].Kind) << c.text << " token " << i;
        EXPECT_EQ(tokens[i].Text, c.tokens[i].Text) << c.text << " token " << i;
        EXPECT_EQ(tokens[i].Value, c.tokens[i].Value) << c.text << " token " << i;
    }
}

// Shorthands for the expected tokens. Words and blanks carry their text and the value 0, which the
// test compares too.
TToken w(const char *text) { return TToken{tkWord, QString::fromUtf8(text), 0}; }
TToken sp(const char *text) { return TToken{tkSpace, QString::fromUtf8(text), 0}; }
// For tokens that carry a kind and perhaps a number. A null QString equals an empty one, so the
// tokenizer must leave no text in such a token.
TToken tok(int kind, int value = 0) { return TToken{kind, QString(), value}; }
// The reference goes into the token's text, without the blanks around it; an <A> without a
// reference gives an empty text.
TToken link(const char *ref) { return TToken{tkLink, QString::fromUtf8(ref), 0}; }

// Colour values hold red in the lowest byte: clRed is 255, and $FF0000 would be blue. Only 24 bits
// are kept, so 16777471, which is 0x10000FF, gives 255. A tag with a known name but a bad value
// gives tkNone and vanishes from the text, while an unknown tag such as <Q:1> stays as a word.
// Adjacent entities and letters join into one word.
INSTANTIATE_TEST_SUITE_P(
    Markup, Tokenizer,
    ::testing::Values(
        TokenCase{"a<B>b</B>c", {w("a"), tok(tkBold), w("b"), tok(tkBoldEnd), w("c")}},
        TokenCase{"<i></I><u></U><s></S>",
                  {tok(tkItalic), tok(tkItalicEnd), tok(tkUnderline), tok(tkUnderlineEnd), tok(tkStrike), tok(tkStrikeEnd)}},
        // CR dropped, LF a blank, tabs kept.
        TokenCase{"x \r\n\ty", {w("x"), sp("  \t"), w("y")}},
        // Blanks and further "<" before the name.
        TokenCase{"< <br>", {tok(tkBreak)}},
        // Colours: hex, decimal, names, blanks before ">", bad values.
        TokenCase{"<C:$FF><fc:255><FC:clRed  ></c></FC>",
                  {tok(tkColor, 255), tok(tkColor, 255), tok(tkColor, 255), tok(tkColorEnd), tok(tkColorEnd)}},
        TokenCase{"<C:$F><BC:$12345><bc:clSkyBlue></BC>",
                  {tok(tkColor, 0x0F), tok(tkBackColor, 0x012345), tok(tkBackColor, 15780518), tok(tkBackColorEnd)}},
        TokenCase{"<C:$1234567><C:clNothing><C:123456789><C:$>",
                  {tok(tkNone), tok(tkNone), tok(tkNone), tok(tkNone)}},
        TokenCase{"<C:4294967295>", {tok(tkNone)}},
        TokenCase{"<C:16777471>", {tok(tkColor, 255)}},
        TokenCase{"<FS:12></fs><FS:1234><FS:x>", {tok(tkFontSize, 12), tok(tkFontSizeEnd), tok(tkNone), tok(tkNone)}},
        // Tabs: default, position, hex position, indenting tab.
        TokenCase{"<T><t:120><T:$64><Tf:30><T:0>",
                  {tok(tkTab, 0), tok(tkTab, 120), tok(tkTab, 100), tok(tkTabIndent, 30), tok(tkTab, 0)}},
        TokenCase{"<T:12345>", {tok(tkNone)}},
        // Only a lower-case f makes the indenting tab.
        TokenCase{"<TF:30>x", {w("<TF:30>x")}},
        TokenCase{"<A: http://x y >go</a><A>", {link("http://x y"), w("go"), tok(tkLinkEnd), link("")}},
        TokenCase{"<DSP><dsp>", {tok(tkDSP), tok(tkDSP)}},
        // A "<" that starts no tag begins a word.
        TokenCase{"<x> a<", {w("<x>"), sp(" "), w("a"), w("<")}},
        TokenCase{"<B", {w("<B")}},
        TokenCase{"<Q:1>", {w("<Q:1>")}},
        // Entities are decoded inside words.
        TokenCase{"&AMP; &lt;b&gt; 5&euro; a&b &foo; &;x &a&amp;",
                  {w("&"), sp(" "), w("<b>"), sp(" "), w("5€"), sp(" "), w("a&b"), sp(" "), w("foo"),
                   sp(" "), w("x"), sp(" "), w("&a&")}},
        TokenCase{"&bull;&cent;&copy;&ndash;&reg;&trade;&nbsp;", {w("•¢©–®™ ")}},
        TokenCase{"", {}}));

// ---------------------------------------------------------------- layout

// A fixed-width font: every character is as wide as the point size (two
// pixels more in bold), lines twice the point size high, descent a quarter.
TMDTextExtent fixedMeasure(const QFont &font, const QString &text)
{
    // pointSize() is -1 for a font whose size was set in pixels; 10 is taken then, so that widths
    // never become negative.
    const int size = font.pointSize() > 0 ? font.pointSize() : 10;
    // "ab" at 10 points is 20 wide, and 24 wide in bold.
    const int charWidth = size + (font.bold() ? 2 : 0);
    // The descent is an integer division: 10 points give 2, 20 give 5.
    return TMDTextExtent{int(text.size()) * charWidth, size * 2, size / 4};
}

// Base of the layout and link tests. The label measures with fixedMeasure, so the expected pixels
// do not depend on the fonts installed.
class MarkupLayout : public ::testing::Test
{
protected:
    MarkupLayout()
    {
        QFont f = label.font();
        f.setPointSize(10);
        f.setBold(false);
        label.setFont(f);
        label.setMeasureFunction(fixedMeasure);
    }

    // Lays out text in a control of the given width that does not size its
    // width itself.
    void layoutFixed(const QString &text, int width)
    {
        // Automatic sizing goes off first and the caption is set last, so the text is laid out at
        // the given width. With sizing on, the label would take its width from the text instead.
        label.setAutoSizeWidth(false);
        label.resize(width, label.height());
        label.setCaption(text);
    }

    // The words of each line as text, and their left edges.
    std::vector<QStringList> lineTexts() const
    {
        // Collects the shown text, not the source text, so that compressed blanks and an ellipsis
        // appear as they are drawn. Blanks dropped at a line break are absent from the result.
        std::vector<QStringList> result;
        for (int i = 0; i < label.LinesCount(); ++i) {
            QStringList texts;
            for (const TWordInfo *item : label.line(i).FWords)
                texts << item->FShownText;
            result.push_back(texts);
        }
        return result;
    }
    // Does not check its indexes, so a test asserts the line count first where it could be wrong.
    // Blanks and tabs count as items too: in "a\tb" the word b has index 2. Fetch the item again
    // after a new caption instead of keeping the pointer.
    const TWordInfo *item(int lineIndex, int index) const
    {
        return label.line(lineIndex).FWords[size_t(index)];
    }

    TMDLabel label;
};

// a ends at 10; b is 10 + 2 wide in bold and ends at 22; c ends at 32, which is also the width the
// label gives itself.
TEST_F(MarkupLayout, StyleTagsBetweenLettersGiveThreeWordsWithoutBlanks)
{
    label.setCaption("a<B>b</B>c");
    ASSERT_EQ(label.LinesCount(), 1);
    ASSERT_EQ(label.line(0).FWords.size(), 3u);
    EXPECT_EQ(item(0, 0)->FRect.left(), 0);
    EXPECT_EQ(item(0, 1)->FRect.left(), 10);
    EXPECT_EQ(item(0, 1)->FWordWidth, 12); // bold
    EXPECT_EQ(item(0, 2)->FRect.left(), 22);
    EXPECT_EQ(label.itemFont(*item(0, 1)).Font.bold(), true);
    EXPECT_EQ(label.itemFont(*item(0, 2)).Font.bold(), false);
    // Auto-sized to the line.
    EXPECT_EQ(label.width(), 32);
    EXPECT_EQ(label.height(), 20);
    EXPECT_EQ(label.TextHeight(), 20);
}

// Bold is a mere flag: the first </B> ends it although two <B> came before. Colours, sizes and
// backgrounds are stacked: each end tag brings back the value before, and an end tag too many
// changes nothing.
TEST_F(MarkupLayout, StylesDoNotNestButColoursSizesAndBackgroundsDo)
{
    label.setFontColor(Qt::black);
    label.setCaption("<B><B>a</B>b <C:clRed>r<C:$FF0000>u</C>r</C>k</C>k <FS:20>x<FS:30>y</FS>x</FS>n</FS>n "
                     "<BC:clYellow>y</BC>o</BC>o");
    // Blanks are left out so that the indexes count letters only: a is 0, the first r is 2, the
    // first x is 7 and y on yellow is 12. The pointers stay good because the caption is not
    // changed afterwards.
    std::vector<const TWordInfo *> words;
    for (int i = 0; i < label.wordCount(); ++i)
        if (label.word(i).FKind == TWordKind::Word)
            words.push_back(&label.word(i));
    ASSERT_EQ(words.size(), 15u);
    EXPECT_TRUE(words[0]->FFontStyle & fsBold);
    EXPECT_FALSE(words[1]->FFontStyle & fsBold);
    const QColor red(255, 0, 0), blue(0, 0, 255), black(Qt::black);
    EXPECT_EQ(words[2]->FFontColor, red);
    // $FF0000 is blue here, as the highest of the three bytes holds blue.
    EXPECT_EQ(words[3]->FFontColor, blue);
    EXPECT_EQ(words[4]->FFontColor, red);
    EXPECT_EQ(words[5]->FFontColor, black);
    EXPECT_EQ(words[6]->FFontColor, black); // "</C>" with nothing pushed
    EXPECT_EQ(words[7]->FSize, 20);
    EXPECT_EQ(words[8]->FSize, 30);
    EXPECT_EQ(words[9]->FSize, 20);
    EXPECT_EQ(words[10]->FSize, 10);
    EXPECT_EQ(words[11]->FSize, 10); // "</FS>" with nothing pushed
    EXPECT_EQ(words[12]->FBackColor, QColor(255, 255, 0));
    // An invalid colour stands for no background of its own.
    EXPECT_FALSE(words[13]->FBackColor.isValid());
    EXPECT_FALSE(words[14]->FBackColor.isValid());
}

// The highest word sets the line height, 2 x 20 = 40. Both baselines lie at 35: x ends at 40 with
// a descent of 5, y ends at 37 with a descent of 2.
TEST_F(MarkupLayout, WordsOfALineShareOneBaseline)
{
    label.setCaption("<FS:20>x</FS>y");
    ASSERT_EQ(label.LinesCount(), 1);
    EXPECT_EQ(label.line(0).FLineHeight, 40);
    EXPECT_EQ(label.line(0).FMaxDescent, 5);
    EXPECT_EQ(item(0, 0)->FRect, QRect(0, 0, 20, 40));
    // Bottom 40 - (5 - 2) = 37, height 20.
    EXPECT_EQ(item(0, 1)->FRect, QRect(20, 17, 10, 20));
}

TEST_F(MarkupLayout, OnlyBreakTagsBreakLinesAndEmptyLinesKeepABlankHeight)
{
    // Counts over both captions and must end at 1: two breaks in one caption do not give two
    // notifications.
    int heightChanges = 0;
    label.OnHeightChanged = [&](TMDLabel *) { ++heightChanges; };
    label.setCaption("a\r\nb");
    EXPECT_EQ(label.LinesCount(), 1);
    label.setCaption("a<BR><BR>b");
    ASSERT_EQ(label.LinesCount(), 3);
    // The line between the two breaks has no words but still takes 20, so b starts at 20 + 20 =
    // 40.
    EXPECT_EQ(label.line(1).FLineHeight, 20);
    EXPECT_EQ(label.height(), 60);
    EXPECT_EQ(label.TextHeight(), 60);
    EXPECT_EQ(item(2, 0)->FRect.top(), 40);
    EXPECT_EQ(heightChanges, 1);
}

// "aaaa bbbb" takes 90 and fits in 100; with " cccc" it would take 140. The blank before cccc
// belongs to neither line, so the first line is 90 wide, not 100.
TEST_F(MarkupLayout, WrapsAtTheWidthDroppingBlanksAtTheBreak)
{
    layoutFixed("aaaa bbbb cccc", 100);
    const auto lines = lineTexts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], QStringList({"aaaa", " ", "bbbb"}));
    EXPECT_EQ(lines[1], QStringList({"cccc"}));
    EXPECT_EQ(label.line(0).FLineWidth, 90);
    EXPECT_EQ(item(1, 0)->FRect.left(), 0);
    EXPECT_EQ(label.width(), 100);
}

// 15 letters take 150 of the 100 available. Wrapping the word would only leave an empty line above
// it, so it stays and overflows, and the next word wraps.
TEST_F(MarkupLayout, AWordTooWideForAnEmptyLineStaysOnIt)
{
    layoutFixed("aaaaaaaaaaaaaaa b", 100);
    const auto lines = lineTexts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], QStringList({"aaaaaaaaaaaaaaa"}));
    EXPECT_EQ(lines[1], QStringList({"b"}));
}

TEST_F(MarkupLayout, IndentingTabIndentsWrappedLinesUntilTheNextBreak)
{
    // The tab takes 30 and aaaa ends at 70; " bbbb" would reach 120, so it wraps. At an indent of
    // 30 each of the three words needs its own line. After the break "dddd eeee" takes 90, and
    // ffff on line index 4 is a wrapped line without indent.
    layoutFixed("<Tf:30>aaaa bbbb cccc<BR>dddd eeee ffff", 100);
    ASSERT_EQ(label.LinesCount(), 5);
    EXPECT_EQ(item(0, 1)->FRect.left(), 30);   // aaaa after the tab
    EXPECT_EQ(item(1, 0)->FRect.left(), 30);   // bbbb indented
    EXPECT_EQ(item(2, 0)->FRect.left(), 30);   // cccc indented
    EXPECT_EQ(item(4, 0)->FRect.left(), 0);    // after <BR>: no indent
}

struct TabCase
{
    // Holds a single word "x", which the test looks up by its text.
    const char *text;
    // Decides whether a tab position past the control's width of 200 counts.
    bool autoSizeWidth;
    int expectedX; // left edge of the word "x"
};

// Takes the parameter through WithParamInterface because MarkupLayout already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class MarkupTabs : public MarkupLayout, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(MarkupTabs, PlaceTheNextWord)
{
    const TabCase &c = GetParam();
    label.setAutoSizeWidth(c.autoSizeWidth);
    // Gives the width that the <T:300> cases lie beyond.
    label.resize(200, label.height());
    label.setCaption(QString::fromUtf8(c.text));
    // Searched by text, since the index of x depends on the words, blanks and tabs before it.
    const TWordInfo *x = nullptr;
    for (int i = 0; i < label.wordCount(); ++i)
        if (label.word(i).FText == "x")
            x = &label.word(i);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->FRect.left(), c.expectedX) << c.text;
}

// Plain tabs stop at multiples of 50, past the current position: "ab" ends at 20 and x goes to 50,
// "abcde" ends at 50 and x goes to 100. <T:0> acts like <T>. A tab character after "a" gives 10 +
// 8 x 10 = 90, and <DSP> gives 10 + 10 = 20.
INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupTabs,
    ::testing::Values(TabCase{"<T>x", false, 50}, TabCase{"ab<T>x", false, 50},
                      TabCase{"abcde<T>x", false, 100}, TabCase{"<T:120>x", false, 120},
                      TabCase{"<T:$64>x", false, 100}, TabCase{"<T:0>x", false, 50},
                      // Beyond the width: ignored unless the control sizes itself.
                      TabCase{"<T:300>x", false, 0}, TabCase{"<T:300>x", true, 300},
                      // A tab stop left of the current position is ignored.
                      TabCase{"abcdef<T:30>x", false, 60},
                      // A tab character counts TabWidth blanks (8).
                      TabCase{"a\tx", false, 90},
                      // Digit-wide blank: the width of "0".
                      TabCase{"a<DSP>x", false, 20}));

TEST_F(MarkupLayout, TabWidthSetsTheBlanksOfATabCharacter)
{
    // a ends at 10 and the tab counts four blanks of 10, so b starts at 50.
    label.setTabWidth(4);
    label.setCaption("a\tb");
    EXPECT_EQ(item(0, 2)->FRect.left(), 50);
}

// The four blanks between a and b count as one, which puts b at 10 + 10 = 20. Blanks at the start
// of the text and after <BR> give no item at all, so a and c have index 0 on their lines.
TEST_F(MarkupLayout, CompressSpacesCountsEveryRunAsOneBlankAndNoneAtALineStart)
{
    label.setCompressSpaces(true);
    label.setCaption("   a    b<BR>  c");
    EXPECT_EQ(lineTexts()[0], QStringList({"a", " ", "b"}));
    EXPECT_EQ(item(0, 0)->FRect.left(), 0);
    EXPECT_EQ(item(0, 2)->FRect.left(), 20);
    EXPECT_EQ(item(1, 0)->FShownText, "c");
    EXPECT_EQ(item(1, 0)->FRect.left(), 0);
}

// Relies on automatic sizing being on by default. The current width of 50 is no limit: 14
// characters give one line of 140, and the label grows to it.
TEST_F(MarkupLayout, AutoSizeWithoutMaxWidthNeverWraps)
{
    label.resize(50, label.height());
    label.setCaption("aaaa bbbb cccc");
    EXPECT_EQ(label.LinesCount(), 1);
    EXPECT_EQ(label.width(), 140);
}

// 15 letters would take 150. Seven letters and three dots make ten characters, exactly the 100
// allowed.
TEST_F(MarkupLayout, MaxWidthCutsAWordTooWideWithAnEllipsis)
{
    label.resize(100, label.height());
    label.setMaxWidth(100);
    label.setCaption("abcdefghijklmno");
    ASSERT_EQ(label.LinesCount(), 1);
    EXPECT_EQ(item(0, 0)->FShownText, "abcdefg...");
    EXPECT_EQ(item(0, 0)->right(), 100);
    EXPECT_EQ(label.width(), 100);
    // The word itself keeps its text.
    EXPECT_EQ(item(0, 0)->FText, "abcdefghijklmno");
}

// The limit is the maximum width, not the current 50: "aaaa bbbb" fits in 100, and the label takes
// the 90 of its longest line, not the full 100.
TEST_F(MarkupLayout, MaxWidthWrapsAndLimitsTheAutoSizedWidth)
{
    label.resize(50, label.height());
    label.setMaxWidth(100);
    label.setCaption("aaaa bbbb cccc");
    EXPECT_EQ(label.LinesCount(), 2);
    EXPECT_EQ(label.width(), 90);
}

// The free space goes to the left, whole or halved: 200 - 20 = 180 and 200 - 40 = 160 at the
// right, 90 and 80 in the centre. A new alignment moves the words without a new caption.
TEST_F(MarkupLayout, LinesAlignRightOrCentre)
{
    layoutFixed("ab<BR>abcd", 200);
    label.setTextAlignment(TTextAlignment::taRightJustify);
    EXPECT_EQ(item(0, 0)->FRect.left(), 180);
    EXPECT_EQ(item(1, 0)->FRect.left(), 160);
    label.setTextAlignment(TTextAlignment::taCenter);
    EXPECT_EQ(item(0, 0)->FRect.left(), 90);
    EXPECT_EQ(item(1, 0)->FRect.left(), 80);
    label.setCaption("abc");
    EXPECT_EQ(item(0, 0)->FRect.left(), 85); // (200 - 30) / 2
}

TEST_F(MarkupLayout, WidthChangeLaysOutAgain)
{
    layoutFixed("aaaa bbbb cccc", 200);
    // Qt holds back the resize event of a hidden widget until it is shown, so the label must be
    // visible for the later resize to reach it at once.
    label.show();
    EXPECT_EQ(label.LinesCount(), 1);
    int widthChanges = 0;
    // Connected after the first layout, so that only the change from 200 to 100 is counted.
    label.OnWidthChanged = [&](TMDLabel *) { ++widthChanges; };
    label.resize(100, label.height());
    EXPECT_EQ(label.LinesCount(), 2);
    EXPECT_EQ(widthChanges, 1);
}

// ---------------------------------------------------------------- links

class MarkupLinks : public MarkupLayout
{
protected:
    // At 10 a character, go starts at 0, click at 30, here at 90 and other at 140. The second link
    // has no reference, so a click on it can only report its text.
    MarkupLinks()
    {
        label.setCaption("go <A:ref1>click here</A> <A>other</A>");
        label.show();
    }
    // Gives a point in the label's own coordinates. An unknown word is recorded with ADD_FAILURE,
    // because ASSERT macros cannot be used in a function that returns a value; the test then goes
    // on with the point (0, 0).
    QPoint centreOf(const QString &word) const
    {
        for (int i = 0; i < label.wordCount(); ++i)
            if (label.word(i).FText == word)
                return label.word(i).FRect.center();
        ADD_FAILURE() << word.toStdString();
        return {};
    }
    // Qt leaves the released button out of the held buttons, so a release passes NoButton there.
    // sendEvent runs the handler before it returns, so a test can check the result on the next
    // line.
    void mouse(QEvent::Type type, QPoint p)
    {
        QMouseEvent event(type, QPointF(p), label.mapToGlobal(QPointF(p)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&label, &event);
    }
    // Sent directly to the label, with no button held, so the test does not depend on the real
    // pointer.
    void move(QPoint p)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(p), label.mapToGlobal(QPointF(p)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&label, &event);
    }
    std::vector<std::pair<int, QString>> clicks;
    void recordClicks()
    {
        label.OnLinkClicked = [this](TMDLabel *, int index, const QString &text) {
            clicks.emplace_back(index, text);
        };
    }
};

TEST_F(MarkupLinks, LinksAreNumberedWithTheirTextsAndHitAreas)
{
    ASSERT_EQ(label.linkCount(), 2);
    EXPECT_EQ(label.link(0).FLinkID, 1);
    EXPECT_EQ(label.link(0).FLinkRef, "ref1");
    EXPECT_EQ(label.link(0).FLinkText, "click here");
    EXPECT_EQ(label.link(1).FLinkID, 2);
    EXPECT_EQ(label.link(1).FLinkText, "other");
    // One hit area per link word ("click", " ", "here", "other").
    ASSERT_EQ(label.linkRectCount(), 4);
    // "go " takes 30, so click covers 30 to 80 and here starts at 90 after its blank. The blank
    // has hit area 1, which is why here is number 2.
    EXPECT_EQ(label.linkRect(0).FRect, QRect(30, 0, 50, 20));
    EXPECT_EQ(label.linkRect(2).FRect, QRect(90, 0, 40, 20));
    EXPECT_EQ(label.linkRect(3).FLinkID, 2);
    // Link words use the link font, whatever the tags say.
    const TMDFont normal = label.itemFont(label.word(2));
    EXPECT_EQ(normal.Color, QColor(0, 0, 255));
    EXPECT_FALSE(normal.Font.underline());
}

// The mouse is over "here" only, yet "click" must change as well: being hot belongs to the link's
// number, not to the word.
TEST_F(MarkupLinks, HoveringOneWordShowsTheWholeLinkInTheHoverFont)
{
    int leaves = 0;
    label.OnMouseLeave = [&](TMDLabel *) { ++leaves; };
    move(centreOf("here"));
    EXPECT_TRUE(label.isLinkHot(1));
    EXPECT_FALSE(label.isLinkHot(2));
    for (const char *word : {"click", "here"}) {
        for (int i = 0; i < label.wordCount(); ++i)
            if (label.word(i).FText == word) {
                EXPECT_EQ(label.itemFont(label.word(i)).Color, QColor(255, 0, 0)) << word;
                EXPECT_TRUE(label.itemFont(label.word(i)).Font.underline()) << word;
            }
    }
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);

    move(centreOf("go"));
    EXPECT_FALSE(label.isLinkHot(1));
    EXPECT_EQ(label.cursor().shape(), Qt::ArrowCursor);

    move(centreOf("other"));
    EXPECT_TRUE(label.isLinkHot(2));
    // Leaving straight from a link must cool it without a move to plain text first, and tell the
    // owner once.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_FALSE(label.isLinkHot(2));
    EXPECT_EQ(leaves, 1);
}

// Needs its own label, since the cursor has to be set before show() and the links fixture shows
// its label in the constructor.
TEST(MarkupCursor, OffALinkTheCursorIsTheOneTheControlWasShownWith)
{
    TMDLabel label;
    label.setMeasureFunction(fixedMeasure);
    label.setCaption("go <A>link</A>");
    label.setCursor(Qt::IBeamCursor);
    label.show();
    // Takes an index into all words, blanks included: go is 0, the blank 1 and link 2.
    auto moveTo = [&](int wordIndex) {
        const QPoint p = label.word(wordIndex).FRect.center();
        QMouseEvent event(QEvent::MouseMove, QPointF(p), label.mapToGlobal(QPointF(p)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&label, &event);
    };
    ASSERT_EQ(label.word(2).FText, "link");
    moveTo(2);
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    moveTo(0);
    EXPECT_EQ(label.cursor().shape(), Qt::IBeamCursor);
    // Goes back onto the link, so that the leave event has a hand cursor to replace.
    moveTo(2);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.cursor().shape(), Qt::IBeamCursor);
}

// Numbers start at 1. The first link reports its reference instead of its text; the second has
// none and reports "other".
TEST_F(MarkupLinks, ClickReportsTheReferenceOrTheLinkText)
{
    recordClicks();
    mouse(QEvent::MouseButtonPress, centreOf("click"));
    mouse(QEvent::MouseButtonRelease, centreOf("click"));
    mouse(QEvent::MouseButtonPress, centreOf("other"));
    mouse(QEvent::MouseButtonRelease, centreOf("other"));
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], std::make_pair(1, QString("ref1")));
    EXPECT_EQ(clicks[1], std::make_pair(2, QString("other")));
}

// Press and release must hit the same link. The second pair stays on one word, but that word is no
// link.
TEST_F(MarkupLinks, PressingOneLinkAndReleasingOnAnotherIsNoClick)
{
    recordClicks();
    mouse(QEvent::MouseButtonPress, centreOf("click"));
    mouse(QEvent::MouseButtonRelease, centreOf("other"));
    mouse(QEvent::MouseButtonPress, centreOf("go"));
    mouse(QEvent::MouseButtonRelease, centreOf("go"));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MarkupLinks, OwnerSetsTheFontsOfEachLink)
{
    // Set after the caption was laid out, so ForceUpdateSize is needed for the label to ask for
    // the fonts again. Only link 2 changes: five letters at 20 points are 100 wide, and the line
    // grows to 40.
    label.OnGetLinkStyle = [](TMDLabel *, int index, const QString &, TMDFont &normal, TMDFont &) {
        if (index == 2) {
            normal.Color = QColor(0, 128, 0);
            normal.Font.setPointSize(20);
        }
    };
    label.ForceUpdateSize();
    // Records a failure if the word is missing; the loop below would then check nothing and pass.
    const QPoint other = centreOf("other");
    Q_UNUSED(other);
    for (int i = 0; i < label.wordCount(); ++i)
        if (label.word(i).FText == "other") {
            EXPECT_EQ(label.itemFont(label.word(i)).Color, QColor(0, 128, 0));
            EXPECT_EQ(label.word(i).FWordWidth, 100);
        }
    EXPECT_EQ(label.line(0).FLineHeight, 40);
}

TEST(MarkupPaint, DrawsBackgroundAndItemBackgrounds)
{
    // No measure function is set, so sizes come from the real font, and the points to check are
    // read from the label instead of being fixed numbers.
    TMDLabel label;
    label.setColor(QColor(0, 0, 255));
    label.setCaption("<BC:clRed>MMMM</BC> x");
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label.render(&image);
    const TWordInfo *word = label.line(0).FWords[0];
    // Just inside the lower left corner of the word, below the strokes of M, so the colour there
    // is the background's.
    EXPECT_EQ(image.pixelColor(word->FRect.left() + 1, word->FRect.bottom() - 1), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(label.width() - 1, label.height() - 1), QColor(0, 0, 255));

    bool painted = false;
    // The handler fills the whole area in green; the corner that was blue before must then show
    // the handler's colour.
    label.OnPaintBackground = [&](TMDLabel *, QPainter &painter, int width, int height) {
        painted = true;
        painter.fillRect(0, 0, width, height, Qt::green);
    };
    label.render(&image);
    EXPECT_TRUE(painted);
    EXPECT_EQ(image.pixelColor(label.width() - 1, label.height() - 1), QColor(0, 255, 0));
}

} // namespace
