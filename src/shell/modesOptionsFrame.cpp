/*
 * Builds a page with two linked grids: the offered models on one side, the feature switches of the
 * chosen model on the other. Choosing a model loads its stored options into optionsEnCours, fills
 * the switch cells with the opposite of each field and hides the rows that do not apply to that
 * model. Clicks on switches change the cell and the working copy together and set optionsModified,
 * while a click on an offer is written at once. askSaveModeOptions is the step that turns the
 * working copy into stored options, so it has to run before selectedSoftMode or optionsEnCours
 * moves on to another model. Row numbers tie the rule table, the labels and TparamsRow together,
 * so the three must keep the same order.
 */
#include "modesOptionsFrame.h"

#include "mainDataModule.h"
#include "shell/commandGlyphs.h"

#include "controls/JOVGroupBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/StringsMemory.h"
#include "controls/colors.h"
#include "controls/multilanguage.h"
#include "pages/base/currentLanguage.h"
#include "pages/base/messageForm.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <utility>

namespace {

constexpr int gridTop = 17;
constexpr int gridLeft = 3;
constexpr int groupMargin = 10;
constexpr int offerColWidth = 56;
constexpr int markerColWidth = 18;
constexpr int switchColWidth = 56;
// Blue comes first: 0xF0CAA6 is blue F0, green CA, red A6, hence the light blue behind the
// selected name.
constexpr TColor skyBlue = 0xF0CAA6; // $BBGGRR

bool in(TSoftModeSet set, int model) { return inSoftModeSet(set, model); }

// What the shown rules of the switch rows look at.
struct TrowContext {
    // Already brought into range by contextOf, so the rules can use it as an index or a set member
    // without checking again.
    int m;
    bool ff;
    bool vorlo3;
    bool vorlow;
};

// Ties a switch row to the option field it edits and to the rule that shows it. The rules are
// lambdas without captures, which is what lets them convert to plain function pointers; anything
// they need must come from TrowContext or from globals.
struct TparamRowDef {
    bool TModesOptions::*field;
    bool (*shown)(const TrowContext &);
};

// Row 8 (geofencing) is decided after row 7 by showModeOptions.
const std::array<TparamRowDef, TmodesOptionsFrame::paramsRowCount> &paramRows()
{
    // Position is the row number, so entries must follow TparamsRow exactly. An entry left out
    // would still compile, leaving null pointers at the end of the array that showModeOptions
    // would then use. noPTI stands twice, in rowPTI and rowIotPTI, because different models show
    // it at different places.
    static const std::array<TparamRowDef, TmodesOptionsFrame::paramsRowCount> rows = {{
        {&TModesOptions::noFastGroupCall,
         [](const TrowContext &c) { return !c.ff && !globalOptions[goNoFastGroupCall] && in(fastGroupCallModels, c.m); }},
        {&TModesOptions::noMultiCentre, [](const TrowContext &c) { return c.vorlo3 || in(multiCentreModels, c.m); }},
        {&TModesOptions::noCradleSignalMode, [](const TrowContext &c) { return in(cradleSignallingModels, c.m); }},
        {&TModesOptions::noUserMusics, [](const TrowContext &c) { return c.m != SMVorlo3r1 && c.m != SMVorloButton; }},
        {&TModesOptions::noPTI,
         [](const TrowContext &c) { return !c.ff && c.m != SMVorloVeskFAS && (in(ptiConfigModels, c.m) || c.vorlo3); }},
        {&TModesOptions::noSysSurvey, [](const TrowContext &c) { return c.vorlow && !c.ff && c.m != SMVorloWFlex && c.m != SMVorloButton; }},
        {&TModesOptions::noRetrans, [](const TrowContext &c) { return !globalOptions[goNoRetrans] && c.m != SMVorloButton; }},
        {&TModesOptions::noGPS, [](const TrowContext &c) { return c.vorlo3 || in(multiCentreModels, c.m); }},
        {&TModesOptions::noGeofencing, [](const TrowContext &c) { return !in(iotModels, c.m); }},
        {&TModesOptions::noGPRSsendMessages, [](const TrowContext &c) { return c.vorlo3; }},
        {&TModesOptions::noSendSMS, [](const TrowContext &c) { return !c.ff && c.vorlo3; }},
        {&TModesOptions::noAffPinCode, [](const TrowContext &c) { return !c.ff && c.vorlo3; }},
        {&TModesOptions::noBluetooth, [](const TrowContext &c) { return in(radioModels, c.m); }},
        {&TModesOptions::noPocsag, [](const TrowContext &c) { return in(pocsagRowModels, c.m); }},
        {&TModesOptions::noVeskTX, [](const TrowContext &c) { return in(transmitterRowModels, c.m); }},
        {&TModesOptions::noLora, [](const TrowContext &c) { return in(radioModels, c.m); }},
        {&TModesOptions::noPTI, [](const TrowContext &c) { return in(radioModels, c.m) && !c.ff; }},
        {&TModesOptions::noProfiles, [](const TrowContext &c) { return !globalOptions[goNoProfiles] && c.m != SMVorloButton; }},
        {&TModesOptions::noTextFilters,
         [](const TrowContext &c) { return !globalOptions[goNoTextFilters] && c.m >= SMVorloWP128 && c.m != SMVorloButton; }},
        {&TModesOptions::noAutoTracking, [](const TrowContext &c) { return c.m == SMVorloIOT; }},
    }};
    return rows;
}

TrowContext contextOf(int model)
{
    // A number outside 0..softModeCount-1 becomes model 0, because softModeE2PModes is indexed
    // with it just below.
    const int m = model >= 0 && model < softModeCount ? model : 0;
    return {m, globalOptions[goFrenchFiremen], softModeE2PModes[m] == modeVorlo3, softModeE2PModes[m] == modeVorlow};
}

QString optionsText(int index) { return getApplicationString(index); }

// Replaces each "%s" in the application text with the value; a text without the placeholder comes
// back unchanged.
QString optionsFormatted(int index, const QString &value)
{
    QString text = optionsText(index);
    text.replace(QStringLiteral("%s"), value);
    return text;
}

// The pictures drawn in the switch cells: a green tick (shown), a red cross
// (hidden), their greyed forms, and the selection marker.
QPixmap switchPicture(bool on, bool greyed)
{
    // 50 by 20 pixels, so that the picture fits the 56-pixel offer and switch columns with 3
    // pixels to spare on either side.
    QPixmap picture(50, 20);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Grey wins over green and red, so a greyed switch still tells on from off by its shape, tick
    // or cross.
    const QColor colour = greyed ? QColor(Qt::gray) : on ? QColor(0, 150, 0) : QColor(200, 0, 0);
    p.setPen(QPen(colour, 3));
    if (on)
        p.drawPolyline(QPolygon({QPoint(17, 10), QPoint(23, 16), QPoint(33, 4)}));
    else {
        p.drawLine(19, 4, 31, 16);
        p.drawLine(31, 4, 19, 16);
    }
    return picture;
}

QPixmap markerPicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colorFromBGR(13071105));
    p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(12, 8), QPoint(4, 14)}));
    return picture;
}

} // namespace

