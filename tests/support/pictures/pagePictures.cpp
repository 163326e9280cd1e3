// page_pictures: every page of every offered model drawn to PNG pictures,
// to read each page against what it should show. Not a test: run it by
// hand, offscreen, with a folder for the pictures:
//   QT_QPA_PLATFORM=offscreen page_pictures <folder> [--model <number or name>] [--page <text>]
// --model keeps the models of that number or whose name holds the text,
// --page the pages whose name or tree caption holds the text (case
// ignored); --no-firemen starts it with the French fire-brigade mode off
// (its lone-worker and system-monitoring pages shown).
//
// The whole program starts in a temporary home; for each model it is
// chosen as the model menu chooses it (<model>-chosen.png: the window right
// after), then every node of the page tree that holds a page is selected,
// the page's folded groups are opened and it is drawn twice:
//   <model>-<page>.png          the main window, caption, tree and page
//   <model>-<page>-page.png     the page alone, tall enough for all its rows
// Then every cell is clicked as the mouse clicks it; the editor of the
// first cell of each kind (number, text, IoT message, the page's own cells)
// is pictured, and every list (once per row or column of the kit, once per
// list, column and items of the page's own):
//   <model>-<page>-edit-<row>.png       its editor open
//   <model>-<page>-list-<row>.png       its list open
//   <model>-<page>-list-<row>-down.png  the same after Down
// index.txt lists, one line per picture set, the model, its name, the page,
// its title, its tree path and the files; then the pages the catalog lists
// for a model that its tree does not show, and the windows a click opened
// (closed at once).
#include "shell/gridShellPage.h"
#include "shell/mainDataModule.h"
#include "shell/mainForm.h"
#include "shell/pageCatalog.h"
#include "shell/startApplication.h"

#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "controls/JOVTreeView.h"
#include "device/vorlo.h"
#include "link/vorlo.h"
#include "pages/base/messageForm.h"
#include "pages/base/stringGridFrame.h"
#include "services/settings.h"
#include "support/main/testHome.h"
#include "support/pageSweep.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace {

using jov::pages::TValueKind;

struct Options {
    QString folder;
    QString model; // a number or a part of a name; empty: all
    QString page;  // a part of a page's name or caption; empty: all
    bool firemen = true; // --no-firemen: the French fire-brigade mode off
};

void settle(int ms = 0)
{
    QCoreApplication::processEvents();
    if (ms > 0)
        QTest::qWait(ms);
    QCoreApplication::processEvents();
}

bool holds(const QString &text, const QString &part) { return text.contains(part, Qt::CaseInsensitive); }

class Pictures
{
public:
    Pictures(TmainForm &form, const Options &options) : form(form), options(options), out(options.folder) {}

    bool modelWanted(TSoftMode model) const
    {
        if (options.model.isEmpty())
            return true;
        bool number = false;
        const int wanted = options.model.toInt(&number);
        return number ? wanted == int(model) : holds(form.dataModule().vorloName(model), options.model);
    }

    void drawModel(TSoftMode model)
    {
        form.persoModified = false;
        form.selectSoftMode(model, false);
        form.persoModified = false;
        settle(50);
        modelNumber = QString::number(int(model));
        modelName = form.dataModule().vorloName(model);
        pageName.clear();
        std::printf("model %s %s\n", qPrintable(modelNumber), qPrintable(modelName));
        if (options.page.isEmpty())
            index(QStringLiteral("(model chosen)"), currentTitle(), currentPath(), {save(&form, "chosen")});
        form.choiceTreeView->expandAll();
        std::set<QString> drawn;
        for (TJOVTreeNode *node : treeNodes()) {
            const int slot = node->reference;
            if (slot < 0 || slot >= pageSlotCount || !form.pageTable[slot])
                continue;
            const QString name = catalogName(form.pageTable[slot], slot);
            drawn.insert(name);
            if (!options.page.isEmpty() && !holds(name, options.page) && !holds(node->text(0), options.page))
                continue;
            drawPage(*node, name);
        }
        // The pages the catalog gives the model that no node shows.
        const auto listed = pageTableNames(TpageTableInputs::current(*form.Vorlo->EEPROM()), form.reducedPageSet);
        for (const QString &name : listed)
            if (!name.isEmpty() && !drawn.count(name) && (options.page.isEmpty() || holds(name, options.page)))
                notes << modelNumber + QStringLiteral("\t") + name + QStringLiteral("\tlisted, but no tree node shows it");
    }

