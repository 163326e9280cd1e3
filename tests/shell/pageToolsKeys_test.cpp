// The pages' tools and their cells' editors from the keyboard, on every page
// of one model of each family (the ATMega models, the 3G/4G models, the FAS
// models, the IoT models):
// - Tab and Shift+Tab go round the window through every tool of the page
//   (its edits, lists, boxes, ticks and the buttons the keys may press, and
//   a second grid), top to bottom, each stop showing the focus, and no stop
//   keeps the keys;
// - Ctrl+Home and Ctrl+End go to the first and last cells the keys reach;
// - Tab and Shift+Tab from an editor or a list opened on a cell close it as
//   Return or a click elsewhere does, and the focus moves on out of the
//   grid, never left behind an editor still open;
// - the IoT message editor's field list and legend open by keys from inside
//   the editor, and a field is inserted by keys alone.
#include "programFixture.h"

#include "controls/ButtonedMemo.h"
#include "controls/JOVButtonedEdit.h"
#include "controls/JOVStringGrid.h"
#include "controls/JOVTreeView.h"
#include "device/constAndDef.h"
#include "device/vorlo.h"
#include "link/vorlo.h"
#include "pages/alarm/iotEventMessagesFrame.h"
#include "pages/base/helpToolForm.h"
#include "pages/base/stringGridFrame.h"
#include "services/iotMessageText.h"
#include "shell/gridShellPage.h"
#include "support/userInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace shelltest;
using jov::pages::TValueKind;

// One model of each family.
constexpr TSoftMode familyModels[] = {SMVorloWPs, SMVorlo3_128_3G, SMVorloWPFAS, SMVorloIOT};

class PageToolsKeys : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        form().changeWindowState(Qt::WindowNoState, true);
        form().setGeometry(QRect(0, 0, 1600, 1000));
        processFor(20);
    }

    TVorloE2P &image() { return *form().Vorlo->EEPROM(); }

    static std::string nameOf(QWidget *w)
    {
        if (!w)
            return "nothing";
        const QString name = w->objectName();
        return std::string(w->metaObject()->className()) + (name.isEmpty() ? "" : " " + name.toStdString());
    }

    static bool within(QWidget *w, QWidget *area) { return w && area && (w == area || area->isAncestorOf(w)); }

    // Every page of the model, shown through its tree node in turn.
    template<class F>
    void eachPage(TSoftMode model, F &&f)
    {
        chooseModel(int(model));
        const int pages = eachShownPage([&](QWidget *page) {
            f(page, "model " + std::to_string(int(model)) + ", page " + page->objectName().toStdString());
        });
        EXPECT_GT(pages, 3) << "model " << int(model);
    }

    // A key to the control holding the focus; the control holding it then.
    static QWidget *tab(bool back)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return nullptr;
        if (back)
            jovtest::press(target, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        else
            jovtest::keyTo(target, Qt::Key_Tab, QStringLiteral("\t"));
        QApplication::processEvents();
        return QApplication::focusWidget();
    }

    // The page's tools: what takes the keyboard focus on the page but the
    // controls opened on a cell (a grid without a cell the keys reach is
    // passed by, as designed).
    static std::vector<QWidget *> toolsOf(QWidget *page)
    {
        std::vector<QWidget *> tools;
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            bool inCell = false;
            for (QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget())
                inCell = inCell || qobject_cast<TJOVStringGrid *>(p);
            if (inCell)
                continue;
            if (auto *grid = qobject_cast<TJOVStringGrid *>(w)) {
                bool reached = false;
                for (int r = grid->FixedRows(); r < grid->RowCount() && !reached; ++r)
                    for (int c = grid->FixedCols(); c < grid->ColCount() && !reached; ++c)
                        reached = grid->isKeyTarget(c, r);
                if (!reached)
                    continue;
            }
            tools.push_back(w);
        }
        return tools;
    }

    // What the control draws with the focus differs from what it draws
    // without it (the grid: around its current cell).
    static bool showsFocus(QWidget *w)
    {
        const auto looks = [w] {
            QRect region = w->rect();
            if (auto *grid = qobject_cast<TJOVStringGrid *>(w)) {
                const TGridRect area = grid->cellArea(grid->Col(), grid->Row());
                region = grid->getAMergedCellsRect(area.Left, area.Top, area.Right, area.Bottom).adjusted(-2, -2, 2, 2);
                region.translate(grid->viewport()->pos());
            }
            return w->grab(region).toImage();
        };
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QImage focused = looks();
        w->clearFocus();
        QApplication::processEvents();
        const QImage unfocused = looks();
        return focused != unfocused;
    }

    // Tab (or Shift+Tab) round the window from the tree: the stops met
    // before the tree comes back; a stop that keeps the keys ends the round.
    static std::vector<QWidget *> round(QWidget *from, bool back, const std::string &on)
    {
        std::vector<QWidget *> stops;
        from->setFocus(Qt::OtherFocusReason);
        QWidget *at = from;
        for (int i = 0; i < 80; ++i) {
            QWidget *next = tab(back);
            if (next == at) {
                ADD_FAILURE() << (back ? "Shift+Tab" : "Tab") << " does not lead out of " << nameOf(at) << ", " << on;
                break;
            }
            if (!next || next == from)
                break;
            stops.push_back(next);
            at = next;
        }
        return stops;
    }

    static QPoint firstKeyCell(TJOVStringGrid &grid, bool first)
    {
        const int dir = first ? 1 : -1;
        for (int r = first ? grid.FixedRows() : grid.RowCount() - 1; r >= grid.FixedRows() && r < grid.RowCount(); r += dir) {
            if (grid.RowHeights(r) <= 0)
                continue;
            for (int c = first ? grid.FixedCols() : grid.ColCount() - 1; c >= grid.FixedCols() && c < grid.ColCount();
                 c += dir)
                if (grid.isKeyTarget(c, r)) {
                    const TGridRect area = grid.cellArea(c, r);
                    return {area.Left, area.Top};
                }
        }
        return {-1, -1};
    }
};

