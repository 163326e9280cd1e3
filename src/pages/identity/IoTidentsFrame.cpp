#include "pages/identity/IoTidentsFrame.h"
#include "pages/identity/identityColours.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/identite.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"
#include "texts/typeTexts.h"

#include <QKeyEvent>
#include <QPainter>

using namespace jov::pages;
using namespace jov::pages::identity;

namespace {

constexpr int loraPortMax = 223;
constexpr int commSlotMax = 100;
// The models of this page that keep the identities page's identity cells.
constexpr TSoftModeSet noBlockModels = softModeSet({7, 9, 17, 25, 29});
// The models whose LoRa port follows the image's LoRa registration.
constexpr TSoftModeSet loraPortModels = softModeSet({24, 32});

QString app(int index)
{
    return getApplicationString(index);
}

} // namespace

TIoTidentsFrame::TIoTidentsFrame(TPageHost &host, QWidget *owner) : TidentsGridFrame(host, owner)
{
    setObjectName(QStringLiteral("IoTidentsFrame"));
    signedByteEdit = new TJOVIntEdit(Grid->viewport());
    signedByteEdit->setObjectName(QStringLiteral("signedByteEdit"));
    signedByteEdit->setFrame(false);
    signedByteEdit->setInsideHelpText(QStringLiteral("Saisie vide=0"));
    signedByteEdit->setMin(-128);
    signedByteEdit->setMax(127);
    signedByteEdit->hide();
}

TIoTidentsFrame *TIoTidentsFrame::createTIoTidentsFrame(TPageHost &host, QWidget *owner)
{
    return create<TIoTidentsFrame>(host, owner);
}

TStringGridFrame *TIoTidentsFrame::createFrame(QWidget *owner)
{
    return createTIoTidentsFrame(host(), owner);
}

void TIoTidentsFrame::finishCreate()
{
    TidentsGridFrame::finishCreate();
    signedByteEdit->OnChange = [this](QWidget *) { signedByteEditChange(); };
    signedByteEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers) { signedByteEditKeyDown(key); };
}

bool TIoTidentsFrame::pageShown(const TPageContext &c) const
{
    return inSoftModeSet(iotIdentsPageModels, c.model);
}

QPixmap TIoTidentsFrame::headerPicture(int index, int size) const
{
    // The identities page's encryption and relay pictures (27, 28) are
    // numbers 30 and 35 here; 27 and 28 are the vibrator columns'.
    if (index == 27)
        return identsPicture(vibratorPicture, size);
    if (index == 28)
        return identsPicture(vibratorThenSoundPicture, size);
    return TidentsGridFrame::headerPicture(index, size);
}

bool TIoTidentsFrame::identBlockLayout() const
{
    return !inSoftModeSet(noBlockModels, model());
}

bool TIoTidentsFrame::isIoTBlockCol(int col) const
{
    return col >= 2 && col <= 5 && identBlockLayout();
}

bool TIoTidentsFrame::identEnabled(int n) const
{
    return n == 0 || isBool(1, firstIdentRow(n));
}

bool TIoTidentsFrame::pocsagAllowed() const
{
    return !host().modelOptions(model()).noPocsag && Grid->RowCount() > headerRows && getIdentPocsagValid(0);
}

// ------------------------------------------------------------ the block's cells

QString TIoTidentsFrame::getIdentAddressText(int n) const
{
    return identBlockLayout() ? Grid->Cells(4, firstIdentRow(n) + 3) : TidentsGridFrame::getIdentAddressText(n);
}

void TIoTidentsFrame::setIdentAddressText(int n, const QString &text)
{
    if (identBlockLayout())
        Grid->setCells(4, firstIdentRow(n) + 3, text);
    else
        TidentsGridFrame::setIdentAddressText(n, text);
}

bool TIoTidentsFrame::getIdentPocsagValid(int n) const
{
    // Model 28 (and 29) identities are always on POCSAG.
    if (model() == SMVorloIOTlite || model() == SMVorloliteFlex)
        return true;
    return isBool(3, firstIdentRow(n) + 3);
}

