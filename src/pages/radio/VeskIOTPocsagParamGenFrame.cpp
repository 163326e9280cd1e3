#include "pages/radio/VeskIOTPocsagParamGenFrame.h"
#include "pages/radio/radioPictures.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/base/groupTitle.h"
#include "pages/base/headerPicture.h"
#include "pages/general/receiverRows.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "pages/identity/profilesGridFrame.h"
#include "services/frequencyPlans.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"


#include <algorithm>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <cmath>

using namespace jov::pages;
using E = TVorloE2P;
using Page = TVeskIOTPocsagParamGenFrame;

namespace {

// Labels, the identities' switches, the values; the unit column stays
// hidden (a value cell shows its unit).
constexpr int switchCol = 1;
constexpr int valueCol = 2;
constexpr int unitCol = 3;

} // namespace

Page *Page::createVeskIOTPocsagParamGenFrame(TPageHost &host, QWidget *owner)
{
    return create<Page>(host, owner);
}

bool Page::pageShown(const TPageContext &c) const
{
    return inSoftModeSet(iotModels, c.model) && !c.host.modelOptions(c.model).noPocsag;
}

void Page::finishCreate()
{
    TStringGridFrame::finishCreate();
    doc_Ref = 25;
    // Escape in a number editor ends the edit as the other closing keys do:
    // nothing typed is stored, the page is written back and checked again.
    // The frequency editor and the lists only check the page again (the
    // frequency editor's key handler below, the kit's for the lists).
    escapeEnds = TEscapeEnds::writeBack;
    labelsRightAligned = true;
    groupsFold = false;
    valuesCentred = true;
    disabledValuesHidden = true;
    if (documentHelpBtn)
        documentHelpBtn->hide();
    centreTitleOnHeader(*titleLabel, *headerImage);
    FRXEdit = TprofilesParamsGridFrame::createFrequencyEdit(Grid->viewport(), FRXMin, FRXMax);
    FRXEdit->setInsideHelpText(getApplicationString(5));
    FRXEdit->OnChange = [this](QWidget *) { FRXEditChange(); };
    FRXEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            key = 0;
            FRXEdit->hide();
            hideActiveCtrl();
            Grid->viewport()->update();
            testParams();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            hideActiveCtrl();
            testParams();
        }
    };
    flexImage = new QLabel(helpPanel);
    flexImage->setObjectName(QStringLiteral("flexImage"));
    flexImage->setPixmap(flexPagerPicture());
    flexImage->hide();
    headerImage->setPixmap(pocsagPagerPicture());
    InfoFpocsagFrame1 = new TInfoFpocsagFrame(helpPanel);
    InfoFpocsagFrame1->setObjectName(QStringLiteral("InfoFpocsagFrame1"));

    const TCondition flex([](const TPageContext &c) { return isFlexModel(c.model); });
    const TCondition buttonModel = onModels({SMVorloButton});
    const TCondition never([](const TPageContext &) { return false; });
    const TRowBlock receiver = pocsagReceiverRows(TUnknownPercent::noChoice);
    const auto rx = [&](std::string_view name) { return receiverRow(receiver, name); };
    std::vector<TRowDef> rows = {
        // "Décodage POCSAG", "Décodage FLEX" on the FLEX models.
        named("header", groupRow(label::own("Décodage POCSAG"))),
        rx("speed") | shownWhen{!flex},
        // Shown in MHz, edited in the frequency editor.
        named("frequency", customRow(label::own("Fréquence radio")))
            | onFill{[this](int ACol, int ARow) {
                  if (TVorloE2P *e = host().currentImage())
                      Grid->setCells(ACol, ARow, TprofilesParamsGridFrame::frequencyWithUnit(e->frequenceSynthetiseur()));
              }}
            | onSelect{[this](int ACol, int ARow) { return selectFrequency(ACol, ARow); }}
            | onWriteBack{[this](int ACol, int ARow) { return writeBackThroughEditor(ACol, ARow); }},
        rx("channelSpacing") | shownWhen{!flex},
        rx("inversePolarity") | shownWhen{!flex},
        rx("bch2Errors") | shownWhen{!flex},
        rx("rejectEmpty") | shownWhen{!flex},
        rx("showErrors"),
        rx("errorRejection"),
        rx("groupTimeout") | shownWhen{!flex},
        // Kept for the language files; no model shows them.
        named("repeatHeader", groupRow(label::own("Gestion des répétitions"))) | shownWhen{never},
        rx("compareErrors") | shownWhen{never},
        named("receiveTime", numberRow(label::own("Temps de réception"), &E::PocsagReceiveTime, &E::setPocsagReceiveTime,
                                       {1, 255}, label::fixed("s")))
            | shownWhen{buttonModel},
        named("identitiesHeader", groupRow(label::app(40))) | shownWhen{buttonModel},
    };
    rows.push_back(identityRow("globalRic", label::app(486), &E::GlobalRIC, &E::setGlobalRIC) | shownWhen{buttonModel});
    rows.push_back(identityRow("individualRic", label::app(487), &E::IndividualRIC, &E::setIndividualRIC)
                   | shownWhen{buttonModel});
    // The labels of the first thirteen rows, as language files hold them.
    std::vector<TOwnEntry> list;
    for (const char *row : {"header", "speed", "frequency", "channelSpacing", "inversePolarity", "bch2Errors",
                            "rejectEmpty", "showErrors", "errorRejection", "groupTimeout", "repeatHeader",
                            "compareErrors", "receiveTime"})
        list.push_back(ownLabelOf(row));
    setRowTable(std::move(rows), {.before = {}, .after = {}, .list = std::move(list)}, {.valueCol = valueCol});
}