// The order of the steps matters. Both group boxes must exist before buildModesGrid, since
// layoutGroups measures them both, and initCheckBoxesCaption must fill paramsLabels before
// buildParamsGrid, which takes its row count from them. The labels in turn need FHost.sheetsNames,
// set in the initialiser list.
TmodesOptionsFrame::TmodesOptionsFrame(QWidget *owner, TmainDataModule &dataModule, TmodesOptionsHost host)
    : TmenuFrame(owner), FDataModule(dataModule), FHost(std::move(host))
{
    setObjectName(QStringLiteral("modesOptionsFrame"));
    okImage = switchPicture(true, false);
    noOkImage = switchPicture(false, false);
    disabledOkImage = switchPicture(true, true);
    DisabledNoOkImage = switchPicture(false, true);
    indexImage = markerPicture();

    modesOptionsQuitBtn = new TJOVSpeedButton(helpPanel);
    modesOptionsQuitBtn->setObjectName(QStringLiteral("modesOptionsQuitBtn"));
    modesOptionsQuitBtn->setText(QStringLiteral("Quitter les options"));
    modesOptionsQuitBtn->Layout = TButtonLayout::blGlyphTop;
    modesOptionsQuitBtn->setAutoRaise(true);
    modesOptionsQuitBtn->setCursor(Qt::PointingHandCursor);
    // The page's head shows the options command's picture, the quit button
    // the quit command's above its text.
    modesOptionsQuitBtn->setGlyph(commandPicture("exitAction", 32));
    headerImage->setPixmap(QPixmap::fromImage(commandPicture("modesOptionsAction", 64)));
    headerImage->setGeometry(8, (helpPanel->height() - 64) / 2, 64, 64);
    titleLabel->move(headerImage->geometry().right() + 12, titleLabel->y());
    connect(modesOptionsQuitBtn, &QToolButton::clicked, this, [this] { modesOptionsQuitBtnClick(); });

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    FContent = new QWidget;
    ScrollBox1->setWidget(FContent);
    // The content keeps the size given by layoutGroups; scroll bars appear when the page area is
    // smaller than that.
    ScrollBox1->setWidgetResizable(false);

    SelectModeGroupBox = new TJOVGroupBox(FContent);
    SelectModeGroupBox->setObjectName(QStringLiteral("SelectModeGroupBox"));
    SelectModeGroupBox->setTitle(QStringLiteral("Modes de fonctionnement visibles"));
    SelectModeGroupBox->setGeometry(12, 8, 420, 100);
    modesGrid = new TJOVStringGrid(SelectModeGroupBox);
    modesGrid->setObjectName(QStringLiteral("modesGrid"));

    modeOPtionsGroupBox = new TJOVGroupBox(FContent);
    modeOPtionsGroupBox->setObjectName(QStringLiteral("modeOPtionsGroupBox"));
    // The title is a placeholder until showModeOptions puts the model's name in it.
    modeOPtionsGroupBox->setTitle(QStringLiteral("Paramètres visibles pour le mode \"%s\""));
    modeOPtionsGroupBox->setGeometry(450, 8, 520, 100);
    paramsGrid = new TJOVStringGrid(modeOPtionsGroupBox);
    paramsGrid->setObjectName(QStringLiteral("paramsGrid"));

    // Holds the switch captions in row order; it is filled by initCheckBoxesCaption and copied
    // into column 1 of paramsGrid.
    paramsLabels = new TStringsMemory(this);
    paramsLabels->setObjectName(QStringLiteral("paramsLabels"));

    // Both grids are sized to their rows and have no scroll bars of their own, so that ScrollBox1
    // scrolls the two groups together.
    for (TJOVStringGrid *grid : {modesGrid, paramsGrid}) {
        grid->setFixedRows(0);
        grid->setFixedCols(0);
        // The keys' cell framed while the grid has the focus.
        grid->setOptions(goDrawFocusSelected);
        // The cells are painted by the OnDrawCell handlers set below, which fill the background as
        // well as the content.
        grid->setDefaultDrawing(false);
        grid->setGridLineWidth(0);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setFrameShape(QFrame::NoFrame);
    }
    modesGrid->GradientEndColor = skyBlue;
    modesGrid->OnDrawCell = [this](TJOVStringGrid *, int col, int row, QPainter &p, const QRect &rect, TGridDrawState state) {
        modesGridDrawCell(col, row, p, rect, state);
    };
    modesGrid->OnSelectCell = [this](TJOVStringGrid *, int col, int row, bool &canSelect) {
        modesGridSelectCell(col, row, canSelect);
    };
    paramsGrid->OnDrawCell = [this](TJOVStringGrid *, int col, int row, QPainter &p, const QRect &rect, TGridDrawState) {
        paramsGridDrawCell(col, row, p, rect);
    };
    paramsGrid->OnSelectCell = [this](TJOVStringGrid *, int col, int row, bool &canSelect) {
        paramsGridSelectCell(col, row, canSelect);
    };
    paramsGrid->OnGetDisabledCells = [this](TJOVStringGrid *, int col, int row, bool &disabled) {
        paramsGridGetDisabledCells(col, row, disabled);
    };
    // The cells that act: a model's offer and its name; a feature's switch
    // (its label acts for it).
    modesGrid->OnGetSelectableCells = [this](TJOVStringGrid *, int col, int row, bool &value) {
        // An empty model number marks the filler row that buildModesGrid leaves when no model is
        // listed; it must not be selectable.
        value = (col == colOffer || col == colName) && row >= 0 && row < modesGrid->RowCount()
                && !modesGrid->Cells(colModel, row).isEmpty();
    };
    paramsGrid->OnGetSelectableCells = [](TJOVStringGrid *, int col, int, bool &value) { value = col == 0; };

    // Shown, the page gives the keys to the models' grid.
    setFocusProxy(modesGrid);
    // Labels first, then the grids: buildParamsGrid creates one row for each label found here.
    initCheckBoxesCaption();
    optionsModified = false;
    initModeOPtionsGroupBoxEnCours = false;
    buildModesGrid();
    buildParamsGrid();
    if (owner)
        owner->installEventFilter(this);
}

