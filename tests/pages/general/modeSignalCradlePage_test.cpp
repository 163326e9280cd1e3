#include "pageTestUtils.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/searchPixels.h"

#include "controls/ImageList.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/VisuBitmap.h"
#include "pages/base/helpFrame.h"
#include "controls/JOVStringGrid.h"
#include "pages/general/configGenGridFrame.h"
#include "pages/general/modeSignalCradleFrame.h"
#include "pages/general/modeSignalCradleHelpForm.h"
#include "platform/timezone.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"

#include <QDateTime>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using M = TmodeSignalCradleFrame;
using ConfigPage = TconfigGenGridFrame;

// The signals' record, which the page's own rows show.
template <>
struct jovtest::PageSeeder<TmodeSignalCradleFrame> {
    static void seed(TmodeSignalCradleFrame &, TVorloE2P &image, unsigned seed)
    {
        TvorloWPsSignalingModeParams p{};
        image.signalingModeOnCradle(p);
        const auto bit = [seed](int k) { return ((seed * 2654435761u) >> k & 1u) != 0; };
        p.backlightValid = bit(1);
        p.soundValid = bit(2);
        p.soundLevelValid = bit(3);
        p.vibreurValid = bit(4);
        p.ledsValid = bit(5);
        p.decodValid = bit(6);
        p.backlight = bit(7);
        p.music = quint8(seed % 23);
        p.volume = quint8(1 + seed % 5);
        p.vibreur = bit(8);
        p.vibreurBeforeSound = bit(9);
        p.topLed = bit(10);
        p.bottomLed = bit(11);
        image.setSignalingModeOnCradle(p);
    }
};

JOV_PAGE_SWEEP(TmodeSignalCradleFrame)

namespace {

using jovtest::FakePageHost;

TvorloWPsSignalingModeParams params(TVorloE2P &e)
{
    TvorloWPsSignalingModeParams p{};
    e.signalingModeOnCradle(p);
    return p;
}

struct CradleRig
{
    explicit CradleRig(TSoftMode model, const std::function<void(FakePageHost &)> &setup = {}) : host(model)
    {
        if (setup)
            setup(host);
        page.reset(M::createModeSignalCradleFrame(host, nullptr));
        page->resize(800, 600);
        page->show();
        page->initGrid();
    }
    void click(int col, int r)
    {
        bool can = true;
        page->Grid->OnSelectCell(page->Grid, col, r, can);
    }
    bool visible(int r) const { return page->Grid->RowHeights(r) > 0; }

    FakePageHost host;
    std::unique_ptr<M> page;
};

void setParams(FakePageHost &h, const std::function<void(TvorloWPsSignalingModeParams &)> &change)
{
    TvorloWPsSignalingModeParams p = params(*h.image);
    change(p);
    h.image->setSignalingModeOnCradle(p);
}

} // namespace

TEST(ModeSignalCradlePage, ShownOnTheCradleModelsUnlessHidden)
{
    FakePageHost host(SMVorloWPs);
    std::unique_ptr<M> page(M::createModeSignalCradleFrame(host, nullptr));
    EXPECT_TRUE(page->pageShown({*host.image, host, SMVorloWPs}));
    host.options.noCradleSignalMode = true;
    EXPECT_FALSE(page->pageShown({*host.image, host, SMVorloWPs}));
    FakePageHost flex(SMVorloWFlex);
    EXPECT_FALSE(page->pageShown({*flex.image, flex, SMVorloWFlex}));
}

