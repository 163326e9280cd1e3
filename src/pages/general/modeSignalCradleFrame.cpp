#include "pages/general/modeSignalCradleFrame.h"

#include "controls/ImageList.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/general/cradleRows.h"
#include "pages/general/modeSignalCradleHelpForm.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QFontMetrics>
#include <QPainter>
#include <QHideEvent>

using namespace jov::pages;

namespace {

constexpr int flagsCol = 1;
constexpr TColor ledColour = 0x00C000;

// Own texts: the ring list's first two entries and the unit.
constexpr int ownSilence = 0;
constexpr int ownChoice = 1;
constexpr int ownSeconds = 2;

using TParams = TvorloWPsSignalingModeParams;

TParams cradleParams(TVorloE2P &e)
{
    TParams p{};
    e.signalingModeOnCradle(p);
    return p;
}

// A "no specific parameter" check: the inverse of a field of the record.
TRowDef notValidRow(int label, ByteBool TParams::*field)
{
    return boolRow(
        label::app(label), [field](TVorloE2P &e) { return !bool(cradleParams(e).*field); },
        [field](TVorloE2P &e, bool noSpecific) {
            TParams p = cradleParams(e);
            p.*field = !noSpecific;
            e.setSignalingModeOnCradle(p);
        });
}

bool isCheckSetting(int row)
{
    return row == TmodeSignalCradleFrame::rowBacklight || row == TmodeSignalCradleFrame::rowVibrator
           || row == TmodeSignalCradleFrame::rowVibratorBefore || row == TmodeSignalCradleFrame::rowDecoding;
}

bool isSettingRow(int row)
{
    return row >= TmodeSignalCradleFrame::rowBacklight && row <= TmodeSignalCradleFrame::rowDecoding;
}

} // namespace

TmodeSignalCradleFrame *TmodeSignalCradleFrame::createModeSignalCradleFrame(TPageHost &host, QWidget *owner)
{
    return create<TmodeSignalCradleFrame>(host, owner);
}

TStringGridFrame *TmodeSignalCradleFrame::createFrame(QWidget *owner)
{
    return createModeSignalCradleFrame(host(), owner);
}

std::vector<TRowDef> TmodeSignalCradleFrame::rowDefs() const
{
    using E = TVorloE2P;
    const TLabel s = label::own(ownSeconds);
    std::vector<TRowDef> rows = {
        /* 0 */ customRow(label::app(162)),
        /* 1 */ notValidRow(15, &TParams::backlightValid),
        /* 2 */ notValidRow(20, &TParams::soundValid),
        /* 3 */ notValidRow(22, &TParams::soundLevelValid),
        /* 4 */ notValidRow(23, &TParams::vibreurValid),
        /* 5 */ customRow(label::app(160)),
        /* 6 */ notValidRow(19, &TParams::ledsValid),
        /* 7 */ customRow(label::app(161)) | shownWhen{whenImage([](E &e) { return e.modeE2P() != T_MODE_EEPROM(0); })},
    };
    placeBlock(rows, cradleLedRows(s, TUnusedRows::greyed));
    placeBlock(rows, cradleRelayRows(s, TUnusedRows::greyed));
    return rows;
}

bool TmodeSignalCradleFrame::pageShown(const TPageContext &context) const
{
    constexpr TSoftModeSet cradleSignallingModels = softModeSet({1, 2, 3, 4, 5, 10, 15, 20, 21, 22, 26, 27, 30, 31});
    return inSoftModeSet(cradleSignallingModels, context.model) && !context.host.modelOptions(context.model).noCradleSignalMode;
}

void TmodeSignalCradleFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    doc_Ref = 3;
    labelsRightAligned = true;
    groupsFold = false;
    ownTexts = {QStringLiteral("Silence"), QStringLiteral("Choix"), QStringLiteral("s")};
    a2ColListBox = new TJOVListBox(Grid->viewport());
    a2ColListBox->setObjectName(QStringLiteral("a2ColListBox"));
    setMouseTrackingColours(a2ColListBox);
    a2ColListBox->setItemHeight(13);
    a2ColListBox->OnClick = [this](TJOVListBox *) { a2ColListBoxClick(); };
    a2ColListBox->hide();
    setRowTable(rowDefs());
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { showLegend(); });
}

