// The radio pages with the mouse and the keyboard alone: the moving keys
// only move the current cell (no tick flips, no list or editor opens) and
// reach every cell a click chooses; a click on a value makes it current;
// Space acts on the current cell as a click does, Return opens its list.
#include "support/gridKeysAndClicks.h"

#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/radio/TXIoTPocsagFrame.h"
#include "pages/radio/TXPocsagRecipientsFrame.h"
#include "pages/radio/VeskIOTPocsagParamGenFrame.h"
#include "pages/radio/kbdGridFrame.h"
#include "pages/radio/loraFrame.h"
#include "pages/radio/veskSignalingModesGridFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace jovtest::gridinput;
using jovtest::FakePageHost;
using Modes = TVeskSignalingModesGridFrame;

// The vibrator sequences of the models that show them: a click toggles its
// slot and makes it current; the keys reach every slot and toggle none;
// Space toggles the slot the keys are on.
TEST(RadioKeysAndClicks, VibratorSlotsToggleOnAClickAndTheKeysReachEverySlot)
{
    for (TSoftMode model : {SMVorloIOTFlex, SMVorloIOTlite, SMVorloliteFlex}) {
        SCOPED_TRACE(int(model));
        ShownPage<Modes> shown(model);
        TJOVStringGrid &slots = *shown.page->vibratorGrid;
        TVorloE2P &image = *shown.host.image;
        ASSERT_GT(slots.RowCount(), 2) << "no vibrator sequences on this model";
        const quint8 before = image.getVibratorProfile(1);
        clickCell(slots, 3, 2);
        EXPECT_NE(image.getVibratorProfile(1), before) << "the click toggled nothing";
        EXPECT_EQ(current(slots), QPoint(3, 2)) << "the clicked slot is not current";
        EXPECT_FALSE(slots.focusFrame().isEmpty()) << "no frame on the clicked slot";
        clickCell(slots, 3, 2);
        EXPECT_EQ(image.getVibratorProfile(1), before);

        shown.host.setPersoModified(false);
        const Walk walk = walkKeys(slots, shown.host);
        EXPECT_TRUE(walk.faults.empty()) << faultsText(walk);
        EXPECT_EQ(int(walk.reached.size()), (slots.ColCount() - 1) * (slots.RowCount() - 1))
            << "the keys do not reach every slot";

        placeCurrent(slots, 5, slots.RowCount() - 1);
        const int sequence = slots.RowCount() - 2;
        const quint8 last = image.getVibratorProfile(sequence);
        keyToGrid(slots, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        EXPECT_NE(image.getVibratorProfile(sequence), last) << "Space toggled nothing";
        EXPECT_EQ(current(slots), QPoint(5, slots.RowCount() - 1));
    }
}

// The modes' grid: the keys cross every tick and list of the three modes
// and change nothing; a click on a tick flips it and makes it current;
// Space flips it again; Return opens the ring tone's list.
TEST(RadioKeysAndClicks, ModesGridKeysOnlyMoveAndAClickChoosesTheTick)
{
    for (TSoftMode model : {SMVorloIOT, SMVorloVeskFAS, SMVorloIOTFlex}) {
        SCOPED_TRACE(int(model));
        ShownPage<Modes> shown(model);
        TJOVStringGrid &grid = shown.grid();
        TVorloE2P &image = *shown.host.image;
        const bool own = image.discretModeSignal().authorized;
        clickCell(grid, Modes::colNoMode, Modes::discretRow);
        EXPECT_NE(bool(image.discretModeSignal().authorized), own) << "the click flipped nothing";
        EXPECT_EQ(current(grid), QPoint(Modes::colNoMode, Modes::discretRow)) << "the clicked tick is not current";
        keyToGrid(grid, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        EXPECT_EQ(bool(image.discretModeSignal().authorized), own) << "Space did not flip the tick back";

        shown.host.setPersoModified(false);
        const Walk walk = walkKeys(grid, shown.host);
        EXPECT_TRUE(walk.faults.empty()) << faultsText(walk);
        for (int r = Modes::discretRow; r <= Modes::cradleRow; ++r)
            for (int c = Modes::colNoMode; c < grid.ColCount(); ++c)
                if (grid.isKeyTarget(c, r)) {
                    EXPECT_TRUE(walk.reached.count({c, r})) << "the keys never reach " << cellName(c, r);
                }

        if (grid.isKeyTarget(Modes::colMusic, Modes::loudRow)) {
            placeCurrent(grid, Modes::colMusic, Modes::loudRow);
            keyToGrid(grid, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            EXPECT_TRUE(shown.page->a2ColListBox->isVisible()) << "Return opened no ring tone list";
            shown.page->hideActiveCtrl();
        }
    }
}

// Clavier with the keyboard lock validated (model 32): both lock rows'
// ticks are reached by Down and made current by a click, their frame round
// the whole tick.
TEST(RadioKeysAndClicks, KeyboardLockRowsAreReachedAndChosen)
{
    ShownPage<TkbdGridFrame> shown(SMVorloIOTFlex, [](FakePageHost &host) { host.image->setKBDLock(true); });
    TJOVStringGrid &grid = shown.grid();
    const Walk walk = walkKeys(grid, shown.host);
    EXPECT_TRUE(walk.faults.empty()) << faultsText(walk);
    for (int row : {TkbdGridFrame::lockRow, TkbdGridFrame::lockMenuRow})
        EXPECT_TRUE(walk.reached.count({4, row})) << "the keys never reach the lock row " << row;

    const bool menuLock = shown.host.image->validationMVerrouillageClavier();
    clickCell(grid, 5, TkbdGridFrame::lockMenuRow);
    EXPECT_NE(shown.host.image->validationMVerrouillageClavier(), menuLock) << "the click toggled nothing";
    EXPECT_EQ(current(grid), QPoint(4, TkbdGridFrame::lockMenuRow)) << "the clicked tick is not current";
    const QRect whole = grid.getAMergedCellsRect(4, TkbdGridFrame::lockMenuRow, 6, TkbdGridFrame::lockMenuRow);
    const QRect frame = grid.focusFrame();
    EXPECT_TRUE(!frame.isEmpty() && frame.left() <= whole.left() + 3 && frame.right() >= whole.right() - 4)
        << "the frame does not go round the whole tick";
}

// Left and Right, as Up and Down, open no editor and no list on the pages
// whose cells open one on a click.
TEST(RadioKeysAndClicks, NoMovingKeyOpensAnEditor)
{
    struct Case
    {
        const char *name;
        std::function<Walk()> walk;
    };
    const auto walkOn = []<class Page>(TSoftMode model, Page *, const std::function<void(FakePageHost &)> &prepare = {}) {
        ShownPage<Page> shown(model, prepare);
        return walkKeys(shown.grid(), shown.host);
    };
    // LoRa in use, one recipient named and the network query on.
    const auto loraInUse = [](FakePageHost &host) {
        TLoraParams p = host.image->LoraParams();
        p.RegType = LoraStatic;
        p.classA_NetworkQuery = 10;
        host.image->setLoraParams(p);
        TLoraRecipient r = host.image->getLoraRecipient(1);
        r.name.assign("SEUL");
        host.image->setLoraRecipient(1, r);
    };
    const Case cases[] = {
        {"Clavier, model 12", [&] { return walkOn(SMVorloVesk, (TkbdGridFrame *)nullptr); }},
        {"POCSAG recipients, model 12", [&] { return walkOn(SMVorloVesk, (TTXPocsagRecipientsFrame *)nullptr); }},
        {"IoT POCSAG recipients, model 24", [&] { return walkOn(SMVorloIOT, (TTXIoTPocsagFrame *)nullptr); }},
        {"IoT POCSAG transmitter, model 24",
         [&] { return walkOn(SMVorloIOT, (TVeskIOTPocsagParamGenFrame *)nullptr); }},
        {"LoRa, model 24", [&] { return walkOn(SMVorloIOT, (TloraFrame *)nullptr, loraInUse); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Walk walk = c.walk();
        EXPECT_TRUE(walk.faults.empty()) << faultsText(walk);
        EXPECT_GT(walk.reached.size(), 1u) << "the keys reach no cell";
    }
}
