#include "pages/alarm/IoTStatusFrame.h"
#include "pages/alarm/alarmRows.h"

#include "pages/base/centreRules.h"
#include "pages/base/headerPicture.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "services/settings.h"

#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

using namespace jov::pages;

namespace {

using E = TVorloE2P;

using jov::pages::alarm::valueCol;
constexpr int nameCol = 2;
constexpr int displayableCount = 10;
constexpr int firstDisplayable = 40;
constexpr int centreWidth = 38;

const char *const centreLabels[centres::centreCount] = {"1", "2", "3", "4", "5"};

// "Statut n° %d" with 40 to 49.
template <int i>
QString displayableLabel(const TStringGridFrame &)
{
    return formatText(getApplicationString(147), {qint64(firstDisplayable + i)});
}

template <std::size_t... i>
std::array<TLabel, displayableCount> displayableLabels(std::index_sequence<i...>)
{
    return {label::made(&displayableLabel<int(i)>)...};
}

// "Statuts affichables (%d -> %d)" with 40 and 49.
QString displayableTitle(const TStringGridFrame &)
{
    return formatText(getApplicationString(420), {qint64(firstDisplayable), qint64(firstDisplayable + displayableCount - 1)});
}

bool displayableStored(TVorloE2P &e, int i)
{
    return i < e.nbreItemsAffStatus();
}

} // namespace

TIoTStatusFrame *TIoTStatusFrame::createIoTStatusFrame(TPageHost &host, QWidget *owner)
{
    return create<TIoTStatusFrame>(host, owner);
}

TStringGridFrame *TIoTStatusFrame::createFrame(QWidget *owner)
{
    return createIoTStatusFrame(host(), owner);
}

// The image of the light models holds no centres (it answers 0 for every
// number): there is nothing to show or check.
bool TIoTStatusFrame::centresHeld(TSoftMode model)
{
    return inSoftModeSet(multiCentreModels, model);
}

bool TIoTStatusFrame::noMultiCentre() const
{
    const TVorloE2P *image = host().currentImage();
    return image && (host().modelOptions(image->softMode()).noMultiCentre || !centresHeld(image->softMode()));
}