TEST(ModeSignalCradlePage, VibratorSettingsDependOnTheVibratorRow)
{
    CradleRig rig(SMVorloWPs, [](FakePageHost &h) {
        setParams(h, [](auto &p) {
            p.vibreurValid = true;
            p.vibreur = true;
        });
    });
    EXPECT_FALSE(rig.page->isSettingDisabled(rig.page->rowOf("vibrator")));
    EXPECT_FALSE(rig.page->isSettingDisabled(rig.page->rowOf("vibratorBefore")));
    // No specific vibrator parameter: both settings are disabled.
    rig.click(1, rig.page->rowOf("vibrator"));
    EXPECT_FALSE(params(*rig.host.image).vibreurValid);
    EXPECT_TRUE(rig.page->isSettingDisabled(rig.page->rowOf("vibrator")));
    EXPECT_TRUE(rig.page->isSettingDisabled(rig.page->rowOf("vibratorBefore")));
    rig.click(1, rig.page->rowOf("vibrator"));
    // The vibrator setting off: only the one before the ring is disabled.
    rig.click(M::settingCol, rig.page->rowOf("vibrator"));
    EXPECT_FALSE(params(*rig.host.image).vibreur);
    EXPECT_FALSE(rig.page->isSettingDisabled(rig.page->rowOf("vibrator")));
    EXPECT_TRUE(rig.page->isSettingDisabled(rig.page->rowOf("vibratorBefore")));
    EXPECT_TRUE(rig.host.modified);
}

TEST(ModeSignalCradlePage, RingAndVolumeLists)
{
    CradleRig rig(SMVorloWPs, [](FakePageHost &h) {
        setParams(h, [](auto &p) {
            p.soundValid = true;
            p.soundLevelValid = true;
        });
    });
    rig.click(M::settingCol, rig.page->rowOf("volume"));
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->a2ColListBox);
    rig.page->a2ColListBox->setItemIndex(2); // "3"
    rig.page->a2ColListBox->OnClick(rig.page->a2ColListBox);
    EXPECT_EQ(params(*rig.host.image).volume, 3);

    rig.click(M::settingCol, rig.page->rowOf("ring"));
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->a2ColListBox);
    EXPECT_EQ(rig.page->a2ColListBox->count(), 23);
    rig.page->a2ColListBox->setItemIndex(2);
    rig.page->a2ColListBox->OnClick(rig.page->a2ColListBox);
    EXPECT_EQ(params(*rig.host.image).music, 2);
    EXPECT_EQ(rig.page->ringText(2), getApplicationString(18) + QStringLiteral(" 1"));
}

// The LED list shows the choices as the cell does, as pictures (no LED,
// the top one, the bottom one, both), never as the digits behind them; four
// items of 16 pixels plus 5; a choice stores the LEDs.
TEST(ModeSignalCradlePage, LedListShowsPictures)
{
    CradleRig rig(SMVorloWPs, [](FakePageHost &h) { setParams(h, [](auto &p) { p.ledsValid = true; }); });
    rig.click(M::settingCol, rig.page->rowOf("leds"));
    TJOVListBox *list = rig.page->openedList();
    ASSERT_TRUE(list && list->isVisible());
    ASSERT_EQ(list->count(), 4);
    ASSERT_TRUE(rig.page->openedListShape().pictures());
    jovtest::expectPicturesDrawn(*list, rig.page->openedListShape(), "the LED list");
    EXPECT_EQ(list->height(), 4 * 16 + 5);
    // Nothing chosen: the items on the same ground, each its own picture.
    list->setCurrentRow(-1);
    const QImage shot = jovtest::listPicture(*list);
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            EXPECT_NE(shot.copy(jovtest::itemInside(*list, a)), shot.copy(jovtest::itemInside(*list, b)))
                << "items " << a << " and " << b << " look alike";
        }
    list->setItemIndex(3);
    list->OnClick(list);
    EXPECT_TRUE(params(*rig.host.image).topLed);
    EXPECT_TRUE(params(*rig.host.image).bottomLed);
}

TEST(ModeSignalCradlePage, DecodingRowOnlyOnItsImageFamily)
{
    // Family 0 (model 3): the row is absent and writing keeps decodValid.
    CradleRig rig(SMVorlo3r2, [](FakePageHost &h) {
        setParams(h, [](auto &p) {
            p.decodValid = false;
            p.backlightValid = true;
        });
    });
    EXPECT_FALSE(rig.visible(rig.page->rowOf("decoding")));
    rig.click(M::settingCol, rig.page->rowOf("backlight"));
    EXPECT_FALSE(params(*rig.host.image).decodValid);

    CradleRig other(SMVorloWPs);
    EXPECT_TRUE(other.visible(other.page->rowOf("decoding")));
}

