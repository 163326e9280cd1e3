/*
 * Checks how the visible texts of a window are written to a language file and read back into a
 * window of another language. The test window can be built in French or English with the same
 * object names, so texts written from one can be applied to the other and compared. Writing turns
 * the components into a block of lines under a header with the window's name and class; reading
 * finds that block and sets the properties of the components it names. Further tests feed
 * hand-made lines to the reader to fix what it skips, where it stops and what it leaves alone. The
 * last ones cover sharing one reading of a file, its encodings and its greatest size.
 */
#include "controls/MD_Label.h"
#include "controls/SimiliBtnFrame.h"
#include "controls/StringsMemory.h"
#include "controls/multilanguage.h"
#include "support/fileSizeLimit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "qtprint.h"

namespace {

// A small window with one component of each translatable kind.
struct TestWindow
{
    // Any language other than "FR" gives the English texts. Object names and structure do not
    // depend on it, because lines are matched to components by name.
    explicit TestWindow(const QString &language)
    {
        const bool fr = language == "FR";
        // Written in upper case in the block's header, as <>ABOUTFORM:QWidget.
        window.setObjectName("aboutForm");
        window.setWindowTitle(fr ? "À propos" : "About");
        label = new QLabel(fr ? "Numéro" : "Number", &window);
        label->setObjectName("numberLabel");
        label->setToolTip(fr ? "Le numéro" : "The number");
        button = new QPushButton(fr ? "Fermer" : "Close", &window);
        button->setObjectName("closeButton");
        auto *group = new QGroupBox(fr ? "Groupe" : "Group", &window);
        group->setObjectName("aGroupBox");
        list = new QListWidget(group); // owned through the group box
        list->setObjectName("choiceList");
        list->addItems(fr ? QStringList{"un", "deux", "trois"} : QStringList{"one", "two", "three"});
        edit = new QLineEdit(fr ? "5 €" : "5 EUR", &window);
        edit->setObjectName("priceEdit");
        markup = new TMDLabel(&window);
        markup->setObjectName("infoLabel");
        markup->setCaption(fr ? "<B>Attention</B>" : "<B>Warning</B>");
        save = new QAction(fr ? "Enregistrer" : "Save", &window);
        save->setObjectName("saveAction");
        // The first shortcut is written as ShortCut, the others as a list. Only the second one
        // differs between the languages.
        save->setShortcuts({QKeySequence("Ctrl+S"), QKeySequence(fr ? "Ctrl+E" : "Ctrl+W"), QKeySequence("F2")});
        // Set alike in both languages and absent from the written lines, so reading must leave it
        // as it is.
        save->setProperty("Category", "Fichier");
        memory = new TStringsMemory(&window);
        memory->setObjectName("columnTitles");
        memory->setContenu(fr ? QStringList{"Nom", "Prénom"} : QStringList{"Name", "First name"});
        // Never written: separators, buttons of an action, excluded names,
        // pieces of a component that owns its own pieces.
        auto *separator = new QAction(&window);
        separator->setObjectName("separator1");
        separator->setSeparator(true);
        auto *tool = new QToolButton(&window);
        tool->setObjectName("saveToolButton");
        // The button now takes its text from the action, which is written itself.
        tool->setDefaultAction(save);
        // An ordinary label: it is left out only when the caller names it in the list of
        // exclusions.
        title = new QLabel(fr ? "Titre" : "Title", &window);
        title->setObjectName("titleLabel");
        auto *closeButton = new TSimiliBtnFrame(&window);
        closeButton->setObjectName("closeSpeedButton");
        // Image1 is a piece of the button frame. Its hint must not appear in the written block,
        // although it has a text.
        closeButton->Image1->setToolTip(fr ? "Fermer" : "Close");
    }

