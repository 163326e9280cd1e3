// The IoT POCSAG transmitter page: its destinations, the rules that tie
// them to one band and exclude them while LoRaWAN is registered.
#include "pages/radio/TXIoTPocsagFrame.h"

#include "support/cellInk.h"
#include "radioTestUtils.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "services/frequencyPlans.h"
#include "services/plugins.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

using jovtest::FakePageHost;
using jovtest::press;
using jovtest::TreeGroup;
using radiotest::RecipientChecksHost;

// Checks the transmitter page by writing destinations into a fake host's device image, filling the
// grid and reading back cells, error marks, hints and the image itself. A typical test changes the
// image first, calls initGrid so the page takes the change up, then runs testParams or edits a
// cell through its own editor. The fixture owns host, tree node and page, and also replaces the
// limit callback of the frequency plans, which outlive a test and must be restored. Two empty
// subclasses bind tests to one device model; tests on the base fixture run on both models.
JOV_PAGE_SWEEP(TTXIoTPocsagFrame)

namespace {

// Makes GridShowHint public so that the fixture's hint() can ask for the text of a cell; the
// inherited constructors let TStringGridFrame::create build this class in place of the page
// itself.
class IoTTransmitterPage : public TTXIoTPocsagFrame
{
public:
    using TTXIoTPocsagFrame::TTXIoTPocsagFrame;
    using TTXIoTPocsagFrame::GridShowHint;
};

// The parameter is the device model. It reaches both the host and the frequency plans, so the two
// agree on the model under test.
class IoTTransmitterPageTest : public ::testing::TestWithParam<TSoftMode>
{
protected:
    IoTTransmitterPageTest() : host(GetParam()) {}
    // Leaves every destination unnamed, with RICs 1000, 1001 and so on, 868 MHz and LoRaWAN off,
    // before the page is created. A test then names only the destinations it needs, and a mark it
    // finds comes from its own changes.
    void SetUp() override
    {
        // The lambda reads the fixture's field when it is called, so a test lifts the limits by
        // setting noLimit and running initFrequencyPlans again. It captures this, hence it must
        // not stay installed after the fixture is gone.
        frequencyPlans().noLimit = [this] { return noLimit; };
        frequencyPlans().initFrequencyPlans(GetParam());
        for (int i = 0; i < TTXIoTPocsagFrame::recipients; ++i)
            setDest(i, "", 1000 + i);
        setRegistration(LoraDisabled);
        page.reset(TStringGridFrame::create<IoTTransmitterPage>(host, nullptr));
        page->resize(1100, 600);
        // Qt reports a child widget as visible only when its parents are shown, so the tests that
        // use isVisible() depend on this call.
        page->show();
        page->associatedTTreeNode = &node;
        QApplication::setActiveWindow(page.get());
    }
    // Puts back a callback that does not point into this fixture, then rebuilds the plans for a
    // fixed model, so that the next test does not inherit this one's limits or bands.
    void TearDown() override
    {
        frequencyPlans().noLimit = &JOVnoLimitFpocsagOk;
        frequencyPlans().initFrequencyPlans(SMVorlo3r1);
    }
    TVorloE2P &image() { return *host.image; }
    // Writes name, RIC, frequency in hertz and power, and leaves the other fields of the record as
    // they were. The power is the code at index 19 of the table, which the page shows as level 19.
    void setDest(int i, const char *name, std::uint32_t ric, std::uint32_t hz = 868000000)
    {
        TTXIoTPocsagFrame::change(image(), i, [&](TContactTXPOCSAG &d) {
            d.name.assign(name);
            d.ric = ric;
            d.FTX = hz;
            d.power = txPowerCodes[19];
        });
    }
    // Copies the whole parameter block, changes the registration type alone and stores the block
    // again, so the other LoRaWAN parameters survive.
    void setRegistration(TLoraRegType type)
    {
        TLoraParams p = image().LoraParams();
        p.RegType = type;
        image().setLoraParams(p);
    }
    TContactTXPOCSAG dest(int i) { return TTXIoTPocsagFrame::dest(image(), i); }
    int row(const char *name) const { return page->rowOf(name); }
    // Like marked() and hint(), takes a row name and a destination counted from 0; recordCol turns
    // that number into the grid column, so tests need no raw coordinates.
    QString cell(const char *name, int i) const { return page->Grid->Cells(TStringGridFrame::recordCol(i), row(name)); }
    bool marked(const char *name, int i) const { return page->isCellInError(TStringGridFrame::recordCol(i), row(name)); }
    QString hint(const char *name, int i) const { return page->GridShowHint(TStringGridFrame::recordCol(i), row(name)); }

