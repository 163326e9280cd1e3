// Keys pressed in an open cell editor: each reaches the editor once, with
// its text, and a key the editor does not take ends at the grid. Editors of
// every kind on three pages, with the keys a technician presses.
#include "support/fakePageHost.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "pages/general/configGenGridFrame.h"
#include "pages/general/displayGridFrame.h"
#include "pages/general/enabledMenusGridFrame.h"
#include "services/frequencyPlans.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSlider>
#include <QTreeWidgetItem>

#include "pageTestUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using jovtest::FakePageHost;
using jovtest::press;

using generaltest::configPage;

namespace {

enum class Editor { text, digits, wholeNumber, decimal, list, time, colour };

const char *editorName(Editor editor)
{
    switch (editor) {
    case Editor::text: return "text";
    case Editor::digits: return "digits";
    case Editor::wholeNumber: return "whole number";
    case Editor::decimal: return "decimal";
    case Editor::list: return "list";
    case Editor::time: return "time";
    case Editor::colour: return "colour";
    }
    return "";
}

struct Key
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

const std::vector<Key> &technicianKeys()
{
    static const std::vector<Key> keys = {
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, QString()},
        {"capital A", Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A")},
        {"small a", Qt::Key_A, Qt::NoModifier, QStringLiteral("a")},
        {"accented e", Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é")},
        {"digit 7", Qt::Key_7, Qt::NoModifier, QStringLiteral("7")},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, QString(QChar(1))},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, QString(QChar(3))},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, QString(QChar(22))},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, QString(QChar(26))},
        {"F1", Qt::Key_F1, Qt::NoModifier, QString()},
        {"Insert", Qt::Key_Insert, Qt::NoModifier, QString()},
        {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, QString()},
        {"Up", Qt::Key_Up, Qt::NoModifier, QString()},
        {"Down", Qt::Key_Down, Qt::NoModifier, QString()},
        {"PgUp", Qt::Key_PageUp, Qt::NoModifier, QString()},
        {"PgDn", Qt::Key_PageDown, Qt::NoModifier, QString()},
        {"Home", Qt::Key_Home, Qt::NoModifier, QString()},
        {"End", Qt::Key_End, Qt::NoModifier, QString()},
        {"Left", Qt::Key_Left, Qt::NoModifier, QString()},
        {"Right", Qt::Key_Right, Qt::NoModifier, QString()},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, QString(QChar(127))},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")},
        {"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, QString(QChar(27))},
    };
    return keys;
}

bool typesItsText(const Key &key)
{
    return key.text.size() == 1 && key.text.at(0).isPrint() && !(key.modifiers & Qt::ControlModifier);
}

// The cell's text once the editor has taken the key and been left. Ctrl+V
// pastes the cell's own text; the editor opened with its text selected.
QString valueAfter(Editor editor, const Key &key, const QString &before)
{
    switch (editor) {
    case Editor::text:
        if (typesItsText(key))
            return key.text;
        if (key.key == Qt::Key_Backspace || key.key == Qt::Key_Delete)
            return QString();
        return before;
    case Editor::digits:
        if (key.key == Qt::Key_7)
            return key.text;
        if (key.key == Qt::Key_Backspace || key.key == Qt::Key_Delete)
            return QString();
        return before;
    case Editor::wholeNumber:
        return key.key == Qt::Key_7 ? key.text : before;
    case Editor::colour:
        // The track bar moves with the arrows across it and Home / End,
        // and stores at once (tenths shown as percents).
        switch (key.key) {
        case Qt::Key_Left: return QString::number(before.toInt() - 10);
        case Qt::Key_Right: return QString::number(before.toInt() + 10);
        case Qt::Key_Home: return QStringLiteral("0");
        case Qt::Key_End: return QStringLiteral("100");
        default: return before;
        }
    case Editor::decimal: // a single digit is no frequency
    case Editor::list:    // a list stores on a click or Return on its item
    case Editor::time:    // a single digit is no time of day
        return before;
    }
    return before;
}

// A row by its name, or by its place on a page that has no names.
struct RowRef
{
    RowRef(const char *rowName) : name(rowName) {}
    RowRef(int rowNumber) : number(rowNumber) {}
    int on(const TStringGridFrame &page) const { return name ? page.rowOf(name) : number; }
    const char *name = nullptr;
    int number = -1;
};