// ------------------------------------------------------------ identities

// An identity of the button model, one row: its switch in the switch column
// (on while bit 31 is clear, a click toggles it) and its RIC (bits 0..30) in
// the value column, greyed while the switch is off. The RIC is shown as
// stored, valid or not; the editor takes digits and stores only a RIC the
// pager accepts, keeping the switch.
TRowDef Page::identityRow(const char *name, TLabel label, quint32 (E::*get)(), void (E::*set)(quint32))
{
    return named(name, customRow(label))
           | recordEnabledWhen{[get](const TPageContext &c, int) { return ((c.image.*get)() & ricOff) == 0; }}
           | onFill{[this, get](int ACol, int ARow) {
                 if (TVorloE2P *e = host().currentImage())
                     Grid->setCells(ACol, ARow, QString::number((e->*get)() & ~ricOff));
             }}
           | onSelect{[this](int ACol, int ARow) {
                 textEditor->resize(Grid->ColWidths(ACol), textEditor->height());
                 showACtrlOnGrid(textEditor, ACol, ARow, ACol, ARow, QString());
                 textEditor->setMaxLength(7);
                 textEditor->setText(Grid->Cells(ACol, ARow));
                 textEditor->selectAll();
                 return true;
             }}
           // As the editor closed unedited: a RIC the pager refuses stays as
           // stored.
           | onWriteBack{[this, get, set](int ACol, int ARow) {
                 storeRic(get, set, Grid->Cells(ACol, ARow));
                 return true;
             }}
           | onDraw{[this](int ACol, int ARow, QPainter &, const QRect &rect, int state) {
                 if (ACol != switchCol)
                     return false;
                 QRect area = rect;
                 int merged = -1;
                 GridDrawUnfixedCell(ACol, ARow, area, state, merged, 0);
                 Grid->DrawBooleanCell(area, okImage, noOkImage, !Grid->Cells(ACol, ARow).isEmpty());
                 return true;
             }};
}

bool Page::storeRic(quint32 (E::*get)(), void (E::*set)(quint32), const QString &text)
{
    TVorloE2P *e = host().currentImage();
    if (!e || !isValidRICText(text))
        return false;
    (e->*set)(text.toUInt() | ((e->*get)() & ricOff));
    return true;
}

std::vector<QPoint> Page::ownCells() const
{
    std::vector<QPoint> cells;
    if (!filled())
        return cells;
    for (const char *name : {"globalRic", "individualRic"})
        if (Grid->RowHeights(rowOf(name)) > 0)
            cells.emplace_back(switchCol, rowOf(name));
    return cells;
}

// The switch as it shows ("x" on, empty off), the RIC kept.
bool Page::writeOwnCell(int ACol, int ARow)
{
    TVorloE2P *e = host().currentImage();
    if (!e || ACol != switchCol)
        return false;
    const bool on = !Grid->Cells(ACol, ARow).isEmpty();
    const auto write = [&](quint32 (E::*get)(), void (E::*set)(quint32)) {
        const quint32 ric = (e->*get)() & ~ricOff;
        (e->*set)(on ? ric : ric | ricOff);
        return true;
    };
    if (ARow == rowOf("globalRic"))
        return write(&E::GlobalRIC, &E::setGlobalRIC);
    if (ARow == rowOf("individualRic"))
        return write(&E::IndividualRIC, &E::setIndividualRIC);
    return false;
}

