/*
 * Handles the caption bar's keys through an event filter on the whole application, as the bar's
 * entries never hold the focus. The filter sends a key to keyInMenu when a menu opened from the
 * bar receives it, to keyInBar while FInBar is set, and otherwise looks for Alt, F10 or Alt with a
 * letter. Whoever shows a menu must call menuOpening before and menuClosed after; the step the
 * latter returns can be given to titleFrom to find the neighbouring title. Commands run through
 * the Host callbacks, after leaveBar has cleared the bar's state.
 */
#include "shell/menuBarKeys.h"

#include "controls/JOVSpeedButton.h"
#include "controls/colors.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace {

// The colour of a hovered speed button of the caption bar and the left panel.
constexpr TColor hoveredButtonColor = 0xFF9428;
// Dynamic properties that keep an entry's look from before it was marked. A valid palette property
// also serves as the sign that the entry is marked.
const char *const markedFillProperty = "jovKeyMarkFill";
const char *const markedPaletteProperty = "jovKeyMarkPalette";

void closeOpenMenus()
{
    // The active popup is the innermost one, so a submenu closes before its parent: with one
    // submenu open, two passes close both and the third finds none. The limit of 16 ends the loop
    // if a popup refuses to close.
    for (int i = 0; i < 16; ++i) {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        popup->close();
    }
}

} // namespace

void markKeyCurrent(QWidget *entry, bool current)
{
    if (!entry)
        return;
    // A speed button draws its own mark, so no palette has to be saved for it.
    if (auto *button = qobject_cast<TJOVSpeedButton *>(entry)) {
        button->setKeyCurrent(current);
        return;
    }
    // Guards against marking twice, which would save the marked palette as the original and leave
    // the colour on for good.
    const bool marked = entry->property(markedPaletteProperty).isValid();
    if (current && !marked) {
        entry->setProperty(markedFillProperty, entry->autoFillBackground());
        entry->setProperty(markedPaletteProperty, QVariant::fromValue(entry->palette()));
        QPalette palette = entry->palette();
        palette.setColor(QPalette::Window, colorFromBGR(hoveredButtonColor));
        entry->setPalette(palette);
        // Without this a child widget does not paint its Window colour, and the mark would not
        // show.
        entry->setAutoFillBackground(true);
    } else if (!current && marked) {
        entry->setPalette(entry->property(markedPaletteProperty).value<QPalette>());
        entry->setAutoFillBackground(entry->property(markedFillProperty).toBool());
        // Setting an invalid QVariant removes a dynamic property, so the entry counts as unmarked
        // again.
        entry->setProperty(markedPaletteProperty, QVariant());
        entry->setProperty(markedFillProperty, QVariant());
    }
}

TmenuBarKeys::TmenuBarKeys(QWidget *window, Host host)
    : QObject(window)
    , FWindow(window)
    , FHost(std::move(host))
{
    // Installed on the application because keys are delivered to whichever widget has the focus,
    // not to the bar.
    qApp->installEventFilter(this);
}

TmenuBarKeys::~TmenuBarKeys()
{
    qApp->removeEventFilter(this);
}

QList<int> TmenuBarKeys::acceleratorIndexes(const QStringList &captions)
{
    // Captions are served in order. For "File", "Format" and "?" the result is 0, 1, 0: "f" goes
    // to the first, so the second takes its "o", and the third has no letter and falls back to its
    // first character.
    QList<int> indexes;
    QString taken;
    for (const QString &caption : captions) {
        int index = -1;
        for (int i = 0; i < caption.size(); ++i) {
            const QChar c = caption[i].toLower();
            if (c.isLetterOrNumber() && !taken.contains(c)) {
                index = i;
                break;
            }
        }
        if (index < 0 && !caption.isEmpty() && !caption[0].isSpace() && !taken.contains(caption[0]))
            index = 0;
        if (index >= 0)
            taken += caption[index].toLower();
        // Added even when it is -1, so the list stays parallel to the captions; showAccelerators
        // and titleOfKey index both with the same number.
        indexes << index;
    }
    return indexes;
}

QList<QWidget *> TmenuBarKeys::entries() const
{
    // Built afresh on each call, since titles can be hidden or disabled between two keys. The
    // host's other entries are taken as given, without that test.
    QList<QWidget *> list;
    for (TJOVSpeedButton *title : FHost.titles())
        if (title->isVisible() && title->isEnabled())
            list << title;
    list << FHost.others();
    return list;
}

TJOVSpeedButton *TmenuBarKeys::titleFrom(TJOVSpeedButton *title, int step) const
{
    QList<TJOVSpeedButton *> shown;
    for (TJOVSpeedButton *each : FHost.titles())
        if (each->isVisible() && each->isEnabled())
            shown << each;
    if (shown.isEmpty())
        return nullptr;
    const int at = shown.indexOf(title);
    // A title no longer shown has no neighbours, so the first shown one is taken.
    if (at < 0)
        return shown.first();
    const int count = int(shown.size());
    // The remainder of a negative number is negative in C++, hence the added count: from title 0
    // of 4 with step -1, -1 % 4 is -1, plus 4 gives 3, the last title.
    return shown[((at + step) % count + count) % count];
}