// loadLanguage comes after construction because it rewrites cells of paramsGrid, and the title
// comes after loadLanguage so that the command's caption is the one that stays. If the command is
// not found, the title is left as it was.
TmodesOptionsFrame *TmodesOptionsFrame::createFrame(QWidget *owner, TmainDataModule &dataModule, TmodesOptionsHost host)
{
    auto *frame = new TmodesOptionsFrame(owner, dataModule, std::move(host));
    frame->loadLanguage(currentLanguageFileName());
    if (QAction *command = dataModule.action(QStringLiteral("modesOptionsAction")))
        frame->titleLabel->setText(command->text());
    frame->titleLabel->adjustSize();
    return frame;
}

// ------------------------------------------------------------------ building

void TmodesOptionsFrame::buildModesGrid()
{
    const bool ff = globalOptions[goFrenchFiremen];
    // Accepted models in menu order, each once.
    QList<int> listed;
    const auto &modeActions = FDataModule.modeActions();
    for (QAction *entry : FDataModule.modeMenuTopLevel()) {
        // A menu entry may stand for a command held in its "command" property; otherwise the entry
        // itself counts, provided it is one of the mode actions. Without the property the cast
        // gives null, and entries that lead to no mode action are skipped.
        QAction *command = qobject_cast<QAction *>(entry->property("command").value<QObject *>());
        if (!command && std::find(modeActions.begin(), modeActions.end(), entry) != modeActions.end())
            command = entry;
        if (!command || std::find(modeActions.begin(), modeActions.end(), command) == modeActions.end())
            continue;
        const int model = TmainDataModule::tag(command);
        // The range test must stay first: offeredModes is indexed with the model right after it.
        // The last test drops a model that the menu reaches twice.
        if (model < 0 || model >= softModeCount || !offeredModes[model] || in(neverOfferedModels, model)
            || (ff && !isModeAllowedInFrenchFiremen(model)) || listed.contains(model))
            continue;
        listed << model;
    }

    modesGrid->setColCount(4);
    // At least one row even when nothing is listed. That row keeps an empty colModel cell after
    // clearCells, which is how the other methods recognise it.
    modesGrid->setRowCount(std::max<int>(1, int(listed.size())));
    modesGrid->clearCells();
    for (int row = 0; row < int(listed.size()); ++row) {
        const int model = listed[row];
        modesGrid->setCells(colName, row, FDataModule.vorloName(model));
        modesGrid->setBooleanCell(colOffer, row, modesOptions[model].visible);
        // Kept as text in the hidden column; rowSoftMode turns it back into a number.
        modesGrid->setCells(colModel, row, QString::number(model));
        modesGrid->setBooleanCell(colMarker, row, false);
    }
    modesGrid->move(gridLeft, gridTop);
    modesGrid->setColWidths(colModel, -1);
    modesGrid->setColWidths(colOffer, offerColWidth);
    modesGrid->setColWidths(colMarker, markerColWidth);
    modesGrid->resize(SelectModeGroupBox->width() - 6, modesGrid->RowCount() * modesGrid->DefaultRowHeight() + 5);
    // The name takes what is left of the grid: with a group 420 wide the grid is 414, so 414 - 56
    // - 18 = 340.
    modesGrid->setColWidths(colName, modesGrid->width() - offerColWidth - markerColWidth);
    SelectModeGroupBox->resize(SelectModeGroupBox->width(), gridTop + modesGrid->height() + groupMargin);
    layoutGroups();
}