TmodeSignalCradleHelpForm *TmodeSignalCradleFrame::buildLegend(bool show)
{
    if (TmodeSignalCradleHelpForm::instance)
        delete TmodeSignalCradleHelpForm::instance.data();
    auto *legend = TmodelForm::create<TmodeSignalCradleHelpForm>(nullptr);
    TmodeSignalCradleHelpForm::instance = legend;
    fillLegend(*legend, cradleColumnPictures(), [](int k) { return getApplicationString(k == 0 ? 21 : 163); }, show);
    return legend;
}

void TmodeSignalCradleFrame::initStringlistForTextSearch(QStringList &list)
{
    TStringGridFrame::initStringlistForTextSearch(list);
    list << getApplicationString(21) << getApplicationString(163);
}

QWidget *TmodeSignalCradleFrame::getHelpFormForSearchingText()
{
    return legendForSearch([this] { return buildLegend(false); });
}

void TmodeSignalCradleFrame::hideEvent(QHideEvent *event)
{
    if (TmodeSignalCradleHelpForm::instance && TmodeSignalCradleHelpForm::instance->associatedFrame == this)
        delete TmodeSignalCradleHelpForm::instance.data();
    TStringGridFrame::hideEvent(event);
}

void TmodeSignalCradleFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    if (ownTexts.size() < 3)
        ownTexts = {QStringLiteral("Silence"), QStringLiteral("Choix"), QStringLiteral("s")};
    for (int r = 0; r < int(rowTable().size()) && r < Grid->RowCount(); ++r)
        Grid->setCells(0, r, labelText(rowTable()[r].label));
}

void TmodeSignalCradleFrame::initGrid()
{
    a2ColListBox->hide();
    TStringGridFrame::initGrid();
    // The labels' column: never narrower than its longest label (the
    // group headers are bold and carry their fold mark).
    QFont bold = Grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int labelWidth = 220;
    for (int r = 0; r < Grid->RowCount(); ++r)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(Grid->Cells(0, r)) + 26);
    Grid->setColWidths(0, labelWidth);
    Grid->setColWidths(flagsCol, 42);
    Grid->setColWidths(settingCol, 76);
    Grid->setCells(flagsCol, rowTitle, getApplicationString(21));
    Grid->setCells(settingCol, rowTitle, getApplicationString(163));
    Grid->setRowHeights(rowTitle, 2 * Grid->DefaultRowHeight() + 10);
    readSettings();
    testParams(nullptr);
}

void TmodeSignalCradleFrame::fillCustomCell(int ACol, int ARow, int)
{
    // Column 1 of rows 5 and 7 is always unticked.
    if (ARow == rowVibratorBefore || ARow == rowDecoding)
        Grid->setCells(ACol, ARow, QString());
}

void TmodeSignalCradleFrame::readSettings()
{
    TVorloE2P *image = host().currentImage();
    if (!image || Grid->RowCount() < int(rowTable().size()))
        return;
    const TParams p = cradleParams(*image);
    const auto tick = [](bool on) { return on ? QStringLiteral("1") : QString(); };
    Grid->setCells(settingCol, rowBacklight, tick(p.backlight));
    Grid->setCells(settingCol, rowRing, QString::number(p.music));
    Grid->setCells(settingCol, rowVolume, QString::number(p.volume));
    Grid->setCells(settingCol, rowVibrator, tick(p.vibreur));
    Grid->setCells(settingCol, rowVibratorBefore, tick(p.vibreurBeforeSound));
    Grid->setCells(settingCol, rowLeds, QString::number((p.topLed ? 1 : 0) + (p.bottomLed ? 2 : 0)));
    Grid->setCells(settingCol, rowDecoding, tick(!p.decodValid));
}

