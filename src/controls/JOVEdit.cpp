/*
 * Filters what enters single-line edits and reads numbers back from them. Keys, input-method text,
 * pastes and drops are caught in the Qt event handlers, tested by the shared filter and inserted
 * by insertLimited, which applies upper case and the length limit. A change of the text, typed or
 * set by code, comes back through textChanged to textChangedRule, which calls OnChange and then
 * the validation. The float and integer edits add a stricter checkTypedChar, a range check as
 * onTextValidate, and one decimal separator shared by them all.
 */
#include "JOVEdit.h"

#include "texts/controlTexts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

#include <climits>
#include <cmath>

// Used for a refused character or paste when the edit has no error handler of its own. Another
// function can be assigned in place of the beep, but never an empty one, as the callers do not
// test it.
std::function<void(QWidget *, const EUnacceptableChar &)> reportUnacceptable = [](QWidget *, const EUnacceptableChar &) {
    QApplication::beep();
};

// ------------------------------------------------------------------ the filter

void TCharsLimittingOption::changed()
{
    // Held back while an update is open, so that settings changed together give one notice.
    if (FUpdateLevel == 0 && OnChange)
        OnChange(this);
}

void TCharsLimittingOption::setIsLimitChars(bool on)
{
    if (on == FIsLimitChars)
        return;
    FIsLimitChars = on;
    changed();
}

void TCharsLimittingOption::setAcceptableChars(const QString &chars)
{
    if (chars == FAcceptableChars)
        return;
    FAcceptableChars = chars;
    changed();
}

void TCharsLimittingOption::setIsCaseSensitive(bool on)
{
    if (on == FIsCaseSensitive)
        return;
    FIsCaseSensitive = on;
    changed();
}

// Updates nest: going from level 2 to 1 stays silent, reaching 0 calls OnChange, even when no
// setting has changed. A call at level 0 leaves the level there.
void TCharsLimittingOption::EndUpdate()
{
    if (FUpdateLevel > 0)
        --FUpdateLevel;
    changed();
}

void TCharsLimittingOption::Assign(const TCharsLimittingOption &other)
{
    if (&other == this)
        return;
    // The four setters would each notify; inside the update their notices are joined into the one
    // of EndUpdate. This object's own OnChange is kept.
    BeginUpdate();
    setIsLimitChars(other.FIsLimitChars);
    setIsCharValidating(other.FIsCharValidating);
    setAcceptableChars(other.FAcceptableChars);
    setIsCaseSensitive(other.FIsCaseSensitive);
    EndUpdate();
}

// --------------------------------------------------------- shared by the three

void TJOVFilteredInput::setInsideHelpActive(bool on)
{
    FInsideHelpActive = on;
    FSelf->update();
}

void TJOVFilteredInput::setInsideHelpText(const QString &text)
{
    FInsideHelpText = text;
    FSelf->update();
}

void TJOVFilteredInput::setInsideHelpFontColor(TColor color)
{
    FInsideHelpFontColor = color;
    FSelf->update();
}

// Tells whether every character of the text passes the filter; with the filter off, or for an
// empty text, the answer is yes. inBlock marks the second test, of a text given by
// OnTestAcceptedBlocks, and keeps it from asking for another.
bool TJOVFilteredInput::acceptsText(const QString &text, bool inBlock) const
{
    if (text.isEmpty() || !FOption.IsLimitChars())
        return true;
    // Without case sensitivity both sides are compared in upper case: with the list "abc", a typed
    // "b" is tested as "B" against "ABC". onCharValidate gets the upper-case character too.
    const QString tested = FOption.IsCaseSensitive() ? text : text.toUpper();
    bool accepted = true;
    if (FOption.IsCharValidating() && onCharValidate) {
        for (QChar c : tested)
            if (!onCharValidate(c)) {
                accepted = false;
                break;
            }
    } else {
        // The list is used also when validating is on but no validator is set. An empty list
        // accepts everything.
        const QString list = FOption.IsCaseSensitive() ? FOption.AcceptableChars() : FOption.AcceptableChars().toUpper();
        if (!list.isEmpty())
            for (QChar c : tested)
                if (!list.contains(c)) {
                    accepted = false;
                    break;
                }
    }
    if (accepted || inBlock)
        return accepted;
    // A refused text gets a second chance: the handler may name another text to be tested in its
    // place. Only the verdict is taken from it; the caller still inserts its own text.
    if (OnTestAcceptedBlocks) {
        const QString instead = OnTestAcceptedBlocks(FSelf, text);
        if (!instead.isEmpty())
            return acceptsText(instead, true);
    }
    return false;
}

