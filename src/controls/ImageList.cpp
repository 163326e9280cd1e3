#include "controls/ImageList.h"

int TImageList::add(const QImage &picture)
{
    QImage stored = picture.convertToFormat(QImage::Format_ARGB32);
    if (stored.size() != QSize(FWidth, FHeight))
        stored = stored.scaled(FWidth, FHeight);
    FImages << stored;
    Q_EMIT changed();
    return Count() - 1;
}

void TImageList::clear()
{
    FImages.clear();
    Q_EMIT changed();
}
