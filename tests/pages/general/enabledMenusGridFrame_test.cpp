// The enabled menus page on real images of the models.
#include "pageTestUtils.h"
#include "support/pageSweep.h"

#include "controls/JOVEdit.h"
#include "controls/StringsMemory.h"
#include "controls/multilanguage.h"
#include "device/vorlo.h"
#include "pages/general/enabledMenusGridFrame.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using generaltest::PageRig;
using jovtest::FakePageHost;
using MenusPage = TenabledMenusGridFrame;

// Checks which menu rows the page shows for a model, its options and its image, and what clicks
// and typing store back. Most tests build a PageRig, let a setup change the host before the page
// fills, call initGrid, then read rows and cells by row name. A click or a typed key goes through
// the page into the image, so the tests compare both sides. Row visibility has two sources that
// the tests keep apart: whether the model has the menu, and whether its group is folded.
JOV_PAGE_SWEEP(TenabledMenusGridFrame)

namespace {

// One line of the visibility table: a model, a change to its host and the expected state of a
// single row.
struct RowCase
{
    // Printed when the case fails, as the row name alone would not tell apart the several cases on
    // one row.
    const char *what;
    TSoftMode model;
    // Takes the whole host and not just the image, because cases also change the model's options
    // and the global switches.
    std::function<void(FakePageHost &)> setup;
    const char *row;
    bool shown;
};

// Gives cases without any change something to call, so the setup of a case is never an empty
// function.
void noSetup(FakePageHost &) {}

} // namespace

TEST(EnabledMenus, RowsFollowTheModelItsOptionsAndTheImage)
{
    // Reads the parameters, changes RegType alone and writes them back, so the other LoRa settings
    // of the image stay as they were.
    auto loraOn = [](FakePageHost &h) {
        TLoraParams lora = h.image->LoraParams();
        lora.RegType = LoraStatic;
        h.image->setLoraParams(lora);
    };
    // Many cases work in groups that differ in one thing, which pins the cause. For example
    // fastGroup is shown on SMVorlo3_128ti without changes, and hidden there by either the global
    // switch or the model's option alone. When adding a condition, add both its shown and its
    // hidden case.
    const RowCase cases[] = {
        {"no vibrator menu on the Vesk family", SMVorloIOT, noSetup, "vibrator", false},
        {"contrast among the wearer's menus on the Vesk family", SMVorloIOT, noSetup, "contrastUser", true},
        {"contrast not among the technical menus on the Vesk family", SMVorloIOT, noSetup, "contrastTech", false},
        {"sent messages on an IoT model", SMVorloIOT, noSetup, "sentMessages", true},
        {"no data menu on a modeVorlow image", SMVorloIOT, noSetup, "data", false},
        {"accelerometer on model 24", SMVorloIOT, noSetup, "accelerometer", true},
        {"POCSAG slot on model 24", SMVorloIOT, noSetup, "pocsagSlot", true},
        {"no fast group monitoring on model 24", SMVorloIOT, noSetup, "fastGroup", false},
        {"no user-disabled identities off ATMega", SMVorloIOT, noSetup, "identsByUser", false},
        {"password on an STM32 image", SMVorloIOT, noSetup, "password", true},
        {"no accelerometer on model 28", SMVorloIOTlite, noSetup, "accelerometer", false},
        {"no auto-rotation on model 28", SMVorloIOTlite, noSetup, "autorotate", false},
        {"GPS on model 28", SMVorloIOTlite, noSetup, "gps", true},
        {"no GPS with noGPS", SMVorloIOTlite, [](FakePageHost &h) { h.options.noGPS = true; }, "gps", false},
        {"no POCSAG menu with noPocsag", SMVorloIOT, [](FakePageHost &h) { h.options.noPocsag = true; },
         "pocsag", false},
        {"no POCSAG slot with noPocsag", SMVorloIOT, [](FakePageHost &h) { h.options.noPocsag = true; },
         "pocsagSlot", false},
        {"no sent messages with noVeskTX", SMVorloIOT, [](FakePageHost &h) { h.options.noVeskTX = true; }, "sentMessages", false},
        {"no LoRa menu while LoRa is not registered", SMVorloIOT, noSetup, "lora", false},
        {"LoRa menu once registered", SMVorloIOT, loraOn, "lora", true},
        {"user-disabled identities on an ATMega modeVorlow model", SMVorloWP,
         [](FakePageHost &h) { h.image->setInvisibleIdentities(false); }, "identsByUser", true},
        {"not with invisible identities", SMVorloWP, [](FakePageHost &h) { h.image->setInvisibleIdentities(true); },
         "identsByUser", false},
        {"no backlight menu on ATMega", SMVorloWP, noSetup, "backlight", false},
        {"backlight menu on model 3", SMVorlo3r2, noSetup, "backlight", true},
        {"identities management on model 3", SMVorlo3r2,
         [](FakePageHost &h) { h.image->setInvisibleIdentities(false); }, "identities", true},
        {"data menu on a modeVorlo3 image", SMVorlo3r2, noSetup, "data", true},
        {"contrast among the technical menus off the Vesk family", SMVorloWP, noSetup, "contrastTech", true},
        {"fast group monitoring on model 10", SMVorlo3_128ti, noSetup, "fastGroup", true},
        {"not with the global switch", SMVorlo3_128ti, [](FakePageHost &h) { h.globals[goNoFastGroupCall] = true; },
         "fastGroup", false},
        {"not with the model's switch", SMVorlo3_128ti, [](FakePageHost &h) { h.options.noFastGroupCall = true; },
         "fastGroup", false},
        {"cradle LED menu with the cradle LED", SMVorloWP, [](FakePageHost &h) { h.image->setCradleLed(true); }, "cradleLed",
         true},
        {"none without", SMVorloWP, [](FakePageHost &h) { h.image->setCradleLed(false); }, "cradleLed", false},
    };
    for (const RowCase &c : cases) {
        // A new rig for each case keeps the options and switches of one case from leaking into the
        // next.
        PageRig<MenusPage> rig(c.model, c.setup);
        // Only initGrid is called, not initGroupedRows, after which the technical rows are folded
        // away. A folded row is not shown either, so folding here would hide the effect of the
        // model on rows such as password.
        rig.page->initGrid();
        EXPECT_EQ(rig.shown(c.row), c.shown) << c.what;
    }
}

