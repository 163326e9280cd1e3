/*
 * Shows one image of a list in a label. The setters store their value and call showImage, which
 * works the picture out afresh, as does a change in the list.
 */
#include "controls/VisuBitmap.h"

#include "controls/ImageList.h"

#include <QMouseEvent>
#include <QPixmap>

TJOVCustomVisu::TJOVCustomVisu(QWidget *parent)
    : QLabel(parent)
{
}

void TJOVCustomVisu::setImages(TImageList *images)
{
    const bool hadList = !Fimages.isNull();
    disconnect(FChanged);
    Fimages = images;
    if (images)
        FChanged = connect(images, &TImageList::changed, this, &TJOVCustomVisu::showImage);
    // Values set before the first list are kept; a list already destroyed counts as none.
    if (hadList) {
        FimageIndex = 0;
        FoffsetImages = 0;
    }
    showImage();
}

void TJOVCustomVisu::setImageIndex(int index)
{
    FimageIndex = index;
    showImage();
}

void TJOVCustomVisu::setOffsetImages(int offset)
{
    FoffsetImages = offset;
    showImage();
}

bool TJOVCustomVisu::hasPicture() const
{
    return !pixmap().isNull();
}

void TJOVCustomVisu::showImage()
{
    clear();
    // Offset 10 and index 2 give image 12, which needs at least 13 images. Index -1 shows nothing,
    // even though 10 - 1 would be a valid number.
    const int number = FoffsetImages + FimageIndex;
    if (Fimages && FimageIndex >= 0 && number >= 0 && number < Fimages->Count())
        setPixmap(QPixmap::fromImage(Fimages->image(number)));
    adjustSize();
}

void TJOVCustomVisu::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick(this);
}

void TJOVVisuBitmap::setImageIndex(int index)
{
    // The callback runs after the redraw, even for an unchanged value.
    TJOVCustomVisu::setImageIndex(index);
    if (onImageIndexChange)
        onImageIndexChange(this);
}

void TJOVVisuBitmap::setOffsetImages(int offset)
{
    TJOVCustomVisu::setOffsetImages(offset);
    if (onImageOffsetChange)
        onImageOffsetChange(this);
}
