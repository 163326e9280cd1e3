// Every page's own text lists as language files hold them: a language file
// gives a list's lines by their place, so each line must land on the rows
// it names, whatever order the page's row table has.
#include "shell/gridShellPage.h"
#include "shell/pageCatalog.h"

#include "controls/JOVStringGrid.h"
#include "controls/StringsMemory.h"
#include "controls/multilanguage.h"
#include "device/constAndDef.h"
#include "pages/base/stringGridFrame.h"
#include "pages/general/musicGridFrame.h"
#include "pages/network/GPRSGridFrame.h"
#include "pages/network/dispoGridFrame.h"
#include "support/fakePageHost.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A line of a list and the rows that must show it (any one of them: rows
// that stand for one row on different models share their line).
struct MarkedLine
{
    int line;
    std::vector<std::string> rows;
};

struct ListLayout
{
    const char *page; // the catalog's name of the page
    TSoftMode model;
    const char *list;  // the list's component name
    int count;         // the lines the list holds in a language file
    std::vector<MarkedLine> marks;
    // The image where the marked lines show, when the factory image hides them.
    std::function<void(jovtest::FakePageHost &)> setup = {};
};

QString markOf(const char *list, int line)
{
    return QStringLiteral("\u00AB%1 %2\u00BB").arg(QLatin1String(list)).arg(line);
}

// The grid row of a named row: the kit's rows, or the rows that the pages
// outside the kit name.
int rowNamed(TStringGridFrame &page, const std::string &name)
{
    const int row = page.rowOf(name);
    if (row >= 0)
        return row;
    if (auto *dispo = dynamic_cast<TdispoGridFrame *>(&page))
        return dispo->dispoRow(name);
    if (dynamic_cast<TmusicGridFrame *>(&page)) {
        if (name == "standard")
            return TmusicGridFrame::rowStandard;
        if (name == "short")
            return TmusicGridFrame::rowShort;
        if (name == "titles")
            return TmusicGridFrame::rowTitles;
        if (name == "firstNotes")
            return TmusicGridFrame::firstNoteRow;
    }
    return -1;
}

// The grid rows whose cells show the text (the ring-tone page shows its
// note values by name).
std::set<int> rowsShowing(const TStringGridFrame &page, const QString &text)
{
    const TJOVStringGrid &grid = *page.Grid;
    const auto *music = dynamic_cast<const TmusicGridFrame *>(&page);
    std::set<int> rows;
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            if (grid.Cells(c, r).contains(text) || (music && music->noteCellText(c, r).contains(text)))
                rows.insert(r);
    return rows;
}

// Ring tone 1, shown first, composed and ending at its first note: its
// first note cell shows "Fin".
void ringToneEndingAtOnce(jovtest::FakePageHost &host)
{
    host.image->setUserMusicEnabled(1, true);
    TE2PMUSIC melody = host.image->getUserMusic(1);
    melody[0].note = quint8(melody[0].note & 0xF0);
    host.image->setUserMusic(1, melody);
}

const TpageCatalogLine *catalogLine(const char *page)
{
    for (const TpageCatalogLine &line : pageCatalog())
        if (line.create && qstrcmp(line.page, page) == 0)
            return &line;
    return nullptr;
}