// The same row carries a different label depending on the model, and the text search must offer
// the label that is really displayed.
TEST(EnabledMenus, DataAndRadioLabelsFollowTheModel)
{
    const struct
    {
        TSoftMode model;
        const char *row;
        const char *label;
    } cases[] = {
        {SMVorlo3r2, "data", "GPRS"},
        {SMVorlo3_128_3G, "data", "DATA"},
        {SMVorloIOTFlex, "pocsag", "FLEX"},
        {SMVorloIOT, "pocsag", "POCSAG"},
    };
    for (const auto &c : cases) {
        PageRig<MenusPage> rig(c.model);
        rig.page->initGrid();
        EXPECT_EQ(rig.cell(c.row, 0), QString::fromUtf8(c.label)) << "model " << int(c.model);
        QStringList search;
        rig.page->initStringlistForTextSearch(search);
        // Compares both ways: a shown row must have its label in the search list, and a hidden row
        // must not.
        EXPECT_EQ(search.contains(QString::fromUtf8(c.label)), rig.shown(c.row)) << "model " << int(c.model);
    }
    PageRig<MenusPage> rig(SMVorloIOT);
    rig.page->initGrid();
    // Folds the technical group, so the two checks below separate two kinds of hidden row: one the
    // model lacks, which the search leaves out, and one merely folded away, which it still finds.
    rig.page->initGroupedRows();
    QStringList search;
    rig.page->initStringlistForTextSearch(search);
    EXPECT_FALSE(search.contains(QStringLiteral("Vibreur"))) << "a menu the model lacks is not searched";
    EXPECT_TRUE(search.contains(QStringLiteral("Numéro de série"))) << "a folded group is searched";
}

