#pragma once
// TJOVPPopupMenu: the program's owner-drawn popup menu. Every item, in the
// menu and in its submenus, is drawn by the menu: a coloured side bar with
// the item's glyph from an image list, then the text area with colours for
// checked, selected and disabled items, and separators as a line.
#include <QMenu>
#include <QPointer>
#include <functional>

#include "controls/ImageList.h"
#include "controls/ownerDraw.h"

class QPainter;


// The glyph index of a menu item in its menu's image list (-1 = none).
void setMenuItemImageIndex(QAction *action, int imageIndex);
int menuItemImageIndex(const QAction *action);

// A colour lightened by percent (limited to 100): each channel c becomes
// c + percent / 100 x (255 - c), rounded.
QColor lightenColor(const QColor &color, int percent);

class TJOVPPopupMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TJOVPPopupMenu(QWidget *parent = nullptr);
    ~TJOVPPopupMenu() override;

    // Always on: the menu draws its items.
    bool ownerDraw() const { return true; }
    void setOwnerDraw(bool) {}

    QColor Color;              // text area
    QColor BarColor;           // side bar
    QColor SelectedBarColor;   // side bar of a hot item
    QColor CkeckedColor;       // checked item
    QColor SelectedColor;      // hot item
    QColor DisabledColor;      // greyed item
    QColor FontColor;          // text and separators
    QColor SelectedFontColor;  // text of a hot item
    QColor DisabledFontColor;  // text of a greyed item
    bool hasBar = true;
    int barWidth = 34;
    int CheckedGlyphIndex = 0;

    TImageList *Images() const { return FImages; }
    void setImages(TImageList *images) { FImages = images; }

    std::function<void(TJOVPPopupMenu *, QAction *, QPainter &, const QRect &, TOwnerDrawState)> OnDrawItem;
    std::function<void(QAction *, int &width, int &height)> OnMeasureItem;
    std::function<void(TJOVPPopupMenu *, QImage &)> OnGrayedBitmap;
    std::function<void(QObject *, bool cancelled)> OnDismissed;

    // Shows the menu at (X, Y) and waits until it closes; OnDismissed tells
    // whether it closed without a chosen item. Returns the chosen action.
    QAction *Popup(int X, int Y);

    // The per-item draw dispatcher: OnDrawItem when set, else MenuDrawItem;
    // then the item under the keys or the mouse is framed.
    virtual void drawItem(QAction *item, QPainter &painter, const QRect &rect, TOwnerDrawState state);
    // Greys a disabled item's glyph: OnGrayedBitmap when set, else every
    // pixel its grey, lightened by 10 percent.
    virtual void setGrayBitmap(QImage &bitmap);
    // The menu's own drawing of one item.
    virtual void MenuDrawItem(QAction *item, QPainter &painter, const QRect &rect, TOwnerDrawState state);

    // The state of an item of this menu or of one of its submenus.
    static TOwnerDrawState itemState(const QMenu *menu, const QAction *item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class MeasureStyle;
    void paintMenu(QMenu *menu, const QRect &area);
    void adoptSubmenus(QMenu *menu);

    QPointer<TImageList> FImages;
    MeasureStyle *FStyle = nullptr;
    QList<QPointer<QMenu>> FAdopted;
};
