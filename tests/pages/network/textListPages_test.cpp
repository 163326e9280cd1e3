// The three text-list pages: predefined messages, sent messages and
// operational-ACK items.
#include "networkTestUtils.h"
#include "support/cellInk.h"
#include "support/pageSweep.h"

#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/network/TXmessagesGridFrame.h"
#include "pages/network/ackOpGridFrame.h"
#include "pages/network/msgPredefGridFrame.h"

#include <QClipboard>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using jovtest::Ink;
using jovtest::inkOf;
using networktest::PageRig;

template <>
struct jovtest::PagerTextsUnreached<TmsgPredefStringGridFrame> {
    static constexpr const char *reason = "the list's texts open an editor of the list's own, which the sweep does not drive";
};
template <>
struct jovtest::PagerTextsUnreached<TTXmessagesGridFrame> {
    static constexpr const char *reason = "the list's texts open an editor of the list's own, which the sweep does not drive";
};
template <>
struct jovtest::PagerTextsUnreached<TackOpGridFrame> {
    static constexpr const char *reason = "the list's texts open an editor of the list's own, which the sweep does not drive";
};
JOV_PAGE_SWEEP(TmsgPredefStringGridFrame)
JOV_PAGE_SWEEP(TTXmessagesGridFrame)
JOV_PAGE_SWEEP(TackOpGridFrame)

namespace {

// One member of the family, reached the same way in every test: a page on a
// model, and the image's text of entry n in the editor's characters.
struct ListCase
{
    const char *name;
    TSoftMode model;
    int maxLength;
    bool emptyShowsHelp;
    std::function<TStringGridFrame *(TPageHost &)> create;
    std::function<QString(TVorloE2P &, int)> stored;
};

QString text(const QByteArray &pager, TVorloE2P &e)
{
    return pagerShortStringToString(pager, e.alphabet());
}

const std::vector<ListCase> &textListCases()
{
    static const std::vector<ListCase> cases = {
        {"predefined messages", SMVorlo3_128_3G, 40, false,
         [](TPageHost &h) { return TStringGridFrame::create<TmsgPredefStringGridFrame>(h, nullptr); },
         [](TVorloE2P &e, int n) { return text(e.getPredefMsg(n), e); }},
        {"predefined messages (STM32)", SMVorloIOT, 40, false,
         [](TPageHost &h) { return TStringGridFrame::create<TmsgPredefStringGridFrame>(h, nullptr); },
         [](TVorloE2P &e, int n) { return text(e.getPredefMsg(n), e); }},
        {"sent messages", SMVorlo3_128_3G, 20, true,
         [](TPageHost &h) { return TStringGridFrame::create<TTXmessagesGridFrame>(h, nullptr); },
         [](TVorloE2P &e, int n) { return text(e.predefTXMsg()[n], e); }},
        {"ACK items", SMVorlo4G8, 20, true,
         [](TPageHost &h) { return TStringGridFrame::create<TackOpGridFrame>(h, nullptr); },
         [](TVorloE2P &e, int n) { return text(e.itemsMenuACK()[n], e); }},
    };
    return cases;
}

// A member's page, its text column's cells reached by row.
struct ListRig : networktest::PageRig<>
{
    explicit ListRig(const ListCase &c) : PageRig(c.model, {}, c.create) {}
    bool open(int row) { return click(1, row) && editorOpen(); }
    QString cell(int row) const { return PageRig::cell(1, row); }
};

} // namespace