// Each list as a language file written for the program holds it (its
// name, its count of lines, the place of each line), and the rows a few of
// its lines label.
const std::vector<ListLayout> &layouts()
{
    static const std::vector<ListLayout> cases = {
        {"GPRSGridFrame", SMVorlo4G_128, "fixedColsStrings", 61,
         {{1, {"technology", "technologyLte", "technology31"}},
          {2, {"bySerial"}},
          {13, {"unformattedSms"}},
          {18, {"sos"}},
          {23, {"sosDataSms"}},
          {24, {"sosStopByMsg"}},
          {37, {"secondType", "thirdType"}},
          {40, {"secondPort", "thirdPort"}},
          {41, {"simHeader"}},
          {49, {"dispoVector", "dispoVector3"}},
          {55, {"ackOpMode"}},
          {60, {"cradleByData"}}}},
        {"GPSGridFrame", SMVorlo3_128_3G, "fixedColsStrings", 14,
         {{0, {"gps"}}, {4, {"geofencing"}}, {7, {"majHelp"}}, {13, {"iotRefresh"}}}},
        {"beaconsFrame", SMVorloIOT, "fixedStrings", 14,
         {{1, {"patrolIdLength", "localIdLength"}},
          {4, {"patrolTimeout", "localTimeout"}},
          {6, {"patrolHeader"}},
          {11, {"filterHeader"}}}},
        {"dispoGridFrame", SMVorlo3_128_3G, "captionsStrings", 5,
         {{0, {"menuTitles"}}, {2, {"menuTitles"}}, {4, {"staffTitle"}}}},
        // Ten statuses: the statuses' title is the list's (above ten an
        // application text with the range replaces it).
        {"dispoGridFrame", SMVorlo3r1, "captionsStrings", 5, {{1, {"statusHeader"}}}},
        {"configGenGridFrame", SMVorloWPr2, "fixedColsStrings", 57,
         {{0, {"keepLastMessages"}},
          {14, {"flexHeader"}},
          {15, {"speed"}},
          {22, {"errorRejection"}},
          {27, {"alertDuration"}},
          {42, {"lowBattHeader"}},
          {48, {"lowBattStart"}},
          {56, {"quietStop"}}}},
        {"enabledMenusGridFrame", SMVorloWPr2, "fixedColsStrings", 38,
         {{0, {"identsByUser"}}, {19, {"contrastUser"}}, {33, {"serialNumber"}}, {36, {"contrastTech"}}, {37, {"fastGroup"}}}},
        {"serialTransmissionGridFrame", SMVorloWPr2, "fixedColsStrings", 18,
         {{3, {"minSize"}}, {4, {"contentHeader"}}, {13, {"uartHeader"}}, {17, {"parity"}}}},
        {"musicGridFrame", SMVorloVesk, "constStrings", 8,
         {{0, {"titles"}}, {4, {"short"}}, {5, {"standard"}}}},
        {"musicGridFrame", SMVorloVesk, "notesNamesStrings", 14, {{0, {"firstNotes"}}}, ringToneEndingAtOnce},
        {"VeskIOTPocsagParamGenFrame", SMVorloIOT, "fixedColsStrings", 13,
         {{0, {"header"}}, {2, {"frequency"}}, {9, {"groupTimeout"}}, {12, {"receiveTime"}}}},
        {"loraFrame", SMVorloIOT, "fixedRowsStrings", 15,
         {{0, {"port"}}, {1, {"withAck"}}, {2, {"params"}}, {11, {"staticHeader"}}, {12, {"dynamicHeader"}}}},
        {"bluetoothFrame", SMVorloIOT, "fixedRowsStrings", 1, {{0, {"id"}}}},
        {"OtaFunctionsFrame", SMVorloIOT, "lockingLabels", 6,
         {{0, {"lockHeader"}}, {2, {"lockCommand"}}, {3, {"timeHeader"}}, {5, {"ringDuration"}}}},
    };
    return cases;
}

TEST(PageLanguageLayout, EachMarkedLineOfALanguageFileLandsOnItsRows)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const ListLayout &layout : layouts()) {
        SCOPED_TRACE(std::string(layout.page) + " " + layout.list);
        const TpageCatalogLine *line = catalogLine(layout.page);
        ASSERT_NE(line, nullptr);
        jovtest::FakePageHost host(layout.model);
        if (layout.setup)
            layout.setup(host);
        QWidget owner;
        std::unique_ptr<TshellPage> shellPage(line->create(host, &owner));
        auto *page = dynamic_cast<TStringGridFrame *>(shellPage->pageWidget());
        ASSERT_NE(page, nullptr);
        // The main window names its pages after their catalog lines.
        page->setObjectName(QLatin1String(layout.page));

        // The list's block as a language file written for the program
        // holds it: its lines counted, a few of them given.
        QStringList lines = {QStringLiteral("<>") + page->objectName().toUpper() + u':' + componentClassName(page),
                             u'>' + QString::fromLatin1(layout.list).toUpper() + QStringLiteral(":TStringsMemory"),
                             QStringLiteral("contenu:$TStrings=%1").arg(layout.count)};
        for (const MarkedLine &mark : layout.marks)
            lines << QStringLiteral("*%1*").arg(mark.line) + markOf(layout.list, mark.line);
        const QString file = folder.filePath(QStringLiteral("%1_%2.languagedll").arg(layout.page, layout.list));
        ASSERT_TRUE(writeLanguageFile(file, lines));

        shellPage->loadLanguage(file);
        shellPage->initGrid();
        for (const MarkedLine &mark : layout.marks) {
            SCOPED_TRACE(mark.line);
            std::set<int> expected;
            for (const std::string &name : mark.rows) {
                const int row = rowNamed(*page, name);
                EXPECT_GE(row, 0) << name;
                expected.insert(row);
            }
            const std::set<int> shown = rowsShowing(*page, markOf(layout.list, mark.line));
            EXPECT_FALSE(shown.empty()) << "the line lands on no row";
            for (int row : shown)
                EXPECT_TRUE(expected.count(row)) << "the line lands on row " << row;
        }
    }
}

