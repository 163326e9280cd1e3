/*
 * Drives the IoT identities grid page through a fake host, checking after each step what the grid
 * shows, what the device image stores and which cells are disabled. IoTRig fills an image with
 * known identities, builds the page over it and fills the grid; the tests then click cells, type
 * into the editor that opens and read both sides back. A direct change to an identity in the image
 * needs setIdentite and then initGrid before the grid shows it. Identity numbers in the helpers
 * count from zero, while several comments and names count from one.
 */
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/sweepCells.h"
#include "support/searchPixels.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "controls/multilanguage.h"
#include "device/identite.h"
#include "device/utils.h"
#include "pages/base/helpFrame.h"
#include "pages/identity/IoTidentsFrame.h"
#include "pages/identity/identsHelpForm.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using jov::pages::identity::cellOf;
using jov::pages::identity::colOf;
using jov::pages::identity::TIdentCell;

JOV_PAGE_SWEEP(TIoTidentsFrame)

namespace {

using jovtest::FakePageHost;

// An IoT identities page with `used` identities, addresses 1000 + n, all
// valid and on POCSAG, without LoRa ports; LoRa registered statically.
struct IoTRig
{
    // The image is completed before the page is created, and the grid is filled only once the page
    // has its size and is shown. With the default of 4, identities 0 to 3 are valid with addresses
    // 1000 to 1003, and from 1004 on they are stored but not valid. Tests rely on these numbers,
    // on zero LoRa ports and on the POCSAG flag being set.
    explicit IoTRig(TSoftMode model, int used = 4) : host(model)
    {
        TVorloE2P &e = *host.image;
        for (int n = 0; n < e.nbreIdentites(); ++n) {
            std::unique_ptr<TIdentite> ident = e.getIdentite(n);
            ident->identity = quint32(1000 + n);
            ident->valide = n < used;
            ident->POCSAG_valid = true;
            ident->prio_ = false;
            ident->alerte_.adresseSpecialeFromByte(255);
            for (TSousAdresse &s : ident->sousAdresses) {
                s.melodie = 2;
                s.Lora_Port = 0;
            }
            // The identity is worked on outside the image, so each change has to be handed back
            // with setIdentite; the tests follow the same get, change, set sequence.
            e.setIdentite(n, *ident);
        }
        e.setUsedIdents(quint8(used));
        setLora(LoraStatic);
        page.reset(TIoTidentsFrame::createTIoTidentsFrame(host, nullptr));
        page->resize(1400, 700);
        page->show();
        page->initGrid();
        // Cleared last, so that a modified flag seen later comes from the test's own actions and
        // not from building the page.
        host.modified = false;
    }
    void setLora(TLoraRegType type)
    {
        TLoraParams params = host.image->LoraParams();
        params.RegType = type;
        host.image->setLoraParams(params);
    }
    // Each identity owns a band of grid rows: n is the identity from zero and k the row within its
    // band, 0 to 3, which is also the index of the sub-address shown there.
    static int row(int n, int k = 0) { return TIoTidentsFrame::firstIdentRow(n) + k; }
    QString cell(int col, int n, int k = 0) const { return page->Grid->Cells(col, row(n, k)); }
    std::unique_ptr<TIdentite> ident(int n) { return host.image->getIdentite(n); }
    bool disabled(int col, int n, int k = 0) const { return page->isCellDisabled(col, row(n, k)); }
    // Types into the editor a click on (col, n, k) opens, then closes it
    // with Enter.
    void type(int col, int n, int k, const QString &text)
    {
        page->clickCell(col, row(n, k));
        QWidget *editor = page->ActiveCtrl();
        // A fatal assertion leaves only this helper, not the calling test, so the caller goes on
        // and its own checks fail as well. The trace gives column, identity and band row of the
        // click that opened nothing.
        ASSERT_NE(editor, nullptr) << col << "," << n << "," << k;
        if (editor == page->signedByteEdit)
            page->signedByteEdit->setText(text);
        else
            page->textEditor->setText(text);
        // sendEvent delivers the key before it returns, so the caller can check the image on the
        // next line without running an event loop.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
    }