// The list sizes the image gives, model by model: 64 on the STM32 layout;
// on the ATXMega layouts one per identity on the FLEX models, 32 with eight
// identities, 64 otherwise.
TEST(TextListPages, PredefinedMessagesNumberByLayoutAndHold40Characters)
{
    const struct
    {
        TSoftMode model;
        int rows;
    } cases[] = {
        {SMVorloIOT, 64},         {SMVorloIOTlite, 64},     {SMVorloliteFlex, 64}, {SMVorloIOTFlex, 64},
        {SMVorloWPr2, 32},        {SMVorlo3G8, 32},         {SMVorlo4G8, 32},      {SMVorloWFlex, 16},
        {SMVorlo3Flex, 16},       {SMVorloWPFAS, 16},       {SMVorloVeskFAS, 16},  {SMVorloWP128, 64},
        {SMVorlo3_128ti, 64},     {SMVorloVesk, 64},        {SMVorlo3_128_3G, 64}, {SMVorlo4G_128SC, 64},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.model));
        PageRig<TmsgPredefStringGridFrame> rig(c.model);
        EXPECT_EQ(rig.page->Grid->RowCount(), c.rows);
        EXPECT_EQ(rig.page->Grid->FixedRows(), 0);
        if (isFlexAddressModel(c.model) && softModeCPUs[c.model] != CPU_STM32) {
            EXPECT_EQ(c.rows, rig.image().nbreIdentites()) << "one message per identity";
        }
        EXPECT_EQ(rig.cell(0, 0), QStringLiteral("1"));
        EXPECT_EQ(rig.cell(0, c.rows - 1), QString::number(c.rows));
        ASSERT_TRUE(rig.click(1, c.rows - 1) && rig.editorOpen());
        rig.retype(QString(45, QLatin1Char('M')));
        EXPECT_EQ(rig.cell(1, c.rows - 1), QString(40, QLatin1Char('M')));
        EXPECT_EQ(text(rig.image().getPredefMsg(c.rows - 1), rig.image()), QString(40, QLatin1Char('M')));
    }
}

TEST(TextListPages, SentMessagesAndAckItemsAreTenOf20Characters)
{
    for (const ListCase &c : textListCases()) {
        if (c.maxLength != 20)
            continue;
        SCOPED_TRACE(c.name);
        ListRig rig(c);
        EXPECT_EQ(rig.page->Grid->RowCount(), 10);
        ASSERT_TRUE(rig.open(9));
        rig.retype(QString(25, QLatin1Char('A')));
        EXPECT_EQ(c.stored(*rig.host.image, 9), QString(20, QLatin1Char('A')));
        EXPECT_TRUE(rig.host.modified);
    }
}

// Accented letters of the pager set, one of them outside Windows-1252.
TEST(TextListPages, AccentedLettersSurviveStoreAndRefill)
{
    const QString accented = QStringLiteral("ça é Čas");
    for (const ListCase &c : textListCases()) {
        SCOPED_TRACE(c.name);
        ListRig rig(c);
        ASSERT_TRUE(rig.open(2));
        rig.retype(accented);
        EXPECT_EQ(rig.cell(2), accented);
        EXPECT_EQ(c.stored(*rig.host.image, 2), accented);
        rig.page->initGrid();
        EXPECT_EQ(rig.cell(2), accented);
        // A page filled from the image alone shows it as well.
        ListRig other(c);
        other.host.image->bytes() = rig.host.image->bytes();
        other.page->initGrid();
        EXPECT_EQ(other.cell(2), accented);
    }
}

// An empty text is stored as an empty entry; the sent-messages and ACK
// pages show the in-place help in gray there.
TEST(TextListPages, AnEmptyTextIsStoredAndShowsTheHelpOnTheSentAndAckPages)
{
    for (const ListCase &c : textListCases()) {
        SCOPED_TRACE(c.name);
        ListRig rig(c);
        ASSERT_TRUE(rig.open(0));
        rig.retype(QStringLiteral("OUI"));
        ASSERT_EQ(c.stored(*rig.host.image, 0), QStringLiteral("OUI"));
        EXPECT_GT(inkOf(*rig.page, 0).dark, 0) << "a text is drawn in black";
        ASSERT_TRUE(rig.open(0));
        rig.retype(QString());
        EXPECT_EQ(c.stored(*rig.host.image, 0), QString());
        EXPECT_EQ(rig.cell(0), QString());
        const Ink ink = inkOf(*rig.page, 0);
        EXPECT_EQ(ink.dark, 0);
        EXPECT_EQ(ink.gray > 0, c.emptyShowsHelp) << "the in-place help in gray";
    }
}