void TmenuBarKeys::setCurrent(QWidget *entry)
{
    if (FCurrent == entry)
        return;
    // FCurrent is a QPointer and reads null once its widget is deleted; markKeyCurrent accepts
    // null, so neither call needs a test.
    markKeyCurrent(FCurrent, false);
    FCurrent = entry;
    markKeyCurrent(FCurrent, true);
}

void TmenuBarKeys::showAccelerators(bool show)
{
    const QList<TJOVSpeedButton *> titles = FHost.titles();
    QStringList captions;
    for (TJOVSpeedButton *title : titles)
        captions << title->text();
    // Computed over hidden titles too, so a letter does not shift when another title is hidden,
    // and the underlined letter is the one titleOfKey looks for.
    const QList<int> indexes = acceleratorIndexes(captions);
    for (int i = 0; i < titles.size(); ++i) {
        titles[i]->AcceleratorIndex = indexes[i];
        titles[i]->setShowAccelerator(show);
        titles[i]->update();
    }
}

void TmenuBarKeys::enterBar()
{
    const QList<QWidget *> list = entries();
    if (list.isEmpty())
        return;
    FInBar = true;
    setCurrent(list.first());
}

void TmenuBarKeys::leaveBar()
{
    FInBar = false;
    setCurrent(nullptr);
    // The underlines stay if Alt is still down, so FAltHeld must be up to date before this is
    // called.
    showAccelerators(FAltHeld);
}

void TmenuBarKeys::move(int step)
{
    const QList<QWidget *> list = entries();
    if (list.isEmpty()) {
        leaveBar();
        return;
    }
    const int count = int(list.size());
    const int at = list.indexOf(FCurrent);
    // An entry that has left the list since it became current sends the keys back to the first
    // one.
    setCurrent(at < 0 ? list.first() : list[((at + step) % count + count) % count]);
}

void TmenuBarKeys::actOnCurrent(bool down)
{
    // Copied because leaveBar sets FCurrent to null before the entry is used.
    QWidget *entry = FCurrent;
    if (!entry || FHost.suspended() || !entries().contains(entry)) {
        leaveBar();
        return;
    }
    if (auto *title = qobject_cast<TJOVSpeedButton *>(entry); title && FHost.titles().contains(title)) {
        openTitle(title);
        return;
    }
    // Down has no meaning on an entry without a menu; keyInBar still swallows the key.
    if (down)
        return;
    leaveBar();
    FHost.click(entry);
}

void TmenuBarKeys::openTitle(TJOVSpeedButton *title)
{
    // Done before openMenu, which returns only when the menu has closed: the bar must not stay
    // active meanwhile.
    leaveBar();
    if (FHost.suspended())
        return;
    FHost.openMenu(title, true);
}

void TmenuBarKeys::menuOpening(TJOVSpeedButton *title, QMenu *menu, bool byKeys)
{
    FOpenMenu = menu;
    FOpenTitle = title;
    // Clears a step left by an earlier menu, which would otherwise be reported when this one
    // closes.
    FMenuStep = 0;
    markKeyCurrent(title, true);
    // Opened by the keys: Down, as the user would press it, makes its first
    // item current (without opening a submenu that item may hold).
    if (byKeys)
        QTimer::singleShot(0, menu, [menu] {
            // Runs from the event loop, when the menu should be showing, and is dropped if the
            // menu is deleted first. An item already active, under the mouse for instance, is
            // kept. The event sent passes through this object's own filter, where keyInMenu lets
            // Down go by.
            if (menu->isVisible() && !menu->activeAction()) {
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                QApplication::sendEvent(menu, &down);
            }
        });
}

int TmenuBarKeys::menuClosed()
{
    // A title that is also the bar's current entry keeps its mark, which setCurrent will take off.
    if (FOpenTitle && FOpenTitle != FCurrent)
        markKeyCurrent(FOpenTitle, false);
    const int step = FMenuStep;
    FOpenMenu = nullptr;
    FOpenTitle = nullptr;
    FMenuStep = 0;
    return step;
}

TJOVSpeedButton *TmenuBarKeys::titleOfKey(const QKeyEvent *event) const
{
    QChar typed;
    // The typed text comes first because it follows the keyboard layout. The key code serves when
    // the text is empty or not printable: Key_C is two past Key_A and gives "c".
    if (!event->text().isEmpty() && !event->text()[0].isSpace() && event->text()[0].isPrint())
        typed = event->text()[0].toLower();
    else if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        typed = QChar(u'a' + (event->key() - Qt::Key_A));
    else if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9)
        typed = QChar(u'0' + (event->key() - Qt::Key_0));
    else if (event->key() == Qt::Key_Question)
        typed = u'?';
    if (typed.isNull())
        return nullptr;
    const QList<TJOVSpeedButton *> titles = FHost.titles();
    QStringList captions;
    for (TJOVSpeedButton *title : titles)
        captions << title->text();
    const QList<int> indexes = acceleratorIndexes(captions);
    // A hidden or disabled title keeps the letter it was given but is passed over here.
    for (int i = 0; i < titles.size(); ++i)
        if (indexes[i] >= 0 && captions[i][indexes[i]].toLower() == typed && titles[i]->isVisible()
            && titles[i]->isEnabled())
            return titles[i];
    return nullptr;
}