void TIoTidentsFrame::setIdentPocsagValid(int n, bool value)
{
    if (model() == SMVorloIOTlite || model() == SMVorloliteFlex)
        return;
    setBool(3, firstIdentRow(n) + 3, value);
}

QString TIoTidentsFrame::getIdentCategoryText(int n) const
{
    return identBlockLayout() ? Grid->Cells(3, firstIdentRow(n) + 1) : TidentsGridFrame::getIdentCategoryText(n);
}

void TIoTidentsFrame::setIdentCategoryText(int n, const QString &text)
{
    if (identBlockLayout())
        Grid->setCells(3, firstIdentRow(n) + 1, text);
    else
        TidentsGridFrame::setIdentCategoryText(n, text);
}

QString TIoTidentsFrame::getIdentNameText(int n) const
{
    return identBlockLayout() ? Grid->Cells(2, firstIdentRow(n)) : TidentsGridFrame::getIdentNameText(n);
}

void TIoTidentsFrame::setIdentNameText(int n, const QString &text)
{
    if (identBlockLayout())
        Grid->setCells(2, firstIdentRow(n), text);
    else
        TidentsGridFrame::setIdentNameText(n, text);
}

QPoint TIoTidentsFrame::errorCellOf(int col, int row) const
{
    if (!isIoTBlockCol(col) || row < headerRows)
        return {col, row};
    const int k = bandOffset(row);
    const int f = row - k;
    if (k == 0 && col <= 3)
        return {4, f + 3}; // the address
    if (k == 1)
        return {2, f}; // the name
    if (k == 2 && col <= 3)
        return {3, f + 2}; // the priority flag
    return {col, row};
}

bool TIoTidentsFrame::addressAccepted(int n) const
{
    if (!identBlockLayout())
        return TidentsGridFrame::addressAccepted(n);
    // Only an enabled identity on POCSAG needs an address.
    if (!identEnabled(n) || !getIdentPocsagValid(n))
        return true;
    const QString text = getIdentAddressText(n);
    if (text.isEmpty())
        return false;
    return model() == SMVorloIOTFlex ? isValidFlexAddressText(text) : isValidRICText(text);
}

// ------------------------------------------------------------ sub-address extras

bool TIoTidentsFrame::keptVibrators(int n, int k, TSubAddressVibrators &flags) const
{
    const auto found = FVibrators.find(n * 4 + k);
    if (found == FVibrators.end())
        return false;
    flags = found->second;
    return true;
}

void TIoTidentsFrame::subAddressExtrasToRow(const TSousAdresse &s, int n, int k, int r)
{
    Grid->setCells(11, r, QString::number(quint8(s.Lora_Port)));
    // What was entered outlives a refill only while the personalisation
    // it was entered on is still the one being edited.
    if (!host().persoModified() || FVibratorsModel != model()) {
        FVibrators.clear();
        FVibratorsModel = model();
    }
    TSubAddressVibrators flags{s.avecVibreur, s.avecVibreurPuisSon};
    keptVibrators(n, k, flags);
    setBool(29, r, flags.vibrator);
    setBool(30, r, flags.thenSound);
}

void TIoTidentsFrame::rowToSubAddressExtras(TSousAdresse &s, int n, int k, int r)
{
    s.Lora_Port = cellAsByte(11, r);
    s.avecVibreur = isBool(29, r);
    s.avecVibreurPuisSon = isBool(30, r);
    FVibratorsModel = model();
    FVibrators[n * 4 + k] = TSubAddressVibrators{s.avecVibreur, s.avecVibreurPuisSon};
}

// ------------------------------------------------------------ grid

