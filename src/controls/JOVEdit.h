#pragma once
// The program's edit controls and their character filter.
//
// TCharsLimittingOption says which characters an edit accepts. Every way
// text enters a filtering control goes through the control's one filter
// test (acceptsText): typed characters (checkTypedChar), committed input-
// method text, pasting (keyboard, context menu, middle button) and
// dropping (the paste rule). Text set by code is not refused; the change
// rule then reports a text that is not textOk to onCharError.
//
// A refused character or paste without an error handler is reported through
// reportUnacceptable (the program's standard error report): nothing throws.
//
// TJOVEdit is the single-line edit (also the grid pages' in-place editor);
// TJOVFloatEdit and TJOVIntEdit are the numeric edits.
#include <QLineEdit>
#include <functional>

#include "controls/colors.h"

class QKeyEvent;
class QPainter;

class TCharsLimittingOption
{
public:
    bool IsLimitChars() const { return FIsLimitChars; }
    void setIsLimitChars(bool on);
    const QString &AcceptableChars() const { return FAcceptableChars; }
    void setAcceptableChars(const QString &chars);
    bool IsCaseSensitive() const { return FIsCaseSensitive; }
    void setIsCaseSensitive(bool on);
    bool IsCharValidating() const { return FIsCharValidating; }
    void setIsCharValidating(bool on) { FIsCharValidating = on; }

    // Changes notify OnChange only outside BeginUpdate / EndUpdate.
    void BeginUpdate() { ++FUpdateLevel; }
    void EndUpdate();
    void Assign(const TCharsLimittingOption &other);
    std::function<void(TCharsLimittingOption *)> OnChange;

private:
    void changed();

    bool FIsLimitChars = false;
    QString FAcceptableChars;
    bool FIsCaseSensitive = false;
    bool FIsCharValidating = false;
    int FUpdateLevel = 0;
};

// The message of a refused character or paste ("Caractère invalide",
// "Collage d'un caractère invalide").
struct EUnacceptableChar
{
    QString message;
};

// Where refusals without an error handler are reported; the shell installs
// its error box. By default the refusal only beeps.
extern std::function<void(QWidget *control, const EUnacceptableChar &error)> reportUnacceptable;

// What the three filtering controls (edits, buttoned edit, memo) share.
class TJOVFilteredInput
{
public:
    explicit TJOVFilteredInput(QWidget *self) : FSelf(self) {}
    virtual ~TJOVFilteredInput() = default;

    TCharsLimittingOption &CharsLimittingOption() { return FOption; }
    const TCharsLimittingOption &CharsLimittingOption() const { return FOption; }
    void setCharsLimittingOption(const TCharsLimittingOption &option) { FOption.Assign(option); }

    std::function<bool(QChar)> onCharValidate;
    std::function<bool(QWidget *sender)> onTextValidate;
    std::function<void(QWidget *sender)> onCharError;
    std::function<void(QWidget *sender)> onPasteError;
    // Asked when a character of `text` is refused: answers the text to test
    // in its place (the text without the blocks the control accepts whole,
    // such as the message fields), empty when there is none. A typed
    // character or a pasted text is tested so on its own, never through
    // the control's whole text.
    std::function<QString(QWidget *sender, const QString &text)> OnTestAcceptedBlocks;
    std::function<void(QWidget *sender, QPainter &canvas)> OnOwnerPaint;
    std::function<void(QWidget *sender)> OnChange;

    bool InsideHelpActive() const { return FInsideHelpActive; }
    void setInsideHelpActive(bool on);
    const QString &InsideHelpText() const { return FInsideHelpText; }
    void setInsideHelpText(const QString &text);
    TColor InsideHelpFontColor() const { return FInsideHelpFontColor; }
    void setInsideHelpFontColor(TColor color);

    // While set, textOk answers true (a page filling the control by code).
    bool noChangeTestOk = false;

    // The filter test: true unless a character of text is refused.
    bool acceptsText(const QString &text, bool inBlock) const;
    // The whole text is acceptable.
    virtual bool textOk();
    // The control's whole text.
    virtual QString wholeText() const = 0;

protected:
    // The typed-character check: key becomes null when refused.
    virtual void checkTypedChar(QChar &key);
    // What is left of typed (or committed) text after checkTypedChar.
    QString acceptedTyping(const QString &typed);
    // Keys whose text goes to the control unchecked: editing keys
    // (Backspace, Enter...), shortcuts and keys without text.
    static bool passesUnchecked(const QKeyEvent &event);
    // The paste rule for text about to enter; false when refused.
    bool pasteAllowed(const QString &text);
    // The change rule, after every change of the text.
    void textChangedRule();
    // Paints the help text or calls OnOwnerPaint (after the control's own
    // painting). helpLeft: x of the help text.
    void paintHelp(QPainter &p, bool empty, bool focusCountsAsText, int helpLeft);

    QWidget *FSelf;
    // The edit keeps noChangeTestOk set while its onTextValidate runs.
    bool FGuardTextValidate = false;

private:
    TCharsLimittingOption FOption;
    bool FInsideHelpActive = false;
    QString FInsideHelpText = QStringLiteral("Saisie vide");
    TColor FInsideHelpFontColor = clGray;
};