TEST(ModeSignalCradlePage, FixedLightRowsOnlyWithTheOption)
{
    CradleRig without(SMVorloWPs);
    ASSERT_FALSE(without.host.image->hasCradleFixedLightOPtion());
    EXPECT_FALSE(without.visible(without.page->rowOf("cradleFixedLight")));
    EXPECT_FALSE(without.visible(without.page->rowOf("cradleFixedLightTime")));
    CradleRig with(SMVorlo3_128ti);
    ASSERT_TRUE(with.host.image->hasCradleFixedLightOPtion());
    EXPECT_TRUE(with.visible(with.page->rowOf("cradleFixedLight")));
}

// Numbers stand in the middle of their cells (the fixed light's time open:
// the LED and its fixed light on).
TEST(ModeSignalCradlePage, NumbersAreCentred)
{
    CradleRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        h.image->setCradleLed(true);
        h.image->setCradleLedFixedLight(true);
    });
    const int row = rig.page->rowOf("cradleFixedLightTime");
    ASSERT_TRUE(rig.visible(row));
    ASSERT_FALSE(rig.page->isRowDisabled(row));
    const generaltest::InkMargins ink = generaltest::inkMargins(*rig.page, row, M::settingCol);
    ASSERT_GE(ink.left, 0) << "no number drawn";
    EXPECT_LE(std::abs(ink.left - ink.right), 6) << ink.left << " pixels free at the left, " << ink.right << " at the right";
}

// The LED and relay rows: the label runs over the first two columns, the
// value stands in the setting column, followed by " s" for a time, and its
// editor opens there. The signals' rows keep both columns.
TEST(ModeSignalCradlePage, LedAndRelayValuesStandInTheSettingColumn)
{
    CradleRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        h.image->setCradleLed(true);
        h.image->setCradleLedFixedLight(true);
        h.image->setCradleLedFixedLightTime(30);
        h.image->setSignalByRelais(false);
        h.image->setCradleRel(true);
        h.image->setNbreCoupsRel(3);
        h.image->setDureeRel(12);
        h.image->setInterRel(7);
    });
    const std::vector<int> widths = generaltest::shownColumnWidths(*rig.page);
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_EQ(widths[1], 42);
    EXPECT_EQ(widths[2], 76);
    const struct
    {
        const char *row;
        QString drawn;
    } numbers[] = {
        {"cradleFixedLightTime", QStringLiteral("30 s")},
        {"relayClosings", QStringLiteral("3")},
        {"relayClosed", QStringLiteral("12 s")},
        {"relayOpen", QStringLiteral("7 s")},
    };
    for (const auto &n : numbers) {
        SCOPED_TRACE(n.row);
        const int row = rig.page->rowOf(n.row);
        ASSERT_TRUE(rig.visible(row));
        EXPECT_TRUE(rig.page->Grid->Cells(M::flagsCol, row).isEmpty());
        EXPECT_TRUE(generaltest::drawsText(*rig.page, row, M::settingCol, n.drawn)) << "not drawn as " << n.drawn.toStdString();
        // The label's end lies over the first column's right part.
        const QImage shot = rig.page->Grid->viewport()->grab().toImage();
        const QRect flags = rig.page->Grid->CellRect(M::flagsCol, row);
        int rightmost = -1;
        for (int x = flags.left(); x <= flags.right(); ++x)
            for (int y = flags.top() + 2; y < flags.bottom() - 1; ++y)
                if (qGray(shot.pixel(x, y)) < 0x70)
                    rightmost = x;
        EXPECT_GE(rightmost, flags.right() - 16) << "the label does not run over the first column";
        rig.click(M::settingCol, row);
        EXPECT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
        EXPECT_TRUE(generaltest::editorOverCell(*rig.page, row, M::settingCol));
        rig.page->hideActiveCtrl();
    }
    // A tick of the block in the setting column; the signals keep their
    // "no specific parameter" check in the first.
    rig.click(M::settingCol, rig.page->rowOf("cradleLedMenu"));
    EXPECT_TRUE(rig.host.image->validationUtilisationLEDchargeur() != rig.page->Grid->Cells(M::settingCol, rig.page->rowOf("cradleLedMenu")).isEmpty());
    rig.click(M::flagsCol, rig.page->rowOf("vibrator"));
    EXPECT_EQ(!params(*rig.host.image).vibreurValid, !rig.page->Grid->Cells(M::flagsCol, rig.page->rowOf("vibrator")).isEmpty());
}