    // The host is declared before the page on purpose: members are destroyed in reverse order, so
    // the page goes while the host and image it was built on still exist.
    FakePageHost host;
    std::unique_ptr<TIoTidentsFrame> page;
};

TEST(IoTidentsPage, IdentityCellsFollowTheModelsLayout)
{
    struct Case
    {
        TSoftMode model;
        TIdentCell address, name, type;
    };
    // The first three models show the identity in a block of label and value cells, the fourth in
    // the plain columns of the identities page. Each case names its cells, so one body covers both
    // layouts.
    constexpr TIdentCell blockAddress = cellOf("blockAddress"), blockName = cellOf("blockName"),
                         blockType = cellOf("blockType");
    for (const Case &c : {Case{SMVorloIOT, blockAddress, blockName, blockType},
                          Case{SMVorloIOTlite, blockAddress, blockName, blockType},
                          Case{SMVorloIOTFlex, blockAddress, blockName, blockType},
                          Case{SMVorloliteFlex, cellOf("address"), cellOf("name"), cellOf("identType")}}) {
        IoTRig rig(c.model);
        // Names are numbered from one here while getIdentite counts from zero: the name set under
        // 3 is expected in the band of identity 2.
        rig.host.image->setIdentName(3, stringToPagerShortString(QStringLiteral("ALPHA"), rig.host.image->alphabet()));
        std::unique_ptr<TIdentite> ident = rig.ident(2);
        ident->alerte_.adresseSpecialeFromByte(0); // "Messages"
        rig.host.image->setIdentite(2, *ident);
        rig.page->initGrid();
        EXPECT_EQ(rig.cell(c.address.col, 2, c.address.bandRow), QStringLiteral("1002")) << int(c.model);
        EXPECT_EQ(rig.cell(c.name.col, 2, c.name.bandRow), QStringLiteral("ALPHA")) << int(c.model);
        EXPECT_EQ(rig.cell(c.type.col, 2, c.type.bandRow), QStringLiteral("1")) << int(c.model);
        // Written back unchanged, the identity stays as stored.
        const auto before = rig.host.image->bytes();
        // The snapshot was taken after the test's own changes, so the comparison covers the
        // write-back alone; firstDifference gives -1 when the bytes are equal. A cell whose text
        // does not convert back to its stored value would show up here.
        rig.page->writeBackAllRows();
        EXPECT_EQ(jovtest::firstDifference(before, rig.host.image->bytes()), -1) << int(c.model);
    }
}

TEST(IoTidentsPage, AddressRulePerModel)
{
    // Fixes the premise of the cases below: 2040000 must be good as a RIC and bad as a FLEX
    // address. If both rules took it, the cases could no longer tell which rule a model applies.
    ASSERT_TRUE(isValidRICText(QStringLiteral("2040000")));
    ASSERT_FALSE(isValidFlexAddressText(QStringLiteral("2040000")));
    struct Case
    {
        TSoftMode model;
        const char *typed;
        bool stored;
    };
    // FLEX on 32, RIC on 24 and 28 (block layout); model 29 as the
    // identities page (FLEX).
    for (const Case &c : {Case{SMVorloIOTFlex, "3", true}, Case{SMVorloIOTFlex, "2040000", false},
                          Case{SMVorloIOT, "3", false}, Case{SMVorloIOT, "2040000", true},
                          Case{SMVorloIOTlite, "3", false}, Case{SMVorloIOTlite, "2040000", true},
                          Case{SMVorloliteFlex, "3", true}, Case{SMVorloliteFlex, "2040000", false}}) {
        IoTRig rig(c.model);
        const bool block = c.model != SMVorloliteFlex;
        // In the block layout the address is typed in column 4 on the last row of the band,
        // otherwise in column 2 on the first. Identity 1 starts at 1001, so a refused "3" must
        // leave 1001 while an accepted one stores 3.
        rig.type(block ? 4 : 2, 1, block ? 3 : 0, QString::fromLatin1(c.typed));
        EXPECT_EQ(rig.ident(1)->identity, c.stored ? QString::fromLatin1(c.typed).toUInt() : 1001u)
            << int(c.model) << " " << c.typed;
        if (!c.stored) {
            EXPECT_EQ(rig.host.lastBalloon, getApplicationString(56)) << int(c.model);
        }
    }
}

TEST(IoTidentsPage, ModelTwentyEightShowsTheAddressOverTheWholeRow)
{
    IoTRig lite(SMVorloIOTlite);
    // On this model the cell left of the address is part of it: a click there opens the text
    // editor already holding 1001, the address of identity 1.
    EXPECT_TRUE(lite.page->isCellSelectable(colOf("leftPairLabel"), lite.row(1, 3)));
    lite.page->clickCell(colOf("leftPairLabel"), lite.row(1, 3));
    EXPECT_EQ(lite.page->ActiveCtrl(), lite.page->textEditor);
    EXPECT_EQ(lite.page->textEditor->text(), QStringLiteral("1001"));
    lite.page->hideActiveCtrl();
    // Its identities count as on POCSAG whatever the image holds.
    std::unique_ptr<TIdentite> ident = lite.ident(2);
    // The flag is cleared in the image itself, yet the page must still report the identity as on
    // POCSAG and keep its address cell enabled. Code that reads POCSAG_valid straight from the
    // image would get another answer than the page on this model.
    ident->POCSAG_valid = false;
    lite.host.image->setIdentite(2, *ident);
    lite.page->initGrid();
    EXPECT_TRUE(lite.page->getIdentPocsagValid(2));
    EXPECT_FALSE(lite.disabled(colOf("blockAddress"), 2, 3));

    // Elsewhere the network label is no cell to select.
    IoTRig iot(SMVorloIOT);
    EXPECT_FALSE(iot.page->isCellSelectable(colOf("leftPairLabel"), iot.row(1, 3)));
    EXPECT_TRUE(iot.page->isCellSelectable(colOf("blockAddress"), iot.row(1, 3)));
    // Identity 1 keeps its identity type.
    EXPECT_FALSE(iot.page->isCellSelectable(colOf("blockType"), iot.row(0, 1)));
    EXPECT_TRUE(iot.page->isCellSelectable(colOf("blockType"), iot.row(1, 1)));
}

TEST(IoTidentsPage, ClearingIdentityOnesPocsagFlagDisablesThePocsagCells)
{
    IoTRig rig(SMVorloIOT);
    // Sub-address B of identity 2 has a LoRa port.
    std::unique_ptr<TIdentite> ident = rig.ident(1);
    // This port is what sets row 1 of the band apart from row 0 in the checks below: with POCSAG
    // off, the row with port 5 keeps its ring tone and the row with port 0 loses it.
    ident->sousAdresses[1].Lora_Port = 5;
    rig.host.image->setIdentite(1, *ident);
    rig.page->initGrid();
    for (int col : {colOf("blockPocsag"), colOf("blockAddress")})
        EXPECT_FALSE(rig.disabled(col, 1, 3)) << col;
    EXPECT_FALSE(rig.disabled(colOf("ringTone"), 1, 0));

    // The first identity's flag governs the others. One click on it disables the POCSAG cells of
    // identities 1 and 2 too, although theirs were not clicked, and its own flag cell has to stay
    // enabled, or nothing on the grid could switch POCSAG back on.
    rig.page->clickCell(colOf("blockPocsag"), rig.row(0, 3));
    EXPECT_FALSE(rig.ident(0)->POCSAG_valid);
    EXPECT_TRUE(rig.host.modified);
    EXPECT_TRUE(rig.disabled(colOf("blockAddress"), 0, 3)) << "identity 1's own address";
    EXPECT_FALSE(rig.disabled(colOf("blockPocsag"), 0, 3)) << "identity 1's flag can be set again";
    for (int n : {1, 2}) {
        EXPECT_TRUE(rig.disabled(colOf("blockPocsag"), n, 3)) << n;
        EXPECT_TRUE(rig.disabled(colOf("blockAddress"), n, 3)) << n;
        EXPECT_TRUE(rig.disabled(colOf("ringTone"), n, 0)) << n;
        EXPECT_TRUE(rig.disabled(colOf("subAddressType"), n, 0)) << n;
    }
    // A sub-address with a LoRa port stays editable; its POCSAG type not.
    EXPECT_FALSE(rig.disabled(colOf("ringTone"), 1, 1));
    EXPECT_FALSE(rig.disabled(colOf("loraPort"), 1, 1));
    EXPECT_TRUE(rig.disabled(colOf("subAddressType"), 1, 1));
    // The identity type and name never depend on POCSAG.
    EXPECT_FALSE(rig.disabled(colOf("blockName"), 1, 0));
    EXPECT_FALSE(rig.disabled(colOf("blockType"), 1, 1));

    rig.page->clickCell(colOf("blockPocsag"), rig.row(0, 3));
    EXPECT_TRUE(rig.ident(0)->POCSAG_valid);
    EXPECT_FALSE(rig.disabled(colOf("blockAddress"), 2, 3));
}

TEST(IoTidentsPage, LoraPortColumnFollowsTheLoraRegistration)
{
    for (TSoftMode model : {SMVorloIOT, SMVorloIOTFlex}) {
        IoTRig rig(model);
        EXPECT_FALSE(rig.disabled(colOf("loraPort"), 1, 0)) << int(model);
        // Only the image changes here and no refill follows, so the disabled state has to follow
        // the registration at once rather than wait for initGrid.
        rig.setLora(LoraDisabled);
        EXPECT_TRUE(rig.disabled(colOf("loraPort"), 1, 0)) << int(model);
        // Also on a sub-address that holds a port.
        std::unique_ptr<TIdentite> ident = rig.ident(1);
        // A port keeps a sub-address editable when POCSAG is off, but it does not outweigh a
        // disabled LoRa registration: the port column stays closed even for a stored 9.
        ident->sousAdresses[0].Lora_Port = 9;
        rig.host.image->setIdentite(1, *ident);
        rig.page->initGrid();
        EXPECT_TRUE(rig.disabled(colOf("loraPort"), 1, 0)) << int(model);
        rig.setLora(LoraDynamic);
        EXPECT_FALSE(rig.disabled(colOf("loraPort"), 1, 0)) << int(model);
    }
}

TEST(IoTidentsPage, LoraPortAndCommunicationSlotRanges)
{
    IoTRig rig(SMVorloIOT);
    struct Case
    {
        int col;
        const char *typed;
        int stored; // -1: refused, the former value kept
    };
    constexpr int lora = colOf("loraPort"), slot = colOf("commSlot");
    // The cases share one rig, so their order matters: each refused entry must leave what the case
    // before it stored. After 223 is taken, 224 is refused and 223 stays; after 0, the empty text
    // and the lone minus leave 0; after slot 100, 101 leaves 100. The last valid values are 0 to
    // 223 for a port and 0 to 100 for a slot.
    for (const Case &c : {Case{lora, "223", 223}, Case{lora, "224", -1}, Case{lora, "0", 0}, Case{lora, "", -1},
                          Case{lora, "-", -1}, Case{lora, "7", 7}, Case{slot, "100", 100}, Case{slot, "101", -1},
                          Case{slot, "0", 0}, Case{slot, "-1", -1}}) {
        // Reads the image afresh at each call. The port belongs to one sub-address, here index 1,
        // the slot to the identity as a whole, so the two columns need different getters.
        auto stored = [&] {
            return c.col == lora ? int(rig.ident(2)->sousAdresses[1].Lora_Port) : int(rig.host.image->getCommunicationSlot(2));
        };
        const int before = stored();
        const int balloons = rig.host.balloonsShown;
        rig.page->clickCell(c.col, rig.row(2, 1));
        ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->signedByteEdit) << c.col;
        rig.page->signedByteEdit->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(rig.page->signedByteEditValid(), c.stored >= 0) << c.col << " " << c.typed;
        // The empty text and a lone minus are invalid too, but they are also what a user passes
        // through while typing, so no balloon is demanded for them. A complete value out of range,
        // such as 224 or -1, must bring one.
        if (c.stored < 0 && *c.typed && QLatin1String(c.typed) != QLatin1String("-")) {
            // The range hint: text 55 with the limits and "0=Inactif".
            EXPECT_GT(rig.host.balloonsShown, balloons) << c.typed;
            EXPECT_TRUE(rig.host.lastBalloon.contains(c.col == lora ? QStringLiteral("223") : QStringLiteral("100")))
                << rig.host.lastBalloon.toStdString();
            EXPECT_TRUE(rig.host.lastBalloon.contains(getApplicationString(140)));
        }
        // Enter closes the editor even over a refused entry; validity decides only whether the
        // value reaches the image.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(rig.page->signedByteEdit, &enter);
        EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
        EXPECT_EQ(stored(), c.stored >= 0 ? c.stored : before) << c.col << " " << c.typed;
    }
    // The slot is one value of the identity, kept in its first row.
    EXPECT_EQ(rig.cell(colOf("commSlot"), 2, 0), QStringLiteral("0"));
    // Typed on the last row of the band, the slot must still reach the identity and appear on the
    // band's first row, with the other three left empty.
    rig.type(8, 2, 3, QStringLiteral("42"));
    EXPECT_EQ(rig.host.image->getCommunicationSlot(2), 42);
    EXPECT_EQ(rig.cell(colOf("commSlot"), 2, 0), QStringLiteral("42"));
    for (int k = 1; k < 4; ++k)
        EXPECT_TRUE(rig.cell(colOf("commSlot"), 2, k).isEmpty()) << k;
}

