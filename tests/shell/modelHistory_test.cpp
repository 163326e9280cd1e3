// A model looks, checks, opens files and writes settings the same whichever
// model came before it. For every offered model, in the normal mode and in
// the French firemen mode, the program is started afresh, the user does
// what belongs to the run rather than to a model (types a pager password,
// ticks the increment of identity 1, chooses a ring tone to test), and the
// model is chosen in the Mode menu; what the user then meets is recorded
// (menus, left panel, the windows shown, page tree and checks, every page's
// cells with its groups opened, the tools above its grid, the lists its
// cells open, the tool windows its buttons and message editors open, the
// settings file, the file "Sauvegarder sous" writes), and
// again after a stored personalisation of the model is opened. One run then
// chooses every other model before it, in two orders, doing the same on
// each, and meets the same each time.
#include "menuClicks.h"
#include "programFixture.h"

#include "controls/JOVListBox.h"
#include "controls/JOVPopupMenu.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/JOVTreeView.h"
#include "controls/MD_Label.h"
#include "controls/openDialog.h"
#include "device/vorlo.h"
#include "link/persoFile.h"
#include "link/vorlo.h"
#include "pages/base/modelForm.h"
#include "pages/base/stringGridFrame.h"
#include "pages/identity/AS_identsGridFrame.h"
#include "pages/identity/identsGridFrame.h"
#include "platform/timezone.h"
#include "services/settingsStore.h"
#include "shell/gridShellPage.h"
#include "shell/persoFileNames.h"
#include "support/persoFixtures.h"
#include "support/shownWindows.h"
#include "support/sweepCells.h"
#include "support/userInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// What the user meets, by place ("menu Pager/...", "page Clavier row 3"...).
using Record = std::map<std::string, std::string>;

std::string str(const QString &text) { return text.toStdString(); }

// The shell tests' shards share the models out: each test takes a few.
// Every share walks all the models twice, so fewer shares walk less; two a
// mode keep each test within a few minutes on a slow machine.
constexpr int modelShares = 2;

enum class Mode { normal, firemen };

struct HistoryCase {
    Mode mode;
    int share;
};

std::string caseName(const ::testing::TestParamInfo<HistoryCase> &info)
{
    return std::string(info.param.mode == Mode::normal ? "normal" : "firemen") + "_share"
           + std::to_string(info.param.share);
}

class ModelHistory : public shelltest::ProgramTest, public ::testing::WithParamInterface<HistoryCase>
{
protected:
    void SetUp() override
    {
        // A saved file holds the date and time of its save: one moment for
        // every save of the test.
        clock.emplace(jov::platform::systemTimeZone(), QDateTime(QDate(2026, 1, 15), QTime(10, 0), Qt::UTC));
        ProgramTest::SetUp();
        ASSERT_TRUE(filesDir.isValid());
        previousDialogHook = setOpenDialogHook([this](TOpenDialog &dialog) {
            if (chosenFile.isEmpty())
                return false;
            dialog.FileName = chosenFile;
            chosenFile.clear();
            return true;
        });
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        setOpenDialogHook(previousDialogHook);
        clock.reset();
    }

    // A fresh start in a home of its own: the program as installed for the
    // mode, started for the first time.
    void freshStart()
    {
        if (objects.mainForm) {
            finishApplication(objects);
            objects = {};
        }
        modesOptions = savedOptions;
        offeredModes = savedOffered;
        globalOptions = savedGlobal;
        home.reset();
        home.emplace();
        folder.reset();
        folder.emplace();
        ASSERT_TRUE(folder->isValid());
        if (GetParam().mode == Mode::normal) {
            QFile options(QDir(folder->path()).filePath(QStringLiteral("JOVpagersOpt.ini")));
            ASSERT_TRUE(options.open(QIODevice::WriteOnly));
            options.write("[Init]\ninstall=1\n");
        }
        initProgramFolder(folder->path());
        objects = startApplication();
        form().show();
        processFor(60);
        boxes.clear();
    }