void TmodesOptionsFrame::buildParamsGrid()
{
    paramsGrid->move(gridLeft, gridTop);
    // The width is set before the columns because the label column is derived from it: 520 - 6 =
    // 514, less 56 for the switch, leaves 458.
    paramsGrid->resize(modeOPtionsGroupBox->width() - 6, paramsGrid->height());
    paramsGrid->setColCount(2);
    paramsGrid->setColWidths(0, switchColWidth);
    paramsGrid->setColWidths(1, paramsGrid->width() - switchColWidth);
    const QStringList &labels = paramsLabels->contenu();
    // This count has to equal paramsRowCount, as showModeOptions addresses that many rows.
    paramsGrid->setRowCount(int(labels.size()));
    for (int row = 0; row < int(labels.size()); ++row) {
        paramsGrid->setCells(1, row, labels[row]);
        // Ticked for the time being; showModeOptions loads the real values.
        paramsGrid->setBooleanCell(0, row, true);
    }
    paramsGrid->resize(paramsGrid->width(), paramsGrid->RowCount() * paramsGrid->DefaultRowHeight() + 5);
    modeOPtionsGroupBox->resize(modeOPtionsGroupBox->width(), gridTop + paramsGrid->height() + groupMargin);
    layoutGroups();
}

void TmodesOptionsFrame::layoutGroups()
{
    // The taller group decides the height. Horizontally the right edge of the second group counts:
    // 450 + 520 - 1 = 969, plus 12 gives a content width of 981.
    const int bottom = std::max(SelectModeGroupBox->geometry().bottom(), modeOPtionsGroupBox->geometry().bottom());
    FContent->resize(modeOPtionsGroupBox->geometry().right() + 12, bottom + 12);
}

void TmodesOptionsFrame::resizeEvent(QResizeEvent *event)
{
    TmenuFrame::resizeEvent(event);
    const int top = helpPanel->height();
    // The scroll area takes what the head panel leaves; the height stops at 0 when the page is
    // lower than the panel.
    ScrollBox1->setGeometry(0, top, width(), std::max(0, height() - top));
    placeQuitButton();
}

// Run on each resize and after a language change, since both the page width and the caption affect
// the result. On a page 800 wide, a caption of 90 pixels gives 98, raised to 120, and x = 670; a
// caption of 140 gives 148 and x = 642.
void TmodesOptionsFrame::placeQuitButton()
{
    // At the head's right, as wide as its caption needs, 120 pixels at least.
    const int quitWidth = std::max(120, modesOptionsQuitBtn->fontMetrics().horizontalAdvance(modesOptionsQuitBtn->text()) + 8);
    modesOptionsQuitBtn->setGeometry(std::max(0, width() - quitWidth - 10), 8, quitWidth, 80);
}

