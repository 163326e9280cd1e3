#pragma once
// The keyboard's way to the caption bar's commands, whose titles are speed
// buttons that never take the keyboard focus:
// - F10, or Alt pressed and released alone, makes the first title current
//   (drawn as under the mouse); Left and Right go from entry to entry,
//   wrapping: the menu titles, then the documentation button (when it is
//   shown and enabled), the left panel's arrow and the page tree's retract
//   tool; Return or Space acts on the current entry as a click does, Down
//   opens a title's menu; Escape, F10 or Alt leave, and any other key leaves
//   and goes where it would have gone;
// - Alt and a title's letter (underlined while Alt is held) opens its menu;
// - in a menu opened from the bar, Left and Right close it and open the
//   menu before or after it (wrapping), its first item current; Left in a
//   submenu closes the submenu, Right on an item that opens none goes on
//   to the next menu.
// The keyboard focus never moves: once the bar or its menu is left, the keys
// go where they went before. Nothing of this acts while the commands are
// suspended, as the mouse cannot.
#include <QObject>
#include <QPointer>

#include <functional>

class QMenu;
class QWidget;
class TJOVSpeedButton;

class TmenuBarKeys : public QObject
{
    Q_OBJECT
public:
    struct Host {
        // The commands are suspended (a pager dialogue, a menu page).
        std::function<bool()> suspended;
        // The menu titles in their order, shown or not.
        std::function<QList<TJOVSpeedButton *>()> titles;
        // The entries after the titles that the keys reach now, in order.
        std::function<QList<QWidget *>()> others;
        // Opens a title's menu (its first item current when byKeys) and
        // returns when it has closed.
        std::function<void(TJOVSpeedButton *title, bool byKeys)> openMenu;
        // Acts on an entry that is not a menu title, as a click on it does.
        std::function<void(QWidget *entry)> click;
    };

    TmenuBarKeys(QWidget *window, Host host);
    ~TmenuBarKeys() override;

    // The entry the keys are on, null outside the bar.
    QWidget *current() const { return FCurrent; }

    // Around a title's menu shown by the window (by the mouse or the keys):
    // the title is drawn current while it shows, and the menu's Left and
    // Right are watched. menuClosed answers -1 or 1 when Left or Right asked
    // for the menu before or after, 0 otherwise.
    void menuOpening(TJOVSpeedButton *title, QMenu *menu, bool byKeys);
    int menuClosed();
    // The title `step` places from title among the shown ones, wrapping.
    TJOVSpeedButton *titleFrom(TJOVSpeedButton *title, int step) const;

    // The letter that opens each title with Alt: the first of its caption
    // that no title before it has taken (a caption of no letter: its first
    // character). Index into the caption, -1 for none.
    static QList<int> acceleratorIndexes(const QStringList &captions);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> entries() const;
    void enterBar();
    void leaveBar();
    void setCurrent(QWidget *entry);
    void move(int step);
    void actOnCurrent(bool down);
    void openTitle(TJOVSpeedButton *title);
    void showAccelerators(bool show);
    TJOVSpeedButton *titleOfKey(const QKeyEvent *event) const;
    bool keyInBar(QKeyEvent *event);
    bool keyInMenu(QMenu *menu, QKeyEvent *event);
    bool belongsToOpenMenu(QObject *watched) const;

    QWidget *FWindow;
    Host FHost;
    QPointer<QWidget> FCurrent;
    bool FInBar = false;
    bool FAltAlone = false;
    bool FAltHeld = false;
    QPointer<QMenu> FOpenMenu;
    QPointer<TJOVSpeedButton> FOpenTitle;
    int FMenuStep = 0;
};

// The look of an entry the keys are on: a title or a button as under the
// mouse; a picture on the hovered buttons' colour.
void markKeyCurrent(QWidget *entry, bool current);
