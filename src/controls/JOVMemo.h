#pragma once
// TJOVMemo: the filtering multi-line editor (rich text shown, plain text
// entered). Typed characters, committed input-method text, pasting and
// dropping all go through the filter; the help text shows while it is
// empty and not focused.
#include <QTextEdit>

#include "controls/JOVEdit.h"

class TJOVMemo : public QTextEdit, public TJOVFilteredInput
{
    Q_OBJECT
public:
    explicit TJOVMemo(QWidget *parent = nullptr);

    QString wholeText() const override { return toPlainText(); }
    QString Text() const { return toPlainText(); }
    void setText(const QString &text) { setPlainText(text); }

    // Keys reach the page's handler first; setting key to 0 consumes it.
    std::function<void(QWidget *sender, int &key, Qt::KeyboardModifiers)> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