// The constructor installs this filter on the owner. The event is then passed to the base class,
// so the owner's resize is not consumed here.
bool TmodesOptionsFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Client-aligned in the page area.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget *>(watched)->rect());
    return TmenuFrame::eventFilter(watched, event);
}

// Rebuilds the captions from the current texts, in the order of TparamsRow. Adding or moving a row
// means changing the enum, paramRows and this list together.
void TmodesOptionsFrame::initCheckBoxesCaption()
{
    // Gives a page's name without its leading '@' signs, so "@@Data" becomes "Data". A slot beyond
    // the host's list gives an empty name instead of reading past the end.
    const auto page = [this](int slot) {
        QString name = slot < FHost.sheetsNames.size() ? FHost.sheetsNames[slot] : QString();
        while (name.startsWith(u'@'))
            name.remove(0, 1);
        return name;
    };
    const QString join = QStringLiteral(" : ");
    const QString configuration = page(1);
    const QString gps = page(14);
    const QString data = page(15);
    QAction *geofencing = FDataModule.action(QStringLiteral("geofencingAction"));
    QStringList labels;
    // Text 155 is used twice, for the two rows that edit noPTI: with the configuration page's name
    // in rowPTI, alone in rowIotPTI.
    labels << optionsText(30) << optionsText(152) << configuration + join + optionsText(153) << configuration + join + optionsText(154)
           << configuration + join + optionsText(155) << configuration + join + optionsText(156) << configuration + join + optionsText(33)
           << gps << gps + join + (geofencing ? geofencing->text() : QStringLiteral("Geofencing"))
           << data + join + optionsText(244) << data + join + optionsText(157) << data + join + optionsText(158) << QStringLiteral("Bluetooth")
           << QStringLiteral("POCSAG") << optionsFormatted(221, QStringLiteral("(POCSAG, SIGFOX, LoRa ...)"))
           << QStringLiteral("LoRa") << optionsText(155) << page(42) << page(44) << optionsText(469);
    paramsLabels->contenu().clear();
    paramsLabels->setContenu(labels);
}

// ------------------------------------------------------------------ models

int TmodesOptionsFrame::rowSoftMode(int row) const
{
    bool ok = false;
    const int model = modesGrid->Cells(colModel, row).toInt(&ok);
    // 0 is also a valid model number, so the result alone does not tell an empty row from model 0;
    // callers that need the difference test the colModel cell first.
    return ok && model >= 0 && model < softModeCount ? model : 0;
}

int TmodesOptionsFrame::rowOfSoftMode(int model) const
{
    // Without the test for an empty cell, a search for model 0 would find the filler row.
    for (int row = 0; row < modesGrid->RowCount(); ++row)
        if (!modesGrid->Cells(colModel, row).isEmpty() && rowSoftMode(row) == model)
            return row;
    return -1;
}

// A row outside the grid sets nothing, but the grid is repainted all the same.
void TmodesOptionsFrame::setMarker(int row, bool on)
{
    if (row >= 0 && row < modesGrid->RowCount())
        modesGrid->setBooleanCell(colMarker, row, on);
    modesGrid->viewport()->update();
}

// The marker goes with the chosen model alone, wherever the keys were.
void TmodesOptionsFrame::clearMarkers()
{
    for (int row = 0; row < modesGrid->RowCount(); ++row)
        modesGrid->setBooleanCell(colMarker, row, false);
    modesGrid->viewport()->update();
}

// Brings the page to the given model without asking about pending edits: the working copy is read
// again and the modified flag cleared. The offers are refreshed from modesOptions. A model that is
// not listed leads to row 0 without a marker, and showModeOptions then makes that row's model the
// selected one.
void TmodesOptionsFrame::initSelectedSoftMode(TSoftMode model)
{
    for (int row = 0; row < modesGrid->RowCount(); ++row) {
        setMarker(row, false);
        if (!modesGrid->Cells(colModel, row).isEmpty())
            modesGrid->setBooleanCell(colOffer, row, modesOptions[rowSoftMode(row)].visible);
    }
    selectedSoftMode = model;
    int row = rowOfSoftMode(int(model));
    const bool found = row >= 0;
    if (!found)
        row = 0;
    {
        // The handler is taken out while the current cell moves. selectedSoftMode already names
        // the new model here, so running modesGridSelectCell with edits pending would offer to
        // store the old working copy under the new model. It must be put back afterwards or clicks
        // on models would do nothing.
        const auto handler = std::exchange(modesGrid->OnSelectCell, nullptr);
        modesGrid->setCurrent(colName, row);
        modesGrid->OnSelectCell = handler;
    }
    setMarker(row, found);
    showModeOptions(row);
    optionsModified = false;
}

