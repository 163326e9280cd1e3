#include "pages/radio/veskSignalingModesGridFrame.h"

#include "controls/ImageList.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "device/vorlo.h"
#include "pages/base/helpToolForm.h"
#include "pages/radio/veskSignalingModesHelpForm.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"
#include "texts/typeTexts.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

using namespace jov::pages;

namespace {

using E = TVorloE2P;
using M = TVeskSignalingModesGridFrame;

constexpr int modeRows = 5;
constexpr int lastModeCol = 13;
constexpr int slotCount = 8;
constexpr int slotSize = 28;
constexpr std::array<int, 14> colWidths = {130, 38, 38, 38, 38, 38, 38, 55, 38, 36, 38, 38, 38, 38};
// The header groups (first and last column), each over rows 0 and 1.
constexpr std::array<std::pair<int, int>, 8> headerGroups = {
    {{0, 0}, {1, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 12}, {13, 13}}};
// The header pictures: the 32 x 32 one over a column (-1: none), the small
// one in its second header row (-1: none).
constexpr std::array<int, 14> bigPicture = {2, 3, -1, 4, -1, 5, -1, 6, -1, 7, -1, 8, -1, 10};
constexpr std::array<int, 14> smallPicture = {-1, -1, 3, -1, 3, -1, 3, -1, 3, -1, 3, -1, 9, -1};
// The legend line (1..9) a column's picture explains; 0: none.
constexpr std::array<int, 14> legendLineOf = {1, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 8, 9};
constexpr int ringToneCount = 23; // "Silence", "Choix", tunes 1 to 21

void setFlag(Boolean8 &field, bool on) { field.raw = on ? 0xFF : 0; }

} // namespace

TVeskSignalingModesGridFrame *TVeskSignalingModesGridFrame::createVeskSignalingModesGridFrame(TPageHost &host,
                                                                                             QWidget *owner)
{
    return create<TVeskSignalingModesGridFrame>(host, owner);
}

TStringGridFrame *TVeskSignalingModesGridFrame::createFrame(QWidget *owner)
{
    return createVeskSignalingModesGridFrame(host(), owner);
}

void TVeskSignalingModesGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    doc_Ref = 3;
    setTitle(getApplicationString(215));
    headerTexts1[colVibrator] = getApplicationString(11);
    headerTexts1[colVibrateFirst] = getApplicationString(24);

    vibratorPanel = new QWidget(this);
    vibratorPanel->setObjectName(QStringLiteral("vibratorPanel"));
    auto *panelLayout = new QVBoxLayout(vibratorPanel);
    panelLayout->setContentsMargins(0, 0, 0, 4);
    vibratorGrid = new TJOVStringGrid(vibratorPanel);
    vibratorGrid->setObjectName(QStringLiteral("vibratorGrid"));
    vibratorGrid->setColor(clWhite);
    vibratorGrid->setFixedColor(clWhite);
    vibratorGrid->setDefaultDrawing(false);
    vibratorGrid->setDefaultColWidth(slotSize);
    vibratorGrid->setDefaultRowHeight(slotSize);
    vibratorGrid->setColCount(slotCount + 1);
    vibratorGrid->setFixedCols(0);
    vibratorGrid->setFixedRows(0);
    vibratorGrid->setOptions(goVertLine | goHorzLine | goDrawFocusSelected);
    vibratorGrid->OnDrawCell = [this](TJOVStringGrid *, int c, int r, QPainter &p, const QRect &rect, TGridDrawState) {
        vibratorGridDrawCell(c, r, p, rect);
    };
    vibratorGrid->OnGetSelectableCells = [](TJOVStringGrid *, int c, int r, bool &value) { value = c >= 1 && r >= 1; };
    vibratorGrid->OnSelectCell = [this](TJOVStringGrid *, int c, int r, bool &can) { vibratorGridSelectCell(c, r, can); };
    panelLayout->addWidget(vibratorGrid);
    if (auto *pageLayout = qobject_cast<QVBoxLayout *>(layout()))
        pageLayout->insertWidget(1, vibratorPanel);

    a2ColListBox = new TJOVListBox(Grid->viewport());
    a2ColListBox->setObjectName(QStringLiteral("a2ColListBox"));
    setMouseTrackingColours(a2ColListBox);
    a2ColListBox->setItemHeight(16);
    a2ColListBox->OnClick = [this](TJOVListBox *) { a2ColListBoxClick(); };
    bindListKeys(a2ColListBox, [this] { a2ColListBoxClick(); });
    a2ColListBox->hide();

    Grid->OnGetDisabledCells = [this](TJOVStringGrid *, int c, int r, bool &value) { value = isModeCellDisabled(c, r); };
    Grid->OnGetSelectableCells = [this](TJOVStringGrid *, int c, int r, bool &value) {
        value = r >= discretRow && c >= colNoMode && c <= lastModeCol && !isModeCellDisabled(c, r);
    };
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { buildLegend(true); });
    buildModesTexts();
}

