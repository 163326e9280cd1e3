// The BLE beacons page on real images: the voltage of the low-battery
// alert, the outdoor network switched off by ID 255, the patrol beacon in
// use exactly while one of its vectors has a transport, its ID range with
// and without the Quilmar plug-in, the Eddystone filters, and the folding
// groups (which never show the vectors' hidden rows).
#include "networkTestUtils.h"

#include "support/pageSweep.h"
#include "support/rangeHint.h"
#include "support/userInput.h"

#include "controls/JOVButtonedEdit.h"
#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "device/vorloSTM32Map.h"
#include "pages/network/beacons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using jovtest::FakePageHost;
using networktest::PageRig;

namespace {

// Column 0 holds the row's label, so values start at column 1. Most helpers below take this as
// their default column.
constexpr int valueCol = 1;
// Holds the second cell of a row that has two values: the upper bound of "idRange" and the text of
// a filter.
constexpr int besideCol = 2;
// Stands in both bounds of the patrol ID range when no range is in use. It is 65535, well past the
// highest bound the editor takes, 511.
constexpr quint16 noBound = 0xFFFF;

// Row names of the foldable headers, walked by the folding test. A group added to the page is
// checked there once its header is listed here.
const char *const groupNames[] = {"outdoorHeader", "lowBattHeader", "patrolHeader",
                                  "localHeader",   "ackHeader",     "filterHeader"};

// Gives one patrol vector a transport, or takes it away with Iot_t_disabled. num counts from 0
// while the row names count from 1, so messages[1] is shown by the rows "patrol.vector2.".
void setPatrolVector(TVorloE2P &e, int num, TIot_vectorType type)
{
    // The whole record is read, changed and written back, so the other vector and the beacon's own
    // fields keep their values. The beacon's enabled flag is not brought into step here.
    T_IoTbeacom_ronde ronde = e.baliseRonde();
    ronde.messages[num].theType = type;
    ronde.messages[num].recipientindex = 0; // the factory image names recipient 1
    ronde.messages[num].format = IotFmtUTF8;
    e.setBaliseRonde(ronde);
}

// Builds a rig setup that sets the plug-in flag first and then runs the test's own setup. Both
// arguments are captured by value, since the returned function outlives this call.
std::function<void(FakePageHost &)> withQuilmar(bool on, std::function<void(FakePageHost &)> more = {})
{
    return [on, more](FakePageHost &h) {
        // The flag is written in both cases, so a test does not depend on the host's default.
        h.flags[TFeatureFlag::QuilmarOk] = on;
        if (more)
            more(h);
    };
}

// Drives the page by row name instead of row number, so the tests survive a change in the row
// order. The ASSERT checks in these helpers leave the helper alone; the calling test goes on after
// them.
struct BeaconsRig : PageRig<TbeaconsFrame>
{
    // The setup goes to the base class, and the grid is filled in the body, so what a test puts in
    // the image or the flags is there before the first fill.
    explicit BeaconsRig(TSoftMode model, const std::function<void(FakePageHost &)> &setup = {})
        : PageRig(model, setup)
    {
        // As the main window does: the groups reset at the model change,
        // then the page shown.
        page->initGroupedRows();
        // Fills the rows from the image. Tests that later write to the image directly have to call
        // this again before they look at cells or marks.
        page->initGrid();
    }
    int row(const std::string &name) const
    {
        // An unknown name fails the test without stopping it, and the negative row is still
        // returned to the caller.
        const int r = page->rowOf(name);
        EXPECT_GE(r, 0) << name;
        return r;
    }
    bool isShown(const std::string &name) const { return shown(row(name)); }
    bool disabled(const std::string &name) const { return page->isRowDisabled(row(name)); }
    // A mark counts only on an enabled row. A disabled row therefore reads as unmarked whatever
    // its cell holds, which is what the tests expect of settings that are not in use.
    bool marked(const std::string &name, int col = valueCol) const
    {
        return page->isCellMarked(col, row(name)) && !page->isRowDisabled(row(name));
    }
    QString value(const std::string &name, int col = valueCol) const { return cell(col, row(name)); }
    void unfold(const char *header)
    {
        // Clicking an open header would fold it, so the click is made only when the group is
        // folded. Calling this on an open group changes nothing.
        if (page->isGroupFolded(row(header)))
            click(valueCol, row(header));
        ASSERT_FALSE(page->isGroupFolded(row(header))) << header;
    }
    // A Boolean cell toggles at the click (nothing stays open).
    void toggle(const std::string &name)
    {
        // The cell's text is compared before and after, so a click that was ignored, as on a
        // disabled row, is reported here and not by some later check.
        const QString before = value(name);
        click(valueCol, row(name));
        EXPECT_NE(value(name), before) << name << " did not toggle";
    }
    // Opens the cell's editor by a click, replaces its text and ends with the key: Return to
    // store, Escape to give up. The range check is left to the page, so a refused text shows as an
    // unchanged image.
    void type(const std::string &name, const QString &text, int col = valueCol, int key = Qt::Key_Return)
    {
        ASSERT_TRUE(click(col, row(name)) && editorOpen()) << name;
        retype(text, key);
    }
    // Types into the voltage editor, then presses the key.
    void typeVolts(const QString &text, int key = Qt::Key_Return)
    {
        // The voltage has its own editor, floatEdit, so the text goes to it directly. With an
        // empty text the key is pressed on the emptied editor, which is how the refusal of an
        // empty level is tested.
        ASSERT_TRUE(click(valueCol, row("lowBattLevel")));
        TJOVFloatEdit *edit = page->floatEdit;
        ASSERT_TRUE(edit->isVisible());
        jovtest::eraseWithKeys(edit);
        jovtest::typeTo(edit, text);
        jovtest::keyTo(edit, key);
    }
    // Chooses line `line` of a vector's recipient list.
    void chooseRecipient(const std::string &prefix, int line)
    {
        ASSERT_TRUE(click(valueCol, row(prefix + "recipient")));
        ASSERT_TRUE(page->aListBox->isVisible());
        ASSERT_LT(line, page->aListBox->count());
        page->aListBox->setItemIndex(line);
        // The list's handler is called directly, with the list as its sender, in place of a mouse
        // click on the line.
        page->aListBox->OnClick(page->aListBox);
    }
};

// The image keeps the level in tenths of a volt, and the cell shows that raw number. Only the
// editor speaks volts: 32 in the image opens as 3.2, and 2.6 typed is stored as 26.
TEST(BeaconsPage, LowBatteryLevelIsTypedInVolts)
{
    BeaconsRig rig(SMVorloIOT, [](FakePageHost &h) { h.image->setBeaconsLowBatt(32); });
    rig.unfold("lowBattHeader");
    EXPECT_EQ(rig.value("lowBattLevel"), "32");
    // The editor opens on the volts with their one decimal.
    ASSERT_TRUE(rig.click(valueCol, rig.row("lowBattLevel")));
    // The separator is taken from the locale, so the check holds where the editor writes "3,2" as
    // well as where it writes "3.2".
    EXPECT_EQ(rig.page->floatEdit->text(), QStringLiteral("3") + TJOVcustomFloatEdit::localeDecimalSeparator() + QStringLiteral("2"));
    // Closes the editor without storing, so that typeVolts opens a fresh one by its own click.
    rig.page->hideActiveCtrl();

    rig.typeVolts(QStringLiteral("3"));
    // A whole number is scaled like the others: 3 V becomes 30, not 3.
    EXPECT_EQ(rig.image().BeaconsLowBatt(), 30);
    EXPECT_TRUE(rig.host.modified);
    // Either decimal separator.
    rig.typeVolts(QStringLiteral("2.6"));
    EXPECT_EQ(rig.image().BeaconsLowBatt(), 26);
    rig.typeVolts(QStringLiteral("3,4"));
    EXPECT_EQ(rig.image().BeaconsLowBatt(), 34);
    // Each value lies just outside the limits, 24 under 25 and 36 over 35, and the last is an
    // emptied editor. The 34 stored before has to survive all three.
    for (const QString &refused : {QStringLiteral("2.4"), QStringLiteral("3.6"), QString()}) {
        SCOPED_TRACE(refused.toStdString());
        rig.typeVolts(refused);
        EXPECT_EQ(rig.image().BeaconsLowBatt(), 34);
    }
    // 2.5 V is the lowest valid level, so nothing but the Escape key explains why 34 stays.
    rig.typeVolts(QStringLiteral("2.5"), Qt::Key_Escape);
    EXPECT_EQ(rig.image().BeaconsLowBatt(), 34) << "Escape stores nothing";
    EXPECT_FALSE(rig.page->floatEdit->isVisible());

    // A stored level outside 2.5 .. 3.5 V is marked and fails the check.
    rig.image().setBeaconsLowBatt(24);
    // The level was written behind the page's back, past the editor's check. The new fill is what
    // makes the grid read it and mark it.
    rig.page->initGrid();
    EXPECT_TRUE(rig.marked("lowBattLevel"));
    EXPECT_FALSE(rig.page->testParams(false));
}

// What the level cannot take turns the voltage editor red with white
// text and is told while it is typed; Return then stores nothing (an
// emptied editor is no 0 V).
TEST(BeaconsPage, VoltageEditorTurnsRedOnWhatTheLevelCannotTake)
{
    BeaconsRig rig(SMVorloIOT, [](FakePageHost &h) { h.image->setBeaconsLowBatt(32); });
    rig.unfold("lowBattHeader");
    const QString separator(TJOVcustomFloatEdit::localeDecimalSeparator());
    struct Case
    {
        QString typed;
        bool valid;
    };
    // The refused values sit one tenth outside each limit, or hold no number at all. The accepted
    // ones include both limits, 2.5 and 3.5, so a check that shuts out the limits themselves fails
    // here.
    const Case cases[] = {
        {QStringLiteral("3.6"), false}, {QStringLiteral("2.4"), false}, {QStringLiteral("9"), false},
        {QString(), false},             {QStringLiteral("."), false},   {QStringLiteral("2.5"), true},
        {QStringLiteral("3,5"), true},  {QStringLiteral("3"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("typed \"" + c.typed.toStdString() + "\"");
        // An accepted case stores its own level, so each round starts again from 32. That makes 32
        // a sure sign that a refused text was not stored.
        rig.image().setBeaconsLowBatt(32);
        rig.page->initGrid();
        ASSERT_TRUE(rig.click(valueCol, rig.row("lowBattLevel")));
        TJOVFloatEdit *edit = rig.page->floatEdit;
        ASSERT_TRUE(edit->isVisible());
        jovtest::eraseWithKeys(edit);
        jovtest::typeTo(edit, c.typed);
        // The colours and the balloon are read before Return, while the editor is still open,
        // because closing it clears the refusal.
        const QColor background = edit->palette().color(QPalette::Base);
        if (c.valid) {
            EXPECT_NE(background, QColor(Qt::red));
            EXPECT_TRUE(rig.host.balloon.isEmpty()) << rig.host.balloon.toStdString();
        } else {
            EXPECT_EQ(background, QColor(Qt::red)) << "the editor is not red";
            EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::white));
            EXPECT_FALSE(rig.host.balloon.isEmpty()) << "the refusal is not told";
        }
        jovtest::keyTo(edit, Qt::Key_Return);
        EXPECT_FALSE(edit->isVisible());
        // Only the refused cases look at the image here; storing a valid level is checked in
        // LowBatteryLevelIsTypedInVolts.
        if (!c.valid)
            EXPECT_EQ(rig.image().BeaconsLowBatt(), 32) << "a refused level was stored";
        // This holds for the refused texts too: once the editor is closed, neither the error state
        // nor the message may be left behind.
        EXPECT_FALSE(rig.page->isErrorSignaled()) << "the refusal outlives the editor";
        EXPECT_TRUE(rig.host.balloon.isEmpty()) << "the balloon outlives the editor";
    }
}

// The voltage editor is as high as its row (the bar below stays in view),
// and shows its help once emptied.
TEST(BeaconsPage, VoltageEditorFitsItsRowAndShowsItsHelp)
{
    BeaconsRig rig(SMVorloIOT);
    rig.unfold("lowBattHeader");
    const int row = rig.row("lowBattLevel");
    ASSERT_TRUE(rig.click(valueCol, row));
    TJOVFloatEdit *edit = rig.page->floatEdit;
    // The click may scroll or lay out nothing else: the editor's height is compared with the row,
    // and its bottom edge with the cell's own rectangle.
    EXPECT_EQ(edit->height(), rig.page->Grid->RowHeights(row));
    EXPECT_LE(edit->geometry().bottom(), rig.page->Grid->CellRect(valueCol, row).bottom())
        << "the editor covers the row below";

    jovtest::eraseWithKeys(edit);
    rig.page->Grid->setFocus(); // the help shows while the editor has not the focus
    ASSERT_FALSE(edit->hasFocus());
    const QImage picture = edit->grab().toImage();
    // An emptied editor turns red, so its background is read from the palette after the keys and
    // not taken to be white.
    const QRgb background = edit->palette().color(QPalette::Base).rgb();
    int ink = 0; // inside the editor, away from any frame
    // The editor holds no text at this point, so the pixels that differ from the background come
    // from the help. Three pixels are skipped on each side to leave out a frame.
    for (int y = 3; y < picture.height() - 3; ++y)
        for (int x = 3; x < picture.width() - 3; ++x)
            if (picture.pixel(x, y) != background)
                ++ink;
    // The threshold leaves room for a few stray pixels; a drawn line of text has far more than 20.
    EXPECT_GT(ink, 20) << "the emptied editor shows no help";
}

// An outdoor network in use: identifier 12, 40 mn indoors, -70 dBm.
void outdoorNetworkInUse(FakePageHost &h)
{
    // 12 lies in 1 to 99 and is not 255, so the page takes the network as used and its rows are
    // open to editing.
    h.image->setBeaconExtOutdoorNetworkID(12);
    h.image->setBeaconExtIndoorTimeout(40);
    h.image->setBeaconExtMinlevel(-70);
}

// A level and a delay carry their unit in their cell ("-70 dBm", "40 mn");
// nothing is drawn beside them.
// "Modes de signalisation" heads the patrol's signals as a vector header:
// its title over columns 1 and 2, its label cell left blank.
TEST(BeaconsPage, SignalModesIsAVectorHeader)
{
    BeaconsRig rig(SMVorloIOT);
    rig.unfold("patrolHeader");
    const int row = rig.row("signalHeader");
    ASSERT_TRUE(rig.isShown("signalHeader"));
    // The grid's colour constant is in blue-green-red order and has to be converted before it is
    // compared with a QColor.
    const QColor header = colorFromBGR(TStringGridFrame::headerColour);
    EXPECT_EQ(jovtest::captionInk(*rig.page, row, 0).fill, QColor(Qt::white)) << "the label cell is not blank";
    for (int col : {1, 2})
        EXPECT_EQ(jovtest::captionInk(*rig.page, row, col).fill, header) << col;
}

// The text drawn in a cell is not read back but measured: the width of its ink has to match the
// width of the expected text, unit included.
TEST(BeaconsPage, UnitsStandInTheValueCells)
{
    BeaconsRig rig(SMVorloIOT, outdoorNetworkInUse);
    rig.unfold("outdoorHeader");
    const QFontMetrics metrics(rig.page->Grid->font());
    for (const auto &[name, drawn] : {std::pair{"minLevel", QStringLiteral("-70 dBm")}, std::pair{"indoorTimeout", QStringLiteral("40 mn")}}) {
        SCOPED_TRACE(name);
        const auto [first, last] = jovtest::inkColumns(*rig.page, valueCol, rig.row(name));
        // A negative first column means that the cell has no ink; the check beside the value below
        // relies on the same rule.
        ASSERT_GE(first, 0);
        // The ink is a little narrower than the font's advance width, hence the 4 pixels of
        // tolerance. A value drawn without its unit would miss by much more.
        EXPECT_LE(std::abs(last - first + 1 - metrics.horizontalAdvance(drawn)), 4) << "not drawn as " << drawn.toStdString();
        EXPECT_LT(jovtest::inkColumns(*rig.page, valueCol + 1, rig.row(name)).first, 0) << "something drawn beside the value";
    }
}

// The identifier doubles as the switch: unticking stores 255 in it and leaves the delay and the
// level as they were, so both are still there if the network is used again.
TEST(BeaconsPage, OutdoorNetworkIsSwitchedOffByIdentifier255)
{
    BeaconsRig rig(SMVorloIOT, outdoorNetworkInUse);
    rig.unfold("outdoorHeader");
    // A ticked Boolean cell holds some text and an unticked one is empty; the tests tell the two
    // apart that way.
    EXPECT_FALSE(rig.value("outdoorUsed").isEmpty());
    // Changes the level from the -70 of the setup, so the check after the untick proves that the
    // typed value is kept.
    rig.type("minLevel", QStringLiteral("-90"));
    EXPECT_EQ(rig.image().BeaconExtMinlevel(), -90);

    rig.toggle("outdoorUsed");
    EXPECT_EQ(rig.image().BeaconExtOutdoorNetworkID(), 255);
    EXPECT_EQ(rig.image().BeaconExtIndoorTimeout(), 40);
    EXPECT_EQ(rig.image().BeaconExtMinlevel(), -90);
    for (const char *name : {"outdoorId", "indoorTimeout", "minLevel"}) {
        EXPECT_TRUE(rig.disabled(name)) << name;
        // The helper's click returns false when the page opens nothing, as on these disabled rows.
        EXPECT_FALSE(rig.click(valueCol, rig.row(name))) << name;
    }
    // The argument true includes the outdoor rows in the check, which is the case where a 255
    // could be taken for an error.
    EXPECT_TRUE(rig.page->testParams(true)) << "an unused network's 255 is no fault";
}

// Ticked while the identifier is the unused 255, the network is not given
// one: 255 stays shown and stored, marked with its range, until the user
// types the network; the program and save commands wait for it.
TEST(BeaconsPage, TickingTheOutdoorNetworkLetsTheUserChooseIt)
{
    BeaconsRig rig(SMVorloIOT, [](FakePageHost &h) { h.image->setBeaconExtOutdoorNetworkID(255); });
    rig.unfold("outdoorHeader");
    ASSERT_TRUE(rig.value("outdoorUsed").isEmpty());
    TJOVStringGrid &grid = *rig.page->Grid;
    // After this click the tick and the image disagree on purpose: the cell is ticked while the
    // image still holds 255. The tick is thus kept by the page until a network is typed.
    jovtest::clickAt(grid.viewport(), grid.CellRect(valueCol, rig.row("outdoorUsed")).center());
    EXPECT_FALSE(rig.value("outdoorUsed").isEmpty()) << "the tick did not take";
    EXPECT_EQ(rig.image().BeaconExtOutdoorNetworkID(), 255) << "a network chosen for the user";
    EXPECT_EQ(rig.value("outdoorId"), QStringLiteral("255"));
    EXPECT_FALSE(rig.disabled("outdoorId"));
    EXPECT_TRUE(rig.marked("outdoorId"));
    // The hint the grid shows over the marked cell.
    struct HintOf : TbeaconsFrame
    {
        using TbeaconsFrame::GridShowHint;
    };
    TbeaconsFrame &page = *rig.page;
    // The using-declaration in HintOf opens access to the member, but the pointer still has the
    // base class's type. It can therefore be called on the real page, which is no HintOf.
    EXPECT_EQ((page.*(&HintOf::GridShowHint))(valueCol, rig.row("outdoorId")), jovtest::rangeHint(1, 99));
    // The 255 that was no fault while the network was unticked is one now, since the tick asks for
    // an identifier from 1 to 99.
    EXPECT_FALSE(rig.page->testParams(true));

    rig.type("outdoorId", QStringLiteral("7"));
    EXPECT_EQ(rig.image().BeaconExtOutdoorNetworkID(), 7);
    EXPECT_FALSE(rig.marked("outdoorId"));
    EXPECT_TRUE(rig.page->testParams(true));

    // Unticked again: 255, nothing marked.
    rig.toggle("outdoorUsed");
    EXPECT_EQ(rig.image().BeaconExtOutdoorNetworkID(), 255);
    EXPECT_FALSE(rig.marked("outdoorId"));
    EXPECT_TRUE(rig.page->testParams(true));
}

// testParams(true) includes the outdoor network's rows and testParams(false) passes over them. The
// fault is the same in both calls; only the argument differs.
TEST(BeaconsPage, OutdoorRowsAreCheckedOnlyWhenAsked)
{
    BeaconsRig rig(SMVorloIOT, [](FakePageHost &h) {
        // The network has to be in use, here with identifier 5, or its rows would be disabled and
        // the delay of 0 would not be marked.
        h.image->setBeaconExtOutdoorNetworkID(5);
        h.image->setBeaconExtIndoorTimeout(0); // below 1
    });
    EXPECT_TRUE(rig.marked("indoorTimeout"));
    EXPECT_FALSE(rig.page->testParams(true));
    // The main window's check leaves these rows and their marks alone.
    EXPECT_TRUE(rig.page->testParams(false));
    // The check that skips these rows must not clear their marks either, or the user would lose
    // sight of the fault.
    EXPECT_TRUE(rig.marked("indoorTimeout"));
}

// Whether the beacon is in use follows from its two vectors, not from the stored enabled flag.
// Choosing a recipient writes the vector and the flag together.
TEST(BeaconsPage, PatrolBeaconIsInUseExactlyWhileAVectorHasATransport)
{
    BeaconsRig rig(SMVorloIOT, [](FakePageHost &h) {
        setPatrolVector(*h.image, 0, Iot_t_disabled);
        setPatrolVector(*h.image, 1, Iot_t_disabled);
        T_IoTbeacom_ronde ronde = h.image->baliseRonde();
        // The image claims a beacon in use although both vectors are disabled. The page has to go
        // by the vectors, so the rows below are disabled despite this flag.
        ronde.beacon.enabled = true; // out of step with its vectors
        ronde.beacon.idLength = 0;   // out of 1 .. 9
        h.image->setBaliseRonde(ronde);
    });
    rig.unfold("patrolHeader");
    const std::vector<const char *> patrolRows = {"patrolIdLength", "patrolLevel", "patrolTimeout",
                                                  "patrolRing",     "patrolVibrator", "patrolLed"};
    for (const char *name : patrolRows)
        EXPECT_TRUE(rig.disabled(name)) << name;
    // The ID length of 0 is already wrong here, but it is not marked or checked while the beacon
    // is unused.
    EXPECT_FALSE(rig.marked("patrolIdLength"));
    EXPECT_TRUE(rig.page->testParams(false)) << "an unused patrol beacon is not checked";

    // One vector with a transport is enough: vector 1 stays disabled.
    rig.chooseRecipient("patrol.vector2.", 1);
    EXPECT_NE(rig.image().baliseRonde().messages[1].theType, Iot_t_disabled);
    EXPECT_TRUE(bool(rig.image().baliseRonde().beacon.enabled));
    for (const char *name : patrolRows)
        EXPECT_FALSE(rig.disabled(name)) << name;
    // The length of 0 was kept all along, so its mark appears as soon as the beacon comes into
    // use, and the check then fails.
    EXPECT_TRUE(rig.marked("patrolIdLength"));
    EXPECT_FALSE(rig.page->testParams(false));

    rig.chooseRecipient("patrol.vector2.", 0);
    EXPECT_FALSE(bool(rig.image().baliseRonde().beacon.enabled));
    EXPECT_TRUE(rig.disabled("patrolIdLength"));
    EXPECT_TRUE(rig.page->testParams(false));

    // The signalling switches store the inverse flags.
    setPatrolVector(rig.image(), 0, Iot_t_POCSAG);
    // The vector was changed in the image directly, so the page has to read it again before the
    // beacon's rows can be clicked.
    rig.page->initGrid();
    rig.toggle("patrolVibrator");
    // The cell says "vibrator on" while the record says "no vibrator", so unticking the cell sets
    // the flag. The ring's flag next to it must not move.
    EXPECT_TRUE(bool(rig.image().baliseRonde().beacon.noVibrator));
    EXPECT_FALSE(bool(rig.image().baliseRonde().beacon.noRing));
    EXPECT_EQ(rig.image().baliseRonde().messages[0].theType, Iot_t_POCSAG) << "the record is written whole";
}

// Without the plug-in the range rows are hidden, so the user could not see or remove a stored
// range. Loading leaves it alone, and the first write from the page sets both bounds to 65535.
TEST(BeaconsPage, WithoutQuilmarEveryWriteDropsThePatrolIdRange)
{
    BeaconsRig rig(SMVorloIOT, withQuilmar(false, [](FakePageHost &h) {
                       h.image->setEddystoneRoundIDinf(3);
                       h.image->setEddystoneRoundIDsup(7);
                   }));
    for (const char *hidden : {"idRangeUsed", "idRange", "ackHeader", "ackLimit", "ackSend"})
        EXPECT_FALSE(rig.isShown(hidden)) << hidden;
    EXPECT_EQ(rig.image().EddystoneRoundIDinf(), 3) << "showing the page writes nothing";

    rig.unfold("localHeader");
    // Any setting would do for this: the localisation beacon has nothing to do with the patrol
    // range, yet writing it clears the range.
    rig.toggle("localUsed");
    EXPECT_EQ(rig.image().EddystoneRoundIDinf(), noBound);
    EXPECT_EQ(rig.image().EddystoneRoundIDsup(), noBound);
}

// Walks the range through its whole life: absent, ticked, typed, refused, stored wrong, and
// unticked again.
TEST(BeaconsPage, QuilmarPatrolIdRange)
{
    BeaconsRig rig(SMVorloIOT, withQuilmar(true, [](FakePageHost &h) {
                       // A vector with a transport puts the patrol beacon in use, so the ID range
                       // is tested on a working beacon.
                       setPatrolVector(*h.image, 0, Iot_t_POCSAG);
                       h.image->setEddystoneRoundIDinf(noBound);
                       h.image->setEddystoneRoundIDsup(noBound);
                   }));
    rig.unfold("patrolHeader");
    ASSERT_TRUE(rig.isShown("idRangeUsed"));
    EXPECT_TRUE(rig.value("idRangeUsed").isEmpty());
    EXPECT_TRUE(rig.disabled("idRange"));
    EXPECT_TRUE(rig.page->testParams(false)) << "no range: 65535 is no fault";

    rig.toggle("idRangeUsed");
    // Ticking replaces 65535 by 0 in both bounds, a valid range from 0 to 0 that the user then
    // widens.
    EXPECT_EQ(rig.image().EddystoneRoundIDinf(), 0);
    EXPECT_EQ(rig.image().EddystoneRoundIDsup(), 0);
    EXPECT_FALSE(rig.disabled("idRange"));

    // The lower bound goes first, while the upper one is still 0, so 20 has to be accepted
    // although it is above it. The order matters the other way round: the upper editor refuses a
    // value below the lower bound.
    rig.type("idRange", QStringLiteral("20"));
    rig.type("idRange", QStringLiteral("100"), besideCol);
    EXPECT_EQ(rig.image().EddystoneRoundIDinf(), 20);
    EXPECT_EQ(rig.image().EddystoneRoundIDsup(), 100);
    EXPECT_EQ(rig.value("idRange", besideCol), "100");
    // The upper bound below the lower one, or past 511: refused by the editor.
    for (const QString &refused : {QStringLiteral("19"), QStringLiteral("512")}) {
        rig.type("idRange", refused, besideCol);
        EXPECT_EQ(rig.image().EddystoneRoundIDsup(), 100) << refused.toStdString();
    }
    // Stored so all the same: marked.
    rig.image().setEddystoneRoundIDsup(10);
    rig.page->initGrid();
    // With 20 and 10 stored, the mark goes to the upper bound alone; the lower one is within its
    // own limits.
    EXPECT_TRUE(rig.marked("idRange", besideCol));
    EXPECT_FALSE(rig.marked("idRange"));
    EXPECT_FALSE(rig.page->testParams(false));

    // Unticked: both bounds back to 65535.
    rig.toggle("idRangeUsed");
    EXPECT_EQ(rig.image().EddystoneRoundIDinf(), noBound);
    EXPECT_EQ(rig.image().EddystoneRoundIDsup(), noBound);
    EXPECT_TRUE(rig.page->testParams(false));
}

// The list's position and the stored code are translated into each other by a table that depends
// on the plug-in. An index has no meaning without that flag: 'D' is at 2 without Quilmar and at 3
// with it.
TEST(BeaconsPage, EddystoneTypeTable)
{
    struct Case
    {
        bool quilmar;
        // The stored codes in list order; some are letters and some are small numbers.
        std::vector<int> codes;
    };
    const Case cases[] = {{false, {0, 'A', 'D'}}, {true, {0, 'A', 2, 'D', 8, 'L'}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quilmar);
        for (int i = 0; i < int(c.codes.size()); ++i) {
            // Both directions are checked at each position, so code and index have to be exact
            // inverses.
            EXPECT_EQ(TbeaconsFrame::eddystoneTypeCode(c.quilmar, i), c.codes[i]) << i;
            EXPECT_EQ(TbeaconsFrame::eddystoneTypeIndex(c.quilmar, c.codes[i]), i) << i;
        }
        // One position past the end, and a code that is not in the table, both give 255 as "none".
        EXPECT_EQ(TbeaconsFrame::eddystoneTypeCode(c.quilmar, int(c.codes.size())), 255);
        EXPECT_EQ(TbeaconsFrame::eddystoneTypeIndex(c.quilmar, 'Z'), 255);
    }
    EXPECT_EQ(TbeaconsFrame::eddystoneTypeIndex(false, 8), 255) << "ACK needs Quilmar";
}

// The same image is shown with and without the plug-in. The filters are chosen so that one is
// valid, one lacks its text, and one has a type that only Quilmar offers.
TEST(BeaconsPage, EddystoneFilters)
{
    const auto filters = [](FakePageHost &h) {
        h.image->setEddystoneMask(0, T_EddystoneMask{QByteArray("AB12"), 'A'});
        h.image->setEddystoneMask(1, T_EddystoneMask{QByteArray(), 'D'}); // in use without a text
        h.image->setEddystoneMask(2, T_EddystoneMask{QByteArray("X"), 8});  // ACK: Quilmar only
    };
    for (bool quilmar : {false, true}) {
        SCOPED_TRACE(quilmar);
        BeaconsRig rig(SMVorloIOT, withQuilmar(quilmar, filters));
        // Stops early if the image did not keep the filters, since the checks that follow would
        // mean nothing.
        ASSERT_EQ(rig.image().getEddystoneMask(0).atype, 'A') << "the model keeps filters";
        rig.unfold("filterHeader");
        EXPECT_EQ(rig.value("filter1", besideCol), "AB12");
        EXPECT_FALSE(rig.marked("filter1")) << "patrol beacon type";
        EXPECT_TRUE(rig.marked("filter2", besideCol)) << "a type without its text";
        // Type 8 is in the table with the plug-in and not without it, so the same stored filter is
        // marked in one pass and clean in the other.
        EXPECT_EQ(rig.marked("filter3"), !quilmar) << "ACK type";
        // Fails in both passes, because filter 2 lacks its text whatever the plug-in.
        EXPECT_FALSE(rig.page->testParams(false));
        // An unused filter's text is greyed.
        bool disabled = false;
        // The handler is asked about this one cell, because only the text is closed: the type cell
        // of the same row has to stay open, as it is clicked further down.
        rig.page->Grid->OnGetDisabledCells(rig.page->Grid, besideCol, rig.row("filter4"), disabled);
        EXPECT_TRUE(disabled);
        EXPECT_FALSE(rig.click(besideCol, rig.row("filter4")));

        // The text editor takes at most 9 characters; Escape stores nothing.
        rig.type("filter2", QStringLiteral("ETAGE2-NORD"), besideCol);
        // "ETAGE2-NORD" has 11 characters and the first 9 are kept. With a text in place the mark
        // goes, and the type next to it is unchanged.
        EXPECT_EQ(rig.image().getEddystoneMask(1).mask, QByteArray("ETAGE2-NO"));
        EXPECT_FALSE(rig.marked("filter2", besideCol));
        EXPECT_EQ(rig.image().getEddystoneMask(1).atype, 'D');
        rig.type("filter2", QStringLiteral("other"), besideCol, Qt::Key_Escape);
        EXPECT_EQ(rig.image().getEddystoneMask(1).mask, QByteArray("ETAGE2-NO"));
        // A type the table does not offer is kept as stored, not replaced.
        EXPECT_EQ(rig.image().getEddystoneMask(2).atype, 8);

        // Choosing a type in the list stores its code.
        ASSERT_TRUE(rig.click(valueCol, rig.row("filter4")));
        ASSERT_TRUE(rig.page->valuesListBox->isVisible());
        EXPECT_EQ(rig.page->valuesListBox->count(), quilmar ? 6 : 3);
        // The third line stands for a different code in each pass: 2 with the plug-in, 'D' without
        // it.
        rig.page->valuesListBox->setItemIndex(2);
        rig.page->valuesListBox->OnClick(rig.page->valuesListBox);
        EXPECT_EQ(rig.image().getEddystoneMask(3).atype, quilmar ? 2 : 'D');
        EXPECT_TRUE(rig.marked("filter4", besideCol)) << "now in use without a text";
    }
}

// A vector's type and index have rows in the table that the user must not see. Unfolding,
// refilling and searching each show rows, so each is followed by a look at these.
TEST(BeaconsPage, FoldingNeverShowsTheHiddenVectorRows)
{
    BeaconsRig rig(SMVorloIOT, withQuilmar(true));
    // Two messages, two vectors and two names give eight rows, such as "lowBatt.vector1.type".
    std::vector<std::string> hiddenRows;
    for (const char *message : {"lowBatt", "patrol"})
        for (const char *vector : {".vector1.", ".vector2."})
            for (const char *name : {"type", "index"})
                hiddenRows.push_back(std::string(message) + vector + name);
    const auto noHiddenRowShown = [&](const char *when) {
        for (const std::string &name : hiddenRows)
            EXPECT_FALSE(rig.isShown(name)) << name << " shown " << when;
    };
    const auto &rows = rig.page->rowTable();
    for (const char *header : groupNames) {
        SCOPED_TRACE(header);
        // Each row of the table names its group by the row number of the header, so this number
        // picks out the members.
        const int h = rig.row(header);
        ASSERT_TRUE(rig.page->isGroupFolded(h)) << "every group starts folded";
        for (int r = 0; r < int(rows.size()); ++r) {
            if (rows[r].group == h) {
                EXPECT_FALSE(rig.shown(r)) << rows[r].name;
            }
        }
        rig.unfold(header);
        int shownRows = 0;
        for (int r = 0; r < int(rows.size()); ++r)
            shownRows += rows[r].group == h && rig.shown(r) ? 1 : 0;
        EXPECT_GT(shownRows, 0);
        noHiddenRowShown("after unfolding");
        // A fill works out anew which rows are shown, so it could bring back what the unfolding
        // left hidden.
        rig.page->initGrid();
        noHiddenRowShown("after a fill");
    }
    rig.page->setActivDisplaySearchingText(true);
    rig.page->initGrid();
    noHiddenRowShown("while the search hits are shown");
    // An ordinary row of the same vector is visible in this state, so the hidden ones are not
    // hidden merely because the whole group is.
    EXPECT_TRUE(rig.isShown("patrol.vector1.message"));
}

// This model has a much shorter page. The names of all visible rows are compared as a set, so one
// row too many fails just like one missing.
TEST(BeaconsPage, ButtonModelShowsActivationTimeAndLocalisationBeacon)
{
    BeaconsRig rig(SMVorloButton, withQuilmar(true, [](FakePageHost &h) { h.image->setBLEEnableTime(10); }));
    std::set<std::string> shownRows;
    for (int r = 0; r < int(rig.page->rowTable().size()); ++r)
        if (rig.shown(r))
            shownRows.insert(rig.page->rowTable()[r].name);
    const std::set<std::string> expected = {"bleTime",       "localHeader", "localUsed",
                                            "localIdLength", "localLevel",  "localTimeout"};
    EXPECT_EQ(shownRows, expected);
    // Nothing was clicked, so this group opens by itself on this model.
    EXPECT_FALSE(rig.page->isGroupFolded(rig.row("localHeader")));

    // 0 is just below the range, so the 10 from the setup has to stay.
    rig.type("bleTime", QStringLiteral("0"));
    EXPECT_EQ(rig.image().BLEEnableTime(), 10) << "1 to 255";
    rig.type("bleTime", QStringLiteral("200"));
    EXPECT_EQ(rig.image().BLEEnableTime(), 200);
    EXPECT_TRUE(rig.page->testParams(false));
}

// A fault must not be hidden in a folded group: the page opens the group at the fill and refuses
// to fold it until the value is right.
TEST(BeaconsPage, AGroupInErrorOpensAndStaysOpen)
{
    BeaconsRig rig(SMVorloIOT, [](FakePageHost &h) {
        TIoTbeacon beacon = h.image->baliseLocalisation();
        beacon.enabled = true;
        // The beacon is enabled, so its timeout is checked, and the 0 puts the group in error.
        beacon.timeout = 0; // out of 1 .. 255
        h.image->setBaliseLocalisation(beacon);
    });
    const int header = rig.row("localHeader");
    EXPECT_FALSE(rig.page->isGroupFolded(header));
    EXPECT_TRUE(rig.isShown("localTimeout"));
    EXPECT_TRUE(rig.marked("localTimeout"));
    EXPECT_FALSE(rig.click(valueCol, header));
    EXPECT_FALSE(rig.page->isGroupFolded(header)) << "a header in error does not fold";
    EXPECT_TRUE(rig.page->isGroupFolded(rig.row("patrolHeader"))) << "the other groups stay folded";
    // Its bar still shows the arrow of an open group at its right.
    EXPECT_EQ(jovtest::groupArrowsPerRow(*rig.page)[header], 1) << "the header in error lost its arrow";

    // A valid timeout removes the mark, and with it the reason to keep the group open; the same
    // click on the header now folds it.
    rig.type("localTimeout", QStringLiteral("30"));
    EXPECT_EQ(rig.image().baliseLocalisation().timeout, 30);
    EXPECT_FALSE(rig.marked("localTimeout"));
    rig.click(valueCol, header);
    EXPECT_TRUE(rig.page->isGroupFolded(header));
}

// Switching this beacon on also clears its noRing flag, whatever the record held before.
TEST(BeaconsPage, LocalisationBeaconSignalsNothing)
{
    BeaconsRig rig(SMVorloIOT, [](FakePageHost &h) {
        TIoTbeacon beacon = h.image->baliseLocalisation();
        beacon.enabled = false;
        // Set beforehand, so that the test sees the flag being cleared and not merely absent.
        beacon.noRing = true;
        h.image->setBaliseLocalisation(beacon);
    });
    rig.unfold("localHeader");
    EXPECT_TRUE(rig.disabled("localLevel"));
    rig.toggle("localUsed");
    const TIoTbeacon beacon = rig.image().baliseLocalisation();
    EXPECT_TRUE(bool(beacon.enabled));
    EXPECT_FALSE(bool(beacon.noRing));
    EXPECT_FALSE(rig.disabled("localLevel"));
    rig.type("localLevel", QStringLiteral("-20"));
    // -20 is above the highest level of -30, so the editor refuses it. The -40 was in the record
    // before the typing; the setup above does not set it.
    EXPECT_EQ(rig.image().baliseLocalisation().level, -40) << "-126 to -30 dBm";
    rig.type("localLevel", QStringLiteral("-100"));
    EXPECT_EQ(rig.image().baliseLocalisation().level, -100);
}

} // namespace