bool TJOVFilteredInput::textOk()
{
    // Set while onTextValidate runs. If that handler changes the text, textChangedRule comes back
    // here and ends at once instead of validating without end.
    if (noChangeTestOk)
        return true;
    if (!acceptsText(wholeText(), false))
        return false;
    if (!onTextValidate)
        return true;
    if (!FGuardTextValidate)
        return onTextValidate(FSelf);
    noChangeTestOk = true;
    const bool ok = onTextValidate(FSelf);
    noChangeTestOk = false;
    return ok;
}

// A refused character is returned as a null QChar, which is what acceptedTyping looks for. An
// override may also swap the character for another.
void TJOVFilteredInput::checkTypedChar(QChar &key)
{
    if (key.isNull() || !FOption.IsLimitChars() || acceptsText(QString(key), false))
        return;
    key = QChar();
    if (onCharError)
        onCharError(FSelf);
    else
        reportUnacceptable(FSelf, {unacceptableCharText()});
}

QString TJOVFilteredInput::acceptedTyping(const QString &typed)
{
    QString accepted;
    for (QChar c : typed) {
        checkTypedChar(c);
        if (!c.isNull())
            accepted += c;
    }
    return accepted;
}

// Tells which keys go straight to QLineEdit: those without text, such as the arrows, those with
// Control or Meta, and control characters such as Backspace (0x08) or Delete (0x7F). Alt is not
// among them, so characters typed with it are filtered.
bool TJOVFilteredInput::passesUnchecked(const QKeyEvent &event)
{
    const QString typed = event.text();
    if (typed.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return true;
    for (QChar c : typed)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// A paste is taken or refused as a whole; one bad character refuses all of it. The report is made
// here, so callers just stop.
bool TJOVFilteredInput::pasteAllowed(const QString &text)
{
    if (!FOption.IsLimitChars() || acceptsText(text, false))
        return true;
    if (onPasteError)
        onPasteError(FSelf);
    else
        reportUnacceptable(FSelf, {unacceptablePasteText()});
    return false;
}

void TJOVFilteredInput::textChangedRule()
{
    if (OnChange)
        OnChange(FSelf);
    // Without onCharError the text is not validated on a change, only when textOk is called
    // elsewhere.
    if (onCharError && !textOk())
        onCharError(FSelf);
}

// Draws the help text in an empty edit without the focus. When there is text, the help is off, or
// the focus counts as text, OnOwnerPaint may draw instead.
void TJOVFilteredInput::paintHelp(QPainter &p, bool empty, bool focusCountsAsText, int helpLeft)
{
    const bool focused = FSelf->hasFocus();
    if (!empty || !FInsideHelpActive || (focusCountsAsText && focused)) {
        if (OnOwnerPaint) {
            p.setBrush(FSelf->palette().color(QPalette::Base));
            p.setFont(FSelf->font());
            OnOwnerPaint(FSelf, p);
        }
        return;
    }
    if (focused)
        return;
    // On a red background the help text is white, whatever its set colour.
    const bool red = colorToBGR(FSelf->palette().color(QPalette::Base)) == clRed;
    p.setPen(red ? QColor(Qt::white) : colorFromBGR(FInsideHelpFontColor));
    p.setFont(FSelf->font());
    // The width stops 2 pixels before the right edge: an edit 100 wide with helpLeft 18 leaves 80.
    // The lower bound of 0 keeps a very narrow edit from giving a negative size.
    p.drawText(QRect(helpLeft, 2, std::max(FSelf->width() - helpLeft - 2, 0), std::max(FSelf->height() - 2, 0)),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FInsideHelpText);
}

// ------------------------------------------------------------ the line edits

TJOVFilteredLineEdit::TJOVFilteredLineEdit(QWidget *parent) : QLineEdit(parent), TJOVFilteredInput(this)
{
    connect(this, &QLineEdit::textChanged, this, [this] { textChangedRule(); });
}

void TJOVFilteredLineEdit::keyPressEvent(QKeyEvent *event)
{
    // The handler swallows a key by setting it to 0; any other value it leaves there is not used.
    if (OnKeyDown) {
        int key = event->key();
        OnKeyDown(this, key, event->modifiers());
        if (key == 0) {
            event->accept();
            return;
        }
    }
    // Tested before passesUnchecked, which would let Ctrl+V through to QLineEdit's own unfiltered
    // paste.
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            pasteFromClipboard();
        event->accept();
        return;
    }
    if (passesUnchecked(*event) || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString accepted = acceptedTyping(event->text());
    if (!accepted.isEmpty())
        insertLimited(accepted);
    // Accepted even when nothing was inserted, so that a refused character does not travel on to
    // the parent.
    event->accept();
}

void TJOVFilteredLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString accepted = acceptedTyping(event->commitString());
    // QLineEdit gets the event without its committed text: it still updates the composition and
    // removes the replaced range, while the accepted characters go in through insertLimited.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    if (!accepted.isEmpty())
        insertLimited(accepted);
    event->accept();
}

void TJOVFilteredLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's paste goes through the paste rule.
    for (QAction *action : menu->actions())
        if (action->objectName() == QLatin1String("edit-paste")) {
            // Qt's own connection must go, or the click would also insert the clipboard
            // unfiltered.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &TJOVFilteredLineEdit::pasteFromClipboard);
        }
    menu->popup(event->globalPos());
}

void TJOVFilteredLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        // The middle button pastes the selection: the paste rule.
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        // The false keeps an adjusted text from being written to the clipboard, since it did not
        // come from there.
        pasteText(clipboard->text(QClipboard::Selection), false);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TJOVFilteredLineEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void TJOVFilteredLineEdit::dropEvent(QDropEvent *event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // A drop is a paste at the drop point: the same rule, inserted here (a
    // copy, also when dragged from this edit).
    const QString text = adjustPastedText(event->mimeData()->text(), false);
    if (!pasteAllowed(text)) {
        event->ignore();
        return;
    }
    // With the selection gone the dropped text is added at the drop point and replaces nothing.
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    insertLimited(text);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TJOVFilteredLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    update(); // the help text may come back
}

void TJOVFilteredLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // Painted after the edit itself, whose background would otherwise cover the help text.
    QPainter p(this);
    paintHelp(p, QLineEdit::text().isEmpty(), FHelpFocusCountsAsText, FHelpLeft);
}

QString TJOVFilteredLineEdit::adjustPastedText(const QString &text, bool)
{
    return text;
}

// Inserts at the cursor, in place of a selection, and cuts what does not fit. Upper case comes
// first because it can lengthen a text ("ß" becomes "SS"). A limit of 0 means none.
void TJOVFilteredLineEdit::insertLimited(QString text)
{
    if (FUpperCase)
        text = text.toUpper();
    if (FMaxLength > 0) {
        // Selected characters count as free, since insert() replaces them: with a limit of 5 and
        // "1234" of which "23" is selected, there is room for 3, and "98765" goes in as "987".
        const int room = FMaxLength - (QLineEdit::text().length() - selectedText().length());
        if (room <= 0) {
            QApplication::beep();
            return;
        }
        text.truncate(room);
    }
    insert(text);
}

void TJOVFilteredLineEdit::pasteText(const QString &text, bool fromClipboard)
{
    // Adjusted before the test, so that a number with the other decimal sign is judged in the form
    // it will be inserted in.
    const QString adjusted = adjustPastedText(text, fromClipboard);
    if (adjusted.isEmpty() || !pasteAllowed(adjusted))
        return;
    insertLimited(adjusted);
}

void TJOVFilteredLineEdit::pasteFromClipboard()
{
    pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard), true);
}

void TJOVFilteredLineEdit::deleteSelection()
{
    // Without a selection del() would remove the character after the cursor.
    if (hasSelectedText())
        del();
}

TJOVCustomEdit::TJOVCustomEdit(QWidget *parent) : TJOVFilteredLineEdit(parent)
{
    // Lets onTextValidate set the text of the edit without being called again for it.
    FGuardTextValidate = true;
}

// -------------------------------------------------------------- numeric edits

namespace {

// Read from the system locale at first use, then shared by all numeric edits. It is returned by
// reference so that the setter can write it.
QChar &decimalSeparator()
{
    static QChar separator = [] {
        const QString point = QLocale::system().decimalPoint();
        return point.isEmpty() ? QChar('.') : point.at(0);
    }();
    return separator;
}

} // namespace

QChar TJOVcustomFloatEdit::localeDecimalSeparator()
{
    return decimalSeparator();
}

void TJOVcustomFloatEdit::setLocaleDecimalSeparator(QChar separator)
{
    // An edit already made keeps its list of acceptable characters, built with the former
    // separator, until updateAcceptableChars runs for it again.
    decimalSeparator() = separator;
}

