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

constexpr TColor ledColour = 0x00C000;

// The ring list's first two entries and the unit (reloaded with the
// language).
const QStringList ownBuiltIn = {QStringLiteral("Silence"), QStringLiteral("Choix"), QStringLiteral("s")};

using TParams = TvorloWPsSignalingModeParams;

TParams cradleParams(TVorloE2P &e)
{
    TParams p{};
    e.signalingModeOnCradle(p);
    return p;
}

// A "no specific parameter" check: the inverse of a field of the record.
TRowDef notValidRow(const char *name, int label, ByteBool TParams::*field)
{
    return named(name, boolRow(
        label::app(label), [field](TVorloE2P &e) { return !bool(cradleParams(e).*field); },
        [field](TVorloE2P &e, bool noSpecific) {
            TParams p = cradleParams(e);
            p.*field = !noSpecific;
            e.setSignalingModeOnCradle(p);
        }));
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

// The title row: the page's title and the pictures of the two columns.
TRowDef TmodeSignalCradleFrame::titleRow()
{
    return named("title", customRow(label::app(162)))
           | rowHeight{2 * Grid->DefaultRowHeight() + 10}
           | onFill{[this](int, int ARow) {
                 Grid->setCells(flagsCol, ARow, getApplicationString(21));
                 Grid->setCells(settingCol, ARow, getApplicationString(163));
             }}
           | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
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
                 return true;
             }};
}

// A signal's row: its setting in the setting column, of one of the kinds
// the page edits, drawn by the row. A signal without a "no specific parameter" check (the vibrator
// before the ring, the decoding) shows that column empty and greyed.
TRowDef TmodeSignalCradleFrame::settingRow(TRowDef row, TSetting kind)
{
    const bool noFlag = row.value.kind == TValueKind::Custom;
    if (noFlag)
        row = std::move(row) | onFill{[this](int ACol, int ARow) { Grid->setCells(ACol, ARow, QString()); }};
    FSettings[row.name] = kind;
    return std::move(row)
           | onDraw{[this, kind, noFlag](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
                 if (ACol == flagsCol && noFlag) {
                     QRect area = rect;
                     int mergeIndex = -1;
                     GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, 0x40);
                     return true;
                 }
                 return ACol == settingCol && drawSetting(ARow, kind, painter, rect, state);
             }};
}

std::vector<TRowDef> TmodeSignalCradleFrame::rowDefs()
{
    using E = TVorloE2P;
    const TLabel s = label::own("s");
    std::vector<TRowDef> rows = {
        titleRow(),
        settingRow(notValidRow("backlight", 15, &TParams::backlightValid), TSetting::check),
        settingRow(notValidRow("ring", 20, &TParams::soundValid), TSetting::ring),
        settingRow(notValidRow("volume", 22, &TParams::soundLevelValid), TSetting::volume),
        settingRow(notValidRow("vibrator", 23, &TParams::vibreurValid), TSetting::check),
        settingRow(named("vibratorBefore", customRow(label::app(160))), TSetting::check),
        settingRow(notValidRow("leds", 19, &TParams::ledsValid), TSetting::leds),
        settingRow(named("decoding", customRow(label::app(161))), TSetting::check)
            | shownWhen{whenImage([](E &e) { return e.modeE2P() != T_MODE_EEPROM(0); })},
    };
    placeBlock(rows, cradleLedRows(s, TUnusedRows::greyed));
    placeBlock(rows, cradleRelayRows(s, TUnusedRows::greyed));
    return rows;
}

bool TmodeSignalCradleFrame::pageShown(const TPageContext &context) const
{
    return inSoftModeSet(cradleSignallingModels, context.model) && !context.host.modelOptions(context.model).noCradleSignalMode;
}

void TmodeSignalCradleFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    doc_Ref = 3;
    labelsRightAligned = true;
    valuesCentred = true;
    groupsFold = false;
    // Escape in a number closes it and checks the page again; nothing is
    // written back.
    escapeEnds = TEscapeEnds::check;
    ownTexts = ownBuiltIn;
    a2ColListBox = new TJOVListBox(Grid->viewport());
    a2ColListBox->setObjectName(QStringLiteral("a2ColListBox"));
    setMouseTrackingColours(a2ColListBox);
    a2ColListBox->setItemHeight(13);
    a2ColListBox->OnClick = [this](TJOVListBox *) { a2ColListBoxClick(); };
    bindListKeys(a2ColListBox, [this] { a2ColListBoxClick(); });
    a2ColListBox->hide();
    setRowTable(rowDefs());
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { showLegend(); });
}

TmodeSignalCradleHelpForm *TmodeSignalCradleFrame::buildLegend(bool show)
{
    auto *legend = openNewLegend<TmodeSignalCradleHelpForm>();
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
    closeLegendOf<TmodeSignalCradleHelpForm>(this);
    TStringGridFrame::hideEvent(event);
}

void TmodeSignalCradleFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    if (ownTexts.size() < ownBuiltIn.size())
        ownTexts = ownBuiltIn;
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
    readSettings();
    testParams(nullptr);
}

void TmodeSignalCradleFrame::readSettings()
{
    TVorloE2P *image = host().currentImage();
    if (!image || Grid->RowCount() < int(rowTable().size()))
        return;
    const TParams p = cradleParams(*image);
    const auto set = [this](const char *row, const QString &text) { Grid->setCells(settingCol, rowOf(row), text); };
    const auto tick = [](bool on) { return on ? QStringLiteral("1") : QString(); };
    set("backlight", tick(p.backlight));
    set("ring", QString::number(p.music));
    set("volume", QString::number(p.volume));
    set("vibrator", tick(p.vibreur));
    set("vibratorBefore", tick(p.vibreurBeforeSound));
    set("leds", QString::number((p.topLed ? 1 : 0) + (p.bottomLed ? 2 : 0)));
    set("decoding", tick(!p.decodValid));
}

void TmodeSignalCradleFrame::writeSettings()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    TParams p = cradleParams(*image);
    const auto ticked = [this](const char *row) { return !Grid->Cells(settingCol, rowOf(row)).isEmpty(); };
    const auto number = [this](const char *row) { return cellAsInteger(settingCol, rowOf(row)); };
    p.backlight = ticked("backlight");
    p.music = quint8(number("ring"));
    p.volume = quint8(number("volume"));
    p.vibreur = ticked("vibrator");
    p.vibreurBeforeSound = ticked("vibratorBefore");
    const int leds = number("leds");
    p.topLed = (leds & 1) != 0;
    p.bottomLed = (leds & 2) != 0;
    if (Grid->RowHeights(rowOf("decoding")) > 0)
        p.decodValid = !ticked("decoding");
    image->setSignalingModeOnCradle(p);
    kitValueWritten();
}

bool TmodeSignalCradleFrame::isSettingDisabled(int row) const
{
    const auto ticked = [this](int col, int r) { return !Grid->Cells(col, r).isEmpty(); };
    // The vibrator before the ring needs the vibrator set on the cradle; a
    // signal with its own check is set while that check is off.
    if (row == rowOf("vibratorBefore"))
        return ticked(flagsCol, rowOf("vibrator")) || !ticked(settingCol, rowOf("vibrator"));
    if (rowTable()[row].value.kind == TValueKind::Custom)
        return false;
    return ticked(flagsCol, row);
}

QString TmodeSignalCradleFrame::ringText(int value) const
{
    if (value == 0)
        return labelText(label::own("Silence"));
    if (value == 1)
        return labelText(label::own("Choix"));
    return getApplicationString(18) + QLatin1Char(' ') + QString::number(value - 1);
}

const TmodeSignalCradleFrame::TSetting *TmodeSignalCradleFrame::settingOf(int row) const
{
    if (row < 0 || row >= int(rowTable().size()))
        return nullptr;
    const auto found = FSettings.find(rowTable()[row].name);
    return found == FSettings.end() ? nullptr : &found->second;
}

void TmodeSignalCradleFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    const TSetting *kind = settingOf(ARow);
    if (ACol != settingCol || !kind) {
        TStringGridFrame::GridSelectCell(ACol, ARow, CanSelect);
        return;
    }
    hideActiveCtrl();
    if (Grid->RowHeights(ARow) <= 0 || isSettingDisabled(ARow) || !host().currentImage()) {
        CanSelect = false;
        return;
    }
    CanSelect = selectSetting(ARow, *kind);
}

std::vector<QPoint> TmodeSignalCradleFrame::ownCells() const
{
    std::vector<QPoint> cells;
    if (Grid->RowCount() < int(rowTable().size()))
        return cells;
    for (int r = 0; r < int(rowTable().size()); ++r)
        if (settingOf(r) && Grid->RowHeights(r) > 0)
            cells.emplace_back(settingCol, r);
    return cells;
}

// The settings are written all at once, from the setting column.
bool TmodeSignalCradleFrame::writeOwnCell(int ACol, int ARow)
{
    if (ACol != settingCol || !settingOf(ARow) || !host().currentImage())
        return false;
    writeSettings();
    return true;
}

bool TmodeSignalCradleFrame::selectSetting(int ARow, TSetting kind)
{
    const int ACol = settingCol;
    if (kind == TSetting::check) {
        Grid->setCells(ACol, ARow, Grid->Cells(ACol, ARow).isEmpty() ? QStringLiteral("1") : QString());
        writeSettings();
        Grid->viewport()->update();
        return false;
    }
    a2ColListBox->clear();
    int selected = 0;
    if (kind == TSetting::ring) {
        for (int i = 0; i <= 22; ++i)
            a2ColListBox->addItem(ringText(i));
        a2ColListBox->setColumns(2);
        a2ColListBox->resize(2 * Grid->ColWidths(ACol), 12 * a2ColListBox->ItemHeight() + 5);
        selected = cellAsInteger(ACol, ARow);
    } else if (kind == TSetting::volume) {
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
    FListSetting = kind;
    showACtrlOnGrid(a2ColListBox, ACol, ARow, ACol, ARow, QString());
    a2ColListBox->setItemIndex(std::clamp(selected, 0, a2ColListBox->count() - 1));
    return true;
}

void TmodeSignalCradleFrame::a2ColListBoxClick()
{
    const int item = a2ColListBox->ItemIndex();
    const QPoint cell = ActiveCtrlCell;
    hideActiveCtrl();
    if (item < 0 || cell.x() != settingCol)
        return;
    Grid->setCells(settingCol, cell.y(), QString::number(FListSetting == TSetting::volume ? item + 1 : item));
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
    // A page never shown answers from the image too (the kit marks cells
    // once the grid is filled).
    if (!image || FTesting)
        return true;
    FTesting = true;
    const bool result = checkDeclaredRows();
    FTesting = false;
    if (!sender)
        host().testCradleSignaling(this, result);
    Grid->viewport()->update();
    return result;
}

// ------------------------------------------------------------ drawing

QString TmodeSignalCradleFrame::GridShowHint(int ACol, int ARow)
{
    if (ARow == rowOf("title") && (ACol == flagsCol || ACol == settingCol))
        return getApplicationString(ACol == flagsCol ? 21 : 163);
    return TStringGridFrame::GridShowHint(ACol, ARow);
}

bool TmodeSignalCradleFrame::drawSetting(int ARow, TSetting kind, QPainter &painter, const QRect &rect, int state)
{
    const int ACol = settingCol;
    QRect area = rect;
    int mergeIndex = -1;
    const bool disabled = isSettingDisabled(ARow);
    const bool check = kind == TSetting::check;
    GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, quint8((disabled ? 0x40 : 0) | (check ? 1 : 0)));
    if (disabled || check)
        return true;
    const int value = cellAsInteger(ACol, ARow);
    if (kind == TSetting::leds) {
        if (value == 0) {
            Grid->DrawBooleanCell(area, okImage, noOkImage, false);
            return true;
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
        return true;
    }
    painter.setPen(Qt::black);
    painter.drawText(area, Qt::AlignCenter, kind == TSetting::ring ? ringText(value) : QString::number(value));
    return true;
}
