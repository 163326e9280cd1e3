/*
 * Edits IoT messages inside grid cells, where a message mixes plain text with field placeholders.
 * showMessageEditor opens either the one-line edit or the memo and installs the character filter;
 * both editors then share the same validation, colouring and insert-button rules. On closing,
 * hideActiveCtrl puts an accepted text into the cell and paramModified writes the cell to the
 * image. The field list opens over an editor that stays open beneath it, and backFromFieldList
 * makes that editor the active control again. FKitEditor, ActiveCtrlCell, FFieldListEditor and
 * FChangeRefused carry the state between these steps, so the order in which they are set matters.
 */
#include "pages/base/StringGridFrameWithIotMsgParams.h"
#include "pages/base/listOnCell.h"

#include "controls/ButtonedMemo.h"
#include "controls/ImageList.h"
#include "controls/JOVButtonedEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVMemo.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/base/helpToolForm.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"

#include <QApplication>
#include <QSignalBlocker>
#include <algorithm>
#include <QPainter>
#include <QInputMethodEvent>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

using namespace jov::pages;

namespace {

// A placeholder is a bar, one letter and a bar. Deleting one selects this many characters, and
// inserting one needs this much room.
constexpr int storedFieldLength = 3;

bool isMsgFieldCode(QChar c)
{
    // Field index 0 is a valid answer, so the test is for a negative index and not for zero.
    return iotMsgFieldOfLetter(c) >= 0;
}

bool isPlaceholderAt(const QString &text, int start)
{
    // The bounds come first, so callers may pass an index before the text or too near its end. In
    // a text of three characters only start 0 can match.
    return start >= 0 && start + 2 < text.size() && text[start] == u'|' && isMsgFieldCode(text[start + 1])
           && text[start + 2] == u'|';
}

// The placeholder that Backspace (the character before the caret) or
// Delete (the one after it) touches: its first index, -1 for none.
int placeholderUnderKey(const QString &text, int caret, bool backspace)
{
    // Take "a|X|b" with X a field's letter, so that the placeholder starts at 1. Backspace with
    // the caret at 4 looks at the closing bar, index 3, and answers 1. Delete with the caret at 2
    // looks at the letter and answers 1 as well.
    const int i = backspace ? caret - 1 : caret; // zero-based index of character p
    if (i < 0 || i >= text.size())
        return -1;
    // The closing bar is tried before the opening one. In "|X|Y|" the bar at index 2 could be
    // either, and it goes to the placeholder on its left, as it does in the memo's colouring,
    // which scans from the left.
    if (text[i] == u'|' && isPlaceholderAt(text, i - 2))
        return i - 2;
    if (text[i] == u'|' && isPlaceholderAt(text, i))
        return i;
    if (isPlaceholderAt(text, i - 1))
        return i - 1;
    return -1;
}

// The legend picture is a circled i, the other one a plus sign. The size matches the 20 by 20
// image list they are added to.
QImage buttonPicture(bool legend)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x01, 0x73, 0xC7), 2));
    if (legend) {
        p.drawEllipse(QRectF(3, 3, 14, 14));
        p.drawLine(QPointF(10, 9), QPointF(10, 14));
        p.drawPoint(QPointF(10, 6));
    } else {
        p.drawLine(QPointF(10, 4), QPointF(10, 16));
        p.drawLine(QPointF(4, 10), QPointF(16, 10));
    }
    return image;
}

// The keys of the editors' two buttons, from inside the editor: the field
// list opens as a drop-down list does (F4, Alt+Down), the legend as a
// control's own help (Shift+F1). Their names follow the buttons' hints.
bool opensFieldList(int key, Qt::KeyboardModifiers modifiers)
{
    // Only Shift, Ctrl and Alt are compared. Qt also reports a keypad modifier, which would
    // otherwise make an exact comparison fail for keys of the numeric keypad.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return (key == Qt::Key_F4 && held == Qt::NoModifier) || (key == Qt::Key_Down && held == Qt::AltModifier);
}

bool opensLegend(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return key == Qt::Key_F1 && held == Qt::ShiftModifier;
}

// These names are only shown in the hints. They have to follow opensFieldList and opensLegend,
// which test the key codes themselves.
const char *const fieldListKeyName = "F4";
const char *const legendKeyName = "Maj+F1";

QString buttonHint(int text, const char *key)
{
    return getApplicationString(text) + QStringLiteral(" (") + QLatin1String(key) + QLatin1Char(')');
}

} // namespace

