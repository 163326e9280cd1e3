#pragma once
// The sweep's check of refused pastes: every filtered editor the sweep
// opens on a page, given a paste (Ctrl+V) of a character its filter
// refuses, keeps its text and tells it in one error box: the grid's
// in-place editor with "collée invalide" (application text 0), any other
// editor with the control's own message ("Collage d'un caractère
// invalide"). Tried once per page class, editor and refused character.
#include "support/messageBoxes.h"

#include "controls/JOVEdit.h"
#include "controls/JOVMemo.h"
#include "pages/base/stringGridFrame.h"
#include "texts/applicationTexts.h"
#include "texts/controlTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <typeinfo>

namespace jovtest::paste {

// The filtered input of an open editor (the control itself, or the memo of
// a buttoned memo); null when it has none.
inline TJOVFilteredInput *filteredInputOf(QWidget *control, QWidget *&widget)
{
    if (!control)
        return nullptr;
    if (auto *input = dynamic_cast<TJOVFilteredInput *>(control)) {
        widget = control;
        return input;
    }
    for (QWidget *child : control->findChildren<QWidget *>())
        if (auto *input = dynamic_cast<TJOVFilteredInput *>(child)) {
            widget = child;
            return input;
        }
    return nullptr;
}

// A character the filter refuses: a letter, a Cyrillic and a Chinese one
// (null when it takes them all).
inline QChar refusedCharacter(const TJOVFilteredInput &input)
{
    if (!input.CharsLimittingOption().IsLimitChars())
        return {};
    for (QChar c : QStringLiteral("Z\u0416\u4E2D"))
        if (!input.acceptsText(QString(c), false))
            return c;
    return {};
}

inline QString textOf(QWidget *widget)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return line->text();
    if (auto *memo = qobject_cast<QTextEdit *>(widget))
        return memo->toPlainText();
    return {};
}

template <class Page>
void expectRefusedPasteTold(Page &page, const std::string &where)
{
    QWidget *control = page.ActiveCtrl();
    QWidget *widget = nullptr;
    TJOVFilteredInput *input = control && control->isVisible() ? filteredInputOf(control, widget) : nullptr;
    const QChar refused = input ? refusedCharacter(*input) : QChar();
    if (refused.isNull())
        return;
    static std::set<std::tuple<std::string, QString, char16_t>> tried;
    if (!tried.emplace(typeid(page).name(), widget->objectName(), refused.unicode()).second)
        return;
    const QString before = textOf(widget);
    QGuiApplication::clipboard()->setText(QStringLiteral("1") + refused);
    MessageBoxAnswerer boxes;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(widget, &press);
    const std::string what = "a paste of \"" + QString(refused).toStdString() + "\" into \""
                             + widget->objectName().toStdString() + "\" at " + where;
    EXPECT_EQ(textOf(widget), before) << what << " changed the text";
    ASSERT_EQ(boxes.count(), 1) << what << " is not told in one box";
    EXPECT_EQ(boxes.last().request.msgDlgType, int(mtError)) << what;
    const QString expected = widget == page.textEditor ? getApplicationString(0) : unacceptablePasteText();
    EXPECT_EQ(boxes.last().request.text.toStdString(), expected.toStdString()) << what;
}

} // namespace jovtest::paste