TEST(TextListPages, EscapeChangesNothing)
{
    for (const ListCase &c : textListCases()) {
        SCOPED_TRACE(c.name);
        ListRig rig(c);
        ASSERT_TRUE(rig.open(1));
        rig.retype(QStringLiteral("KEEP"));
        rig.host.modified = false;
        const auto before = rig.host.image->bytes();
        ASSERT_TRUE(rig.open(1));
        rig.retype(QStringLiteral("CHANGED"), Qt::Key_Escape);
        EXPECT_FALSE(rig.page->ActiveCtrl());
        EXPECT_EQ(rig.cell(1), QStringLiteral("KEEP"));
        EXPECT_TRUE(rig.host.image->bytes() == before);
        EXPECT_FALSE(rig.host.modified);
    }
}

// A text that is not acceptable keeps the editor red; closing drops it:
// cell and image keep their value. A paste of a character outside the
// pager's set is refused whole.
TEST(TextListPages, AnUnacceptableTextIsDroppedWhenTheEditorCloses)
{
    for (const ListCase &c : textListCases()) {
        SCOPED_TRACE(c.name);
        ListRig rig(c);
        ASSERT_TRUE(rig.open(3));
        rig.retype(QStringLiteral("AVANT"));
        rig.host.modified = false;
        const auto before = rig.host.image->bytes();

        ASSERT_TRUE(rig.open(3));
        QApplication::clipboard()->setText(QStringLiteral("prix 5€"));
        {
            jovtest::MessageBoxAnswerer boxes;
            rig.editor()->pasteFromClipboard();
            EXPECT_EQ(rig.editor()->text(), QStringLiteral("AVANT")) << "the paste is refused";
            EXPECT_EQ(boxes.count(), 1) << "and told";
        }

        rig.editor()->setText(QStringLiteral("prix 5€"));
        EXPECT_FALSE(rig.editor()->textOk());
        EXPECT_EQ(rig.editor()->palette().color(QPalette::Base), QColor(Qt::red)) << "the editor turns red";
        jovtest::keyTo(rig.editor(), Qt::Key_Return);
        EXPECT_FALSE(rig.page->ActiveCtrl());
        EXPECT_EQ(rig.cell(3), QStringLiteral("AVANT"));
        EXPECT_TRUE(rig.host.image->bytes() == before);
        EXPECT_FALSE(rig.host.modified);
    }
}

// The main window fills the page again (another image) while an editor is
// open: the editor closes without writing into the image.
TEST(TextListPages, AnEditorClosedByAFillWritesNothing)
{
    for (const ListCase &c : textListCases()) {
        SCOPED_TRACE(c.name);
        ListRig rig(c);
        ASSERT_TRUE(rig.open(4));
        rig.editor()->setText(QStringLiteral("PERDU"));
        const auto before = rig.host.image->bytes();
        rig.page->initGrid();
        EXPECT_FALSE(rig.page->ActiveCtrl());
        EXPECT_TRUE(rig.host.image->bytes() == before);
        EXPECT_FALSE(rig.host.modified);
        EXPECT_EQ(rig.cell(4), c.stored(*rig.host.image, 4));
    }
}

// Only the text column opens the editor; the predefined-messages page
// refuses the selection of the number column.
TEST(TextListPages, OnlyTheTextColumnIsEdited)
{
    for (const ListCase &c : textListCases()) {
        SCOPED_TRACE(c.name);
        ListRig rig(c);
        bool canSelect = true;
        rig.page->Grid->OnSelectCell(rig.page->Grid, 0, 2, canSelect);
        EXPECT_FALSE(rig.page->ActiveCtrl());
        if (c.maxLength == 40) {
            EXPECT_FALSE(canSelect);
        }
    }
}