// The clock menu governs three others: unticking it hides their rows and also clears their flags
// in the image.
TEST(EnabledMenus, UntickingTheClockHidesAndClearsItsThreeMenus)
{
    PageRig<MenusPage> rig(SMVorloIOT);
    TVorloE2P &e = rig.image();
    // All four flags start ticked, otherwise the cleared flags checked after the click would prove
    // nothing.
    e.setValidationMenuHorloge(true);
    e.setValidationMenuReveil(true);
    e.setValidationMenuPeriodeSansSon(true);
    e.setValidationMenuPeriodeLowBatt(true);
    rig.page->initGrid();
    ASSERT_TRUE(rig.shown("alarmClock"));

    rig.click("clock");
    EXPECT_FALSE(e.validationMenuHorloge());
    EXPECT_TRUE(rig.host.modified);
    for (const char *row : {"alarmClock", "quietPeriod", "lowBattPeriod"})
        EXPECT_FALSE(rig.shown(row)) << row;
    EXPECT_FALSE(e.validationMenuReveil());
    EXPECT_FALSE(e.validationMenuPeriodeSansSon());
    EXPECT_FALSE(e.validationMenuPeriodeLowBatt());

    // Ticking the clock again brings the three rows back but not their ticks: the flags were
    // cleared, not remembered, so the cells are empty.
    rig.click("clock");
    for (const char *row : {"alarmClock", "quietPeriod", "lowBattPeriod"}) {
        EXPECT_TRUE(rig.shown(row)) << row;
        EXPECT_TRUE(rig.cell(row).isEmpty()) << "shown ticked: " << row;
    }
}

TEST(EnabledMenus, UntickingUserDisabledIdentitiesHidesItsMenuRow)
{
    // Identities must not be invisible, or the identsByUser row clicked below would itself be
    // hidden; the second flag starts that row ticked.
    PageRig<MenusPage> rig(SMVorloWP, [](FakePageHost &h) {
        h.image->setInvisibleIdentities(false);
        h.image->setValidationIdents(true);
    });
    rig.page->initGrid();
    ASSERT_TRUE(rig.shown("identsByMenu"));
    rig.click("identsByUser");
    EXPECT_FALSE(rig.image().validationIdents());
    EXPECT_FALSE(rig.shown("identsByMenu"));
    rig.click("identsByUser");
    EXPECT_TRUE(rig.shown("identsByMenu"));
}

// The password stands in the middle of its cell.
TEST(EnabledMenus, ThePasswordIsCentred)
{
    PageRig<MenusPage> rig(SMVorloIOT);
    rig.image().setTechnicalPassWord("1234");
    rig.page->initGrid();
    // The password row belongs to the technical group, and a folded row would have no ink to
    // measure.
    rig.page->setGroupFolded(rig.row("techGroup"), false);
    ASSERT_TRUE(rig.shown("password"));
    const generaltest::InkMargins ink = generaltest::inkMargins(*rig.page, rig.row("password"));
    ASSERT_GE(ink.left, 0) << "no password drawn";
    // Compares the free space on both sides of the drawn digits and allows a small difference: 40
    // and 45 pixels pass, 40 and 47 do not.
    EXPECT_LE(std::abs(ink.left - ink.right), 6) << ink.left << " pixels free at the left, " << ink.right << " at the right";
}

// A password of the wrong length is not refused: it is stored, and the cell, the tree node and the
// host's commands show the error until it is corrected.
TEST(EnabledMenus, APasswordOfOtherThanFourDigitsIsStoredAndMarked)
{
    PageRig<MenusPage> rig(SMVorloIOT);
    rig.image().setTechnicalPassWord("1234");
    rig.page->initGrid();
    ASSERT_FALSE(rig.page->isCellInError(1, rig.row("password")));
    const QString hint = QStringLiteral("Le mot de passe doit être composé de 4 chiffres");

    rig.click("password");
    TJOVEdit *editor = rig.page->textEditor;
    ASSERT_TRUE(editor->isVisible());
    // Selects the old password so that the typed text replaces it instead of being added to it.
    editor->selectAll();
    generaltest::type(editor, QStringLiteral("12ab"));
    EXPECT_EQ(editor->text(), QStringLiteral("12")) << "only digits are typed";
    EXPECT_FALSE(editor->textOk());
    // The balloon is already there while typing, before Return stores anything.
    EXPECT_EQ(rig.host.balloon, hint);
    generaltest::press(editor, Qt::Key_Return);

    EXPECT_EQ(rig.image().TechnicalPassWord(), QByteArray("12")) << "the typed digits are stored";
    EXPECT_TRUE(rig.page->isCellInError(1, rig.row("password")));
    EXPECT_EQ(rig.hint("password"), hint);
    // The node's state is 1 while the page holds an error and goes back to -1 once the password
    // has four digits again.
    EXPECT_EQ(rig.host.nodeStates[&rig.node], 1);
    EXPECT_TRUE(rig.host.commandsDisabled);

    rig.click("password");
    editor->selectAll();
    generaltest::type(editor, QStringLiteral("4321"));
    EXPECT_TRUE(editor->textOk());
    generaltest::press(editor, Qt::Key_Return);
    EXPECT_EQ(rig.image().TechnicalPassWord(), QByteArray("4321"));
    EXPECT_FALSE(rig.page->isCellInError(1, rig.row("password")));
    EXPECT_EQ(rig.host.nodeStates[&rig.node], -1);

    // Escape keeps the stored password.
    rig.click("password");
    editor->selectAll();
    generaltest::type(editor, QStringLiteral("9"));
    // Escape drops the typed 9, whereas Return would have stored it despite its length, as it did
    // with 12 above.
    generaltest::press(editor, Qt::Key_Escape);
    EXPECT_EQ(rig.image().TechnicalPassWord(), QByteArray("4321"));
}