    void note(const QString &text) { notes << modelNumber + u'\t' + pageName + u'\t' + text; }

    // Closes a window that a click opened (a file dialog, an editor form),
    // with a note.
    void closeModalWindow()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        note(QStringLiteral("a click opened the window \"") + modal->windowTitle() + QStringLiteral("\" (")
             + QString::fromLatin1(modal->metaObject()->className()) + QStringLiteral("), closed"));
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    bool writeIndex() const
    {
        QFile file(out.filePath(QStringLiteral("index.txt")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return false;
        QTextStream text(&file);
        text << "# model\tmodel name\tpage\ttitle\ttree path\tfiles\n";
        for (const QString &line : lines)
            text << line << '\n';
        text << "\n# notes: model\tpage\tnote\n";
        for (const QString &line : notes)
            text << line << '\n';
        return file.flush();
    }

    int pictures = 0;
    bool failed = false;
    QStringList notes;

private:
    std::vector<TJOVTreeNode *> treeNodes() const
    {
        std::vector<TJOVTreeNode *> nodes;
        std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *item) {
            nodes.push_back(static_cast<TJOVTreeNode *>(item));
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i));
        };
        for (int i = 0; i < form.choiceTreeView->topLevelItemCount(); ++i)
            walk(form.choiceTreeView->topLevelItem(i));
        return nodes;
    }

    QString catalogName(TshellPage *page, int slot) const
    {
        for (const TpageCatalogLine &line : pageCatalog())
            if (form.catalogPage(QLatin1String(line.page)) == page)
                return QLatin1String(line.page);
        return QStringLiteral("slot") + QString::number(slot);
    }

    static QString pathOf(const QTreeWidgetItem *node)
    {
        QStringList path;
        for (; node; node = node->parent())
            path.prepend(node->text(0));
        return path.join(QStringLiteral(" > "));
    }
    QString currentPath() const { return form.choiceTreeView->currentItem() ? pathOf(form.choiceTreeView->currentItem()) : QString(); }
    QString currentTitle() const { return form.FCurrentFrame ? form.FCurrentFrame->title() : QString(); }

    QString save(QWidget *widget, const QString &what)
    {
        settle();
        const QString name = modelNumber + QStringLiteral("-") + what + QStringLiteral(".png");
        if (!widget->grab().save(out.filePath(name))) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(out.filePath(name)));
            failed = true;
        }
        ++pictures;
        return name;
    }

    void index(const QString &page, const QString &title, const QString &path, const QStringList &files)
    {
        lines << QStringList{modelNumber, modelName, page, title, path, files.join(u' ')}.join(u'\t');
    }

    void drawPage(TJOVTreeNode &node, const QString &name)
    {
        pageName = name;
        form.choiceTreeView->setCurrentItem(&node);
        settle();
        TshellPage *page = form.pageTable[node.reference];
        if (form.FCurrentFrame != page) {
            note(QStringLiteral("its node does not show it (the node is ")
                 + (node.flags() & Qt::ItemIsEnabled ? QStringLiteral("enabled)") : QStringLiteral("disabled)")));
            index(name, page->title(), pathOf(&node), {save(&form, name)});
            return;
        }
        auto *frame = dynamic_cast<TStringGridFrame *>(page->pageWidget());
        if (frame) {
            for (int r = 0; r < int(frame->rowTable().size()); ++r)
                if (frame->rowTable()[r].value.kind == TValueKind::Group && frame->isGroupFolded(r))
                    frame->setGroupFolded(r, false);
        }
        QStringList files{save(&form, name)};
        if (frame) {
            files << saveWhole(*frame);
            files << openEditors(*frame);
        }
        index(name, page->title(), pathOf(&node), files);
    }

    // The page alone, grown to show all its rows (at most 4000 pixels
    // high) and all its columns.
    QString saveWhole(TStringGridFrame &frame)
    {
        TJOVStringGrid &grid = *frame.Grid;
        const QRect placed = frame.geometry();
        grid.setTopRow(grid.FixedRows());
        grid.setLeftCol(grid.FixedCols());
        settle();
        int height = 0, width = 0;
        for (int r = 0; r < grid.RowCount(); ++r)
            if (grid.RowHeights(r) > 0)
                height += grid.RowHeights(r) + grid.GridLineWidth();
        for (int c = 0; c < grid.ColCount(); ++c)
            if (grid.ColWidths(c) > 0)
                width += grid.ColWidths(c) + grid.GridLineWidth();
        const int taller = std::min(std::max(0, height - grid.viewport()->height() + 4), 4000 - placed.height());
        const int wider = std::max(0, width - grid.viewport()->width() + 4);
        frame.resize(placed.width() + wider, placed.height() + std::max(0, taller));
        settle();
        grid.setTopRow(grid.FixedRows());
        grid.setLeftCol(grid.FixedCols());
        const QString file = save(&frame, pageName + QStringLiteral("-page"));
        frame.setGeometry(placed);
        settle();
        return file;
    }

    // Removes a picture taken twice, and its picture after Down.
    void discard(const QString &file)
    {
        QString down = file;
        down.insert(down.lastIndexOf(u'.'), QStringLiteral("-down"));
        for (const QString &name : {file, down})
            if (QFile::remove(out.filePath(name)))
                --pictures;
    }

    // The cells whose editors are pictured: the first of each kind of the
    // kit's cells and of the page's own cells whose click opens an editor
    // (a greyed cell opens none: the next one of its kind is tried); and
    // every list: each row's or column's of the kit (once per definition),
    // each of the page's own (once per list, column and items).
    QStringList openEditors(TStringGridFrame &frame)
    {
        QStringList files;
        std::set<TValueKind> done;
        std::set<QString> names;
        std::set<const void *> listedDefs;
        std::set<QString> listedOwn;
        const auto tryCell = [&](QPoint cell, TValueKind kind, const void *def) {
            // Every cell is clicked: a value of any kind may open a list.
            if (def && listedDefs.count(def))
                return;
            QString listKey;
            const QString file = openEditor(frame, cell, names, done.count(kind) > 0, &listKey);
            if (file.isEmpty())
                return;
            if (!listKey.isEmpty() && !def && listedOwn.count(listKey)) {
                discard(file);
                return;
            }
            files << file;
            done.insert(kind);
            if (!listKey.isEmpty()) {
                listedOwn.insert(listKey);
                if (def)
                    listedDefs.insert(def);
            }
        };
        for (const QPoint &cell : frame.kitCells()) {
            const jov::pages::TValueDef *def = frame.kitValueAt(cell.x(), cell.y());
            if (def && def->kind != TValueKind::Boolean)
                tryCell(cell, def->kind, def);
        }
        int tried = 0;
        for (const QPoint &cell : frame.customCells())
            if (frame.Grid->RowHeights(cell.y()) > 0 && frame.Grid->ColWidths(cell.x()) > 0 && tried++ < 400)
                tryCell(cell, TValueKind::Custom, nullptr);
        if (!files.isEmpty() || !frame.kitCells().empty() || !frame.customCells().empty())
            return files;
        // A page that draws its grid by its own code: its cells in order
        // (at most 400 clicks), the first editor and every list (once per
        // list, column and items).
        bool edit = false;
        for (int r = frame.Grid->FixedRows(), clicks = 0; r < frame.Grid->RowCount() && clicks < 400; ++r)
            for (int c = frame.Grid->FixedCols(); c < frame.Grid->ColCount() && clicks < 400; ++c) {
                if (frame.Grid->RowHeights(r) <= 0 || frame.Grid->ColWidths(c) <= 0)
                    continue;
                ++clicks;
                QString listKey;
                const QString file = openEditor(frame, QPoint(c, r), names, edit, &listKey);
                if (file.isEmpty())
                    continue;
                if (listKey.isEmpty() ? !edit : !listedOwn.count(listKey)) {
                    files << file;
                    if (listKey.isEmpty())
                        edit = true;
                    else
                        listedOwn.insert(listKey);
                } else {
                    discard(file);
                }
            }
        return files;
    }

    // Clicks the cell as the mouse does; with an editor or a list open,
    // draws the window and closes it unedited. A click that only toggles
    // the cell is given back (the image as it was, the page filled again).
    // listsOnly: an editor other than a list is closed unpictured. listKey,
    // when given, gets what tells the list apart (its name, column and
    // items); empty for another editor. A list is pictured a second time
    // after Down (<...>-down.png).
    QString openEditor(TStringGridFrame &frame, QPoint cell, std::set<QString> &names, bool listsOnly = false,
                       QString *listKey = nullptr)
    {
        TJOVStringGrid &grid = *frame.Grid;
        frame.hideActiveCtrl();
        if (grid.CellRect(cell.x(), cell.y()).isEmpty()) {
            grid.setTopRow(std::max(grid.FixedRows(), cell.y() - 2));
            grid.setLeftCol(std::max(grid.FixedCols(), cell.x()));
        }
        settle();
        const QRect rect = grid.CellRect(cell.x(), cell.y());
        if (rect.isEmpty())
            return {};
        TVorloE2P &image = *form.Vorlo->EEPROM();
        const auto before = image.bytes();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
        settle();
        closeModalWindow();
        QWidget *editor = frame.ActiveCtrl();
        if (!editor || !editor->isVisible()) {
            if (image.bytes() != before) {
                image.bytes() = before;
                frame.initGrid();
            }
            return {};
        }
        auto *listBox = qobject_cast<TJOVListBox *>(editor);
        const bool list = listBox != nullptr;
        if (!list && listsOnly) {
            frame.hideActiveCtrl();
            settle();
            if (image.bytes() != before) {
                image.bytes() = before;
                frame.initGrid();
            }
            return {};
        }
        if (list && listKey) {
            QStringList items;
            for (int i = 0; i < listBox->count(); ++i)
                items << listBox->item(i)->text();
            *listKey = listBox->objectName() + u'|' + QString::number(cell.x()) + u'|' + items.join(u'|');
        }
        QString what = pageName + (list ? QStringLiteral("-list-") : QStringLiteral("-edit-")) + QString::number(cell.y());
        if (names.count(what))
            what += QStringLiteral("-") + QString::number(cell.x());
        names.insert(what);
        const QString file = save(&form, what);
        if (list && frame.openedList() == listBox) {
            // A list wider than declared, so that no item is cut.
            const int declared = jovtest::declaredListWidth(frame, frame.openedListShape());
            if (listBox->width() > declared)
                note(QStringLiteral("list %1 on cell %2,%3 \"%4\" is %5 pixels wide for %6 declared")
                         .arg(listBox->objectName())
                         .arg(cell.x())
                         .arg(cell.y())
                         .arg(grid.Cells(0, cell.y()))
                         .arg(listBox->width())
                         .arg(declared));
        } else if (list) {
            note(QStringLiteral("list %1 on cell %2,%3 opens without its declared shape")
                     .arg(listBox->objectName())
                     .arg(cell.x())
                     .arg(cell.y()));
        }
        if (list) {
            // The highlight moved with Down; the chosen item as it was.
            const int chosen = listBox->currentRow();
            QTest::keyClick(listBox, Qt::Key_Down);
            save(&form, what + QStringLiteral("-down"));
            listBox->setCurrentRow(chosen);
        }
        frame.hideActiveCtrl();
        settle();
        if (image.bytes() != before) {
            image.bytes() = before;
            frame.initGrid();
        }
        return file;
    }

    TmainForm &form;
    const Options &options;
    QDir out;
    QString modelNumber;
    QString modelName;
    QString pageName;
    QStringList lines;
};