// The data-network page's preset panel has its caption apart from the row
// labels, in a line of its own (the panel's, ApnImagesPanel): a language
// file holds the page's 61 row labels and the caption, and each lands in its
// place; the page writes the caption there too.
TEST(PageLanguageLayout, DataNetworkPresetCaptionHasALineOfItsOwn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const TpageCatalogLine *line = catalogLine("GPRSGridFrame");
    ASSERT_NE(line, nullptr);
    jovtest::FakePageHost host(SMVorlo4G_128);
    QWidget owner;
    std::unique_ptr<TshellPage> shellPage(line->create(host, &owner));
    auto *page = dynamic_cast<TGPRSGridFrame *>(shellPage->pageWidget());
    ASSERT_NE(page, nullptr);
    page->setObjectName(QStringLiteral("GPRSGridFrame"));
    ASSERT_NE(page->fixedColsStrings, nullptr);
    EXPECT_EQ(page->fixedColsStrings->contenu().size(), 61);
    EXPECT_EQ(page->ApnImagesCaption->text(), QStringLiteral("Points d'acc\u00e8s pr\u00e9d\u00e9finis"));

    const QString caption = QStringLiteral("\u00ABcaption\u00BB");
    const QStringList lines = {QStringLiteral("<>GPRSGRIDFRAME:") + componentClassName(page),
                               QStringLiteral(">FIXEDCOLSSTRINGS:TStringsMemory"),
                               QStringLiteral("contenu:$TStrings=61"),
                               QStringLiteral("*60*") + markOf("fixedColsStrings", 60),
                               QStringLiteral(">APNIMAGESPANEL:TPanel"),
                               QStringLiteral("Caption:TCaption=") + caption};
    const QString file = folder.filePath(QStringLiteral("presetCaption.languagedll"));
    ASSERT_TRUE(writeLanguageFile(file, lines));
    shellPage->loadLanguage(file);
    shellPage->initGrid();
    EXPECT_EQ(page->ApnImagesCaption->text(), caption);
    EXPECT_EQ(page->Grid->Cells(0, page->rowOf("cradleByData")), markOf("fixedColsStrings", 60));
    QStringList search;
    page->initStringlistForTextSearch(search);
    EXPECT_TRUE(search.contains(caption));

    // The page's own block holds the caption in the panel's section.
    QStringList written;
    saveComponentStrings(page, &written);
    const qsizetype section = written.indexOf(QStringLiteral(">APNIMAGESPANEL:") + componentClassName(page->ApnImagesPanel));
    ASSERT_GE(section, 0) << written.join(u'\n').toStdString();
    EXPECT_EQ(written.value(section + 1), QStringLiteral("Caption:TCaption=") + caption);

    // A file without the caption's line leaves it in French.
    const QString without = folder.filePath(QStringLiteral("noCaption.languagedll"));
    ASSERT_TRUE(writeLanguageFile(without, lines.mid(0, 4)));
    shellPage->loadLanguage(without);
    EXPECT_EQ(page->ApnImagesCaption->text(), QStringLiteral("Points d'acc\u00e8s pr\u00e9d\u00e9finis"));
}

} // namespace