void TmodeSignalCradleFrame::writeSettings()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    TParams p = cradleParams(*image);
    const auto ticked = [this](int row) { return !Grid->Cells(settingCol, row).isEmpty(); };
    p.backlight = ticked(rowBacklight);
    p.music = quint8(cellAsInteger(settingCol, rowRing));
    p.volume = quint8(cellAsInteger(settingCol, rowVolume));
    p.vibreur = ticked(rowVibrator);
    p.vibreurBeforeSound = ticked(rowVibratorBefore);
    const int leds = cellAsInteger(settingCol, rowLeds);
    p.topLed = (leds & 1) != 0;
    p.bottomLed = (leds & 2) != 0;
    if (Grid->RowHeights(rowDecoding) > 0)
        p.decodValid = !ticked(rowDecoding);
    image->setSignalingModeOnCradle(p);
    kitValueWritten();
}

bool TmodeSignalCradleFrame::isSettingDisabled(int row) const
{
    const auto ticked = [this](int col, int r) { return !Grid->Cells(col, r).isEmpty(); };
    if (row == rowVibratorBefore)
        return ticked(flagsCol, rowVibrator) || !ticked(settingCol, rowVibrator);
    if (row == rowDecoding)
        return false;
    return ticked(flagsCol, row);
}

QString TmodeSignalCradleFrame::ringText(int value) const
{
    if (value == 0)
        return labelText(label::own(ownSilence));
    if (value == 1)
        return labelText(label::own(ownChoice));
    return getApplicationString(18) + QLatin1Char(' ') + QString::number(value - 1);
}

void TmodeSignalCradleFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    if (ACol != settingCol || !isSettingRow(ARow)) {
        TStringGridFrame::GridSelectCell(ACol, ARow, CanSelect);
        return;
    }
    hideActiveCtrl();
    if (Grid->RowHeights(ARow) <= 0 || isSettingDisabled(ARow) || !host().currentImage()) {
        CanSelect = false;
        return;
    }
    if (isCheckSetting(ARow)) {
        Grid->setCells(ACol, ARow, Grid->Cells(ACol, ARow).isEmpty() ? QStringLiteral("1") : QString());
        writeSettings();
        Grid->viewport()->update();
        CanSelect = false;
        return;
    }
    a2ColListBox->clear();
    int selected = 0;
    if (ARow == rowRing) {
        for (int i = 0; i <= 22; ++i)
            a2ColListBox->addItem(ringText(i));
        a2ColListBox->setColumns(2);
        a2ColListBox->resize(2 * Grid->ColWidths(ACol), 12 * a2ColListBox->ItemHeight() + 5);
        selected = cellAsInteger(ACol, ARow);
    } else if (ARow == rowVolume) {
        for (int i = 1; i <= 5; ++i)
            a2ColListBox->addItem(QString::number(i));
        a2ColListBox->setColumns(0);
        a2ColListBox->resize(Grid->ColWidths(ACol), 5 * a2ColListBox->ItemHeight() + 5);
        selected = cellAsInteger(ACol, ARow) - 1;
    } else {
        // The LEDs: none, top, bottom, both.
        for (int i = 0; i <= 3; ++i)
            a2ColListBox->addItem(QString::number(i));
        a2ColListBox->setColumns(0);
        a2ColListBox->resize(Grid->ColWidths(ACol), 4 * a2ColListBox->ItemHeight() + 5);
        selected = cellAsInteger(ACol, ARow);
    }
    showACtrlOnGrid(a2ColListBox, ACol, ARow, ACol, ARow, QString());
    a2ColListBox->setItemIndex(std::clamp(selected, 0, a2ColListBox->count() - 1));
}

void TmodeSignalCradleFrame::a2ColListBoxClick()
{
    const int item = a2ColListBox->ItemIndex();
    const QPoint cell = ActiveCtrlCell;
    hideActiveCtrl();
    if (item < 0 || cell.x() != settingCol)
        return;
    Grid->setCells(settingCol, cell.y(), QString::number(cell.y() == rowVolume ? item + 1 : item));
    writeSettings();
    Grid->setFocus();
}