    // Owns the components, directly or through the group box; the pointers below are valid only as
    // long as it lives.
    QWidget window;
    QLabel *label, *title;
    QPushButton *button;
    QListWidget *list;
    QLineEdit *edit;
    TMDLabel *markup;
    QAction *save;
    TStringsMemory *memory;
};

// Copies the texts in row order, so that a whole list can be compared at once.
QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

TEST(LanguageFileWriter, WritesTheBlockOfAWindow)
{
    TestWindow fr("FR");
    QStringList lines;
    // Passed by pointer and changed: the writer turns the names into upper case, so a caller may
    // give them in any case.
    QStringList without{"titleLabel"};
    // These lines go to the end of the block as they are, whether or not they have the form of a
    // component or property line.
    const QStringList extra{">extra:TStrings", "free line"};
    saveComponentStrings(&fr.window, &lines, &extra, &without);
    EXPECT_EQ(without, QStringList{"TITLELABEL"});
    // Marks a list of shortcuts in the type, where "$" marks a list of texts. Built from its code
    // so that it does not depend on the source encoding.
    const QString pound(QChar(0x00A3));
    // Components follow in the order they were created, and choiceList comes after the group box
    // that owns it. A list gives its count first, then its items numbered from 0; the shortcut
    // list therefore starts at *0* with the action's second shortcut.
    const QStringList expected{
        "<>ABOUTFORM:QWidget",
        "Caption:TCaption=À propos",
        ">NUMBERLABEL:QLabel",
        "Caption:TCaption=Numéro",
        "Hint:string=Le numéro",
        ">CLOSEBUTTON:QPushButton",
        "Caption:TCaption=Fermer",
        ">AGROUPBOX:QGroupBox",
        "Caption:TCaption=Groupe",
        ">CHOICELIST:QListWidget",
        "Items:$TStrings=3",
        "*0*un",
        "*1*deux",
        "*2*trois",
        ">PRICEEDIT:QLineEdit",
        "Text:TCaption=5 €",
        ">INFOLABEL:TMDLabel",
        "Caption:TCaption=<B>Attention</B>",
        ">SAVEACTION:QAction",
        "Caption:TCaption=Enregistrer",
        "ShortCut:TShortCut=Ctrl+S",
        "SecondaryShortCuts:" + pound + "TShortCutList=2",
        "*0*Ctrl+E",
        "*1*F2",
        ">COLUMNTITLES:TStringsMemory",
        "contenu:$TStrings=2",
        "*0*Nom",
        "*1*Prénom",
        ">extra:TStrings",
        "free line",
    };
    EXPECT_EQ(lines, expected);
}

// A disk that fills while the file is written leaves the previous file as
// it was, and the writer says it failed.
TEST(LanguageFileWriter, AFullDiskKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("JOVpagers_EN.languagedll");
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << QStringLiteral("Label%1:TLabel=Caption number %1").arg(i);
    ASSERT_TRUE(writeLanguageFile(fileName, lines));
    QFile before(fileName);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray kept = before.readAll();
    before.close();

    // Makes the new content differ from the kept one, so that equal bytes afterwards prove the
    // file was not replaced.
    lines << QStringLiteral("Other:TLabel=another caption");
    {
        // Half the previous size makes the write fail partway. The block around it ends the
        // limit's life before the file is read again.
        const jovtest::FileSizeLimit full(rlim_t(kept.size() / 2));
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(writeLanguageFile(fileName, lines));
    }
    QFile after(fileName);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), kept);
    // Hidden files are listed as well, so a temporary file left behind by the failed write would
    // be seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"JOVpagers_EN.languagedll"});
}

TEST(LanguageFileWriter, ExcludedTopComponentWritesOnlyItsHeaderAndNullLinesNothing)
{
    TestWindow fr("FR");
    QStringList lines;
    // One name is in upper case and one in lower case; both must match.
    QStringList without{"ABOUTFORM", "numberlabel"};
    saveComponentStrings(&fr.window, &lines, nullptr, &without);
    // The header stays although the window is excluded, but its caption does not follow.
    // numberLabel is excluded too, so closeButton comes next.
    EXPECT_EQ(lines.first(), "<>ABOUTFORM:QWidget");
    EXPECT_EQ(lines.at(1), ">CLOSEBUTTON:QPushButton");
    saveComponentStrings(&fr.window, nullptr); // no crash, nothing to do
}

