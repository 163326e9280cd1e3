/*
 * Shows and edits the availability settings of the host's current image in one grid: centres, menu
 * lines with a tick per centre, status texts and a staff query. initGrid sizes the grid and copies
 * the image into it; GridSelectCell then folds a group, flips a tick or opens the shared text
 * editor, and hideActiveCtrl writes the edited text back to the image. After a change, testParams
 * recounts the centres in use and marks errors, and setRetractedRows then applies the folds. That
 * order matters, because testParams may open a group and isCellDisabled relies on its count. The
 * fold state is shared by all instances of the page.
 */
#include "pages/network/dispoGridFrame.h"

#include "controls/ImageList.h"
#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/base/centreRules.h"
#include "pages/base/headerPicture.h"
#include "pages/network/dispoHelpForm.h"
#include "pages/network/networkColours.h"
#include "services/settings.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QHideEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <array>

using namespace jov::pages;
using jov::pages::network::mainColour;
namespace centres = jov::pages::centres;

namespace {

// Columns 2 to 6 hold one tick per centre on the menu lines. On other rows the same columns are
// merged into one value, together with the time-window column.
constexpr int numberCol = 0;
constexpr int textCol = 1;
constexpr int firstCentreCol = 2;
constexpr int lastCentreCol = 6;
constexpr int timeWindowCol = 7;
constexpr int lastCol = 8; // the state column
// Also the width of the time-window column.
constexpr int centreColWidth = 38;

// The page's own texts (translated with it).
enum Caption : int { menuLinesCaption, statusesCaption, centresCaption, timeWindowCaption, staffCaption };
// The order must follow the Caption enum, whose values index ownTexts.
const QStringList captionTexts = {QStringLiteral("Lignes du menu"), QStringLiteral("Statuts affichables (40 -> 49)"),
                                  QStringLiteral("Centres"), QStringLiteral("Possibilité de choisir une plage horaire"),
                                  QStringLiteral("Interrogation sur l'effectif disponible")};

struct TNamedRow
{
    std::string_view name;
    int row;
};
// Only the single rows are named. The runs of centres, menu lines and statuses lie in the gaps and
// get their rows from centreRow, menuRow and statusRow, so moving a row here means keeping those
// functions in step.
constexpr std::array<TNamedRow, 8> namedRows = {{{"centresHeader", 0},
                                                 {"centreTitles", 1},
                                                 {"centresUsed", 2},
                                                 {"menuTitles", 8},
                                                 {"menuCaptions", 9},
                                                 {"statusHeader", 40},
                                                 {"staffTitle", 71},
                                                 {"staffItem", 72}}};

// The grid row of a named row (-1 for none).
constexpr int row(std::string_view name)
{
    // The match is on the exact spelling. An unknown name gives -1, which equals no grid row, so a
    // comparison with it is simply false.
    for (const TNamedRow &named : namedRows)
        if (named.name == name)
            return named.row;
    return -1;
}

// The rows of a run: a centre, a menu line, a displayable status.
bool isCentreRow(int ARow)
{
    // Both ends are included here, while the two run tests below stop before the row that follows
    // their last one.
    return ARow >= TdispoGridFrame::centreRow(0) && ARow <= TdispoGridFrame::centreRow(centres::centreCount - 1);
}
bool isMenuRow(int ARow)
{
    return ARow >= TdispoGridFrame::menuRow(0) && ARow < TdispoGridFrame::menuRow(TdispoGridFrame::menuLinesMax);
}
bool isStatusRow(int ARow)
{
    return ARow >= TdispoGridFrame::statusRow(0) && ARow < TdispoGridFrame::statusRow(TdispoGridFrame::statusesMax);
}

// The two folding groups: header row, first and last row; collapsed at
// start and kept for the program's life.
struct TDispoGroup
{
    // The header lies outside first to last, so folding hides the rows and leaves the header on
    // show as the bar to click.
    int header;
    int first;
    int last;
};
// The position is the group number, 0 for the centres and 1 for the statuses, and groupCollapsed
// uses the same index. The centres group also folds its title row and the switch row. The menu
// lines and the staff query belong to no group and never fold.
const std::array<TDispoGroup, 2> dispoRowGroups = {
    {{row("centresHeader"), row("centreTitles"), TdispoGridFrame::centreRow(centres::centreCount - 1)},
     {row("statusHeader"), TdispoGridFrame::statusRow(0), TdispoGridFrame::statusRow(TdispoGridFrame::statusesMax - 1)}}};
// The user's folds, for the whole run on purpose (every model, every show).
std::array<bool, 2> groupCollapsed = {true, true};

// The longest text the editor takes for a centre name, a menu line, a status or the staff query. A
// centre number has its own limit of 3.
constexpr int lgText = 20;

} // namespace

TdispoGridFrame *TdispoGridFrame::createDispoGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TdispoGridFrame>(host, owner);
}

// A further frame of this type on the same host. It opens with the same folds as this one, since
// groupCollapsed belongs to the file and not to the object.
TStringGridFrame *TdispoGridFrame::createFrame(QWidget *owner)
{
    return createDispoGridFrame(host(), owner);
}