void TmodeSignalCradleFrame::hideActiveCtrl()
{
    if (ActiveCtrl() == a2ColListBox)
        a2ColListBox->hide();
    TStringGridFrame::hideActiveCtrl();
}

// ------------------------------------------------------------- checks

void TmodeSignalCradleFrame::testKitParams()
{
    // A write may change the other relay row and the rows' enabled state.
    std::unique_ptr<TPageContext> context;
    if (pageContext(context) && Grid->RowCount() >= int(rowTable().size())) {
        for (int r = rowOf("cradleLed"); r <= rowOf("relayOpen"); ++r) {
            const TRowDef &row = rowTable()[r];
            if (row.value.kind == TValueKind::Group)
                continue;
            fillKitCell(flagsCol, r);
            const bool enabled = row.enabled(*context);
            if (enabled == isRowDisabled(r))
                setRowEnabled(r, enabled);
        }
    }
    testParams(nullptr);
}

bool TmodeSignalCradleFrame::testParams(TStringGridFrame *sender)
{
    TVorloE2P *image = host().currentImage();
    if (!image || FTesting || Grid->RowCount() < int(rowTable().size()))
        return true;
    FTesting = true;
    bool result = true;
    result = checkDeclaredRows() && result;
    FTesting = false;
    if (!sender)
        host().testCradleSignaling(this, result);
    Grid->viewport()->update();
    return result;
}

// ------------------------------------------------------------ drawing

QString TmodeSignalCradleFrame::GridShowHint(int ACol, int ARow)
{
    if (ARow == rowTitle && (ACol == flagsCol || ACol == settingCol))
        return getApplicationString(ACol == flagsCol ? 21 : 163);
    return TStringGridFrame::GridShowHint(ACol, ARow);
}

void TmodeSignalCradleFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    if (ARow == rowTitle) {
        // The title row: the page title in white, the column pictures.
        painter.fillRect(rect, ThelpToolForm::captionColor());
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        if (ACol == 0 && setSearchHitStyle(painter, Grid->Cells(ACol, ARow)))
            painter.fillRect(rect, searchHitBackground());
        if (ACol == flagsCol || ACol == settingCol) {
            const QImage picture = cradleColumnPictures()->image(ACol == flagsCol ? 0 : 1);
            painter.drawImage(rect.center() - QPoint(picture.width() / 2 - 1, picture.height() / 2 - 1), picture);
        } else if (ACol == 0) {
            painter.drawText(rect.adjusted(10, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, Grid->Cells(ACol, ARow));
        }
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(rect.topRight() + QPoint(1, 0), rect.bottomRight() + QPoint(1, 0));
        return;
    }
    if (ACol == flagsCol && (ARow == rowVibratorBefore || ARow == rowDecoding)) {
        QRect area = rect;
        int mergeIndex = -1;
        GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, 0x40);
        return;
    }
    if (ACol != settingCol || !isSettingRow(ARow)) {
        TStringGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    QRect area = rect;
    int mergeIndex = -1;
    const bool disabled = isSettingDisabled(ARow);
    GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, quint8((disabled ? 0x40 : 0) | (isCheckSetting(ARow) ? 1 : 0)));
    if (disabled || isCheckSetting(ARow))
        return;
    const int value = cellAsInteger(ACol, ARow);
    if (ARow == rowLeds) {
        if (value == 0) {
            Grid->DrawBooleanCell(area, okImage, noOkImage, false);
            return;
        }
        // The top LED on the left half, the bottom LED on the right half.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorFromBGR(ledColour));
        const int d = std::max(4, area.height() / 2);
        if (value & 1)
            painter.drawEllipse(QRect(area.left() + area.width() / 4 - d / 2, area.top() + 2, d, d));
        if (value & 2)
            painter.drawEllipse(QRect(area.left() + 3 * area.width() / 4 - d / 2, area.bottom() - d - 1, d, d));
        painter.setBrush(Qt::NoBrush);
        return;
    }
    painter.setPen(Qt::black);
    painter.drawText(area, Qt::AlignCenter, ARow == rowRing ? ringText(value) : QString::number(value));
}
