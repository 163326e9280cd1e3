/*
 * Gives event message pages their common row table, check and editor behaviour. A page hands its
 * messages to setMessages, which keeps them for the later checks and installs the rows, either
 * built here or supplied by the page. Edits go through the rows' setters into the pager image, and
 * testParams then reads the vectors back from the image rather than from the cells. The messages
 * and their style must therefore be set before the first check, and must match the rows.
 */
#include "pages/alarm/iotEventMessagesFrame.h"

#include "controls/JOVEdit.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"

#include <QAbstractButton>

using namespace jov::pages;

void TIotEventMessagesFrame::setMessages(std::vector<TIotMessage> messages, TIotMessageStyle style)
{
    std::vector<TRowDef> rows;
    // The rows are built while the list is still whole; the next call moves it away.
    TIotMessageRows::place(rows, *this, messages, style);
    setMessages(std::move(messages), style, std::move(rows));
}

void TIotEventMessagesFrame::setMessages(std::vector<TIotMessage> messages, TIotMessageStyle style,
                                         std::vector<TRowDef> rows)
{
    FMessages = std::move(messages);
    FStyle = style;
    // Labels right-aligned; titles and vector headers never fold.
    labelsRightAligned = true;
    groupsFold = false;
    FBtnTextEditorColNum = 1;
    FAListBoxColNum = 2;
    FMsgFieldEnabledType = IotEtypeDivers;
    // The page's documentation is the legend of the message fields.
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] {
        // The extra fields are lent to the legend for this one call and cleared at once, so that
        // they do not stay accepted when a message editor is opened later.
        AcceptedIot_MsgFields = FLegendExtraFields;
        btnTextEditorLeftButtonClick(documentHelpBtn);
        AcceptedIot_MsgFields.clear();
    });
    setRowTable(std::move(rows));
    initGridErrorsHint(3, int(rowTable().size()));
}

// Builds the rows without installing them, so that a page can put them among its own before it
// calls setMessages with the full table.
TRowBlock TIotEventMessagesFrame::messageRows(const TIotMessage &message, const TIotMessageStyle &style, bool titled,
                                              std::function<void(TVorloE2P &)> derive)
{
    TRowBlock block;
    if (titled)
        block.rows.push_back(named(message.name + ".title", groupRow(message.title)) | shownWhen{message.shown});
    for (int num = 0; num < 2; ++num) {
        TIotVector vector = TIotMessageRows::vector(message, num, style);
        // The original setter is copied into the new one before being replaced. It runs first, so
        // derive sees the image with the new vector already stored.
        if (derive)
            vector.set = [store = vector.set, derive](TVorloE2P &e, const TIoT_VectorRecipient &v) {
                store(e, v);
                derive(e);
            };
        // The prefix tells the two vectors apart, and checkFieldsFirst finds the message row by
        // the same prefix. The message's shown condition hides the rows only; whether they are
        // checked is decided separately.
        placeBlock(block.rows, TIotVectorRows::rows(*this, vector) | shownWhen{message.shown},
                   TIotMessageRows::prefix(message, num));
    }
    return block;
}

void TIotEventMessagesFrame::initGrid()
{
    TStringGridFrameWithIotMsgParams::initGrid();
    Grid->setColWidths(0, 150);
    Grid->setColWidths(1, 235);
    Grid->setColWidths(2, 215);
}

// The IoT models (those of the STM32 image) whose pager transmits.
bool TIotEventMessagesFrame::pageShown(const TPageContext &context) const
{
    return inSoftModeSet(stm32ImageModels, context.model) && !context.host.modelOptions(context.model).noVeskTX;
}

bool TIotEventMessagesFrame::testParams()
{
    bool ok = checkDeclaredRows();
    // The vector check stands left of the && so that it runs, and marks its cells, even when a
    // declared row has already failed.
    ok = (FFieldsFirst ? checkFieldsFirst() : TIotMessageRows::check(*this, FMessages, FStyle)) && ok;
    if (FKeyPageReadsThisPage)
        host().testVeskKbd();
    host().updateSaveAndProgEnabled(false);
    return ok;
}

// Judges each checked vector in two stages, the fields of its message and then the rest, and goes
// on after a failure so that one pass covers them all.
bool TIotEventMessagesFrame::checkFieldsFirst()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return false;
    const TPageContext context{*image, host(), image->softMode()};
    // Cells can be marked only when the grid has one row per table row, since rowOf gives a table
    // index. Otherwise the verdict is still worked out, without marks.
    const bool marking = Grid->RowCount() == int(rowTable().size());
    bool ok = true;
    for (const TIotMessage &message : FMessages)
        for (int num = 0; num < 2; ++num) {
            const std::string prefix = TIotMessageRows::prefix(message, num);
            // A message that is not checked loses its old marks and does not count in the result.
            if (!message.checked(context)) {
                TIotVectorRows::clearMarks(*this, prefix);
                continue;
            }
            const TIotVector vector = TIotMessageRows::vector(message, num, FStyle);
            const TIoT_VectorRecipient v = vector.get(*image);
            // A disabled vector skips the field test and goes straight to the common check. A
            // refused message is marked in both columns, as its text runs over the two, and the
            // vector's remaining checks are left out.
            if (v.theType != Iot_t_disabled
                && !messageFieldsAllowed(shortStringToString(v.msg.bytes()), vector.family, vector.accepted)) {
                if (marking) {
                    const int row = rowOf(prefix + "message");
                    const QString hint = getApplicationString(360);
                    setCellError(1, row, hint, true);
                    setCellError(2, row, hint, true);
                }
                ok = false;
                continue;
            }
            ok = TIotVectorRows::check(*this, vector, *image, prefix) && ok;
        }
    return ok;
}

bool TIotEventMessagesFrame::isMessageTextValid(const TValueDef &, const QString &editorText)
{
    return !editorText.isEmpty();
}

void TIotEventMessagesFrame::textEditorKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // Worked out before the inherited handler runs, because that call may close the editor and so
    // change the active control and its text.
    const bool closing = FKitEditor && ActiveCtrl() == textEditor
                         && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter
                             || key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up
                             || key == Qt::Key_Down);
    // A text that is stored is written back by the closing itself.
    const bool storesNothing = closing && (key == Qt::Key_Escape || !textEditor->textOk());
    TStringGridFrameWithIotMsgParams::textEditorKeyDown(key, shift);
    // Escape, or Return on a text that textOk refuses, closes without storing, so the write-back
    // is started here. With an accepted text it is not called, or the page would be written back
    // twice.
    if (storesNothing)
        kitValueWritten();
}

void TIotEventMessagesFrame::testKitParams()
{
    testParams();
}
