/*
 * Shows, edits and checks the pager's user ring tones, with the image as the one store and the two
 * grids as views of it. An edit copies the ring tone out of the image, changes it and sets it
 * back, then melodyModified has readMelody fill the note grid again from the image. The cells hold
 * raw numbers; names, greying and blanks are worked out when a cell is drawn. melodyStates caches
 * each ring tone's state for the overview and the page check. initGrid has to give the note grid
 * its size before texts and notes are written, so several methods return early while the row count
 * differs from noteRowCount. FSelectedMelody tells which ring tone an edit is stored to, so an
 * open editor is closed before it changes.
 */
#include "pages/general/musicGridFrame.h"
#include "pages/general/generalShared.h"

#include "controls/ImageList.h"
#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/StringsMemory.h"
#include "device/vorlo.h"
#include "pages/general/musicHelpForm.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"
#include "texts/typeTexts.h"

#include <QFrame>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

using jov::pages::general::mainColour;
// The octave's four bits can hold up to 15, so values above this limit can be read from an image
// and are reported as errors.
constexpr int maxOctave = 7;
// Digits the duration editor takes: enough for 255, while 256 to 999 can still be typed and are
// refused by textEditorTextValidate.
constexpr int durationLength = 3;
// One column more than there are ring tones, because column 0 is only a narrow white filler.
constexpr int overviewColumns = userMusicCount + 1;
// The overview's rows (the ring tones' names, their states) and the column
// of ring tone 0 (ring tone k in column overviewFirstCol + k).
constexpr int overviewTitleRow = 0;
constexpr int overviewStateRow = 1;
constexpr int overviewFirstCol = 1;

// The index is the note value itself: the list's item number is stored as the value and
// noteCellText looks the name up by it, so the order must not change.
const std::array<const char *, 14> noteNames = {"Fin",      "DO",  "DO dièse",  "RE",       "RE dièse",
                                                "MI",       "FA",  "FA dièse",  "SOL",      "SOL dièse",
                                                "LA",       "LA dièse", "SI",   "Pause"};
// Used by fixed position: 0 to 2 are the titles of the value, octave and duration columns, 3 the
// panel's caption, 4 and 5 the labels of the two ticks, and 5 to 7 also the state texts in the
// order of TMusicState.
const std::array<const char *, 8> builtInConstStrings = {
    "Note", "Octave", "Durée", "Sélectionnez ci-dessus la sonnerie à éditer", "Sonnerie courte", "Sonnerie standard",
    "Sonnerie modifiée", "Sonnerie en erreur"};
const QString durationUnit = QStringLiteral("(x 10 ms)");

// One byte packs a note, value in the low four bits and octave in the high four: 0x35 is value 5
// (MI) in octave 3.
int noteValue(const TNote &note) { return note.note & 0x0F; }
int noteOctave(const TNote &note) { return note.note >> 4; }

// Ring tone 0 has its enabling flag among the text message settings; the others are enabled by
// number.
bool melodyEnabled(TVorloE2P &image, int melody)
{
    return melody == 0 ? image.textosUserMusicEnabled() : image.getUserMusicEnabled(melody);
}

} // namespace

// Applies the same limits as readMelody, which works out the state of the ring tone on show while
// marking its cells; a rule changed in one must be changed in the other. MSstd is not returned
// here, as the callers look at the enabling flag first.
TMusicState checkUserMusic(const TE2PMUSIC &melody, bool iot)
{
    // A ring tone that begins with the end note has nothing to play and counts as an error, not as
    // an empty success.
    if (noteValue(melody[0]) == musicEndNote)
        return MSerror;
    for (const TNote &note : melody) {
        const int value = noteValue(note);
        if (value > musicRest)
            return MSerror;
        // Notes behind the end note are not looked at, so whatever is left there cannot make the
        // ring tone wrong.
        if (value == musicEndNote)
            return MSperso;
        // The octave is checked for rests too. With iot set, 0x0D (a rest in octave 0) is an
        // error; without it, the same byte passes.
        if ((iot && noteOctave(note) == 0) || noteOctave(note) > maxOctave || note.time == 0)
            return MSerror;
    }
    // All the notes are in use without an end note, which is allowed.
    return MSperso;
}

// Looser than checkUserMusic: a note in octave 9 passes here but gives MSerror there. testParams
// asks both.
bool isUserMusicValid(const TE2PMUSIC &melody)
{
    if (noteValue(melody[0]) == musicEndNote)
        return false;
    for (const TNote &note : melody) {
        const int value = noteValue(note);
        if (value == musicEndNote)
            return true;
        if (value > musicRest || note.time == 0)
            return false;
    }
    return true;
}

bool musicOctaveFromOne(TSoftMode model)
{
    return isSTM32ImageModel(model);
}

TmusicGridFrame *TmusicGridFrame::createMusicGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TmusicGridFrame>(host, owner);
}

TStringGridFrame *TmusicGridFrame::createFrame(QWidget *owner)
{
    return createMusicGridFrame(host(), owner);
}