void TIoTidentsFrame::initGrid()
{
    TidentsGridFrame::initGrid();
    if (!image())
        return;
    const TModesOptions &o = host().modelOptions(model());
    Grid->setColWidths(16, -1);
    if (identBlockLayout())
        for (int c = 2; c <= 5; ++c)
            Grid->setColWidths(c, std::max(Grid->ColWidths(c) - 14, 1));
    Grid->setColWidths(22, 30);
    Grid->setColWidths(11, o.noLora ? -1 : 45);
    Grid->setColWidths(29, 38);
    Grid->setColWidths(30, 38);
    if (o.noPocsag) {
        Grid->setColWidths(9, -1);
        Grid->setColWidths(10, -1);
    }
    for (int c : {19, 20, 21})
        Grid->setColWidths(c, o.noVeskTX ? -1 : 38);
}

bool TIoTidentsFrame::isCellDisabled(int ACol, int ARow) const
{
    if (ARow < headerRows || ACol < 1 || ACol >= lastCol || ARow >= Grid->RowCount())
        return false;
    TVorloE2P *e = image();
    if (!e)
        return true;
    const TSoftMode m = model();
    const TModesOptions &o = host().modelOptions(m);
    const int k = bandOffset(ARow);
    const int n = identNumForRow(ARow);
    const bool loraModel = inSoftModeSet(loraPortModels, m);
    const bool loraOff = e->LoraParams().RegType == LoraDisabled;
    const bool hasLoraPort = cellAsInteger(11, ARow) != 0;
    // A sub-address with a LoRa port: the LoRa rules alone.
    if (loraModel && hasLoraPort && ACol > 10) {
        if (ACol == 11)
            return loraOff;
        if (ACol == 28)
            return getIdentPrio(n) || Grid->Cells(27, ARow) == QLatin1String("0");
        if (ACol == 30)
            return !isBool(29, ARow);
        if (ACol == 31)
            return !e->cradleRel();
        if (ACol >= firstFilterCol && ACol < firstFilterCol + filterColCount) {
            const int i = ACol - firstFilterCol;
            return i >= e->TextFiltersNbr() || !e->getTextFilter(i).defined;
        }
        if (ACol >= firstProfileCol && ACol < firstProfileCol + profileColCount)
            return !(e->enabledProfiles() & (quint64(1) << (ACol - firstProfileCol)));
        return false;
    }
    if (loraModel && ACol == 11 && loraOff)
        return true;
    if ((ACol == 7 || ACol == 11) && !identEnabled(n))
        return true;
    const bool pocsag = pocsagAllowed();
    if (isIoTBlockCol(ACol)) {
        if (!identEnabled(n))
            return true;
        if (k == 2)
            return getIdentCategoryText(n) == QLatin1String("2");
        if (k == 3) {
            if (ACol == 2)
                return o.noPocsag;
            if (ACol == 3)
                return o.noPocsag || (n != 0 && !pocsag);
            return !pocsag || (m != SMVorloIOTlite && !getIdentPocsagValid(n));
        }
        return false;
    }
    if (!getIdentPocsagValid(n) || !pocsag) {
        if (ACol == 9 || ACol == 10)
            return true;
        if (!hasLoraPort)
            return true;
    }
    return TidentsGridFrame::isCellDisabled(ACol, ARow);
}

bool TIoTidentsFrame::isCellSelectable(int ACol, int ARow) const
{
    if (!isIoTBlockCol(ACol) || ARow < headerRows || ARow >= Grid->RowCount())
        return TidentsGridFrame::isCellSelectable(ACol, ARow);
    if (isCellDisabled(ACol, ARow))
        return false;
    const int k = bandOffset(ARow);
    if (k == 1)
        return identNumForRow(ARow) != 0; // identity 1 keeps its type
    if (k == 3)
        return model() == SMVorloIOTlite || ACol != 2;
    return true;
}

void TIoTidentsFrame::openBlockTextEditor(int tag, int row, int fromCol, const QString &text, int maxLength)
{
    FTextEditorTag = tag;
    FEditorBefore = text;
    textEditor->setProperty("tag", tag);
    showACtrlOnGrid(textEditor, fromCol, row, 5, row, QString());
    int width = 0;
    for (int c = fromCol; c <= 5; ++c)
        width += std::max(Grid->ColWidths(c), 0) + 1;
    textEditor->resize(width, textEditor->height());
    textEditor->setMaxLength(maxLength);
    textEditor->setText(text);
    textEditor->selectAll();
}