// Loads the row's model into optionsEnCours and overwrites what was there, without looking at
// optionsModified. Pending edits must therefore be settled by the caller, as modesGridSelectCell
// does by asking and initSelectedSoftMode by dropping them.
void TmodesOptionsFrame::showModeOptions(int row)
{
    selectedSoftMode = TSoftMode(rowSoftMode(row));
    modeOPtionsGroupBox->setTitle(optionsFormatted(51, modesGrid->Cells(colName, row)));
    // While this is set, paramsGridSelectCell leaves the working copy and optionsModified alone,
    // so filling the grid does not count as an edit.
    initModeOPtionsGroupBoxEnCours = true;
    readModeOptions(int(selectedSoftMode), optionsEnCours);

    const auto &rows = paramRows();
    // The fields say "no", the cells say "yes": noGPS false gives a ticked GPS cell. This must
    // precede the visibility loop, which reads the GPS cell.
    for (int r = 0; r < paramsRowCount; ++r)
        paramsGrid->setBooleanCell(0, r, !(optionsEnCours.*rows[r].field));
    for (int r = 0; r < paramsRowCount; ++r)
        paramsGrid->setRowHeights(r, paramsGrid->DefaultRowHeight());
    const TrowContext context = contextOf(int(selectedSoftMode));
    int count = 0;
    for (int r = 0; r < paramsRowCount; ++r) {
        bool shown = rows[r].shown(context);
        // Geofencing depends on the result for GPS, whose height was set one pass earlier. With
        // noGPS true the GPS cell is clear, so this row is hidden whatever its own rule says.
        if (r == rowGeofencing)
            shown = shown && paramShown(rowGPS) && paramChecked(rowGPS);
        setModeOPtionsGroupBoxCheckBoxVisible(r, shown, count);
    }
    fitParamsGrid();
    initModeOPtionsGroupBoxEnCours = false;
}

// Shown rows have the default height and hidden ones 0, so the count times that height is exact.
// With 12 shown rows of 20 pixels the grid is 240 high and the group 17 + 240 + 10 = 267.
void TmodesOptionsFrame::fitParamsGrid()
{
    int count = 0;
    for (int r = 0; r < paramsGrid->RowCount(); ++r)
        count += paramShown(r) ? 1 : 0;
    paramsGrid->resize(paramsGrid->width(), count * paramsGrid->DefaultRowHeight());
    modeOPtionsGroupBox->resize(modeOPtionsGroupBox->width(), gridTop + paramsGrid->height() + groupMargin);
    layoutGroups();
    paramsGrid->viewport()->update();
}

// A hidden row stays in the grid with height 0, so row numbers keep matching TparamsRow. The
// height is also the one record of visibility, which paramShown reads back.
void TmodesOptionsFrame::setModeOPtionsGroupBoxCheckBoxVisible(int row, bool visible, int &count)
{
    if (visible) {
        paramsGrid->setRowHeights(row, paramsGrid->DefaultRowHeight());
        ++count;
    } else
        paramsGrid->setRowHeights(row, 0);
}

bool TmodesOptionsFrame::paramShown(int row) const
{
    // The bounds test comes first, so a row such as -1 counts as hidden.
    return row >= 0 && row < paramsGrid->RowCount() && paramsGrid->RowHeights(row) > 0;
}

// Does not check the row itself; the click and drawing handlers call paramShown before it.
bool TmodesOptionsFrame::paramChecked(int row) const
{
    return paramsGrid->getBooleanCell(0, row);
}

// Goes through the grid's own handler so that drawing, clicks and the grid apply one rule. The
// const_cast is needed because the handler is not const, though it writes nothing but its out
// parameter.
bool TmodesOptionsFrame::paramDisabled(int row) const
{
    bool disabled = false;
    const_cast<TmodesOptionsFrame *>(this)->paramsGridGetDisabledCells(0, row, disabled);
    return disabled;
}

// Settles pending edits of selectedSoftMode, so it must be called while that field and
// optionsEnCours still belong to the model being left. Without edits it returns without a
// question.
void TmodesOptionsFrame::askSaveModeOptions()
{
    if (!optionsModified)
        return;
    const int row = rowOfSoftMode(int(selectedSoftMode));
    // Cleared before the question, so the same edits are not asked about twice, whatever the
    // answer.
    optionsModified = false;
    if (row < 0)
        return;
    const QString text =
        optionsFormatted(53, modesGrid->Cells(colName, row)) + QStringLiteral("\r") + optionsText(54);
    if (showMessageForm(text, mtConfirmation, TMDbtn_NoBtn) != mrYes)
        return;
    const int model = int(selectedSoftMode);
    // The host is told true when the saved model is the one in use in the program, false for
    // another model; both callbacks must be present.
    if (FHost.setCurrentSoftModeModified && FHost.currentSoftMode)
        FHost.setCurrentSoftModeModified(FHost.currentSoftMode() == selectedSoftMode);
    // The record keeps its offer: that column is stored on its own.
    optionsEnCours.visible = modesOptions[model].visible;
    // The offer was copied from memory just above because it may have been toggled since the
    // working copy was loaded; the older value would undo that click.
    modesOptions[model] = optionsEnCours;
    writeModeOptions(model);
    // Merging follows the write, so the global switches affect the record in memory and not the
    // one just stored.
    mergeGlobalOptionsIntoMode(model);
}

