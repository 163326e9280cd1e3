#pragma once
// A message type's picture (information, warning...) as the message boxes
// show it: 64 x 64, the style's picture drawn larger where it is smaller.
#include <QPixmap>
#include <QStyle>

class QWidget;

QPixmap messageTypePicture(const QWidget &window, QStyle::StandardPixmap picture);