TEST_F(PageToolsKeys, TabReachesEveryToolOfEveryPageTopToBottomAndNoToolKeepsTheKeys)
{
    for (const TSoftMode model : familyModels)
        eachPage(model, [&](QWidget *page, const std::string &on) {
            const std::vector<QWidget *> tools = toolsOf(page);
            QWidget *tree = form().choiceTreeView;
            for (const bool back : {false, true}) {
                const std::vector<QWidget *> stops = round(tree, back, on);
                std::vector<QWidget *> onPage;
                for (QWidget *stop : stops)
                    if (within(stop, page))
                        onPage.push_back(stop);
                for (QWidget *tool : tools)
                    if (std::find(stops.begin(), stops.end(), tool) == stops.end())
                        ADD_FAILURE() << (back ? "Shift+Tab" : "Tab") << " never reaches " << nameOf(tool) << ", " << on;
                // The window's order: top to bottom, left to right on a line.
                for (size_t i = 1; i < onPage.size(); ++i) {
                    QWidget *a = back ? onPage[i] : onPage[i - 1];
                    QWidget *b = back ? onPage[i - 1] : onPage[i];
                    const QPoint pa = a->mapTo(page, QPoint(0, 0));
                    const QPoint pb = b->mapTo(page, QPoint(0, 0));
                    if (pb.y() < pa.y() || (pb.y() == pa.y() && pb.x() < pa.x()))
                        ADD_FAILURE() << "Tab goes from " << nameOf(a) << " to " << nameOf(b) << ", above it, " << on;
                }
            }
            for (QWidget *tool : tools)
                if (!showsFocus(tool))
                    ADD_FAILURE() << nameOf(tool) << " does not show that it holds the keyboard focus, " << on;

            // Ctrl+Home and Ctrl+End: the first and the last cell the keys
            // reach, whatever the column.
            auto *grid = page->findChild<TJOVStringGrid *>(QStringLiteral("Grid"));
            if (!grid || std::find(tools.begin(), tools.end(), grid) == tools.end())
                return;
            grid->setFocus(Qt::OtherFocusReason);
            for (const bool first : {false, true}) {
                const auto bytes = image().bytes();
                jovtest::press(grid, first ? Qt::Key_Home : Qt::Key_End, QString(), Qt::ControlModifier);
                QApplication::processEvents();
                EXPECT_EQ(QPoint(grid->Col(), grid->Row()), firstKeyCell(*grid, first))
                    << (first ? "Ctrl+Home" : "Ctrl+End") << ", " << on;
                EXPECT_TRUE(image().bytes() == bytes) << (first ? "Ctrl+Home" : "Ctrl+End") << " changed a value, " << on;
            }
        });
}