void TIoTidentsFrame::clickCell(int ACol, int ARow)
{
    hideActiveCtrl();
    TVorloE2P *e = image();
    if (!e || !isCellSelectable(ACol, ARow))
        return;
    const int k = bandOffset(ARow);
    const int f = ARow - k;
    const int n = identNumForRow(ARow);
    if (ACol == 11) {
        openSignedByteEdit(11, ARow, 0, loraPortMax, Grid->Cells(11, ARow));
        return;
    }
    if (ACol == 8) {
        // One value per identity, kept in r0, edited from any row.
        openSignedByteEdit(8, ARow, 0, commSlotMax, Grid->Cells(8, f));
        return;
    }
    if (!isIoTBlockCol(ACol)) {
        TidentsGridFrame::clickCell(ACol, ARow);
        return;
    }
    switch (k) {
    case 0:
        openBlockTextEditor(2, f, 2, getIdentNameText(n), e->identNameSize());
        break;
    case 1:
        openListEditor(identAlertTypeListBox, 3, f + 1, 5,
                       Grid->ColWidths(3) + Grid->ColWidths(4) + Grid->ColWidths(5) + 2,
                       3 * identAlertTypeListBox->ItemHeight() + 5, cellAsInteger(3, f + 1));
        break;
    case 2:
        if (ACol <= 3)
            setIdentPrio(n, !getIdentPrio(n));
        else
            setIdentCrescendo(n, !getIdentCrescendo(n));
        rowToImage(ARow);
        break;
    case 3:
        if (model() != SMVorloIOTlite && ACol == 3) {
            setIdentPocsagValid(n, !getIdentPocsagValid(n));
            rowToImage(ARow);
            // Identity 1's flag governs the POCSAG cells of every identity.
            Grid->viewport()->update();
        } else {
            openBlockTextEditor(1, f + 3, model() == SMVorloIOTlite ? 2 : 4, getIdentAddressText(n), 7);
        }
        break;
    default:
        break;
    }
    Grid->viewport()->update();
}

// ------------------------------------------------------------ signed-byte editor

void TIoTidentsFrame::openSignedByteEdit(int col, int row, int min, int max, const QString &text)
{
    signedByteEdit->setMin(min);
    signedByteEdit->setMax(max);
    signedByteEdit->resize(std::max(Grid->ColWidths(col), 20), std::max(Grid->RowHeights(row), 1));
    signedByteEdit->noChangeTestOk = true;
    signedByteEdit->setText(text);
    signedByteEdit->noChangeTestOk = false;
    setEditorColours(signedByteEdit, getRowColor(row), Qt::black);
    const QRect cell = Grid->CellRect(col, row);
    signedByteEdit->setFrame(cell.left() + signedByteEdit->width() > Grid->viewport()->width());
    showACtrlOnGrid(signedByteEdit, col, row, col, row, text);
    signedByteEditChange();
    Grid->viewport()->update();
}

bool TIoTidentsFrame::signedByteEditValid() const
{
    const QString text = signedByteEdit->text();
    return !text.isEmpty() && text != QLatin1String("-") && signedByteEdit->textValidate();
}

void TIoTidentsFrame::signedByteEditChange()
{
    if (ActiveCtrl() != signedByteEdit)
        return;
    if (signedByteEditValid()) {
        setEditorColours(signedByteEdit, getRowColor(ActiveCtrlCell.y()), Qt::black);
        signedByteEdit->setToolTip(QString());
        clearErrorSignal();
        return;
    }
    setEditorColours(signedByteEdit, colorFromBGR(errorCellColor), Qt::white);
    const QString hint = formatText(app(55), {qint64(signedByteEdit->Min()), qint64(signedByteEdit->Max()),
                                               QStringLiteral(", 0=") + app(140), QString()});
    signedByteEdit->setToolTip(hint);
    signalError(hint);
}

