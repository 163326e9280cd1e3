/*
 * Passes entered text through the TJOVFilteredInput checks before it reaches the document:
 * acceptedTyping for keys and input methods, pasteAllowed for pasted or dropped text. Changes to
 * the document, setText included, reach textChangedRule through the textChanged signal.
 */
#include "JOVMemo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

TJOVMemo::TJOVMemo(QWidget *parent) : QTextEdit(parent), TJOVFilteredInput(this)
{
    connect(this, &QTextEdit::textChanged, this, [this] { textChangedRule(); });
    // The pager's texts hold no tab: Tab and Shift+Tab move the focus on.
    setTabChangesFocus(true);
}

void TJOVMemo::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown) {
        // The handler gets a copy of the key. Only 0 has an effect; any other new value is
        // dropped, as the code below reads the event again.
        int key = event->key();
        OnKeyDown(this, key, event->modifiers());
        if (key == 0) {
            event->accept();
            return;
        }
    }
    // The pager's texts hold no tab: a Tab that reaches the memo types
    // nothing.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->accept();
        return;
    }
    // Pasting goes through insertFromMimeData.
    if (passesUnchecked(*event) || isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // insertText deletes the selection even for an empty string, so a fully refused key must not
    // reach it.
    const QString accepted = acceptedTyping(event->text());
    if (!accepted.isEmpty())
        textCursor().insertText(accepted);
    ensureCursorVisible();
    event->accept();
}

void TJOVMemo::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty() || isReadOnly()) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    const QString accepted = acceptedTyping(event->commitString());
    // Only the commit string changes; the preedit text and the replacement range are carried over
    // so that the composition goes on.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(accepted, event->replacementStart(), event->replacementLength());
    QTextEdit::inputMethodEvent(&filtered);
}

bool TJOVMemo::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void TJOVMemo::insertFromMimeData(const QMimeData *source)
{
    // Pasting and dropping: the paste rule, then plain text.
    const QString text = source->text();
    // A paste goes in whole or not at all.
    if (text.isEmpty() || !pasteAllowed(text))
        return;
    textCursor().insertText(text);
    ensureCursorVisible();
}

void TJOVMemo::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    // The help text depends on the focus, so the whole viewport is repainted.
    viewport()->update();
}

void TJOVMemo::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    QPainter p(viewport());
    paintHelp(p, document()->isEmpty(), true, 2);
}
