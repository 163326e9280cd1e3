#pragma once
// Keys and clicks as the user gives them, for the widget tests: each key a
// press and a release with its key code and text (or, with press, the press
// alone), each click a press and a release of the left button.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextEdit>
#include <QWidget>

namespace jovtest {

// The widget of an open editor that takes the keys.
inline QWidget *editorKeyTarget(QWidget *control)
{
    if (qobject_cast<QLineEdit *>(control) || qobject_cast<QTextEdit *>(control))
        return control;
    if (auto *text = control->findChild<QTextEdit *>())
        return text;
    if (auto *line = control->findChild<QLineEdit *>())
        return line;
    return control;
}

// The key code a keyboard gives with a character: a digit, a letter, or
// another printable ASCII character (Qt's code is the character's own:
// Key_Period, Key_Comma, Key_Space...); beyond ASCII the code of its upper
// case (Key_Eacute for "é", Key_EuroSign for "€"); 0 for the control
// characters.
inline int keyOfChar(QChar c)
{
    if (c.isDigit())
        return Qt::Key_0 + (c.unicode() - '0');
    const QChar upper = c.toUpper();
    if (upper >= u'A' && upper <= u'Z')
        return Qt::Key_A + (upper.unicode() - 'A');
    if (c.unicode() >= 0xA0)
        return upper.unicode();
    return c.unicode() >= 0x20 && c.unicode() < 0x7F ? c.unicode() : 0;
}

// A key pressed and never released: the press alone, as some tests give it
// (an editor or a grid acts on the press).
inline void press(QWidget *target, int key, const QString &text = QString(),
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &event);
}

inline void keyTo(QWidget *target, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

inline void typeTo(QWidget *target, const QString &text)
{
    for (QChar c : text)
        keyTo(target, keyOfChar(c), QString(c));
}

// Backspace until the edit is empty (at most `most` times).
template<class Edit>
void eraseWithKeys(Edit *edit, int most = 300)
{
    for (int i = 0; i < most && !edit->text().isEmpty(); ++i)
        keyTo(edit, Qt::Key_Backspace, QString(QChar(8)));
}

inline void clickAt(QWidget *target, const QPoint &at)
{
    const QPoint global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace jovtest