bool TdispoGridFrame::pageShown(const TPageContext &context) const
{
    // The bound is tested first, so a model number at or past softModeCount never indexes the
    // table.
    return context.model < softModeCount && softModeE2PModes[context.model] == modeVorlo3;
}

// Gives code outside this file the row numbers of the private name table, with the same -1 for an
// unknown name.
int TdispoGridFrame::dispoRow(std::string_view name) const
{
    return row(name);
}

void TdispoGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    setObjectName(QStringLiteral("dispoGridFrame"));
    doc_Ref = 12;
    setTitle(getApplicationString(132));
    delete backLightColorsListBox;
    // The list box belongs to the base frame's set of controls, so the pointer is cleared to keep
    // any later test of it from seeing a deleted object.
    backLightColorsListBox = nullptr;
    setOwnTexts(captionTexts, "captionsStrings");
    initGridErrorsHint(lastCol, rowCount);
    Grid->onShowHint = nullptr;
    // The grid asks these callbacks for each cell instead of storing the answers, so a change of
    // FNombreCentres or of the image counts from the next question on, without refreshing the
    // grid's data.
    Grid->OnGetSelectableCells = [this](TJOVStringGrid *, int c, int r, bool &value) { value = isCellSelectable(c, r); };
    Grid->OnGetDisabledCells = [this](TJOVStringGrid *, int c, int r, bool &value) { value = isCellDisabled(c, r); };
    Grid->OnGetCellArea = [this](TJOVStringGrid *, int c, int r) { return valueArea(c, r); };
    // The two groups' headers are bars while they fold (not marked, no
    // search display opening every group).
    Grid->OnGetBarRow = [this](TJOVStringGrid *, int r) {
        return isGroupHeader(r) && !isRowMarked(r) && !activDisplaySearchingText() && host().currentImage();
    };
    // GridSelectCell does the work of a click: folding, ticking and opening the editor.
    Grid->OnClick = nullptr;
    documentHelpBtn->hide();
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { showLegend(); });
}

// False without an image too, so a caller that needs one has to test for it separately.
bool TdispoGridFrame::noMultiCentre() const
{
    TVorloE2P *e = host().currentImage();
    return e && host().modelOptions(e->softMode()).noMultiCentre;
}

bool TdispoGridFrame::textualMode() const
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return false;
    const T_sendSMS sms = e->sendSMSparams();
    // Both conditions count: the textual option alone changes nothing while the availability is
    // sent by another vector than SMS.
    return bool(sms.textualSMSparams.textualDispo) && sms.params.dispoVect == sendSMS;
}

// The textual mode hides the time windows even where the image supports them. The column, its
// picture, the legend button and the legend for a search all follow this one answer.
bool TdispoGridFrame::hasTimeWindows() const
{
    TVorloE2P *e = host().currentImage();
    return e && e->hasDispoTimeWindow() && !textualMode();
}

int TdispoGridFrame::menuLines() const
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return 0;
    // Limited to the rows the grid has, then to 10 with the French firemen option: an image with
    // 12 lines shows 10 of them, one with 8 still shows 8.
    int lines = std::min(e->nbreItemsMenuDispo(), menuLinesMax);
    if (host().globalOption(goFrenchFiremen) && lines > 10)
        lines = 10;
    return lines;
}

int TdispoGridFrame::statusCount() const
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return 0;
    // With the option the count is 10 outright, whatever the image reports, and not an upper limit
    // as in menuLines.
    return host().globalOption(goFrenchFiremen) ? 10 : std::min(e->nbreItemsAffStatus(), statusesMax);
}

bool TdispoGridFrame::isGroupCollapsed(int group) const
{
    // A group number out of range counts as open.
    return group >= 0 && group < int(groupCollapsed.size()) && groupCollapsed[size_t(group)];
}

bool TdispoGridFrame::isHeaderRow(int ARow) const
{
    for (const char *header : {"centresHeader", "centreTitles", "menuTitles", "menuCaptions", "statusHeader", "staffTitle"})
        if (ARow == row(header))
            return true;
    return false;
}

bool TdispoGridFrame::isGroupHeader(int ARow) const
{
    return ARow == dispoRowGroups[0].header || ARow == dispoRowGroups[1].header;
}

bool TdispoGridFrame::isCentreNumberCell(int ACol, int ARow) const
{
    return ACol == textCol && isCentreRow(ARow);
}

