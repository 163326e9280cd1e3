/*
 * Paints a popup menu and its plain submenus item by item, leaving to the widget style only the
 * outer frame and the basic item sizes. MeasureStyle, set on the menu and on the submenus it
 * adopts, adjusts those sizes. Painting goes through paintMenu, reached from paintEvent for the
 * menu itself and from eventFilter for a submenu, and on to drawItem, which calls OnDrawItem or
 * MenuDrawItem. Adopted submenus use the colours, bar settings and callbacks of the menu that
 * adopted them.
 */
#include "controls/JOVPopupMenu.h"

#include "controls/colors.h"

#include <QActionEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyleOptionMenuItem>

#include <cmath>

namespace {

const char *const imageIndexProperty = "jovImageIndex";
// The caption starts this far right of the text area's left edge.
constexpr int captionIndent = 5;

} // namespace

void setMenuItemImageIndex(QAction *action, int imageIndex)
{
    action->setProperty(imageIndexProperty, imageIndex);
}

int menuItemImageIndex(const QAction *action)
{
    // An action that was never given an index reads as -1, which MenuDrawItem takes as no image.
    const QVariant index = action->property(imageIndexProperty);
    return index.isValid() ? index.toInt() : -1;
}

QColor lightenColor(const QColor &color, int percent)
{
    // Each channel moves the given share of its way to 255: 55 lightened by 10 percent becomes 55
    // + 20 = 75. Values above 100 count as 100 and give white; alpha is kept.
    const double p = qMin(percent, 100) / 100.0;
    auto channel = [p](int c) { return int(std::lround(c + p * (255 - c))); };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()), color.alpha());
}

// Item sizes of the menu and its submenus: room for the side bar, and the
// owner's measure when it has one.
class TJOVPPopupMenu::MeasureStyle : public QProxyStyle
{
public:
    explicit MeasureStyle(TJOVPPopupMenu *menu) : FMenu(menu) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type != CT_MenuItem)
            return result;
        // The same indent is applied when the caption is drawn, so the two must stay in step. A
        // barWidth of 20 widens a 100 pixel item to 125.
        if (FMenu->hasBar)
            result.rwidth() += FMenu->barWidth + captionIndent;
        auto *menu = qobject_cast<const QMenu *>(widget);
        auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (!FMenu->OnMeasureItem || !menu || !item)
            return result;
        // The option names its item only by its text.
        const QString text = item->text.section(u'\t', 0, 0);
        // The option's text may carry the shortcut after a tab, as in "Open\tCtrl+O", and only the
        // part before it is compared. The first match wins, so items with equal text share one
        // measure, and separators are matched by kind alone.
        for (QAction *action : menu->actions()) {
            const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
            if (action->isSeparator() == separator && (separator || action->text() == text)) {
                int width = result.width();
                int height = result.height();
                // The handler starts from a width that already includes the bar, and what it
                // leaves in both values is final.
                FMenu->OnMeasureItem(action, width, height);
                return QSize(width, height);
            }
        }
        return result;
    }

private:
    TJOVPPopupMenu *FMenu;
};

TJOVPPopupMenu::TJOVPPopupMenu(QWidget *parent)
    : QMenu(parent)
{
    Color = colorFromBGR(clWhite);
    BarColor = colorFromBGR(clBlue);
    SelectedBarColor = colorFromBGR(clSkyBlue);
    CkeckedColor = colorFromBGR(16445155);
    SelectedColor = colorFromBGR(clSkyBlue);
    DisabledColor = colorFromBGR(clSilver);
    FontColor = colorFromBGR(clBlack);
    SelectedFontColor = colorFromBGR(clNavy);
    DisabledFontColor = colorFromBGR(clGray);
    FStyle = new MeasureStyle(this);
    // setStyle takes no ownership; as a child of the menu the style is freed with it.
    FStyle->setParent(this);
    setStyle(FStyle);
}

// Child objects, the style among them, are deleted by the QObject base after this body has run, so
// each user of the style has to let go of it here. A submenu destroyed earlier has already turned
// its QPointer null.
TJOVPPopupMenu::~TJOVPPopupMenu()
{
    // The measuring style dies with the menu: nobody may keep using it.
    for (const QPointer<QMenu> &sub : FAdopted)
        if (sub)
            sub->setStyle(nullptr);
    setStyle(nullptr);
}