// While the address editor of a block holds a refused address, the address
// cell alone turns red: the network's label and the POCSAG flag beside it
// keep their colours.
TEST(IoTidentsPage, ARefusedAddressReddensTheAddressAlone)
{
    IoTRig rig(SMVorloIOT);
    const int row = rig.row(1, 3);
    const QColor red(Qt::red);
    const auto fill = [&](int col) { return jovtest::captionInk(*rig.page, row, col, Qt::green).fill; };
    // The colours are taken before the editor opens and must not be red already; otherwise the
    // comparisons further down could pass with the whole row painted red.
    const QColor label = fill(colOf("leftPairLabel")), flag = fill(colOf("blockPocsag"));
    ASSERT_NE(label, red);
    ASSERT_NE(flag, red);
    rig.page->clickCell(colOf("blockAddress"), row);
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    // No Enter follows, so the refused text stays in the open editor while the cells are painted.
    // 7 fails the RIC rule that this model applies.
    rig.page->textEditor->setText(QStringLiteral("7"));
    ASSERT_FALSE(rig.page->textEditor->textOk());
    EXPECT_EQ(fill(colOf("blockAddress")), red);
    EXPECT_EQ(fill(colOf("leftPairLabel")), label);
    EXPECT_EQ(fill(colOf("blockPocsag")), flag);
    rig.page->hideActiveCtrl();
}