// Reads a number written with the current separator. With a comma as separator "1,5" is read as
// 1.5, while "1.5" is refused; infinite values and NaN are refused too.
bool TJOVcustomFloatEdit::toFloat(const QString &text, double &value)
{
    const QChar sep = localeDecimalSeparator();
    QString t = text.trimmed();
    if (sep != '.') {
        if (t.contains('.'))
            return false;
        t.replace(sep, '.');
    }
    bool ok = false;
    value = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(value);
}

bool TJOVcustomFloatEdit::toInt(const QString &text, qint32 &value)
{
    bool ok = false;
    // A number beyond 32 bits, such as 2147483648, fails here and does not wrap round.
    value = QLocale::c().toInt(text.trimmed(), &ok);
    return ok;
}

TJOVcustomFloatEdit::TJOVcustomFloatEdit(QWidget *parent) : TJOVCustomEdit(parent)
{
    updateAcceptableChars();
    QLineEdit::setText(QStringLiteral("0"));
    setInsideHelpText(emptyNumericEditHelpText() + QStringLiteral("0"));
    onCharError = [](QWidget *) {}; // refused characters are dropped silently
    onTextValidate = [this](QWidget *) { return textValidate(); };
}

void TJOVcustomFloatEdit::updateAcceptableChars()
{
    const QChar sep = localeDecimalSeparator();
    QString chars = FacceptNegativeResult ? QStringLiteral("-") : QString();
    chars += QStringLiteral("0123456789");
    // The separator is left out when ".," will bring it anyway. With a comma as separator and
    // negatives allowed the list is "-0123456789,", or "-0123456789.," with both signs accepted.
    if (!(FacceptDualSeparator && (sep == '.' || sep == ',')))
        chars += sep;
    if (FacceptDualSeparator)
        chars += QStringLiteral(".,");
    CharsLimittingOption().setAcceptableChars(chars);
    CharsLimittingOption().setIsLimitChars(true);
}

void TJOVcustomFloatEdit::setAcceptDualSeparator(bool on)
{
    FacceptDualSeparator = on;
    updateAcceptableChars();
}

void TJOVcustomFloatEdit::setAcceptNegativeResult(bool on)
{
    FacceptNegativeResult = on;
    updateAcceptableChars();
}

void TJOVcustomFloatEdit::setIntegerCharsLength(quint8 length)
{
    FIntegerCharsLength = length;
    // No place is counted for a sign or separator; the float and integer edits set a maximum of
    // their own for that.
    setMaxLength(FIntegerCharsLength + FDecimalCharsLength);
}

void TJOVcustomFloatEdit::setDecimalCharsLength(quint8 length)
{
    FDecimalCharsLength = length;
    setMaxLength(FIntegerCharsLength + FDecimalCharsLength);
}

void TJOVcustomFloatEdit::setText(const QString &text)
{
    QString t;
    if (!text.isEmpty()) {
        t = text.trimmed();
        // An empty text stays empty, but one of blanks alone becomes "0".
        if (t.isEmpty())
            t = QStringLiteral("0");
    }
    QLineEdit::setText(t);
}

// Passes only the texts of an edit not yet filled in. The derived edits install handlers with a
// range check instead.
bool TJOVcustomFloatEdit::textValidate()
{
    const QString t = QLineEdit::text();
    return t.isEmpty() || t == QLatin1String("-");
}

// Lets a number be typed only in its proper form, by looking at the text already there. The key
// may come out changed: a point or comma becomes the separator, and a digit that no longer fits
// before it may become the separator too.
void TJOVcustomFloatEdit::checkTypedChar(QChar &key)
{
    const QChar sep = localeDecimalSeparator();
    if (key == '.' || key == ',') {
        if (FacceptDualSeparator)
            key = FDecimalCharsLength > 0 ? sep : QChar();
        else if (key != sep)
            key = QChar();
    }
    if (key.isNull())
        return;
    // A minus goes only into an edit that is empty once its selection is removed.
    if (key == '-' && FacceptNegativeResult) {
        deleteSelection();
        if (!QLineEdit::text().isEmpty())
            key = QChar();
    } else if (key == sep) {
        if (FDecimalCharsLength == 0 || QLineEdit::text().contains(sep))
            key = QChar();
        else
            deleteSelection();
    } else if (key >= '0' && key <= '9') {
        // The digit will replace the selection, so that is removed before the digits are counted.
        deleteSelection();
        const QString t = QLineEdit::text();
        const qsizetype p = t.indexOf(sep);
        if (p < 0) {
            // A leading minus does not use up a digit: with 3 integer digits "-123" may be 4 long.
            // When the part is full, the next digit is turned into the separator if decimals are
            // allowed, so "123" and a typed 4 give "123,", and the 4 has to be typed again.
            const int allowed = FIntegerCharsLength + (FacceptNegativeResult && t.startsWith('-') ? 1 : 0);
            if (t.length() >= allowed)
                key = FDecimalCharsLength > 0 ? sep : QChar();
        } else if (t.length() - (p + 1) >= FDecimalCharsLength)
            key = QChar();
    }
    if (!key.isNull())
        TJOVCustomEdit::checkTypedChar(key);
}

