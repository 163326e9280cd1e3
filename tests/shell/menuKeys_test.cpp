// The caption bar's commands from the keyboard alone: F10 or Alt makes the
// first menu title current, drawn as under the mouse; Left and Right go
// round the titles, the documentation button (when it may act), the left
// panel's arrow and the page tree's retract tool; Return, Space or Down
// open a title's menu, whose item under the keys is the one drawn as such,
// set apart from the ticked ones, and the one Return acts on; Left and Right
// in a menu go on to the menu before or after; Escape gives the keys back;
// Alt and a title's letter opens its menu. Nothing of it acts while the
// commands are suspended, and no title is ever a Tab stop.
#include "programFixture.h"
#include "menuClicks.h"

#include "controls/JOVPopupMenu.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVTreeView.h"
#include "device/constAndDef.h"
#include "services/switches.h"
#include "shell/aboutForm.h"
#include "shell/docViewer.h"
#include "support/pdfOfObjects.h"
#include "support/userInput.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

using namespace shelltest;

std::string captionOf(const QAction *entry)
{
    return entry ? entry->text().toStdString() : std::string("nothing");
}

// Steps run one at a time from a timer, in whatever event loop runs (a
// menu's or a modal window's too): keys posted by a step reach their target
// after it; a step answering false is tried again at the next tick.
class KeyScript
{
public:
    using Step = std::function<bool()>;
    void then(Step step) { FSteps.push_back(std::move(step)); }
    // Steps that run next, before those queued already.
    void now(std::initializer_list<Step> steps)
    {
        for (auto it = std::rbegin(steps); it != std::rend(steps); ++it)
            FSteps.push_front(*it);
    }
    // Runs the steps; false when one waited more than waitMs.
    bool run(int waitMs = 3000)
    {
        QEventLoop loop;
        QTimer timer;
        int waited = 0;
        bool ok = true;
        timer.setInterval(2);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (FSteps.empty()) {
                if (!QApplication::activePopupWidget())
                    loop.quit();
                return;
            }
            // Taken off first: a step may queue steps to run next.
            Step step = std::move(FSteps.front());
            FSteps.pop_front();
            if (step()) {
                waited = 0;
            } else if (FSteps.push_front(std::move(step)); (waited += 2) > waitMs) {
                ok = false;
                if (auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                    ADD_FAILURE() << "waiting with the menu " << open->objectName().toStdString() << " open on \""
                                  << captionOf(open->activeAction()) << "\"";
                FSteps.clear();
                for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
                    QApplication::activePopupWidget()->close();
                if (QWidget *modal = QApplication::activeModalWidget())
                    modal->close();
            }
        });
        timer.start();
        loop.exec();
        return ok;
    }

private:
    std::deque<Step> FSteps;
};

// The window the keys go to once no menu is open: the headless platform
// leaves no window active after a menu, where a window manager keeps it so.
QWidget *keysWindow = nullptr;