bool TmusicGridFrame::pageShown(const jov::pages::TPageContext &context) const
{
    return context.model != SMVorloButton && !context.host.modelOptions(context.model).noUserMusics;
}

// Builds the parts around the note grid once. The overview and its caption must exist before
// initMusicTexts at the end, which writes into both.
void TmusicGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    setObjectName(QStringLiteral("musicGridFrame"));
    doc_Ref = 5;
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { showLegend(); });
    setTitle(getApplicationString(154));
    // The pointer is cleared with the deletion so that nothing can reach the destroyed list
    // through it.
    delete backLightColorsListBox;
    backLightColorsListBox = nullptr;

    for (const char *name : noteNames)
        notesNamesStrings << QString::fromUtf8(name);
    // The note names are a list of their own that language files translate.
    notesNamesList = new TStringsMemory(this);
    notesNamesList->setObjectName(QStringLiteral("notesNamesStrings"));
    notesNamesList->setContenu(notesNamesStrings);
    // The built-in texts are handed over as defaults; initMusicTexts takes the page's own texts
    // back from ownTexts.
    for (const char *text : builtInConstStrings)
        constStrings << QString::fromUtf8(text);
    setOwnTexts(constStrings, "constStrings");

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(2);
    panelCaption = new QLabel(Panel1);
    panelCaption->setObjectName(QStringLiteral("panelCaption"));
    visuGrid = new TJOVStringGrid(Panel1);
    visuGrid->setObjectName(QStringLiteral("visuGrid"));
    visuGrid->setColCount(overviewColumns);
    visuGrid->setRowCount(2);
    visuGrid->setFixedCols(0);
    visuGrid->setFixedRows(0);
    visuGrid->setColWidths(0, 1);
    // Ring tone 0 is titled with a text set in initMusicTexts, so its column is wider than those
    // that show only a number.
    visuGrid->setColWidths(overviewFirstCol, 80);
    for (int c = overviewFirstCol + 1; c < overviewColumns; ++c) {
        visuGrid->setColWidths(c, 28);
        visuGrid->setCells(c, overviewTitleRow, QString::number(c - overviewFirstCol));
    }
    visuGrid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goDrawFocusSelected);
    // A ring tone's number and state are one cell: the keys go from one ring
    // tone to the next, Space or Return chooses it as a click does.
    visuGrid->OnGetCellArea = [](TJOVStringGrid *, int c, int r) {
        return c >= overviewFirstCol ? TGridRect {c, overviewTitleRow, c, overviewStateRow} : TGridRect {c, r, c, r};
    };
    visuGrid->OnGetSelectableCells = [](TJOVStringGrid *, int c, int, bool &value) { value = c >= overviewFirstCol; };
    visuGrid->setDefaultDrawing(false);
    visuGrid->setFixedHeight((visuGrid->DefaultRowHeight() + 1) * 3);
    visuGrid->OnDrawCell = [this](TJOVStringGrid *, int c, int r, QPainter &p, const QRect &rect, TGridDrawState) {
        visuGridDrawCell(c, r, p, rect);
    };
    // Selecting is the action itself: moving to a ring tone by key or click loads it into the note
    // grid. The column is turned into a ring tone number by taking off overviewFirstCol, so column
    // 5 is ring tone 4.
    visuGrid->OnSelectCell = [this](TJOVStringGrid *, int c, int r, bool &can) {
        can = (r == overviewTitleRow || r == overviewStateRow) && c >= overviewFirstCol;
        if (can)
            selectMelody(c - overviewFirstCol);
    };
    // The bounds are tested before melodyStates is indexed, since the filler column would give
    // ring tone -1.
    visuGrid->onShowHint = [this](TJOVStringGrid *, int c, int r) {
        const int melody = c - overviewFirstCol;
        return r == overviewStateRow && melody >= 0 && melody < userMusicCount ? stateTexts[melodyStates[melody]]
                                                                                : QString();
    };
    panelLayout->addWidget(panelCaption);
    panelLayout->addWidget(visuGrid);
    Panel1->setFixedHeight(visuGrid->height() + 20 + panelCaption->sizeHint().height());
    if (auto *pageLayout = qobject_cast<QVBoxLayout *>(layout()))
        pageLayout->insertWidget(1, Panel1);

    initMusicTexts();
}