void Page::fillSwitches()
{
    TVorloE2P *e = host().currentImage();
    if (!e || !filled())
        return;
    Grid->setCells(switchCol, rowOf("globalRic"), (e->GlobalRIC() & ricOff) ? QString() : QStringLiteral("x"));
    Grid->setCells(switchCol, rowOf("individualRic"), (e->IndividualRIC() & ricOff) ? QString() : QStringLiteral("x"));
}

bool Page::editingRic() const
{
    return ActiveCtrl() == textEditor && filled()
           && (ActiveCtrlCell.y() == rowOf("globalRic") || ActiveCtrlCell.y() == rowOf("individualRic"));
}

bool Page::textEditorCharValidate(QChar c)
{
    if (editingRic())
        return c >= u'0' && c <= u'9';
    return TStringGridFrame::textEditorCharValidate(c);
}

void Page::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    // A click on a switch toggles it and writes the page back.
    if (ACol == switchCol && filled()) {
        for (const QPoint &cell : ownCells())
            if (cell == QPoint(ACol, ARow)) {
                hideActiveCtrl();
                Grid->setCells(ACol, ARow, Grid->Cells(ACol, ARow).isEmpty() ? QStringLiteral("x") : QString());
                writeOwnCell(ACol, ARow);
                kitValueWritten();
                Grid->viewport()->update();
                return;
            }
    }
    TStringGridFrame::GridSelectCell(ACol, ARow, CanSelect);
}

bool Page::filled() const
{
    return Grid->RowCount() == int(rowTable().size());
}

QString Page::headerLabel() const
{
    QString text = rowLabel("header");
    TVorloE2P *e = host().currentImage();
    if (e && isFlexModel(e->softMode())) {
        const int at = text.indexOf(QLatin1String("POCSAG"));
        if (at >= 0)
            text.replace(at, 6, QStringLiteral("FLEX"));
    }
    return text;
}

void Page::setHeaderLabel()
{
    if (host().currentImage() && filled())
        Grid->setCells(0, rowOf("header"), headerLabel());
}

void Page::initStringlistForTextSearch(QStringList &list)
{
    QStringList labels{headerLabel()};
    for (const char *row : {"frequency", "showErrors", "errorRejection", "repeatHeader", "compareErrors", "receiveTime",
                            "identitiesHeader", "globalRic", "individualRic"})
        labels.append(rowLabel(row));
    for (const QString &label : labels)
        if (!label.isEmpty())
            list.append(label);
}

void Page::setTitle(const QString &text)
{
    // The receiver group (page slot 21: "POCSAG" or "FLEX") names the page
    // first.
    TStringGridFrame::setTitle(titleUnderGroup(host(), 21, text));
}

void Page::initGrid()
{
    FRXEdit->hide();
    // The FLEX picture stands in the header picture's place.
    flexImage->setGeometry(headerImage->geometry());
    TVorloE2P *image = host().currentImage();
    const bool flex = image && isFlexModel(image->softMode());
    flexImage->setVisible(flex);
    headerImage->setVisible(!flex);
    TStringGridFrame::initGrid();
    setHeaderLabel();
    Grid->setColWidths(0, 270);
    Grid->setColWidths(switchCol, 30);
    Grid->setColWidths(valueCol, 150);
    Grid->setColWidths(unitCol, -1);
    if (TVorloE2P *e = host().currentImage())
        InfoFpocsagFrame1->setMode(e->softMode());
    InfoFpocsagFrame1->placeFrame(this);
}

void Page::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    FRXEdit->setInsideHelpText(getApplicationString(5));
    InfoFpocsagFrame1->loadLanguage();
    setHeaderLabel();
}

void Page::getWithOutListForMultilanguage(QStringList *list)
{
    TStringGridFrame::getWithOutListForMultilanguage(list);
    list->append({QStringLiteral("FRXEdit"), QStringLiteral("choiceListBox"), QStringLiteral("InfoFpocsagFrame1")});
}