// A key as the keyboard gives it, to the open menu or else to the widget
// holding the focus; posted, so that a key opening a menu lets the script go
// on inside it.
void postKey(int key, const QString &text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::activeModalWidget();
    if (!target && !QApplication::activeWindow() && keysWindow)
        QApplication::setActiveWindow(keysWindow);
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

// The colours an item shows at its right end, beyond its caption: its
// ground, where the item under the keys must differ from every item at rest.
std::set<QRgb> groundOf(const QImage &menuPicture, const QRect &item)
{
    std::set<QRgb> colours;
    for (int x = item.right() - 2; x <= item.right(); ++x)
        for (int y = item.top(); y <= item.bottom(); ++y)
            colours.insert(menuPicture.pixel(x, y));
    return colours;
}

// The command a Mode menu entry (a group's copy included) stands for.
QAction *commandOf(QAction *entry)
{
    if (auto *command = qobject_cast<QAction *>(entry->property("command").value<QObject *>()))
        return command;
    return entry;
}

bool menuHolds(QMenu *menu, QAction *command)
{
    for (QAction *entry : menu->actions()) {
        if (!entry->isVisible())
            continue;
        if (commandOf(entry) == command || (entry->menu() && menuHolds(entry->menu(), command)))
            return true;
    }
    return false;
}

// The commands a menu offers: shown, enabled, its submenus' included.
void offeredCommands(QMenu *menu, std::set<QAction *> &into)
{
    for (QAction *entry : menu->actions()) {
        if (!entry->isVisible() || entry->isSeparator() || !entry->isEnabled())
            continue;
        if (entry->menu())
            offeredCommands(entry->menu(), into);
        else
            into.insert(entry);
    }
}

bool postStep(int key, const QString &text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    postKey(key, text, modifiers);
    return true;
}

class MenuKeysTest : public ProgramTest
{
protected:
    void startOnTheTree()
    {
        start();
        keysWindow = &form();
        form().changeWindowState(Qt::WindowNoState, true);
        form().setGeometry(QRect(0, 0, 1200, 800));
        QApplication::setActiveWindow(&form());
        form().choiceTreeView->setFocus(Qt::OtherFocusReason);
        processFor(20);
    }

    QList<TJOVSpeedButton *> titles()
    {
        return {form().fileMenuSpeedButton,  form().pagerMenuSpeedButton,    form().modeMenuSpeedButton,
                form().toolsMenuSpeedButton, form().optionsMenuSpeedButton, form().helpMenuSpeedButton};
    }
    QMenu *menuOfTitle(TJOVSpeedButton *title)
    {
        const std::array<QMenu *, 6> menus = {module().fileMenu(),  module().pagerMenu(),   module().modeMenu(),
                                              module().toolsMenu(), module().optionsMenu(), module().helpMenu()};
        const int at = int(titles().indexOf(title));
        return at < 0 ? nullptr : menus[size_t(at)];
    }
    QList<TJOVSpeedButton *> shownTitles()
    {
        QList<TJOVSpeedButton *> shown;
        for (TJOVSpeedButton *title : titles())
            if (title->isVisible())
                shown << title;
        return shown;
    }

    // The item under the keys must be the one item drawn otherwise than at
    // rest, and look as no item at rest does (a ticked one included).
    void checkLook(QMenu *menu, QAction *active, std::map<QAction *, std::set<QRgb>> &rest, const std::string &where)
    {
        const QImage picture = menu->grab().toImage();
        std::vector<QAction *> items;
        for (QAction *entry : menu->actions())
            if (entry->isVisible() && !entry->isSeparator() && !menu->actionGeometry(entry).isEmpty())
                items.push_back(entry);
        for (QAction *entry : items)
            if (entry != active && !rest.count(entry))
                rest[entry] = groundOf(picture, menu->actionGeometry(entry));
        reached.insert(active);
        if (!active || !rest.count(active))
            return;
        std::vector<QAction *> drawnActive;
        for (QAction *entry : items)
            if (rest.count(entry) && groundOf(picture, menu->actionGeometry(entry)) != rest[entry])
                drawnActive.push_back(entry);
        if (drawnActive.size() != 1 || drawnActive.front() != active)
            ADD_FAILURE() << "the item under the keys, \"" << captionOf(active) << "\", is not the one item drawn as "
                          << "such (" << drawnActive.size() << " drawn so), " << where;
        const std::set<QRgb> ground = groundOf(picture, menu->actionGeometry(active));
        for (const auto &[other, restGround] : rest)
            if (other != active && restGround == ground) {
                ADD_FAILURE() << "the item under the keys, \"" << captionOf(active) << "\", looks as \""
                              << captionOf(other) << "\" at rest" << (other->isChecked() ? " (ticked)" : "") << ", "
                              << where;
                break;
            }
    }

    // Walks a menu shown with its first item current down to that item
    // again, every submenu entered with Right, walked and left with Left;
    // then `after` queues what follows.
    void walk(QMenu *menu, const std::string &where, std::function<void()> after)
    {
        struct State {
            QAction *first = nullptr;
            QAction *last = nullptr;
            int still = 0;
            std::map<QAction *, std::set<QRgb>> rest;
        };
        auto state = std::make_shared<State>();
        auto step = std::make_shared<std::function<bool()>>();
        *step = [this, menu, where, after, state, step]() -> bool {
            if (QApplication::activePopupWidget() != menu)
                return false;
            if (!menu->activeAction()) {
                // A menu where the keys reach nothing (a lone greyed item).
                if (state->first || ++state->still < 10)
                    return false;
                *step = nullptr;
                after();
                return true;
            }
            QAction *active = menu->activeAction();
            bool stalled = false;
            if (state->first && active == state->last) {
                if (++state->still < 5)
                    return false;
                stalled = true;
            }
            state->still = 0;
            const bool firstLook = !state->first;
            if (firstLook)
                state->first = active;
            state->last = active;
            checkLook(menu, active, state->rest, where);
            if (!firstLook && (active == state->first || stalled)) {
                *step = nullptr; // the walk's own closure, which holds it
                after();
                return true;
            }
            auto downThenOn = [this, step] { script.now({[] { return postStep(Qt::Key_Down); }, *step}); };
            if (active->menu() && active->isEnabled()) {
                QMenu *sub = active->menu();
                const std::string inSub = where + ", in \"" + captionOf(active) + "\"";
                script.now({[] { return postStep(Qt::Key_Right); },
                            [this, sub, menu, inSub, downThenOn] {
                                if (QApplication::activePopupWidget() != sub)
                                    return false;
                                walk(sub, inSub, [this, menu, downThenOn] {
                                    script.now({[] { return postStep(Qt::Key_Left); },
                                                [menu, downThenOn] {
                                                    if (QApplication::activePopupWidget() != menu)
                                                        return false;
                                                    downThenOn();
                                                    return true;
                                                }});
                                });
                                return true;
                            }});
            } else {
                downThenOn();
            }
            return true;
        };
        script.now({*step});
    }

    // A step waiting for `menu`, the current entry's menu, shown with its
    // first item current, then walking it.
    KeyScript::Step walkWhenShown(QMenu *menu, const std::string &where)
    {
        return [this, menu, where] {
            if (QApplication::activePopupWidget() != menu || !menu->activeAction())
                return false;
            walk(menu, where, [] {});
            return true;
        };
    }

    // A step pressing `key` every few ticks until `menu` shows.
    static KeyScript::Step pressUntilShown(int key, QMenu *menu)
    {
        auto ticks = std::make_shared<int>(0);
        return [key, menu, ticks] {
            if (QApplication::activePopupWidget() == menu && menu->activeAction())
                return true;
            if ((*ticks)++ % 6 == 0)
                postKey(key);
            return false;
        };
    }

    // A step going down the open Mode menu (into the group holding it) to
    // the entry of `command`, where Return acts.
    static KeyScript::Step returnOn(QAction *command)
    {
        auto ticks = std::make_shared<int>(0);
        return [command, ticks] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->activeAction() || (*ticks)++ % 5 != 0)
                return false;
            QAction *active = menu->activeAction();
            if (commandOf(active) == command) {
                postKey(Qt::Key_Return, QStringLiteral("\r"));
                return true;
            }
            postKey(active->menu() && menuHolds(active->menu(), command) ? Qt::Key_Right : Qt::Key_Down);
            return false;
        };
    }

    // The commands of every menu whose title shows.
    std::set<QAction *> offeredEverywhere()
    {
        std::set<QAction *> offered;
        for (TJOVSpeedButton *title : shownTitles())
            offeredCommands(menuOfTitle(title), offered);
        return offered;
    }

    KeyScript script;
    std::set<QAction *> reached;
};