// Called on creation, on each initGrid and after a language change, so it must work both before
// and after the note grid has its final size.
void TmusicGridFrame::initMusicTexts()
{
    // The page's own texts are taken only when the list is complete, as they are read by fixed
    // index.
    if (ownTexts.size() >= int(builtInConstStrings.size()))
        constStrings = ownTexts;
    // A file of an older version may hold fewer names: the rest stay built in.
    const QStringList names = notesNamesList->contenu();
    // Each missing name is filled from the built-in one at the same index, so the list keeps its
    // length and every note value keeps a name.
    for (int i = 0; i < int(notesNamesStrings.size()); ++i)
        notesNamesStrings[i] = i < int(names.size()) ? names[i] : QString::fromUtf8(noteNames[i]);
    panelCaption->setText(QStringLiteral("   ") + constStrings[3]);
    // Must follow the order of TMusicState, whose values index this array in the hints and the
    // legend.
    stateTexts = {constStrings[5], constStrings[6], constStrings[7]};
    visuGrid->setCells(overviewFirstCol, overviewTitleRow, typeIdentTexts[1]);
    // The texts above do not depend on the note grid; those below would land in cells that do not
    // exist yet.
    if (Grid->RowCount() != noteRowCount)
        return;
    Grid->setCells(labelCol, rowStandard, constStrings[5]);
    Grid->setCells(labelCol, rowShort, veskRows() ? constStrings[4] : QString());
    // The title is chosen by the field's distance from fieldValue: column 6 is field 2, the
    // octave, and takes constStrings[1]. The four titles repeat for the three notes of a row.
    for (int c = 0; c < lastCol; ++c) {
        const TNoteField field = noteField(c);
        Grid->setCells(c, rowTitles,
                       field == fieldNumber ? getApplicationString(18) : constStrings[field - fieldValue]);
    }
}

bool TmusicGridFrame::veskRows() const
{
    TVorloE2P *image = host().currentImage();
    return image && isVeskModel(image->softMode());
}

bool TmusicGridFrame::octaveFromOne() const
{
    TVorloE2P *image = host().currentImage();
    return image && musicOctaveFromOne(image->softMode());
}

// Reads the tick from the grid, not from the image, so the answer is right only once readMelody or
// a click has written that cell.
bool TmusicGridFrame::standardTicked() const
{
    return !Grid->Cells(checkCol, rowStandard).isEmpty();
}

// Note 5 gives column (4 % 3) * 4 + 1 = 5 and row 3 + 4 / 3 = 4; note 45 gives column 9 in row 17,
// the last one. n must be at least 1.
QPoint TmusicGridFrame::noteCell(int n)
{
    return {((n - 1) % 3) * noteColumns + fieldValue, firstNoteRow + (n - 1) / 3};
}

// The reverse of noteCell, for any of a note's four columns: column 6 in row 4 gives 1 * 3 + 1 + 1
// = 5. Returns 0 outside the notes, which callers use as "no note".
int TmusicGridFrame::noteOfCell(int ACol, int ARow) const
{
    if (!isNoteRow(ARow) || ACol < 0 || ACol >= lastCol)
        return 0;
    return (ARow - firstNoteRow) * 3 + ACol / noteColumns + 1;
}

// Depends on the current image's model, so it is run again from initGrid each time the page is
// filled.
void TmusicGridFrame::setMergedAreas()
{
    // The label and the tick span their columns, on each tick row (Vesk
    // family) or over both; the buttons span both rows.
    TMergeCellsDefArray areas;
    if (veskRows())
        areas = {{labelCol, rowStandard, labelLastCol, rowStandard},
                 {labelCol, rowShort, labelLastCol, rowShort},
                 {checkCol, rowStandard, checkLastCol, rowStandard},
                 {checkCol, rowShort, checkLastCol, rowShort}};
    else
        areas = {{labelCol, rowStandard, labelLastCol, rowShort}, {checkCol, rowStandard, checkLastCol, rowShort}};
    areas.push_back({playFirstCol, rowStandard, playCol, rowShort});
    areas.push_back({stopFirstCol, rowStandard, stopCol, rowShort});
    Grid->setNbreMergeUnfixedCells(areas, quint8(areas.size()));
}

// The order matters: the size comes before the merged areas and texts, and all the states are
// computed before the selected ring tone is read, because readMelody also tests the states of the
// others.
void TmusicGridFrame::initGrid()
{
    hideActiveCtrl();
    setGridSize(0, 0, lastCol, noteRowCount);
    initGridErrorsHint(lastCol + 1, noteRowCount);
    for (int g = 0; g < 3; ++g) {
        Grid->setColWidths(g * noteColumns + fieldNumber, 24);
        Grid->setColWidths(g * noteColumns + fieldValue, 60);
        Grid->setColWidths(g * noteColumns + fieldOctave, 60);
        Grid->setColWidths(g * noteColumns + fieldDuration, 70);
    }
    // Double height, because the duration's title is drawn with its unit on a second line.
    Grid->setRowHeights(rowTitles, 2 * Grid->DefaultRowHeight());
    setMergedAreas();
    for (int n = 1; n <= musicNoteCount; ++n) {
        const QPoint cell = noteCell(n);
        // noteCell points at the value column; the shift leads to the number column of the same
        // note.
        Grid->setCells(cell.x() - fieldValue + fieldNumber, cell.y(), QString::number(n));
    }
    initMusicTexts();
    visuGridSetParams();
    // A selection made earlier is kept; only "none" becomes ring tone 1.
    if (FSelectedMelody < 0)
        FSelectedMelody = 1;
    showSelectedMelody();
}

void TmusicGridFrame::setGridOptions()
{
    // As every page: first shown on its first cell.
    TStringGridFrame::setGridOptions();
}

// The grid may have been hidden by clearSelectedMelody, so it is shown again before it is filled.
void TmusicGridFrame::showSelectedMelody()
{
    Grid->show();
    readMelody();
}