void TdispoGridFrame::buildDispoLabels()
{
    // The labels can be asked for before initGrid has sized the grid, for instance by
    // loadLanguage. They are then left out, and initGrid writes them later.
    if (Grid->RowCount() != rowCount)
        return;
    Grid->setCells(textCol, row("centresHeader"), getApplicationString(152));
    Grid->setCells(textCol, row("centreTitles"), getApplicationString(159));
    Grid->setCells(firstCentreCol, row("centreTitles"), getApplicationString(14));
    Grid->setCells(textCol, row("centresUsed"), getApplicationString(421));
    Grid->setCells(textCol, row("menuTitles"), ownTexts.value(menuLinesCaption));
    Grid->setCells(firstCentreCol, row("menuTitles"), ownTexts.value(centresCaption));
    for (int c = 0; c < centres::centreCount; ++c) {
        Grid->setCells(numberCol, centreRow(c), QString::number(c + 1));
        Grid->setCells(firstCentreCol + c, row("menuCaptions"), QString::number(c + 1));
    }
    for (int line = 0; line < menuLinesMax; ++line)
        Grid->setCells(numberCol, menuRow(line), QString::number(line + 1));
    TVorloE2P *e = host().currentImage();
    // The title has to agree with the rows statusCount leaves on show: up to ten statuses, or no
    // image, give the fixed caption for 40 to 49, more give the text with the range filled in.
    const bool tenStatuses = !e || e->nbreItemsAffStatus() <= 10 || host().globalOption(goFrenchFiremen);
    Grid->setCells(textCol, row("statusHeader"), tenStatuses ? ownTexts.value(statusesCaption)
                                            : formatText(getApplicationString(420), {qint64(40), qint64(69)}));
    // All the status numbers are written, shown or not: status index 0 is labelled 40 and index 9
    // is labelled 49. Hiding the surplus rows is left to setRetractedRows.
    for (int s = 0; s < statusesMax; ++s)
        Grid->setCells(numberCol, statusRow(s), QString::number(40 + s));
    Grid->setCells(textCol, row("staffTitle"), ownTexts.value(staffCaption));
}

void TdispoGridFrame::initGrid()
{
    // Closes and stores a pending edit first, while the grid still has the rows and columns the
    // editor was opened on.
    hideActiveCtrl();
    // Before the grid is sized: sizing opens the legend for a search when
    // the legend button shows.
    placeHeader(hasTimeWindows());
    setGridSize(1, 0, lastCol, rowCount);
    Grid->setColWidths(numberCol, 25);
    Grid->setColWidths(textCol, 250);
    for (int r = 0; r < rowCount; ++r)
        Grid->setRowHeights(r, Grid->DefaultRowHeight());
    const int lines = menuLines();
    // A height or width of -1 hides a row or a column. The surplus menu lines are hidden only
    // here, as setRetractedRows does not touch the menu rows, so a changed number of lines shows
    // after the next initGrid.
    for (int line = lines; line < menuLinesMax; ++line)
        Grid->setRowHeights(menuRow(line), -1);
    const bool timeWindows = hasTimeWindows();
    Grid->setColWidths(timeWindowCol, timeWindows ? centreColWidth : -1);
    const bool textual = textualMode();
    for (int c = firstCentreCol; c <= lastCentreCol; ++c)
        Grid->setColWidths(c, textual ? -1 : centreColWidth);
    buildDispoLabels();
    // Must come after the sizing: with another row count fillFromImage returns without doing
    // anything.
    fillFromImage();
    // The first menu line's text is the current cell, its editor closed.
    FPlacingSelection = true;
    // GridSelectCell returns at once while the flag is up. Without it, placing the selection would
    // open the text editor on this cell.
    Grid->setCurrent(textCol, menuRow(0));
    FPlacingSelection = false;
    TVorloE2P *e = host().currentImage();
    FNombreCentres = e && !noMultiCentre() ? centres::usedCentres(*e) : 0;
    // Before setRetractedRows, since a marked error opens its group and the row heights must then
    // follow.
    testParams();
    setRetractedRows();
}

void TdispoGridFrame::fillCentres()
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return;
    Grid->setBooleanCell(firstCentreCol, row("centresUsed"), centres::multipleCentres(*e));
    for (int c = 0; c < centres::centreCount; ++c) {
        const quint16 number = e->getNumCentre(c);
        // A centre not in use is stored as a reserved number. It shows as an empty cell, so the
        // user never sees the reserved value.
        Grid->setCells(textCol, centreRow(c), number == centres::unusedCentre ? QString() : QString::number(number));
        Grid->setCells(firstCentreCol, centreRow(c), pagerShortStringToString(e->getNomCentre(c), e->alphabet()));
    }
}

void TdispoGridFrame::fillFromImage()
{
    TVorloE2P *e = host().currentImage();
    if (!e || Grid->RowCount() != rowCount)
        return;
    // While this is up, GridSelectCell and hideActiveCtrl do not write to the image, so filling
    // the grid cannot pass for an edit by the user.
    SetParamsInProgress = true;
    if (noMultiCentre()) {
        // No centres on this model: none stays in use in the image.
        centres::clearCentres(*e);
        for (int r = 0; r <= centreRow(centres::centreCount - 1); ++r)
            Grid->setRowHeights(r, -1);
    }
    fillCentres();
    for (int line = 0; line < menuLines(); ++line) {
        Grid->setCells(textCol, menuRow(line), pagerShortStringToString(e->getItemMenuDispo(line), e->alphabet()));
        for (int c = 0; c < centres::centreCount; ++c)
            Grid->setBooleanCell(firstCentreCol + c, menuRow(line), e->getKolvanteValidation(c, line));
        Grid->setBooleanCell(timeWindowCol, menuRow(line), e->getItemMenuDispoTimeWindowEnabled(line));
    }
    Grid->setCells(textCol, dispoRow("staffItem"), pagerShortStringToString(e->askStaffItem(), e->alphabet()));
    // Reads only the statuses that can be shown, so a cell past statusCount keeps whatever text it
    // had; its row is hidden.
    for (int s = 0; s < statusCount(); ++s)
        Grid->setCells(textCol, statusRow(s), pagerShortStringToString(e->getItemAffStatus(s), e->alphabet()));
    SetParamsInProgress = false;
    Grid->viewport()->update();
}