int usage()
{
    std::fprintf(stderr, "usage: page_pictures <folder> [--model <number or name>] [--page <text>] [--no-firemen]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    const jovtest::ProcessHome home;
    // Offscreen, on a screen of 1600 x 1000 (the platform's own is 800 x 800).
    QTemporaryDir screenDir;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QFile screen(QDir(screenDir.path()).filePath(QStringLiteral("screen.json")));
        if (screen.open(QIODevice::WriteOnly))
            screen.write(R"({"screens": [{"name": "pictures", "x": 0, "y": 0, "width": 1600, "height": 1000,)"
                         R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screen.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toLocal8Bit());
    }
    QApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    Options options;
    const QStringList arguments = QApplication::arguments().mid(1);
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if ((argument == QLatin1String("--model") || argument == QLatin1String("--page")) && i + 1 < arguments.size())
            (argument == QLatin1String("--model") ? options.model : options.page) = arguments[++i];
        else if (argument == QLatin1String("--no-firemen"))
            options.firemen = false;
        else if (options.folder.isEmpty() && !argument.startsWith(QLatin1String("--")))
            options.folder = argument;
        else
            return usage();
    }
    if (options.folder.isEmpty())
        return usage();
    if (!QDir().mkpath(options.folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(options.folder));
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    QTemporaryDir programDir;
    initProgramFolder(programDir.path());
    if (!options.firemen) {
        // A fresh installation whose install file asks for the ordinary mode.
        QFile install(QDir(programDir.path()).filePath(QStringLiteral("JOVpagersOpt.ini")));
        if (install.open(QIODevice::WriteOnly))
            install.write("[Init]\r\ninstall=1\r\n");
    }
    writeRegString(QString(), QStringLiteral("noAutoUpdate"), QStringLiteral("1"));
    // Message boxes are answered at once, as cancelled, and noted.
    Pictures *pictures = nullptr;
    setMessageFormHook([&pictures](TmessageForm &, const TMessageFormRequest &request) {
        std::printf("  message: %s\n", qPrintable(request.text));
        if (pictures)
            pictures->note(QStringLiteral("message: ") + QString(request.text).replace(u'\n', u' '));
        return int(mrCancel);
    });
    // The model table's offered models; the data module offers model 31
    // in test mode only, the pictures show it as the tests do.
    const std::vector<TSoftMode> &offered = jovtest::offeredPageModels();
    TapplicationObjects objects = startApplication();
    for (TSoftMode model : offered)
        offeredModes[model] = true;
    TmainForm &form = *objects.mainForm;
    form.resize(1600, 1000);
    form.show();
    settle(200);

    Pictures walk(form, options);
    pictures = &walk;
    // A window a click opens modally is closed as soon as it shows.
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, [&walk] { walk.closeModalWindow(); });
    modalWatch.start(200);
    int models = 0;
    for (TSoftMode model : offered)
        if (walk.modelWanted(model)) {
            walk.drawModel(model);
            ++models;
        }
    modalWatch.stop();
    pictures = nullptr;
    const bool indexed = walk.writeIndex();
    finishApplication(objects);
    std::printf("%d models, %d pictures in %s, %.1f s\n", models, walk.pictures, qPrintable(options.folder),
                double(timer.elapsed()) / 1000);
    for (const QString &note : std::as_const(walk.notes))
        std::printf("  %s\n", qPrintable(note));
    if (!indexed)
        std::fprintf(stderr, "could not write the index\n");
    return walk.failed || !indexed || models == 0 ? 1 : 0;
}