void TmusicGridFrame::selectMelody(int melody)
{
    if (melody < 0 || melody >= userMusicCount)
        return;
    // Must come before the number changes: closing the duration editor stores its value into the
    // ring tone FSelectedMelody names, which would otherwise be the new one.
    hideActiveCtrl();
    FSelectedMelody = melody;
    visuGridKeepSelectionVisible();
    visuGrid->viewport()->update();
    showSelectedMelody();
}

void TmusicGridFrame::visuGridKeepSelectionVisible()
{
    const int col = FSelectedMelody + 1;
    if (col < 1 || col >= visuGrid->ColCount())
        return;
    if (col < visuGrid->LeftCol()) {
        visuGrid->setLeftCol(col);
        return;
    }
    // The first left column from which the selected one is wholly in view.
    int left = visuGrid->LeftCol();
    // Goes one column at a time because the columns differ in width and the visible count can
    // change while scrolling. With 10 columns visible from column 1 and column 12 wanted, left
    // moves to 2, then 3, where 12 is no longer beyond 3 + 9.
    while (left < col && col > left + visuGrid->VisibleColCount() - 1) {
        visuGrid->setLeftCol(left + 1);
        if (visuGrid->LeftCol() == left)
            break; // the grid scrolls no further
        left = visuGrid->LeftCol();
    }
}

void TmusicGridFrame::clearSelectedMelody()
{
    // A duration still being typed is stored to the ring tone it belongs to, before the selection
    // is dropped. The -1 that follows makes readMelody return at once.
    hideActiveCtrl();
    FSelectedMelody = -1;
    Grid->hide();
    visuGrid->viewport()->update();
}

// Fills the note grid from the image, marks wrong cells and renews this ring tone's state. It
// writes nothing back, so it can be called at any time to restore what is stored.
void TmusicGridFrame::readMelody()
{
    TVorloE2P *image = host().currentImage();
    if (!image || Grid->RowCount() != noteRowCount || FSelectedMelody < 0)
        return;
    const int k = FSelectedMelody;
    // The tick means the opposite of the image's flag: ticked is the standard tone, hence the
    // user's ring tone not enabled.
    const bool standard = !melodyEnabled(*image, k);
    const bool iot = octaveFromOne();
    Grid->setCells(checkCol, rowStandard, standard ? QStringLiteral("1") : QString());
    const TE2PMUSIC melody = image->getUserMusic(k);
    // The short setting is kept in every note, and the first one speaks for the whole ring tone.
    Grid->setCells(checkCol, rowShort, bool(melody[0].shortMusic) ? QStringLiteral("1") : QString());
    // Marks of the previous ring tone go.
    for (int r = firstNoteRow; r < noteRowCount; ++r)
        for (int c = 0; c < lastCol; ++c)
            if (isCellInError(c, r))
                setCellError(c, r, QString(), false);
    bool inError = false;
    // With the standard tone ticked, wrong notes are neither marked nor counted, since they are
    // not used. inError gathers the verdict over all the cells.
    const auto mark = [&](int c, int r, bool bad) {
        bad = bad && !standard;
        inError = inError || bad;
        setCellError(c, r, QString(), bad);
    };
    for (int n = 1; n <= musicNoteCount; ++n) {
        const TNote &note = melody[n - 1];
        const QPoint cell = noteCell(n);
        const int value = noteValue(note);
        Grid->setCells(cell.x(), cell.y(), QString::number(value));
        mark(cell.x(), cell.y(), (n == 1 && value == musicEndNote) || value > musicRest);
        // Cells after the end note keep their former text. That does no harm on screen, as
        // isMusicCellDisabled greys them and noteCellText returns nothing for them.
        if (value == musicEndNote)
            break;
        const int octave = noteOctave(note);
        Grid->setCells(cell.x() + 1, cell.y(), QString::number(octave));
        mark(cell.x() + 1, cell.y(), octave > maxOctave || (iot && octave == 0));
        Grid->setCells(cell.x() + 2, cell.y(), QString::number(note.time));
        mark(cell.x() + 2, cell.y(), note.time == 0);
    }
    melodyStates[k] = standard ? MSstd : inError ? MSerror : MSperso;
    visuGrid->setCells(overviewFirstCol + k, overviewStateRow, QString::number(int(melodyStates[k])));
    Grid->viewport()->update();
    visuGrid->viewport()->update();
    // Run after the new state is stored, because it judges the whole list and sets or clears the
    // mark beside the label.
    visuGridTestParams();
    host().updateSaveAndProgEnabled(false);
    // The notes shown grey and enable cells: the current one stays on a
    // cell a click could choose.
    Grid->keepCurrentChoosable();
}

void TmusicGridFrame::melodyModified()
{
    noteEditWritten();
    readMelody();
}