struct EditorCase
{
    Editor editor;
    const char *page;
    TSoftMode model;
    RowRef row;
    std::function<TStringGridFrame *(FakePageHost &)> create;
    std::function<void(TVorloE2P &)> setup;
};

TStringGridFrame *displayPage(FakePageHost &host)
{
    return TStringGridFrame::create<TDisplayGridFrame>(host, nullptr);
}

TStringGridFrame *menusPage(FakePageHost &host)
{
    return TStringGridFrame::create<TenabledMenusGridFrame>(host, nullptr);
}

const std::vector<EditorCase> &editorCases()
{
    static const std::vector<EditorCase> cases = {
        {Editor::text, "display", SMVorloIOT, "startText1", displayPage,
         [](TVorloE2P &e) { e.setStartText(QByteArray("BONJOUR")); }},
        {Editor::wholeNumber, "display", SMVorloIOT, "delay", displayPage,
         [](TVorloE2P &e) { e.setTempoRetourEnVeille(1000); }},
        {Editor::list, "display", SMVorloIOT, "language", displayPage, {}},
        {Editor::colour, "display", SMVorloIOT, "cradleGreen", displayPage,
         [](TVorloE2P &e) { e.setCradleBacklight(1, 5); }},
        {Editor::wholeNumber, "configuration", SMVorloWPs, "crescendo", configPage,
         [](TVorloE2P &e) {
             e.setUnllimitedAlert(false);
             e.setDureeAlerte(20);
             e.setDureeSonBas(5);
         }},
        {Editor::decimal, "configuration", SMVorloWPr2, "frequency", configPage,
         [](TVorloE2P &e) { e.setFrequenceSynthetiseur(85955000); }},
        {Editor::list, "configuration", SMVorloIOTFlex, "lowBattVibrator", configPage, {}},
        {Editor::time, "configuration", SMVorloWPs, "quietStop", configPage,
         [](TVorloE2P &e) { e.setNoSoundStart(HourOfDay{0x80 | 8, 0}); }},
        {Editor::digits, "menus", SMVorloIOT, 23, menusPage, [](TVorloE2P &e) { e.setTechnicalPassWord("1234"); }},
    };
    return cases;
}

struct OpenPage
{
    explicit OpenPage(const EditorCase &c) : host(c.model)
    {
        if (c.setup)
            c.setup(*host.image);
        page.reset(c.create(host));
        page->resize(1000, 700);
        page->show();
        page->associatedTTreeNode = &node;
        QApplication::setActiveWindow(page.get());
        page->initGrid();
        for (int r = 0; r < int(page->rowTable().size()); ++r)
            if (page->rowTable()[r].value.kind == jov::pages::TValueKind::Group)
                page->setGroupFolded(r, false);
    }
    bool open(int row)
    {
        bool canSelect = true;
        page->Grid->OnSelectCell(page->Grid, 1, row, canSelect);
        return page->ActiveCtrl() && page->ActiveCtrl()->isVisible();
    }
    // Where the key goes: the widget of the editor that has the focus.
    QWidget *keyTarget() const
    {
        QWidget *editor = page->ActiveCtrl();
        QWidget *focus = QApplication::focusWidget();
        if (focus && (focus == editor || editor->isAncestorOf(focus)))
            return focus;
        if (QWidget *inner = editor->focusWidget(); inner && editor->isAncestorOf(inner))
            return inner;
        return editor;
    }

    FakePageHost host;
    QTreeWidgetItem node;
    std::unique_ptr<TStringGridFrame> page;
};

} // namespace

