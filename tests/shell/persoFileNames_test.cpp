// Personalisation file names by model: the names the open dialog accepts
// and the name a personalisation is saved under.
#include "shell/persoFileNames.h"

#include <gtest/gtest.h>

namespace {

TEST(PersoFileNames, OpenAcceptsTheModelsEndingOrItsPattern)
{
    struct Case
    {
        int model;
        const char *name;
        bool accepted;
    };
    const Case cases[] = {
        {3, "/home/a/x.vorlo3r2.rev2", true},
        {3, "x.vorlo3r2.REV2", false},   // case-sensitive
        {3, "x.vorlo3r2.rev", false},
        {3, "x.vorloW.rev2", false},
        {5, "x.vorloWPr3.rev2", true},   // "?" takes any character
        {5, "x.vorloWPr2.rev2", true},
        {5, "x.vorloWPrx.rev2", true},
        {5, "x.vorloWPr.rev2", false},
        {21, "dir/vorloWPr3.rev2", true},
        {10, "x.vorlo3-128ti.rev2", true}, // "*" the rest of the last part
        {10, "x.vorlo3-128.rev2", true},
        {10, "x.vorlo3-12.rev2", false},
        {10, "x.vorlo3-128ti.rev3", false},
        {15, "a.b.vorlo3-128-3G.rev2", true},
        {6, "x.vorlo3-128.rev2", true},    // no pattern: the ending itself
        {6, "x.vorlo3-128ti.rev2", false},
        {24, "x.vorloIOT.rev2", true},
        {24, "x.vorloIOTFlex.rev2", false},
        {17, "x.vorloWPF-AS.rev2", true},
    };
    for (const Case &c : cases) {
        const TSoftMode model = TSoftMode(c.model);
        EXPECT_EQ(persoFileNameMatches(QString::fromLatin1(c.name), model, getPersoFileEnding(model) + "rev2"),
                  c.accepted)
            << c.model << " " << c.name;
    }
}

TEST(PersoFileNames, SavedNamesCarryTheExtensionOnce)
{
    struct Case
    {
        int model;
        const char *name;
        const char *saved;
    };
    const Case cases[] = {
        {3, "a.vorlo3r2.rev2", "a.vorlo3r2.rev2"},
        {3, "a.vorlo3r2.rev2.vorlo3r2.rev2", "a.vorlo3r2.rev2"},
        {3, "a.vorlo3r2.vorlo3r2.rev2.vorlo3r2.rev2", "a.vorlo3r2.rev2"},
        {3, "/d/a.b.vorlo3r2.rev2", "/d/a.b.vorlo3r2.rev2"},
        {10, "x.vorlo3-128.rev2", "x.vorlo3-128.rev2"}, // saved under the ending, not the pattern
        {24, "x.vorloIOT.vorloIOT.rev2", "x.vorloIOT.rev2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(normalisedPersoSaveName(QString::fromLatin1(c.name), TSoftMode(c.model)),
                  QString::fromLatin1(c.saved))
            << c.name;
}

} // namespace