// Disabled cells are painted blank and refuse the selection. The answer depends on FNombreCentres,
// so testParams has to run after each change to the centres.
bool TdispoGridFrame::isCellDisabled(int ACol, int ARow) const
{
    if (ARow == row("centreTitles") || ACol == numberCol)
        return false;
    if (isCentreRow(ARow)) {
        if (textualMode())
            return true;
        const int centre = ARow - centreRow(0);
        // With no centre in use all the rows are disabled. Otherwise the first two are open, and
        // so is the one after the last centre in use, so that a further centre can be added. With
        // 2 in use, indexes 0 to 2 are open and 3 is disabled, as 2 < 3.
        return FNombreCentres == 0 || (centre >= 2 && FNombreCentres < centre);
    }
    if (isMenuRow(ARow)) {
        if (ACol >= firstCentreCol && ACol <= lastCentreCol)
            return ACol - firstCentreCol >= FNombreCentres;
        if (ACol == timeWindowCol)
            return !hasTimeWindows();
    }
    return false;
}

// Says whether a cell holds a value the user can change. The group headers are refused here as
// well, so GridSelectCell has to handle their folding before it asks.
bool TdispoGridFrame::isCellSelectable(int ACol, int ARow) const
{
    if (ARow < 0 || ARow >= rowCount || ACol >= lastCol)
        return false;
    if (ARow == row("centresUsed") && (textualMode() || ACol < firstCentreCol))
        return false;
    // A header folds its group or names the rows below: no value.
    if (isHeaderRow(ARow))
        return false;
    return ACol > numberCol && !isCellDisabled(ACol, ARow);
}

// Returns the block of cells that acts as one value. Any cell of the staff row, say column 4 of
// row 72, gives columns 1 to 7 of that row, while each cell of a menu line stands alone. The spans
// must agree with those drawn in GridDrawCell and edited in GridSelectCell.
TGridRect TdispoGridFrame::valueArea(int ACol, int ARow) const
{
    const TGridRect cell {ACol, ARow, ACol, ARow};
    if (ARow < 0 || ARow >= rowCount || ACol <= numberCol || ACol >= lastCol || isHeaderRow(ARow) || isMenuRow(ARow))
        return cell;
    // The switch, a centre's name, a status and the staff query are drawn
    // over the columns up to the time windows'.
    if (ARow == row("centresUsed") || isCentreRow(ARow)) {
        if (ACol < firstCentreCol)
            return cell;
        return {firstCentreCol, ARow, timeWindowCol, ARow};
    }
    return {textCol, ARow, timeWindowCol, ARow};
}

void TdispoGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    if (FPlacingSelection)
        return;
    // Stores the text being edited before anything else, since the steps below may hide its row or
    // move the same editor to another cell.
    hideActiveCtrl();
    TVorloE2P *e = host().currentImage();
    // Tested before isCellSelectable, which refuses every header. A marked header does not fold,
    // so its group stays open while it holds an error.
    if (e && isGroupHeader(ARow) && !isRowMarked(ARow)) {
        const int group = ARow == dispoRowGroups[0].header ? 0 : 1;
        groupCollapsed[size_t(group)] = !groupCollapsed[size_t(group)];
        setRetractedRows();
        // The bar is current once folded or opened.
        CanSelect = Grid->isBarRow(ARow);
        return;
    }
    if (!e || !isCellSelectable(ACol, ARow)) {
        CanSelect = false;
        return;
    }
    if (ARow == row("centresUsed")) {
        // Only the tick switches; "Utilisés" is its caption.
        if (ACol < firstCentreCol)
            return;
        centres::setMultipleCentres(*e, !centres::multipleCentres(*e));
        // Reads the centres again from the image, as the switch can change more than its own cell.
        fillCentres();
        host().setPersoModified(true);
        testParams();
        setRetractedRows();
        return;
    }
    const bool menuLine = isMenuRow(ARow);
    if (menuLine && ACol >= firstCentreCol) {
        const int line = ARow - menuRow(0);
        // The new value is the opposite of what the grid shows. The grid cell and the image are
        // then set together, so they stay equal.
        const bool value = !Grid->getBooleanCell(ACol, ARow);
        Grid->setBooleanCell(ACol, ARow, value);
        if (!SetParamsInProgress) {
            if (ACol == timeWindowCol)
                e->setItemMenuDispoTimeWindowEnabled(line, value);
            else
                e->setKolvanteValidation(ACol - firstCentreCol, line, value);
            host().setPersoModified(true);
        }
        Grid->viewport()->update();
        return;
    }
    // A text: the centre number alone in column 1, a centre name over
    // columns 2 to 7, a menu line in column 1, a status and the staff query
    // over columns 1 to 7.
    const bool centre = isCentreRow(ARow);
    const bool number = centre && ACol == textCol;
    const int col = number || menuLine ? textCol : centre ? firstCentreCol : textCol;
    const int lastEditCol = number || menuLine ? textCol : timeWindowCol;
    // As wide as the value's cells with the grid lines between them.
    int width = Grid->getAMergedCellsRect(col, ARow, lastEditCol, ARow).width();
    if (width <= 0)
        for (int c = col; c <= lastEditCol; ++c)
            width += std::max(Grid->ColWidths(c), 0) + (c < lastEditCol && Grid->ColWidths(c) > 0 ? Grid->GridLineWidth() : 0);
    textEditor->resize(width, textEditor->height());
    textEditor->setInsideHelpText(number ? QString() : getApplicationString(5));
    showACtrlOnGrid(textEditor, col, ARow, lastEditCol, ARow, Grid->Cells(col, ARow));
    // Set before the text, because the validation methods look at ActiveCtrlCell to tell a centre
    // number from an ordinary text.
    ActiveCtrlCell = QPoint(col, ARow);
    ActiveCtrlCell2 = QPoint(lastEditCol, ARow);
    // One editor serves every cell, so the limit is set again each time, and before the text, so
    // that the 3 of a centre number does not apply to a longer name.
    textEditor->setMaxLength(number ? 3 : lgText);
    textEditor->setText(Grid->Cells(col, ARow));
    textEditor->selectAll();
    textEditorChange();
}

