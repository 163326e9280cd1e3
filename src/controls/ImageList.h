#pragma once
// A list of pictures of one size (menu glyphs, legend pictures, the
// backlight swatches). Controls that show its pictures listen to changed()
// and to destroyed().
#include <QImage>
#include <QList>
#include <QObject>
#include <functional>

class TImageList : public QObject
{
    Q_OBJECT
public:
    explicit TImageList(int width = 16, int height = 16, QObject *parent = nullptr)
        : QObject(parent), FWidth(width), FHeight(height)
    {
    }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }

    // The picture of that index; a null image when out of range.
    QImage image(int index) const;

    // Holds `count` pictures drawn by `make` the first time each is asked
    // for (a list of many pictures of which a window shows a few).
    void setPictures(int count, std::function<QImage(int index)> make);

    // Adds a picture (scaled to the list's size when it differs); returns
    // its index.
    int add(const QImage &picture);
    void clear();

Q_SIGNALS:
    void changed();

private:
    QImage fitted(const QImage &picture) const;

    int FWidth;
    int FHeight;
    mutable QList<QImage> FImages;
    std::function<QImage(int index)> FMake;
};