bool TVeskSignalingModesGridFrame::pageShown(const TPageContext &context) const
{
    return isVeskModel(context.model) && context.model != SMVorloButton;
}

// ------------------------------------------------------------------ texts

void TVeskSignalingModesGridFrame::buildModesTexts()
{
    const QString mode = formatText(getApplicationString(6), {QString()}).trimmed();
    headerTexts0 = {};
    headerTexts0[0] = mode;
    headerTexts0[colNoMode] = getApplicationString(168) + "\r    (" + getApplicationString(219) + " = "
                              + getApplicationString(21) + ")";
    headerTexts0[colNoLed] = getApplicationString(17);
    headerTexts0[colNoMusic] = getApplicationString(20);
    headerTexts0[colNoVolume] = getApplicationString(22);
    headerTexts0[colNoVibrator] = getApplicationString(23);
    headerTexts0[colNoSoundOnCradle] = getApplicationString(161);
    headerTexts1[colVibrator] = getApplicationString(11);
    headerTexts1[colVibrateFirst] = getApplicationString(24);
    veskModesLegendTexts = {mode,
                            headerTexts0[colNoMode],
                            getApplicationString(15),
                            getApplicationString(17),
                            getApplicationString(20),
                            getApplicationString(22),
                            getApplicationString(23),
                            getApplicationString(24),
                            getApplicationString(161)};
    if (Grid->RowCount() == modeRows) {
        Grid->setCells(0, 0, mode);
        Grid->setCells(0, discretRow, getApplicationString(217));
        Grid->setCells(0, loudRow, getApplicationString(218));
        Grid->setCells(0, cradleRow, getApplicationString(219));
    }
}

void TVeskSignalingModesGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    setTitle(getApplicationString(215));
    buildModesTexts();
    vibratorGrid->viewport()->update();
}

void TVeskSignalingModesGridFrame::initStringlistForTextSearch(QStringList &list)
{
    for (int c = 0; c <= lastModeCol; ++c)
        for (const QString &text : {headerTexts0[c], headerTexts1[c]})
            if (!text.isEmpty())
                list << text;
    for (int r : {discretRow, loudRow, cradleRow})
        list << Grid->Cells(0, r);
    list << veskModesLegendTexts.value(2) << getApplicationString(216);
    list.removeAll(QString());
}

// ----------------------------------------------------------------- legend

TveskSignalingModesHelpForm *TVeskSignalingModesGridFrame::buildLegend(bool show)
{
    auto *legend = openNewLegend<TveskSignalingModesHelpForm>();
    fillLegend(*legend, veskModesPictures(), [this](int k) {
        if (k == 0)
            return getApplicationString(23);
        if (k == 1)
            return getApplicationString(220);
        return veskModesLegendTexts.value(k - 2);
    }, show);
    return legend;
}