TEST(LanguageFile, WrittenFromOneWindowAndReadIntoAFreshOneGivesTheSameTexts)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("JOVpagers_FR.languagedll");
    {
        TestWindow fr("FR");
        // Another window's block stands first, so the reader has to look for the right header
        // instead of taking the first block.
        QStringList lines{"<>OTHERFORM:QWidget", "Caption:TCaption=autre"};
        QStringList without{"titleLabel"};
        saveComponentStrings(&fr.window, &lines, nullptr, &without);
        ASSERT_TRUE(writeLanguageFile(fileName, lines));
    }
    // The file is in the Western European code page.
    QFile raw(fileName);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // 0x80 is the euro sign in Windows-1252, 0xA3 the pound sign and 0xC0 the letter À. In UTF-8
    // each would take more than one byte, so these searches also tell the encodings apart. The
    // line ends in CR LF.
    EXPECT_TRUE(bytes.contains("Text:TCaption=5 \x80\r\n"));
    EXPECT_TRUE(bytes.contains("SecondaryShortCuts:\xA3TShortCutList=2"));
    EXPECT_TRUE(bytes.contains("Caption:TCaption=\xC0 propos"));

    // Starts with English texts and is compared with a fresh French window, so each equal text
    // that differs between the languages must have come from the file.
    TestWindow en("EN");
    EXPECT_TRUE(loadComponentStrings(&en.window, fileName));
    TestWindow fr("FR");
    EXPECT_EQ(en.window.windowTitle(), fr.window.windowTitle());
    EXPECT_EQ(en.label->text(), fr.label->text());
    EXPECT_EQ(en.label->toolTip(), fr.label->toolTip());
    EXPECT_EQ(en.button->text(), fr.button->text());
    EXPECT_EQ(items(en.list), items(fr.list));
    EXPECT_EQ(en.edit->text(), fr.edit->text());
    EXPECT_EQ(en.markup->Caption(), fr.markup->Caption());
    EXPECT_EQ(en.save->text(), fr.save->text());
    EXPECT_EQ(en.save->shortcuts(), fr.save->shortcuts());
    EXPECT_EQ(en.memory->contenu(), fr.memory->contenu());
    // Excluded and untranslatable components keep their texts.
    EXPECT_EQ(en.title->text(), "Title");
    EXPECT_EQ(en.save->property("Category").toString(), "Fichier");
}

// The window lives for one whole test, so a second call of apply works on what the first one left.
class LanguageReader : public ::testing::Test
{
protected:
    // An empty file name makes the reader use the given lines. The errors are cleared first, so
    // that they belong to the latest call only.
    bool apply(const QStringList &lines, const QObject *templ = nullptr)
    {
        errors.clear();
        return applyLanguageStrings(&en.window, QString(), &lines, templ, &errors);
    }
    TestWindow en{"EN"};
    QStringList errors;
};

// Each of these calls finds no block and returns false. The title is checked once at the end,
// which covers them all.
TEST_F(LanguageReader, MissingBlockFileOrListLeavesTheTexts)
{
    EXPECT_FALSE(apply({"<>OTHERFORM:QWidget", "Caption:TCaption=x"}));
    EXPECT_FALSE(apply({"<>aboutform:QWidget", "Caption:TCaption=x"})); // name in lower case
    EXPECT_FALSE(apply({"<>ABOUTFORM:QFrame", "Caption:TCaption=x"}));  // other class
    EXPECT_FALSE(apply({}));
    EXPECT_FALSE(applyLanguageStrings(&en.window, "/nonexistent/file.languagedll", nullptr));
    EXPECT_FALSE(applyLanguageStrings(&en.window, QString(), nullptr));
    EXPECT_FALSE(applyLanguageStrings(nullptr, QString(), nullptr));
    EXPECT_EQ(en.window.windowTitle(), "About");
}