void TIoTidentsFrame::signedByteEditKeyDown(int &key)
{
    if (!signedByteEdit->isVisible())
        return;
    const int row = ActiveCtrlCell.y();
    if (key == Qt::Key_Escape) {
        key = 0;
        signedByteEdit->hide();
        hideActiveCtrl();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageUp || key == Qt::Key_PageDown
               || key == Qt::Key_Up || key == Qt::Key_Down) {
        key = 0;
        hideActiveCtrl();
        Grid->setFocus();
    } else {
        return;
    }
    if (row >= headerRows && row < Grid->RowCount())
        subAddressRowToImage(row);
}

void TIoTidentsFrame::hideActiveCtrl()
{
    if (ActiveCtrl() != signedByteEdit) {
        TidentsGridFrame::hideActiveCtrl();
        return;
    }
    const int col = ActiveCtrlCell.x();
    const int row = ActiveCtrlCell.y();
    const int f = row - bandOffset(row);
    const int n = identNumForRow(row);
    if (col == 8)
        for (int k = 1; k < 4; ++k)
            Grid->setCells(8, f + k, QString());
    if (signedByteEdit->isVisible() && signedByteEditValid()) {
        const int value = signedByteEdit->text().toInt();
        if (col == 8) {
            Grid->setCells(8, f, QString::number(value));
            if (TVorloE2P *e = image()) {
                e->setCommunicationSlot(n, quint8(value));
                host().setPersoModified(true);
            }
        } else if (col == 11) {
            Grid->setCells(11, row, QString::number(value));
            subAddressRowToImage(row);
        }
    } else {
        clearErrorSignal();
    }
    signedByteEdit->hide();
    TidentsGridFrame::hideActiveCtrl();
    Grid->viewport()->update();
}

// ------------------------------------------------------------ language and search

void TIoTidentsFrame::loadLanguage(const QString &fileName)
{
    TidentsGridFrame::loadLanguage(fileName);
    if (identBlockLayout())
        textEditor->setInsideHelpText(app(5));
}

void TIoTidentsFrame::applyLanguageBlock(const QString &fileName)
{
    // On the block layout the page speaks with the identities page's
    // block; model 29 has its own.
    if (identBlockLayout())
        applyIdentsPageTexts(this, fileName);
    else
        TidentsGridFrame::applyLanguageBlock(fileName);
}

void TIoTidentsFrame::initStringlistForTextSearch(QStringList &list)
{
    TidentsGridFrame::initStringlistForTextSearch(list);
    for (int index : {14, 314, 38, 39})
        list.append(app(index));
    if (!host().modelOptions(model()).noPocsag && identBlockLayout())
        list.append(model() == SMVorloIOTFlex ? QStringLiteral("FLEX") : QStringLiteral("POCSAG"));
}

// ------------------------------------------------------------ drawing

bool TIoTidentsFrame::slotEditedInBand(int row) const
{
    if (ActiveCtrl() != signedByteEdit || ActiveCtrlCell.x() != 8 || row < headerRows)
        return false;
    const int editedRow = ActiveCtrlCell.y();
    return editedRow - bandOffset(editedRow) == row - bandOffset(row);
}

void TIoTidentsFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    if (ACol == 8 && slotEditedInBand(ARow)) {
        // While its editor is open, the slot shown over the band's four rows
        // gives way to the grid colour: the editor alone shows the value.
        const int f = ARow - bandOffset(ARow);
        QRect band = Grid->getAMergedCellsRect(8, f, 8, std::min(f + 3, Grid->RowCount() - 1));
        painter.fillRect(band.isEmpty() ? rect : band, colorFromBGR(Grid->Color()));
        return;
    }
    if (ARow < headerRows || !isIoTBlockCol(ACol) || Grid->ColWidths(ACol) <= 0 || Grid->RowHeights(ARow) <= 0) {
        TidentsGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    painter.save();
    drawBlockCell(painter, ACol, ARow, rect);
    painter.restore();
}