QWidget *TVeskSignalingModesGridFrame::getHelpFormForSearchingText()
{
    return legendForSearch([this] { return buildLegend(false); });
}

void TVeskSignalingModesGridFrame::hideEvent(QHideEvent *event)
{
    closeLegendOf<TveskSignalingModesHelpForm>(this);
    documentHelpBtn->setDown(false);
    TStringGridFrame::hideEvent(event);
}

// ------------------------------------------------------------------- fill

void TVeskSignalingModesGridFrame::initGrid()
{
    hideActiveCtrl();
    TVorloE2P *image = host().currentImage();
    const int sequences = image ? image->vibratorProfilesCount() : 0;
    vibratorGrid->setRowCount(sequences + 1);
    vibratorGrid->setFixedSize((slotCount + 1) * (slotSize + 1) + 2, (sequences + 1) * (slotSize + 1) + 2);
    setGridSize(1, 2, lastModeCol + 1, modeRows);
    Grid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goDrawFocusSelected);
    Grid->setRowHeights(0, Grid->DefaultRowHeight() + 5);
    Grid->setRowHeights(1, Grid->DefaultRowHeight() + 5);
    for (int c = 0; c <= lastModeCol; ++c)
        Grid->setColWidths(c, colWidths[c]);
    buildModesTexts();
    readModesFromImage();
}

void TVeskSignalingModesGridFrame::showModeRow(int r, const TsignalisationParams &p)
{
    Grid->setBooleanCell(colNoMode, r, !p.authorized);
    Grid->setBooleanCell(colNoBacklight, r, !p.backlightValid);
    Grid->setCells(colBacklight, r, QString::number(int(p.screen)));
    Grid->setBooleanCell(colNoLed, r, !p.ledValid);
    Grid->setBooleanCell(colLed, r, p.led);
    Grid->setBooleanCell(colNoMusic, r, !p.musicValid);
    Grid->setCells(colMusic, r, QString::number(p.music));
    Grid->setBooleanCell(colNoVolume, r, !p.soundLevelValid);
    Grid->setCells(colVolume, r, QString::number(int(p.volume) - 1));
    Grid->setBooleanCell(colNoVibrator, r, !p.vibreurValid);
    Grid->setBooleanCell(colVibrator, r, p.vibreur);
    Grid->setBooleanCell(colVibrateFirst, r, p.vibreurBeforeSound);
}

void TVeskSignalingModesGridFrame::readModesFromImage()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    for (int r = 1; r < vibratorGrid->RowCount(); ++r) {
        vibratorGrid->setCells(0, r, QString::number(r));
        const quint8 bits = image->getVibratorProfile(r - 1);
        for (int i = 0; i < slotCount; ++i)
            vibratorGrid->setBooleanCell(i + 1, r, (bits >> i) & 1);
    }
    showModeRow(discretRow, image->discretModeSignal());
    showModeRow(loudRow, image->loudModeSignal());
    showModeRow(cradleRow, image->cradleModeSignal());
    Grid->setBooleanCell(colNoSoundOnCradle, cradleRow, image->NoSOundOnCradle());
    Grid->viewport()->update();
    vibratorGrid->viewport()->update();
}

// ------------------------------------------------------------- write-back

TsignalisationParams TVeskSignalingModesGridFrame::readModeRow(int r) const
{
    TsignalisationParams p{};
    setFlag(p.authorized, !ticked(colNoMode, r));
    setFlag(p.backlightValid, !ticked(colNoBacklight, r));
    p.screen = TBacklight(cellAsByte(colBacklight, r));
    setFlag(p.ledValid, !ticked(colNoLed, r));
    setFlag(p.led, ticked(colLed, r));
    setFlag(p.musicValid, !ticked(colNoMusic, r));
    p.music = cellAsByte(colMusic, r);
    setFlag(p.soundLevelValid, !ticked(colNoVolume, r));
    p.volume = quint8(cellAsInteger(colVolume, r) + 1);
    setFlag(p.vibreurValid, !ticked(colNoVibrator, r));
    setFlag(p.vibreur, ticked(colVibrator, r));
    setFlag(p.vibreurBeforeSound, ticked(colVibrateFirst, r));
    return p;
}