// The second header ends the first block, even though it names the same window; otherwise the
// title would end as "second".
TEST_F(LanguageReader, FirstOfTwoEqualBlocksIsAppliedAndABlockEndsAtTheNextHeader)
{
    EXPECT_TRUE(apply({"<>ABOUTFORM:QWidget", "Caption:TCaption=first", "<>ABOUTFORM:QWidget",
                       "Caption:TCaption=second"}));
    EXPECT_EQ(en.window.windowTitle(), "first");
}

TEST_F(LanguageReader, UnknownComponentsAndBadLinesAreSkipped)
{
    // The result is true because the block was found; skipped lines do not turn it into a failure.
    EXPECT_TRUE(apply({
        "<>ABOUTFORM:QWidget",
        "",
        ">NOSUCHLABEL:QLabel",
        "Caption:TCaption=lost",
        "Colour:TColor=255",         // a component not found: its lines are skipped
        ">NUMBERLABEL:QLabel",
        "a line without separators", // no value: skipped
        "Caption:TCaption=Nummer",
        "fieldName:string=ignored",
        ">CLOSEBUTTON:AnyClassName", // the class is not compared
        "Caption:TCaption=Schließen",
        ">CHOICELIST:QListWidget",
        "Items:$TStrings=many",      // bad count: its items are ignored
        "*0*eins",
        "Items:$TStrings=2000000000", // a count no list can have: ignored too
        "*0*eins",
        "Items:$TStrings=3",
        "*x*bad index",
        "*7*out of range",
        "*-1*negative",
        "*1*zwei",
        "*2",                        // no second "*"
    }));
    EXPECT_EQ(en.label->text(), "Nummer");
    EXPECT_EQ(en.button->text(), "Schließen");
    // Of the items after the good count of 3, only *1*zwei has a usable index. Items 0 and 2 keep
    // the texts of the window.
    EXPECT_EQ(items(en.list), QStringList({"one", "zwei", "three"}));
    // Skipped lines are not reported, unlike a property that its component lacks.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(", ").toStdString();
    // The window is still whole and usable.
    EXPECT_EQ(en.window.windowTitle(), "About");
    EXPECT_EQ(en.edit->text(), "5 EUR");
}

// A property line naming a property its component lacks (a text or a list
// property) stops the reading there: the lines before it stay applied, the
// block's later lines are not read. Read from a file by its name, the stop
// is told to the program's notifier with the file, the line and the
// component; read from lines, only to the caller's errors.
TEST_F(LanguageReader, APropertyItsComponentLacksStopsTheReading)
{
    struct Case
    {
        const char *name;
        QString line;
        // The component is named as in the window, numberLabel, not in upper case as in the file.
        QString error;
    };
    const Case cases[] = {
        {"text", "Colour:TColor=255", "numberLabel has no property Colour"},
        {"list", "Colours:$TStrings=2", "numberLabel has no list property Colours"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The unknown property stands between a caption that must be applied and a hint and a
        // button that must not. The last block is never a candidate, since its name differs.
        const QStringList lines{"<>ABOUTFORM:QWidget", "Caption:TCaption=Über", ">NUMBERLABEL:QLabel",
                                "Caption:TCaption=Nummer", c.line, "*0*rot", "Hint:string=Die Nummer",
                                ">CLOSEBUTTON:QPushButton", "Caption:TCaption=Schließen",
                                "<>OTHERFORM:QWidget", "Caption:TCaption=x"};
        {
            // Built in English, so that every text the reader did not reach is still recognisable.
            TestWindow de("EN");
            QStringList errors;
            // Still true: the stop is told through the errors, not through the result.
            EXPECT_TRUE(applyLanguageStrings(&de.window, QString(), &lines, nullptr, &errors));
            EXPECT_EQ(de.window.windowTitle(), "Über");
            EXPECT_EQ(de.label->text(), "Nummer");
            EXPECT_EQ(de.label->toolTip(), "The number") << "read past the stop";
            EXPECT_EQ(de.button->text(), "Close") << "read past the stop";
            EXPECT_EQ(errors, QStringList{c.error});
        }
        const QString file = folder.filePath(QStringLiteral("JOVpagers_DE.languagedll"));
        ASSERT_TRUE(writeLanguageFile(file, lines));
        QList<TLanguageFileError> told;
        // The previous notifier is kept and put back at the end of the round, because the new one
        // refers to a list that ends with it.
        const TLanguageFileErrorNotifier previous =
            setLanguageFileErrorNotifier([&told](const TLanguageFileError &stop) { told << stop; });
        TestWindow de("EN");
        EXPECT_TRUE(loadComponentStrings(&de.window, file));
        EXPECT_EQ(de.label->text(), "Nummer");
        EXPECT_EQ(de.button->text(), "Close");
        // Must hold before told[0] is read.
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].fileName, file);
        EXPECT_EQ(told[0].line, c.line);
        EXPECT_EQ(told[0].component, "numberLabel");
        // The same lines given as a list are no file the user chose.
        told.clear();
        TestWindow other("EN");
        EXPECT_TRUE(applyLanguageStrings(&other.window, QString(), &lines));
        EXPECT_TRUE(told.isEmpty());
        setLanguageFileErrorNotifier(previous);
    }
}