// Works from the cells' text alone, so the grid must already hold the ring tone. Drawing,
// selecting and the shown text all rely on this answer.
bool TmusicGridFrame::isMusicCellDisabled(int ACol, int ARow) const
{
    if (Grid->RowCount() != noteRowCount)
        return true;
    const QPoint firstNote = noteCell(1);
    const bool isNoteCell = isNoteRow(ARow) && ACol < lastCol && noteField(ACol) != fieldNumber;
    if (standardTicked()) {
        // The label and the tick stay usable, otherwise the standard tone could not be unticked
        // again.
        if (ARow == rowStandard)
            return ACol >= playFirstCol;
        if (ARow == rowShort)
            return ACol >= (veskRows() ? checkCol : playCol);
        return isNoteCell;
    }
    // Nothing can be played when the first note is the end note. The comparison is with "0"
    // because cells hold the value, not its name.
    if (isTickRow(ARow))
        return ACol >= playFirstCol && Grid->Cells(firstNote.x(), firstNote.y()) == QStringLiteral("0");
    // The first note stays open even when it is the end note, so that an empty ring tone can be
    // started.
    if (!isNoteCell || QPoint(ACol, ARow) == firstNote)
        return false;
    // The end note: the first value "0", row by row.
    int endRow = noteRowCount, endCol = lastCol;
    // endRow still at noteRowCount means no end note has been found, and it also stops the outer
    // loop once one is.
    for (int r = firstNoteRow; r < noteRowCount && endRow == noteRowCount; ++r)
        for (int c = fieldValue; c < lastCol; c += noteColumns)
            if (Grid->Cells(c, r) == QStringLiteral("0")) {
                endRow = r;
                endCol = c;
                break;
            }
    // The end note's value cell stays open so that the ring tone can be lengthened there. With the
    // end at column 5 in row 4, columns 6 and up of that row and all rows below are disabled;
    // without an end note, none are.
    return ARow > endRow || (ARow == endRow && ACol > endCol);
}

bool TmusicGridFrame::isMusicCellSelectable(int ACol, int ARow) const
{
    if (isMusicCellDisabled(ACol, ARow))
        return false;
    if (isTickRow(ARow))
        return ACol >= checkCol && ACol <= stopCol;
    return isNoteRow(ARow) && ACol < lastCol && noteField(ACol) != fieldNumber;
}

TGridRect TmusicGridFrame::valueCellArea(int ACol, int ARow) const
{
    if (isTickRow(ARow) && ACol >= checkCol)
        if (const int merged = Grid->mergedUnfixedCells(ACol, ARow); merged >= 0) {
            // The four numbers are left, top, right and bottom, the order TGridRect is filled in
            // here.
            const TMergeCellsDef &a = Grid->mergeUnfixedCellsArray()[size_t(merged)];
            return {a[0], a[1], a[2], a[3]};
        }
    return {ACol, ARow, ACol, ARow};
}

// Taken from the cells and not from the image. LA (10) in octave 4 for 25 units gives the bytes 4
// * 16 + 10 = 74 and 25; a ring tone with no end note gives 90 bytes.
QByteArray TmusicGridFrame::testMelody() const
{
    QByteArray bytes;
    for (int n = 1; n <= musicNoteCount; ++n) {
        const QPoint cell = noteCell(n);
        const int value = cellAsByte(cell.x(), cell.y());
        bytes.append(char(cellAsByte(cell.x() + 1, cell.y()) * 16 + value));
        bytes.append(char(cellAsByte(cell.x() + 2, cell.y())));
        if (value == musicEndNote)
            break;
    }
    return bytes;
}