    // The Mode menu's entries that lead to the model (a group, then its
    // entry; or the entry alone in the flat list).
    std::vector<QAction *> menuPath(int model)
    {
        module().updateModesMenu();
        QAction *command = module().modeAction(model);
        for (QAction *top : module().modeMenuTopLevel()) {
            if (!top->isVisible())
                continue;
            if (top->menu()) {
                for (QAction *entry : top->menu()->actions())
                    if (entry->isVisible()
                        && (entry == command || entry->property("command").value<QObject *>() == command))
                        return {top, entry};
            } else if (top == command || top->property("command").value<QObject *>() == command) {
                return {top};
            }
        }
        return {};
    }
    // Chooses the model with two clicks in the Mode menu; false when the
    // menu does not offer it.
    bool choose(int model)
    {
        const std::vector<QAction *> path = menuPath(model);
        bool chosen = false;
        if (path.size() == 1)
            chosen = shelltest::chooseInMenu(form().modeMenuSpeedButton, {path[0]});
        else if (path.size() == 2)
            chosen = shelltest::chooseInMenu(form().modeMenuSpeedButton, {path[0], path[1]});
        processFor(20);
        return chosen && form().currentSoftMode() == model;
    }
    // Opens the file with File, "Ouvrir...".
    bool openFile(const QString &file)
    {
        chosenFile = file;
        const bool chosen = shelltest::chooseInMenu(form().fileMenuSpeedButton,
                                                    module().action(QStringLiteral("openFileAction")));
        processFor(20);
        return chosen && chosenFile.isEmpty();
    }

    // --- What belongs to the run ----------------------------------------
    // The pager password typed, the increment of identity 1 ticked and
    // ring tone 7 chosen for the test, with the keys and the mouse, where
    // the model shows them; done again on every model, it changes nothing
    // when the run keeps them.
    static QString typedPassword() { return QStringLiteral("ABCDEFGHIJ"); }
    void doWhatBelongsToTheRun()
    {
        QLineEdit *password = form().passwordEdit;
        if (password->isVisible() && password->isEnabled() && password->text() != typedPassword()) {
            password->setFocus();
            jovtest::keyTo(password, Qt::Key_End);
            jovtest::eraseWithKeys(password, 40);
            jovtest::typeTo(password, typedPassword());
        }
        // The identities page, shown as a click on its node shows it.
        TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(0);
        if (!node || node->isHidden() || !form().pageTable[0])
            return;
        QTreeWidget &tree = *form().choiceTreeView;
        QTreeWidgetItem *shown = tree.currentItem();
        tree.setCurrentItem(node);
        processFor(0);
        QWidget *page = gridPageAs<TidentsGridFrame>(form().pageTable[0]);
        if (!page)
            page = gridPageAs<TAS_identsGridFrame>(form().pageTable[0]);
        if (page) {
            auto *tick = page->findChild<QCheckBox *>(QStringLiteral("incCheckBox"));
            if (tick && tick->isVisible() && tick->isEnabled() && !tick->isChecked())
                jovtest::clickAt(tick, QPoint(8, tick->height() / 2));
            auto *ringTone = page->findChild<QComboBox *>(QStringLiteral("testSoundComboBox"));
            for (int i = 0; ringTone && ringTone->isVisible() && ringTone->isEnabled() && i < 30
                            && ringTone->currentIndex() != 6;
                 ++i)
                jovtest::keyTo(ringTone, ringTone->currentIndex() < 6 ? Qt::Key_Down : Qt::Key_Up);
        }
        if (shown)
            tree.setCurrentItem(shown);
        processFor(0);
    }
    // The file "Sauvegarder sous" writes, a line a place (its data lines
    // as one digest, its other lines as they stand).
    void recordSavedFile(Record &record, int model)
    {
        QAction *saveAs = module().action(QStringLiteral("saveFileAsAction"));
        if (!saveAs->isVisible() || !saveAs->isEnabled()) {
            record["saved file"] = "not offered";
            return;
        }
        const QString file = QDir(filesDir.path())
                                 .filePath(QStringLiteral("saved%1.").arg(++saves) + persoFileEnding(TSoftMode(model))
                                           + QStringLiteral("rev2"));
        chosenFile = file;
        const bool chosen = shelltest::chooseInMenu(form().fileMenuSpeedButton, saveAs);
        processFor(20);
        QFile saved(file);
        if (!chosen || !saved.open(QIODevice::ReadOnly)) {
            record["saved file"] = "none written";
            return;
        }
        QCryptographicHash data(QCryptographicHash::Md5);
        int line = 0;
        for (const QByteArray &text : saved.readAll().split('\n')) {
            if (text.trimmed().startsWith("<data "))
                data.addData(text.trimmed());
            else
                record["saved file line " + std::to_string(++line)] = text.trimmed().toStdString();
        }
        record["saved file data"] = data.result().toHex().toStdString();
    }
    int saves = 0;