// From the start, keys only: the Mode menu through Alt+M chooses each model
// (one of each family, and one in the French fire-brigade mode); F10 and
// Return open the first menu, Right goes from menu to menu, wrapping, Left
// back; every command of every menu is reached and drawn as under the keys;
// Escape gives the keys back where they were.
TEST_F(MenuKeysTest, TheKeysReachEveryCommandOfEveryMenu)
{
    startOnTheTree();
    struct Case {
        TSoftMode model;
        bool fireBrigade;
    };
    for (const Case &c : {Case{SMVorloWPs, false}, Case{SMVorlo3_128_3G, false}, Case{SMVorloWPFAS, false},
                          Case{SMVorloIOT, false}, Case{SMVorlo3_128_3G, true}}) {
        const std::string where = "model " + std::to_string(int(c.model)) + (c.fireBrigade ? ", fire brigade" : "");
        SCOPED_TRACE(where);
        if (c.fireBrigade)
            globalOptions[goFrenchFiremen] = true;
        QAction *command = module().modeAction(int(c.model));
        ASSERT_NE(command, nullptr);
        script.then([] { return postStep(Qt::Key_M, QStringLiteral("m"), Qt::AltModifier); });
        script.then(returnOn(command));
        script.then([this, c] { return !QApplication::activePopupWidget() && form().currentSoftMode() == c.model; });
        ASSERT_TRUE(script.run()) << "Alt+M and the keys do not choose " << where;
        processFor(10);
        QWidget *keys = form().focusWidget();

        reached.clear();
        const QList<TJOVSpeedButton *> shown = shownTitles();
        script.then([] { return postStep(Qt::Key_F10); });
        script.then([] { return postStep(Qt::Key_Return, QStringLiteral("\r")); });
        for (int i = 0; i < shown.size(); ++i) {
            QMenu *menu = menuOfTitle(shown[i]);
            script.then(walkWhenShown(menu, where + ", menu \"" + shown[i]->text().toStdString() + "\""));
            // Right on to the next menu, from the last to the first.
            script.then(pressUntilShown(Qt::Key_Right, menuOfTitle(shown[(i + 1) % shown.size()])));
        }
        // Left from the first goes to the last.
        script.then(pressUntilShown(Qt::Key_Left, menuOfTitle(shown.last())));
        script.then([] { return postStep(Qt::Key_Escape); });
        script.then([] { return !QApplication::activePopupWidget(); });
        ASSERT_TRUE(script.run(4000)) << "the keys did not go round the menus, " << where;
        EXPECT_EQ(form().focusWidget(), keys) << "Escape does not give the keys back where they were, " << where;

        for (QAction *offered : offeredEverywhere())
            if (!reached.count(offered))
                ADD_FAILURE() << "\"" << captionOf(offered) << "\" is never reached by the keys, " << where;
    }

    // Return acts on the item under the keys: "A propos de ..." of the "?"
    // menu (Alt+?) opens the about box; Escape closes it, the keys back.
    QAction *about = module().action(QStringLiteral("aboutAction"));
    QWidget *keys = form().focusWidget();
    WhenShown<TaboutForm> close([](TaboutForm &box) { jovtest::keyTo(&box, Qt::Key_Escape); });
    script.then([] { return postStep(Qt::Key_Question, QStringLiteral("?"), Qt::AltModifier | Qt::ShiftModifier); });
    script.then([this] { return QApplication::activePopupWidget() == module().helpMenu(); });
    script.then(returnOn(about));
    script.then([&close] { return close.ran() && !QApplication::activeModalWidget(); });
    ASSERT_TRUE(script.run(8000)) << "the about box did not come and go";
    processFor(20);
    EXPECT_EQ(form().focusWidget(), keys);
}