// Starting from one, two, three, a count of 2 drops "one". A count of 4 then adds two items "*",
// and *3*vier replaces only the last, so the third keeps its star. The titles lose "Name", and the
// remaining item is overwritten with "Nom".
TEST_F(LanguageReader, ListCountsShortenFromTheStartOrLengthenWithStars)
{
    EXPECT_TRUE(apply({"<>ABOUTFORM:QWidget", ">CHOICELIST:QListWidget", "Items:$TStrings=2"}));
    EXPECT_EQ(items(en.list), QStringList({"two", "three"}));
    EXPECT_TRUE(apply({"<>ABOUTFORM:QWidget", ">CHOICELIST:QListWidget", "Items:$TStrings=4", "*3*vier"}));
    EXPECT_EQ(items(en.list), QStringList({"two", "three", "*", "vier"}));
    EXPECT_TRUE(apply({"<>ABOUTFORM:QWidget", ">COLUMNTITLES:TStringsMemory", "contenu:$TStrings=1", "*0*Nom"}));
    EXPECT_EQ(en.memory->contenu(), QStringList({"Nom"}));
}

TEST_F(LanguageReader, ShortcutListOfAnActionIsEmptiedAndRefilledInLineOrder)
{
    // The numbers *5* and *0* neither sort the shortcuts nor rule any out: F5 comes first because
    // its line does.
    const QString pound(QChar(0x00A3));
    EXPECT_TRUE(apply({"<>ABOUTFORM:QWidget", ">SAVEACTION:QAction", "ShortCut:TShortCut=Ctrl+G",
                       "SecondaryShortCuts:" + pound + "TShortCutList=2", "*5*F5", "*0*Shift+F5"}));
    EXPECT_EQ(en.save->shortcuts(),
              QList<QKeySequence>({QKeySequence("Ctrl+G"), QKeySequence("F5"), QKeySequence("Shift+F5")}));
    // A text that names no shortcut clears it; an empty list clears the rest.
    EXPECT_TRUE(apply({"<>ABOUTFORM:QWidget", ">SAVEACTION:QAction", "ShortCut:tshortcut=Nonsense+Key+",
                       "SecondaryShortCuts:" + pound + "TShortCutList=0"}));
    EXPECT_TRUE(en.save->shortcut().isEmpty());
    // Allows for an empty main shortcut either staying in the list or not; what matters is that no
    // secondary one is left.
    EXPECT_LE(en.save->shortcuts().size(), 1);
}

