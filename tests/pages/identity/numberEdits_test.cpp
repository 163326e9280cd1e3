// The search and count edits above the identities (the identities page and
// the reduced one): a number out of their range shows red as it is typed,
// and Return on the count as it stands changes nothing.
#include "support/fakePageHost.h"
#include "support/userInput.h"
#include "usedIdentities.h"

#include "controls/JOVButtonedEdit.h"
#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "device/identite.h"
#include "device/vorlo.h"
#include "pages/identity/AS_identsGridFrame.h"
#include "pages/identity/identsGridFrame.h"
#include "services/settings.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using jovtest::FakePageHost;

// The colour most of an edit's pixels show: its background.
QColor editBackground(QWidget *edit)
{
    const QImage shot = edit->grab().toImage();
    QMap<QRgb, int> seen;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++seen[shot.pixel(x, y)];
    QRgb most = 0;
    int count = -1;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > count) {
            most = it.key();
            count = it.value();
        }
    return QColor(most);
}

bool looksRed(const QColor &c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// A page of either kind shown with its first `used` identities valid.
struct NumberEditsRig
{
    FakePageHost host;
    std::unique_ptr<TStringGridFrame> page;
    TJOVFilteredLineEdit *search = nullptr;
    TJOVFilteredLineEdit *count = nullptr;

    NumberEditsRig(TSoftMode model, bool reduced, int used) : host(model)
    {
        jovtest::setUsedIdentities(*host.image, used);
        if (reduced) {
            auto *p = TStringGridFrame::create<TAS_identsGridFrame>(host, nullptr);
            search = p->searchIdentEdit;
            count = p->NIdentsEdit;
            page.reset(p);
        } else {
            auto *p = TStringGridFrame::create<TidentsGridFrame>(host, nullptr);
            search = p->searchIdentEdit;
            count = p->NIdentsEdit;
            page.reset(p);
        }
        page->resize(1400, 700);
        page->show();
        page->initGrid();
        host.modified = false;
    }

    void typeInto(TJOVFilteredLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        jovtest::eraseWithKeys(edit);
        jovtest::typeTo(edit, text);
    }
};

struct PageKind
{
    const char *name;
    TSoftMode model;
    bool reduced;
};

const std::vector<PageKind> pageKinds = {
    {"identities page, model 15", SMVorlo3_128_3G, false},
    {"reduced identities page, model 15", SMVorlo3_128_3G, true},
    {"identities page, model 10", SMVorlo3_128ti, false},
};

TEST(IdentityNumberEdits, OutOfRangeNumbersShowRed)
{
    struct Case
    {
        bool searchEdit;
        const char *typed;
        bool red;
    };
    // Ten identities used: the search takes 1 .. 10, the count 1 .. the
    // model's identities.
    const std::vector<Case> cases = {
        {true, "11", true}, {true, "0", true}, {true, "10", false}, {true, "1", false},
        {false, "300", true}, {false, "0", true}, {false, "12", false},
    };
    for (const PageKind &kind : pageKinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kind.name) + (c.searchEdit ? ", search " : ", count ") + c.typed);
            NumberEditsRig rig(kind.model, kind.reduced, 10);
            TJOVFilteredLineEdit *edit = c.searchEdit ? rig.search : rig.count;
            ASSERT_FALSE(edit->isReadOnly());
            EXPECT_FALSE(looksRed(editBackground(edit))) << "red before typing";
            rig.typeInto(edit, QString::fromLatin1(c.typed));
            ASSERT_EQ(edit->text(), QString::fromLatin1(c.typed));
            const QColor seen = editBackground(edit);
            EXPECT_EQ(looksRed(seen), c.red) << seen.name().toStdString();
        }
    }
}

// On the models whose identity count is fixed the count cannot be typed
// into: it is drawn money green with black text, never red.
TEST(IdentityNumberEdits, FixedCountIsDrawnMoneyGreen)
{
    int seen = 0;
    for (int m = 0; m < softModeCount; ++m) {
        const auto model = TSoftMode(m);
        if (!offeredModes[m] || !identCountFixedFor(model))
            continue;
        for (const bool reduced : {false, true}) {
            SCOPED_TRACE("model " + std::to_string(m) + (reduced ? ", reduced page" : ", identities page"));
            NumberEditsRig rig(model, reduced, 1);
            const jov::pages::TPageContext context{*rig.host.image, rig.host, model};
            if (!rig.page->pageShown(context))
                continue;
            ++seen;
            ASSERT_TRUE(rig.count->isReadOnly());
            const QColor shown = editBackground(rig.count);
            EXPECT_EQ(shown, colorFromBGR(clMoneyGreen)) << shown.name().toStdString();
            // A digit typed is refused and leaves the count as drawn.
            rig.count->setFocus();
            jovtest::typeTo(rig.count, QStringLiteral("2"));
            EXPECT_EQ(editBackground(rig.count), colorFromBGR(clMoneyGreen));
        }
    }
    EXPECT_GT(seen, 0) << "no offered model has a fixed identity count";
}

TEST(IdentityNumberEdits, SearchGoesOnlyToAUsedIdentity)
{
    for (const PageKind &kind : pageKinds) {
        SCOPED_TRACE(kind.name);
        // More identities than the grid shows at once.
        NumberEditsRig rig(kind.model, kind.reduced, 60);
        const int top = rig.page->Grid->TopRow();
        rig.typeInto(rig.search, QStringLiteral("61"));
        jovtest::keyTo(rig.search, Qt::Key_Return);
        EXPECT_EQ(rig.page->Grid->TopRow(), top) << "a red number moved the grid";
        rig.typeInto(rig.search, QStringLiteral("50"));
        jovtest::keyTo(rig.search, Qt::Key_Return);
        EXPECT_GT(rig.page->Grid->TopRow(), top) << "identity 50 not brought up";
    }
}

TEST(IdentityNumberEdits, ReturnOnTheCountAsItStandsChangesNothing)
{
    for (const PageKind &kind : pageKinds) {
        SCOPED_TRACE(kind.name);
        NumberEditsRig rig(kind.model, kind.reduced, 10);
        const auto before = rig.host.image->bytes();
        rig.count->setFocus();
        jovtest::keyTo(rig.count, Qt::Key_Return);
        EXPECT_TRUE(rig.host.image->bytes() == before);
        EXPECT_FALSE(rig.host.modified) << "the personalisation is marked modified";
        // A count typed again as it stands, too.
        rig.typeInto(rig.count, QStringLiteral("10"));
        jovtest::keyTo(rig.count, Qt::Key_Return);
        EXPECT_FALSE(rig.host.modified) << "the personalisation is marked modified";
        // A change is one.
        rig.typeInto(rig.count, QStringLiteral("11"));
        jovtest::keyTo(rig.count, Qt::Key_Return);
        EXPECT_EQ(rig.host.image->usedIdents(), 11);
        EXPECT_TRUE(rig.host.modified);
    }
}

// A page that goes while its count holds the keys, typing given up (the
// program closed there): nothing of the page is asked on its way out.
TEST(IdentityNumberEdits, APageGoesWhileItsCountHoldsTheKeys)
{
    for (const PageKind &kind : pageKinds) {
        SCOPED_TRACE(kind.name);
        NumberEditsRig rig(kind.model, kind.reduced, 10);
        // In its window, as the main window holds it.
        QWidget window;
        window.resize(rig.page->size());
        rig.page->setParent(&window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        rig.typeInto(rig.count, QStringLiteral("12"));
        ASSERT_TRUE(rig.count->hasFocus());
        rig.page.reset();
        EXPECT_EQ(rig.host.image->usedIdents(), 10);
    }
}

} // namespace