    // --- What the user meets -------------------------------------------
    void recordMenu(Record &record, const QString &path, QMenu *menu)
    {
        int index = 0;
        for (QAction *entry : menu->actions()) {
            ++index;
            if (entry->isSeparator())
                continue;
            const QString name = entry->objectName().isEmpty() ? entry->text() : entry->objectName();
            const QString place = path + u'/' + QString::number(index) + u' ' + name;
            record["menu " + str(place)] = str(QStringLiteral("shown %1 enabled %2 ticked %3 \"%4\"")
                                                   .arg(entry->isVisible())
                                                   .arg(entry->isEnabled())
                                                   .arg(entry->isChecked())
                                                   .arg(entry->text()));
            if (entry->menu())
                recordMenu(record, place, entry->menu());
        }
    }
    void recordWindow(Record &record)
    {
        TmainDataModule &dm = module();
        const std::pair<const char *, QMenu *> menus[] = {{"File", dm.fileMenu()},   {"Pager", dm.pagerMenu()},
                                                          {"Mode", dm.modeMenu()},   {"Tools", dm.toolsMenu()},
                                                          {"Options", dm.optionsMenu()}, {"Help", dm.helpMenu()}};
        for (const auto &[name, menu] : menus)
            recordMenu(record, QString::fromLatin1(name), menu);
        // The left panel: what shows, what is enabled, the texts and pictures.
        int index = 0;
        for (QWidget *widget : form().leftPanel->findChildren<QWidget *>()) {
            ++index;
            QString value = QStringLiteral("shown %1 enabled %2")
                                .arg(widget->isVisibleTo(form().leftPanel))
                                .arg(widget->isEnabled());
            if (auto *label = qobject_cast<QLabel *>(widget)) {
                value += QStringLiteral(" \"%1\"").arg(label->text());
                if (!label->pixmap().isNull())
                    value += QStringLiteral(" picture ") + QString::fromStdString(pictureDigest(label->pixmap()));
            } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
                value += QStringLiteral(" \"%1\"").arg(edit->text());
            }
            const QString name = widget->objectName().isEmpty()
                                     ? QString::fromLatin1(widget->metaObject()->className()) + u'#'
                                           + QString::number(index)
                                     : widget->objectName();
            record["left " + str(name)] = str(value);
        }
        record["window caption"] = str(form().windowTitle());
        record["window search"] = str(QStringLiteral("shown %1 \"%2\"")
                                          .arg(form().searchEdit->isVisibleTo(&form()))
                                          .arg(form().searchEdit->text()));
        // The windows shown besides the main one (a page's tool windows).
        QStringList windows;
        for (QWidget *top : jovtest::windowsShownBeside(&form()))
            windows << QString::fromLatin1(top->metaObject()->className()) + u' ' + top->objectName() + u' '
                           + top->windowTitle();
        windows.sort();
        record["window others"] = str(windows.join(QStringLiteral(" / ")));
        record["window status"] = str(form().selectedSoftLabel->text() + u'|' + form().persoFileNameLabel->text());
        // The tree with each node's check.
        QStringList lines;
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int level) {
            lines << QString(level * 2, u' ') + QString::number(static_cast<TJOVTreeNode *>(item)->reference) + u' '
                         + item->text(0) + QStringLiteral(" state ")
                         + QString::number(TmainForm::treeNodeState(item)) + (item->isHidden() ? " hidden" : "")
                         + (item->flags() & Qt::ItemIsEnabled ? "" : " greyed");
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), level + 1);
        };
        for (int i = 0; i < form().choiceTreeView->topLevelItemCount(); ++i)
            walk(form().choiceTreeView->topLevelItem(i), 0);
        for (const QString &line : lines)
            record["tree " + str(line.section(QStringLiteral(" state "), 0, 0).trimmed())] = str(line);
        // What the boxes told (a question before leaving the personalisation
        // shown is about what was done with it, not about the model).
        QStringList told;
        for (const TMessageFormRequest &box : boxes)
            if (!box.confirmation && box.msgDlgType != mtConfirmation)
                told << box.text;
        record["boxes"] = str(told.join(QStringLiteral(" / ")));
    }
    // Every page of the tree, shown as a click on its node shows it.
    void recordPages(Record &record, bool withLists)
    {
        QTreeWidget &tree = *form().choiceTreeView;
        QTreeWidgetItem *shown = tree.currentItem();
        const std::vector<TJOVTreeNode *> nodes = treeNodes();
        for (TJOVTreeNode *node : nodes) {
            if (node->reference < 0 || node->reference >= pageSlotCount || !form().pageTable[node->reference])
                continue;
            // A greyed node shows no page (LoRa on the button model): what
            // its page last held is none of the user's.
            if (!(node->flags() & Qt::ItemIsEnabled))
                continue;
            tree.setCurrentItem(node);
            processFor(0);
            auto *page = gridPageAs<TStringGridFrame>(form().pageTable[node->reference]);
            if (!page)
                continue;
            recordPage(record, "page " + str(node->text(0)), *page, withLists);
        }
        if (shown)
            tree.setCurrentItem(shown);
        processFor(0);
    }
    void recordPage(Record &record, const std::string &name, TStringGridFrame &page, bool withLists)
    {
        TJOVStringGrid &grid = *page.Grid;
        QStringList folds;
        for (int r = 0; r < int(page.rowTable().size()); ++r)
            if (page.isGroupFolded(r))
                folds << QString::number(r);
        const QPoint current(grid.Col(), grid.Row());
        record[name + " state"] = str(QStringLiteral("size %1x%2 current %3,%4 folded %5")
                                          .arg(grid.ColCount())
                                          .arg(grid.RowCount())
                                          .arg(current.x())
                                          .arg(current.y())
                                          .arg(folds.join(u',')));
        recordPageTools(record, name, page);
        recordToolWindows(record, name, page);
        jovtest::withEveryCellInView(page, [&] {
            // The rows shown with every group open, cell by cell: the text,
            // greyed, in error.
            for (int r = 0; r < grid.RowCount(); ++r) {
                if (grid.RowHeights(r) <= 0) {
                    // Hidden, and the cells greyed there: what a row
                    // shown again on this model would show.
                    QString greyed;
                    for (int c = 0; c < grid.ColCount(); ++c)
                        if (grid.ColWidths(c) > 0 && grid.getDisabledCell(c, r))
                            greyed += QStringLiteral(" %1").arg(c);
                    record[name + " row " + std::to_string(r)] = "hidden" + (greyed.isEmpty() ? std::string() : ", greyed" + str(greyed));
                    continue;
                }
                QString line;
                for (int c = 0; c < grid.ColCount(); ++c)
                    if (grid.ColWidths(c) > 0)
                        line += QStringLiteral(" [%1%2%3]")
                                    .arg(grid.Cells(c, r))
                                    .arg(grid.getDisabledCell(c, r) ? QStringLiteral(" greyed") : QString())
                                    .arg(page.isCellMarked(c, r) ? QStringLiteral(" error") : QString());
                record[name + " row " + std::to_string(r)] = str(line);
            }
            if (withLists)
                recordLists(record, name, page);
            recordMessageLegends(record, name, page);
        });
        if (grid.Col() != current.x() || grid.Row() != current.y()) {
            grid.setCurrent(current.x(), current.y());
            closeOpened(page);
        }
    }
    // The page's own controls beside its grid (the tools above it: search,
    // count, ring-tone test, ticks, buttons): shown, enabled, text, tick.
    // Cheap beside the cells: texts and states, no pictures.
    void recordPageTools(Record &record, const std::string &name, TStringGridFrame &page)
    {
        int index = 0;
        for (QWidget *widget : page.findChildren<QWidget *>()) {
            ++index;
            if (widget == page.Grid || page.Grid->isAncestorOf(widget))
                continue;
            QString value;
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                value = QStringLiteral("\"%1\"").arg(edit->text());
            else if (auto *list = qobject_cast<QComboBox *>(widget))
                value = QStringLiteral("\"%1\" of %2").arg(list->currentText()).arg(list->count());
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                value = QStringLiteral("\"%1\" ticked %2").arg(button->text()).arg(button->isChecked());
            else if (auto *label = qobject_cast<QLabel *>(widget))
                value = QStringLiteral("\"%1\"").arg(label->text());
            else
                continue;
            const QString place = widget->objectName().isEmpty()
                                      ? QString::fromLatin1(widget->metaObject()->className()) + u'#' + QString::number(index)
                                      : widget->objectName();
            // A hidden control's text is none the user reads (a hint is
            // given its text as it shows).
            record[name + " tool " + str(place)] =
                widget->isVisibleTo(&page)
                    ? str(QStringLiteral("enabled %1 ").arg(widget->isEnabled()) + value)
                    : std::string("hidden");
        }
    }
    // The tool windows the buttons beside the page's grid open (the page's
    // legend, the frequency plans of its radio-frequency box), each read as
    // the user reads it (recordWindowsOpenedBy).
    void recordToolWindows(Record &record, const std::string &name, TStringGridFrame &page)
    {
        static const char *const openers[] = {"documentHelpBtn", "frequenciesHelpBtn"};
        for (const char *opener : openers) {
            int index = 0;
            for (QAbstractButton *button : page.findChildren<QAbstractButton *>(QString::fromLatin1(opener))) {
                const std::string place = name + " window of " + opener + (index++ ? " " + std::to_string(index) : "");
                if (button->isVisibleTo(&page) && button->isEnabled())
                    recordWindowsOpenedBy(record, place, button);
            }
        }
    }
    // The legend of the fields an IoT message editor opens with its button
    // at its left end: once for each kind of message the page's cells hold
    // (each its own fields), on the first such cell shown and not greyed,
    // the editor opened by a click on the cell and left with Escape.
    void recordMessageLegends(Record &record, const std::string &name, TStringGridFrame &page)
    {
        TJOVStringGrid &grid = *page.Grid;
        std::set<std::pair<int, std::vector<int>>> kinds;
        for (const QPoint &cell : page.kitCells()) {
            const int c = cell.x(), r = cell.y();
            const jov::pages::TValueDef *def = page.kitValueAt(c, r);
            if (!def || def->kind != jov::pages::TValueKind::IotMessage || grid.RowHeights(r) <= 0
                || grid.ColWidths(c) <= 0 || grid.getDisabledCell(c, r))
                continue;
            if (!kinds.insert({int(def->msgFamily), std::vector<int>(def->msgAccepted.begin(), def->msgAccepted.end())})
                     .second)
                continue;
            const bool modified = form().persoModified;
            const QString text = grid.Cells(c, r);
            jovtest::clickAt(grid.viewport(), grid.CellRect(c, r).center());
            processFor(0);
            const std::string place = name + " message legend " + std::to_string(c) + "," + std::to_string(r) + " \""
                                      + str(grid.Cells(0, r)) + "\"";
            QWidget *editor = page.ActiveCtrl();
            QAbstractButton *legend = nullptr;
            if (editor && editor->isVisible())
                for (QAbstractButton *button : editor->findChildren<QAbstractButton *>())
                    if (button->isVisible() && button->isEnabled()
                        && (!legend || button->mapTo(editor, QPoint()).x() < legend->mapTo(editor, QPoint()).x()))
                        legend = button;
            if (legend)
                recordWindowsOpenedBy(record, place, legend);
            else
                record[place] = "no editor with its buttons opened";
            closeOpened(page);
            EXPECT_EQ(str(grid.Cells(c, r)), str(text)) << name << " cell " << c << "," << r;
            if (!modified)
                EXPECT_FALSE(form().persoModified) << name << " cell " << c << "," << r;
        }
    }
    // Clicks the button, then reads every window it opened (caption, size,
    // every part with its place, texts, pictures, buttons and lists) and
    // closes each with a click on its close cross, as the user does.
    void recordWindowsOpenedBy(Record &record, const std::string &place, QAbstractButton *button)
    {
        // (A window shown before the click is none it opened.)
        const std::vector<QWidget *> before = jovtest::windowsShownBeside(&form());
        jovtest::clickAt(button, button->rect().center());
        processFor(0);
        std::vector<QPointer<QWidget>> opened;
        for (QWidget *top : jovtest::windowsShownBeside(&form()))
            if (std::find(before.begin(), before.end(), top) == before.end())
                opened.emplace_back(top);
        std::sort(opened.begin(), opened.end(), [](const QPointer<QWidget> &a, const QPointer<QWidget> &b) {
            return std::string(a->metaObject()->className()) < b->metaObject()->className();
        });
        if (opened.empty())
            record[place] = "none opened";
        for (size_t k = 0; k < opened.size(); ++k)
            recordToolWindow(record, place + " " + std::to_string(k + 1), *opened[k]);
        for (const QPointer<QWidget> &window : opened) {
            auto *form = qobject_cast<TmodelForm *>(window.data());
            if (!form || !form->isVisible() || !form->closeSpeedButton)
                continue;
            QWidget *cross = form->closeSpeedButton;
            const QPoint centre = cross->rect().center();
            QWidget *under = cross->childAt(centre);
            jovtest::clickAt(under ? under : cross, under ? under->mapFrom(cross, centre) : centre);
        }
        processFor(0);
        bool left = false;
        for (const QPointer<QWidget> &window : opened)
            if (window && window->isVisible()) {
                left = true;
                delete window.data();
            }
        record[place + " closed"] = str(QStringLiteral("%1, its button %2")
                                            .arg(left ? QStringLiteral("left open") : QStringLiteral("gone"))
                                            .arg(button->isDown() ? QStringLiteral("held down") : QStringLiteral("released")));
    }
    static std::string pictureDigest(const QPixmap &picture)
    {
        const QImage image = picture.toImage();
        return QCryptographicHash::hash(
                   QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()),
                   QCryptographicHash::Md5)
            .toHex()
            .toStdString();
    }
    // A tool window as the user sees it: its caption and size, then each
    // part shown, where it stands, what it says or shows.
    void recordToolWindow(Record &record, const std::string &place, QWidget &window)
    {
        auto *form = qobject_cast<TmodelForm *>(&window);
        record[place] = str(QStringLiteral("%1 %2 \"%3\" size %4x%5")
                                .arg(QString::fromLatin1(window.metaObject()->className()), window.objectName(),
                                     form ? form->Caption() : window.windowTitle())
                                .arg(window.width())
                                .arg(window.height()));
        int index = 0;
        for (QWidget *part : window.findChildren<QWidget *>()) {
            ++index;
            const QString partName = part->objectName().isEmpty()
                                         ? QString::fromLatin1(part->metaObject()->className()) + u'#'
                                               + QString::number(index)
                                         : part->objectName() + u'#' + QString::number(index);
            const std::string at = place + " part " + str(partName);
            if (!part->isVisibleTo(&window)) {
                record[at] = "hidden";
                continue;
            }
            const QPoint corner = part->mapTo(&window, QPoint(0, 0));
            std::string value = str(QStringLiteral("at %1,%2 size %3x%4 enabled %5")
                                        .arg(corner.x())
                                        .arg(corner.y())
                                        .arg(part->width())
                                        .arg(part->height())
                                        .arg(part->isEnabled()));
            if (auto *label = qobject_cast<QLabel *>(part)) {
                value += " \"" + str(label->text()) + "\"";
                if (!label->pixmap().isNull())
                    value += " picture " + pictureDigest(label->pixmap());
            } else if (auto *markup = qobject_cast<TMDLabel *>(part)) {
                value += " \"" + str(markup->Caption()) + "\"";
            } else if (auto *button = qobject_cast<QAbstractButton *>(part)) {
                value += str(QStringLiteral(" \"%1\" down %2").arg(button->text()).arg(button->isDown()));
            } else if (auto *list = qobject_cast<QListWidget *>(part)) {
                QStringList rows;
                for (int i = 0; i < list->count(); ++i)
                    rows << list->item(i)->text();
                value += " rows \"" + str(rows.join(QStringLiteral(" | "))) + "\"";
            }
            record[at] = value;
        }
    }
    // Closes what a cell opened (a list or an editor) with Escape, and the
    // windows it showed.
    void closeOpened(TStringGridFrame &page)
    {
        for (QWidget *top : jovtest::windowsShownBeside(&form()))
            top->close();
        for (int i = 0; i < 3; ++i) {
            TJOVListBox *list = page.openedList();
            if (list && list->isVisible()) {
                jovtest::keyTo(list, Qt::Key_Escape);
                continue;
            }
            if (page.ActiveCtrl() && page.ActiveCtrl()->isVisible() && QApplication::focusWidget()) {
                jovtest::keyTo(QApplication::focusWidget(), Qt::Key_Escape);
                continue;
            }
            break;
        }
        if (page.ActiveCtrl() && page.ActiveCtrl()->isVisible())
            page.hideActiveCtrl();
    }
    // The items of the lists the page's cells open: each list of the page's
    // table once, on its first cell that is shown and not greyed; on the
    // cells the page fills itself, the first cell of each column.
    void recordLists(Record &record, const std::string &name, TStringGridFrame &page)
    {
        using jov::pages::TValueKind;
        TJOVStringGrid &grid = *page.Grid;
        std::vector<QPoint> cells;
        std::set<const void *> defs;
        std::set<int> columns;
        for (const QPoint &cell : page.kitCells()) {
            const jov::pages::TValueDef *def = page.kitValueAt(cell.x(), cell.y());
            if (def && def->kind == TValueKind::List && defs.insert(def).second)
                cells.push_back(cell);
        }
        for (const QPoint &cell : page.customCells()) {
            const jov::pages::TValueDef *def = page.kitValueAt(cell.x(), cell.y());
            if (def ? defs.insert(def).second : columns.insert(cell.x()).second)
                cells.push_back(cell);
        }
        // A question a cell asks is answered No; a window it opens as a
        // modal one is closed.
        const int answered = answer;
        answer = mrNo;
        QTimer modal;
        modal.setInterval(50);
        QObject::connect(&modal, &QTimer::timeout, [] {
            if (QWidget *window = QApplication::activeModalWidget())
                window->close();
        });
        modal.start();
        const auto restore = qScopeGuard([&] { answer = answered; });
        for (const QPoint &cell : cells) {
            const int c = cell.x(), r = cell.y();
            if (grid.RowHeights(r) <= 0 || grid.ColWidths(c) <= 0 || grid.getDisabledCell(c, r))
                continue;
            const jov::pages::TValueDef *def = page.kitValueAt(c, r);
            const QString text = grid.Cells(c, r);
            const bool modified = form().persoModified;
            if (def && def->kind != TValueKind::Custom)
                page.openKitEditor(c, r);
            else
                grid.setCurrent(c, r);
            TJOVListBox *list = page.openedList();
            if (list && list->isVisible()) {
                QStringList items;
                for (int i = 0; i < list->count(); ++i)
                    items << list->item(i)->text();
                record[name + " list " + std::to_string(c) + "," + std::to_string(r) + " \""
                       + str(grid.Cells(0, r)) + "\""] = str(items.join(QStringLiteral(" | ")));
            }
            closeOpened(page);
            // A tick the click turned is turned back.
            if (grid.Cells(c, r) != text) {
                grid.setCurrent(c, r);
                closeOpened(page);
                EXPECT_EQ(str(grid.Cells(c, r)), str(text)) << name << " cell " << c << "," << r;
                if (!modified)
                    form().setPersoModified(false);
            }
        }
    }
    // The settings file, a line a setting (the folder of the last file
    // opened is the user's own and left out).
    void recordSettings(Record &record, const std::string &prefix)
    {
        QFile file(jov::services::settingsFilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            record[prefix + "file"] = "none";
            return;
        }
        QString section;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (line.startsWith(u'[')) {
                section = line;
                continue;
            }
            const QString key = line.section(u'=', 0, 0);
            if (key.isEmpty() || key.endsWith(QStringLiteral("customPath")))
                continue;
            // A switch stored off reads as one never stored: an earlier tick
            // writes the others as they stand.
            if (line.section(u'=', 1) == QStringLiteral("0"))
                continue;
            record[prefix + str(section + u' ' + key)] = str(line.section(u'=', 1));
        }
    }
    // What the user meets: the window, the pages when withPages (their
    // lists with the settings, which come with the model's own image), the
    // settings file when withSettings (as it is, then once a switch of the
    // Options menu has been ticked and ticked back: that writes the
    // switches, and nothing else may come with them).
    Record whatTheUserMeets(bool withPages, bool withSettings)
    {
        Record record;
        recordWindow(record);
        record["window modified"] = form().persoModified ? "modified" : "unmodified";
        if (withPages) {
            recordPages(record, withSettings);
            // Looking at the pages and their lists changes nothing.
            record["page look leaves"] = form().persoModified ? "modified" : "unmodified";
        }
        if (withSettings) {
            recordSettings(record, "settings ");
            if (!withPages)
                return record;
            if (QAction *filters = module().action(QStringLiteral("textFiltersHandlerAction"));
                filters->isVisible() && filters->isEnabled())
                for (int click = 0; click < 2; ++click) {
                    EXPECT_TRUE(shelltest::chooseInMenu(form().optionsMenuSpeedButton, filters));
                    processFor(20);
                }
            recordSettings(record, "switched settings ");
        }
        boxes.clear();
        return record;
    }
    // The places of a full record that a record without the pages holds.
    static Record withoutPages(const Record &full)
    {
        Record part;
        for (const auto &[place, value] : full)
            if (!place.starts_with("page ") && !place.starts_with("switched ") && !place.starts_with("saved "))
                part.emplace(place, value);
        return part;
    }

    // The places where two records differ, the first ones in full; places
    // that differed alike at an earlier model are only counted.
    std::string differences(const Record &fresh, const Record &now)
    {
        std::vector<std::string> lines;
        int toldBefore = 0;
        auto line = [&](const std::string &place, const std::string &was, const std::string &is) {
            if (!told.insert(place + "\n" + is).second) {
                ++toldBefore;
                return;
            }
            lines.push_back("  " + place + ":\n      after a fresh start: " + was + "\n      now:                 " + is);
        };
        for (const auto &[place, value] : fresh) {
            const auto found = now.find(place);
            if (found == now.end())
                line(place, value, "(missing)");
            else if (found->second != value)
                line(place, value, found->second);
        }
        for (const auto &[place, value] : now)
            if (!fresh.count(place))
                line(place, "(missing)", value);
        std::string text;
        for (size_t i = 0; i < lines.size() && i < 16; ++i)
            text += lines[i] + "\n";
        if (lines.size() > 16)
            text += "  ... and " + std::to_string(lines.size() - 16) + " more places\n";
        if (toldBefore > 0)
            text += "  and " + std::to_string(toldBefore) + " places that differed alike before\n";
        return text;
    }
    std::set<std::string> told;

    struct Fresh {
        Record chosen;  // the model chosen after a fresh start
        Record opened;  // its stored personalisation opened then
        QString file;
    };
    // The model after a fresh start (started unless just started), then its
    // personalisation opened.
    void recordFresh(int model, Fresh &fresh, bool justStarted)
    {
        if (!justStarted)
            freshStart();
        doWhatBelongsToTheRun();
        ASSERT_TRUE(choose(model)) << "model " << model << " is not offered in the Mode menu";
        fresh.chosen = whatTheUserMeets(true, true);
        recordSavedFile(fresh.chosen, model);
        auto image = TVorloE2P::create(TSoftMode(model));
        jovtest::personalise(*image);
        fresh.file = QDir(filesDir.path())
                         .filePath(QStringLiteral("model%1.").arg(model) + persoFileEnding(TSoftMode(model))
                                   + QStringLiteral("rev2"));
        ASSERT_TRUE(savePersoFile(fresh.file, *image, QString()).ok());
        ASSERT_TRUE(openFile(fresh.file)) << "model " << model;
        fresh.opened = whatTheUserMeets(true, false);
    }

    std::optional<jov::platform::TimeOverride> clock;
    std::optional<jovtest::TempEnv> home;
    std::optional<QTemporaryDir> folder;
    QTemporaryDir filesDir;
    QString chosenFile;
    TOpenDialogHook previousDialogHook;
};

