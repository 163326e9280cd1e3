#pragma once
// TJOVSpeedButton: a flat button that fills itself with ActiveColor while
// the mouse is over it, and with its parent's colour while disabled, then
// draws its glyph and caption as Layout places them. At rest the platform
// draws it where its tool-button style places them so, else it draws them
// itself on its parent's ground. It is pressed by the mouse only and takes
// no keyboard focus, unless its page gives it Tab focus: it then shows a
// dotted frame while it holds the focus, and Space presses it.
#include <QImage>
#include <QToolButton>

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TJOVSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TJOVSpeedButton(QWidget *parent = nullptr);

    QColor ActiveColor;
    TButtonLayout Layout = TButtonLayout::blGlyphLeft;
    int Spacing = 4;

    // The glyph strip: NumGlyphs pictures side by side; the first is shown,
    // transparent where it has the colour of its bottom-left pixel.
    void setGlyph(const QImage &strip, int numGlyphs = 1);
    QImage Glyph() const { return FGlyph; }

    bool isHovered() const { return FHovered; }

    // The button the keys are on (a title of the menu bar reached with F10
    // or Alt): drawn as while the mouse is over it.
    void setKeyCurrent(bool current);
    bool isKeyCurrent() const { return FKeyCurrent; }
    // The letter of the caption that Alt opens it with (-1 none), drawn
    // underlined while showAccelerator is on.
    int AcceleratorIndex = -1;
    void setShowAccelerator(bool show);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paintFace(QPaintEvent *event);
    QImage FGlyph; // first picture, transparency applied
    bool FHovered = false;
    bool FKeyCurrent = false;
    bool FShowAccelerator = false;
};
