// The model menu: its grouped form for many models, its flat form for few,
// and the visibility rules of both.
#include "dataModuleFixture.h"

#include "controls/JOVPopupMenu.h"

#include <QMenu>
#include <gtest/gtest.h>

using shelltest::DataModuleTest;

namespace {

// The shown entries of a menu: a model number, "-" for a separator, the
// caption of a group.
QStringList shownEntries(const QMenu *menu)
{
    QStringList entries;
    for (QAction *entry : menu->actions()) {
        if (!entry->isVisible())
            continue;
        if (entry->isSeparator())
            entries << QStringLiteral("-");
        else if (entry->menu())
            entries << entry->text();
        else if (QObject *command = entry->property("command").value<QObject *>())
            entries << QString::number(TmainDataModule::tag(qobject_cast<QAction *>(command)));
        else
            entries << QString::number(TmainDataModule::tag(entry));
    }
    return entries;
}

QStringList groupEntries(const TmainDataModule &dm, const char *group)
{
    return shownEntries(dm.menuItem(QString::fromLatin1(group))->menu());
}

// The data module loads the per-model options at its creation; each test
// then sets the visible flags it needs and rebuilds the menu.
class ModelMenuTest : public DataModuleTest
{
protected:
    // Only these models are visible in the per-model options.
    TmainDataModule &showOnly(std::initializer_list<int> models)
    {
        TmainDataModule &dm = create();
        for (TModesOptions &options : modesOptions)
            options.visible = false;
        for (int model : models)
            modesOptions[model].visible = true;
        dm.updateModesMenu();
        return dm;
    }
    // Every model visible in the options (only the offered ones show).
    TmainDataModule &showAll()
    {
        TmainDataModule &dm = create();
        for (TModesOptions &options : modesOptions)
            options.visible = true;
        dm.updateModesMenu();
        return dm;
    }
};

TEST_F(ModelMenuTest, EveryOfferedModelGivesThreeGroups)
{
    testMode = false;
    TmainDataModule &dm = showAll();
    EXPECT_EQ(shownEntries(dm.modeMenu()),
              QStringList({"Modes Vorlo VEsk et Vorlo IoT", "Modes Vorlo3", "Modes Vorlo Waterproof"}));
    EXPECT_EQ(groupEntries(dm, "GammeVorloVEskIoT_item").join(u' '), "12 28 16 24 33 - 25 29 32");
    EXPECT_EQ(groupEntries(dm, "GammesVorlo3_item").join(u' '), "3 - 10 15 26 20 - 27 30 - 9");
    EXPECT_EQ(groupEntries(dm, "GammesVorloWaterproof_item").join(u' '), "1 2 - 5 - 4 - 7 17");
}

TEST_F(ModelMenuTest, TestModeAddsModel31ToTheVorlo3Groups)
{
    testMode = true;
    TmainDataModule &dm = showAll();
    EXPECT_EQ(groupEntries(dm, "GammesVorlo3_item").join(u' '), "3 - 10 15 26 20 - 27 31 30 - 9");
    EXPECT_EQ(groupEntries(dm, "GammesVorlo3etVorloWaterproof_item").join(u' '),
              "3 - 10 15 26 20 - 27 31 30 - 1 2 - 5 - 4 - 9 - 7 17");
}

TEST_F(ModelMenuTest, ElevenModelsWithFewOthersShareTheCombinedGroup)
{
    // 3 of the Vesk family, 4 of the second image family, 4 others.
    TmainDataModule &dm = showOnly({12, 16, 28, 1, 2, 4, 5, 3, 10, 15, 20});
    EXPECT_EQ(shownEntries(dm.modeMenu()),
              QStringList({"Modes Vorlo VEsk et Vorlo IoT", "Modes Vorlo3 et Vorlo Waterproof"}));
    EXPECT_EQ(groupEntries(dm, "GammeVorloVEskIoT_item").join(u' '), "12 28 16 -");
}

TEST_F(ModelMenuTest, TenModelsOrFewerGiveTheFlatList)
{
    TmainDataModule &dm = showOnly({3, 10, 1, 12, 7});
    QStringList models = shownEntries(dm.modeMenu());
    // The separators stay; the menu collapses the ones that touch.
    EXPECT_TRUE(models.contains("-"));
    models.removeAll("-");
    EXPECT_EQ(models.join(u' '), "3 10 1 12 7");
}

TEST_F(ModelMenuTest, AllVeskOrNoVeskStaysFlat)
{
    // Eleven models but none of the Vesk family.
    TmainDataModule &dm = showOnly({1, 2, 3, 4, 5, 7, 9, 10, 15, 17, 20});
    QStringList models = shownEntries(dm.modeMenu());
    models.removeAll("-");
    EXPECT_EQ(models.size(), 11);
}

TEST_F(ModelMenuTest, OpeningTheMenuFollowsTheOptions)
{
    TmainDataModule &dm = showOnly({3, 10, 1, 12, 7});
    modesOptions[7].visible = false;
    Q_EMIT dm.modeMenu()->aboutToShow();
    QStringList models = shownEntries(dm.modeMenu());
    models.removeAll("-");
    EXPECT_EQ(models.join(u' '), "3 10 1 12");
    EXPECT_FALSE(dm.isModeActionVisible(dm.modeAction(7)));
    EXPECT_FALSE(dm.isModeActionVisible(dm.action("readE2PAction")));
}

TEST_F(ModelMenuTest, AModelEntrySelectsItsModel)
{
    TmainDataModule &dm = showOnly({3, 10});
    QAction *entry = nullptr;
    for (QAction *candidate : dm.modeMenu()->actions()) {
        if (candidate->property("command").value<QObject *>() == dm.modeAction(10))
            entry = candidate;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), dm.vorloName(10));
    entry->trigger();
    EXPECT_EQ(host.calls, QStringList({"testActiveCtrl", "testPersoModified", "selectSoftMode 10 0"}));
}

} // namespace