TEST(EditorKeys, EveryKeyInEveryEditorEndsOnceAndEditsAsTyped)
{
    for (const EditorCase &c : editorCases()) {
        OpenPage rig(c);
        const int row = c.row.on(*rig.page);
        ASSERT_GT(rig.page->Grid->RowHeights(row), 0) << rig.page->objectName().toStdString() << " " << row;
        for (const Key &key : technicianKeys()) {
            SCOPED_TRACE(std::string(c.page) + " page, " + editorName(c.editor) + " editor, " + key.name);
            rig.page->initGrid();
            const QString before = rig.page->Grid->Cells(1, row);
            const auto imageBefore = rig.host.image->bytes();
            QApplication::clipboard()->setText(before);
            ASSERT_TRUE(rig.open(row));

            press(rig.keyTarget(), key.key, key.text, key.modifiers);
            // Leaving the cell stores what the editor holds, when valid.
            rig.page->hideActiveCtrl();

            const QString expected = valueAfter(c.editor, key, before);
            EXPECT_EQ(rig.page->Grid->Cells(1, row), expected) << "was " << before.toStdString();
            if (expected == before) {
                EXPECT_TRUE(rig.host.image->bytes() == imageBefore);
            }
        }
    }
}

// A key given to the grid (it has the focus) while an editor is open goes to
// the editor, with its text: a capital typed there lands in the cell.
TEST(EditorKeys, AKeyOfTheGridGoesToTheOpenEditorWithItsText)
{
    OpenPage rig(editorCases().front());
    const int row = rig.page->rowOf("startText1");
    ASSERT_TRUE(rig.open(row));
    TJOVEdit *editor = rig.page->textEditor;
    ASSERT_EQ(rig.page->ActiveCtrl(), editor);
    editor->setText(QStringLiteral("AB"));
    editor->end(false);
    rig.page->Grid->setFocus();
    ASSERT_TRUE(rig.page->Grid->hasFocus());
    for (const Key &key : {Key{"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, QString()},
                           Key{"capital C", Qt::Key_C, Qt::ShiftModifier, QStringLiteral("C")},
                           Key{"F1", Qt::Key_F1, Qt::NoModifier, QString()}})
        press(rig.page->Grid, key.key, key.text, key.modifiers);
    EXPECT_EQ(editor->text(), QStringLiteral("ABC"));
    press(rig.page->Grid, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
    EXPECT_EQ(rig.page->Grid->Cells(1, row), QStringLiteral("ABC"));
}

// A search that showed a folded group's rows ends: the group folds again
// and the editor open on one of its rows closes with it (a text keeps what
// was typed, a list what was stored).
TEST(EditorKeys, AnEditorOnARowThatFoldsAwayIsClosed)
{
    FakePageHost host(SMVorloIOTFlex);
    std::unique_ptr<TconfigGenGridFrame> page(TconfigGenGridFrame::createConfigGenGridFrame(host, nullptr));
    page->resize(900, 700);
    page->show();
    page->initGroupedRows();
    page->initGrid();
    const int vibrator = page->rowOf("lowBattVibrator");
    ASSERT_LE(page->Grid->RowHeights(vibrator), 0);
    host.search = QStringLiteral("10");
    page->setActivDisplaySearchingText(true);
    ASSERT_GT(page->Grid->RowHeights(vibrator), 0);
    const quint8 profile = host.image->lowBattVibratorProfile();
    bool canSelect = true;
    page->Grid->OnSelectCell(page->Grid, 1, vibrator, canSelect);
    ASSERT_NE(page->ActiveCtrl(), nullptr);

    host.search = QStringLiteral("zzz");
    page->setActivDisplaySearchingText(false);
    EXPECT_LE(page->Grid->RowHeights(vibrator), 0);
    EXPECT_EQ(page->ActiveCtrl(), nullptr);
    EXPECT_EQ(host.image->lowBattVibratorProfile(), profile);

    // A text editor on a row that folds away keeps what was typed.
    const int quietStop = page->rowOf("quietStop");
    host.image->setNoSoundStart(HourOfDay{0x80 | 8, 0});
    page->initGrid();
    page->setGroupFolded(page->rowOf("quietHeader"), false);
    ASSERT_GT(page->Grid->RowHeights(quietStop), 0);
    page->Grid->OnSelectCell(page->Grid, 1, quietStop, canSelect);
    ASSERT_EQ(page->ActiveCtrl(), page->textEditor);
    page->textEditor->setText(QStringLiteral("06:30"));
    page->setGroupFolded(page->rowOf("quietHeader"), true);
    EXPECT_EQ(page->ActiveCtrl(), nullptr);
    EXPECT_EQ(host.image->noSoundStop().hours, 6);
    EXPECT_EQ(host.image->noSoundStop().minutes, 30);
}