// ------------------------------------------------------------------ events

void TmodesOptionsFrame::modesGridSelectCell(int col, int row, bool &canSelect)
{
    if (row < 0 || row >= modesGrid->RowCount() || modesGrid->Cells(colModel, row).isEmpty()) {
        canSelect = false;
        return;
    }
    // A click on the offer flips it and stores it immediately, without the question that the
    // switches need.
    if (col == colOffer) {
        clearMarkers();
        const bool visible = !modesGrid->getBooleanCell(colOffer, row);
        modesGrid->setBooleanCell(colOffer, row, visible);
        const int model = rowSoftMode(row);
        // Only the offer is stored: the model's switches as the settings
        // hold them, not as the global switches merge them in memory.
        TModesOptions stored;
        readModeOptions(model, stored);
        stored.visible = visible;
        // writeModeOptions is given just the model number, so the record to store is placed in
        // modesOptions for the length of the call. If noRetrans is false in the settings but true
        // in memory through a global switch, false is written and true is put back, with the new
        // offer added.
        const TModesOptions inForce = std::exchange(modesOptions[model], stored);
        writeModeOptions(model);
        modesOptions[model] = inForce;
        modesOptions[model].visible = visible;
        // Then the model is chosen as by a click on its name.
        canSelect = false;
        // Selecting the name cell leads back here through OnSelectCell with colName, and so to the
        // branch below, which settles the edits of the model being left.
        modesGrid->setCurrent(colName, row);
        return;
    }
    if (col == colName) {
        // First, before selectedSoftMode changes: the question and the saving both refer to the
        // old model.
        askSaveModeOptions();
        clearMarkers();
        selectedSoftMode = TSoftMode(rowSoftMode(row));
        setMarker(row, true);
        showModeOptions(row);
    }
}

// Greys a switch whose feature depends on another one. It reads the working copy and the cells, so
// the answer changes as the user clicks.
void TmodesOptionsFrame::paramsGridGetDisabledCells(int col, int row, bool &disabled)
{
    (void)col;
    const int m = int(selectedSoftMode);
    switch (row) {
    // The first matching case decides: modeVorlo3 models tie PTI to the GPRS messages, IoT models
    // leave this row enabled, and the others tie it to noVeskTX.
    case rowPTI:
        if (softModeE2PModes[m] == modeVorlo3)
            disabled = optionsEnCours.noGPRSsendMessages;
        else if (in(iotModels, m))
            disabled = false;
        else
            disabled = optionsEnCours.noVeskTX;
        break;
    // POCSAG and LoRa lock each other. With LoRa unticked the POCSAG switch is greyed, so clicks
    // cannot turn off the second of the two; LoRa has to be ticked again first.
    case rowPocsag: disabled = !paramChecked(rowLora); break;
    case rowLora: disabled = !paramChecked(rowPocsag); break;
    case rowIotPTI: disabled = in(iotModels, m) && optionsEnCours.noVeskTX; break;
    default: disabled = false; break;
    }
}

// Toggles a switch and carries the change into the working copy and the rows that depend on it.
// Hidden columns, hidden rows and greyed switches are refused before anything changes.
void TmodesOptionsFrame::paramsGridSelectCell(int col, int row, bool &canSelect)
{
    if (col < 0 || col >= paramsGrid->ColCount() || paramsGrid->ColWidths(col) <= 0 || !paramShown(row)
        || paramDisabled(row)) {
        canSelect = false;
        return;
    }
    // A click on the label acts for its switch, which becomes current.
    if (col != 0) {
        canSelect = false;
        paramsGrid->moveCurrentTo(0, row);
    }
    const bool old = paramChecked(row);
    paramsGrid->setBooleanCell(0, row, !old);
    if (row == rowGPS) {
        // Geofencing appears or disappears with GPS, under the same IoT exception as in paramRows.
        // Its own field is untouched, so its setting is still there when GPS is ticked again.
        paramsGrid->setRowHeights(rowGeofencing,
                                  !old && !in(iotModels, int(selectedSoftMode)) ? paramsGrid->DefaultRowHeight() : 0);
        // The grid takes the row it gains or loses.
        fitParamsGrid();
    }
    if (initModeOPtionsGroupBoxEnCours)
        return;
    // The cell now holds !old and the field is its opposite, hence old. Clicking a ticked GPS cell
    // clears the cell and sets noGPS to true.
    optionsEnCours.*paramRows()[row].field = old;
    const bool nowTrue = old;
    // Turning the GPRS messages off takes PTI with it, in the field and in the cell. Turning them
    // on again does not restore PTI, which the user must tick himself.
    if (row == rowGPRSsendMessages && nowTrue) {
        optionsEnCours.noPTI = true;
        paramsGrid->setBooleanCell(0, rowPTI, false);
    } else if (row == rowPocsag && nowTrue)
        optionsEnCours.noLora = false;
    else if (row == rowLora && nowTrue)
        optionsEnCours.noPocsag = false;
    else if (row == rowVeskTX && nowTrue) {
        optionsEnCours.noPTI = true;
        // noPTI has two rows, so the cell cleared is the one meant for this kind of model:
        // rowIotPTI for IoT models, rowPTI for the others.
        paramsGrid->setBooleanCell(0, in(iotModels, int(selectedSoftMode)) ? rowIotPTI : rowPTI, false);
    }
    // A full repaint, because this click may have greyed or freed other rows.
    paramsGrid->viewport()->update();
    optionsModified = true;
}