bool TdispoGridFrame::textEditorCharValidate(QChar c)
{
    if (isCentreNumberCell(ActiveCtrlCell.x(), ActiveCtrlCell.y()))
        return c >= u'0' && c <= u'9';
    TVorloE2P *e = host().currentImage();
    // The characters allowed depend on the image's alphabet, the same one hideActiveCtrl uses to
    // convert the text for storage.
    return isDisplayableChar(c, e ? e->alphabet() : AlphaVWP);
}

bool TdispoGridFrame::textEditorTextValidate()
{
    if (isCentreNumberCell(ActiveCtrlCell.x(), ActiveCtrlCell.y())) {
        // The only texts refused here are centre numbers, which is why textEditorChange has a
        // single hint to show. Other texts are held in check by their characters and their length.
        const bool ok = centres::centreNumberTextValid(textEditor->text());
        textEditor->setToolTip(ok ? QString() : centres::centreNumberHint());
        return ok;
    }
    textEditor->setToolTip(QString());
    return true;
}

void TdispoGridFrame::textEditorChange()
{
    showEditorVerdict(textEditor, textEditor->textOk() ? QString() : centres::centreNumberHint());
}

void TdispoGridFrame::textEditorKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    const int pressed = key;
    TStringGridFrame::textEditorKeyDown(key, shift);
    // The base method sets the key to 0 once it has dealt with it. The value saved beforehand
    // tells that from a key that was 0 on entry, and the check runs only for a key just consumed.
    if (pressed != 0 && key == 0)
        testParams();
}

void TdispoGridFrame::hideActiveCtrl()
{
    TVorloE2P *e = host().currentImage();
    // Kept in a variable because it is needed again after the base method has closed the editor.
    const bool editing = ActiveCtrl() == textEditor && textEditor->isVisible();
    if (editing && e && textEditor->textOk()) {
        const int col = ActiveCtrlCell.x();
        const int editedRow = ActiveCtrlCell.y();
        const QString text = textEditor->text();
        // Compared before the grid cell takes the new text; afterwards the two would always be
        // equal and no edit would reach the image.
        const bool edited = text != Grid->Cells(col, editedRow);
        Grid->setCells(col, editedRow, text);
        // An unedited text is not written again (its stored bytes stay),
        // and leaves the personalisation as it was.
        if (!SetParamsInProgress && edited) {
            const QByteArray pager = stringToPagerShortString(text, e->alphabet());
            if (isStatusRow(editedRow))
                e->setItemAffStatus(editedRow - statusRow(0), pager);
            else if (editedRow == row("staffItem"))
                e->setAskStaffItem(pager);
            else if (isCentreNumberCell(col, editedRow)) {
                centres::storeCentreNumber(*e, editedRow - centreRow(0), text);
                // Shows the centres as the image now holds them, since storing a number can give
                // another text than the one typed.
                fillCentres();
            } else if (isCentreRow(editedRow))
                e->setNomCentre(editedRow - centreRow(0), pager);
            else if (isMenuRow(editedRow))
                e->setItemMenuDispo(editedRow - menuRow(0), pager);
        }
        if (!SetParamsInProgress)
            noteEditWritten();
    } else if (editing) {
        // A refused text, or one without an image to take it, is dropped: the grid cell and the
        // image keep their former value.
        closeErrorSignal();
    }
    // GridDrawCell takes the grey text of empty cells from this property, and editing a centre
    // number had emptied it.
    textEditor->setInsideHelpText(getApplicationString(5));
    TStringGridFrame::hideActiveCtrl();
    if (editing) {
        testParams();
        setRetractedRows();
    }
}

// A group holds an error while one of its shown rows is marked: its header
// is marked too and the group opens.
void TdispoGridFrame::markGroups()
{
    for (size_t g = 0; g < dispoRowGroups.size(); ++g) {
        const TDispoGroup &group = dispoRowGroups[g];
        bool marked = false;
        for (int r = group.first; r <= group.last && !marked; ++r)
            marked = isRowMarked(r) && !isRowDisabled(r);
        setCellError(textCol, group.header, QString(), marked);
        // The group is only ever opened here. Once the error is gone the header loses its mark,
        // but the group stays open until the user folds it.
        if (marked)
            groupCollapsed[g] = false;
    }
}

