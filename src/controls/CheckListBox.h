#pragma once
// TJOVCheckListBox: a check list with OK and Cancel buttons below it. Enter
// clicks OK and Escape clicks Cancel, from the list or either button.
#include <QWidget>
#include <functional>

class QFrame;
class QListWidget;
class QPushButton;

class TJOVCheckListBox : public QWidget
{
    Q_OBJECT
public:
    explicit TJOVCheckListBox(QWidget *parent = nullptr);

    QListWidget *CheckListBox;  // checkable items, above the buttons
    QFrame *ButtonsPanel;       // 32 pixels high, at the bottom
    QPushButton *btOk;          // left, 70 x 26
    QPushButton *btCancel;      // right, 70 x 26

    // Keys pressed on the control itself; without it Enter and Escape
    // click OK and Cancel.
    std::function<void(TJOVCheckListBox *, QKeyEvent *)> OnKeyDown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool enterOrEscape(QKeyEvent *event);
};