    bool noLimit = false;
    // Members are destroyed in reverse order: the page, declared last, goes first, while the host
    // it was created with and the node it points to still exist. Keep this order when adding
    // members.
    RecipientChecksHost host;
    QTreeWidgetItem node;
    std::unique_ptr<IoTTransmitterPage> page;
};

// Adds nothing to the fixture. A parameterised suite is instantiated by its class name, so a class
// of its own lets these tests run on one model only.
class IoTTransmitterModel24 : public IoTTransmitterPageTest
{
};
class IoTTransmitterModel33 : public IoTTransmitterPageTest
{
};

} // namespace

TEST_P(IoTTransmitterModel24, ANamedDestinationIsRefusedWhileLoRaWANIsRegistered)
{
    setDest(0, "UN", 1000);
    setDest(2, "TROIS", 1002);
    for (TLoraRegType type : {LoraStatic, LoraDynamic}) {
        SCOPED_TRACE(int(type));
        setRegistration(type);
        // The mark is tested for both kinds of registration, and the grid is refilled each time
        // because the image was changed behind the page's back.
        page->initGrid();
        EXPECT_FALSE(page->testParams());
        for (int i : {0, 2}) {
            EXPECT_TRUE(marked("name", i));
            EXPECT_EQ(hint("name", i), getApplicationString(362));
        }
        EXPECT_FALSE(marked("name", 1)) << "an unnamed destination is not refused";
        EXPECT_EQ(host.groupReports.back(), std::make_pair(TreeGroup::veskTX, false));
    }
    // Ending the registration is enough to clear the refusal: the names stay, and the next check
    // removes the marks and reports the group as good.
    setRegistration(LoraDisabled);
    page->initGrid();
    EXPECT_TRUE(page->testParams());
    EXPECT_FALSE(marked("name", 0));
    EXPECT_EQ(host.groupReports.back(), std::make_pair(TreeGroup::veskTX, true));
}

TEST_P(IoTTransmitterModel24, NamedDestinationsShareOneBandUnlessTheLimitsAreLifted)
{
    // The first named destination sets the band. Destination 0 at 868 MHz passes, 1 at 446 MHz is
    // skipped for want of a name, and 3 at 446 MHz is named and lies in another band, so it alone
    // is marked.
    setDest(0, "UN", 1000, 868000000);
    setDest(1, "", 1001, 446000000); // unnamed: its frequency is not checked
    setDest(3, "QUATRE", 1003, 446000000);
    page->initGrid();
    EXPECT_FALSE(page->testParams());
    EXPECT_FALSE(marked("frequency", 0));
    EXPECT_FALSE(marked("frequency", 1));
    EXPECT_TRUE(marked("frequency", 3));
    EXPECT_EQ(hint("frequency", 3), getApplicationString(56) + QLatin1Char(' ') + getApplicationString(368));

    // Changing the field does not rebuild the plans, so they are initialised again before the same
    // frequencies are checked a second time.
    noLimit = true;
    frequencyPlans().initFrequencyPlans(GetParam());
    int band = -1;
    // The frequency is passed in MHz here, while the image holds hertz. With the limits lifted it
    // is accepted and band ends as noBand, which leaves nothing for the one-band rule to compare.
    EXPECT_TRUE(page->isFTXok(band, 446.0L));
    EXPECT_EQ(band, TTXIoTPocsagFrame::noBand);
    page->initGrid();
    EXPECT_TRUE(page->testParams());
    EXPECT_FALSE(marked("frequency", 3));
}

TEST_P(IoTTransmitterModel24, TheFrequencyNeedNotBeAMultipleOf2_5kHz)
{
    setDest(1, "DEUX", 1001);
    page->initGrid();
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(1), row("frequency")));
    // 868.001 MHz is 868001 kHz, or 347200.4 steps of 2.5 kHz, so a page that rounded or refused
    // off-step values would fail the comparison with 868001000 Hz.
    page->FTXEdit->setText(QStringLiteral("868.001"));
    press(page->FTXEdit, Qt::Key_Return);
    EXPECT_EQ(std::uint32_t(dest(1).FTX), 868001000u);
    // Outside every transmit band: refused, the stored value kept.
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(1), row("frequency")));
    page->FTXEdit->setText(QStringLiteral("500"));
    press(page->FTXEdit, Qt::Key_Return);
    EXPECT_EQ(std::uint32_t(dest(1).FTX), 868001000u);
}

