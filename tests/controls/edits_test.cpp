/*
 * Checks that the edits and the memo apply their character filter, length limit and number rules
 * on each route by which text gets in: typing, paste, drop, input method and setText from code.
 * The helpers build Qt events and send them straight to the widget, so the result can be read on
 * the next line. Three things outlive a single test: the clipboard, the program's decimal
 * separator and the reportUnacceptable hook. The Separator class and the test that changes the
 * hook restore theirs; the clipboard is not restored, so each paste must be preceded by its own
 * text.
 */
#include "controls/ButtonedMemo.h"
#include "controls/JOVButtonedEdit.h"
#include "controls/JOVEdit.h"
#include "controls/JOVMemo.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <gtest/gtest.h>

#include "qtprint.h"

namespace {

// Sends one key press per character, without a key code or a release, so each character is judged
// alone and a refused one does not stop those after it.
void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void pressKey(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
}

void dropText(QWidget *w, const QString &text)
{
    QMimeData mime;
    mime.setText(text);
    // Close to the right edge, so the text lands behind what is already there: "1234" and "56"
    // give "123456". The widget needs a sensible size for this, which is why the tests resize it
    // first.
    const QPointF at(w->width() - 2, w->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // A drop is announced by a drag-enter event first. Both events point to the same mime data,
    // which therefore has to live until the drop is done.
    QApplication::sendEvent(w, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
}

// Sets the program's decimal separator for one test.
class Separator
{
public:
    // Create it before an edit whose initial text matters: a float edit writes its starting "0,0"
    // with the separator in force at that moment.
    explicit Separator(QChar sep) : FOld(TJOVcustomFloatEdit::localeDecimalSeparator())
    {
        TJOVcustomFloatEdit::setLocaleDecimalSeparator(sep);
    }
    // Runs on each way out of the test, so the next test finds the former separator.
    ~Separator() { TJOVcustomFloatEdit::setLocaleDecimalSeparator(FOld); }

private:
    QChar FOld;
};

// ------------------------------------------------------------------ the filter

struct FilterCase
{
    const char *chars;
    bool caseSensitive;
    const char *text;
    bool accepted;
};

TEST(CharsFilter, AcceptsTextByListAndCase)
{
    // An empty list accepts any text even with the filter on, and a single character outside the
    // list refuses the whole text, as "12a" does.
    const FilterCase cases[] = {
        {"", false, "any thing", true},       {"abc", false, "B", true},  {"abc", true, "B", false},
        {"abc", true, "cab", true},           {"0123", false, "12a", false}, {"ABC", false, "abc", true},
    };
    for (const FilterCase &c : cases) {
        TJOVEdit edit;
        edit.CharsLimittingOption().setIsLimitChars(true);
        edit.CharsLimittingOption().setAcceptableChars(c.chars);
        edit.CharsLimittingOption().setIsCaseSensitive(c.caseSensitive);
        EXPECT_EQ(edit.acceptsText(c.text, false), c.accepted) << c.chars << " / " << c.text;
    }
    TJOVEdit off;
    off.CharsLimittingOption().setAcceptableChars("0");
    EXPECT_TRUE(off.acceptsText("abc", false)); // the filter is off
}

TEST(CharsFilter, ValidatorAndAcceptedBlocks)
{
    TJOVEdit edit;
    TCharsLimittingOption option;
    option.setIsLimitChars(true);
    option.setAcceptableChars("ABC");
    option.setIsCharValidating(true);
    edit.setCharsLimittingOption(option);
    EXPECT_TRUE(edit.CharsLimittingOption().IsCharValidating());
    // Without a validator the list decides.
    EXPECT_FALSE(edit.acceptsText("AZ", false));
    QString seen;
    edit.onCharValidate = [&](QChar c) {
        seen += c;
        return c != 'Q';
    };
    // None of these letters is in the list "ABC": once a validator is set, its answer replaces the
    // list.
    EXPECT_TRUE(edit.acceptsText("xyz", false)); // upper-cased for the validator
    EXPECT_EQ(seen, "XYZ");
    seen.clear();
    EXPECT_FALSE(edit.acceptsText("aqz", false));
    EXPECT_EQ(seen, "AQ"); // stops at the first refusal
    // A block handler answers the text to test instead, once.
    edit.OnTestAcceptedBlocks = [](QWidget *, const QString &) { return QString("ok"); };
    // The handler's "ok" holds no Q and passes in place of "q". With true as second argument the
    // handler is left out, so "q" itself goes to the validator and is refused.
    EXPECT_TRUE(edit.acceptsText("q", false));
    EXPECT_FALSE(edit.acceptsText("q", true));
    edit.OnTestAcceptedBlocks = [](QWidget *, const QString &) { return QString("qq"); };
    // The handler's answer is no verdict but a text that is tested in its turn.
    EXPECT_FALSE(edit.acceptsText("q", false));
}

TEST(CharsFilter, NotifiesChangesOutsideUpdates)
{
    TCharsLimittingOption option;
    int notified = 0;
    option.OnChange = [&](TCharsLimittingOption *) { ++notified; };
    option.setAcceptableChars("a");
    option.setAcceptableChars("a");
    option.setIsCharValidating(true);
    // Three setter calls bring one notification in all.
    EXPECT_EQ(notified, 1);
    TCharsLimittingOption other;
    other.setIsLimitChars(true);
    other.setIsCaseSensitive(true);
    // Assign copies each setting, defaults included: validating goes back to off and the list
    // becomes empty. Several values change, yet only one notification is sent.
    option.Assign(other);
    EXPECT_EQ(notified, 2); // once, at the end
    EXPECT_TRUE(option.IsLimitChars());
    EXPECT_FALSE(option.IsCharValidating());
    EXPECT_EQ(option.AcceptableChars(), "");
}

// ----------------------------------------------------- every route into an edit

class DigitsOnly : public ::testing::Test
{
protected:
    DigitsOnly()
    {
        // Handlers are set for both kinds of refusal, so the tests can count them separately.
        edit.CharsLimittingOption().setIsLimitChars(true);
        edit.CharsLimittingOption().setAcceptableChars("0123456789");
        edit.onCharError = [this](QWidget *) { ++charErrors; };
        edit.onPasteError = [this](QWidget *) { ++pasteErrors; };
        edit.resize(120, 24);
        edit.show();
        edit.setFocus();
    }
    TJOVEdit edit;
    int charErrors = 0;
    int pasteErrors = 0;
};

TEST_F(DigitsOnly, RefusedCharactersNeverEnter)
{
    typeText(&edit, "1a2");
    EXPECT_EQ(edit.text(), "12");
    EXPECT_EQ(charErrors, 1);

    QApplication::clipboard()->setText("3x4");
    // Character 22 is what a keyboard delivers with Ctrl+V. It is no digit, but it must start a
    // paste and not be judged as typed text.
    pressKey(&edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    // Unlike typing, a paste is taken or refused as a whole: the valid 3 and 4 do not get in
    // either.
    EXPECT_EQ(edit.text(), "12");
    EXPECT_EQ(pasteErrors, 1);
    QApplication::clipboard()->setText("34");
    pressKey(&edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_EQ(edit.text(), "1234");

    dropText(&edit, "5y");
    EXPECT_EQ(edit.text(), "1234");
    // A refused drop is counted as a paste error.
    EXPECT_EQ(pasteErrors, 2);
    dropText(&edit, "56");
    EXPECT_EQ(edit.text(), "123456");

    QInputMethodEvent commit;
    // An input-method commit is filtered character by character, like typing: 7 and 8 enter and
    // only the z is lost.
    commit.setCommitString("7z8");
    QApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.text(), "12345678");

    // Editing keys pass unchecked.
    pressKey(&edit, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
    EXPECT_EQ(edit.text(), "1234567");
}

TEST_F(DigitsOnly, TextSetByCodeIsReportedNotRefused)
{
    // Only the error raised by the setText below is to be counted.
    charErrors = 0;
    edit.setText("12b");
    EXPECT_EQ(edit.text(), "12b");
    EXPECT_FALSE(edit.textOk());
    EXPECT_EQ(charErrors, 1);
    // With this flag set textOk answers true without testing, even for "12b".
    edit.noChangeTestOk = true;
    EXPECT_TRUE(edit.textOk());
    edit.noChangeTestOk = false;
    bool sawGuard = false;
    edit.setText("12");
    // This check comes on top of the character filter: "12" passes both, while "123" is all digits
    // but fails for its length. The edit raises noChangeTestOk during the call, so reading textOk
    // here does not call the check again without end.
    edit.onTextValidate = [&](QWidget *) {
        sawGuard = edit.noChangeTestOk;
        return edit.text().size() < 3;
    };
    EXPECT_TRUE(edit.textOk());
    EXPECT_TRUE(sawGuard); // the edit may read textOk inside its own check
    edit.setText("123");
    EXPECT_FALSE(edit.textOk());
}

TEST_F(DigitsOnly, MaxLengthLimitsTypingAndPastingOnly)
{
    edit.setMaxLength(3);
    typeText(&edit, "12345");
    EXPECT_EQ(edit.text(), "123");
    edit.clear();
    QApplication::clipboard()->setText("98765");
    // Too long a paste is cut to the room left, not refused: "98765" gives "987".
    edit.pasteFromClipboard();
    EXPECT_EQ(edit.text(), "987");
    edit.setText("12345678");
    EXPECT_EQ(edit.text(), "12345678");
}

TEST(Edits, UpperCaseEditTakesEveryRouteInUpperCase)
{
    TJOVEdit edit;
    edit.CharsLimittingOption().setIsLimitChars(true);
    // Both cases are listed, so the letters pass the filter as typed; the conversion to upper case
    // is what the test looks at.
    edit.CharsLimittingOption().setAcceptableChars("0123456789ABCDEFabcdef");
    edit.setUpperCase(true);
    edit.setMaxLength(8);
    edit.resize(120, 24);
    edit.show();
    typeText(&edit, "a1g");
    EXPECT_EQ(edit.text(), "A1");
    QApplication::clipboard()->setText("bc");
    edit.pasteFromClipboard();
    dropText(&edit, "de");
    QInputMethodEvent commit;
    commit.setCommitString("f9");
    QApplication::sendEvent(&edit, &commit);
    // The four routes add "A1", "BC", "DE" and "F9", which fills the 8 characters exactly.
    EXPECT_EQ(edit.text(), "A1BCDEF9");
    // Text set by code is not changed.
    edit.setText("ab");
    EXPECT_EQ(edit.text(), "ab");
}

TEST(Edits, RefusalWithoutHandlerIsReportedNotThrown)
{
    QStringList reported;
    // The hook is program-wide and the replacement refers to a local list, so it has to be put
    // back before this test ends.
    auto saved = reportUnacceptable;
    reportUnacceptable = [&](QWidget *, const EUnacceptableChar &e) { reported << e.message; };
    TJOVEdit edit;
    edit.CharsLimittingOption().setIsLimitChars(true);
    edit.CharsLimittingOption().setAcceptableChars("ab");
    typeText(&edit, "ac");
    QApplication::clipboard()->setText("zz");
    edit.pasteFromClipboard();
    reportUnacceptable = saved;
    EXPECT_EQ(edit.text(), "a");
    // Typing and pasting give different messages, in the order in which they happened.
    EXPECT_EQ(reported, QStringList({"Caractère invalide", "Collage d'un caractère invalide"}));
}

TEST(Edits, ButtonedEditAndMemoFilterEveryRoute)
{
    TJOVButtonedEdit buttoned;
    buttoned.CharsLimittingOption().setIsLimitChars(true);
    buttoned.CharsLimittingOption().setAcceptableChars("AB");
    int pasteErrors = 0;
    buttoned.onPasteError = [&](QWidget *) { ++pasteErrors; };
    // An empty handler is enough to keep refused characters from going to reportUnacceptable.
    buttoned.onCharError = [](QWidget *) {};
    typeText(&buttoned, "aXb");
    // The list holds capitals but the filter ignores case by default, so a and b are accepted, and
    // they enter as typed.
    EXPECT_EQ(buttoned.text(), "ab");
    dropText(&buttoned, "c");
    EXPECT_EQ(buttoned.text(), "ab");
    EXPECT_EQ(pasteErrors, 1);
    // A restriction on top of the list: "a" was accepted above and is now refused.
    buttoned.NumbersOnly = true;
    typeText(&buttoned, "a");
    EXPECT_EQ(buttoned.text(), "ab");

    TButtonedMemo panel;
    EXPECT_EQ(panel.size(), QSize(185, 112));
    EXPECT_EQ(panel.TopPanel()->height(), 23);
    TJOVMemo &memo = *panel.Memo();
    EXPECT_EQ(memo.objectName(), "Memo");
    memo.CharsLimittingOption().setIsLimitChars(true);
    memo.CharsLimittingOption().setAcceptableChars("XY");
    memo.onCharError = [](QWidget *) {};
    int memoPasteErrors = 0;
    memo.onPasteError = [&](QWidget *) { ++memoPasteErrors; };
    typeText(&memo, "xzy");
    EXPECT_EQ(memo.Text(), "xy");
    QApplication::clipboard()->setText("q");
    memo.paste();
    EXPECT_EQ(memo.Text(), "xy");
    QApplication::clipboard()->setText("yx");
    memo.paste();
    EXPECT_EQ(memo.Text(), "xyyx");
    QMimeData dropped;
    dropped.setText("xq");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    // A QTextEdit-like memo gets its drag events through the viewport, in the order enter, move,
    // drop.
    QApplication::sendEvent(memo.viewport(), &enter);
    QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &move);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &drop);
    EXPECT_EQ(memo.Text(), "xyyx");
    // One refused paste and one refused drop; "xq" is refused whole although x is in the list.
    EXPECT_EQ(memoPasteErrors, 2);
    EXPECT_TRUE(memo.textOk());
}

// Tab in a memo, as in the line edits of the cells, types nothing: the
// pager's texts hold no tab, and a tab typed unseen would mark the text
// in error.
TEST(Edits, MemoTypesNoTab)
{
    TButtonedMemo panel;
    TJOVMemo &memo = *panel.Memo();
    memo.CharsLimittingOption().setIsLimitChars(true);
    memo.CharsLimittingOption().setAcceptableChars("AB");
    memo.onCharError = [](QWidget *) {};
    typeText(&memo, "ab");
    for (const auto key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        // Tab carries a character and Backtab does not, so the two could reach the text by
        // different ways.
        QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier,
                        key == Qt::Key_Tab ? QStringLiteral("\t") : QString());
        QApplication::sendEvent(&memo, &press);
        EXPECT_EQ(memo.Text(), "ab") << "key " << key;
    }
    EXPECT_TRUE(memo.textOk());
}

// -------------------------------------------------------------- numeric edits

struct TypingCase
{
    char sep;      // the locale's decimal separator
    bool dual;     // acceptDualSeparator
    int decimals;  // DecimalCharsLength
    const char *typed;
    const char *expected;
};

class FloatTyping : public ::testing::TestWithParam<TypingCase>
{
};

TEST_P(FloatTyping, FollowsTheSeparatorRules)
{
    const TypingCase &c = GetParam();
    Separator sep{QChar(c.sep)};
    TJOVFloatEdit edit;
    edit.setAcceptDualSeparator(c.dual);
    edit.setDecimalCharsLength(quint8(c.decimals));
    // The edit starts with a number in it. It is emptied so that the typed characters alone make
    // up the result.
    edit.setText("");
    typeText(&edit, c.typed);
    EXPECT_EQ(edit.text(), c.expected) << "sep " << c.sep << " dual " << c.dual << " typed " << c.typed;
}

// A refused character is dropped and typing goes on, so "1.5" without dual separators ends as
// "15", not as "1". In "1234" the fourth digit is itself lost: the separator takes its place.
INSTANTIATE_TEST_SUITE_P(
    Edits, FloatTyping,
    ::testing::Values(
        // Three integer digits: the fourth digit becomes the separator.
        TypingCase {',', true, 3, "1234", "123,"}, TypingCase {'.', true, 3, "1234", "123."},
        // Both separators typed as the locale's with dual separators.
        TypingCase {',', true, 2, "1.5", "1,5"}, TypingCase {',', true, 2, "1,5", "1,5"},
        TypingCase {'.', true, 2, "1,5", "1.5"},
        // Without: only the locale's.
        TypingCase {',', false, 2, "1.5", "15"}, TypingCase {',', false, 2, "1,5", "1,5"},
        TypingCase {'.', false, 2, "1,5", "15"},
        // A third separator, a separator without decimals, too many decimals.
        TypingCase {',', true, 2, "1,2,3", "1,23"}, TypingCase {',', true, 0, "1,2", "12"},
        TypingCase {',', true, 2, "1,234", "1,23"}, TypingCase {',', true, 3, "12,3456", "12,345"},
        // The locale separator when it is neither "." nor ",".
        TypingCase {'\'', true, 2, "1'5", "1'5"}, TypingCase {'\'', true, 2, "1.5", "1'5"},
        TypingCase {'\'', false, 2, "1.5", "15"},
        // No minus sign without negatives.
        TypingCase {',', true, 2, "-1", "1"}));

TEST(Edits, FloatEditDefaultsAndSign)
{
    Separator sep{QChar(',')};
    TJOVFloatEdit edit;
    EXPECT_EQ(edit.text(), "0,0");
    EXPECT_EQ(edit.InsideHelpText(), "Saisie vide=0,0");
    // 0 sets no limit: an edit with its default settings still takes text.
    EXPECT_EQ(edit.MaxLength(), 0);
    EXPECT_EQ(edit.Max(), 999.999);
    EXPECT_TRUE(edit.acceptDualSeparator());

    edit.setMin(-10);
    // A negative minimum is enough to allow the minus sign.
    EXPECT_TRUE(edit.acceptNegativeResult());
    edit.setText("");
    typeText(&edit, "-");
    EXPECT_EQ(edit.text(), "-");
    // A lone minus counts as the start of a number: it is valid and its result is 0.
    EXPECT_TRUE(edit.textOk());
    EXPECT_EQ(edit.FloatResult(), 0.0);
    typeText(&edit, "5-");
    EXPECT_EQ(edit.text(), "-5"); // a minus into a non-empty text is refused
    EXPECT_EQ(edit.FloatResult(), -5.0);
    edit.setText("-11");
    EXPECT_FALSE(edit.textOk()); // below Min
    // An unacceptable text also gives 0, so the result alone does not tell it from a real zero;
    // textOk does.
    EXPECT_EQ(edit.FloatResult(), 0.0);
    // Selected text is replaced by the minus sign.
    edit.setText("7");
    edit.selectAll();
    // The selection covers the whole text, so the minus ends up at the start and is allowed.
    typeText(&edit, "-");
    EXPECT_EQ(edit.text(), "-");
}

TEST(Edits, FloatEditTextAndResult)
{
    Separator sep{QChar(',')};
    TJOVFloatEdit edit;
    edit.setDecimalCharsLength(2);
    EXPECT_EQ(edit.MaxLength(), 6); // 3 + 2 + 1
    edit.setFloatResult(1.5);
    EXPECT_EQ(edit.text(), "1,500"); // one decimal more than typed
    EXPECT_DOUBLE_EQ(edit.FloatResult(), 1.5);
    edit.setText(",5");
    // Text set by code is completed: a zero goes before a leading separator and another behind the
    // decimals.
    EXPECT_EQ(edit.text(), "0,50");
    edit.setText("5,");
    EXPECT_EQ(edit.text(), "5,0");
    edit.setText("abc");
    EXPECT_EQ(edit.text(), "");
    // The same text pasted is converted to "1,5", but setText expects the locale's separator and
    // empties the edit.
    edit.setText("1.5"); // not a number with the comma
    EXPECT_EQ(edit.text(), "");
    edit.setText("  ");
    EXPECT_EQ(edit.text(), "");
    edit.setText(",");
    EXPECT_EQ(edit.text(), "");
    edit.setText("1000");
    EXPECT_EQ(edit.text(), "1000"); // set by code: never cut
    // 1000 is above the default maximum of 999.999, so it is shown but not accepted.
    EXPECT_FALSE(edit.textOk());
    EXPECT_EQ(edit.FloatResult(), 0.0);
    edit.setIntegerCharsLength(12);
    // The number of integer digits is capped at 10, so the length becomes 10 + 2 + 1 = 13.
    EXPECT_EQ(edit.IntegerCharsLength(), 10);
    EXPECT_EQ(edit.MaxLength(), 13);
}

TEST(Edits, FloatEditPasteWritesTheSeparatorBack)
{
    Separator sep{QChar(',')};
    TJOVFloatEdit edit;
    edit.setText("");
    QApplication::clipboard()->setText("1.5");
    edit.pasteFromClipboard();
    // The paste changes the clipboard itself, not just the text that goes into the edit.
    EXPECT_EQ(QApplication::clipboard()->text(), "1,5");
    EXPECT_EQ(edit.text(), "1,5");
    // A refused paste or drop is reported.
    int pasteErrors = 0;
    edit.onPasteError = [&](QWidget *) { ++pasteErrors; };
    QApplication::clipboard()->setText("2e");
    edit.pasteFromClipboard();
    EXPECT_EQ(edit.text(), "1,5");
    EXPECT_EQ(pasteErrors, 1);
    dropText(&edit, "x");
    EXPECT_EQ(pasteErrors, 2);
}

TEST(Edits, IntEditLengthsFollowTheRange)
{
    TJOVIntEdit edit;
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.MaxLength(), 3);
    EXPECT_EQ(edit.IntegerCharsLength(), 3);
    EXPECT_FALSE(edit.acceptNegativeResult());

    edit.setMin(-50);
    edit.setMax(100);
    EXPECT_TRUE(edit.acceptNegativeResult());
    // Digits and length are worked out separately: 100 has the most digits, 3, and "-50" with its
    // sign is no longer than that.
    EXPECT_EQ(edit.IntegerCharsLength(), 3);
    EXPECT_EQ(edit.MaxLength(), 3);
    typeText(&edit, "-");
    EXPECT_EQ(edit.text(), "0"); // into a non-empty edit
    edit.setText("");
    typeText(&edit, "-");
    EXPECT_EQ(edit.text(), "-");
    EXPECT_TRUE(edit.textOk());
    // The largest 32-bit int stands for "no number", where the float edit gives 0. A lone minus is
    // valid for textOk and still has no result, so checking textOk is not enough before using the
    // value.
    EXPECT_EQ(edit.IntegerResult(), 2147483647);
    typeText(&edit, "42");
    EXPECT_EQ(edit.IntegerResult(), -42);
    edit.setText("-51");
    EXPECT_FALSE(edit.textOk());
    EXPECT_EQ(edit.IntegerResult(), 2147483647);

    edit.setMin(-1000);
    edit.setMax(50);
    // -1000 has 4 digits and takes 5 characters with its sign, so here the minimum decides both
    // values.
    EXPECT_EQ(edit.IntegerCharsLength(), 4);
    EXPECT_EQ(edit.MaxLength(), 5);

    edit.setText("12x");
    EXPECT_EQ(edit.text(), "");
    edit.setIntegerResult(-7);
    EXPECT_EQ(edit.text(), "-7");
    edit.setDecimalCharsLength(3);
    // The number of decimals of an integer edit stays at 0 whatever is set.
    EXPECT_EQ(edit.DecimalCharsLength(), 0);
    edit.setText("");
    Separator sep{QChar(',')};
    // The comma is the separator in force, so it is dropped for lack of decimals and not as a
    // foreign character.
    typeText(&edit, "1,2");
    EXPECT_EQ(edit.text(), "12"); // no separator in an integer
}

} // namespace