TEST(ModeSignalCradlePage, RelayPresenceAndMessagesExcludeEachOther)
{
    CradleRig rig(SMVorloWPs, [](FakePageHost &h) {
        h.image->setSignalByRelais(false);
        h.image->setCradleRel(true);
        h.image->setDureeRel(0);
    });
    // A closing time of 0 is an error only while the relay signals messages.
    EXPECT_TRUE(rig.page->isCellInError(M::settingCol, rig.page->rowOf("relayClosed")));
    EXPECT_FALSE(rig.page->testParams(nullptr));
    EXPECT_FALSE(rig.page->isRowDisabled(rig.page->rowOf("relayClosings")));

    rig.click(M::settingCol, rig.page->rowOf("relayPresence"));
    EXPECT_TRUE(rig.host.image->signalByRelais());
    EXPECT_FALSE(rig.host.image->cradleRel());
    EXPECT_TRUE(rig.page->Grid->Cells(M::settingCol, rig.page->rowOf("relayMessages")).isEmpty());
    for (int r = rig.page->rowOf("relayClosings"); r <= rig.page->rowOf("relayOpen"); ++r)
        EXPECT_TRUE(rig.page->isRowDisabled(r)) << r;
    EXPECT_FALSE(rig.page->isCellInError(M::settingCol, rig.page->rowOf("relayClosed")));
    EXPECT_TRUE(rig.page->testParams(nullptr));

    rig.click(M::settingCol, rig.page->rowOf("relayMessages"));
    EXPECT_TRUE(rig.host.image->cradleRel());
    EXPECT_FALSE(rig.host.image->signalByRelais());
}

// The host's cross-check as the main window does it: a change on one page
// re-checks the other.
TEST(ModeSignalCradlePage, AChangeOnOnePageRechecksTheOther)
{
    FakePageHost host(SMVorloWPs);
    host.image->setSignalByRelais(false);
    host.image->setCradleRel(false);
    host.image->setDureeRel(0);
    std::unique_ptr<ConfigPage> config(ConfigPage::createConfigGenGridFrame(host, nullptr));
    std::unique_ptr<M> cradle(M::createModeSignalCradleFrame(host, nullptr));
    int crossChecks = 0;
    host.onTestCradleSignaling = [&](TStringGridFrame *sender, bool) {
        ++crossChecks;
        if (sender == cradle.get())
            config->testParams(sender);
        else
            cradle->testParams(sender);
    };
    config->show();
    cradle->show();
    config->initGrid();
    cradle->initGrid();
    EXPECT_FALSE(config->isCellInError(1, config->rowOf("relayClosed")));

    // Message signalling on the relay ticked on the cradle page: the general
    // configuration page now marks the closing time of 0.
    bool can = true;
    cradle->Grid->OnSelectCell(cradle->Grid, M::settingCol, cradle->rowOf("relayMessages"), can);
    EXPECT_TRUE(host.image->cradleRel());
    EXPECT_FALSE(config->testParams(cradle.get()));
    // Its relay rows show at its next fill, the closing time marked.
    config->initGrid();
    EXPECT_TRUE(config->isCellInError(1, config->rowOf("relayClosed")));
    EXPECT_TRUE(cradle->isCellInError(M::settingCol, cradle->rowOf("relayClosed")));
    EXPECT_GT(crossChecks, 0);
}