// The bar's entries in their declared order: the menu titles shown, the
// documentation button while it may act, the left panel's arrow, the page
// tree's retract tool.
QList<QWidget *> barEntries(TmainForm &form, const QList<TJOVSpeedButton *> &titles)
{
    QList<QWidget *> entries(titles.begin(), titles.end());
    if (form.documentationJOVSpeedButton->isVisible() && form.documentationJOVSpeedButton->isEnabled())
        entries << form.documentationJOVSpeedButton;
    entries << (form.leftPanelRetracted ? form.rightArrowImage : form.leftArrowImage);
    entries << form.treeViewRetractTool;
    return entries;
}

QImage lookOf(QWidget *widget)
{
    return widget->grab().toImage();
}

class BarLooks
{
public:
    explicit BarLooks(QList<QWidget *> entries) : FEntries(std::move(entries))
    {
        for (QWidget *entry : FEntries)
            FRest[entry] = lookOf(entry);
    }
    // The entries drawn otherwise than at rest.
    QList<QWidget *> marked() const
    {
        QList<QWidget *> list;
        for (QWidget *entry : FEntries)
            if (lookOf(entry) != FRest.at(entry))
                list << entry;
        return list;
    }
    const QList<QWidget *> &entries() const { return FEntries; }

private:
    QList<QWidget *> FEntries;
    std::map<QWidget *, QImage> FRest;
};