TEST_P(IoTTransmitterModel24, AnUnknownPowerCodeShowsNoLevelAndIsKept)
{
    setDest(1, "DEUX", 1001);
    // 90 stands for a code that matches none of the listed levels. Destination 0 keeps the
    // fixture's code, so its cell still shows 19 in the same fill.
    TTXIoTPocsagFrame::change(image(), 1, [](TContactTXPOCSAG &d) { d.power = 90; });
    page->initGrid();
    EXPECT_TRUE(cell("power", 1).isEmpty());
    EXPECT_EQ(cell("power", 0), QStringLiteral("19"));
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(1), row("power")));
    EXPECT_EQ(page->valuesListBox->ItemIndex(), -1) << "no level selected";
    page->hideActiveCtrl();
    // Another edit writes the page back: the code stays until a level is chosen.
    page->Grid->setCells(TStringGridFrame::recordCol(1), row("name"), QStringLiteral("AUTRE"));
    ASSERT_TRUE(page->writeKitCell(TStringGridFrame::recordCol(1), row("name")));
    EXPECT_EQ(int(dest(1).power), 90);
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(1), row("power")));
    // List items count from 0 and levels from 1: item 4 is level 5, stored as txPowerCodes[5].
    page->valuesListBox->setItemIndex(4);
    page->valuesListBox->OnClick(page->valuesListBox);
    EXPECT_EQ(dest(1).power, txPowerCodes[5]);
}

TEST_P(IoTTransmitterModel24, RepetitionsGreyTheSpacingAndTheNameEditAsksForTheRecipientChecks)
{
    image().setTXPOCSAG_Nreit(0);
    // A spacing of 0 lies outside 1..20, yet it passes as long as there are no repetitions.
    // Setting one repetition below, with the spacing unchanged, is what makes the page fail.
    image().setTXPOCSAG_NreitPeriod(0);
    page->initGrid();
    EXPECT_TRUE(page->isRowDisabled(row("repeatSpacing")));
    EXPECT_TRUE(page->testParams()) << "no repetitions: the spacing is not checked";

    image().setTXPOCSAG_Nreit(1);
    page->initGrid();
    EXPECT_FALSE(page->isRowDisabled(row("repeatSpacing")));
    EXPECT_FALSE(page->testParams());
    EXPECT_EQ(page->GridShowHint(1, row("repeatSpacing")),
              formatText(getApplicationString(55), {qint64(1), qint64(20), QString(), QString()}));

    // Speed "JOV 4800 bauds" is the fourth choice.
    setDest(0, "UN", 1000);
    page->initGrid();
    // Taken before the editor opens, so the rise can only come from the speed choice that follows.
    // The test asks for at least one more check, not for an exact number.
    const int before = host.usedRecipientsTests;
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(0), row("speed")));
    ASSERT_EQ(page->valuesListBox->count(), 4);
    page->valuesListBox->setItemIndex(3);
    page->valuesListBox->OnClick(page->valuesListBox);
    EXPECT_EQ(dest(0).baudrate, 3);
    EXPECT_EQ(cell("speed", 0), QStringLiteral("JOV 4800 bauds"));
    EXPECT_GT(host.usedRecipientsTests, before);
}

// The RIC editor takes only a RIC the pager accepts (the rule of the
// recipients page).
TEST_P(IoTTransmitterModel24, TheRicEditorRefusesTheExcludedBlocks)
{
    struct Case
    {
        const char *typed;
        bool ok;
    };
    // RICs are refused in blocks of eight: 2007664 / 8 is 250958, while 2007672 / 8 is 250959, the
    // next block, and is accepted. 2045060 lies in the middle of its block, and 2097144 is 2^21 -
    // 8, the start of the last eight 21-bit values.
    for (const Case &c : {Case{"2007664", false}, Case{"2045060", false}, Case{"2097144", false}, Case{"2007672", true}}) {
        SCOPED_TRACE(c.typed);
        // Restores RIC 1002 in each round, so a refused entry is recognised by that value and not
        // by what an earlier case stored.
        setDest(2, "TROIS", 1002);
        page->initGrid();
        ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(2), row("ric")));
        page->textEditor->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(page->textEditor->textOk(), c.ok);
        EXPECT_EQ(page->textEditor->toolTip(), c.ok ? QString() : getApplicationString(56));
        press(page->textEditor, Qt::Key_Return);
        EXPECT_EQ(std::uint32_t(dest(2).ric), c.ok ? QByteArray(c.typed).toUInt() : 1002u);
    }
}