TStringGridFrameWithIotMsgParams::TStringGridFrameWithIotMsgParams(TPageHost &host, QWidget *owner)
    : TStringGridFrame(host, owner)
{
    // -1 means that a line of the field list stands for no field.
    AListBoxMsgFieldsEnabledItemsIndexes.fill(-1);

    // The order of the two pictures counts: index 0 is the insert button's plus and index 1 the
    // legend. updateInsertButton and the memo's buttons use these indexes.
    btnEditImageList = new TImageList(20, 20, this);
    btnEditImageList->setObjectName(QStringLiteral("btnEditImageList"));
    btnEditImageList->add(buttonPicture(false));
    btnEditImageList->add(buttonPicture(true));

    // The editors are children of the grid's viewport, so they are placed in the same coordinates
    // as its cells and are destroyed along with it.
    btnTextEditor = new TJOVButtonedEdit(Grid->viewport());
    btnTextEditor->setObjectName(QStringLiteral("btnTextEditor"));
    btnTextEditor->setFrame(false);
    QFont editorFont(QStringLiteral("Tahoma"));
    editorFont.setPixelSize(12);
    btnTextEditor->setFont(editorFont);
    btnTextEditor->setInsideHelpActive(true);
    btnTextEditor->setInsideHelpText(getApplicationString(5));
    btnTextEditor->CharsLimittingOption().setIsLimitChars(true);
    btnTextEditor->CharsLimittingOption().setIsCaseSensitive(true);
    btnTextEditor->CharsLimittingOption().setIsCharValidating(true);
    btnTextEditor->setImages(btnEditImageList);
    btnTextEditor->LeftButton().setImageIndex(1);
    btnTextEditor->LeftButton().setVisible(true);
    btnTextEditor->RightButton().setImageIndex(0);
    btnTextEditor->RightButton().setVisible(true);
    // The legend's button, then the field list's.
    btnTextEditor->LeftButton().setHint(buttonHint(309, legendKeyName));   // "Définition des champs"
    btnTextEditor->RightButton().setHint(buttonHint(310, fieldListKeyName)); // "Insérer un champ"
    btnTextEditor->setButtonsCursor(Qt::PointingHandCursor);
    // This is only the starting filter; showMessageEditor replaces it according to the characters
    // the message may hold.
    btnTextEditor->onCharValidate = [this](QChar c) { return btnTextEditorCharValidate(c); };
    btnTextEditor->onTextValidate = [this](QWidget *sender) { return btnTextEditorTextValidate(sender); };
    btnTextEditor->OnTestAcceptedBlocks = [this](QWidget *sender, const QString &text) {
        return btnTextEditorTestAcceptedBlocks(sender, text);
    };
    // A typed character the filter refuses; the edit also reports so a
    // change that leaves a text it refuses, which its change tells.
    btnTextEditor->onCharError = [this](QWidget *) { charRefused(btnTextEditor); };
    btnTextEditor->OnChange = [this](QWidget *) { btnTextEditorChange(); };
    btnTextEditor->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers m) { btnTextEditorKeyDown(key, m); };
    btnTextEditor->OnLeftButtonClick = [this](QWidget *sender) { btnTextEditorLeftButtonClick(sender); };
    btnTextEditor->OnRightButtonClick = [this](QWidget *sender) { btnTextEditorRightButtonClick(sender); };
    btnTextEditor->hide();

    aListBox = new TJOVListBox(Grid->viewport());
    aListBox->setObjectName(QStringLiteral("aListBox"));
    aListBox->setItemHeight(jov::pages::componentItemHeight(*aListBox));
    aListBox->setCursor(Qt::PointingHandCursor);
    setMouseTrackingColours(aListBox);
    aListBox->hide();

    btnMemo = new TButtonedMemo(Grid->viewport());
    btnMemo->setObjectName(QStringLiteral("btnMemo"));
    btnMemo->resize(185, 112);
    TJOVMemo *m = btnMemo->Memo();
    QFont memoFont(QStringLiteral("Verdana"));
    memoFont.setPointSize(8);
    m->setFont(memoFont);
    m->setFrameShape(QFrame::NoFrame);
    m->setInsideHelpActive(false);
    m->CharsLimittingOption().setIsLimitChars(true);
    m->CharsLimittingOption().setIsCaseSensitive(true);
    m->CharsLimittingOption().setIsCharValidating(true);
    // The memo asks for the edit's filter at each character and does not keep a copy. A filter
    // installed on btnTextEditor therefore holds for the memo too, and no second assignment is
    // needed when the message type changes.
    m->onCharValidate = [this](QChar c) { return btnTextEditor->onCharValidate ? btnTextEditor->onCharValidate(c) : true; };
    m->onTextValidate = [this](QWidget *sender) { return btnTextEditorTextValidate(sender); };
    m->OnTestAcceptedBlocks = [this](QWidget *sender, const QString &text) {
        return btnTextEditorTestAcceptedBlocks(sender, text);
    };
    m->onCharError = [this, m](QWidget *) { charRefused(m); };
    m->OnChange = [this](QWidget *) { btnMemoMemoChange(); };
    m->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers mods) { btnMemoMemoKeyDown(key, mods); };
    btnMemo->LeftButton()->setIcon(QIcon(QPixmap::fromImage(btnEditImageList->image(1))));
    btnMemo->RightButton()->setIcon(QIcon(QPixmap::fromImage(btnEditImageList->image(0))));
    btnMemo->LeftButton()->setToolTip(buttonHint(309, legendKeyName));
    btnMemo->RightButton()->setToolTip(buttonHint(310, fieldListKeyName));
    connect(btnMemo->LeftButton(), &QAbstractButton::clicked, this, [this] { btnTextEditorLeftButtonClick(btnMemo); });
    connect(btnMemo->RightButton(), &QAbstractButton::clicked, this, [this] { btnMemoRightButtonClick(btnMemo); });
    btnMemo->hide();

    memo = new QTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setFont(memoFont);
    memo->hide();
}

TStringGridFrameWithIotMsgParams::~TStringGridFrameWithIotMsgParams() = default;

TJOVMemo *TStringGridFrameWithIotMsgParams::memoEditor() const
{
    return btnMemo->Memo();
}

// ------------------------------------------------------- character checks

bool TStringGridFrameWithIotMsgParams::btnTextEditorCharValidate(QChar c)
{
    // Without an open image the characters are judged by the AlphaVWP alphabet.
    TVorloE2P *image = host().currentImage();
    return isDisplayableChar(c, image ? image->alphabet() : AlphaVWP);
}

bool TStringGridFrameWithIotMsgParams::btnTextEditorCharValidateForPOCSAG(QChar c)
{
    return c.unicode() >= 32 && c.unicode() <= 127;
}

