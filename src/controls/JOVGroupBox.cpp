/*
 * Draws a group box by hand instead of through the widget style. paintEvent lays down the frame,
 * clears a strip of its top line and writes the title there, so these steps must keep their order.
 * The public colour fields and Ctl3D are plain data read at each paint, and changing one does not
 * itself ask for a repaint.
 */
#include "controls/JOVGroupBox.h"

#include "controls/colors.h"

#include <QPainter>

TJOVGroupBox::TJOVGroupBox(QWidget *parent)
    : QGroupBox(parent)
{
    BorderColor = colorFromBGR(clWindowFrame);
    BorderDisabledColor = colorFromBGR(clSilver);
}

void TJOVGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // A height of 16 puts the frame's top line at y = 7, halfway down the caption.
    const int h = metrics.height(); // height of the text "0"
    // The frame rectangle (0, h/2 - 1) .. (width, height), right and bottom
    // edges outside.
    const QRect frame(QPoint(0, h / 2 - 1), QPoint(width() - 1, height() - 1));
    painter.setBrush(Qt::NoBrush);
    if (Ctl3D) {
        painter.setPen(colorFromBGR(clBtnHighlight));
        painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
        painter.setPen(colorFromBGR(clBtnShadow));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    } else {
        painter.setPen(isEnabled() ? BorderColor : BorderDisabledColor);
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    const QString caption = title();
    if (caption.isEmpty())
        return;
    const int textWidth = metrics.horizontalAdvance(caption);
    // Right to left, a 50 pixel caption in a 200 pixel box starts at 142 and so ends 8 pixels from
    // the right edge.
    const int x = layoutDirection() == Qt::RightToLeft ? width() - 8 - textWidth : 8;
    const QRect textRect(x, 0, textWidth, h);
    painter.fillRect(textRect, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}