// The repetition spacing is typed in the pager's characters, 13 at most;
// only a whole number 1..20 is stored, anything else turns the editor red
// with text 55 for 1 and 20 and keeps the stored spacing.
TEST_P(IoTTransmitterModel24, TheSpacingEditorTakesPagerCharactersAndStoresOneToTwenty)
{
    struct Case
    {
        const char *typed;
        bool stored;
    };
    // "1 s" is made of characters the editor takes but is no number. The last case fills all 13
    // places and is too large for 32 bits, so it must be refused without wrapping into the range.
    for (const Case &c : {Case{"7", true}, Case{"20", true}, Case{"0", false}, Case{"21", false}, Case{"ab", false},
                          Case{"1 s", false}, Case{"1234567890123", false}}) {
        SCOPED_TRACE(c.typed);
        image().setTXPOCSAG_Nreit(1);
        // 5 is a valid spacing that no case types, so finding it afterwards proves that the
        // refused text was not stored.
        image().setTXPOCSAG_NreitPeriod(5);
        page->initGrid();
        ASSERT_TRUE(page->openKitEditor(1, row("repeatSpacing")));
        ASSERT_EQ(page->ActiveCtrl(), page->textEditor);
        EXPECT_EQ(page->textEditor->MaxLength(), 13);
        page->textEditor->clear();
        for (QChar ch : QString::fromLatin1(c.typed)) {
            // Characters go in one by one as key events, so the editor's own key handling is
            // tested, which setText would bypass. Qt's key codes for letters are the capitals,
            // hence toUpper for the code, while the event text keeps the typed letter.
            QKeyEvent event(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(page->textEditor, &event);
        }
        EXPECT_EQ(page->textEditor->text(), QString::fromLatin1(c.typed)) << "every character typed";
        EXPECT_EQ(page->textEditor->textOk(), c.stored);
        EXPECT_EQ(page->textEditor->toolTip(),
                  c.stored ? QString() : formatText(getApplicationString(55), {qint64(1), qint64(20), QString(), QString()}));
        press(page->textEditor, Qt::Key_Return);
        EXPECT_EQ(int(image().TXPOCSAG_NreitPeriod()), c.stored ? QByteArray(c.typed).toInt() : 5);
        page->hideActiveCtrl();
    }
}

// "Pas de paramètre spécifique" takes one line in English: the spacing row
// is one and a half rows high in the other languages only.
TEST_P(IoTTransmitterModel24, SpacingRowHeightFollowsTheLanguage)
{
    const int normal = page->Grid->DefaultRowHeight();
    // Returns to a language other than English at the end, so the row must also grow back after
    // having been reduced.
    for (const bool english : {false, true, false}) {
        host.english = english;
        page->initGrid();
        EXPECT_EQ(page->Grid->RowHeights(row("channelSpacing")), english ? normal : normal * 3 / 2) << english;
        EXPECT_EQ(page->Grid->RowHeights(row("frequency")), normal) << english;
    }
}

// An empty destination name shows the editor's help text in grey; a named
// one its name in black.
TEST_P(IoTTransmitterPageTest, AnEmptyNameShowsTheGreyHelpText)
{
    setDest(1, "DEST", 1001);
    page->initGrid();
    const jovtest::Ink empty = jovtest::inkOf(*page, row("name"), TStringGridFrame::recordCol(0));
    EXPECT_GT(empty.gray, 0);
    EXPECT_EQ(empty.dark, 0);
    EXPECT_GT(jovtest::inkOf(*page, row("name"), TStringGridFrame::recordCol(1)).dark, 0);
}

// The button model's picture stands in the header instead of the header
// picture; the other models keep the header picture. Whichever is shown is
// drawn.
TEST_P(IoTTransmitterPageTest, TheButtonPictureOnTheButtonModelOnly)
{
    page->initGrid();
    const bool buttonModel = GetParam() == SMVorloButton;
    // Stops the test here if there is no picture widget, since the lines below dereference it on
    // both models.
    ASSERT_TRUE(page->buttonImage);
    EXPECT_EQ(page->buttonImage->isVisible(), buttonModel);
    EXPECT_EQ(page->headerImage->isVisible(), !buttonModel);
    EXPECT_EQ(page->buttonImage->geometry(), page->headerImage->geometry());
    const QImage picture = (buttonModel ? page->buttonImage : page->headerImage)->pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(64, 64));
    EXPECT_GT(jovtest::opaquePixels(picture), 64 * 64 / 4) << "a drawn picture";
}