// A shortcut list reads its count as a text list does: it holds the items
// it announces, and item lines past them are left out.
TEST_F(LanguageReader, BothListKindsHoldTheCountTheyAnnounce)
{
    const QString pound(QChar(0x00A3));
    // Both lists announce 2 and bring 3. F7 and "drei" must go, while the main shortcut is not
    // part of the count: the action ends with 1 + 2.
    EXPECT_TRUE(apply({"<>ABOUTFORM:QWidget", ">SAVEACTION:QAction", "ShortCut:TShortCut=Ctrl+G",
                       "SecondaryShortCuts:" + pound + "TShortCutList=2", "*0*F5", "*1*F6", "*2*F7",
                       ">CHOICELIST:QListWidget", "Items:$TStrings=2", "*0*eins", "*1*zwei", "*2*drei"}));
    EXPECT_EQ(en.save->shortcuts(),
              QList<QKeySequence>({QKeySequence("Ctrl+G"), QKeySequence("F5"), QKeySequence("F6")}));
    EXPECT_EQ(items(en.list), QStringList({"eins", "zwei"}));
}

TEST_F(LanguageReader, TemplateGivesTheBlockOfAnotherComponentOfTheSameClass)
{
    // Only its name and class are used to find the block; the texts go into the window passed to
    // the reader, whose own name differs.
    QWidget templ;
    templ.setObjectName("identitiesFrame");
    const QStringList lines{"<>IDENTITIESFRAME:QWidget", "Caption:TCaption=Identités", ">NUMBERLABEL:QLabel",
                            "Caption:TCaption=RIC"};
    EXPECT_TRUE(apply(lines, &templ));
    EXPECT_EQ(en.window.windowTitle(), "Identités");
    EXPECT_EQ(en.label->text(), "RIC");
    // A component that is no instance of the template's class reads nothing.
    QObject notAWidget;
    EXPECT_FALSE(apply(lines, &notAWidget));
}

// choiceList is reached through the group box, one level down. The button frame is in the list,
// but the search does not go on into it.
TEST(LanguageFile, OwnedComponentsStopAtComponentsWithTheirOwnPieces)
{
    TestWindow fr("FR");
    QStringList names;
    for (QObject *o : ownedComponents(&fr.window))
        names << o->objectName();
    EXPECT_TRUE(names.contains("choiceList"));
    EXPECT_TRUE(names.contains("closeSpeedButton"));
    EXPECT_FALSE(names.contains("Panel1"));
    EXPECT_FALSE(names.contains("Image1"));
}

TEST_F(LanguageReader, LongListsApplyOnce)
{
    // Before, every item line rewrote its whole list: files like these took
    // minutes.  Each list is now set once.
    const QString pound(QChar(0x00A3));
    QStringList lines{"<>ABOUTFORM:QWidget", ">CHOICELIST:QListWidget", "Items:$TStrings=10000"};
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("*%1*item %1").arg(i % 10000);
    lines << ">SAVEACTION:QAction" << "SecondaryShortCuts:" + pound + "TShortCutList=100";
    // Also right at the limit, 100 for shortcuts. The keys run from F1 to F12 and repeat, so equal
    // shortcuts must each be kept.
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("*%1*F%2").arg(i).arg(1 + i % 12);
    // Follows both lists, to show that the reader went on to the end of the block.
    lines << ">NUMBERLABEL:QLabel" << "Caption:TCaption=after the lists";
    EXPECT_TRUE(apply(lines));
    ASSERT_EQ(en.list->count(), 10000);
    EXPECT_EQ(en.list->item(0)->text(), "item 0");
    EXPECT_EQ(en.list->item(9999)->text(), "item 9999");
    EXPECT_EQ(en.save->shortcuts().size(), 1 + 100); // the main one and the 100 of the list
    EXPECT_EQ(en.label->text(), "after the lists");
}