bool TdispoGridFrame::testParams()
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return true;
    bool result = true;
    // The image is checked even when the grid is not laid out, so the result holds either way;
    // only the marking needs the rows.
    const bool marking = Grid->RowCount() == rowCount;
    if (noMultiCentre()) {
        FNombreCentres = 0;
    } else {
        const centres::TCentreCheck check = centres::checkCentres(*e);
        result = check.ok;
        FNombreCentres = check.used;
        if (marking) {
            // The switch is marked without a hint; centre 1's number carries it.
            setCellError(firstCentreCol, row("centresUsed"), QString(), !check.switchHint.isEmpty());
            for (int c = 0; c < centres::centreCount; ++c) {
                const QString &number = check.numberHints[size_t(c)];
                const QString &name = check.nameHints[size_t(c)];
                // An empty hint also clears the mark of an earlier error, so each run leaves
                // exactly the current errors marked.
                setCellError(textCol, centreRow(c), number, !number.isEmpty());
                setCellError(firstCentreCol, centreRow(c), name, !name.isEmpty());
            }
        }
    }
    if (marking) {
        markGroups();
        Grid->viewport()->update();
    }
    host().updateGPRSErrors(result);
    host().updateSaveAndProgEnabled(false);
    return result;
}

void TdispoGridFrame::setRetractedRows()
{
    if (Grid->RowCount() != rowCount)
        return;
    const int shown = Grid->DefaultRowHeight();
    // A search shows the rows of both groups without changing groupCollapsed, so the user's folds
    // are back at the first call after the search ends.
    const bool search = activDisplaySearchingText();
    // The centres: hidden in the textual mode and on models without them.
    const bool noCentres = textualMode() || noMultiCentre();
    const TDispoGroup &centresGroup = dispoRowGroups[0];
    const bool centresClosed = groupCollapsed[0] && !search;
    Grid->setRowHeights(centresGroup.header, noCentres ? -1 : shown);
    for (int r = centresGroup.first; r <= centresGroup.last; ++r) {
        Grid->setRowHeights(r, noCentres || centresClosed ? -1 : shown);
        // Tells the base frame about each row that disappears, so that an active control does not
        // stay behind on a hidden row.
        if (noCentres || centresClosed)
            activeCtrlRowHidden(r);
    }
    // The statuses (the ten first only on the models with ten or for the
    // French firemen), whatever the mode of the availability.
    const TDispoGroup &statusGroup = dispoRowGroups[1];
    const bool statusesClosed = groupCollapsed[1] && !search;
    for (int r = statusGroup.first; r <= statusGroup.last; ++r) {
        // Two reasons to hide a row: the fold, or a status the model does not have. With a count
        // of 10, an open group shows indexes 0 to 9, that is 40 to 49, and hides index 10 onwards.
        const bool hidden = statusesClosed || r - statusRow(0) >= statusCount();
        Grid->setRowHeights(r, hidden ? -1 : shown);
        if (hidden)
            activeCtrlRowHidden(r);
    }
    Grid->viewport()->update();
}

void TdispoGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    // The page's own texts must be replaced before buildDispoLabels copies them into the cells.
    takeOwnTextsFromLanguage();
    buildDispoLabels();
    Grid->viewport()->update();
}

void TdispoGridFrame::initStringlistForTextSearch(QStringList &list)
{
    // The row labels (the titles, "Utilisés" and the status numbers), then
    // the time-window caption.
    const int first = noMultiCentre() ? row("menuTitles") : row("centresHeader");
    for (int r = first; r < rowCount && r < Grid->RowCount(); ++r) {
        if (isHeaderRow(r) || r == row("centresUsed"))
            list << Grid->Cells(textCol, r);
        else if (isStatusRow(r))
            list << Grid->Cells(numberCol, r);
    }
    list << ownTexts.value(timeWindowCaption);
}

QList<QPoint> TdispoGridFrame::editableCells() const
{
    QList<QPoint> cells;
    for (int r = 0; r < Grid->RowCount(); ++r) {
        // Hidden rows are skipped, so a folded group adds no cells. The switch row is left out
        // although it can be clicked. A value spread over several columns adds one point for each
        // visible column.
        if (Grid->RowHeights(r) <= 0 || isHeaderRow(r) || r == row("centresUsed"))
            continue;
        for (int c = textCol; c <= timeWindowCol; ++c)
            if (Grid->ColWidths(c) > 0 && isCellSelectable(c, r))
                cells << QPoint(c, r);
    }
    return cells;
}

// ------------------------------------------------------------------ drawing

void TdispoGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int)
{
    if (Grid->RowHeights(ARow) <= 0 || ACol >= lastCol)
        return;
    // Returns the whole merged block but clips the painter to this cell's share of it. Each cell
    // of the block therefore draws the full content and shows only its own piece, which fits only
    // if all of them compute the same block and text.
    const auto spanning = [&](int first, int last, int lastRow) {
        const QRect area = Grid->getAMergedCellsRect(first, ARow, last, lastRow);
        painter.setClipRect(mergedCellShare(rect, area));
        return area;
    };
    // Every return from here on must restore the painter, or the clip of this cell would carry
    // over to the next.
    painter.save();
    QFont font = painter.font();
    if (isHeaderRow(ARow)) {
        // Headers over the whole row (the menu captions over rows 8 and 9).
        QRect area;
        QString text = Grid->Cells(textCol, ARow);
        const int titles = row("menuTitles");
        const int captions = row("menuCaptions");
        const bool menuCaptions = ARow == titles || ARow == captions;
        // The whole header, framed by bold lines; a search hit turns it sky
        // blue (the menu captions: either of their titles).
        const QRect whole = menuCaptions ? Grid->getAMergedCellsRect(numberCol, titles, timeWindowCol, captions)
                                         : Grid->getAMergedCellsRect(numberCol, ARow, timeWindowCol, ARow);
        const bool hit = activDisplaySearchingText()
                         && (menuCaptions ? isSearchHit(Grid->Cells(textCol, titles))
                                                || isSearchHit(Grid->Cells(firstCentreCol, titles))
                                          : isSearchHit(text) || isSearchHit(Grid->Cells(firstCentreCol, ARow)));
        const bool groupMarked = isGroupHeader(ARow) && isRowMarked(ARow);
        // An error takes precedence over a search hit, both for this colour and for the pen below.
        const QColor ground = groupMarked ? QColor(Qt::red) : hit ? searchHitBackground() : colorFromBGR(mainColour);
        const auto frame = [&] {
            // Widens the clip from the cell's own block to the whole header. It is called last, as
            // the fills of the blocks would cover the lines.
            painter.setClipRect(mergedCellShare(rect, whole));
            const QColor bold = colorFromBGR(Grid->BoldGridLineColor);
            painter.fillRect(QRect(whole.left(), whole.top(), whole.width(), 2), bold);
            // The bottom of a QRect is its last pixel row, so starting one above it gives two rows
            // inside: with top 0 and height 20, bottom is 19 and the line covers 18 and 19.
            painter.fillRect(QRect(whole.left(), whole.bottom() - 1, whole.width(), 2), bold);
            painter.fillRect(QRect(whole.left(), whole.top(), 2, whole.height()), bold);
            painter.fillRect(QRect(whole.right() - 1, whole.top(), 2, whole.height()), bold);
        };
        if (menuCaptions) {
            // Rows 8 and 9 form one header in four parts: the menu title over columns 0 and 1 and
            // the picture in column 7, both two rows high, the centres title over columns 2 to 6
            // in row 8, and the centre numbers cell by cell in row 9.
            if (ACol <= textCol) {
                area = Grid->getAMergedCellsRect(numberCol, titles, textCol, captions);
                text = Grid->Cells(textCol, titles);
            } else if (ACol == timeWindowCol) {
                area = Grid->getAMergedCellsRect(timeWindowCol, titles, timeWindowCol, captions);
                // The time-window picture over both rows.
                painter.setClipRect(mergedCellShare(rect, area));
                painter.fillRect(area, ground);
                if (hasTimeWindows()) {
                    const QImage picture = dispoColumnPictures()->image(0);
                    // The 1 makes up for QRect rounding its centre down on even sizes: in a column
                    // 38 wide starting at 0 the centre is 18, and a picture 16 wide starts at 18 -
                    // 7 = 11, leaving 11 on each side.
                    painter.drawImage(area.center() - QPoint(picture.width() / 2 - 1, picture.height() / 2 - 1),
                                      picture);
                }
                frame();
                painter.restore();
                return;
            } else if (ARow == titles) {
                area = Grid->getAMergedCellsRect(firstCentreCol, titles, lastCentreCol, titles);
                text = Grid->Cells(firstCentreCol, titles);
            } else {
                area = rect;
                text = Grid->Cells(ACol, captions);
            }
            painter.setClipRect(mergedCellShare(rect, area));
        } else if (ARow == row("centreTitles") && ACol >= firstCentreCol) {
            area = spanning(firstCentreCol, timeWindowCol, ARow);
            text = Grid->Cells(firstCentreCol, ARow);
        } else if (ARow == row("centreTitles")) {
            area = spanning(numberCol, textCol, ARow);
        } else {
            area = spanning(numberCol, timeWindowCol, ARow);
        }
        painter.fillRect(area, ground);
        font.setBold(true);
        font.setUnderline(hit);
        painter.setFont(font);
        painter.setPen(hit && !groupMarked ? QColor(Qt::red) : QColor(Qt::white));
        // Both rows of the menu caption draw it as its first row does, so
        // that the two halves meet.
        const int styleRow = ARow == captions && ACol <= textCol ? titles : ARow;
        const int margin = styleRow == row("centreTitles") || styleRow == captions ? 0 : 10;
        const Qt::Alignment align = styleRow == captions || (styleRow == row("centreTitles") && ACol >= firstCentreCol)
                                        ? Qt::AlignCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter;
        QRect textArea = area.adjusted(margin, 0, -2, 0);
        // The centres' number title stands over the number column, not over
        // the row numbers.
        if (ARow == row("centreTitles") && ACol < firstCentreCol)
            textArea.setLeft(area.left() + Grid->ColWidths(numberCol) + Grid->GridLineWidth());
        if (isGroupHeader(ARow) && !groupMarked && !activDisplaySearchingText()) {
            const int group = ARow == dispoRowGroups[0].header ? 0 : 1;
            // The text ends where the arrow begins, so a long title does not run under it.
            textArea.setRight(area.right() - drawGroupArrow(painter, area, groupCollapsed[size_t(group)], ground));
        }
        painter.drawText(textArea, align | Qt::TextSingleLine, text);
        frame();
        painter.restore();
        return;
    }
    if (ACol == numberCol) {
        painter.fillRect(rect, colorFromBGR(Grid->FixedColor()));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(colorFromBGR(mainColour));
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, Grid->Cells(numberCol, ARow));
        painter.restore();
        return;
    }
    const bool centre = isCentreRow(ARow);
    const bool menuLine = isMenuRow(ARow);
    QRect area = rect;
    // The column whose text, mark and disabled state stand for the whole block. The other cells of
    // a merged block must look there, as their own hold no value.
    int valueCol = ACol;
    if (ARow == row("centresUsed")) {
        if (ACol == textCol) {
            painter.fillRect(rect, getRowColor(ARow));
            painter.setPen(Qt::black);
            painter.drawText(rect.adjusted(2, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter, Grid->Cells(textCol, ARow));
            painter.restore();
            return;
        }
        // One switch over columns 2 to 7: marked whole when its cell is.
        area = spanning(firstCentreCol, timeWindowCol, ARow);
        const bool switchMarked = isCellMarked(firstCentreCol, ARow) && !textualMode();
        painter.fillRect(area, switchMarked ? QColor(Qt::red) : getRowColor(ARow));
        Grid->DrawBooleanCell(area, okImage, noOkImage, Grid->getBooleanCell(firstCentreCol, ARow) && !textualMode());
        painter.restore();
        return;
    }
    if (centre && ACol >= firstCentreCol) {
        area = spanning(firstCentreCol, timeWindowCol, ARow);
        valueCol = firstCentreCol;
    } else if (!centre && !menuLine) {
        area = spanning(textCol, timeWindowCol, ARow);
        valueCol = textCol;
    }
    // Drawn without its text, though the grid cell and the image may still hold one.
    if (isCellDisabled(valueCol, ARow)) {
        painter.fillRect(area, colorFromBGR(FDisabledColor));
        painter.restore();
        return;
    }
    const bool cellMarked = isCellMarked(valueCol, ARow);
    painter.fillRect(area, cellMarked ? QColor(Qt::red) : getRowColor(ARow));
    if (menuLine && ACol >= firstCentreCol) {
        Grid->DrawBooleanCell(area, okImage, noOkImage, Grid->getBooleanCell(ACol, ARow));
    } else {
        QString text = Grid->Cells(valueCol, ARow);
        painter.setPen(cellMarked ? Qt::white : Qt::black);
        if (cellMarked) {
            font.setBold(true);
            painter.setFont(font);
        }
        const bool number = centre && valueCol == textCol;
        // An empty text shows the editor's grey help text instead, so the row is seen to be
        // editable. An empty centre number stays blank.
        if (text.isEmpty() && !number) {
            painter.setPen(colorFromBGR(clGray));
            text = textEditor->InsideHelpText();
        }
        if (number)
            painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text);
        else
            painter.drawText(area.adjusted(0, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             QStringLiteral("    ") + text);
    }
    painter.restore();
}