// A paste the editor's filter refuses (letters into an address or a LoRa
// port) leaves the editor as it was and is told in an error box.
TEST(IoTidentsPage, ARefusedPasteIsTold)
{
    struct Case {
        int col;
        int k;
        bool inPlaceEditor; // the grid's text editor ("collée invalide")
    };
    // The two columns open different editors with different refusal texts: the grid's text editor
    // gives application text 0, the byte editor the text from unacceptablePasteText.
    for (const Case &c : {Case{colOf("blockAddress"), 3, true}, Case{colOf("loraPort"), 2, false}}) {
        SCOPED_TRACE(c.col);
        IoTRig rig(SMVorloIOT);
        rig.page->clickCell(c.col, rig.row(1, c.k));
        auto *editor = qobject_cast<QLineEdit *>(rig.page->ActiveCtrl());
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor == rig.page->textEditor, c.inPlaceEditor);
        const QString before = editor->text();
        // Digits followed by letters show that a paste is refused as a whole: an editor that kept
        // the leading 12 would no longer hold its former text.
        QGuiApplication::clipboard()->setText(QStringLiteral("12AB"));
        // Set up before the key event, because the error box opens while sendEvent is still
        // running and has to be answered there for the call to return.
        jovtest::MessageBoxAnswerer boxes;
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(editor, &paste);
        EXPECT_EQ(editor->text(), before);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().request.msgDlgType, int(mtError));
        EXPECT_EQ(boxes.last().request.text, c.inPlaceEditor ? getApplicationString(0) : unacceptablePasteText());
        rig.page->hideActiveCtrl();
    }
}