// Damaged lines change nothing: a property line without "=" keeps the text
// it would have replaced, and a list beyond its limit - announced or
// brought by its item lines - is dropped whole, whatever its kind.
TEST(LanguageReaderDamage, DamagedLinesLeaveTheTextsAsTheyWere)
{
    const QString pound(QChar(0x00A3));
    // Gives *0*F1, *1*F2 and so on; after *11*F12 comes *12*F1. The texts are valid shortcuts, so
    // a list that is dropped is dropped for its count and not for its items.
    const auto itemLines = [](int count) {
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines << QStringLiteral("*%1*F%2").arg(i).arg(1 + i % 12);
        return lines;
    };
    // The shortcuts of a French window as built, expected again after every case.
    const QList<QKeySequence> frenchShortcuts{QKeySequence("Ctrl+S"), QKeySequence("Ctrl+E"), QKeySequence("F2")};
    struct Case {
        const char *name;
        QStringList lines;
    };
    // The counts lie just past the limits: 10001 for texts, 101 for shortcuts. 5000 would be fine
    // for a text list but not here. A list that announces 2 and brings 101 is dropped, not cut
    // down to 2. The last case carries the mark of a text list, yet the limit of 100 still
    // applies, as the property holds shortcuts.
    const Case cases[] = {
        {"caption without '='", {">NUMBERLABEL:QLabel", "Caption:TCaption"}},
        {"hint without '=' nor type", {">NUMBERLABEL:QLabel", "Hint"}},
        {"shortcut without '='", {">SAVEACTION:QAction", "ShortCut:TShortCut"}},
        {"text list announced over 10,000", {">CHOICELIST:QListWidget", "Items:$TStrings=10001", "*0*x"}},
        {"text list without '='", {">CHOICELIST:QListWidget", "Items:$TStrings", "*0*x"}},
        {"shortcut list announced over 100",
         QStringList{">SAVEACTION:QAction", "SecondaryShortCuts:" + pound + "TShortCutList=101"} + itemLines(3)},
        {"shortcut list announced between 100 and 10,000",
         QStringList{">SAVEACTION:QAction", "SecondaryShortCuts:" + pound + "TShortCutList=5000"} + itemLines(3)},
        {"shortcut list bringing 101 items",
         QStringList{">SAVEACTION:QAction", "SecondaryShortCuts:" + pound + "TShortCutList=2"} + itemLines(101)},
        {"text list announcing -1", {">CHOICELIST:QListWidget", "Items:$TStrings=-1", "*0*x"}},
        {"shortcut list announcing -1",
         QStringList{">SAVEACTION:QAction", "SecondaryShortCuts:" + pound + "TShortCutList=-1"} + itemLines(2)},
        {"shortcut list marked as texts, announcing over 100",
         QStringList{">SAVEACTION:QAction", "SecondaryShortCuts:$TShortCutList=500"} + itemLines(3)},
    };
    for (const Case &c : cases) {
        // A fresh window for each case, so that one case cannot cover up for another.
        TestWindow fr("FR");
        QStringList errors;
        // The button's lines come after the damaged ones; "read on" shows that the damage did not
        // stop the reader.
        const QStringList lines = QStringList{"<>ABOUTFORM:QWidget"} + c.lines
                                  + QStringList{">CLOSEBUTTON:QPushButton", "Caption:TCaption=read on"};
        EXPECT_TRUE(applyLanguageStrings(&fr.window, QString(), &lines, nullptr, &errors)) << c.name;
        // All the texts are checked for every case, not just the damaged one, so that a change to
        // the wrong component is noticed too.
        EXPECT_EQ(fr.label->text(), "Numéro") << c.name;
        EXPECT_EQ(fr.label->toolTip(), "Le numéro") << c.name;
        EXPECT_EQ(items(fr.list), QStringList({"un", "deux", "trois"})) << c.name;
        EXPECT_EQ(fr.save->shortcuts(), frenchShortcuts) << c.name;
        EXPECT_EQ(fr.button->text(), "read on") << c.name;
        EXPECT_TRUE(errors.isEmpty()) << c.name << ": " << errors.join(", ").toStdString();
    }
}