void TIoTidentsFrame::drawBlockCell(QPainter &p, int ACol, int ARow, const QRect &rect)
{
    const int k = bandOffset(ARow);
    const int f = ARow - k;
    const int n = identNumForRow(ARow);
    const bool model28 = model() == SMVorloIOTlite;
    // The part of the block the cell belongs to: its columns and the
    // column whose error mark it shows.
    int from = 2, to = 5, errorCol = 2;
    if (k == 2) {
        from = ACol <= 3 ? 2 : 4;
        to = from + 1;
        errorCol = from + 1;
    } else if (k == 3 && !model28) {
        from = ACol <= 3 ? ACol : 4;
        to = ACol <= 3 ? ACol : 5;
        errorCol = 4;
    } else if (k == 3) {
        errorCol = -1;
    }
    QRect area = Grid->getAMergedCellsRect(from, ARow, to, ARow);
    if (area.isEmpty())
        area = rect;
    const bool disabled = isCellDisabled(from, ARow);
    const bool error = !disabled && errorCol >= 0 && isCellInError(errorCol, ARow);
    const bool labelCell = k == 3 && !model28 && from == 2;
    QColor background = getRowColor(ARow);
    if (n == 0 && k == 1)
        background = colorFromBGR(FDisabledColor);
    if (labelCell)
        background = colorFromBGR(headerColor);
    if (n == identCopyIndex)
        background = colorFromBGR(copiedRowColor);
    if (error)
        background = colorFromBGR(errorCellColor);
    if (disabled)
        background = colorFromBGR(FDisabledColor);
    // The band's end: under r3, and under r0 while rows 1-3 are hidden.
    const bool bandEnd = k == 3 || (k == 0 && !identEnabled(n));
    p.fillRect(area, background);
    if (bandEnd) {
        p.setPen(QPen(Qt::gray, 2));
        p.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
    }
    if (disabled)
        return;
    const QColor textColour = error || labelCell ? QColor(Qt::white) : QColor(Qt::black);
    auto label = [&](const QRect &r, const QString &text, bool bold) {
        QFont font = p.font();
        font.setBold(bold);
        const bool hit = isSearchHit(text);
        font.setUnderline(hit);
        if (hit)
            p.fillRect(r, QColor(0x87, 0xCE, 0xEB));
        p.setFont(font);
        p.setPen(hit ? QColor(Qt::red) : textColour);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
    };
    auto value = [&](const QRect &r, const QString &text, bool bold) {
        QFont font = p.font();
        font.setBold(bold);
        font.setUnderline(false);
        p.setFont(font);
        p.setPen(textColour);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
    };
    auto picture = [&](const QRect &r, bool on) {
        const QPixmap &pic = on ? okImage : noOkImage;
        p.drawPixmap(r.center().x() - pic.width() / 2, r.center().y() - pic.height() / 2, pic);
    };
    switch (k) {
    case 0: {
        const QRect labelArea(area.left(), area.top(), 38, area.height());
        label(labelArea, app(14), false);
        value(area.adjusted(38, 0, 0, 0), getIdentNameText(n), false);
        break;
    }
    case 1: {
        const QRect labelArea = Grid->CellRect(2, ARow);
        label(labelArea, app(314), false);
        const int type = std::clamp(getIdentCategoryText(n).toInt(), 0, 2);
        value(QRect(labelArea.right() + 1, area.top(), area.right() - labelArea.right(), area.height()),
              typeIdentTexts[size_t(type)], false);
        break;
    }
    case 2: {
        const QRect labelArea = Grid->CellRect(from, ARow);
        label(labelArea, from == 2 ? app(38) : app(39), false);
        picture(Grid->CellRect(to, ARow), isBool(to, f + 2));
        break;
    }
    default:
        if (model28)
            value(area, getIdentAddressText(n), true);
        else if (from == 2)
            label(area, model() == SMVorloIOTFlex ? QStringLiteral("FLEX") : QStringLiteral("POCSAG"), true);
        else if (from == 3)
            picture(area, getIdentPocsagValid(n));
        else
            value(area, getIdentAddressText(n), true);
        break;
    }
}