// The destinations' titles are parted by bold white lines.
TEST_P(IoTTransmitterPageTest, TheDestinationTitlesArePartedByWhiteLines)
{
    page->initGrid();
    for (int d = 1; d <= TTXIoTPocsagFrame::recipients; ++d) {
        const QImage cell = jovtest::cellPicture(*page, row("header"), TStringGridFrame::recordCol(d - 1));
        SCOPED_TRACE(d);
        // The line is two pixels wide at the cell's left edge, so columns 0 and 1 are both read,
        // at mid-height. The third sample, a quarter of the way across, shows that the whole cell
        // is not simply white.
        EXPECT_EQ(QColor(cell.pixel(0, cell.height() / 2)), QColor(Qt::white));
        EXPECT_EQ(QColor(cell.pixel(1, cell.height() / 2)), QColor(Qt::white));
        EXPECT_NE(QColor(cell.pixel(cell.width() / 4, 1)), QColor(Qt::white)) << "on the header colour";
    }
}

// The number of pagers and the repetitions hold column 1 alone: columns 2
// to 5 of their rows are greyed.
TEST_P(IoTTransmitterModel24, TheOneValueRowsGreyTheirOtherColumns)
{
    // With no repetitions the spacing row would be greyed as a whole; one repetition leaves its
    // first cell open, so only the one-value rule is seen.
    image().setTXPOCSAG_Nreit(1);
    setDest(1, "DEST", 1001);
    page->initGrid();
    for (const char *r : {"maxPagers", "repeats", "repeatSpacing"}) {
        EXPECT_FALSE(page->Grid->getDisabledCell(TStringGridFrame::recordCol(0), row(r))) << r;
        for (int i = 1; i < TTXIoTPocsagFrame::recipients; ++i)
            EXPECT_TRUE(page->Grid->getDisabledCell(TStringGridFrame::recordCol(i), row(r))) << r << i;
    }
    EXPECT_FALSE(page->Grid->getDisabledCell(TStringGridFrame::recordCol(1), row("ric")));
}

TEST_P(IoTTransmitterModel33, TheButtonModelHidesTheRepetitionsAndStoresTheReceptionTime)
{
    image().setTXPOCSAG_Nreit(1);
    image().setTXPOCSAG_NreitPeriod(0); // hidden: not checked
    setDest(0, "UN", 1000, 446000000);
    page->initGrid();
    // A height of -1 is how the grid marks a hidden row. The spacing of 0 stored above would fail
    // if its row were shown and repetitions were set, but here testParams passes.
    for (const char *r : {"maxPagers", "repeats", "repeatSpacing"})
        EXPECT_EQ(page->Grid->RowHeights(row(r)), -1) << r;
    EXPECT_GT(page->Grid->RowHeights(row("receiveTime")), 0);
    EXPECT_TRUE(page->testParams());
    EXPECT_TRUE(cell("receiveTime", 0).isEmpty());
    // The cell works as a tick: the text "x" written back is stored as option 1, and an empty cell
    // was shown before.
    page->Grid->setCells(TStringGridFrame::recordCol(0), row("receiveTime"), QStringLiteral("x"));
    ASSERT_TRUE(page->writeKitCell(TStringGridFrame::recordCol(0), row("receiveTime")));
    EXPECT_EQ(dest(0).option, 1);
}