void Page::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    // A header row is framed by bold lines around its whole width.
    if (ARow < int(rowTable().size()) && rowTable()[size_t(ARow)].value.kind == TValueKind::Group) {
        TStringGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        const int w = 2 * std::max(Grid->GridLineWidth(), 1);
        const QColor line = colorFromBGR(Grid->BoldGridLineColor);
        // The frame runs along the header's whole area, over the grid lines
        // between its cells; each cell draws its share.
        QRect area = Grid->CellRect(0, ARow);
        for (int c = 1; c <= valueCol; ++c)
            if (Grid->ColWidths(c) > 0)
                area |= Grid->CellRect(c, ARow);
        painter.save();
        painter.setClipRect(mergedCellShare(rect, area));
        painter.fillRect(QRect(area.left(), area.top(), area.width(), w), line);
        painter.fillRect(QRect(area.left(), area.bottom() - w + 1, area.width(), w), line);
        painter.fillRect(QRect(area.left(), area.top(), w, area.height()), line);
        painter.fillRect(QRect(area.right() - w + 1, area.top(), w, area.height()), line);
        painter.restore();
        return;
    }
    const TValueDef *def = ACol == valueCol ? kitValueAt(ACol, ARow) : nullptr;
    const QString unit = def && def->kind == TValueKind::Number ? labelText(def->unit) : QString();
    if (unit.isEmpty() || Grid->Cells(ACol, ARow).isEmpty()) {
        TStringGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    // The number and its unit; a greyed cell shows nothing.
    drawValueCellText(ACol, ARow, painter, rect, state, Grid->Cells(ACol, ARow) + QLatin1Char(' ') + unit,
                      Qt::AlignCenter);
}

// ----------------------------------------------------------- frequency

bool Page::isFRXok(int &bandIndex, long double mhz) const
{
    return isRXFrequencyOk(bandIndex, true, mhz, FRXMin, FRXMax);
}

bool Page::selectFrequency(int ACol, int ARow)
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return false;
    FRXEdit->resize(Grid->ColWidths(ACol) + Grid->GridLineWidth(), std::max(Grid->RowHeights(ARow), 1));
    showACtrlOnGrid(FRXEdit, ACol, ARow, ACol, ARow, QString());
    const QString mhz = TprofilesParamsGridFrame::frequencyText(e->frequenceSynthetiseur());
    FRXEdit->setText(mhz.isEmpty() ? QStringLiteral("0") : mhz);
    FRXEdit->selectAll();
    FRXEditChange();
    return true;
}

void Page::FRXEditChange()
{
    if (ActiveCtrl() != FRXEdit)
        return;
    int band = -1;
    markEditor(FRXEdit, !FRXEdit->text().isEmpty() && FRXEdit->textOk() && isFRXok(band, FRXEdit->FloatResult()));
}

void Page::hideActiveCtrl()
{
    if (editingRic()) {
        // A RIC the pager refuses is dropped without a message.
        const QPoint cell = ActiveCtrlCell;
        const bool stored = textEditor->isVisible()
                            && (cell.y() == rowOf("globalRic")
                                    ? storeRic(&E::GlobalRIC, &E::setGlobalRIC, textEditor->text())
                                    : storeRic(&E::IndividualRIC, &E::setIndividualRIC, textEditor->text()));
        TStringGridFrame::hideActiveCtrl();
        clearErrorSignal();
        if (stored)
            kitValueWritten();
        else
            testParams();
        return;
    }
    if (ActiveCtrl() != FRXEdit) {
        TStringGridFrame::hideActiveCtrl();
        return;
    }
    // A frequency that fails the check is dropped without a message.
    const QPoint cell = ActiveCtrlCell;
    int band = -1;
    const bool ok = FRXEdit->isVisible() && !FRXEdit->text().isEmpty() && FRXEdit->textOk()
                    && isFRXok(band, FRXEdit->FloatResult());
    const long double mhz = ok ? FRXEdit->FloatResult() : 0;
    FRXEdit->hide();
    TStringGridFrame::hideActiveCtrl();
    TVorloE2P *e = host().currentImage();
    if (ok && e) {
        // Whole hertz of the typed decimal text (868.0025 is 868,002,500 Hz).
        e->setFrequenceSynthetiseur(quint32(std::llround(mhz * 1000000.0L)));
        fillKitCell(cell.x(), cell.y());
        kitValueWritten();
    }
}

bool Page::testParams()
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return true;
    int band = -1;
    const bool result = isFRXok(band, e->frequenceSynthetiseur() / 1000000.0L);
    if (filled()) {
        setCellError(valueCol, rowOf("frequency"), result ? QString() : getApplicationString(56), !result);
        // A percent code that is none of the three shows no choice.
        if (errorRejectionEntry(*e) < 0)
            Grid->setCells(valueCol, rowOf("errorRejection"), QString());
        Grid->viewport()->update();
    }
    host().updateSaveAndProgEnabled(false);
    return result;
}