// Ticks and buttons act at once and refuse the selection, so the current cell stays where it was;
// note cells open a list or the duration editor.
void TmusicGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    // Closing comes first, since it may store a duration and refill the grid, and the tests below
    // read the grid.
    hideActiveCtrl();
    TVorloE2P *image = host().currentImage();
    // Clicks on a merged area arrive on any of its cells.
    if (isTickRow(ARow) && ACol == playFirstCol)
        ACol = playCol;
    if (isTickRow(ARow) && ACol == stopFirstCol)
        ACol = stopCol;
    if (isTickRow(ARow) && ACol >= checkCol && ACol <= checkLastCol)
        ACol = checkCol;
    // Outside the Vesk family both tick rows form one cell, so a click on its lower half means the
    // standard tick.
    if (ARow == rowShort && !veskRows() && ACol == checkCol)
        ARow = rowStandard;
    CanSelect = image && isMusicCellSelectable(ACol, ARow);
    if (!CanSelect)
        return;
    const int k = FSelectedMelody;
    if (isTickRow(ARow)) {
        if (ACol == checkCol) {
            // An empty cell is about to be ticked, so this holds the new state and not the present
            // one.
            const bool ticked = Grid->Cells(checkCol, ARow).isEmpty();
            Grid->setCells(checkCol, ARow, ticked ? QStringLiteral("1") : QString());
            if (ARow == rowShort) {
                TE2PMUSIC melody = image->getUserMusic(k);
                // Set on every note, which keeps them alike; valuesListBoxClick copies the first
                // note's setting for the same reason.
                for (TNote &note : melody)
                    note.shortMusic.raw = ticked ? 0xFF : 0;
                image->setUserMusic(k, melody);
            } else if (k > 0) {
                image->setUserMusicEnabled(k, !ticked);
            } else {
                image->setTextosUserMusicEnabled(!ticked);
            }
            melodyModified();
        } else if (ACol == playCol) {
            host().playTestMelody(testMelody());
            // (The keys stay with the grid once a window it opened goes.)
            Grid->setFocus();
        } else if (ACol == stopCol) {
            host().stopTestSound();
            Grid->setFocus();
        }
        CanSelect = false;
        return;
    }
    const TNoteField field = noteField(ACol);
    const QString text = Grid->Cells(ACol, ARow);
    if (field == fieldValue || field == fieldOctave) {
        TJOVListBox *list = valuesListBox;
        list->clear();
        // For note values the number is also the item's index; for octaves it is shifted below
        // when the list starts at 1.
        int current = text.toInt();
        jov::pages::TListShape shape;
        if (field == fieldValue) {
            // The note names in two columns, twice the column's width.
            for (const QString &name : notesNamesStrings)
                list->addItem(name);
            shape = {.columns = 2, .widthCols = 2, .lines = 14 / 2};
        } else {
            // The octaves in one column, as wide as the column.
            const int first = octaveFromOne() ? 1 : 0;
            for (int o = first; o <= maxOctave; ++o)
                list->addItem(QString::number(o));
            // With a list from 1 to 7, octave 3 is item 2. Octave 0 becomes -1, and the list then
            // opens with no item chosen.
            current -= first;
        }
        openListOnCell(list, ACol, ARow, shape, current >= 0 && current < list->count() ? current : -1);
        list->setFocus();
        return;
    }
    textEditor->resize(Grid->ColWidths(ACol), textEditor->height());
    showACtrlOnGrid(textEditor, ACol, ARow, ACol, ARow, QString());
    textEditor->setMaxLength(durationLength);
    textEditor->setText(text);
    textEditor->selectAll();
    // Called directly so that the verdict on the stored duration shows at once, for example on a
    // 0, before a key is pressed.
    textEditorChange();
}

// The choice and its cell are read before the list is hidden. A click with no item, or with
// another control active, just closes it.
void TmusicGridFrame::valuesListBoxClick()
{
    TVorloE2P *image = host().currentImage();
    const int item = valuesListBox->ItemIndex();
    const QPoint cell = ActiveCtrlCell;
    if (!image || item < 0 || ActiveCtrl() != valuesListBox) {
        hideActiveCtrl();
        return;
    }
    const int k = FSelectedMelody;
    TE2PMUSIC melody = image->getUserMusic(k);
    const int n = noteOfCell(cell.x(), cell.y());
    if (n >= 1 && n <= musicNoteCount) {
        TNote &note = melody[n - 1];
        note.shortMusic = melody[0].shortMusic;
        if (noteField(cell.x()) == fieldValue)
            note.note = quint8((note.note & 0xF0) + item);
        else
            note.note = quint8((item + (octaveFromOne() ? 1 : 0)) * 16 + (note.note & 0x0F));
        image->setUserMusic(k, melody);
    }
    hideActiveCtrl();
    melodyModified();
    Grid->setFocus();
}

// Leaving the duration editor is what saves it, so each method that moves away calls this first. A
// refused text is dropped with its error signal and the stored duration remains.
void TmusicGridFrame::hideActiveCtrl()
{
    if (ActiveCtrl() == textEditor && textEditor->isVisible()) {
        TVorloE2P *image = host().currentImage();
        const QPoint cell = ActiveCtrlCell;
        const int n = noteOfCell(cell.x(), cell.y());
        if (image && textEditor->textOk() && noteField(cell.x()) == fieldDuration && n >= 1) {
            Grid->setCells(cell.x(), cell.y(), textEditor->text());
            TE2PMUSIC melody = image->getUserMusic(FSelectedMelody);
            // The accepted range, 1 to 255, fits the byte, so the conversion loses nothing.
            melody[n - 1].time = quint8(textEditor->text().toInt());
            image->setUserMusic(FSelectedMelody, melody);
            TStringGridFrame::hideActiveCtrl();
            melodyModified();
            return;
        }
        closeErrorSignal();
    }
    TStringGridFrame::hideActiveCtrl();
}

void TmusicGridFrame::textEditorKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // The base closes the editor (storing but on Escape); the ring tone is
    // then shown again as stored.
    TStringGridFrame::textEditorKeyDown(key, shift);
    if (key == 0)
        readMelody();
}

// Digits only, so signs, spaces and decimal points cannot get in.
bool TmusicGridFrame::textEditorCharValidate(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An empty text fails the conversion, and 0 is refused because the checks treat a zero duration as
// an error. "007" passes as 7 and is shown as 7 once read again.
bool TmusicGridFrame::textEditorTextValidate()
{
    bool ok = false;
    const int value = textEditor->text().toInt(&ok);
    return ok && value >= 1 && value <= 255;
}

void TmusicGridFrame::textEditorChange()
{
    showEditorVerdict(textEditor, textEditor->textOk() ? QString()
                                                       : formatText(getApplicationString(55),
                                                                    {qint64(1), qint64(255), QString(), QString()}));
}

// ------------------------------------------------------------- overview

void TmusicGridFrame::visuGridSetParams()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    const bool iot = octaveFromOne();
    for (int k = 0; k < userMusicCount; ++k) {
        melodyStates[k] = melodyEnabled(*image, k) ? checkUserMusic(image->getUserMusic(k), iot) : MSstd;
        visuGrid->setCells(overviewFirstCol + k, overviewStateRow, QString::number(int(melodyStates[k])));
    }
    visuGrid->viewport()->update();
    visuGridTestParams();
}