void TdispoGridFrame::placeHeader(bool timeWindows)
{
    // With the time-window column, the legend button under the title;
    // without, the title centred on the header picture.
    documentHelpBtn->setVisible(timeWindows);
    // Both branches leave the picture's x alone, so the margin is the same at each call and the
    // header does not drift when the page is shown again.
    const int margin = headerImage->x();
    if (timeWindows) {
        headerImage->move(margin, 16);
        titleLabel->move(titleLabel->x(), 16);
        helpPanel->setFixedHeight(97);
    } else {
        headerImage->move(margin, margin);
        centreTitleOnHeader(*titleLabel, *headerImage);
        // The panel keeps the same margin above and below the picture: a margin of 8 and a picture
        // 48 high give 64.
        helpPanel->setFixedHeight(headerImage->height() + 2 * margin);
    }
}

TdispoHelpForm *TdispoGridFrame::buildLegend(bool show)
{
    auto *legend = openNewLegend<TdispoHelpForm>();
    // Only the first line: the time-window picture.
    fillLegend(
        *legend, dispoColumnPictures(),
        [this](int k) { return k == 0 ? ownTexts.value(timeWindowCaption) : QString(); }, false);
    // The form has more lines than this page needs. The others are emptied, with -1 for no
    // picture.
    for (int k = 1; k < legend->lineCount(); ++k)
        legend->setLine(k, -1, QString());
    // A legend built for a search is returned without being shown; the button's click asks for it
    // to be shown.
    if (show)
        legend->show();
    return legend;
}

QWidget *TdispoGridFrame::getHelpFormForSearchingText()
{
    // No legend without the time-window column, as the picture it explains is not on the page
    // either.
    if (!hasTimeWindows())
        return nullptr;
    return legendForSearch([this] { return buildLegend(false); });
}

void TdispoGridFrame::hideEvent(QHideEvent *event)
{
    // Closes the legend along with the page, so it does not stay open over another one.
    closeLegendOf<TdispoHelpForm>(this);
    TStringGridFrame::hideEvent(event);
}
