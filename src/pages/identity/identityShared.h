#pragma once
// Small helpers that several identity pages' sources share.
#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "texts/applicationTexts.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPalette>

#include <functional>
#include <utility>

namespace jov::pages::identity {

// The ring tones a pager offers, numbered from 1.
inline constexpr int ringToneCount = 21;

inline QString app(int index)
{
    return getApplicationString(index);
}

// Whether a cell holds anything.
inline bool isSet(const TJOVStringGrid *grid, int col, int row)
{
    return !grid->Cells(col, row).isEmpty();
}

// The search and count edits above the grid: white while their text passes
// their own check, red with white text otherwise. An empty edit not yet
// typed into stays white; a read-only edit, which nothing can be typed
// into, is never in error and is drawn money green.
inline void showNumberEditVerdict(TJOVFilteredLineEdit &edit, bool emptyIsValid = false)
{
    const bool valid = edit.isReadOnly() || (emptyIsValid && edit.text().isEmpty()) || edit.textOk();

    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, !valid              ? colorFromBGR(clRed)
                                     : edit.isReadOnly() ? colorFromBGR(clMoneyGreen)
                                                         : QColor(Qt::white));
    palette.setColor(QPalette::Text, valid ? QColor(Qt::black) : QColor(Qt::white));
    edit.setPalette(palette);
}

// Draws both edits as their texts stand after every change of them.
inline void followNumberEditVerdicts(TJOVFilteredLineEdit &search, TJOVFilteredLineEdit &count)
{
    QObject::connect(&search, &QLineEdit::textChanged, &search, [&search] { showNumberEditVerdict(search); });
    QObject::connect(&count, &QLineEdit::textChanged, &count, [&count] { showNumberEditVerdict(count); });
}

// After a fill: the count as set, the search against the new count (an
// empty search, never typed into, stays white).
inline void showNumberEditVerdicts(TJOVFilteredLineEdit &search, TJOVFilteredLineEdit &count)
{
    showNumberEditVerdict(search, true);
    showNumberEditVerdict(count);
}

// A field beside the grid that edits a stored value (the count) shows that
// value again once its typing is given up, Escape or the keyboard taken
// elsewhere without Return (a click on the grid): it never shows a value
// the image does not hold. stored: the value as the image holds it (empty:
// none to show).
class TStoredValueField : public QObject
{
public:
    TStoredValueField(TJOVFilteredLineEdit &field, std::function<QString()> stored)
        : QObject(&field), FField(field), FStored(std::move(stored))
    {
        field.installEventFilter(this);
    }

    // The page that reads the stored value goes: the field, which goes
    // with it a moment later, no longer asks it (its focus leaving as the
    // page is taken apart would).
    static void forget(QWidget &field)
    {
        const QObjectList children = field.children();
        for (QObject *child : children)
            if (auto *keeper = dynamic_cast<TStoredValueField *>(child)) {
                field.removeEventFilter(keeper);
                delete keeper;
            }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &FField) {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                showStored();
                return true;
            }
            // (Another window or a menu taking the keyboard for a moment
            // leaves the typing as it is.)
            if (event->type() == QEvent::FocusOut) {
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                    showStored();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void showStored()
    {
        const QString text = FStored();
        if (text.isEmpty() || FField.text() == text)
            return;
        FField.noChangeTestOk = true;
        FField.setText(text);
        FField.noChangeTestOk = false;
        showNumberEditVerdict(FField);
    }

    TJOVFilteredLineEdit &FField;
    std::function<QString()> FStored;
};

} // namespace jov::pages::identity