TEST(LanguageFile, OneReadingServesEveryComponentWhileAScopeLives)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("JOVpagers_EN.languagedll");
    // The wanted caption is the fourth line, behind another window's block. The last block has the
    // same header and must not be used, also when the lines come from a shared reading.
    const auto write = [&](const QString &caption) {
        ASSERT_TRUE(writeLanguageFile(fileName, {"<>OTHERFORM:QWidget", "Caption:TCaption=other",
                                                 "<>ABOUTFORM:QWidget", "Caption:TCaption=" + caption,
                                                 "<>ABOUTFORM:QWidget", "Caption:TCaption=second block"}));
    };
    write("first");
    {
        // As long as it lives, a file is read once and later calls use the same lines. It has to
        // end before a changed file can be seen, which the last lines of the test check.
        const TLanguageFileScope scope;
        TestWindow one("FR"), two("FR");
        EXPECT_TRUE(loadComponentStrings(&one.window, fileName));
        write("changed"); // a reading in the same scope does not see it
        {
            const TLanguageFileScope inner; // nested scopes share the outer one's reading
            EXPECT_TRUE(loadComponentStrings(&two.window, fileName));
        }
        EXPECT_EQ(one.window.windowTitle(), "first");
        EXPECT_EQ(two.window.windowTitle(), "first");
        QStringList lines;
        // Asking for the raw lines gets the shared reading as well: the file already says
        // "changed", but index 3 still holds "first".
        ASSERT_TRUE(readLanguageFile(fileName, lines));
        EXPECT_EQ(lines.value(3), "Caption:TCaption=first");
        // A file that cannot be read stays unread in the scope.
        EXPECT_FALSE(loadComponentStrings(&one.window, dir.filePath("missing.languagedll")));
    }
    // The next switch reads the file anew.
    TestWindow three("FR");
    EXPECT_TRUE(loadComponentStrings(&three.window, fileName));
    EXPECT_EQ(three.window.windowTitle(), "changed");
}

TEST(LanguageFile, EncodingsAreRecognised)
{
    const QString text = QStringLiteral("<>ABOUTFORM:QWidget\r\n>NUMBERLABEL:QLabel\r\nCaption:TCaption=Schließen € ok\r\n");
    // Latin-1 and Windows-1252 agree on the ß but not on the euro sign, which Latin-1 lacks. The
    // text has no question mark of its own, so replacing '?' touches only that sign.
    QByteArray cp1252 = text.toLatin1();
    cp1252.replace('?', "\x80"); // toLatin1 turns the euro sign into '?'
    const QByteArray utf8 = text.toUtf8();
    // Both start with their byte-order mark, FF FE for the low byte first and FE FF for the high
    // byte first.
    QByteArray utf16le("\xFF\xFE"), utf16be("\xFE\xFF");
    for (QChar c : text) {
        // Each QChar is one 16-bit unit, split into its two bytes. For the euro sign, 0x20AC,
        // little-endian gets AC 20 and big-endian 20 AC.
        utf16le += char(c.unicode() & 0xFF);
        utf16le += char(c.unicode() >> 8);
        utf16be += char(c.unicode() >> 8);
        utf16be += char(c.unicode() & 0xFF);
    }
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"windows-1252", cp1252},
        {"UTF-8 without a byte-order mark", utf8},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-16 little-endian", utf16le},
        {"UTF-16 big-endian", utf16be},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString fileName = dir.filePath("f.languagedll");
        QFile file(fileName);
        // The same name serves all cases. Truncating removes the longer rest of the case before,
        // and without a scope each loading reads the new content.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        TestWindow en("EN");
        EXPECT_TRUE(loadComponentStrings(&en.window, fileName)) << c.name;
        // The same text is expected from every encoding; a wrong guess would show in the ß or the
        // euro sign.
        EXPECT_EQ(en.label->text(), QString::fromUtf8("Schließen € ok")) << c.name;
    }

    // A file beyond the size bound is not read.
    const QString huge = dir.filePath("huge.languagedll");
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(utf8);
    // One byte more than 16 MiB. The file starts with the valid block from above, so it is refused
    // for its size and not for its content.
    ASSERT_TRUE(file.resize(16 * 1024 * 1024 + 1)); // sparse
    file.close();
    QStringList lines;
    EXPECT_FALSE(readLanguageFile(huge, lines));
    TestWindow en("EN");
    EXPECT_FALSE(loadComponentStrings(&en.window, huge));
}

} // namespace