void TVeskSignalingModesGridFrame::writeModesToImage()
{
    TVorloE2P *image = host().currentImage();
    if (!image || Grid->RowCount() != modeRows)
        return;
    // Every change stores the three records and the cradle's sound switch
    // as the rows show them.
    image->setDiscretModeSignal(readModeRow(discretRow));
    image->setLoudModeSignal(readModeRow(loudRow));
    image->setCradleModeSignal(readModeRow(cradleRow));
    image->setNoSOundOnCradle(ticked(colNoSoundOnCradle, cradleRow));
}

std::vector<QPoint> TVeskSignalingModesGridFrame::ownCells() const
{
    std::vector<QPoint> cells;
    if (Grid->RowCount() != modeRows)
        return cells;
    for (int r : {discretRow, loudRow, cradleRow})
        for (int c = colNoMode; c <= lastModeCol; ++c)
            cells.emplace_back(c, r);
    return cells;
}

bool TVeskSignalingModesGridFrame::writeOwnCell(int, int)
{
    writeModesToImage();
    return true;
}

const char *TVeskSignalingModesGridFrame::ownCellNormalises(int, int) const
{
    return "every change stores the three records: a volume stored outside 1..5 is stored as the one it reads as";
}

void TVeskSignalingModesGridFrame::writeVibratorProfiles()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    for (int i = 0; i < image->vibratorProfilesCount() && i + 1 < vibratorGrid->RowCount(); ++i) {
        quint8 bits = 0;
        for (int j = 0; j < slotCount; ++j)
            if (vibratorGrid->getBooleanCell(j + 1, i + 1))
                bits |= quint8(1 << j);
        image->setVibratorProfile(i, bits);
    }
}

void TVeskSignalingModesGridFrame::writeBackAllRows()
{
    writeModesToImage();
    writeVibratorProfiles();
}

// ---------------------------------------------------------------- editing

bool TVeskSignalingModesGridFrame::ticked(int ACol, int ARow) const
{
    return !Grid->Cells(ACol, ARow).isEmpty();
}

bool TVeskSignalingModesGridFrame::isModeCellDisabled(int c, int r) const
{
    if (r < discretRow || r >= Grid->RowCount() || c <= colNoMode || c > lastModeCol)
        return false;
    if (ticked(colNoMode, r))
        return true;
    const bool silence = Grid->Cells(colMusic, r) == QStringLiteral("0");
    switch (c) {
    case colBacklight:
        return ticked(colNoBacklight, r);
    case colLed:
        return ticked(colNoLed, r);
    case colMusic:
        return ticked(colNoMusic, r);
    case colNoVolume:
        return silence;
    case colVolume:
        return ticked(colNoVolume, r) || silence;
    case colVibrator:
        return ticked(colNoVibrator, r);
    case colVibrateFirst:
        return ticked(colNoVibrator, r) || !ticked(colVibrator, r);
    case colNoSoundOnCradle:
        return r != cradleRow;
    default:
        return false;
    }
}

void TVeskSignalingModesGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    hideActiveCtrl();
    CanSelect = false;
    if (!host().currentImage() || Grid->RowCount() != modeRows || ARow < discretRow || ACol < colNoMode
        || ACol > lastModeCol || isModeCellDisabled(ACol, ARow))
        return;
    const int kind = veskModesCellKinds[ACol];
    if (kind == 1) {
        Grid->setBooleanCell(ACol, ARow, !ticked(ACol, ARow));
        writeModesToImage();
        host().setPersoModified(true);
        Grid->viewport()->update();
        return;
    }
    CanSelect = true;
    if (kind == 2) {
        openColourList(ACol, ARow, std::clamp(cellAsInteger(ACol, ARow), 0, backlightCount - 1), 0, noOkImage);
        return;
    }
    a2ColListBox->clear();
    FListCol = ACol;
    jov::pages::TListShape shape;
    if (kind == 6) {
        for (int i = 0; i < ringToneCount; ++i)
            a2ColListBox->addItem(ringText(i));
        // Two columns, 12 items high, twice the column's width.
        shape = {.columns = 2, .widthCols = 2, .lines = 12};
    } else {
        for (int i = 1; i <= 5; ++i)
            a2ColListBox->addItem(QString::number(i));
    }
    openListOnCell(a2ColListBox, ACol, ARow, shape, std::clamp(cellAsInteger(ACol, ARow), 0, a2ColListBox->count() - 1));
}

