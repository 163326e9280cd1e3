/*
 * Runs the text editor that opens over a grid cell, for addresses and for names. openTextEditor
 * records which kind is edited in FEditorTag, and the change, character and text checks choose
 * their rule by it. hideActiveCtrl ends the edit: it checks the text, copies an accepted one into
 * the grid, then calls storePage if the value changed.
 */
#include "pages/identity/identAddressFrame.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/base/pageHost.h"

bool TidentAddressFrame::addressTextAccepted(const QString &text, TSoftMode model)
{
    if (text.isEmpty())
        return false;
    return isFlexAddressModel(model) ? isValidFlexAddressText(text) : isValidRICText(text);
}

TVorloE2P *TidentAddressFrame::image() const
{
    return host().currentImage();
}

TSoftMode TidentAddressFrame::model() const
{
    TVorloE2P *e = image();
    // Without an image the address rule still needs a model, so SMVorlo3r1 stands in.
    return e ? e->softMode() : SMVorlo3r1;
}

void TidentAddressFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    delete backLightColorsListBox;
    backLightColorsListBox = nullptr;
    documentHelpBtn->hide();
    Grid->OnGetSelectableCells = [this](TJOVStringGrid *, int c, int r, bool &value) { value = isCellSelectable(c, r); };
}

void TidentAddressFrame::openTextEditor(int col, int row, int tag, int maxLength)
{
    // Set before the text goes in, as the editor's handlers read it to tell an address from a
    // name.
    FEditorTag = tag;
    textEditor->setProperty("tag", tag);
    showACtrlOnGrid(textEditor, col, row, col, row, QString());
    // A 38-pixel column gives a 38-pixel editor; a hidden one (-1) still gives 20.
    textEditor->resize(std::max(Grid->ColWidths(col), 20), textEditor->height());
    textEditor->setMaxLength(maxLength);
    textEditor->setText(Grid->Cells(col, row));
    textEditor->selectAll();
}

void TidentAddressFrame::markAddress(int col, int row, bool accepted)
{
    setCellError(col, row, accepted ? QString() : invalidValueText, !accepted);
}

void TidentAddressFrame::textEditorChange()
{
    // While typing, only the editor is marked; a name is accepted whatever it holds.
    markEditor(textEditor, FEditorTag != addressTag || addressTextAccepted(textEditor->text(), model()));
}

bool TidentAddressFrame::textEditorCharValidate(QChar c)
{
    if (FEditorTag == addressTag)
        return c >= u'0' && c <= u'9';
    TVorloE2P *e = image();
    return isDisplayableChar(c, e ? e->alphabet() : AlphaVWP);
}

bool TidentAddressFrame::textEditorTextValidate()
{
    if (FEditorTag != addressTag)
        return true;
    const bool ok = addressTextAccepted(textEditor->text(), model());
    if (ok) {
        clearErrorSignal();
        textEditor->setToolTip(QString());
    } else {
        signalError(invalidValueText);
        textEditor->setToolTip(invalidValueText);
    }
    // Marks the cell under the editor although the grid still holds the old text; hideActiveCtrl
    // marks it again once the text is kept or dropped.
    markAddress(ActiveCtrlCell.x(), ActiveCtrlCell.y(), ok);
    return ok;
}

void TidentAddressFrame::textEditorKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // The editor closes through hideActiveCtrl, which stores a changed
    // value (Escape has hidden it first: nothing is stored).
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        TStringGridFrame::textEditorKeyDown(key, shift);
        Grid->viewport()->update();
        break;
    default:
        TStringGridFrame::textEditorKeyDown(key, shift);
        break;
    }
}

void TidentAddressFrame::hideActiveCtrl()
{
    if (ActiveCtrl() == textEditor) {
        const QPoint cell = ActiveCtrlCell;
        if (textEditor->isVisible()) {
            const int tag = FEditorTag;
            const bool ok = textEditorTextValidate();
            // Must be compared before setCells below, or both texts would be equal and nothing
            // stored. With 1234 in the cell, typing 1235 counts as a change; emptying the editor
            // is refused and the cell keeps 1234.
            const bool changed = textEditor->text() != Grid->Cells(cell.x(), cell.y());
            if (ok) {
                Grid->setCells(cell.x(), cell.y(), textEditor->text());
                if (tag == addressTag)
                    markAddress(cell.x(), cell.y(), true);
                else
                    setCellError(cell.x(), cell.y(), QString(), false);
                clearErrorSignal();
            } else {
                closeErrorSignal();
            }
            // A refused text is dropped, and its mark with it: the cell is
            // marked as the address it keeps asks.
            if (!ok && tag == addressTag)
                markAddress(cell.x(), cell.y(), addressTextAccepted(Grid->Cells(cell.x(), cell.y()), model()));
            // A closed editor's new value is stored at once, however it
            // closes; its value as it opened stores nothing.
            if (ok && changed)
                storePage();
        } else {
            // Gone without its text (Escape): what was typed marks nothing,
            // the cell is marked as the address it keeps asks.
            if (FEditorTag == addressTag)
                markAddress(cell.x(), cell.y(), addressTextAccepted(Grid->Cells(cell.x(), cell.y()), model()));
            clearErrorSignal();
        }
        FEditorTag = nameTag;
    }
    // Comes last because the visibility test above tells a normal close from Escape: an editor
    // hidden earlier would lose its text. It also runs when another control is active.
    TStringGridFrame::hideActiveCtrl();
    Grid->viewport()->update();
}