void TIoTStatusFrame::finishCreate()
{
    TIotListFrame::finishCreate();
    setObjectName(QStringLiteral("IoTStatusFrame"));
    foldsHideMarkedRows = true;
    // An empty centre shows "Saisie vide" in grey.
    emptyTextsHinted = true;
    // A group title in error keeps the title colour (and loses its arrow).
    markedTitlesKeepColour = true;
    // The groups' arrows, kept in the header as pictures the titles draw.
    indexTopImage = new QLabel(helpPanel);
    indexTopImage->setObjectName(QStringLiteral("indexTopImage"));
    indexTopImage->setPixmap(groupArrowPicture(false));
    indexTopImage->hide();
    indexBottomImage = new QLabel(helpPanel);
    indexBottomImage->setObjectName(QStringLiteral("indexBottomImage"));
    indexBottomImage->setPixmap(groupArrowPicture(true));
    indexBottomImage->hide();
    const onDraw groupTitle{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
        return drawGroupTitle(ACol, ARow, painter, rect, state);
    }};
    doc_Ref = 30;
    setList({[](TVorloE2P &e, int n) { return e.getIotStatusWithVector(n); },
             [](TVorloE2P &e, int n, const TIoT_NamedVectorRecipients &v) { e.setIotStatusWithVector(n, v); },
             IotEtypeStatus, 147});

    const TCondition multiCentre = whenOption(&TModesOptions::noMultiCentre, false)
                                   && TCondition([](const TPageContext &c) { return centresHeld(c.model); });
    std::vector<TRowDef> rows = {
        named("centres", groupRow(label::app(152))) | startsFolded{} | shownWhen{multiCentre} | groupTitle,
        // Switching on: centres 1 and 2 await their numbers; off: centre 1,
        // and so the list, out of use, its name emptied.
        named("centresUsed", boolRow(label::app(421), &centres::multipleCentres,
                                     [](E &e, bool on) {
                                         const bool was = centres::multipleCentres(e);
                                         centres::setMultipleCentres(e, on, 2);
                                         if (was && !on)
                                             e.setNomCentre(0, QByteArray());
                                     }))
            | inGroup("centres") | shownWhen{multiCentre},
        named("centreHeader", customRow(label::none()))
            | inGroup("centres") | shownWhen{multiCentre} | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
                  if (ACol > nameCol)
                      return false;
                  if (ACol == 0) {
                      painter.fillRect(rect, getRowColor(ARow));
                      Grid->drawLeftBoldLine(rect);
                  } else {
                      drawHeaderCaption(painter, rect, rect, getApplicationString(ACol == valueCol ? 159 : 14));
                  }
                  return true;
              }},
    };
    for (int i = 0; i < centres::centreCount; ++i) {
        // Record 0: the number (empty for a centre out of use); record 1:
        // the name, kept in the pager's alphabet.
        rows.push_back(
            named("centre" + std::to_string(i + 1),
                  textRow(label::fixed(centreLabels[i]),
                          [i](E &e, int record) {
                              if (record == 1)
                                  return jov::pages::detail::pagerTextToString(e, e.getNomCentre(i));
                              return i < centres::usedCentres(e) ? QString::number(e.getNumCentre(i)) : QString();
                          },
                          [i](E &e, int record, const QString &text) {
                              if (record == 1) {
                                  e.setNomCentre(i, jov::pages::detail::stringToPagerText(e, text));
                                  return;
                              }
                              // A centre out of use stays so until given a
                              // number; a number out of 1..999 is never stored.
                              if (!centres::centreNumberTextValid(text) || (text.isEmpty() && i >= centres::usedCentres(e)))
                                  return;
                              centres::storeCentreNumber(e, i, text);
                              if (e.getNumCentre(i) == centres::unusedCentre)
                                  e.setNomCentre(i, QByteArray());
                          },
                          displayLength))
                | overRecords{2} | inGroup("centres") | shownWhen{multiCentre}
                // The centres in use and the first one after them.
                | enabledWhen{whenImage([i](E &e) { return i == 0 ? centres::usedCentres(e) > 0 : centres::usedCentres(e) >= i; })}
                | onSelect{[this](int ACol, int ARow) { return openCentreEditor(ACol, ARow); }});
    }
    placeEntries(rows);
    rows.push_back(named("displayable", groupRow(label::made(&displayableTitle))) | startsFolded{} | groupTitle);
    static const std::array<TLabel, displayableCount> labels = displayableLabels(std::make_index_sequence<displayableCount>());
    for (int i = 0; i < displayableCount; ++i)
        rows.push_back(named("displayable" + std::to_string(i + 1),
                             textRow(labels[size_t(i)],
                                     [i](E &e) { return displayableStored(e, i) ? e.getItemAffStatus(i) : QByteArray(); },
                                     [i](E &e, const QByteArray &text) {
                                         if (displayableStored(e, i))
                                             e.setItemAffStatus(i, text);
                                     },
                                     displayLength))
                       | inGroup("displayable") | anyStoredText{} | spansColumns{2}
                       | onSelect{[this](int, int ARow) { return openDisplayEditor(ARow); }}
                       | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
                             // The centre columns are one greyed cell here.
                             if (ACol >= centreCol(0)) {
                                 const bool last = ACol == centreCol(centres::centreCount - 1);
                                 painter.fillRect(rect.adjusted(0, 0, last ? 0 : Grid->GridLineWidth(), 0),
                                                  colorFromBGR(disabledCellColor()));
                                 return true;
                             }
                             return drawDisplayText(ACol, ARow, painter, rect);
                         }});
    // Eight value columns: label, value, beside, the five centres.
    setRowTable(std::move(rows), {}, {.count = centreCol(centres::centreCount - 1), .width = centreWidth, .labelWidth = 150});
    initGridErrorsHint(centreCol(centres::centreCount - 1) + 1, int(rowTable().size()));
}

void TIoTStatusFrame::initGrid()
{
    if (TVorloE2P *image = host().currentImage())
        FNombreCentres = centresHeld(image->softMode()) ? centres::usedCentres(*image) : 0;
    TIotListFrame::initGrid();
    for (int c = 0; c < centres::centreCount; ++c)
        Grid->setColWidths(centreCol(c), noMultiCentre() ? -1 : centreWidth);
}

void TIoTStatusFrame::initGroupedRows()
{
    if (!FFoldsSet) {
        FFoldsSet = true;
        TIotListFrame::initGroupedRows();
        return;
    }
    const int centresRow = rowOf("centres");
    const int displayableRow = rowOf("displayable");
    const bool centresFolded = isGroupFolded(centresRow);
    const bool displayableFolded = isGroupFolded(displayableRow);
    TIotListFrame::initGroupedRows();
    setGroupFolded(centresRow, centresFolded);
    setGroupFolded(displayableRow, displayableFolded);
}

void TIoTStatusFrame::initStringlistForTextSearch(QStringList &list)
{
    TIotListFrame::initStringlistForTextSearch(list);
    list.append(getApplicationString(159));
    list.append(getApplicationString(14));
}