bool TStringGridFrameWithIotMsgParams::btnTextEditorCharValidateForHEX(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool TStringGridFrameWithIotMsgParams::btnTextEditorCharValidateForUTF8(QChar)
{
    return true;
}

QString TStringGridFrameWithIotMsgParams::btnTextEditorTestAcceptedBlocks(QWidget *, const QString &text)
{
    // The text under test without its placeholders: a typed character or a
    // pasted text is tested on its own, so that a placeholder elsewhere in
    // the message lets no refused character in.
    const QString plain = removeMsgFieldMarkers(text);
    // The answer is empty in two cases: when the text holds no placeholder, and when it holds
    // nothing but placeholders.
    return plain == text ? QString() : plain;
}

bool TStringGridFrameWithIotMsgParams::btnTextEditorTextValidate(QWidget *sender)
{
    // Until FKitEditor is set every text passes. showMessageEditor sets it only after the text is
    // loaded, so loading is not judged, and then calls the change handler itself to get the first
    // verdict.
    if (!FKitEditor)
        return true;
    const TValueDef *def = kitValueAt(ActiveCtrlCell.x(), ActiveCtrlCell.y());
    if (!def)
        return true;
    // The memo's own edit reports itself.
    const bool fromMemo = sender == btnMemo || sender == memoEditor();
    // Both editors use this method, and the memo may report itself either as the button frame or
    // as its inner edit. Reading the wrong one would judge the text of the editor that is not
    // open.
    const QString text = fromMemo ? memoEditor()->Text() : btnTextEditor->text();
    // An emptied message is not valid (the editor turns red), yet it is
    // stored when the editor closes, as a text of fields alone is.
    if (def->kind == jov::pages::TValueKind::IotMessage && text.isEmpty())
        return false;
    return isMessageTextValid(*def, text);
}

TValueDef TStringGridFrameWithIotMsgParams::messageDef(const TValueDef &def) const
{
    // The row's definition stays untouched; this copy takes the values that depend on the image at
    // the time of the call. With a memo length of 40 and a stored text of 55 characters, the limit
    // becomes 55, so that a long text already in the image is not refused for its length.
    TValueDef resolved = def;
    TVorloE2P *image = host().currentImage();
    if (image && def.charCheckOf)
        resolved.charCheck = def.charCheckOf(*image);
    // A message edited in the memo takes the memo's length.
    if (const int memoLength = image && def.memoLengthOf ? def.memoLengthOf(*image) : 0; memoLength > 0)
        resolved.maxLength = std::max(memoLength, FMemoMaxLength);
    return resolved;
}

bool TStringGridFrameWithIotMsgParams::messageFieldsAllowed(const QString &storedMessage, IotMsgFieldEnabledType family,
                                                            const std::vector<TIot_MsgFields> &accepted)
{
    // The field test reads the page's current family and accepted fields, so they are swapped for
    // the duration of the call and put back afterwards. An early return in between would leave an
    // open editor offering the wrong fields. The accepted argument must not be the member itself,
    // which has been emptied by the time it is copied.
    const IotMsgFieldEnabledType saved = FMsgFieldEnabledType;
    std::vector<TIot_MsgFields> savedAccepted = std::move(AcceptedIot_MsgFields);
    FMsgFieldEnabledType = family;
    AcceptedIot_MsgFields = accepted;
    const bool ok = testTIoT_VectorRecipientMessage(storedMessage);
    FMsgFieldEnabledType = saved;
    AcceptedIot_MsgFields = std::move(savedAccepted);
    return ok;
}

bool TStringGridFrameWithIotMsgParams::isMessageTextValid(const TValueDef &def, const QString &editorText)
{
    const TValueDef resolved = messageDef(def);
    if (!TStringGridFrame::isMessageTextValid(resolved, editorText))
        return false;
    // A hexadecimal message is made of whole bytes.
    TVorloE2P *image = host().currentImage();
    // The demand for whole bytes can come from the character set or from the row's own test of the
    // image, so it may also hold for a message whose set is not hexadecimal.
    const bool wholeBytes =
        resolved.charCheck == TCharCheck::Hex || (image && def.wholeBytesOf && def.wholeBytesOf(*image));
    if (wholeBytes && !isHexTextLengthEven(editorText))
        return false;
    // The field test looks for the stored form of each field, so the editor's placeholders are
    // converted first; an unconverted text would hold none of the markers it searches for.
    return messageFieldsAllowed(msgFieldsToE2PString(editorText), def.msgFamily, def.msgAccepted);
}

// --------------------------------------------------------- field rules

bool TStringGridFrameWithIotMsgParams::isMsgFieldUsable(TIot_MsgFields field, bool forOffer) const
{
    // A field must first be allowed by the family or by the row's own list. The settings of the
    // image can then only take it away, never add one.
    const bool allowed = isIotMsgFieldEnabled(field, FMsgFieldEnabledType)
                         || std::find(AcceptedIot_MsgFields.begin(), AcceptedIot_MsgFields.end(), field)
                                != AcceptedIot_MsgFields.end();
    if (!allowed)
        return false;
    TVorloE2P *image = host().currentImage();
    // With no image there are no settings to consult, and the family rule alone decides.
    if (!image)
        return true;
    switch (field) {
    case IotF_GPS:
        if (!image->IoT_GPS().enabled)
            return false;
        break;
    case IOtF_LocBLE1:
    case IOtF_LocBLE:
        if (!image->baliseLocalisation().enabled)
            return false;
        break;
    case IotF_BLE:
    case IotF_BLE1: {
        const T_IoTbeacom_ronde ronde = image->baliseRonde();
        // One active message is enough to keep these fields; they are refused only when both are
        // disabled.
        if (ronde.messages[0].theType == Iot_t_disabled && ronde.messages[1].theType == Iot_t_disabled)
            return false;
        break;
    }
    case IotF_Center:
        if (host().modelOptions(image->softMode()).noMultiCentre)
            return false;
        break;
    default:
        break;
    }
    // These fields are only kept out of what the user is offered. A stored message that already
    // contains one stays valid, because testTIoT_VectorRecipientMessage asks with forOffer false.
    if (forOffer && image->softMode() == SMVorloButton
        && (field == IotF_Date || field == IotF_BLE1 || field == IotF_Outofrange || field == IotF_Surveillancesystemes
            || field == IotF_Version))
        return false;
    return true;
}

bool TStringGridFrameWithIotMsgParams::testTIoT_VectorRecipientMessage(const QString &storedMessage)
{
    // Each known field is searched for by its stored marker, and one unusable field is enough to
    // refuse the message. A text without fields passes.
    for (int f = 0; f < iotMsgFieldCount; ++f) {
        const auto field = static_cast<TIot_MsgFields>(f);
        if (storedMessage.contains(iotMsgField(field).e2pString) && !isMsgFieldUsable(field, false))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- lists

int TStringGridFrameWithIotMsgParams::set_aListBox_items_WithRecipients(int vectorType, int vectorIndex)
{
    aListBox->clear();
    aListBox->addItem(QString::fromLatin1(vectorTypeNames[Iot_t_disabled]));
    TVorloE2P *image = host().currentImage();
    // Without an image the list keeps its single disabled line, which is also the answer.
    if (!image)
        return 0;
    int answer = 0;
    // The loop walks the enumeration by number, so it covers whatever lies between these two
    // transports. One inserted between them would be listed as well.
    for (int transport = Iot_t_POCSAG; transport <= Iot_t_bluetooth; ++transport) {
        if (transport == Iot_t_bluetooth && image->softMode() == SMVorloButton)
            continue;
        if (transport == Iot_t_LORA && image->LoraParams().RegType == LoraDisabled)
            continue;
        for (int n = 1; n <= 5; ++n) {
            const QString name = getIotRecipientName(*image, transport, n);
            // A recipient without a name is not listed: its vector is
            // answered by the "Inactif" line, never by another recipient.
            if (name.isEmpty())
                continue;
            // count() is read before the line is added and so gives the index that line is about
            // to get. Recipients are numbered from 1 and vectors from 0: vectorIndex 2 matches n =
            // 3. If nothing matches, the answer stays 0, the disabled line.
            if (transport == vectorType && n - 1 == vectorIndex)
                answer = aListBox->count();
            aListBox->addItem(formatIotRecipientEntry(name, transport, n));
        }
    }
    return answer < 0 ? 0 : answer;
}

void TStringGridFrameWithIotMsgParams::set_aListBox_items_WithVectorFormats(int vectorType)
{
    aListBox->clear();
    aListBox->addItem(QString::fromLatin1(msgFormatNames[0]));
    // The formats are added in the order of their numbers, so a line's index is its format. Only
    // the second name depends on the transport.
    aListBox->addItem(getMsgFormatName(1, vectorType == Iot_t_POCSAG));
}

// -------------------------------------------------------------- editors

bool TStringGridFrameWithIotMsgParams::showMessageEditor(int ACol, int ARow, const TValueDef &def, int)
{
    // The column is kept because the field list may open on another one; backFromFieldList uses it
    // to return to the message's cell.
    FBtnTextEditorColNum = ACol;
    // The field list opens on the page's field-list column (its own
    // column where the page names none).
    if (FAListBoxColNum < 0)
        FAListBoxColNum = ACol;
    // The family and the accepted fields stay set while the editor is open: the field list and the
    // legend both read them.
    FMsgFieldEnabledType = def.msgFamily;
    AcceptedIot_MsgFields = def.msgAccepted;
    const TCharCheck chars = messageDef(def).charCheck;
    // Kept for tellRefusedChar, which words its hint by the set of characters in force.
    FMessageChars = chars;
    // Hexadecimal messages are typed and shown in upper case.
    btnTextEditor->setUpperCase(chars == TCharCheck::Hex);
    // The set has been resolved against the image, so the same row may get another filter the next
    // time it is opened.
    switch (chars) {
    case TCharCheck::Ascii:
        btnTextEditor->onCharValidate = btnTextEditorCharValidateForPOCSAG;
        break;
    case TCharCheck::Hex:
        btnTextEditor->onCharValidate = btnTextEditorCharValidateForHEX;
        break;
    case TCharCheck::Any:
        btnTextEditor->onCharValidate = btnTextEditorCharValidateForUTF8;
        break;
    case TCharCheck::PagerAlphabet:
        btnTextEditor->onCharValidate = [this](QChar c) { return btnTextEditorCharValidate(c); };
        break;
    default:
        // The set is captured by value, since the local variable is gone when a key is typed; the
        // image is looked up again at each character.
        btnTextEditor->onCharValidate = [this, chars](QChar c) {
            const TVorloE2P *image = host().currentImage();
            return charIsAccepted(chars, c, image ? image->alphabet() : AlphaVWP);
        };
        break;
    }
    const QString text = chars == TCharCheck::Hex ? Grid->Cells(ACol, ARow).toUpper() : Grid->Cells(ACol, ARow);
    // Over as many columns as the message is drawn on where the row says so.
    int width = Grid->ColWidths(ACol);
    // A message drawn over three columns from column 1 adds columns 2 and 3, each with the grid
    // line before it, so that the editor covers exactly the drawn area.
    for (int c = ACol + 1; c < ACol + def.editorColumns; ++c)
        width += Grid->GridLineWidth() + Grid->ColWidths(c);
    TVorloE2P *image = host().currentImage();
    if (const int memoLength = image && def.memoLengthOf ? def.memoLengthOf(*image) : 0; memoLength > 0) {
        // A long message: the memo over the row, the filter of the edit. A
        // longer stored text (from a file) is kept as it is.
        FMemoMaxLength = std::max<int>(memoLength, text.size());
        // The memo is at least 60 wide and one default row high, so it stays usable over a narrow
        // column or a low row.
        btnMemo->resize(std::max(width, 60), std::max(Grid->RowHeights(ARow), Grid->DefaultRowHeight()));
        showACtrlOnGrid(btnMemo, ACol, ARow, ACol, ARow, text);
        FKitEditor = true;
        btnMemoMemoChange();
        FChangeRefused = false; // (no report follows a verdict asked so)
        return true;
    }
    btnTextEditor->resize(std::max(width, 60), Grid->DefaultRowHeight());
    showACtrlOnGrid(btnTextEditor, ACol, ARow, ACol, ARow, text);
    // Set after the text is in place and before the change handler, which needs it for a real
    // verdict.
    FKitEditor = true;
    btnTextEditor->setMaxLength(def.maxLength);
    btnTextEditorChange();
    FChangeRefused = false; // (no report follows a verdict asked so)
    return true;
}

void TStringGridFrameWithIotMsgParams::showACtrlOnGrid(QWidget *control, int ACol, int ARow, int ACol2, int ARow2,
                                                       const QString &text)
{
    if (control == btnTextEditor) {
        setEditorColours(btnTextEditor, getRowColor(ARow), Qt::black);
        btnTextEditor->noChangeTestOk = false;
    } else if (control == btnMemo) {
        setEditorColours(memoEditor(), getRowColor(ARow), Qt::black);
        memoEditor()->setText(text);
    }
    TStringGridFrame::showACtrlOnGrid(control, ACol, ARow, ACol2, ARow2, text);
    if (control == btnTextEditor) {
        // Centres the edit in its row, starting from the position the base call gave it, so it
        // must come after that call. With a row of 30, an edit of 20 and a grid line of 1, it
        // moves down by 6.
        btnTextEditor->move(btnTextEditor->x(),
                            btnTextEditor->y() + (Grid->RowHeights(ARow) - btnTextEditor->height()) / 2 + Grid->GridLineWidth());
        colorEditorPlaceholders();
    }
}

void TStringGridFrameWithIotMsgParams::charRefused(QWidget *editor)
{
    // The change handlers set this flag when they find the text refused. The flag lets exactly one
    // report pass in silence; a report that comes without it is about a refused character and is
    // told to the user.
    if (FChangeRefused) {
        // The report of the change just made, told by the change.
        FChangeRefused = false;
        return;
    }
    tellRefusedChar(editor);
}

void TStringGridFrameWithIotMsgParams::tellRefusedChar(QWidget *editor)
{
    // The pager's wording serves for each set that has no case of its own below.
    int text = ltMessageCharsPager;
    switch (FMessageChars) {
    case TCharCheck::Ascii:
        text = ltMessageCharsAscii;
        break;
    case TCharCheck::Hex:
        text = ltMessageCharsHex;
        break;
    case TCharCheck::Latin1:
    case TCharCheck::ShortText:
        text = ltMessageCharsOneByte;
        break;
    case TCharCheck::PagerShortText:
        // The pager's letters, those one byte holds.
        text = ltMessageCharsPagerOneByte;
        break;
    default:
        break;
    }
    // The text typed so far stays as it is; the next change takes the
    // tip and the balloon away.
    const QString hint = getLinuxString(text);
    editor->setToolTip(hint);
    signalError(hint);
}

void TStringGridFrameWithIotMsgParams::updateInsertButton(int textLength, int maxLength)
{
    // With a limit of 20, a text of 17 characters still takes a field and one of 18 does not. A
    // limit of 0 or less means none. The buttons of both editors are set together, whichever one
    // is open.
    if (maxLength > 0 && maxLength - storedFieldLength < textLength) {
        btnTextEditor->RightButton().setImageIndex(-1);
        btnTextEditor->RightButton().setEnabled(false);
        btnMemo->RightButton()->setEnabled(false);
    } else {
        btnTextEditor->RightButton().setImageIndex(0);
        btnTextEditor->RightButton().setEnabled(true);
        btnMemo->RightButton()->setEnabled(true);
    }
}

void TStringGridFrameWithIotMsgParams::btnTextEditorChange()
{
    const QString text = btnTextEditor->text();
    // The flag keeps the raw verdict, while the display is milder: an empty text, or one made of
    // placeholders alone, shows no error even if textOk refuses it. hideActiveCtrl stores such a
    // text, so the two conditions must stay alike.
    FChangeRefused = !btnTextEditor->textOk();
    const bool refused = !removeMsgFieldMarkers(text).isEmpty() && FChangeRefused;
    showEditorVerdict(btnTextEditor, refused ? getApplicationString(56) : QString());
    // This must come before the refused case below, because it puts the plus picture back whenever
    // there is room.
    updateInsertButton(text.size(), btnTextEditor->MaxLength());
    // A refused text (a hexadecimal one of an odd length) takes no field
    // until it is mended: the insert button shows no picture.
    if (refused)
        btnTextEditor->RightButton().setImageIndex(-1);
    // Comes after the verdict, since the colour of the placeholders depends on the background it
    // has just set.
    colorEditorPlaceholders();
}

void TStringGridFrameWithIotMsgParams::colorEditorPlaceholders()
{
    // The line edit draws its text through one layout; formats handed to it
    // as input-method attributes colour runs of that text while the edit
    // keeps drawing the caret, the selection and the scrolling itself.
    // They are given relative to the caret and replaced at every change.
    const bool redBackground = btnTextEditor->palette().color(QPalette::Base) == QColor(Qt::red);
    QTextCharFormat fieldFormat;
    fieldFormat.setForeground(redBackground ? QColor(Qt::black) : QColor(Qt::red));
    QList<QInputMethodEvent::Attribute> formats;
    // In "ab|X|" with the caret at the end, the placeholder starts at 2 and the caret is at 5, so
    // its run is given as -3 with a length of 3.
    const int caret = btnTextEditor->cursorPosition();
    int start = 0;
    for (const MsgFieldTextPiece &piece : splitMsgFieldText(btnTextEditor->text())) {
        if (piece.isField)
            formats << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, start - caret,
                                                    int(piece.text.size()), fieldFormat);
        start += int(piece.text.size());
    }
    // The event carries neither composed nor committed text, so only the formats change. An empty
    // list of formats removes the colours of placeholders that have been deleted.
    QInputMethodEvent event(QString(), formats);
    QCoreApplication::sendEvent(btnTextEditor, &event);
}

void TStringGridFrameWithIotMsgParams::btnMemoMemoChange()
{
    TJOVMemo *m = memoEditor();
    QString text = m->Text();
    if (FMemoMaxLength > 0 && text.size() > FMemoMaxLength) {
        // Typing or pasting past the limit: the text is cut to it.
        const QSignalBlocker blocker(m);
        // A caret beyond the cut is brought back to its end: with a limit of 40, position 43
        // becomes 40. It is read before setText, which resets it, and is put back after it. The
        // blocker keeps this correction from raising another change.
        const int caret = std::min<int>(m->textCursor().position(), FMemoMaxLength);
        text.truncate(FMemoMaxLength);
        m->setText(text);
        QTextCursor cursor = m->textCursor();
        cursor.setPosition(caret);
        m->setTextCursor(cursor);
    }
    // The verdict is taken after the cut, so it concerns the text that remains. As in the one-line
    // edit, a text of placeholders alone is not shown as refused.
    FChangeRefused = !m->textOk();
    if (!removeMsgFieldMarkers(text).isEmpty() && FChangeRefused) {
        setEditorColours(m, QColor(Qt::red), Qt::white);
        m->setToolTip(QString());
        signalError(QString());
    } else {
        setEditorColours(m, getRowColor(ActiveCtrlCell.y()), Qt::black);
        m->setToolTip(QString());
        clearErrorSignal();
    }
    // The text takes the editor's font colour; the placeholders stay seen
    // on the red of a refused text.
    colorMessageFieldPlaceholders();
    updateInsertButton(text.size(), FMemoMaxLength);
}

void TStringGridFrameWithIotMsgParams::colorMessageFieldPlaceholders()
{
    TJOVMemo *m = memoEditor();
    const QString text = m->Text();
    if (text.isEmpty())
        return;
    // Qt counts a change of format as a change of the document. Without the blocker, colouring
    // would report a new change, and that change would start the colouring again.
    const QSignalBlocker blocker(m);
    const QTextCursor saved = m->textCursor();
    QTextCursor cursor(m->document());
    // Red placeholders, black ones on the red of a refused text; the rest
    // in the editor's font colour.
    const bool redBackground = m->palette().color(QPalette::Base) == QColor(Qt::red);
    QTextCharFormat plain;
    plain.setForeground(m->palette().color(QPalette::Text));
    // The whole text is first put back to the plain colour. Otherwise a letter whose bar was just
    // deleted would keep the colour of a placeholder.
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(plain);
    QTextCharFormat field;
    field.setForeground(redBackground ? QColor(Qt::black) : QColor(Qt::red));
    for (int i = 0; i + 2 < text.size(); ++i)
        if (isPlaceholderAt(text, i)) {
            cursor.setPosition(i);
            cursor.setPosition(i + 3, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(field);
            // Together with the loop's own step this jumps the three characters, so a closing bar
            // is not taken for the start of another placeholder.
            i += 2;
        }
    QTextCursor restored = m->textCursor();
    restored.setPosition(saved.position());
    m->setTextCursor(restored);
}

// Closes a message editor by key: Escape hides it without taking its text,
// the accepting keys store it and give the focus back to the grid.
void TStringGridFrameWithIotMsgParams::closeMessageEditor(QWidget *editor, bool takeText)
{
    // Read first, because hideActiveCtrl resets FKitEditor when it finds the editor hidden.
    const bool kitEditor = FKitEditor;
    // Hiding the editor beforehand is what discards the text: hideActiveCtrl then takes its branch
    // for a hidden editor, which writes neither the cell nor the image. The accepting keys do not
    // use the editor argument and pass null.
    if (!takeText)
        editor->hide();
    hideActiveCtrl();
    if (takeText) {
        paramModified();
        Grid->setFocus();
    } else {
        if (kitEditor)
            kitEditEscaped();
        Grid->viewport()->update();
        paramModified();
    }
}

void TStringGridFrameWithIotMsgParams::btnTextEditorKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    if (opensFieldList(key, modifiers)) {
        // A key dealt with here is set to 0. Keys the edit must still act on, such as Backspace or
        // Home, keep their value.
        key = 0;
        // The key obeys the state of the button, so it opens no list when there is no room for
        // another field.
        if (btnTextEditor->RightButton().Visible() && btnTextEditor->RightButton().Enabled())
            btnTextEditorRightButtonClick(btnTextEditor);
        return;
    }
    if (opensLegend(key, modifiers)) {
        key = 0;
        if (btnTextEditor->LeftButton().Visible())
            btnTextEditorLeftButtonClick(btnTextEditor);
        return;
    }
    switch (key) {
    case Qt::Key_Escape:
        key = 0;
        closeMessageEditor(btnTextEditor, false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        key = 0;
        // A plain Down arrives here and closes the editor; Alt+Down was taken above for the field
        // list.
        closeMessageEditor(nullptr, true);
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        const QString text = btnTextEditor->text();
        if (btnTextEditor->hasSelectedText() || text.isEmpty())
            return;
        // The placeholder is only selected and the key goes on to the edit, which then deletes the
        // selection as a whole. A half-deleted placeholder would otherwise remain as ordinary
        // text.
        const int start = placeholderUnderKey(text, btnTextEditor->cursorPosition(), key == Qt::Key_Backspace);
        if (start >= 0)
            btnTextEditor->setSelection(start, storedFieldLength);
        return;
    }
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
        btnTextEditor->update();
        return;
    default:
        return;
    }
}

void TStringGridFrameWithIotMsgParams::btnMemoMemoKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    TJOVMemo *m = memoEditor();
    if (opensFieldList(key, modifiers)) {
        key = 0;
        if (btnMemo->RightButton()->isVisible() && btnMemo->RightButton()->isEnabled())
            btnMemoRightButtonClick(btnMemo);
        return;
    }
    if (opensLegend(key, modifiers)) {
        key = 0;
        if (btnMemo->LeftButton()->isVisible())
            btnTextEditorLeftButtonClick(btnMemo);
        return;
    }
    // Up and Down are not among the closing keys here, unlike in the one-line edit, since a memo
    // has lines to move between.
    switch (key) {
    case Qt::Key_Escape:
        key = 0;
        closeMessageEditor(btnMemo, false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        key = 0;
        closeMessageEditor(nullptr, true);
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        const QString text = m->Text();
        QTextCursor cursor = m->textCursor();
        if (cursor.hasSelection() || text.isEmpty())
            return;
        const int start = placeholderUnderKey(text, cursor.position(), key == Qt::Key_Backspace);
        if (start >= 0) {
            // Setting the start and then moving with the anchor kept selects the three characters.
            // The key, left unchanged, then removes them together.
            cursor.setPosition(start);
            cursor.setPosition(start + storedFieldLength, QTextCursor::KeepAnchor);
            m->setTextCursor(cursor);
        }
        return;
    }
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
        m->viewport()->update();
        return;
    default:
        return;
    }
}

void TStringGridFrameWithIotMsgParams::hideActiveCtrl()
{
    QWidget *control = ActiveCtrl();
    if (!control)
        return;
    if (control == aListBox && FFieldListEditor) {
        // The field list goes with its editor, which closes as its own
        // closing does: a click elsewhere takes the text with its fields.
        backFromFieldList(FFieldListEditor);
        // The second pass cannot come back here: backFromFieldList has cleared FFieldListEditor
        // and made the message editor the active control, so its text is now examined like that of
        // any closing editor.
        hideActiveCtrl();
        return;
    }
    if (control == textEditor) {
        TStringGridFrame::hideActiveCtrl();
        return;
    }
    // An editor already hidden has been given up, so its text is ignored. Only the state of the
    // edit is cleared, and the cell keeps the message it had.
    if ((control == btnTextEditor || control == btnMemo) && !control->isVisible()) {
        clearErrorSignal();
        FActiveCtrl = nullptr;
        FKitEditor = false;
        return;
    }
    // Stays false for any control other than the two message editors, so that closing a list
    // writes no cell here.
    bool valid = false;
    QString text;
    if (control == btnTextEditor) {
        text = btnTextEditor->text();
        // A text left with nothing but placeholders, or empty, is stored although textOk may
        // refuse it. kitEditorAccepts uses the same condition, and the two must agree.
        valid = btnTextEditor->textOk() || removeMsgFieldMarkers(text).isEmpty();
    } else if (control == btnMemo) {
        text = memoEditor()->Text();
        valid = memoEditor()->textOk() || removeMsgFieldMarkers(text).isEmpty();
    }
    if (valid) {
        // The cell is filled first, because paramModified passes on only the cell's position. Both
        // steps come before the base call, while the active cell and FKitEditor still describe
        // this edit.
        Grid->setCells(ActiveCtrlCell.x(), ActiveCtrlCell.y(), text);
        paramModified();
    } else {
        closeErrorSignal();
    }
    TStringGridFrame::hideActiveCtrl();
    btnTextEditor->hide();
    btnMemo->hide();
}

void TStringGridFrameWithIotMsgParams::paramModified()
{
    // Several closing paths call this method, some of them after the edit has ended; it does
    // nothing once FKitEditor is cleared.
    if (!FKitEditor)
        return;
    const TValueDef *def = kitValueAt(ActiveCtrlCell.x(), ActiveCtrlCell.y());
    TVorloE2P *image = host().currentImage();
    if (!def || !image || def->kind != TValueKind::IotMessage)
        return;
    // The page hears of a written value only when writeKitCell reports one.
    if (writeKitCell(ActiveCtrlCell.x(), ActiveCtrlCell.y()))
        kitValueWritten();
}

bool TStringGridFrameWithIotMsgParams::kitEditorAccepts()
{
    // What closing the editor stores: a valid text, or one of fields alone
    // (an empty one too).
    if (ActiveCtrl() == btnTextEditor)
        return btnTextEditor->isVisible()
               && (btnTextEditor->textOk() || removeMsgFieldMarkers(btnTextEditor->text()).isEmpty());
    // A long message opens the memo.
    if (ActiveCtrl() == btnMemo)
        return btnMemo->isVisible() && (memoEditor()->textOk() || removeMsgFieldMarkers(memoEditor()->Text()).isEmpty());
    // Any other editor is judged by the base class.
    return TStringGridFrame::kitEditorAccepts();
}

// ---------------------------------------------------- field list, legend

void TStringGridFrameWithIotMsgParams::openFieldList(QWidget *editor)
{
    // The field goes where the editor's selection is now: the list takes
    // the focus, and the editor its selection with it.
    if (editor == btnMemo) {
        const QTextCursor cursor = memoEditor()->textCursor();
        // The anchor and the position are kept in that order, so a selection made from right to
        // left gets its direction back on Escape.
        FFieldSelection = {cursor.anchor(), cursor.position()};
    } else if (btnTextEditor->hasSelectedText()) {
        const int start = btnTextEditor->selectionStart();
        FFieldSelection = {start, start + btnTextEditor->selectedText().size()};
    } else {
        // Without a selection both ends are the caret, and the field is inserted there without
        // replacing anything.
        FFieldSelection = {btnTextEditor->cursorPosition(), btnTextEditor->cursorPosition()};
    }
    aListBox->OnClick = [this](TJOVListBox *) { aListBoxClickForMsgEditField(); };
    // Return inserts the highlighted field as a click does, and the message
    // editor stays open; Escape closes the list alone, back to the editor
    // as it was (a second Escape closes the editor).
    aListBox->OnKeyDown = [this](TJOVListBox *, QKeyEvent *event) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            aListBoxClickForMsgEditField();
        } else if (event->key() == Qt::Key_Escape) {
            event->accept();
            backToMessageEditor();
        }
    };
    aListBox->clear();
    aListBox->setColumns(1);
    AListBoxMsgFieldsEnabledItemsIndexes.fill(-1);
    int line = 0;
    for (int f = 0; f < iotMsgFieldCount; ++f) {
        const auto field = static_cast<TIot_MsgFields>(f);
        if (!isMsgFieldUsable(field, true))
            continue;
        aListBox->addItem(iotMsgField(field).labelStr);
        AListBoxMsgFieldsEnabledItemsIndexes[line++] = f;
    }
    const int row = ActiveCtrlCell.y();
    // The list opens over its editor, which stays open under it with its
    // text unstored: the editor's own closing stores it (Return, a click
    // elsewhere), its Escape gives back the message it opened with, fields
    // inserted from the list included. On the field-list column, as wide as
    // it (or as its widest field), all its lines high, none chosen.
    FActiveCtrl = nullptr;
    openListOnCell(aListBox, FAListBoxColNum, row, {.widthCol = FAListBoxColNum, .minWidth = 40}, -1);
    // From here on hideActiveCtrl treats the list as part of this editor and closes both. The
    // editor is then made visible and the list raised above it.
    FFieldListEditor = editor;
    editor->setVisible(true);
    aListBox->raise();
}