void TmodesOptionsFrame::modesOptionsQuitBtnClick()
{
    // Asked before closePage, while the page and its working copy are still in place.
    askSaveModeOptions();
    if (FHost.closePage)
        FHost.closePage();
}

// ------------------------------------------------------------------ drawing

void TmodesOptionsFrame::modesGridDrawCell(int col, int row, QPainter &p, const QRect &rect, int state)
{
    if (col == colModel)
        return;
    const QColor background = colorFromBGR(modesGrid->Color());
    if (col == colOffer || col == colMarker) {
        p.fillRect(rect, background);
        if (col == colOffer) {
            const QPixmap &picture = modesGrid->getBooleanCell(col, row) ? okImage : noOkImage;
            p.drawPixmap(rect.center() - QPoint(picture.width() / 2, picture.height() / 2), picture);
        } else if (modesGrid->getBooleanCell(col, row))
            p.drawPixmap(rect.center() - QPoint(indexImage.width() / 2, indexImage.height() / 2), indexImage);
        return;
    }
    QRect fill = rect;
    // Starts 4 pixels before the cell, so the highlight reaches beyond the text on its left. The
    // switch and marker columns have returned by now and keep the plain background.
    fill.setLeft(rect.left() - 4);
    p.fillRect(fill, (state & gdSelected) ? colorFromBGR(modesGrid->GradientEndColor) : background);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               modesGrid->Cells(col, row));
}

void TmodesOptionsFrame::paramsGridDrawCell(int col, int row, QPainter &p, const QRect &rect)
{
    // Filled before the test for hidden cells, so that a cell that draws nothing more still has
    // its background.
    p.fillRect(rect, colorFromBGR(paramsGrid->Color()));
    if (paramsGrid->ColWidths(col) <= 0 || !paramShown(row))
        return;
    const bool disabled = paramDisabled(row);
    if (col == 1) {
        p.setPen(disabled ? QColor(Qt::gray) : palette().color(QPalette::WindowText));
        p.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   paramsGrid->Cells(col, row));
        return;
    }
    const bool on = paramChecked(row);
    // The cell chooses tick or cross and the disabled state chooses colour or grey: ticked but
    // disabled gives the grey tick.
    const QPixmap &picture = disabled ? (on ? disabledOkImage : DisabledNoOkImage) : (on ? okImage : noOkImage);
    p.drawPixmap(rect.center() - QPoint(picture.width() / 2, picture.height() / 2), picture);
}

// ------------------------------------------------------------------ language

void TmodesOptionsFrame::saveStrings(QStringList *lines)
{
    if (!lines)
        return;
    // Names of components whose texts must stay out of the saved strings; the list comes from
    // getWithOutListForMultilanguage.
    QStringList without;
    getWithOutListForMultilanguage(&without);
    saveComponentStrings(this, lines, nullptr, &without);
}

void TmodesOptionsFrame::getWithOutListForMultilanguage(QStringList *list)
{
    TmenuFrame::getWithOutListForMultilanguage(list);
    // These texts are made at run time, from the model names and initCheckBoxesCaption, so saving
    // them as translatable strings would freeze one model's or one language's values.
    if (list)
        *list << modeOPtionsGroupBox->objectName() << modesGrid->objectName() << paramsLabels->objectName();
}

// Rewrites the label column alone; the switch cells and the working copy are not touched, so edits
// in progress survive a language change.
void TmodesOptionsFrame::loadLanguage(const QString &fileName)
{
    TmenuFrame::loadLanguage(fileName);
    initCheckBoxesCaption();
    // Bounded by both the grid's rows and the labels, so neither is read past its end if their
    // counts differ.
    for (int row = 0; row < paramsGrid->RowCount() && row < int(paramsLabels->contenu().size()); ++row)
        paramsGrid->setCells(1, row, paramsLabels->contenu()[row]);
    // The quit button's caption may have another width in the new language.
    placeQuitButton();
}