// Folding follows three rules: a search unfolds the group only while it lasts, a click on the
// header unfolds it until further notice, and initGroupedRows folds it again while initGrid leaves
// it alone.
TEST(EnabledMenus, TheTechnicalGroupStartsFoldedAndSearchHitsUnfoldIt)
{
    PageRig<MenusPage> rig(SMVorloIOT);
    rig.page->initGrid();
    rig.page->initGroupedRows();
    EXPECT_FALSE(rig.shown("serialNumber"));
    EXPECT_TRUE(rig.shown("torch"));

    rig.page->setActivDisplaySearchingText(true);
    EXPECT_TRUE(rig.shown("serialNumber"));
    rig.page->setActivDisplaySearchingText(false);
    EXPECT_FALSE(rig.shown("serialNumber"));

    rig.click("techGroup");
    EXPECT_TRUE(rig.shown("serialNumber"));
    rig.page->initGrid();
    EXPECT_TRUE(rig.shown("serialNumber")) << "showing the page again keeps the group open";
    rig.page->initGroupedRows();
    EXPECT_FALSE(rig.shown("serialNumber")) << "a model change folds it again";
}

TEST(EnabledMenus, LabelsReadByOtherPagesFollowTheLanguage)
{
    // These labels are read before this test builds a page, as another page would read them.
    EXPECT_EQ(enabledMenusRowLabel("torch"), QStringLiteral("Lampe torche"));
    EXPECT_EQ(enabledMenusRowLabel("serialNumber"), QStringLiteral("Numéro de série"));
    EXPECT_EQ(enabledMenusRowLabel("contrastTech"), QStringLiteral("Contraste de l'affichage"));

    PageRig<MenusPage> rig(SMVorloIOT);
    QStringList lines;
    rig.page->saveStrings(&lines);
    // Stops here if the label was not saved, since the replacement below would then change nothing
    // and the later checks would fail for a misleading reason.
    ASSERT_TRUE(lines.join(u'\n').contains(QStringLiteral("Numéro de série")));
    lines.replaceInStrings(QStringLiteral("Numéro de série"), QStringLiteral("Serial number"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("JOVpagers_EN.languagedll"));
    ASSERT_TRUE(writeLanguageFile(file, lines));

    rig.page->loadLanguage(file);
    EXPECT_EQ(rig.page->rowLabel("serialNumber"), QStringLiteral("Serial number"));
    // The label lookup above changes as soon as the file is loaded; the grid cell is checked after
    // the page has been filled again.
    rig.page->initGrid();
    EXPECT_EQ(rig.cell("serialNumber", 0), QStringLiteral("Serial number"));
    EXPECT_EQ(rig.page->title(), getApplicationString(131));

    // Loading with no file name brings the French label back.
    rig.page->loadLanguage(QString());
    EXPECT_EQ(rig.page->rowLabel("serialNumber"), QStringLiteral("Numéro de série"));
}

TEST(EnabledMenus, NotOnTheButtonModel)
{
    // The host is declared before the page so that it is destroyed after it; the page has no
    // parent and is owned by the pointer.
    FakePageHost host(SMVorloButton);
    std::unique_ptr<MenusPage> page(MenusPage::createEnabledMenusGridFrame(host, nullptr));
    EXPECT_FALSE(page->pageShown({*host.image, host, SMVorloButton}));
    EXPECT_EQ(page->docRef(), 2);
}