void TStringGridFrameWithIotMsgParams::backFromFieldList(QWidget *editor)
{
    // Cleared before anything else, so that the list no longer counts as open. The column is set
    // back because the list may have used another one; the row is the same for both. With a null
    // editor only the list is closed.
    FFieldListEditor = nullptr;
    aListBox->hide();
    if (editor) {
        ActiveCtrlCell.setX(FBtnTextEditorColNum);
        FActiveCtrl = editor;
    }
}

void TStringGridFrameWithIotMsgParams::btnTextEditorRightButtonClick(QWidget *)
{
    openFieldList(btnTextEditor);
}

void TStringGridFrameWithIotMsgParams::btnMemoRightButtonClick(QWidget *)
{
    openFieldList(btnMemo);
}

void TStringGridFrameWithIotMsgParams::aListBoxClickForMsgEditField()
{
    const int line = aListBox->ItemIndex();
    // No chosen line, or one outside the table, gives -1, as does a line that stands for no field.
    const int field = line >= 0 && line < iotMsgFieldCount ? AListBoxMsgFieldsEnabledItemsIndexes[line] : -1;
    QWidget *editor = btnMemo->isVisible() ? static_cast<QWidget *>(btnMemo)
                      : btnTextEditor->isVisible() ? static_cast<QWidget *>(btnTextEditor)
                                                   : nullptr;
    // With no field to insert or no editor to take it, the edit is closed and not resumed.
    if (!editor || field < 0) {
        aListBox->hide();
        hideActiveCtrl();
        return;
    }
    const QString placeholder = QLatin1Char('|') + iotMsgField(static_cast<TIot_MsgFields>(field)).editString + QLatin1Char('|');
    if (editor == btnMemo) {
        QTextCursor cursor = memoEditor()->textCursor();
        const int end = int(memoEditor()->Text().size());
        // The ends kept by openFieldList are held within the present text. insertText then
        // replaces what lies between them, or simply inserts when they are equal.
        cursor.setPosition(std::clamp(FFieldSelection.first, 0, end));
        cursor.setPosition(std::clamp(FFieldSelection.second, 0, end), QTextCursor::KeepAnchor);
        cursor.insertText(placeholder);
        memoEditor()->setTextCursor(cursor);
    } else {
        const int end = int(btnTextEditor->text().size());
        // setSelection is given a start and a length here, so the ends are put in order first.
        // Ends of 7 and 4 select three characters from 4, which insert then replaces.
        const int from = std::clamp(std::min(FFieldSelection.first, FFieldSelection.second), 0, end);
        const int to = std::clamp(std::max(FFieldSelection.first, FFieldSelection.second), 0, end);
        btnTextEditor->setSelection(from, to - from);
        btnTextEditor->insert(placeholder);
    }
    backFromFieldList(editor);
    // The focus returns last, once the list is hidden and the editor is the active control again.
    editor->setFocus();
}