void TVeskSignalingModesGridFrame::a2ColListBoxClick()
{
    const int item = a2ColListBox->ItemIndex();
    const QPoint cell = ActiveCtrlCell;
    hideActiveCtrl();
    if (item < 0 || cell.x() != FListCol)
        return;
    // The value it opened on, chosen again, stores nothing.
    if (Grid->Cells(cell.x(), cell.y()) == QString::number(item)) {
        Grid->setFocus();
        return;
    }
    Grid->setCells(cell.x(), cell.y(), QString::number(item));
    writeModesToImage();
    host().setPersoModified(true);
    Grid->viewport()->update();
    Grid->setFocus();
}

void TVeskSignalingModesGridFrame::backLightColorsListBoxClick()
{
    const int item = backLightColorsListBox->ItemIndex();
    const QPoint cell = ActiveCtrlCell;
    hideActiveCtrl();
    if (item < 0 || cell.x() != colBacklight || Grid->Cells(cell.x(), cell.y()) == QString::number(item))
        return;
    Grid->setCells(cell.x(), cell.y(), QString::number(item));
    writeModesToImage();
    host().setPersoModified(true);
    Grid->viewport()->update();
}

void TVeskSignalingModesGridFrame::hideActiveCtrl()
{
    if (QWidget *control = ActiveCtrl(); control == a2ColListBox || control == backLightColorsListBox)
        control->hide();
    TStringGridFrame::hideActiveCtrl();
}

void TVeskSignalingModesGridFrame::vibratorGridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    CanSelect = false;
    if (ACol < 1 || ARow < 1 || !host().currentImage())
        return;
    vibratorGrid->setBooleanCell(ACol, ARow, !vibratorGrid->getBooleanCell(ACol, ARow));
    writeVibratorProfiles();
    host().setPersoModified(true);
    vibratorGrid->viewport()->update();
}

// ---------------------------------------------------------------- drawing

QString TVeskSignalingModesGridFrame::ringText(int value) const
{
    if (value == 0 || value == 1)
        return numSonTexts[value];
    return numSonTexts[2] + QString::number(value - 1);
}

QString TVeskSignalingModesGridFrame::modeCellText(int c, int r) const
{
    switch (veskModesCellKinds[c]) {
    case 6:
        return ringText(cellAsInteger(c, r));
    case 12:
        return QString::number(cellAsInteger(c, r) + 1);
    default:
        return Grid->Cells(c, r);
    }
}

QString TVeskSignalingModesGridFrame::GridShowHint(int ACol, int ARow)
{
    if (ARow > 1 || ACol < 0 || ACol > lastModeCol)
        return QString();
    // The "function used" text breaks its line with a carriage return,
    // which a tip shows as nothing: each break starts a line of the tip.
    const auto lines = [](QString text) { return text.replace(u'\r', u'\n'); };
    const auto legend = [&](int col) { return lines(veskModesLegendTexts.value(legendLineOf[col] - 1)); };
    switch (ACol) {
    case colNoBacklight:
    case colNoLed:
    case colNoMusic:
    case colNoVolume:
    case colNoVibrator:
        return legend(ACol + 1) + "\n" + lines(headerTexts0[colNoMode]);
    case colVibrateFirst:
        return legend(colVibrator) + "\n" + legend(colVibrateFirst);
    default:
        return legendLineOf[ACol] > 0 ? legend(ACol) : QString();
    }
}

void TVeskSignalingModesGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int)
{
    painter.save();
    painter.setClipRect(rect.adjusted(0, 0, 1, 1));
    const QColor white = colorFromBGR(Grid->Color());
    const auto drawPicture = [&](TImageList *list, int index, const QRect &area) {
        const QImage picture = list->image(index);
        const int w = std::min(picture.width(), area.width());
        painter.drawImage(QRect(area.center().x() - w / 2 + 1, area.center().y() - picture.height() / 2 + 1, w,
                                picture.height()),
                          picture, QRect((picture.width() - w) / 2, 0, w, picture.height()));
    };
    if (ARow <= 1) {
        // A header group: the main window's colour and the column pictures.
        int first = ACol, last = ACol;
        for (const auto &[a, b] : headerGroups)
            if (ACol >= a && ACol <= b)
                first = a, last = b;
        painter.fillRect(Grid->CellRect(first, 0).united(Grid->CellRect(last, 1)), ThelpToolForm::captionColor());
        const QRect column = Grid->CellRect(ACol, 0).united(Grid->CellRect(ACol, 1));
        if (bigPicture[ACol] >= 0)
            drawPicture(veskModesPictures(), bigPicture[ACol], column);
        else if (ARow == 1 && smallPicture[ACol] >= 0)
            drawPicture(veskModesPictures(true), smallPicture[ACol], rect);
    } else if (ACol == 0) {
        const QString text = Grid->Cells(ACol, ARow);
        painter.fillRect(rect, getRowColor(ARow));
        painter.setPen(Qt::black);
        setSearchHitStyle(painter, text);
        painter.drawText(rect.adjusted(2, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight, text);
    } else if (isModeCellDisabled(ACol, ARow)) {
        painter.fillRect(rect, colorFromBGR(FDisabledColor));
    } else {
        const int kind = veskModesCellKinds[ACol];
        const int value = cellAsInteger(ACol, ARow);
        if (kind == 2 && value > 0 && value < backlightCount)
            painter.fillRect(rect, colorFromBGR(ledColors[value]));
        else
            painter.fillRect(rect, white);
        if (kind == 1)
            Grid->DrawBooleanCell(rect, okImage, noOkImage, ACol == colNoMode ? !ticked(ACol, ARow) : ticked(ACol, ARow));
        else if (kind == 2 && value == 0)
            Grid->DrawBooleanCell(rect, okImage, noOkImage, false);
        else if (kind != 2) {
            painter.setPen(Qt::black);
            painter.drawText(rect, Qt::AlignCenter, modeCellText(ACol, ARow));
        }
    }
    painter.restore();
}

void TVeskSignalingModesGridFrame::vibratorGridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect)
{
    painter.save();
    painter.setClipRect(rect.adjusted(0, 0, 1, 1));
    if (ARow == 0) {
        const QRect title = vibratorGrid->CellRect(0, 0).united(vibratorGrid->CellRect(slotCount, 0));
        const QString text = getApplicationString(216);
        painter.fillRect(title, ThelpToolForm::captionColor());
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        if (setSearchHitStyle(painter, text, true))
            painter.fillRect(title, searchHitBackground());
        painter.drawText(title.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    } else if (ACol == 0) {
        painter.fillRect(rect, Qt::white);
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(ThelpToolForm::captionColor());
        painter.drawText(rect, Qt::AlignCenter, vibratorGrid->Cells(ACol, ARow));
    } else {
        painter.fillRect(rect, Qt::white);
        const QImage picture = veskModesPictures()->image(vibratorGrid->getBooleanCell(ACol, ARow) ? 0 : 1);
        painter.drawImage(QRect(rect.center() - QPoint(11, 11), QSize(24, 24)), picture);
    }
    painter.restore();
}