// The active action is the one under the mouse or the keys, so both show as odSelected. A disabled
// item carries both odGrayed and odDisabled, and a handler may test either.
TOwnerDrawState TJOVPPopupMenu::itemState(const QMenu *menu, const QAction *item)
{
    TOwnerDrawState state = 0;
    if (menu->activeAction() == item)
        state |= odSelected;
    if (!item->isEnabled())
        state |= odGrayed | odDisabled;
    if (item->isCheckable() && item->isChecked())
        state |= odChecked;
    return state;
}

QAction *TJOVPPopupMenu::Popup(int X, int Y)
{
    // exec blocks until the menu closes and returns null when nothing was chosen. OnDismissed runs
    // in both cases, with true for a menu closed without a choice.
    QAction *chosen = exec(QPoint(X, Y));
    if (OnDismissed)
        OnDismissed(this, chosen == nullptr);
    return chosen;
}

void TJOVPPopupMenu::drawItem(QAction *item, QPainter &painter, const QRect &rect, TOwnerDrawState state)
{
    // Whatever pen, clip or font a handler sets ends with this item and does not reach the frame
    // below or the next item.
    painter.save();
    if (OnDrawItem)
        OnDrawItem(this, item, painter, rect, state);
    else
        MenuDrawItem(item, painter, rect, state);
    painter.restore();
    // The item under the keys (or the mouse) is framed, whoever draws it:
    // its colours may be those of a checked item, and a greyed item keeps
    // its greyed colours.
    if ((state & (odSelected | odHotLight)) && !item->isSeparator()) {
        painter.save();
        painter.setPen(QPen(SelectedFontColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

void TJOVPPopupMenu::setGrayBitmap(QImage &bitmap)
{
    // A handler replaces the whole conversion and works on the image in place.
    if (OnGrayedBitmap) {
        OnGrayedBitmap(this, bitmap);
        return;
    }
    // An image with a colour table cannot take arbitrary pixel colours, so it is converted before
    // any are set.
    bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const QColor c = bitmap.pixelColor(x, y);
            // A pixel of (30, 60, 75) averages to 55 and is then lightened to 75.
            const int grey = (c.red() + c.green() + c.blue()) / 3;
            bitmap.setPixelColor(x, y, lightenColor(QColor(grey, grey, grey, c.alpha()), 10));
        }
    }
}

void TJOVPPopupMenu::MenuDrawItem(QAction *item, QPainter &painter, const QRect &rect, TOwnerDrawState state)
{
    const bool greyed = state & (odGrayed | odDisabled | odInactive);
    const bool hot = state & (odSelected | odHotLight);
    const bool checked = state & odChecked;

    QRect textArea = rect;
    if (hasBar) {
        QRect bar = rect;
        if (layoutDirection() == Qt::RightToLeft) {
            // QRect's right() is the last column inside, hence the + 1. For an item spanning 0 to
            // 199 and a barWidth of 20, the bar takes 180 to 199 and the text ends at 179.
            bar.setLeft(rect.right() - barWidth + 1);
            textArea.setRight(rect.right() - barWidth);
        } else {
            bar.setWidth(barWidth);
            textArea.setLeft(rect.left() + barWidth);
        }
        // A greyed item keeps the ordinary bar colour even while it is the active one.
        const QColor barFill = hot && !greyed ? SelectedBarColor : BarColor;
        painter.fillRect(bar, barFill);

        // A checked item shows the check glyph in place of its own image. An index outside the
        // image list leaves the bar empty.
        const int index = checked ? CheckedGlyphIndex : menuItemImageIndex(item);
        if (FImages && index >= 0 && index < FImages->Count()) {
            QImage glyph = FImages->image(index).convertToFormat(QImage::Format_ARGB32);
            // Greying comes before the background is sampled because it changes that colour too.
            // Done afterwards, it would also grey the bar colour filled in below.
            if (greyed)
                setGrayBitmap(glyph);
            // The glyph's background (its top-left colour) takes the bar's.
            const QRgb background = glyph.pixel(0, 0);
            // The match is by colour alone, so pixels of that colour inside the picture are filled
            // as well.
            for (int y = 0; y < glyph.height(); ++y)
                for (int x = 0; x < glyph.width(); ++x)
                    if (glyph.pixel(x, y) == background)
                        glyph.setPixelColor(x, y, barFill);
            painter.drawImage(bar.left() + (bar.width() - glyph.width()) / 2,
                              bar.top() + (bar.height() - glyph.height()) / 2, glyph);
        }
    }

    // The later tests override the earlier ones: greyed beats active, and active beats checked. A
    // separator keeps the plain menu colour.
    QColor brush = Color;
    QColor fontColor = FontColor;
    if (!item->isSeparator()) {
        if (checked)
            brush = CkeckedColor;
        if (hot) {
            brush = SelectedColor;
            fontColor = SelectedFontColor;
        }
        if (greyed) {
            brush = DisabledColor;
            fontColor = DisabledFontColor;
        }
    }
    painter.fillRect(textArea, brush);

    if (item->isSeparator()) {
        const int y = textArea.top() + textArea.height() / 2;
        painter.setPen(FontColor);
        painter.drawLine(textArea.left(), y, textArea.right(), y);
        return;
    }
    QString caption = item->text();
    // The mnemonic marker is not drawn: "&Open" shows as "Open".
    caption.remove(u'&');
    painter.setPen(fontColor);
    painter.setFont(font());
    painter.drawText(textArea.adjusted(captionIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     caption);
}

void TJOVPPopupMenu::paintMenu(QMenu *menu, const QRect &area)
{
    QPainter painter(menu);
    // Covers the space between and around the items, which no item paints.
    painter.fillRect(menu->rect(), Color);
    for (QAction *action : menu->actions()) {
        if (!action->isVisible())
            continue;
        const QRect r = menu->actionGeometry(action);
        // Items outside the area to be repainted are skipped.
        if (r.isValid() && r.intersects(area))
            drawItem(action, painter, r, itemState(menu, action));
    }
    // The items are the menu's to draw, the frame around them the style's,
    // as for any menu of the desktop (a plain line where the style has
    // none): a white menu over a white page keeps its edge.
    painter.setClipping(false);
    const int panel = menu->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, menu);
    if (panel > 0) {
        QStyleOptionFrame frame;
        frame.initFrom(menu);
        frame.rect = menu->rect();
        frame.state = QStyle::State_None;
        frame.lineWidth = panel;
        frame.midLineWidth = 0;
        menu->style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, menu);
    } else {
        painter.setPen(menu->palette().color(QPalette::Dark));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(menu->rect().adjusted(0, 0, -1, -1));
    }
}

void TJOVPPopupMenu::paintEvent(QPaintEvent *event)
{
    paintMenu(this, event->rect());
}

// Skips submenus of this class, which paint themselves, and those already marked. The mark is set
// before the recursion, so a submenu is neither filtered twice nor walked in an endless loop.
void TJOVPPopupMenu::adoptSubmenus(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        QMenu *sub = action->menu();
        if (!sub || qobject_cast<TJOVPPopupMenu *>(sub) || sub->property("jovOwnerDrawn").toBool())
            continue;
        sub->setProperty("jovOwnerDrawn", true);
        sub->setStyle(FStyle);
        // Kept so that the destructor can take the style away again.
        FAdopted << sub;
        sub->installEventFilter(this);
        adoptSubmenus(sub);
    }
}

void TJOVPPopupMenu::actionEvent(QActionEvent *event)
{
    QMenu::actionEvent(event);
    // Giving a submenu to an action already in the menu arrives as ActionChanged, so that event
    // matters as much as ActionAdded.
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionChanged)
        adoptSubmenus(this);
}

bool TJOVPPopupMenu::eventFilter(QObject *watched, QEvent *event)
{
    auto *sub = qobject_cast<QMenu *>(watched);
    if (sub && sub != this) {
        if (event->type() == QEvent::Paint) {
            paintMenu(sub, static_cast<QPaintEvent *>(event)->rect());
            // Withholds the paint event from the submenu, whose own painting would otherwise cover
            // what was just drawn.
            return true;
        }
        // Deeper levels are adopted as they appear. The event then goes on to the submenu, which
        // still needs it for its own layout.
        if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionChanged)
            adoptSubmenus(sub);
    }
    return QMenu::eventFilter(watched, event);
}