// Tab and Shift+Tab from each kind of editor or list a page opens on a cell
// (a number, a text, an IoT message, a list): the control closes as Return
// closes an edit (its text taken, with its checks) or as a click elsewhere
// closes a list (nothing chosen), and the focus leaves the grid.
TEST_F(PageToolsKeys, TabFromAnOpenEditorClosesItAsReturnDoesAndMovesOn)
{
    for (const TSoftMode model : {SMVorlo3_128_3G, SMVorloIOT})
        eachPage(model, [&](QWidget *widget, const std::string &on) {
            auto *page = gridPageAs<TStringGridFrame>(form().FCurrentFrame);
            if (!page || page->kitCells().empty())
                return;
            TJOVStringGrid &grid = *page->Grid;
            std::vector<TValueKind> kindsSeen;
            for (const QPoint &cell : page->kitCells()) {
                const jov::pages::TValueDef *def = page->kitValueAt(cell.x(), cell.y());
                if (!def || def->kind == TValueKind::Boolean || def->kind == TValueKind::Group
                    || def->kind == TValueKind::Custom || !grid.isKeyTarget(cell.x(), cell.y())
                    || std::find(kindsSeen.begin(), kindsSeen.end(), def->kind) != kindsSeen.end())
                    continue;
                const std::string where = on + ", cell " + std::to_string(cell.x()) + "," + std::to_string(cell.y());
                const auto shown = image().bytes();
                const bool modified = form().persoModified;
                // Opens the cell's control by its key, changes it, closes it
                // with `key`; answers whether it opened.
                const auto edit = [&](int key, Qt::KeyboardModifiers mods, bool *wasEdit) {
                    const auto select = std::exchange(grid.OnSelectCell, nullptr);
                    grid.setCurrent(cell.x(), cell.y());
                    grid.OnSelectCell = select;
                    grid.setFocus(Qt::OtherFocusReason);
                    jovtest::keyTo(&grid, Qt::Key_F2);
                    QApplication::processEvents();
                    QWidget *control = page->ActiveCtrl();
                    QWidget *focus = QApplication::focusWidget();
                    if (!control || !control->isVisible() || !within(focus, control))
                        return false;
                    *wasEdit = qobject_cast<QLineEdit *>(focus) || qobject_cast<QTextEdit *>(focus);
                    if (*wasEdit) {
                        jovtest::keyTo(focus, Qt::Key_End);
                        jovtest::typeTo(focus, QStringLiteral("1"));
                        jovtest::typeTo(focus, QStringLiteral("A"));
                    } else {
                        jovtest::keyTo(focus, Qt::Key_Down);
                    }
                    jovtest::press(focus, key, key == Qt::Key_Return ? QStringLiteral("\r") : QStringLiteral("\t"), mods);
                    QApplication::processEvents();
                    return true;
                };
                const auto giveBack = [&] {
                    if (page->ActiveCtrl() && page->ActiveCtrl()->isVisible())
                        jovtest::keyTo(QApplication::focusWidget(), Qt::Key_Escape);
                    image().bytes() = shown;
                    form().persoModified = modified;
                    page->initGrid();
                    QApplication::processEvents();
                };
                bool wasEdit = false;
                if (!edit(Qt::Key_Return, Qt::NoModifier, &wasEdit)) {
                    ADD_FAILURE() << "F2 opens no control holding the keys, " << where;
                    giveBack();
                    continue;
                }
                kindsSeen.push_back(def->kind);
                // What Return stores (an edit) or a click elsewhere (a list:
                // nothing).
                const bool openAfterReturn = wasEdit && page->ActiveCtrl() && page->ActiveCtrl()->isVisible();
                const auto stored = wasEdit ? image().bytes() : shown;
                const bool markedAfter = wasEdit ? form().persoModified : modified;
                giveBack();
                for (const bool back : {false, true}) {
                    edit(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier, &wasEdit);
                    const std::string how = std::string(back ? "Shift+Tab" : "Tab") + " from " + nameOf(page->ActiveCtrl()
                                                                                                      ? page->ActiveCtrl()
                                                                                                      : nullptr)
                                            + ", " + where;
                    const bool open = page->ActiveCtrl() && page->ActiveCtrl()->isVisible();
                    EXPECT_EQ(open, openAfterReturn) << how;
                    EXPECT_TRUE(image().bytes() == stored) << "what was stored differs from Return's, " << how;
                    EXPECT_EQ(form().persoModified, markedAfter) << how;
                    QWidget *focus = QApplication::focusWidget();
                    if (!open && (within(focus, grid.viewport()) || focus == &grid))
                        ADD_FAILURE() << "the focus stays on the grid at " << nameOf(focus) << ", " << how;
                    if (open && !within(focus, page->ActiveCtrl()))
                        ADD_FAILURE() << "the editor left open lost the keys to " << nameOf(focus) << ", " << how;
                    giveBack();
                }
                (void)widget;
            }
        });
}