QString TJOVcustomFloatEdit::adjustPastedText(const QString &text, bool fromClipboard)
{
    if (!CharsLimittingOption().IsLimitChars())
        return text;
    QString adjusted = text;
    const QChar sep = localeDecimalSeparator();
    // Both signs become the separator, so "3.7" is pasted as "3,7" where the comma is used.
    adjusted.replace('.', sep).replace(',', sep);
    if (fromClipboard && adjusted != text)
        QGuiApplication::clipboard()->setText(adjusted, QClipboard::Clipboard);
    return adjusted;
}

// Float edit ----------------------------------------------------------------

TJOVFloatEdit::TJOVFloatEdit(QWidget *parent) : TJOVcustomFloatEdit(parent)
{
    const QString sep(localeDecimalSeparator());
    // Set as fields because the setters would also work out the maximum length and reformat.
    // updateAcceptableChars must follow, as it reads FacceptDualSeparator.
    FDecimalCharsLength = 3;
    FacceptDualSeparator = true;
    updateAcceptableChars();
    QLineEdit::setText(QStringLiteral("0") + sep + QStringLiteral("0"));
    setInsideHelpText(emptyNumericEditHelpText() + QStringLiteral("0") + sep + QStringLiteral("0"));
    onTextValidate = [this](QWidget *) { return textValidate(); };
}

void TJOVFloatEdit::updateMaxLength()
{
    // One place for the separator and one for a possible minus: 5 integer and 3 decimal digits
    // give 10, the length of "-12345,678".
    setMaxLength(FIntegerCharsLength + FDecimalCharsLength + 1 + (FacceptNegativeResult ? 1 : 0));
}

void TJOVFloatEdit::setMin(double value)
{
    FMin = value;
    // One bound below 0 is enough for the minus to be typed.
    setAcceptNegativeResult(FMin < 0 || FMax < 0);
    reformat();
}

void TJOVFloatEdit::setMax(double value)
{
    FMax = value;
    setAcceptNegativeResult(FMin < 0 || FMax < 0);
    reformat();
}

void TJOVFloatEdit::setAcceptNegativeResult(bool on)
{
    TJOVcustomFloatEdit::setAcceptNegativeResult(on);
    reformat();
}

void TJOVFloatEdit::setIntegerCharsLength(quint8 length)
{
    FIntegerCharsLength = std::min<quint8>(length, 10);
    updateMaxLength();
    reformat();
}

void TJOVFloatEdit::setDecimalCharsLength(quint8 length)
{
    FDecimalCharsLength = std::min<quint8>(length, 10);
    updateMaxLength();
    reformat();
}

// Text that is no number empties the edit; the former value is not kept. The range is not tested
// here but by textValidate.
void TJOVFloatEdit::setText(const QString &text)
{
    const QChar sep = localeDecimalSeparator();
    QString t = text.trimmed();
    double value = 0;
    if (!t.isEmpty() && !toFloat(t, value)) {
        QLineEdit::setText(QString());
        return;
    }
    // Completes a bare separator at either end without changing the value: ",5" becomes "0,50" and
    // "5," becomes "5,0".
    if (t.startsWith(sep))
        t = QStringLiteral("0") + t + QStringLiteral("0");
    else if (t.endsWith(sep))
        t += QStringLiteral("0");
    TJOVcustomFloatEdit::setText(t);
}