// A status's display-text row holds its validations, one per centre; its
// title names the centres.
void TIoTStatusFrame::decorateEntry(TRowBlock &block, int n)
{
    for (TRowDef &row : block.rows) {
        if (row.name == "title") {
            row.hooks.draw = [this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
                if (ACol < nameCol || noMultiCentre())
                    return false;
                if (ACol == nameCol)
                    drawHeaderCaption(painter, rect, rect, getApplicationString(422) + QStringLiteral(" : "), Qt::AlignRight);
                else
                    drawHeaderCaption(painter, rect, rect, QString::number(ACol - centreCol(0) + 1), Qt::AlignHCenter);
                return true;
            };
        } else if (row.name == "display") {
            auto displayDraw = row.hooks.draw;
            row.hooks.draw = [this, n, displayDraw](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
                if (ACol < centreCol(0))
                    return displayDraw(ACol, ARow, painter, rect, state);
                TVorloE2P *image = host().currentImage();
                const int c = ACol - centreCol(0);
                if (!image || c >= FNombreCentres || rect.width() <= 0) {
                    painter.fillRect(rect, colorFromBGR(disabledCellColor()));
                    return true;
                }
                painter.fillRect(rect, getRowColor(ARow));
                Grid->DrawBooleanCell(rect, okImage, noOkImage, image->getKolvanteValidation(c, n));
                return true;
            };
        }
    }
}

int TIoTStatusFrame::centreOfRow(int ARow) const
{
    for (int i = 0; i < centres::centreCount; ++i)
        if (rowOf("centre" + std::to_string(i + 1)) == ARow)
            return i;
    return -1;
}

bool TIoTStatusFrame::isCentreNumberCell(int ACol, int ARow) const
{
    return ACol == valueCol && centreOfRow(ARow) >= 0;
}

bool TIoTStatusFrame::openCentreEditor(int ACol, int ARow)
{
    textEditor->resize(std::max(Grid->ColWidths(ACol), 20), textEditor->height());
    showACtrlOnGrid(textEditor, ACol, ARow, ACol, ARow, QString());
    FKitEditor = true;
    textEditor->setMaxLength(ACol == valueCol ? 3 : displayLength);
    textEditor->setText(Grid->Cells(ACol, ARow));
    textEditor->selectAll();
    textEditorChange();
    return true;
}

bool TIoTStatusFrame::textEditorCharValidate(QChar c)
{
    if (FKitEditor && isCentreNumberCell(ActiveCtrlCell.x(), ActiveCtrlCell.y()))
        return c >= u'0' && c <= u'9';
    return TIotListFrame::textEditorCharValidate(c);
}

bool TIoTStatusFrame::textEditorTextValidate()
{
    if (FKitEditor && isCentreNumberCell(ActiveCtrlCell.x(), ActiveCtrlCell.y()))
        return centres::centreNumberTextValid(textEditor->text());
    return TIotListFrame::textEditorTextValidate();
}

// A centre number out of 1..999 turns the editor red with its hint; it is
// dropped when the editor closes.
void TIoTStatusFrame::textEditorChange()
{
    if (!FKitEditor || !isCentreNumberCell(ActiveCtrlCell.x(), ActiveCtrlCell.y())) {
        TIotListFrame::textEditorChange();
        return;
    }
    showEditorVerdict(textEditor,
                      centres::centreNumberTextValid(textEditor->text()) ? QString() : centres::centreNumberHint());
}

// A group title in error (the centres') keeps its fold until mended.
bool TIoTStatusFrame::groupFoldable(int headerRow) const
{
    return !FDrawingTitle && TIotListFrame::groupFoldable(headerRow) && !isCellMarked(valueCol, headerRow);
}

// A group's title as the kit draws it but without its fold mark, then, at
// the right end of the title, the arrow of its group: down while closed, up
// while open (the search display opens every group); none while the title
// is in error.
bool TIoTStatusFrame::drawGroupTitle(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    if (FDrawingTitle)
        return false;
    {
        const QScopedValueRollback<bool> drawing(FDrawingTitle, true);
        GridDrawCell(ACol, ARow, painter, rect, state);
    }
    if (isCellMarked(valueCol, ARow))
        return true;
    QRect title = Grid->CellRect(0, ARow);
    for (int c = 1; c < stateCol(); ++c)
        if (Grid->ColWidths(c) > 0)
            title |= Grid->CellRect(c, ARow);
    const bool closed = isGroupFolded(ARow) && !activDisplaySearchingText();
    const QPixmap arrow = (closed ? indexBottomImage : indexTopImage)->pixmap();
    painter.save();
    painter.setClipRect(rect);
    painter.drawPixmap(title.right() - arrow.width() - 3, title.center().y() - arrow.height() / 2, arrow);
    painter.restore();
    return true;
}