void TStringGridFrameWithIotMsgParams::backToMessageEditor()
{
    QWidget *editor = btnMemo->isVisible() ? static_cast<QWidget *>(btnMemo)
                      : btnTextEditor->isVisible() ? static_cast<QWidget *>(btnTextEditor)
                                                   : nullptr;
    if (!editor) {
        aListBox->hide();
        hideActiveCtrl();
        return;
    }
    // The editor's selection as the list found it.
    if (editor == btnMemo) {
        // Nothing is inserted on this path; the text is untouched and only the selection saved by
        // openFieldList is put back.
        QTextCursor cursor = memoEditor()->textCursor();
        const int end = int(memoEditor()->Text().size());
        cursor.setPosition(std::clamp(FFieldSelection.first, 0, end));
        cursor.setPosition(std::clamp(FFieldSelection.second, 0, end), QTextCursor::KeepAnchor);
        memoEditor()->setTextCursor(cursor);
    } else {
        const int end = int(btnTextEditor->text().size());
        const int from = std::clamp(FFieldSelection.first, 0, end);
        const int to = std::clamp(FFieldSelection.second, 0, end);
        // An empty selection is restored as a plain caret position.
        if (from == to)
            btnTextEditor->setCursorPosition(from);
        else
            btnTextEditor->setSelection(from, to - from);
    }
    backFromFieldList(editor);
    editor->setFocus();
}