// A message's first vector, in the one-line editor (model 24's SOS page) and
// in the memo (the Vorlo Button's long messages, its battery page): from
// inside the editor
// F4 or Alt+Down opens the field list, where Return inserts the highlighted
// field, and Shift+F1 the legend; Tab then stores the message with its
// field.
TEST_F(PageToolsKeys, AFieldIsInsertedIntoAnIotMessageByKeysAlone)
{
    struct Case
    {
        TSoftMode model;
        int slot;
        const char *page;
        const char *message;
        bool memo;
        int listKey;
        Qt::KeyboardModifiers listModifiers;
    };
    for (const Case &c : {Case{SMVorloIOT, 36, "iotSosFrame", "sosStart", false, Qt::Key_F4, Qt::NoModifier},
                          Case{SMVorloButton, 41, "IoTBatteryAndCradleFrame", "lowBatt", true, Qt::Key_Down,
                               Qt::AltModifier}}) {
        SCOPED_TRACE(int(c.model));
        chooseModel(int(c.model));
        auto *page = gridPageAs<TIotEventMessagesFrame>(form().catalogPage(QString::fromLatin1(c.page)));
        ASSERT_NE(page, nullptr);
        TIoT_MsgIndex index = mIoT_startSos;
        for (const TIotMessage &m : page->messages())
            if (m.name == c.message)
                index = m.index;
        TContactTXPOCSAG centre{};
        centre.name.assign("CENTRE");
        centre.ric = 1234;
        image().setTXPOCSAGDest(1, centre);
        TIoT_VectorRecipient vector = image().getIotMsgWithVector(index, 0);
        vector.theType = Iot_t_POCSAG;
        vector.recipientindex = 0;
        vector.format = IotFmtUTF8;
        vector.msg.assign("");
        image().setIotMsgWithVector(index, 0, vector);
        form().persoModified = false;
        form().choiceTreeView->setCurrentItem(form().getChoiceTreeViewItemByReference(c.slot));
        processFor(5);
        ASSERT_EQ(form().FCurrentFrame, form().pageTable[c.slot]);
        QApplication::setActiveWindow(&form());

        EXPECT_TRUE(page->btnTextEditor->RightButton().Hint().contains(QStringLiteral("(F4)")));
        EXPECT_TRUE(page->btnTextEditor->LeftButton().Hint().contains(QStringLiteral("(Maj+F1)")));

        TJOVStringGrid &grid = *page->Grid;
        const int row = page->rowOf(std::string(c.message) + ".vector1.message");
        ASSERT_GE(row, 0);
        const auto select = std::exchange(grid.OnSelectCell, nullptr);
        ASSERT_TRUE(grid.setCurrent(1, row));
        grid.OnSelectCell = select;
        grid.setFocus(Qt::OtherFocusReason);
        jovtest::keyTo(&grid, Qt::Key_Return, QStringLiteral("\r"));
        QWidget *editor = QApplication::focusWidget();
        ASSERT_EQ(editor, c.memo ? static_cast<QWidget *>(page->btnMemo->Memo()) : page->btnTextEditor)
            << nameOf(editor);
        jovtest::typeTo(editor, QStringLiteral("AB"));

        jovtest::press(editor, c.listKey, QString(), c.listModifiers);
        ASSERT_TRUE(page->aListBox->isVisible()) << "the key opens no field list";
        ASSERT_EQ(QApplication::focusWidget(), page->aListBox);
        jovtest::keyTo(page->aListBox, Qt::Key_Down);
        const int line = page->aListBox->currentRow();
        ASSERT_GE(line, 0);
        jovtest::keyTo(page->aListBox, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_FALSE(page->aListBox->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), editor) << "the editor does not take the keys back";
        const auto field = static_cast<TIot_MsgFields>(page->AListBoxMsgFieldsEnabledItemsIndexes[size_t(line)]);
        const QString placeholder = QLatin1Char('|') + iotMsgField(field).editString + QLatin1Char('|');
        const QString text = c.memo ? page->btnMemo->Memo()->Text() : page->btnTextEditor->text();
        EXPECT_EQ(text, QStringLiteral("AB") + placeholder);

        // The legend, and back to the editor.
        jovtest::press(editor, Qt::Key_F1, QString(), Qt::ShiftModifier);
        processFor(5);
        ASSERT_FALSE(iotMsgFieldsHelpToolForm.isNull()) << "Shift+F1 opens no legend";
        EXPECT_TRUE(iotMsgFieldsHelpToolForm->isVisible());
        iotMsgFieldsHelpToolForm->close();
        processFor(5);
        QApplication::setActiveWindow(&form());
        editor->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(page->ActiveCtrl() && page->ActiveCtrl()->isVisible()) << "the legend closed the editor";

        jovtest::keyTo(editor, Qt::Key_Tab, QStringLiteral("\t"));
        processFor(2);
        EXPECT_FALSE(page->btnTextEditor->isVisible() || page->btnMemo->isVisible()) << "Tab leaves the editor open";
        EXPECT_EQ(QString::fromLatin1(image().getIotMsgWithVector(index, 0).msg.bytes()),
                  QStringLiteral("AB") + iotMsgField(field).e2pString);
        EXPECT_TRUE(form().persoModified);
    }
}

} // namespace