// The low-battery group takes its title from the general configuration
// page, which the main window gives; here the host gives it.
void lowBatteryTitle(FakePageHost &h)
{
    // The label is looked up by the name of the other page together with the name of its row.
    h.otherPageLabels[{"configGenGridFrame", "lowBattHeader"}] = QStringLiteral("Alerte batterie basse");
}

// Runs the shared page checks with the plug-in flag left at the host's default.
TEST(PageSweep, TbeaconsFrame)
{
    jovtest::sweepPage<TbeaconsFrame>(lowBatteryTitle);
}

// The plug-in adds rows such as the ID range and the ACK texts, so the page is swept a second time
// with them.
TEST(PageSweep, TbeaconsFrameWithQuilmar)
{
    // The sweep takes a single setup function, so the title and the flag are set in one.
    jovtest::sweepPage<TbeaconsFrame>([](FakePageHost &h) {
        lowBatteryTitle(h);
        h.flags[TFeatureFlag::QuilmarOk] = true;
    });
}

// The beacon ACK's texts are short strings: typed, they are stored in the
// program's single-byte code page ("€", "œ", "Š" on their Windows bytes,
// not "?"); what that code page lacks (Č) the editor refuses, and so it
// does "ÿ", whose byte would end the stored text. A stored byte shows as
// that code page reads it.
TEST(BeaconsPage, AckTextsAreShortStrings)
{
    namespace map = jov::stm32map;
    const struct
    {
        const char *row;
        quint32 address;
    } rows[] = {{"ackSend", map::nordicACKsend}, {"ackReceived", map::nordicACKrcv}};
    // Each case pairs the typed text with the bytes expected in the image. "žé" takes four bytes
    // in UTF-8 but two when stored, 9E E9; from "AČčB" both middle letters are refused and 41 42
    // remains.
    const struct
    {
        const char *typed; // UTF-8
        QByteArray stored;
    } cases[] = {
        {"A€œŠ", QByteArray("A\x80\x9C\x8A")},
        {"žé", QByteArray("\x9E\xE9")},
        {"AČčB", QByteArray("AB")},
        {"AÿB", QByteArray("AB")},
    };
    for (const auto &r : rows) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(r.row) + ": " + c.typed);
            // A new rig for each case, so that a text stored by the case before cannot pass for
            // this one's result.
            BeaconsRig rig(SMVorloIOT, withQuilmar(true));
            rig.unfold("ackHeader");
            ASSERT_TRUE(rig.page->openKitEditor(valueCol, rig.row(r.row)));
            TJOVButtonedEdit *editor = rig.page->btnTextEditor;
            ASSERT_TRUE(editor->isVisible());
            editor->setText(QString());
            // The characters are typed one by one, so the editor judges each of them: a refused
            // one is left out while those around it are kept.
            jovtest::typeTo(editor, QString::fromUtf8(c.typed));
            jovtest::keyTo(editor, Qt::Key_Return);
            // The raw bytes are read from the image, past the page's own conversion, and compared
            // as hex so that a failure prints them legibly.
            EXPECT_EQ(rig.image().getE2PRawText(r.address, map::nordicACKLen).toHex(' '), c.stored.toHex(' '));
        }
        SCOPED_TRACE(r.row);
        // Now the other direction: bytes are placed in the image before the page is filled, and
        // the cell has to show 80 8A 8C E9 as "€ŠŒé", without a mark.
        BeaconsRig rig(SMVorloIOT, withQuilmar(true, [&](FakePageHost &h) {
                           h.image->setE2PRawText(r.address, map::nordicACKLen, QByteArray("\x80\x8A\x8C\xE9"));
                       }));
        rig.unfold("ackHeader");
        EXPECT_EQ(rig.value(r.row), QStringLiteral("€ŠŒé"));
        EXPECT_FALSE(rig.marked(r.row));
    }
}