TEST(IoTidentsPage, EscapeDropsTheEntry)
{
    IoTRig rig(SMVorloIOT);
    rig.page->clickCell(colOf("loraPort"), rig.row(1, 2));
    // 12 is a valid port that Enter would have stored, so the 0 found afterwards can only come
    // from Escape.
    rig.page->signedByteEdit->setText(QStringLiteral("12"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(rig.page->signedByteEdit, &escape);
    EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
    EXPECT_EQ(int(rig.ident(1)->sousAdresses[2].Lora_Port), 0);
    EXPECT_EQ(rig.cell(colOf("loraPort"), 1, 2), QStringLiteral("0"));
}

TEST(IoTidentsPage, VibratorColumnsOfTheSubAddresses)
{
    IoTRig rig(SMVorloIOT);
    EXPECT_FALSE(rig.disabled(colOf("vibrator"), 1, 0));
    EXPECT_TRUE(rig.disabled(colOf("vibratorThenSound"), 1, 0)) << "vibrator before sound needs the vibrator";
    // The click sets the vibrator of one sub-address, which opens the second column on that row
    // only; row 1 of the same band, whose vibrator is still off, stays disabled.
    rig.page->clickCell(colOf("vibrator"), rig.row(1, 0));
    EXPECT_EQ(rig.cell(colOf("vibrator"), 1, 0), QStringLiteral("x"));
    EXPECT_FALSE(rig.disabled(colOf("vibratorThenSound"), 1, 0));
    EXPECT_TRUE(rig.disabled(colOf("vibratorThenSound"), 1, 1));
    rig.page->clickCell(colOf("vibratorThenSound"), rig.row(1, 0));
    EXPECT_EQ(rig.cell(colOf("vibratorThenSound"), 1, 0), QStringLiteral("x"));
}

// On the FLEX model the identity's vibrator pair ("Vibreur", "Avant son.")
// is greyed: drawn on the disabled colour, and a click changes nothing.
TEST(IoTidentsPage, TheFlexModelGreysTheVibratorPair)
{
    IoTRig rig(SMVorloliteFlex);
    const int row = rig.row(1, cellOf("alertVibrator").bandRow);
    for (const int col : {colOf("leftPairLabel"), colOf("leftPairValue"), colOf("rightPairLabel"), colOf("rightPairValue")}) {
        SCOPED_TRACE(col);
        EXPECT_TRUE(rig.page->Grid->getDisabledCell(col, row));
        EXPECT_EQ(jovtest::cellFill(jovtest::paintedCell(*rig.page, col, row)), colorFromBGR(rig.page->disabledCellColor()));
        const auto before = rig.host.image->bytes();
        // Starts as true so that a false afterwards must have been set by the handler. The handler
        // is called directly, which tests its own refusal even if the grid would not pass on a
        // click on a disabled cell.
        bool can = true;
        rig.page->Grid->OnSelectCell(rig.page->Grid, col, row, can);
        EXPECT_FALSE(can);
        EXPECT_EQ(rig.host.image->bytes(), before) << "a click changes the image";
        EXPECT_FALSE(rig.host.modified);
    }
}

TEST(IoTidentsPage, BlockFlagsAndErrorMarks)
{
    IoTRig rig(SMVorloIOT);
    // The alert's vibrator flags have no cells here: they stay as stored.
    std::unique_ptr<TIdentite> ident = rig.ident(1);
    // Set beforehand because the clicks below write to the identity: a write-back that built the
    // alert from the cells alone would clear this flag, for which the block has no cell.
    ident->alerte_.avecVibreur = true;
    rig.host.image->setIdentite(1, *ident);
    rig.page->initGrid();
    rig.page->clickCell(colOf("leftPairLabel"), rig.row(1, 2)); // priority half
    EXPECT_TRUE(rig.ident(1)->prio_);
    EXPECT_FALSE(rig.ident(1)->crescendo_);
    rig.page->clickCell(colOf("crescendo"), rig.row(1, 2)); // crescendo half
    EXPECT_TRUE(rig.ident(1)->crescendo_);
    EXPECT_TRUE(rig.ident(1)->alerte_.avecVibreur);

    // A failing address is marked on the address cell and not stored.
    rig.page->setIdentAddressText(2, QStringLiteral("3"));
    // The refused "3" stays on the page as pending text while the image keeps 1002. The error mark
    // must sit on the block's address cell, not on the column that holds the address in the other
    // layout.
    rig.page->rowToImage(rig.row(2));
    EXPECT_TRUE(rig.page->isCellInError(colOf("blockAddress"), rig.row(2, 3)));
    EXPECT_FALSE(rig.page->isCellInError(colOf("address"), rig.row(2, 0)));
    EXPECT_EQ(rig.ident(2)->identity, 1002u);
    // Off POCSAG, the address is not checked.
    rig.page->clickCell(colOf("blockPocsag"), rig.row(2, 3));
    EXPECT_FALSE(rig.page->isCellInError(colOf("blockAddress"), rig.row(2, 3)));
    EXPECT_FALSE(rig.ident(2)->POCSAG_valid);
    EXPECT_EQ(rig.ident(2)->identity, 3u);
}

TEST(IoTidentsPage, IncrementShowsTheNewAddressInTheAddressCell)
{
    IoTRig rig(SMVorloIOT);
    // Set on the page before the increment, so that a row refill that lost the name would be
    // noticed. The address goes from 1000 to 1001, even though the second identity was given 1001
    // as well.
    rig.page->setIdentNameText(0, QStringLiteral("NOM"));
    rig.page->incFirstIdent();
    EXPECT_EQ(rig.ident(0)->identity, 1001u);
    EXPECT_EQ(rig.cell(colOf("blockAddress"), 0, 3), QStringLiteral("1001"));
    EXPECT_EQ(rig.cell(colOf("blockName"), 0, 0), QStringLiteral("NOM"));
}

TEST(IoTidentsPage, LegendShowsTheSameRowsInTwoColumns)
{
    IoTRig rig(SMVorloIOT);
    // The caller owns the returned form and deletes it, here and for the one that the search
    // opens.
    TidentsHelpForm *form = rig.page->buildLegend(false);
    ASSERT_NE(dynamic_cast<TIoTidentsHelpForm *>(form), nullptr);
    EXPECT_EQ(form->width(), TIoTidentsHelpForm::formWidth);
    // Column 9 is the POCSAG sub-address here.
    EXPECT_TRUE(form->isRowVisible(3));
    EXPECT_TRUE(form->textsArray()[3].endsWith(QStringLiteral(" (POCSAG)")));
    // Rows 1-13 at the left, 14-25 at the right, each column from the same
    // top, one row spacing apart, under the extra rows.
    const int right = TIoTidentsHelpForm::formWidth - 13 - TIoTidentsHelpForm::rowWidth;
    // Holds the top expected for the next row of each column, with -1 until the column has its
    // first. It moves on only for shown rows, so a hidden row must leave no gap, while the side a
    // row stands on depends on its index and not on how many are shown.
    int nextTop[2] = {-1, -1};
    int bottom = 0;
    int shownRight = 0;
    for (int k = 0; k < TidentsHelpForm::rowCount; ++k) {
        if (!form->isRowVisible(k))
            continue;
        const THelpFrame *row = form->Frames[size_t(k)];
        const int column = k < TIoTidentsHelpForm::leftColumnRows ? 0 : 1;
        shownRight += column;
        EXPECT_EQ(row->x(), column == 0 ? 13 : right) << k;
        EXPECT_EQ(row->width(), TIoTidentsHelpForm::rowWidth) << k;
        if (nextTop[column] >= 0)
            EXPECT_EQ(row->y(), nextTop[column]) << k;
        else
            EXPECT_EQ(row->y(), form->noVibratorHelpFrame->y() + form->framesSpaces) << k;
        nextTop[column] = row->y() + form->framesSpaces;
        bottom = std::max(bottom, row->y() + row->height());
    }
    // With no row shown at the right, the position checks for that column would have passed
    // without testing anything.
    ASSERT_GT(shownRight, 0);
    const QWidget *box = form->fastGroupCallGroupBox;
    // isHidden looks at the box's own state. isVisible would be false for it as long as the form
    // itself is not shown, and the box would be left out of the height check.
    if (!box->isHidden()) {
        EXPECT_GE(box->y(), bottom);
        bottom = box->y() + box->height();
    }
    EXPECT_GE(form->height(), bottom);

    // The extra rows sit side by side; showing one moves nothing.
    const QRect first = form->Frames[0]->geometry();
    // Geometry and height are kept from before the extra rows appear; their place is reserved from
    // the start, so showing them may neither push the first row down nor make the form taller.
    const int height = form->height();
    form->setNoVibratorHelpFrameVisibility(true);
    form->setNoCryptHelpFrameVisibility(true);
    EXPECT_EQ(form->noVibratorHelpFrame->x(), 13);
    EXPECT_EQ(form->cryptHelpFrame->x(), right);
    EXPECT_EQ(form->cryptHelpFrame->y(), form->noVibratorHelpFrame->y());
    EXPECT_GT(form->Label1->width(), 2 * TIoTidentsHelpForm::rowWidth);
    EXPECT_EQ(form->Frames[0]->geometry(), first);
    EXPECT_EQ(form->height(), height);
    delete form;

    // The search opens it with the matching row marked.
    rig.host.search = QStringLiteral("pocsag");
    rig.page->setActivDisplaySearchingText(true);
    QWidget *legend = rig.page->getHelpFormForSearchingText();
    ASSERT_NE(dynamic_cast<TIoTidentsHelpForm *>(legend), nullptr);
    EXPECT_TRUE(static_cast<TidentsHelpForm *>(legend)->hasSearchHit());
    EXPECT_EQ(static_cast<TidentsHelpForm *>(legend)->Frames[3]->theHelpLabel->property("tag").toInt(), 1);
    delete legend;
}

// In the two narrower columns every row shows its text whole, the extra
// rows (the encryption mark, the vibrator) too: a text too long for one
// line wraps on two within its row.
TEST(IoTidentsPage, LegendRowsShowTheirTextsWhole)
{
    IoTRig rig(SMVorloIOT);
    TidentsHelpForm *form = rig.page->buildLegend(false);
    ASSERT_NE(dynamic_cast<TIoTidentsHelpForm *>(form), nullptr);
    form->setExtraRow(TidentsHelpForm::cryptRow, 30, getApplicationString(345));
    form->setNoCryptHelpFrameVisibility(true);
    form->setNoVibratorHelpFrameVisibility(true);
    // The extra rows lie outside Frames and are added by hand; hidden rows are left out.
    std::vector<const THelpFrame *> rows {form->cryptHelpFrame, form->noVibratorHelpFrame};
    for (int k = 0; k < TidentsHelpForm::rowCount; ++k)
        if (form->isRowVisible(k))
            rows.push_back(form->Frames[size_t(k)]);
    for (const THelpFrame *row : rows) {
        const QLabel *label = row->theHelpLabel;
        const std::string text = label->text().toStdString();
        EXPECT_TRUE(row->rect().contains(label->geometry())) << "cut by its row: " << text;
        // A wrapping label needs the height its text takes at the label's present width, a
        // single-line one its size hint. Only the single-line label can lose the end of its text,
        // hence the width check for that case alone.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        EXPECT_LE(needed, label->height()) << "cut at its foot: " << text;
        if (!label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << "cut at its end: " << text;
        }
    }
    delete form;
}

TEST(IoTidentsPage, OpenSlotEditorLeavesTheBandsSlotToTheGridColour)
{
    IoTRig rig(SMVorloIOT);
    rig.host.image->setCommunicationSlot(1, 42);
    rig.page->initGrid();
    TJOVStringGrid &grid = *rig.page->Grid;
    const QColor gridColour = colorFromBGR(grid.Color());
    // Two pixels are taken off each side so that the grid lines do not count as drawn content.
    const QRect r1 = grid.CellRect(colOf("commSlot"), rig.row(1, 1)).adjusted(2, 2, -2, -2);
    const QRect r2 = grid.CellRect(colOf("commSlot"), rig.row(1, 2)).adjusted(2, 2, -2, -2);
    auto dark = [](const QColor &c) { return c.lightness() < 80; };
    auto notGrid = [&](const QColor &c) { return c.rgb() != gridColour.rgb(); };
    // The slot is drawn over the band's rows.
    EXPECT_GT(jovtest::countPixels(grid.viewport()->grab().toImage(), r1.united(r2), dark), 0);

    // The editor opens on the last row and leaves rows 1 and 2 uncovered. The slot is normally
    // painted across these two, so any pixel there that is not the grid's colour would be a
    // leftover of the 42 behind the editor.
    rig.page->clickCell(colOf("commSlot"), rig.row(1, 3));
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->signedByteEdit);
    EXPECT_EQ(rig.page->signedByteEdit->text(), QStringLiteral("42"));
    const QImage open = grid.viewport()->grab().toImage();
    EXPECT_EQ(jovtest::countPixels(open, r1, notGrid), 0);
    EXPECT_EQ(jovtest::countPixels(open, r2, notGrid), 0);
    // Other bands keep their slot.
    const QRect other = grid.CellRect(colOf("commSlot"), rig.row(2, 1)).united(grid.CellRect(colOf("commSlot"), rig.row(2, 2))).adjusted(2, 2, -2, -2);
    EXPECT_GT(jovtest::countPixels(open, other, notGrid), 0);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(rig.page->signedByteEdit, &escape);
    EXPECT_GT(jovtest::countPixels(grid.viewport()->grab().toImage(), r1.united(r2), dark), 0);
}

// A click on the slot of any row of a band opens its editor on that row,
// holding the band's slot; a refused slot's balloon goes with Escape.
TEST(IoTidentsPage, SlotEditorOpensOnTheClickedRowAndEscapeTakesItsBalloon)
{
    IoTRig rig(SMVorloIOT);
    rig.host.image->setCommunicationSlot(1, 42);
    rig.page->initGrid();
    TJOVStringGrid &grid = *rig.page->Grid;
    // Each pass must end as it began, with slot 42, no balloon and nothing modified, since the
    // next one expects the editor to hold 42 again. The old digits are erased first, because the
    // typed 200 has to stand alone to be refused as above 100.
    for (int k : {2, 3, 1, 0}) {
        SCOPED_TRACE(k);
        const QRect cell = grid.CellRect(colOf("commSlot"), rig.row(1, k));
        ASSERT_FALSE(cell.isEmpty());
        jovtest::clickAt(grid.viewport(), cell.center());
        TJOVIntEdit *edit = rig.page->signedByteEdit;
        ASSERT_EQ(rig.page->ActiveCtrl(), edit);
        EXPECT_EQ(edit->text(), QStringLiteral("42"));
        EXPECT_EQ(edit->geometry().top(), cell.top()) << "the editor is not on the clicked row";
        jovtest::eraseWithKeys(edit);
        jovtest::typeTo(edit, QStringLiteral("200"));
        ASSERT_FALSE(rig.host.balloon.isEmpty()) << "the refused slot is not told";
        jovtest::keyTo(edit, Qt::Key_Escape);
        EXPECT_FALSE(edit->isVisible());
        EXPECT_TRUE(rig.host.balloon.isEmpty()) << "the balloon outlives Escape";
        EXPECT_EQ(rig.host.image->getCommunicationSlot(1), 42);
        EXPECT_FALSE(rig.host.modified);
    }
}

// The LoRa reception port has a header picture of its own: not the
// vibrator sequence's, which heads the column before the slot.
TEST(IoTidentsPage, LoraPortColumnHasAPictureOfItsOwn)
{
    for (TSoftMode model : {SMVorloIOT, SMVorloIOTFlex}) {
        SCOPED_TRACE(int(model));
        IoTRig rig(model);
        // Both columns must have a width, or the header crops below would be taken from a column
        // that is not drawn.
        ASSERT_GT(rig.page->Grid->ColWidths(colOf("loraPort")), 0);
        ASSERT_GT(rig.page->Grid->ColWidths(colOf("vibratorSequence")), 0);
        const auto picture = [&](int col) {
            return rig.page->headerPicture(TIoTidentsFrame::columnPicture(col, model), 32).toImage();
        };
        EXPECT_FALSE(jovtest::picturesLookAlike(picture(colOf("loraPort")), picture(colOf("vibratorSequence"))));
        // As drawn in the header.
        TJOVStringGrid &grid = *rig.page->Grid;
        const QImage shot = grid.viewport()->grab().toImage();
        const auto header = [&](int col) {
            // The header spans the first two grid rows, so the picture's centre is that of both
            // cells together; the 24 x 24 crop around it leaves the borders out.
            const QRect cell = grid.CellRect(col, 0).united(grid.CellRect(col, 1));
            return shot.copy(cell.center().x() - 12, cell.center().y() - 12, 24, 24);
        };
        EXPECT_FALSE(jovtest::picturesLookAlike(header(colOf("loraPort")), header(colOf("vibratorSequence"))));
    }
}

// The priority and crescendo row of the block ends on a bold black line,
// across the block.
TEST(IoTidentsPage, PriorityRowEndsOnABoldBlackLine)
{
    for (TSoftMode model : {SMVorloIOT, SMVorloIOTlite, SMVorloIOTFlex}) {
        SCOPED_TRACE(int(model));
        IoTRig rig(model);
        TJOVStringGrid &grid = *rig.page->Grid;
        const QImage shot = grid.viewport()->grab().toImage();
        for (int n : {0, 2}) {
            const int row = rig.row(n, cellOf("priority").bandRow);
            const QRect block = grid.CellRect(colOf("leftPairLabel"), row).united(grid.CellRect(colOf("rightPairValue"), row));
            auto black = [](const QColor &c) { return c.lightness() < 40; };
            // The last two pixel rows of the block's row, across it.
            const QRect bottom(block.left() + 1, block.bottom() - 1, block.width() - 2, 2);
            EXPECT_EQ(jovtest::countPixels(shot, bottom, black), bottom.width() * bottom.height()) << n;
            // and not the row of the name.
            const int nameRow = rig.row(n, cellOf("blockName").bandRow);
            const QRect name = grid.CellRect(colOf("leftPairLabel"), nameRow);
            // Fewer black pixels than the width means that not even one full line of the two is
            // black, which separates the bold rule from an ordinary row edge.
            EXPECT_LT(jovtest::countPixels(shot, QRect(name.left() + 1, name.bottom() - 1, name.width() - 2, 2), black),
                      name.width()) << n;
        }
    }
}

TEST(IoTidentsPage, SubAddressVibratorsOutliveARefillOfTheEditedPersonalisation)
{
    IoTRig rig(SMVorloIOT);
    auto flags = [&](int n, int k) {
        return std::make_pair(!rig.cell(colOf("vibrator"), n, k).isEmpty(), !rig.cell(colOf("vibratorThenSound"), n, k).isEmpty());
    };
    const auto before = rig.host.image->bytes();
    rig.page->clickCell(colOf("vibrator"), rig.row(1, 2));
    rig.page->clickCell(colOf("vibratorThenSound"), rig.row(1, 2));
    EXPECT_TRUE(rig.host.modified);
    // The image has no place for them.
    EXPECT_EQ(jovtest::firstDifference(before, rig.host.image->bytes()), -1);

    for (int pass = 0; pass < 2; ++pass) {
        rig.page->initGrid(); // the page shown again
        EXPECT_EQ(flags(1, 2), std::make_pair(true, true)) << pass;
        EXPECT_EQ(flags(1, 1), std::make_pair(false, false)) << pass;
        EXPECT_EQ(flags(2, 2), std::make_pair(false, false)) << pass;
        EXPECT_FALSE(rig.disabled(colOf("vibratorThenSound"), 1, 2)) << pass;
        // The write-back of the first pass comes before the refill of the second, so the flags
        // must outlive both steps and stay with their own sub-address.
        rig.page->writeBackAllRows();
    }
    rig.page->clickCell(colOf("vibratorThenSound"), rig.row(1, 2));
    rig.page->initGrid();
    EXPECT_EQ(flags(1, 2), std::make_pair(true, false));

    // A personalisation read, opened or saved since gives the image's.
    rig.host.modified = false;
    rig.page->initGrid();
    EXPECT_EQ(flags(1, 2), std::make_pair(false, false));
    rig.host.modified = true;
    rig.page->initGrid();
    EXPECT_EQ(flags(1, 2), std::make_pair(false, false));
}

TEST(IoTidentsPage, BlockModelsSpeakWithTheIdentitiesPagesBlock)
{
    // A language file holding the identities page's block and the IoT
    // page's own, each with its own caption for the increment box.
    FakePageHost idHost(SMVorlo3_128ti);
    std::unique_ptr<TidentsGridFrame> idents(TidentsGridFrame::createTidentsGridFrame(idHost, nullptr));
    QStringList lines;
    saveComponentStrings(idents.get(), &lines);
    const QString french = idents->incCheckBox->text();
    // replaceInStrings changes nothing when the text is absent, so the caption has to be found
    // first; otherwise the language file would still hold the French one.
    ASSERT_TRUE(lines.contains(QStringLiteral("Caption:TCaption=") + french));
    lines.replaceInStrings(french, QStringLiteral("Increment identity 1"));
    lines << QStringLiteral("<>IOTIDENTSFRAME:TIoTidentsFrame") << QStringLiteral(">INCCHECKBOX:QCheckBox")
          << QStringLiteral("Caption:TCaption=IoT own block");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("JOVpagers_EN.languagedll"));
    ASSERT_TRUE(writeLanguageFile(file, lines));

    // The block model must take the caption from the block written for the identities page,
    // although the file also has one under its own name; the model with the plain columns must
    // take its own.
    for (const auto &[model, expected] : {std::pair{SMVorloIOT, "Increment identity 1"},
                                          std::pair{SMVorloliteFlex, "IoT own block"}}) {
        IoTRig rig(model);
        rig.page->loadLanguage(file);
        EXPECT_EQ(rig.page->incCheckBox->text(), QString::fromLatin1(expected)) << int(model);
        rig.page->loadLanguage(QString());
        EXPECT_EQ(rig.page->incCheckBox->text(), french) << int(model);
    }
}

TEST(IoTidentsPage, ShownOnTheIoTModelsOnly)
{
    // Goes through the offered models and compares in both directions: a model in the set must
    // show the page and one outside it must not. The page is created for the latter too, so its
    // construction cannot depend on the set.
    for (TSoftMode model : jovtest::offeredPageModels()) {
        FakePageHost host(model);
        std::unique_ptr<TIoTidentsFrame> page(TIoTidentsFrame::createTIoTidentsFrame(host, nullptr));
        const jov::pages::TPageContext context{*host.image, host, model};
        EXPECT_EQ(page->pageShown(context), inSoftModeSet(iotIdentsPageModels, model)) << int(model);
    }
}

} // namespace