std::string namesOf(const QList<QWidget *> &widgets)
{
    std::string names;
    for (QWidget *w : widgets)
        names += (names.empty() ? "" : ", ") + w->objectName().toStdString();
    return names.empty() ? "none" : names;
}

void pressKey(int key, const QString &text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (!QApplication::activeWindow() && keysWindow)
        QApplication::setActiveWindow(keysWindow);
    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    jovtest::press(target, key, text, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

// A one-page manual.
QByteArray onePagePdf()
{
    const QList<QByteArray> objects = {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                                       "<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>"};
    return jovtest::pdfOfObjects(objects);
}

// F10 and Alt alone: the first title current, drawn as under the mouse;
// Right round every entry and back to the first, Left from the first to the
// last; Escape, F10 and Alt alone leave with the keys where they were;
// Return or Space on the left panel's arrow and the retract tool act as
// their click; Return on the documentation button, once it may act, opens
// the documentation; while Alt is held every title underlines its letter.
TEST_F(MenuKeysTest, F10AndAltGoRoundTheBarWhoseEntriesActAsTheirClick)
{
    startOnTheTree();
    QWidget *tree = form().choiceTreeView;
    TJOVSpeedButton *first = form().fileMenuSpeedButton;
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(first->mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(first, &enter);
    const QImage hovered = lookOf(first);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(first, &leave);

    struct Way {
        const char *name;
        std::function<void()> enter, leave;
    };
    const Way ways[] = {
        {"F10", [] { pressKey(Qt::Key_F10); }, [] { pressKey(Qt::Key_Escape); }},
        {"Alt alone", [] { pressKey(Qt::Key_Alt, QString(), Qt::AltModifier); },
         [] { pressKey(Qt::Key_Alt, QString(), Qt::AltModifier); }},
        {"F10, then F10", [] { pressKey(Qt::Key_F10); }, [] { pressKey(Qt::Key_F10); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        BarLooks bar(barEntries(form(), shownTitles()));
        way.enter();
        EXPECT_EQ(namesOf(bar.marked()), namesOf({first}));
        EXPECT_EQ(lookOf(first), hovered) << "the current title is not drawn as under the mouse";
        const qsizetype count = bar.entries().size();
        for (qsizetype i = 1; i <= count; ++i) {
            pressKey(Qt::Key_Right);
            EXPECT_EQ(namesOf(bar.marked()), namesOf({bar.entries()[i % count]})) << "after " << i << " Right";
        }
        pressKey(Qt::Key_Left);
        EXPECT_EQ(namesOf(bar.marked()), namesOf({bar.entries().last()})) << "Left from the first entry";
        way.leave();
        EXPECT_EQ(namesOf(bar.marked()), "none");
        EXPECT_EQ(form().focusWidget(), tree) << "the keys are not back where they were";
    }

    // Alt held: the titles' letters underlined; released: as before.
    {
        BarLooks bar(barEntries(form(), shownTitles()));
        jovtest::press(tree, Qt::Key_Alt, QString(), Qt::AltModifier);
        const QList<QWidget *> underlined = bar.marked();
        for (TJOVSpeedButton *title : shownTitles())
            EXPECT_TRUE(underlined.contains(title)) << title->text().toStdString() << " underlines nothing while Alt is held";
        // A key with Alt: no longer alone, its release leaves nothing current.
        pressKey(Qt::Key_Shift, QString(), Qt::AltModifier | Qt::ShiftModifier);
        pressKey(Qt::Key_Z, QStringLiteral("z"), Qt::AltModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(tree, &release);
        EXPECT_EQ(namesOf(bar.marked()), "none") << "Alt released after another key";
    }

    // Return or Space on the arrow and the retract tool: as their click.
    struct Act {
        const char *what;
        int lefts, key;
        std::function<bool()> done;
    };
    const Act acts[] = {
        {"the arrow narrows the left panel", 2, Qt::Key_Return, [this] { return form().leftPanel->width() == 50; }},
        {"the arrow widens it again", 2, Qt::Key_Space, [this] { return form().leftPanel->width() == 118; }},
        {"the retract tool hides the tree", 1, Qt::Key_Return, [this] { return form().choiceTreeView->width() == 0; }},
        {"the retract tool shows it again", 1, Qt::Key_Space, [this] { return form().choiceTreeView->width() > 50; }},
    };
    for (const Act &act : acts) {
        SCOPED_TRACE(act.what);
        BarLooks bar(barEntries(form(), shownTitles()));
        pressKey(Qt::Key_F10);
        for (int i = 0; i < act.lefts; ++i)
            pressKey(Qt::Key_Left);
        pressKey(act.key, act.key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
        processFor(20);
        EXPECT_TRUE(act.done());
        // The bar is left: Right moves nothing of it.
        QApplication::setActiveWindow(&form());
        EXPECT_EQ(form().focusWidget(), tree);
        BarLooks after(barEntries(form(), shownTitles()));
        pressKey(Qt::Key_Right);
        EXPECT_EQ(namesOf(after.marked()), "none") << "the bar is not left once its entry acted";
    }

    // The documentation button, once a manual is there: after the titles.
    QTemporaryDir docs;
    const int model = int(form().currentSoftMode());
    {
        QFile notice(docs.filePath(QStringLiteral("notice_%1.ini").arg(model)));
        ASSERT_TRUE(notice.open(QIODevice::WriteOnly));
        notice.write("[FR]\n0=12_\n");
        QFile pdf(docs.filePath(QStringLiteral("NOTICE_%1_FR.pdf").arg(model)));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(onePagePdf());
    }
    form().docViewer->folder = docs.path();
    form().loadDocumentation(true);
    processFor(20);
    if (form().documentationJOVSpeedButton->isEnabled()) {
        BarLooks bar(barEntries(form(), shownTitles()));
        pressKey(Qt::Key_F10);
        for (qsizetype i = 0; i < shownTitles().size(); ++i)
            pressKey(Qt::Key_Right);
        EXPECT_EQ(namesOf(bar.marked()), namesOf({form().documentationJOVSpeedButton}));
        pressKey(Qt::Key_Return, QStringLiteral("\r"));
        processFor(20);
        EXPECT_TRUE(form().docViewer->panelShown()) << "Return on the documentation button opens no documentation";
    } else {
        ADD_FAILURE() << "the documentation button does not act with a manual";
    }
}

// Alt and a title's letter opens its menu, the first item current: F for
// "Fichier", P "Pager", M "Mode", O "Outils", T "Options" (its O and P
// taken before it), ? for "?"; Escape closes it, the keys back.
TEST_F(MenuKeysTest, AltAndATitlesLetterOpensItsMenu)
{
    startOnTheTree();
    struct Letter {
        TJOVSpeedButton *TmainForm::*title;
        int key;
        const char *text;
    };
    const Letter letters[] = {
        {&TmainForm::fileMenuSpeedButton, Qt::Key_F, "f"},   {&TmainForm::pagerMenuSpeedButton, Qt::Key_P, "p"},
        {&TmainForm::modeMenuSpeedButton, Qt::Key_M, "m"},   {&TmainForm::toolsMenuSpeedButton, Qt::Key_O, "o"},
        {&TmainForm::optionsMenuSpeedButton, Qt::Key_T, "t"}, {&TmainForm::helpMenuSpeedButton, Qt::Key_Question, "?"},
    };
    for (const Letter &letter : letters) {
        TJOVSpeedButton *title = form().*(letter.title);
        ASSERT_TRUE(title->isVisible()) << title->objectName().toStdString();
        QMenu *menu = menuOfTitle(title);
        const Qt::KeyboardModifiers modifiers =
            letter.key == Qt::Key_Question ? Qt::AltModifier | Qt::ShiftModifier : Qt::AltModifier;
        bool opened = false;
        script.then([&letter, modifiers] { return postStep(letter.key, QString::fromLatin1(letter.text), modifiers); });
        script.then([menu, &opened] {
            if (QApplication::activePopupWidget() != menu || !menu->activeAction())
                return false;
            opened = true;
            return postStep(Qt::Key_Escape);
        });
        script.then([] { return !QApplication::activePopupWidget(); });
        EXPECT_TRUE(script.run(1500));
        EXPECT_TRUE(opened) << "Alt+" << letter.text << " does not open " << title->text().toStdString();
        EXPECT_EQ(form().focusWidget(), form().choiceTreeView);
    }
}

// While the commands are suspended (a pager dialogue) the keys open nothing
// and make nothing current, as the mouse cannot; the menu titles, the
// documentation button, the arrows and the retract tool are never Tab stops.
TEST_F(MenuKeysTest, NothingWhileSuspendedAndNoTitleIsATabStop)
{
    startOnTheTree();
    QWidget *tree = form().choiceTreeView;
    BarLooks bar(barEntries(form(), shownTitles()));
    module().suspendActions();
    pressKey(Qt::Key_F10);
    EXPECT_EQ(namesOf(bar.marked()), "none") << "F10";
    pressKey(Qt::Key_Alt, QString(), Qt::AltModifier);
    EXPECT_EQ(namesOf(bar.marked()), "none") << "Alt";
    int popups = 0;
    auto ticks = std::make_shared<int>(0);
    script.then([] { return postStep(Qt::Key_F, QStringLiteral("f"), Qt::AltModifier); });
    script.then([&popups, ticks] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            ++popups;
            popup->close();
        }
        return ++*ticks > 20;
    });
    EXPECT_TRUE(script.run());
    EXPECT_EQ(popups, 0) << "Alt+F opens a menu while the commands are suspended";
    module().resumeActions();
    processFor(10);
    EXPECT_EQ(form().focusWidget(), tree);

    QList<QWidget *> never(bar.entries());
    never << form().leftArrowImage << form().rightArrowImage;
    for (const bool back : {false, true}) {
        tree->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 30; ++i) {
            QWidget *at = QApplication::focusWidget();
            ASSERT_NE(at, nullptr);
            if (back)
                jovtest::press(at, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
            else
                jovtest::keyTo(at, Qt::Key_Tab, QStringLiteral("\t"));
            QApplication::processEvents();
            EXPECT_FALSE(never.contains(QApplication::focusWidget()))
                << (back ? "Shift+Tab" : "Tab") << " stops on " << namesOf({QApplication::focusWidget()});
        }
    }
    tree->setFocus(Qt::OtherFocusReason);
}

} // namespace