// The legend explains the two column pictures; one legend at a time, held
// by the page's documentation button, freed when the page is hidden.
TEST(ModeSignalCradlePage, LegendOfTheColumnPictures)
{
    CradleRig rig(SMVorloWPs);
    rig.page->documentHelpBtn->click();
    QPointer<TmodeSignalCradleHelpForm> legend = TmodeSignalCradleHelpForm::instance;
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_TRUE(rig.page->documentHelpBtn->isDown());
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(legend->lineImage(k), k);
        EXPECT_FALSE(legend->Frames[k]->VisuBitmap->images()->image(k).isNull());
        EXPECT_EQ(legend->lineText(k), getApplicationString(k == 0 ? 21 : 163));
        EXPECT_TRUE(legend->Frames[k]->isVisible());
    }
    EXPECT_EQ(legend->Frames[1]->y() - legend->Frames[0]->y(), legend->framesSpaces);

    rig.page->showLegend();
    EXPECT_FALSE(legend) << "the open legend is replaced";
    legend = TmodeSignalCradleHelpForm::instance;
    rig.page->hide();
    EXPECT_FALSE(legend);
    EXPECT_FALSE(TmodeSignalCradleHelpForm::instance);
    EXPECT_FALSE(rig.page->documentHelpBtn->isDown());
}

// While the main window's search shows hits on the page, the page shows its
// legend by itself when one of its lines holds the searched text, that
// line marked; labels and the title that match are underlined in red.
TEST(ModeSignalCradlePage, TheSearchShowsTheLegendWhenOneOfItsLinesMatches)
{
    CradleRig rig(SMVorloWPs);
    // The main window finds the page by the column titles too.
    EXPECT_TRUE(rig.page->isTextInFrame(QStringLiteral("reglage")));
    EXPECT_TRUE(rig.page->isTextInFrame(QStringLiteral("parametre specifique")));
    rig.host.search = QStringLiteral("reglage");
    rig.page->setActivDisplaySearchingText(true);
    rig.page->initGrid();
    QPointer<TmodeSignalCradleHelpForm> legend = TmodeSignalCradleHelpForm::instance;
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_FALSE(legend->isLineMarked(0));
    EXPECT_TRUE(legend->isLineMarked(1));
    EXPECT_EQ(legend->Frames[1]->theHelpLabel->property("tag").toInt(), 1);

    rig.host.search = QStringLiteral("relais");
    rig.page->initGrid();
    EXPECT_FALSE(legend) << "the old legend is replaced";
    EXPECT_FALSE(TmodeSignalCradleHelpForm::instance) << "no line holds the text: no legend";
    TJOVStringGrid &grid = *rig.page->Grid;
    const auto red = [&](int row) {
        return jovtest::countPixels(grid.viewport()->grab().toImage(), grid.CellRect(0, row), jovtest::isHitRed);
    };
    EXPECT_GT(red(rig.page->rowOf("relayClosings")), 10);
    EXPECT_GT(red(rig.page->rowOf("relayHeader")), 10);
    EXPECT_EQ(red(rig.page->rowOf("cradleLed")), 0);

    rig.host.search = QStringLiteral("d'un message");
    rig.page->initGrid();
    const QRect title = grid.CellRect(0, rig.page->rowOf("title"));
    EXPECT_GT(jovtest::countPixels(grid.viewport()->grab().toImage(), title, jovtest::isSkyBlue),
              title.width() * title.height() / 2);

    // Opened by its button while the search shows no hits: nothing marked.
    rig.page->setActivDisplaySearchingText(false);
    rig.page->documentHelpBtn->click();
    legend = TmodeSignalCradleHelpForm::instance;
    ASSERT_TRUE(legend);
    EXPECT_FALSE(legend->hasSearchHit());
    EXPECT_EQ(rig.page->getHelpFormForSearchingText(), nullptr);
}

