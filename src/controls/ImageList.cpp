/*
 * Keeps pictures of one size and format, either added ready or drawn on first request and then
 * kept. setPictures fills the list with null images, which image() takes as the sign to call
 * FMake.
 */
#include "controls/ImageList.h"

QImage TImageList::fitted(const QImage &picture) const
{
    QImage stored = picture.convertToFormat(QImage::Format_ARGB32);
    if (stored.size() != QSize(FWidth, FHeight))
        stored = stored.scaled(FWidth, FHeight);
    return stored;
}

QImage TImageList::image(int index) const
{
    if (index < 0 || index >= Count())
        return QImage();
    if (FImages[index].isNull() && FMake) {
        // A picture that draws as nothing stays an empty one of the size.
        QImage made = fitted(FMake(index));
        if (made.isNull()) {
            // A null result would read as not yet drawn, and FMake would be called again at every
            // request.
            made = QImage(FWidth, FHeight, QImage::Format_ARGB32);
            made.fill(Qt::transparent);
        }
        FImages[index] = made;
    }
    return FImages[index];
}

int TImageList::add(const QImage &picture)
{
    FImages << fitted(picture);
    Q_EMIT changed();
    return Count() - 1;
}

void TImageList::setPictures(int count, std::function<QImage(int index)> make)
{
    // A negative count gives an empty list.
    FImages = QList<QImage>(std::max(count, 0));
    FMake = std::move(make);
    Q_EMIT changed();
}

void TImageList::clear()
{
    FImages.clear();
    FMake = nullptr;
    Q_EMIT changed();
}