TEST_P(ModelHistory, EveryModelMeetsTheSameWhateverCameBefore)
{
    freshStart();
    const std::vector<int> models = offeredModels();
    ASSERT_GE(models.size(), 2u);
    // This share's models.
    std::vector<int> mine;
    for (size_t i = 0; i < models.size(); ++i)
        if (int(i % modelShares) == GetParam().share)
            mine.push_back(models[i]);
    if (mine.empty())
        GTEST_SKIP() << "no model falls to this share";

    std::map<int, Fresh> fresh;
    for (int model : mine) {
        recordFresh(model, fresh[model], model == mine.front());
        if (HasFatalFailure())
            return;
    }

    // One run: every model chosen in the order of the Mode menu, then in the
    // reverse order from the one before the last. In the second pass every other model has been chosen
    // before each; there the pages are compared too, and the model's stored
    // personalisation is opened.
    freshStart();
    doWhatBelongsToTheRun();
    std::vector<std::pair<int, bool>> walk; // (model, second pass)
    for (int model : models)
        walk.emplace_back(model, false);
    // (The last model of the menu, which ends the first pass, ends the
    // second one, after the first model.)
    for (auto it = models.rbegin() + 1; it != models.rend(); ++it)
        walk.emplace_back(*it, true);
    walk.emplace_back(models.back(), true);
    // A difference is told with the model before and every model chosen
    // since the start.
    std::vector<int> chosenSinceStart;
    auto since = [&] {
        std::string text;
        for (int m : chosenSinceStart)
            text += (text.empty() ? "" : ", ") + std::to_string(m);
        return text;
    };
    int before = -1;
    for (const auto &[model, secondPass] : walk) {
        if (model == before)
            continue;
        boxes.clear();
        ASSERT_TRUE(choose(model)) << "model " << model;
        chosenSinceStart.push_back(model);
        const int previous = std::exchange(before, model);
        const auto runAgain = qScopeGuard([this] { doWhatBelongsToTheRun(); });
        if (!fresh.count(model) || previous < 0)
            continue;
        const Fresh &first = fresh[model];
        const Record expected = secondPass ? first.chosen : withoutPages(first.chosen);
        Record chosen = whatTheUserMeets(secondPass, true);
        if (secondPass)
            recordSavedFile(chosen, model);
        EXPECT_TRUE(chosen == expected) << "model " << model << " chosen after model " << previous << " differs from model " << model
                          << " chosen after a fresh start (models chosen since the start: " << since() << "):\n"
                          << differences(expected, chosen);
        if (secondPass) {
            ASSERT_TRUE(openFile(first.file));
            const Record opened = whatTheUserMeets(true, false);
            EXPECT_TRUE(opened == first.opened)
                << "model " << model << "'s stored personalisation opened after model " << previous
                << " differs from the same opened after a fresh start (models chosen since the start: " << since()
                << "):\n"
                << differences(first.opened, opened);
        }
    }
}

std::vector<HistoryCase> historyCases()
{
    std::vector<HistoryCase> cases;
    for (Mode mode : {Mode::normal, Mode::firemen})
        for (int share = 0; share < modelShares; ++share)
            cases.push_back({mode, share});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shares, ModelHistory, ::testing::ValuesIn(historyCases()), caseName);

} // namespace
