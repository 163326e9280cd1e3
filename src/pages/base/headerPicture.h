#pragma once
// The small header pictures of the pages: a pager case on a transparent
// 64 x 64 ground, in the case colours all of them share; the page draws its
// own details over it with painter(), then takes the picture with done().
#include <QPainter>
#include <QPixmap>
#include <QRectF>

class QLabel;

class TPagerHeaderPicture
{
public:
    // body: the case's rectangle; radius: its corners. The painter is left
    // antialiased with the case's pen.
    TPagerHeaderPicture(const QRectF &body, qreal radius);
    QPainter &painter() { return p; }
    QPixmap done();

private:
    QPixmap picture;
    QPainter p;
};

// The picture of a page's title panel where the page has none of its own:
// a pager whose screen shows a table of settings.
QPixmap pageHeaderPicture();

// A group title's arrow (16 x 16): pointing down while the group is closed
// (a click opens it), up while it is open; white, outlined.
QPixmap groupArrowPicture(bool down);

// Draws a folding group's arrow (groupArrowPicture) at the right end of its
// title bar, vertically centred, on the bar's colour. Gives the width it
// takes from the bar's right edge, for the title's text to stop short of it.
int drawGroupArrow(QPainter &painter, const QRect &bar, bool closed, const QColor &barColour);

// Moves a page's title so that its line sits halfway down the header
// picture, its left edge kept.
void centreTitleOnHeader(QLabel &title, const QLabel &picture);