// The centre columns hold the group titles, the centre numbers of a
// status's title and the validations of its display text; in every other
// row they are one greyed cell.
void TIoTStatusFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    const int last = centreCol(centres::centreCount - 1);
    if (ACol >= centreCol(0) && ACol <= last && ARow >= 0 && ARow < int(rowTable().size())) {
        const TRowDef &row = rowTable()[ARow];
        const bool own = row.name == "centres" || row.name.starts_with("displayable") || row.name.ends_with(".title")
                         || row.name.ends_with(".display");
        if (!own) {
            painter.fillRect(rect.adjusted(0, 0, ACol == last ? 0 : Grid->GridLineWidth(), 0),
                             colorFromBGR(disabledCellColor()));
            return;
        }
    }
    TIotListFrame::GridDrawCell(ACol, ARow, painter, rect, state);
}

// A centre column is open only on a status's display text, for a centre
// in use; the titles above are no cells.
bool TIoTStatusFrame::kitCellDisabled(int ACol, int ARow) const
{
    if (ACol >= centreCol(0) && ACol <= centreCol(centres::centreCount - 1) && ARow >= 0
        && ARow < int(rowTable().size())) {
        const TRowDef &row = rowTable()[ARow];
        if (row.value.kind == TValueKind::Group)
            return false;
        return !row.name.ends_with(".display") || ACol - centreCol(0) >= FNombreCentres;
    }
    return TIotListFrame::kitCellDisabled(ACol, ARow);
}

void TIoTStatusFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    // A status's validation for a centre in use: toggled at once. A group's
    // title folds from any of its cells; the centre columns of the other
    // rows hold nothing.
    const bool groupTitle = ARow == rowOf("centres") || ARow == rowOf("displayable");
    if (ACol >= centreCol(0) && ACol <= centreCol(centres::centreCount - 1) && !groupTitle) {
        hideActiveCtrl();
        CanSelect = false;
        TVorloE2P *image = host().currentImage();
        const int c = ACol - centreCol(0);
        for (int n = 0; image && n < entryCount; ++n)
            if (rowOf(entryPrefix(n) + "display") == ARow && c < FNombreCentres) {
                image->setKolvanteValidation(c, n, !image->getKolvanteValidation(c, n));
                kitValueWritten();
                Grid->viewport()->update();
            }
        return;
    }
    TIotListFrame::GridSelectCell(ACol, ARow, CanSelect);
}

std::vector<QPoint> TIoTStatusFrame::ownCells() const
{
    std::vector<QPoint> cells;
    if (noMultiCentre() || Grid->RowCount() != int(rowTable().size()))
        return cells;
    for (int n = 0; n < entryCount; ++n)
        if (const int row = rowOf(entryPrefix(n) + "display"); row >= 0)
            for (int c = 0; c < FNombreCentres; ++c)
                cells.emplace_back(centreCol(c), row);
    return cells;
}

// A validation is drawn from the image: written back as drawn.
bool TIoTStatusFrame::writeOwnCell(int ACol, int ARow)
{
    TVorloE2P *image = host().currentImage();
    const int c = ACol - centreCol(0);
    for (int n = 0; image && n < entryCount; ++n)
        if (rowOf(entryPrefix(n) + "display") == ARow && c >= 0 && c < FNombreCentres) {
            image->setKolvanteValidation(c, n, image->getKolvanteValidation(c, n));
            kitValueWritten();
            return true;
        }
    return false;
}

// The centres (first part of the check): each centre in use needs a number
// from 1 to 999 and a name; a fault also marks "Utilisés" and the group's
// title. The centres are checked even where the model hides them.
bool TIoTStatusFrame::checkOwnRows(TVorloE2P &image)
{
    const bool held = centresHeld(image.softMode());
    FNombreCentres = held ? centres::usedCentres(image) : 0;
    const centres::TCentreCheck check = held ? centres::checkCentres(image, false) : centres::TCentreCheck{};
    if (Grid->RowCount() == int(rowTable().size())) {
        for (int i = 0; i < centres::centreCount; ++i) {
            const int row = rowOf("centre" + std::to_string(i + 1));
            setCellError(valueCol, row, QString(), !check.numberHints[size_t(i)].isEmpty());
            setCellError(nameCol, row, QString(), !check.nameHints[size_t(i)].isEmpty());
        }
        setCellError(valueCol, rowOf("centresUsed"), QString(), !check.ok);
        setCellError(valueCol, rowOf("centres"), QString(), !check.ok);
    }
    return check.ok;
}

void TIoTStatusFrame::checkTail()
{
    host().testVeskKbd();
}