// The cradle's LED and relay rows are one block placed on both pages: for
// the same image, a row of the block is in use on one page exactly when it
// is on the other (the general configuration page leaves an unused row
// out, the cradle page greys it), filled and marked alike, and a click on
// either page stores the same image.
TEST(ModeSignalCradlePage, TheCradleRowsBehaveAlikeOnBothPages)
{
    const char *const blockRows[] = {"cradleLed",   "cradleFixedLight", "cradleFixedLightTime", "cradleLedMenu",
                                     "relayPresence", "relayMessages",  "relayClosings",        "relayClosed",
                                     "relayOpen"};
    struct Case
    {
        const char *what;
        bool led, fixedLight, presence, messages;
        int fixedTime, closed;
        const char *click; // a row of the block clicked on each page, or null
    };
    const Case cases[] = {
        {"all off", false, false, false, false, 0, 0, nullptr},
        {"LED on, fixed light on with a time of 0", true, true, false, false, 0, 5, nullptr},
        {"messages on the relay, closing time 0", false, false, false, true, 10, 0, nullptr},
        {"both relay signals stored", true, false, true, true, 10, 0, nullptr},
        {"presence ticked while messages were on", false, false, false, true, 10, 0, "relayPresence"},
        {"messages ticked", false, false, false, false, 10, 0, "relayMessages"},
        {"LED ticked", false, true, false, false, 0, 5, "cradleLed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The two pages' images are compared whole: both are made at one
        // moment, as a fresh image holds the present time in its clock.
        const jov::platform::TimeOverride oneMoment(jov::platform::systemTimeZone(),
                                                    QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC));
        const auto setup = [&c](FakePageHost &h) {
            h.image->setCradleLed(c.led);
            h.image->setCradleLedFixedLight(c.fixedLight);
            h.image->setCradleLedFixedLightTime(quint8(c.fixedTime));
            h.image->setSignalByRelais(c.presence);
            h.image->setCradleRel(c.messages);
            h.image->setDureeRel(quint8(c.closed));
        };
        FakePageHost configHost(SMVorlo3_128ti);
        setup(configHost);
        std::unique_ptr<ConfigPage> config(ConfigPage::createConfigGenGridFrame(configHost, nullptr));
        config->resize(800, 600);
        config->show();
        config->initGrid();
        for (const char *header : {"cradleLedHeader", "relayHeader"})
            config->setGroupFolded(config->rowOf(header), false);
        CradleRig cradle(SMVorlo3_128ti, setup);

        if (c.click) {
            bool can = true;
            config->Grid->OnSelectCell(config->Grid, 1, config->rowOf(c.click), can);
            cradle.click(M::settingCol, cradle.page->rowOf(c.click));
            EXPECT_EQ(jovtest::firstDifference(configHost.image->bytes(), cradle.host.image->bytes()), -1);
        }
        for (const char *name : blockRows) {
            SCOPED_TRACE(name);
            const int a = config->rowOf(name);
            const int b = cradle.page->rowOf(name);
            ASSERT_GE(a, 0);
            ASSERT_GE(b, 0);
            const bool usedOnConfig = config->Grid->RowHeights(a) > 0 && !config->isRowDisabled(a);
            const bool usedOnCradle = cradle.visible(b) && !cradle.page->isRowDisabled(b);
            // While presence is signalled the general configuration page
            // leaves the message rows out; the cradle page offers the
            // message row, whose tick ends the presence signal.
            if (c.presence || (c.click && std::string(c.click) == "relayPresence")) {
                EXPECT_LE(usedOnConfig, usedOnCradle);
            } else {
                EXPECT_EQ(usedOnConfig, usedOnCradle);
            }
            if (usedOnConfig && usedOnCradle) {
                EXPECT_EQ(config->Grid->Cells(1, a), cradle.page->Grid->Cells(M::settingCol, b));
                EXPECT_EQ(config->isCellInError(1, a), cradle.page->isCellInError(M::settingCol, b));
            }
        }
    }
}

// The title row keeps its height when a write fills the rows again.
TEST(ModeSignalCradlePage, TheTitleRowKeepsItsHeightAfterAWrite)
{
    CradleRig rig(SMVorloWPs);
    const int title = rig.page->rowOf("title");
    const int height = 2 * rig.page->Grid->DefaultRowHeight() + 10;
    EXPECT_EQ(rig.page->Grid->RowHeights(title), height);
    rig.click(1, rig.page->rowOf("vibrator"));
    EXPECT_EQ(rig.page->Grid->RowHeights(title), height);
}
