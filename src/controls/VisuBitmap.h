#pragma once
// A picture that shows one image of an image list: image number
// offsetImages + imageIndex, or nothing when that is outside the list.
#include <QLabel>
#include <QPointer>
#include <functional>

class TImageList;

class TJOVCustomVisu : public QLabel
{
    Q_OBJECT
public:
    explicit TJOVCustomVisu(QWidget *parent = nullptr);

    TImageList *images() const { return Fimages; }
    // Follows the list's changes; a list set before resets index and offset.
    void setImages(TImageList *images);
    int imageIndex() const { return FimageIndex; }
    virtual void setImageIndex(int index);
    int offsetImages() const { return FoffsetImages; }
    virtual void setOffsetImages(int offset);

    // Whether a picture is shown now.
    bool hasPicture() const;

    int Tag = 0;
    std::function<void(TJOVCustomVisu *)> OnDblClick;

protected:
    void showImage();
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPointer<TImageList> Fimages;
    QMetaObject::Connection FChanged;
    int FimageIndex = -1;
    int FoffsetImages = 0;
};

class TJOVVisuBitmap : public TJOVCustomVisu
{
    Q_OBJECT
public:
    using TJOVCustomVisu::TJOVCustomVisu;

    void setImageIndex(int index) override;
    void setOffsetImages(int offset) override;

    std::function<void(TJOVVisuBitmap *)> onImageIndexChange;
    std::function<void(TJOVVisuBitmap *)> onImageOffsetChange;
};