// The single-line filtering edit, base of the edits and the buttoned edit.
class TJOVFilteredLineEdit : public QLineEdit, public TJOVFilteredInput
{
    Q_OBJECT
public:
    explicit TJOVFilteredLineEdit(QWidget *parent = nullptr);

    QString wholeText() const override { return QLineEdit::text(); }
    // The text set by code (numeric edits format it).
    virtual void setText(const QString &text) { QLineEdit::setText(text); }

    // The most characters the user may type or paste; 0 = no limit. Text set
    // by code is never cut.
    int MaxLength() const { return FMaxLength; }
    void setMaxLength(int length) { FMaxLength = std::max(length, 0); }
    // The character case: typed, pasted or dropped text enters in upper
    // case (text set by code stays as it is).
    bool UpperCase() const { return FUpperCase; }
    void setUpperCase(bool on) { FUpperCase = on; }

    // The paste command (keyboard shortcut and context menu).
    void pasteFromClipboard();

    // Keys reach the page's handler first; setting key to 0 consumes it.
    std::function<void(QWidget *sender, int &key, Qt::KeyboardModifiers)> OnKeyDown;

protected:
    // (Tab and Shift+Tab are not the key handler's: they always move the
    // focus on, a single-line edit types no tab; over a grid's cell the
    // grid closes the editor first.)
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // Pasted text as it will be tested and inserted; fromClipboard: it came
    // from the clipboard (numeric edits write their changes back to it).
    virtual QString adjustPastedText(const QString &text, bool fromClipboard);
    // Inserts text at the cursor, within MaxLength.
    void insertLimited(QString text);
    void pasteText(const QString &text, bool fromClipboard);
    // Deletes the selected text, if any.
    void deleteSelection();

    bool FHelpFocusCountsAsText = false;
    int FHelpLeft = 2;

private:
    int FMaxLength = 0;
    bool FUpperCase = false;
};

class TJOVCustomEdit : public TJOVFilteredLineEdit
{
    Q_OBJECT
public:
    explicit TJOVCustomEdit(QWidget *parent = nullptr);
};

class TJOVEdit : public TJOVCustomEdit
{
    Q_OBJECT
public:
    explicit TJOVEdit(QWidget *parent = nullptr) : TJOVCustomEdit(parent) {}
};

// The numeric base: digits, sign and decimal separator.
class TJOVcustomFloatEdit : public TJOVCustomEdit
{
    Q_OBJECT
public:
    explicit TJOVcustomFloatEdit(QWidget *parent = nullptr);

    // The user's decimal separator, read once at first use; the program's
    // conversions of numeric edit texts use it.
    static QChar localeDecimalSeparator();
    static void setLocaleDecimalSeparator(QChar separator);

    bool acceptDualSeparator() const { return FacceptDualSeparator; }
    void setAcceptDualSeparator(bool on);
    bool acceptNegativeResult() const { return FacceptNegativeResult; }
    virtual void setAcceptNegativeResult(bool on);
    quint8 IntegerCharsLength() const { return FIntegerCharsLength; }
    virtual void setIntegerCharsLength(quint8 length);
    quint8 DecimalCharsLength() const { return FDecimalCharsLength; }
    virtual void setDecimalCharsLength(quint8 length);

    void setText(const QString &text) override;
    virtual bool textValidate();

protected:
    void checkTypedChar(QChar &key) override;
    QString adjustPastedText(const QString &text, bool fromClipboard) override;
    void updateAcceptableChars();
    // Conversions with the separator: false when text is no number.
    static bool toFloat(const QString &text, double &value);
    static bool toInt(const QString &text, qint32 &value);

    bool FacceptDualSeparator = false;
    bool FacceptNegativeResult = false;
    quint8 FIntegerCharsLength = 3;
    quint8 FDecimalCharsLength = 0;
};

class TJOVFloatEdit : public TJOVcustomFloatEdit
{
    Q_OBJECT
public:
    explicit TJOVFloatEdit(QWidget *parent = nullptr);

    double Min() const { return FMin; }
    void setMin(double value);
    double Max() const { return FMax; }
    void setMax(double value);
    double FloatResult();
    void setFloatResult(double value);

    void setAcceptNegativeResult(bool on) override;
    void setIntegerCharsLength(quint8 length) override;
    void setDecimalCharsLength(quint8 length) override;
    void setText(const QString &text) override;
    bool textValidate() override;

private:
    void reformat() { setFloatResult(FloatResult()); }
    void updateMaxLength();

    double FMin = 0;
    double FMax = 999.999;
};

class TJOVIntEdit : public TJOVcustomFloatEdit
{
    Q_OBJECT
public:
    explicit TJOVIntEdit(QWidget *parent = nullptr);

    qint32 Min() const { return FMin; }
    void setMin(qint32 value);
    qint32 Max() const { return FMax; }
    void setMax(qint32 value);
    // 2147483647 when the text is no valid integer.
    qint32 IntegerResult();
    void setIntegerResult(qint32 value);

    void setIntegerCharsLength(quint8 length) override { FIntegerCharsLength = length; }
    void setDecimalCharsLength(quint8) override { FDecimalCharsLength = 0; }
    void setText(const QString &text) override;
    bool textValidate() override;

private:
    void adjustLengths();

    qint32 FMin = 0;
    qint32 FMax = 999;
};
