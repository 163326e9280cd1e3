#pragma once
// TJOVGroupBox: a group box with its own frame colours (also the base of
// TJOVRadioGroup, which paints the same way). The frame starts
// half a text line down; without the three-dimensional look it is one line
// in BorderColor (BorderDisabledColor while disabled). The caption sits at
// x = 8 on the control's colour.
#include <QGroupBox>

class TJOVGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit TJOVGroupBox(QWidget *parent = nullptr);

    QColor BorderColor;
    QColor BorderDisabledColor;
    // Three-dimensional look: a highlight frame below-right of a shadow frame.
    bool Ctl3D = true;

protected:
    void paintEvent(QPaintEvent *event) override;
};
