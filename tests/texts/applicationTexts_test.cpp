/*
 * Checks the indexed table of application texts: its built-in French content, its answer to
 * indexes outside the table, and its replacement by another language. The table is shared by the
 * whole test program, so the fixture resets it after each test. Texts with their own getter, such
 * as getYesText, are checked against the same table.
 */
#include "texts/applicationTexts.h"

#include <gtest/gtest.h>

class ApplicationTexts : public ::testing::Test
{
protected:
    void TearDown() override { resetApplicationStrings(); }
};

TEST_F(ApplicationTexts, BuiltInTableHoldsFrenchTextsByIndex)
{
    // Valid indexes therefore run from 0 to 488, the last one read below.
    EXPECT_EQ(applicationStringCount(), 489);
    EXPECT_EQ(getApplicationString(0), QString::fromUtf8("collée invalide"));
    EXPECT_EQ(getApplicationString(55), QString::fromUtf8("Saisie incorrecte ! (de %d à %d %s) %s"));
    EXPECT_EQ(getApplicationString(488), QString::fromUtf8("Messages de mise en marche et d'arrêt"));
    // Inner quotes survive.
    EXPECT_EQ(getApplicationString(79),
              QString::fromUtf8("Le fichier \"%s\" existe déjà, voulez-vous le remplacer ?"));
    // Unused entries stay empty.
    for (int unused : {291, 359, 455, 456, 457, 458, 459})
        EXPECT_TRUE(getApplicationString(unused).isEmpty()) << unused;
    // The identities legend's row of the key mark says what the mark means.
    EXPECT_EQ(getApplicationString(345), QString::fromUtf8("Identité pouvant recevoir des messages chiffrés"));
    EXPECT_EQ(getYesText(), QString::fromUtf8("Oui"));
    EXPECT_EQ(getCancelText(), QString::fromUtf8("Annuler"));
}

TEST_F(ApplicationTexts, OutOfRangeGivesEmptyText)
{
    // The old content shows that the output argument is cleared, not left alone, when the index is
    // out of range.
    QString text = "previous";
    getApplicationString(489, text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(getApplicationString(100000).isEmpty());
    EXPECT_TRUE(getApplicationString(-1).isEmpty());
}

TEST_F(ApplicationTexts, LanguageTableReplacesTextsAtSameIndex)
{
    QStringList english;
    for (int i = 0; i < 489; ++i)
        english << QString("t%1").arg(i);
    // Index 11 is the entry behind getYesText, so replacing it must change that getter's result;
    // its neighbour 12 keeps "t12".
    english[11] = "Yes";
    setApplicationStrings(english);
    EXPECT_EQ(getYesText(), "Yes");
    EXPECT_EQ(getApplicationString(12), "t12");
    resetApplicationStrings();
    EXPECT_EQ(getYesText(), QString::fromUtf8("Oui"));
}