bool TmenuBarKeys::belongsToOpenMenu(QObject *watched) const
{
    if (!FOpenMenu || !qobject_cast<QMenu *>(watched))
        return false;
    // A submenu counts as part of the open menu when its chain of parents leads there.
    for (QObject *o = watched; o; o = o->parent())
        if (o == FOpenMenu)
            return true;
    return false;
}

bool TmenuBarKeys::keyInMenu(QMenu *menu, QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (event->key() == Qt::Key_Left) {
        if (menu != FOpenMenu)
            return false; // the submenu closes
        // The step is noted before closeOpenMenus, because menuClosed reads it once the menu has
        // gone.
        FMenuStep = -1;
    } else if (event->key() == Qt::Key_Right) {
        QAction *item = menu->activeAction();
        if (item && item->menu() && item->isEnabled())
            return false; // its submenu opens
        FMenuStep = 1;
    } else {
        return false;
    }
    // Closes the whole chain, so Right on a plain item inside a submenu also leaves the parent
    // menu.
    closeOpenMenus();
    return true;
}

bool TmenuBarKeys::keyInBar(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        move(event->key() == Qt::Key_Left ? -1 : 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        actOnCurrent(false);
        return true;
    case Qt::Key_Down:
        actOnCurrent(true);
        return true;
    // Swallowed, or the widget that has the focus would move while the bar is active.
    case Qt::Key_Up:
        return true;
    case Qt::Key_Escape:
    case Qt::Key_F10:
        leaveBar();
        return true;
    // A modifier alone does not leave the bar, as it may be the start of a character such as "?".
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_Alt:
        return false;
    default:
        break;
    }
    // In the bar a title's letter works without Alt.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        if (TJOVSpeedButton *title = titleOfKey(event)) {
            openTitle(title);
            return true;
        }
    // Any other key leaves the bar and goes where it would have gone.
    leaveBar();
    return false;
}

bool TmenuBarKeys::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees all the application's events, so the kinds it has no use for leave at once.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::WindowDeactivate:
        break;
    default:
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // A click while Alt is down means Alt was not pressed alone, and its release must not
        // enter the bar.
        FAltAlone = false;
        if (FInBar)
            leaveBar();
        return false;
    }
    if (event->type() == QEvent::WindowDeactivate) {
        // After Alt+Tab the release of Alt goes to another window, so both flags are cleared here;
        // otherwise Alt would seem held on return.
        if (watched == FWindow) {
            FAltAlone = false;
            FAltHeld = false;
            if (FInBar)
                leaveBar();
            showAccelerators(false);
        }
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    // Must come before the popup test below, which turns away keys while a menu is open.
    if (event->type() == QEvent::KeyPress && belongsToOpenMenu(watched))
        return keyInMenu(static_cast<QMenu *>(watched), key);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != FWindow || QApplication::activePopupWidget()
        || QApplication::activeModalWidget()) {
        // A key that went to a popup, a dialog or another window also ends a lone Alt.
        if (event->type() == QEvent::KeyPress)
            FAltAlone = false;
        return false;
    }
    if (key->key() == Qt::Key_Alt) {
        if (event->type() == QEvent::KeyPress) {
            // Qt offers an ignored key to the parent widgets in turn, so one press can pass here
            // several times; FAltHeld lets only the first count, and auto-repeat is left out.
            if (!key->isAutoRepeat() && !FAltHeld) {
                FAltAlone = true;
                FAltHeld = true;
                showAccelerators(true);
            }
            return false;
        }
        if (key->isAutoRepeat())
            return false;
        // Read and cleared at once: the same release passing again through a parent finds false
        // and cannot undo the change.
        const bool alone = FAltAlone;
        FAltAlone = false;
        FAltHeld = false;
        if (alone) {
            if (FInBar)
                leaveBar();
            else if (!FHost.suspended())
                enterBar();
        }
        showAccelerators(false);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    // A modifier is no command and does not clear FAltAlone; other keys do.
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return false;
    default:
        FAltAlone = false;
        break;
    }
    // Tested before F10 below, since F10 inside the bar leaves it.
    if (FInBar)
        return keyInBar(key);
    if (key->key() == Qt::Key_F10 && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        if (FHost.suspended())
            return false;
        enterBar();
        return true;
    }
    // Ctrl with Alt is left out because Windows reports AltGr that way, and it types characters.
    if ((key->modifiers() & Qt::AltModifier) && !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        if (TJOVSpeedButton *title = titleOfKey(key)) {
            // Swallowed while suspended, so the letter does not reach the focused widget.
            if (FHost.suspended())
                return true;
            // Cleared by hand because Alt's release will usually come while the menu is open,
            // where the filter returns early. It must precede openTitle, whose leaveBar would show
            // the underlines again from this flag.
            FAltHeld = false;
            showAccelerators(false);
            openTitle(title);
            return true;
        }
    return false;
}