bool TJOVFloatEdit::textValidate()
{
    const QString t = QLineEdit::text();
    // Beginnings of a number count as valid, so that typing them raises no error; FloatResult
    // reads them as 0.
    if (t.isEmpty() || t == QLatin1String("-") || t == QString(localeDecimalSeparator()))
        return true;
    // A digit typed in front of the minus puts it at a position above 0, which is refused.
    const qsizetype minus = t.lastIndexOf('-');
    if (minus > 0 || (minus == 0 && !FacceptNegativeResult))
        return false;
    double value = 0;
    if (t.trimmed().isEmpty() || !toFloat(t, value))
        return false;
    return FMin <= value && value <= FMax;
}

// Gives 0 also for an empty, unreadable or out-of-range text, so a caller cannot tell these from a
// real 0 by the result.
double TJOVFloatEdit::FloatResult()
{
    const QString t = QLineEdit::text().trimmed();
    if (t.isEmpty() || !textOk() || t == QLatin1String("-") || t == QString(localeDecimalSeparator()))
        return 0;
    double value = 0;
    return toFloat(t, value) ? value : 0;
}

void TJOVFloatEdit::setFloatResult(double value)
{
    const QChar sep = localeDecimalSeparator();
    QString t;
    if (std::isfinite(value)) {
        // Written with one decimal more than may be typed: with 3 decimals 1.5 becomes "1.5000",
        // and its point is then changed to the separator that setText expects.
        t = QString::number(value, 'f', FDecimalCharsLength + 1);
        const qsizetype point = t.indexOf('.');
        if (point >= 0)
            t[point] = sep;
    } else
        t = QStringLiteral("0") + sep + QStringLiteral("0");
    t = t.trimmed();
    if (t.startsWith(sep))
        t.prepend('0');
    if (t.endsWith(sep))
        t.append('0');
    setText(t);
}

// Integer edit --------------------------------------------------------------

TJOVIntEdit::TJOVIntEdit(QWidget *parent) : TJOVcustomFloatEdit(parent)
{
    adjustLengths();
    QLineEdit::setText(QStringLiteral("0"));
    onTextValidate = [this](QWidget *) { return textValidate(); };
}

// Derives the lengths from the bounds. For -100 to 99 the texts are 4 and 2 long with 3 and 2
// digits, so 3 digits may be typed and the maximum length is 4.
void TJOVIntEdit::adjustLengths()
{
    const int lenMin = int(QString::number(FMin).length());
    const int lenMax = int(QString::number(FMax).length());
    const int digitsMin = lenMin - (FMin < 0 ? 1 : 0);
    const int digitsMax = lenMax - (FMax < 0 ? 1 : 0);
    setAcceptNegativeResult(FMin < 0 || FMax < 0);
    setIntegerCharsLength(quint8(std::max(digitsMin, digitsMax)));
    // Must come after setIntegerCharsLength, which sets a maximum of its own without the sign.
    setMaxLength(std::max(lenMin, lenMax));
}

void TJOVIntEdit::setMin(qint32 value)
{
    FMin = value;
    adjustLengths();
}

void TJOVIntEdit::setMax(qint32 value)
{
    FMax = value;
    adjustLengths();
}

void TJOVIntEdit::setText(const QString &text)
{
    const QString t = text.trimmed();
    qint32 value = 0;
    // Decimals and numbers beyond 32 bits also empty the edit.
    if (!t.isEmpty() && !toInt(t, value)) {
        QLineEdit::setText(QString());
        return;
    }
    TJOVcustomFloatEdit::setText(t);
}

bool TJOVIntEdit::textValidate()
{
    const QString t = QLineEdit::text();
    if (t.isEmpty() || t == QLatin1String("-"))
        return true;
    const qsizetype minus = t.lastIndexOf('-');
    if (minus > 0 || (minus == 0 && !FacceptNegativeResult))
        return false;
    qint32 value = 0;
    if (t.trimmed().isEmpty() || !toInt(t, value))
        return false;
    // Both bounds belong to the range.
    return FMin <= value && value <= FMax;
}

// INT_MAX stands for no valid number: an empty edit, a lone minus, or a value out of range.
// Callers must test for it before they calculate with the result.
qint32 TJOVIntEdit::IntegerResult()
{
    const QString t = QLineEdit::text().trimmed();
    if (t.isEmpty() || !textOk() || t == QLatin1String("-"))
        return INT_MAX;
    qint32 value = 0;
    return toInt(t, value) ? value : INT_MAX;
}

void TJOVIntEdit::setIntegerResult(qint32 value)
{
    // The bounds are not applied: with a range of 0 to 50, setting 99 writes "99", and
    // IntegerResult then returns INT_MAX.
    setText(QString::number(value));
}
