#include "controls/JOVGroupBox.h"

#include "controls/colors.h"

#include <QPainter>

void paintJOVGroupFrame(QGroupBox *box, const QColor &borderColor, const QColor &borderDisabledColor, bool ctl3D)
{
    QPainter painter(box);
    const QFontMetrics metrics(box->font());
    const int h = metrics.height(); // height of the text "0"

    // The frame rectangle (0, h/2 - 1) .. (width, height), right and bottom
    // edges outside.
    const QRect frame(QPoint(0, h / 2 - 1), QPoint(box->width() - 1, box->height() - 1));
    painter.setBrush(Qt::NoBrush);
    if (ctl3D) {
        painter.setPen(colorFromBGR(clBtnHighlight));
        painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
        painter.setPen(colorFromBGR(clBtnShadow));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    } else {
        painter.setPen(box->isEnabled() ? borderColor : borderDisabledColor);
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    const QString caption = box->title();
    if (caption.isEmpty())
        return;
    const int textWidth = metrics.horizontalAdvance(caption);
    const int x = box->layoutDirection() == Qt::RightToLeft ? box->width() - 8 - textWidth : 8;
    const QRect textRect(x, 0, textWidth, h);
    painter.fillRect(textRect, box->palette().color(QPalette::Window));
    painter.setPen(box->palette().color(box->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                        QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

TJOVGroupBox::TJOVGroupBox(QWidget *parent)
    : QGroupBox(parent)
{
    BorderColor = colorFromBGR(clWindowFrame);
    BorderDisabledColor = colorFromBGR(clSilver);
}

void TJOVGroupBox::paintEvent(QPaintEvent *)
{
    paintJOVGroupFrame(this, BorderColor, BorderDisabledColor, Ctl3D);
}