// Looks only at the cached states, so they must be up to date before the call. The mark it sets on
// the standard tick's label stands for an error in any ring tone, not just the selected one.
bool TmusicGridFrame::visuGridTestParams()
{
    bool ok = true;
    for (int k = 0; k < userMusicCount; ++k)
        ok = ok && melodyStates[k] != MSerror;
    if (Grid->RowCount() == noteRowCount)
        setCellError(labelMarkCol, rowStandard, QString(), !ok);
    return ok;
}

// With no image there is nothing to object to. Ring tone 0 is left out of the first loop, so it is
// judged by its state alone, which is worked out again here along with the others.
bool TmusicGridFrame::testParams()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return true;
    bool valid = true;
    for (int k = 1; k < userMusicCount; ++k)
        if (image->getUserMusicEnabled(k) && !isUserMusicValid(image->getUserMusic(k)))
            valid = false;
    visuGridSetParams();
    return visuGridTestParams() && valid;
}

void TmusicGridFrame::visuGridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect)
{
    if (ACol < overviewFirstCol) {
        painter.fillRect(rect, Qt::white);
        return;
    }
    const int melody = ACol - overviewFirstCol;
    const bool selected = melody == FSelectedMelody;
    if (ARow == overviewTitleRow) {
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The ring tone of text messages carries a text the search finds.
        const bool hit = melody == 0 && setSearchHitStyle(painter, visuGrid->Cells(ACol, ARow));
        painter.fillRect(rect, hit ? searchHitBackground() : colorFromBGR(mainColour));
        painter.drawText(rect, Qt::AlignCenter, visuGrid->Cells(ACol, ARow));
    } else {
        painter.fillRect(rect, Qt::white);
        const int state = melody < userMusicCount ? melodyStates[melody] : MSstd;
        const QImage picture = musicStatePicture(state, 16);
        painter.drawImage(rect.center().x() - picture.width() / 2 + 1, rect.center().y() - picture.height() / 2 + 1,
                          picture);
    }
    // Each of the two cells draws its own frame, moved inwards by one pixel so that the two-pixel
    // pen stays within the cell.
    if (selected) {
        painter.setPen(QPen(Qt::blue, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
    }
}

// -------------------------------------------------------------- drawing

void TmusicGridFrame::drawButton(QPainter &painter, const QRect &rect, bool play, bool enabled)
{
    const QRect glyph(rect.center().x() - 10, rect.center().y() - 10, 20, 20);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? (play ? QColor(30, 140, 60) : QColor(200, 40, 40)) : QColor(180, 180, 180));
    if (play) {
        QPainterPath path;
        path.moveTo(glyph.topLeft());
        path.lineTo(glyph.right(), glyph.center().y());
        path.lineTo(glyph.bottomLeft());
        path.closeSubpath();
        painter.drawPath(path);
    } else {
        painter.drawRect(glyph.adjusted(2, 2, -2, -2));
    }
    // Switched off again because the caller's painter goes on to draw other cells.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// Handles the titles, then the ticks and buttons, then the notes, each part returning when done.
// Until the grid has its note layout, and for columns beyond lastCol, the base draws.
void TmusicGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    if (Grid->RowCount() != noteRowCount || ACol >= lastCol) {
        TStringGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    QRect area = rect;
    const int merged = Grid->mergedUnfixedCells(ACol, ARow);
    if (merged >= 0)
        area = Grid->getMergedUnfixedCellsRect(merged, 0);
    const bool error = isCellInError(ACol, ARow);
    if (ARow == rowTitles) {
        painter.fillRect(area, colorFromBGR(mainColour));
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        QString text = Grid->Cells(ACol, ARow);
        // Tested before the unit is added, so the search compares the title alone.
        if (setSearchHitStyle(painter, text))
            painter.fillRect(area, searchHitBackground());
        if (noteField(ACol) == fieldDuration)
            text += QLatin1Char('\n') + durationUnit;
        painter.drawText(area, Qt::AlignCenter, text);
        return;
    }
    if (isTickRow(ARow)) {
        // Every cell of a merged area paints the whole area as its top row.
        const int row = merged >= 0 ? Grid->mergeUnfixedCellsArray()[merged][1] : ARow;
        const bool labelInError = ACol < checkCol && isCellInError(labelMarkCol, row);
        // Each cell of a merged area takes its text and state from one column of that area, so
        // they all paint the same picture whichever is drawn last.
        const int col = ACol < checkCol       ? labelCol
                        : ACol <= checkLastCol ? checkCol
                        : ACol <= playCol      ? playCol
                                               : stopCol;
        const bool disabled = isMusicCellDisabled(col, row);
        painter.fillRect(area, disabled ? colorFromBGR(FDisabledColor) : labelInError ? colorFromBGR(clRed) : Qt::white);
        if (ACol < checkCol) {
            painter.setPen(labelInError ? Qt::white : Qt::black);
            setSearchHitStyle(painter, Grid->Cells(labelCol, row), labelInError);
            painter.drawText(area.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, Grid->Cells(labelCol, row));
        } else if (ACol <= checkLastCol) {
            if (!disabled && (row == rowStandard || veskRows()))
                Grid->DrawBooleanCell(area, okImage, noOkImage, !Grid->Cells(checkCol, row).isEmpty());
        } else {
            drawButton(painter, area, ACol <= playCol, !disabled);
        }
        return;
    }
    const bool disabled = isMusicCellDisabled(ACol, ARow);
    if (noteField(ACol) == fieldNumber) {
        painter.fillRect(area, QColor(225, 225, 225));
        painter.setPen(Qt::darkGray);
        painter.drawText(area, Qt::AlignCenter, Grid->Cells(ACol, ARow));
        return;
    }
    // Nothing is written on a disabled cell, which hides the texts left behind the end note.
    if (disabled) {
        painter.fillRect(area, colorFromBGR(FDisabledColor));
        return;
    }
    painter.fillRect(area, error ? colorFromBGR(clRed) : Qt::white);
    painter.setPen(error ? Qt::white : Qt::black);
    painter.drawText(area, Qt::AlignCenter, noteCellText(ACol, ARow));
}

QString TmusicGridFrame::noteCellText(int ACol, int ARow) const
{
    if (!isNoteRow(ARow) || ACol < 0 || ACol >= lastCol)
        return QString();
    const TNoteField field = noteField(ACol);
    if (field != fieldNumber && isMusicCellDisabled(ACol, ARow))
        return QString();
    QString text = Grid->Cells(ACol, ARow);
    if (field == fieldValue && !text.isEmpty()) {
        const int value = text.toInt();
        // The four bits allow 14 and 15, which have no name and show as "?" on a cell that
        // readMelody has marked.
        text = value >= 0 && value < notesNamesStrings.size() ? notesNamesStrings[value] : QStringLiteral("?");
    }
    return text;
}

QString TmusicGridFrame::GridShowHint(int ACol, int ARow)
{
    if (isTickRow(ARow)) {
        if (ACol == playCol || ACol == playFirstCol)
            return getApplicationString(165);
        if (ACol == stopCol || ACol == stopFirstCol)
            return getApplicationString(164);
        return QString();
    }
    if (!isCellInError(ACol, ARow))
        return QString();
    switch (noteField(ACol)) {
    case fieldValue:
        // The first note has a text of its own because it can be wrong in one more way: by being
        // the end note.
        return QPoint(ACol, ARow) == noteCell(1) ? getApplicationString(287) : getApplicationString(56);
    case fieldOctave:
        return formatText(getApplicationString(55), {qint64(octaveFromOne() ? 1 : 0), qint64(maxOctave), QString(), QString()});
    case fieldDuration:
        return formatText(getApplicationString(55), {qint64(1), qint64(255), QString(), QString()});
    default:
        return QString();
    }
}

// ------------------------------------------------------------ legend

TmusicHelpForm *TmusicGridFrame::buildLegend(bool show)
{
    auto *legend = openNewLegend<TmusicHelpForm>();
    fillLegend(*legend, musicStatePictures(), [this](int k) { return stateTexts[k]; }, show);
    return legend;
}

QWidget *TmusicGridFrame::getHelpFormForSearchingText()
{
    return legendForSearch([this] { return buildLegend(false); });
}

void TmusicGridFrame::hideEvent(QHideEvent *event)
{
    // The legend does not outlive the page's display; hiding the page closes it.
    closeLegendOf<TmusicHelpForm>(this);
    TStringGridFrame::hideEvent(event);
}

// ---------------------------------------------------------- language

void TmusicGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    takeOwnTextsFromLanguage();
    setTitle(getApplicationString(154));
    initMusicTexts();
}

void TmusicGridFrame::getWithOutListForMultilanguage(QStringList *list)
{
    TStringGridFrame::getWithOutListForMultilanguage(list);
    *list << QStringLiteral("valuesListBox") << QStringLiteral("Panel1") << QStringLiteral("visuGrid")
          << QStringLiteral("panelCaption");
}

// The short tick's label is offered only where that tick exists, so the search cannot find a text
// the page does not show.
void TmusicGridFrame::initStringlistForTextSearch(QStringList &list)
{
    TStringGridFrame::initStringlistForTextSearch(list);
    list << typeIdentTexts[1] << stateTexts[0] << stateTexts[1] << stateTexts[2] << constStrings[5];
    if (veskRows())
        list << constStrings[4];
    list << constStrings[0] << constStrings[1] << constStrings[2];
}