INSTANTIATE_TEST_SUITE_P(Model24, IoTTransmitterModel24, ::testing::Values(SMVorloIOT));
INSTANTIATE_TEST_SUITE_P(Model33, IoTTransmitterModel33, ::testing::Values(SMVorloButton));
// Tests on the base fixture run once for each of the two models, so they have to branch on
// GetParam() where the models differ.
INSTANTIATE_TEST_SUITE_P(Models, IoTTransmitterPageTest, ::testing::Values(SMVorloIOT, SMVorloButton));

// A frequency is shown in MHz followed by its unit, a stored 0 too (and the
// named destination holding it fails its check).
TEST_P(IoTTransmitterModel24, TheFrequencyIsShownWithItsUnitEvenWhenZero)
{
    struct Case
    {
        std::uint32_t hz;
        const char *shown;
    };
    // The zero must stay the last case: the mark checked after the loop belongs to the destination
    // as this case leaves it.
    for (const Case &c : {Case{868000000, "868 MHz"}, Case{446500000, "446.5 MHz"}, Case{0, "0 MHz"}}) {
        SCOPED_TRACE(c.shown);
        setDest(0, "DEST", 1000, c.hz);
        page->initGrid();
        // The expected texts are written with a point, which is exchanged for the locale's decimal
        // separator so that the test passes under any regional setting.
        const QString shown = QString::fromUtf8(c.shown).replace(QLatin1Char('.'),
                                                                 TJOVcustomFloatEdit::localeDecimalSeparator());
        EXPECT_EQ(cell("frequency", 0), shown);
    }
    EXPECT_TRUE(marked("frequency", 0));
}

// "Pas de paramètre spécifique" beside its picture: on one centred line in
// English, word-wrapped from the top of its taller row elsewhere.
TEST_P(IoTTransmitterModel24, NoSpecificSpacingIsWrappedFromTheTopOutsideEnglish)
{
    setDest(0, "DEST", 1000);
    image().setDestChSpacing(0, 0x55);
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        host.english = english;
        page->initGrid();
        const int r = row("channelSpacing");
        ASSERT_EQ(cell("channelSpacing", 0), getApplicationString(21));
        // Wide enough for the text to fit in the row, whatever the font.
        page->Grid->setColWidths(TStringGridFrame::recordCol(0), 400);
        // The text's first and last rows of ink, away from the picture.
        const QImage picture = jovtest::cellPicture(*page, r, TStringGridFrame::recordCol(0));
        int first = -1;
        int last = -1;
        // Only the middle third of the cell's width is scanned, to keep clear of the picture and
        // the borders. The first row with a dark pixel fixes the top of the text, the latest one
        // its bottom; if no ink is found, first stays -1 and the assertion below stops the test.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = picture.width() / 3; x < picture.width() * 2 / 3; ++x)
                if (qGray(picture.pixel(x, y)) < 0x70) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
        ASSERT_GE(first, 0);
        // Counts the empty rows under the text. In a cell 30 pixels high with ink from row 8 to
        // row 20, 9 rows are left below against 8 above, which counts as centred; text set from
        // the top leaves at least 4 more below than above.
        const int below = picture.height() - 1 - last;
        if (english)
            EXPECT_LE(std::abs(first - below), 3) << first << " above, " << below << " below";
        else
            EXPECT_GE(below - first, 4) << first << " above, " << below << " below";
    }
}

// The transmitter's lists: texts in 13-pixel lines, the spacing list (its
// first item a picture) in 16-pixel ones; the 19 power levels 252 pixels
// high, inside the grid.
TEST_P(IoTTransmitterModel24, ListsKeepTheirItemHeightsAndStayInTheGrid)
{
    setDest(0, "UN", 1000);
    page->initGrid();
    struct Case
    {
        const char *row;
        int col, itemHeight;
    };
    // The repetitions hold one value for the whole page, so their list opens in column 1; the
    // other lists belong to a destination and open in the column of the first one.
    for (const Case &c : {Case{"repeats", 1, 13}, Case{"subAddress", TStringGridFrame::recordCol(0), 13},
                          Case{"speed", TStringGridFrame::recordCol(0), 13},
                          Case{"channelSpacing", TStringGridFrame::recordCol(0), 16},
                          Case{"power", TStringGridFrame::recordCol(0), 13}}) {
        SCOPED_TRACE(c.row);
        radiotest::expectListOfCell(*page, c.col, row(c.row), c.itemHeight);
    }
}