void TStringGridFrameWithIotMsgParams::btnTextEditorLeftButtonClick(QWidget *)
{
    QStringList lines;
    for (int f = 0; f < iotMsgFieldCount; ++f) {
        const auto field = static_cast<TIot_MsgFields>(f);
        // Asks with forOffer true, as the field list does, so the legend explains the same fields
        // that can be inserted.
        if (!isMsgFieldUsable(field, true))
            continue;
        lines.append(QStringLiteral("<fc:clRed>|") + iotMsgField(field).editString + QStringLiteral("|</fc><t:20>= ")
                     + iotMsgField(field).labelStr);
    }
    openIotMsgFieldsHelpToolForm(getApplicationString(309), lines.join(QStringLiteral("<br>")));
}

void TStringGridFrameWithIotMsgParams::getWithOutListForMultilanguage(QStringList *list)
{
    TStringGridFrame::getWithOutListForMultilanguage(list);
    list->append(QStringLiteral("btnTextEditor"));
}

void TStringGridFrameWithIotMsgParams::showEvent(QShowEvent *event)
{
    // The legend describes the fields of the message last edited, so it is closed both when the
    // page appears and when it goes; it would otherwise stay open beside a page it does not
    // describe.
    closeIotMsgFieldsHelpToolForm();
    TStringGridFrame::showEvent(event);
}

void TStringGridFrameWithIotMsgParams::hideEvent(QHideEvent *event)
{
    closeIotMsgFieldsHelpToolForm();
    TStringGridFrame::hideEvent(event);
}
