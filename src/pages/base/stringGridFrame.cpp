#include "pages/base/stringGridFrame.h"

#include "controls/focusStyle.h"

#include "controls/ButtonedMemo.h"
#include "controls/CheckListBox.h"
#include "controls/JOVEdit.h"
#include "controls/JOVMemo.h"
#include "controls/JOVListBox.h"
#include "controls/JOVPopupMenu.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/StringsMemory.h"
#include "controls/VisuBitmap.h"
#include "controls/multilanguage.h"
#include "device/vorlo.h"
#include "pages/base/headerPicture.h"
#include "pages/base/helpFrame.h"
#include "pages/base/legendLinesForm.h"
#include "pages/base/listOnCell.h"
#include "pages/base/messageForm.h"
#include "services/shellUtils.h"
#include "texts/controlTexts.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QAction>
#include <memory>
#include <QFontMetrics>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTextEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace jov::pages;

const std::array<TColor, 8> ledColors = {0x000000, 0xFFA54A, 0x0000FF, 0x40FF00, 0xFFFFFF, 0xFFFF00, 0xFF80FF, 0x00FFFF};

namespace {

constexpr quint8 flagError = 0x80;
constexpr quint8 flagDisabled = 0x40;
constexpr quint8 kindBoolean = 1;
constexpr TColor titleColor = 13071105;
constexpr TColor errorColor = 0x0000FF;

// Gives the keyboard focus back to the grid when an in-place control that
// holds it is hidden (its key closed it, or the page did): the keys go on
// in the grid, never to the page's next button. A control that lost the
// focus first (a click elsewhere) leaves it where it went.
class TFocusBackToGrid : public QObject
{
public:
    TFocusBackToGrid(QWidget &control, TJOVStringGrid &grid) : QObject(&control), FGrid(&grid)
    {
        setObjectName(QStringLiteral("focusBackToGrid"));
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // (The hide event comes before Qt passes the focus on.)
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        auto *control = static_cast<QWidget *>(watched);
        QWidget *focused = QApplication::focusWidget();
        if (control->isHidden() && FGrid && FGrid->isVisible() && focused
            && (focused == control || control->isAncestorOf(focused)))
            FGrid->setFocus(Qt::OtherFocusReason);
        return false;
    }

private:
    QPointer<TJOVStringGrid> FGrid;
};

QString marker(int col)
{
    return QLatin1Char('-') + QString::number(col) + QLatin1Char('-');
}

const QString disabledMarker = QStringLiteral("-*-");

// The picture of the button that opens a page's legend: a legend sheet, a
// picture and its meaning on each line.
QImage legendButtonPicture()
{
    QImage picture(28, 28, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colorFromBGR(titleColor), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3.5, 1.5, 21, 25), 2, 2);
    for (int line = 0; line < 3; ++line) {
        const qreal y = 6 + line * 7;
        p.setPen(Qt::NoPen);
        p.setBrush(colorFromBGR(titleColor));
        p.drawRect(QRectF(7, y, 4, 4));
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        p.drawLine(QPointF(13.5, y + 2), QPointF(21, y + 2));
    }
    return picture;
}

QPixmap makeTickPicture(bool tick)
{
    QPixmap pixmap(16, tick ? 13 : 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (tick) {
        p.setPen(QPen(QColor(0, 140, 0), 2.5));
        p.drawPolyline(QPolygonF({QPointF(2, 7), QPointF(6, 11), QPointF(14, 2)}));
    } else {
        p.setPen(QPen(QColor(200, 0, 0), 2.5));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    }
    return pixmap;
}

} // namespace

void TStringGridFrame::setEditorColours(QWidget *editor, const QColor &background, const QColor &text)
{
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    editor->setPalette(palette);
}

void TStringGridFrame::markEditor(QWidget *editor, bool valid)
{
    FMarkedEditor = editor;
    FMarkedValid = valid;
    if (valid)
        setEditorColours(editor, getRowColor(ActiveCtrlCell.y()), Qt::black);
    else
        setEditorColours(editor, colorFromBGR(errorColor), Qt::white);
}

void TStringGridFrame::showEditorVerdict(QWidget *editor, const QString &hint)
{
    markEditor(editor, hint.isEmpty());
    // A carriage return in a hint starts a new line of its tip.
    editor->setToolTip(QString(hint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (hint.isEmpty())
        clearErrorSignal();
    else
        signalError(hint);
}

void TStringGridFrame::setMouseTrackingColours(TJOVListBox *list)
{
    jov::pages::setListHighlightColours(*list);
}

// ------------------------------------------------------- lists on cells

QSize TStringGridFrame::listSizeOf(const jov::pages::TListShape &shape, const TJOVListBox &list, int ACol) const
{
    return jov::pages::listSizeOf(shape, list, Grid->ColWidths(shape.widthCol >= 0 ? shape.widthCol : ACol));
}

void TStringGridFrame::openListOnCell(TJOVListBox *list, int ACol, int ARow, const jov::pages::TListShape &shape,
                                      int current)
{
    jov::pages::shapeListOnCell(*list, *Grid, ACol, shape);
    // A cell scrolled out of view is brought into it first: the list opens
    // on its cell, never where it was last placed.
    if (ARow >= Grid->FixedRows() && Grid->RowHeights(ARow) > 0 && Grid->CellRect(ACol, ARow).isEmpty())
        Grid->setTopRow(ARow);
    FOpenedList = list;
    FOpenedListShape = shape;
    showACtrlOnGrid(list, ACol, ARow, ACol, ARow, QString());
    jov::pages::keepListInView(*list, *Grid, ACol, ARow);
    list->setItemIndex(current);
    if (current >= 0 && current < list->count())
        list->scrollToItem(list->item(current));
    list->viewport()->update();
}

TJOVListBox *TStringGridFrame::openedList() const
{
    return qobject_cast<TJOVListBox *>(FOpenedList.data());
}

std::function<void(QPainter &, int, const QRect &)> TStringGridFrame::colourItems(int first, const QPixmap &none)
{
    return [first, none](QPainter &painter, int item, const QRect &rect) {
        const int colour = item + first;
        if (colour == 0) {
            painter.drawPixmap(rect.center().x() - none.width() / 2 + 1, rect.center().y() - none.height() / 2 + 1, none);
            return;
        }
        if (colour < 1 || colour >= int(ledColors.size()))
            return;
        const int eighth = rect.width() / 8;
        const QRect swatch(rect.left() + eighth, rect.top() + 2, 6 * eighth, rect.height() - 4);
        painter.fillRect(swatch, colorFromBGR(ledColors[colour]));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    };
}

void TStringGridFrame::fillColourCell(QPainter &painter, const QRect &cell, int colour)
{
    if (colour >= 1 && colour < int(ledColors.size()))
        painter.fillRect(cell.adjusted(2, 2, -2, -2), colorFromBGR(ledColors[colour]));
}

void TStringGridFrame::openColourList(int ACol, int ARow, int value, int first, const QPixmap &none,
                                      jov::pages::TListShape shape)
{
    if (!backLightColorsListBox)
        return;
    FColourFirst = first;
    backLightColorsListBox->clear();
    for (int colour = first; colour < int(ledColors.size()); ++colour)
        backLightColorsListBox->addItem(QString::number(colour));
    shape.drawItem = colourItems(first, none);
    shape.colourFirst = first;
    if (shape.minWidth == 0)
        shape.minWidth = 40;
    const int item = value - first;
    openListOnCell(backLightColorsListBox, ACol, ARow, shape,
                   item >= 0 && item < backLightColorsListBox->count() ? item : -1);
}

TStringGridFrame::TStringGridFrame(TPageHost &host, QWidget *owner)
    : QFrame(owner), FHost(host)
{
    // The program's style is in place before the page's controls are made:
    // a style changed under a combo box leaves its list on the old one.
    useFocusStyle();
    setObjectName(QStringLiteral("StringGridFrame"));
    // Its components belong to the page: the main window it is shown in
    // does not write them in its own language block (two pages may name a
    // component alike, and a reader would then pour both into the first).
    markComponentOwner(this);
    setVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    helpPanel = new QFrame(this);
    helpPanel->setObjectName(QStringLiteral("helpPanel"));
    helpPanel->setFixedHeight(97);
    helpPanel->setFrameShape(QFrame::NoFrame);
    headerImage = new QLabel(helpPanel);
    headerImage->setObjectName(QStringLiteral("headerImage"));
    headerImage->setGeometry(7, 16, 64, 64);
    headerImage->setPixmap(pageHeaderPicture());
    titleLabel = new QLabel(helpPanel);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->move(80, 16);
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPixelSize(19);
    titleLabel->setFont(titleFont);
    QPalette titlePalette = titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, colorFromBGR(titleColor));
    titleLabel->setPalette(titlePalette);
    documentHelpBtn = new TJOVSpeedButton(helpPanel);
    documentHelpBtn->setObjectName(QStringLiteral("documentHelpBtn"));
    documentHelpBtn->setGeometry(77, 44, 45, 36);
    documentHelpBtn->setCursor(Qt::PointingHandCursor);
    documentHelpBtn->setGlyph(legendButtonPicture());
    layout->addWidget(helpPanel);

    Grid = new TJOVStringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setFrameShape(QFrame::NoFrame);
    Grid->setColor(clWhite);
    Grid->setFixedColor(clWhite);
    Grid->setDefaultRowHeight(19);
    Grid->setDefaultDrawing(false);
    Grid->GradientStartColor = 16777073;
    Grid->GradientEndColor = 16777185;
    Grid->BoldGridLineColor = clBlack;
    layout->addWidget(Grid, 1);

    // Construction grid: 4 columns (the last hidden), 3 rows.
    Grid->setColCount(4);
    Grid->setRowCount(3);
    Grid->setColWidths(3, -1);
    Grid->setFixedCols(1);
    Grid->setFixedRows(1);
    Grid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goDrawFocusSelected | goRowSelect);

    Grid->OnDrawCell = [this](TJOVStringGrid *, int c, int r, QPainter &p, const QRect &rect, TGridDrawState s) {
        GridDrawCell(c, r, p, rect, s);
    };
    Grid->OnTopLeftChanged = [this](TJOVStringGrid *) { GridTopLeftChanged(); };
    Grid->OnMouseEnter = [this](TJOVStringGrid *) { GridMouseEnter(); };
    Grid->OnMouseWheelDown = [this](TJOVStringGrid *, Qt::KeyboardModifiers, QPoint) { return FrameMouseWheel(true); };
    Grid->OnMouseWheelUp = [this](TJOVStringGrid *, Qt::KeyboardModifiers, QPoint) { return FrameMouseWheel(false); };
    // The cell a press acted on at once (a row of the page's own whose
    // select ticks, runs or asks something and leaves nothing open): the
    // release that ends the same click does not act on it a second time.
    auto pressActed = std::make_shared<QPoint>(-1, -1);
    Grid->OnSelectCell = [this, pressActed](TJOVStringGrid *, int c, int r, bool &can) {
        *pressActed = QPoint(-1, -1);
        if (FSelectSuspended)
            return;
        // A cell the page's rules disable is never selected: no editor, no
        // tick, no focus frame on it. A group's header greyed with its rows
        // still folds.
        const bool header = r >= 0 && r < int(rowTable().size())
                            && rowTable()[size_t(r)].value.kind == jov::pages::TValueKind::Group;
        if (!header && Grid->getDisabledCell(c, r)) {
            hideActiveCtrl();
            can = false;
            return;
        }
        GridSelectCell(c, r, can);
        if (!FActiveCtrl || !FActiveCtrl->isVisible())
            *pressActed = QPoint(c, r);
        // A click that opened the editor or the list of another cell (a
        // label acting for its value) makes that cell current: the keys go
        // on from the cell that acted.
        if (FActiveCtrl && FActiveCtrl->isVisible() && ActiveCtrlCell.x() >= 0 && ActiveCtrlCell.y() >= 0) {
            const TGridRect hit = Grid->cellArea(c, r);
            const TGridRect at = Grid->cellArea(ActiveCtrlCell.x(), ActiveCtrlCell.y());
            if ((at.Left != hit.Left || at.Top != hit.Top) && Grid->isKeyTarget(at.Left, at.Top)) {
                Grid->moveCurrentTo(at.Left, at.Top);
                can = false;
            }
        }
    };
    Grid->OnClick = [this, pressActed](TJOVStringGrid *) {
        // A click on the current cell opens its editor again; a Boolean was
        // already toggled by the press that selected it, and so was a row
        // of the page's own that acts at once.  A click the page refused
        // left another cell current: it opens nothing.
        const QPoint acted = *pressActed;
        *pressActed = QPoint(-1, -1);
        if (Grid->Col() != Grid->LastMouseDownX || Grid->Row() != Grid->LastmouseDownY)
            return;
        const TValueDef *def = kitValueAt(Grid->Col(), Grid->Row());
        if (def && def->kind == TValueKind::Custom && acted == QPoint(Grid->Col(), Grid->Row()) && !FRows.empty()
            && cellRow(Grid->Col(), Grid->Row())->hooks.select)
            return;
        if (!FActiveCtrl && def && def->kind != TValueKind::Boolean)
            openKitEditor(Grid->Col(), Grid->Row());
    };
    Grid->OnKeyDown = [this](TJOVStringGrid *, int &key, Qt::KeyboardModifiers m) { GridKeyDown(key, m); };
    Grid->OnRowHidden = [this](TJOVStringGrid *, int r) { activeCtrlRowHidden(r); };
    Grid->OnTabOut = [this](TJOVStringGrid *, bool) {
        closeActiveCtrl();
        // An editor that would not close keeps the keys.
        return !(FActiveCtrl && FActiveCtrl->isVisible());
    };
    Grid->OnFixedCellClick = [this](TJOVStringGrid *, int c, int r) { GridFixedCellClick(c, r); };
    Grid->OnGetDisabledCells = [this](TJOVStringGrid *, int c, int r, bool &value) {
        value = kitCellDisabled(c, r);
    };
    Grid->OnGetSelectableCells = [this](TJOVStringGrid *, int c, int r, bool &value) {
        value = kitCellSelectable(c, r);
    };
    Grid->onShowHint = [this](TJOVStringGrid *, int c, int r) { return GridShowHint(c, r); };
    Grid->OnGetCellArea = [this](TJOVStringGrid *, int c, int r) { return valueCellArea(c, r); };
    Grid->OnGetBarRow = [this](TJOVStringGrid *, int r) { return groupBarFolds(r); };

    backLightColorsListBox = new TJOVListBox(Grid->viewport());
    backLightColorsListBox->setObjectName(QStringLiteral("backLightColorsListBox"));
    backLightColorsListBox->setStyle(TListBoxStyle::lbOwnerDrawFixed);
    backLightColorsListBox->setItemHeight(jov::pages::componentItemHeight(*backLightColorsListBox));
    setMouseTrackingColours(backLightColorsListBox);
    for (int i = 0; i < 8; ++i)
        backLightColorsListBox->addItem(QString::number(i));
    backLightColorsListBox->resize(52, 8 * backLightColorsListBox->ItemHeight() + 5);
    backLightColorsListBox->OnDrawItem = [this](TJOVListBox *, int index, QPainter &p, const QRect &rect, TOwnerDrawState) {
        backLightColorsListBoxDrawItem(p, index, rect);
    };
    backLightColorsListBox->OnClick = [this](TJOVListBox *) { backLightColorsListBoxClick(); };
    bindListKeys(backLightColorsListBox, [this] { backLightColorsListBoxClick(); });
    backLightColorsListBox->hide();

    valuesListBox = new TJOVListBox(Grid->viewport());
    valuesListBox->setObjectName(QStringLiteral("valuesListBox"));
    setMouseTrackingColours(valuesListBox);
    valuesListBox->setItemHeight(jov::pages::componentItemHeight(*valuesListBox));
    valuesListBox->OnClick = [this](TJOVListBox *) { valuesListBoxClick(); };
    bindListKeys(valuesListBox, [this] { valuesListBoxClick(); });
    valuesListBox->hide();

    textEditor = new TJOVEdit(Grid->viewport());
    textEditor->setObjectName(QStringLiteral("textEditor"));
    textEditor->setFrame(false);
    QFont editorFont(QStringLiteral("Tahoma"));
    editorFont.setPixelSize(13);
    textEditor->setFont(editorFont);
    textEditor->CharsLimittingOption().setIsLimitChars(true);
    textEditor->CharsLimittingOption().setIsCaseSensitive(true);
    textEditor->CharsLimittingOption().setIsCharValidating(true);
    textEditor->setInsideHelpActive(true);
    textEditor->setInsideHelpText(getApplicationString(5));
    textEditor->setInsideHelpFontColor(clGray);
    textEditor->OnChange = [this](QWidget *) { textEditorChange(); };
    textEditor->onCharValidate = [this](QChar c) { return textEditorCharValidate(c); };
    textEditor->onTextValidate = [this](QWidget *) { return textEditorTextValidate(); };
    textEditor->onCharError = [](QWidget *) {};
    textEditor->onPasteError = [this](QWidget *) { textEditorPasteError(); };
    textEditor->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers m) { textEditorKeyDown(key, m); };
    textEditor->hide();

    okImage = makeTickPicture(true);
    noOkImage = makeTickPicture(false);

    fixedCellsPopupMenu = new TJOVPPopupMenu(this);
    fixedCellsPopupMenu->setObjectName(QStringLiteral("fixedCellsPopupMenu"));
    fixedCellsPopupMenu->barWidth = 20;
    fixedCellsPopupMenu->OnDrawItem = [this](TJOVPPopupMenu *menu, QAction *item, QPainter &canvas, const QRect &rect,
                                             TOwnerDrawState state) {
        const bool columnItem = item == colEnsableMenuItem || item == colDisableMenuItem;
        // The column commands on white, the clipboard's on the main window's
        // colour.
        const QColor background = colorFromBGR(columnItem ? clWhite : headerColour);
        drawPopupMenuItem(menu, item, canvas, background, state & odSelected, rect);
    };
    // The main window's popup commands, each with its picture.
    const auto item = [this](const char *name, const char *text, int picture) {
        QAction *command = fixedCellsPopupMenu->addAction(QString::fromUtf8(text));
        command->setObjectName(QLatin1String(name));
        setMenuItemImageIndex(command, picture);
        return command;
    };
    colEnsableMenuItem = item("colEnsableMenuItem", "Tout valider", 1);
    colDisableMenuItem = item("colDisableMenuItem", "Tout invalider", 0);
    copyMenuItem = item("copyMenuItem", "Copier", 2);
    pasteMenuItem = item("pasteMenuItem", "Coller", 3);
    cutMenuItem = item("cutMenuItem", "Couper", 4);
    cutMenuItem->setVisible(false);
    connect(colEnsableMenuItem, &QAction::triggered, this, [this] { colEnableAll(); });
    connect(colDisableMenuItem, &QAction::triggered, this, [this] { colDisableAll(); });

    TimerStringGridInvalidate = new QTimer(this);
    TimerStringGridInvalidate->setObjectName(QStringLiteral("TimerStringGridInvalidate"));
    TimerStringGridInvalidate->setInterval(100);
    TimerStringGridInvalidate->setSingleShot(true);
    connect(TimerStringGridInvalidate, &QTimer::timeout, this, [this] { Grid->viewport()->update(); });
}

TStringGridFrame::~TStringGridFrame() = default;

void TStringGridFrame::popupFixedCellsMenu(const QPoint &globalPos, bool columnCommands, bool pasteEnabled,
                                           bool cutShown, bool cutEnabled)
{
    for (QAction *item : {colEnsableMenuItem, colDisableMenuItem}) {
        item->setVisible(columnCommands);
        item->setEnabled(columnCommands);
    }
    copyMenuItem->setVisible(!columnCommands);
    copyMenuItem->setEnabled(true);
    pasteMenuItem->setVisible(!columnCommands);
    pasteMenuItem->setEnabled(pasteEnabled);
    cutMenuItem->setVisible(!columnCommands && cutShown);
    cutMenuItem->setEnabled(cutEnabled);
    fixedCellsPopupMenu->setImages(FHost.popupCommandImages());
    fixedCellsPopupMenu->popup(globalPos);
}

TStringGridFrame *TStringGridFrame::createFrame(QWidget *owner)
{
    return create<TStringGridFrame>(FHost, owner);
}

void TStringGridFrame::finishCreate() {}

QString TStringGridFrame::title() const
{
    return titleLabel->text();
}

void TStringGridFrame::setTitle(const QString &text)
{
    titleLabel->setText(text);
    titleLabel->adjustSize();
}

void TStringGridFrame::setActivDisplaySearchingText(bool on)
{
    FActivDisplaySearchingText = on;
    applyFolding();
    if (isVisible()) {
        update();
        Grid->viewport()->update(); // the cells draw the hits
    }
}

int TStringGridFrame::stateCol() const
{
    return Grid->ColCount() - 1;
}

// ------------------------------------------------------------ grid set-up

void TStringGridFrame::setGridSize(int fixedCols, int fixedRows, int lastCol, int rowCount)
{
    errorSignaled = false;
    FSelectSuspended = true;
    textEditor->hide();
    Grid->setColCount(lastCol + 1);
    Grid->setRowCount(rowCount);
    for (int r = 0; r < rowCount; ++r)
        Grid->setRowHeights(r, Grid->DefaultRowHeight());
    Grid->setColWidths(lastCol, -1);
    Grid->setFixedCols(fixedCols);
    Grid->setFixedRows(fixedRows);
    clearGrid();
    // The grid's new shape laid out now; nothing else waiting runs (a box
    // or a timer would find the page half filled).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    FSelectSuspended = false;
    if (FActivDisplaySearchingText && documentHelpBtn->isVisible())
        getHelpFormForSearchingText();
}

void TStringGridFrame::initGrid()
{
    if (!FRows.empty() || !FColumns.empty()) {
        initKitGrid();
        return;
    }
    setGridSize(1, 0, 3, 3);
    FActiveCtrl = nullptr;
}

void TStringGridFrame::rememberStartPlace()
{
    FStartPlace = {Grid->Col(), Grid->Row(), Grid->LeftCol(), Grid->TopRow()};
}

void TStringGridFrame::placeAtStart()
{
    // The scroll at the top left of the grid as filled now (a fill may
    // change the fixed rows), the current cell where it was made.
    Grid->placeAt(FStartPlace[0], FStartPlace[1], Grid->FixedCols(), Grid->FixedRows());
    // Then on its first cell, as at its first show: the place it was made
    // at may be no first cell of the grid as filled for the model.
    FStartPlaced = false;
}

void TStringGridFrame::clearGrid()
{
    Grid->clearCells();
}

void TStringGridFrame::setGridOptions()
{
    Grid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goDrawFocusSelected | goFixedColClick);
    // The keys start from a cell they may reach: the first value that acts
    // when the page is first shown, or when the current cell is not one (a
    // label), its editor left closed; a group's bar only on a page whose
    // values all lie in folded groups.
    if (!std::exchange(FStartPlaced, true) || !Grid->isKeyTarget(Grid->Col(), Grid->Row())) {
        bool found = false;
        for (const bool bars : {false, true})
            for (int r = Grid->FixedRows(); !found && r < Grid->RowCount(); ++r)
                for (int c = Grid->FixedCols(); !found && c < stateCol(); ++c)
                    if (Grid->isKeyTarget(c, r) && Grid->isBarRow(r) == bars) {
                        const QScopedValueRollback<bool> suspended(FSelectSuspended, true);
                        found = Grid->setCurrent(c, r);
                    }
    }
    Grid->setFocus();
}

void TStringGridFrame::setRetractedRows() {}


quint8 TStringGridFrame::cellAsByte(int ACol, int ARow) const
{
    return static_cast<quint8>(cellAsInteger(ACol, ARow) & 0xFF);
}

int TStringGridFrame::cellAsInteger(int ACol, int ARow) const
{
    bool ok = false;
    const int value = Grid->Cells(ACol, ARow).toInt(&ok);
    return ok ? value : 0;
}

// ------------------------------------------------------------ language

void TStringGridFrame::loadLanguage(const QString &fileName)
{
    if (fixedColsStrings)
        fixedColsStrings->setContenu(FBuiltInOwnTexts);
    // French first: a file that lacks a text leaves it French, never in the
    // language shown before.
    applyFrenchBaseline();
    if (!fileName.isEmpty())
        applyLanguageBlock(fileName);
    takeOwnTextsFromLanguage();
    textEditor->setInsideHelpText(getApplicationString(5));
}

void TStringGridFrame::applyLanguageBlock(const QString &fileName)
{
    loadComponentStrings(this, fileName);
}

void TStringGridFrame::applyFrenchBaseline()
{
    // Taken at the first call, before any language file was applied.
    if (FFrenchLines.isEmpty()) {
        QStringList without;
        getWithOutListForMultilanguage(&without);
        saveComponentStrings(this, &FFrenchLines, nullptr, &without);
    }
    // The block under the page's present name (the main window names its
    // pages after creating them).
    FFrenchLines[0] = QStringLiteral("<>") + objectName().toUpper() + u':' + componentClassName(this);
    applyLanguageStrings(this, QString(), &FFrenchLines);
}

void TStringGridFrame::saveStrings(QStringList *lines) {}

void TStringGridFrame::getWithOutListForMultilanguage(QStringList *list)
{
    list->append(QStringLiteral("titleLabel"));
    list->append(QStringLiteral("textEditor"));
    if (backLightColorsListBox)
        list->append(QStringLiteral("backLightColorsListBox"));
    list->append(QStringLiteral("cutMenuItem"));
}

// ------------------------------------------------------ markers and errors

void TStringGridFrame::initGridErrorsHint(int cols, int rows)
{
    if (!GridErrorsHint.empty())
        return;
    if (cols == 0)
        cols = Grid->ColCount();
    if (rows == 0)
        rows = Grid->RowCount();
    GridErrorsHint.assign(std::max(rows, 0), QStringList(std::max(cols, 0), QString()));
}

void TStringGridFrame::setGridErrorsHint(int ACol, int ARow, const QString &hint)
{
    if (ARow >= 0 && ARow < int(GridErrorsHint.size()) && ACol >= 0 && ACol < GridErrorsHint[ARow].size())
        GridErrorsHint[ARow][ACol] = hint;
}

bool TStringGridFrame::isCellInError(int ACol, int ARow) const
{
    return ARow >= 0 && Grid->RowHeights(ARow) > 0 && isCellMarked(ACol, ARow);
}

bool TStringGridFrame::isCellMarked(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0)
        return false;
    const QString state = Grid->Cells(stateCol(), ARow);
    return !state.isEmpty() && state.contains(marker(ACol));
}

bool TStringGridFrame::isRowMarked(int ARow) const
{
    return Grid->RowHeights(ARow) > 0 && !Grid->Cells(stateCol(), ARow).isEmpty();
}

bool TStringGridFrame::isRowDisabled(int ARow) const
{
    return Grid->Cells(stateCol(), ARow).contains(disabledMarker);
}

void TStringGridFrame::setRowEnabled(int ARow, bool enabled)
{
    QString state = Grid->Cells(stateCol(), ARow);
    if (enabled)
        state.remove(disabledMarker);
    else if (!state.contains(disabledMarker))
        state += disabledMarker;
    Grid->setCells(stateCol(), ARow, state);
    updateTreeNodeState();
}

void TStringGridFrame::setCellError(int ACol, int ARow, const QString &hint, bool inError)
{
    initGridErrorsHint(0, 0);
    if (inError) {
        if (!isCellInError(ACol, ARow))
            Grid->setCells(stateCol(), ARow, Grid->Cells(stateCol(), ARow) + marker(ACol));
        setGridErrorsHint(ACol, ARow, hint);
    } else {
        QString state = Grid->Cells(stateCol(), ARow);
        state.remove(marker(ACol));
        Grid->setCells(stateCol(), ARow, state);
        setGridErrorsHint(ACol, ARow, QString());
    }
    updateTreeNodeState();
}

void TStringGridFrame::updateTreeNodeState()
{
    bool inError = false;
    for (int r = Grid->FixedRows(); r < Grid->RowCount() && !inError; ++r)
        inError = !isRowDisabled(r) && isRowMarked(r);
    if (associatedTTreeNode)
        FHost.setTreeNodeState(associatedTTreeNode, inError ? 1 : -1);
    FHost.updateSaveAndProgEnabled(inError && associatedTTreeNode);
}

// The balloon gives the reason of the refusal in view: shown once while the
// reason stays, shown again when another takes its place.
void TStringGridFrame::signalError(const QString &text)
{
    if (errorSignaled && (text == FSignaledText || text.isEmpty())) {
        FHost.errorBalloonRepeated(FSignaledText, errorPlace());
        return;
    }
    errorSignaled = true;
    FSignaledText = text;
    FHost.showErrorBalloon(text, errorPlace());
}

QRect TStringGridFrame::errorPlace() const
{
    if (FActiveCtrl && FActiveCtrl->isVisible())
        return QRect(FActiveCtrl->mapToGlobal(QPoint(0, 0)), FActiveCtrl->size());
    if (!Grid || !Grid->isVisible() || ActiveCtrlCell.x() < 0 || ActiveCtrlCell.y() < 0)
        return {};
    const QRect cell = Grid->CellRect(ActiveCtrlCell.x(), ActiveCtrlCell.y());
    if (cell.isEmpty())
        return {};
    return QRect(Grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

void TStringGridFrame::clearErrorSignal()
{
    if (!errorSignaled)
        return;
    errorSignaled = false;
    FHost.clearErrorBalloon();
}

void TStringGridFrame::closeErrorSignal()
{
    // What the balloon said was about the editor's text, gone with it: the
    // balloon left standing would seem to speak of the next editor.
    clearErrorSignal();
}

QString TStringGridFrame::GridShowHint(int ACol, int ARow)
{
    if (ARow < 0 || ARow >= int(GridErrorsHint.size()) || !isCellInError(ACol, ARow) || ACol >= GridErrorsHint[ARow].size())
        return QString();
    return GridErrorsHint[ARow][ACol];
}

// ------------------------------------------------------ in-place control

void TStringGridFrame::showACtrlOnGrid(QWidget *control, int ACol, int ARow, int ACol2, int ARow2, const QString &text)
{
    if (const TVorloE2P *image = FHost.currentImage(); image && (FActiveCtrl != control || !control->isVisible()))
        FImageAtEdit = QByteArray(reinterpret_cast<const char *>(image->bytes().data()), int(image->bytes().size()));
    if (FActiveCtrl == control) {
        control->setVisible(true);
        if (!control->hasFocus())
            control->setFocus();
    } else if (FActiveCtrl) {
        hideActiveCtrl();
    }
    if (control == textEditor) {
        textEditor->setFrame(false);
        textEditor->noChangeTestOk = true;
        textEditor->setText(QString());
        textEditor->noChangeTestOk = false;
        textEditor->setMaxLength(0);
        textEditor->resize(textEditor->width(), std::max(Grid->RowHeights(ARow), 1));
        setEditorColours(textEditor, getRowColor(ARow), QColor(Qt::black));
    }
    ActiveCtrlCell = QPoint(ACol, ARow);
    ActiveCtrlCell2 = QPoint(ACol2, ARow2);
    if (!control->findChild<TFocusBackToGrid *>(QStringLiteral("focusBackToGrid"), Qt::FindDirectChildrenOnly))
        new TFocusBackToGrid(*control, *Grid);
    if (Grid->placeInplaceControl(control, ACol, ARow) && control == textEditor)
        textEditor->setFrame(true);
    FActiveCtrl = control;
    control->setVisible(true);
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        if (auto *filtered = dynamic_cast<TJOVFilteredLineEdit *>(control))
            filtered->setText(text);
        else
            edit->setText(text);
        edit->selectAll();
    }
    if (control->isVisible()) {
        control->raise();
        control->setFocus();
    }
}

void TStringGridFrame::bindListKeys(TJOVListBox *list, std::function<void()> choose)
{
    list->OnKeyDown = [this, list, choose = std::move(choose)](TJOVListBox *, QKeyEvent *event) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            if (list->ItemIndex() >= 0 && choose)
                choose();
            hideActiveCtrl();
            Grid->setFocus();
        } else if (event->key() == Qt::Key_Escape) {
            event->accept();
            list->hide();
            hideActiveCtrl();
            Grid->viewport()->update();
            if (escapeEnds != TEscapeEnds::nothing)
                testKitParams();
            Grid->setFocus();
        }
    };
}

void TStringGridFrame::hideActiveCtrl()
{
    if (!FActiveCtrl)
        return;
    QWidget *control = FActiveCtrl;
    bool closedUnchanged = false;
    if (FKitEditor && control == textEditor && textEditor->isVisible()) {
        if (textEditor->text() == Grid->Cells(ActiveCtrlCell.x(), ActiveCtrlCell.y())) {
            // Closed on the value it opened with: nothing to store.
            closedUnchanged = true;
            clearErrorSignal();
        } else if (textEditor->textOk() || kitEditorTextStorable()) {
            const QString before = Grid->Cells(ActiveCtrlCell.x(), ActiveCtrlCell.y());
            Grid->setCells(ActiveCtrlCell.x(), ActiveCtrlCell.y(), textEditor->text());
            if (writeKitCell(ActiveCtrlCell.x(), ActiveCtrlCell.y()))
                kitValueWritten();
            else
                Grid->setCells(ActiveCtrlCell.x(), ActiveCtrlCell.y(), before);
            clearErrorSignal();
        } else {
            closeErrorSignal();
        }
    }
    control->hide();
    if (control == textEditor) {
        textEditor->setProperty("tag", 0);
        textEditor->setToolTip(QString());
    }
    FActiveCtrl = nullptr;
    FKitEditor = false;
    // An editor gone without its text (Escape) takes its refusal with it:
    // the next refusal on the page is signalled afresh.
    clearErrorSignal();
    if (closedUnchanged)
        kitEditClosedUnchanged();
    // What it stored may have greyed or hidden the current cell.
    Grid->keepCurrentChoosable();
    QCoreApplication::processEvents();
}

void TStringGridFrame::activeCtrlRowHidden(int ARow)
{
    if (!FActiveCtrl || FClosingOnHiddenRow || ARow < std::min(ActiveCtrlCell.y(), ActiveCtrlCell2.y())
        || ARow > std::max(ActiveCtrlCell.y(), ActiveCtrlCell2.y()))
        return;
    const QScopedValueRollback<bool> closing(FClosingOnHiddenRow, true);
    hideActiveCtrl();
}

void TStringGridFrame::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // The page's parts as its layout stacks them (the title panel with its
    // tools, a page's own panel, the grid), then any other part; in each
    // part, the controls the keys reach by their places in it, in-place
    // controls (over a grid) left out.
    std::vector<QWidget *> parts;
    if (QLayout *stack = layout())
        for (int i = 0; i < stack->count(); ++i)
            if (QWidget *part = stack->itemAt(i)->widget())
                parts.push_back(part);
    for (QObject *child : children())
        if (auto *part = qobject_cast<QWidget *>(child);
            part && !part->isWindow() && std::find(parts.begin(), parts.end(), part) == parts.end())
            parts.push_back(part);
    QWidget *previous = nullptr;
    for (QWidget *part : parts) {
        std::vector<std::pair<QPoint, QWidget *>> stops;
        QList<QWidget *> candidates = part->findChildren<QWidget *>();
        candidates.prepend(part);
        for (QWidget *w : candidates) {
            // (A list's popup is a window of its own.)
            if (!(w->focusPolicy() & Qt::TabFocus) || w->window() != window())
                continue;
            bool inCell = false;
            for (QWidget *p = w->parentWidget(); p && p != this && !inCell; p = p->parentWidget())
                inCell = qobject_cast<TJOVStringGrid *>(p) != nullptr;
            if (!inCell)
                stops.emplace_back(w->mapTo(part, QPoint(0, 0)), w);
        }
        // (Stable: controls at one place keep the order they were made in.)
        std::stable_sort(stops.begin(), stops.end(), [](const auto &a, const auto &b) {
            return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
        });
        for (const auto &stop : stops) {
            if (previous)
                QWidget::setTabOrder(previous, stop.second);
            previous = stop.second;
        }
    }
}

void TStringGridFrame::closeActiveCtrl()
{
    QWidget *control = FActiveCtrl;
    if (!control || !control->isVisible())
        return;
    if (auto *checkList = qobject_cast<TJOVCheckListBox *>(control)) {
        if (checkList->btOk)
            checkList->btOk->click();
    }
    // Edits and memos close as Return closes them (storing their text).
    QWidget *enterTarget = nullptr;
    if (qobject_cast<QLineEdit *>(control) || qobject_cast<QTextEdit *>(control))
        enterTarget = control;
    else if (auto *memo = qobject_cast<TCustomButtonedMemo *>(control))
        enterTarget = memo->Memo();
    if (enterTarget && control->isVisible()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(enterTarget, &press);
        QCoreApplication::processEvents();
        return;
    }
    if (FActiveCtrl && FActiveCtrl->isVisible()) {
        FActiveCtrl->hide();
        hideActiveCtrl();
    }
}

bool TStringGridFrame::outActiveCtrl(int X, int Y) const
{
    const QRect first = Grid->CellRect(ActiveCtrlCell.x(), ActiveCtrlCell.y());
    const QRect last = Grid->CellRect(ActiveCtrlCell2.x(), ActiveCtrlCell2.y());
    QRect area = first.united(last);
    area.adjust(-20, -Grid->DefaultRowHeight(), 20, Grid->DefaultRowHeight());
    return !area.contains(X, Y);
}

bool TStringGridFrame::outActiveCtrlHandler(int X, int Y)
{
    if (!FActiveCtrl || !FActiveCtrl->isVisible())
        return true;
    if (outActiveCtrl(X, Y)) {
        hideActiveCtrl();
        return true;
    }
    FActiveCtrl->setFocus();
    return false;
}

// ------------------------------------------------------------ drawing

QColor TStringGridFrame::getRowColor(int) const
{
    return colorFromBGR(Grid->Color());
}

quint8 TStringGridFrame::valueCellFlags(int ACol, int ARow) const
{
    quint8 flags = 0;
    if (Grid->getDisabledCell(ACol, ARow))
        flags = flagDisabled;
    else if (!isRowDisabled(ARow) && isCellInError(ACol, ARow))
        flags = flagError;
    if (const TValueDef *def = kitValueAt(ACol, ARow); def && def->kind == TValueKind::Boolean)
        flags |= kindBoolean;
    return flags;
}

void TStringGridFrame::drawValueCellText(int ACol, int ARow, QPainter &painter, const QRect &rect, int state,
                                         const QString &text, Qt::Alignment align, const QString &lead)
{
    QRect area = rect;
    int merged = -1;
    const quint8 flags = valueCellFlags(ACol, ARow);
    GridDrawUnfixedCell(ACol, ARow, area, state, merged, flags);
    if (disabledValuesHidden && (flags & flagDisabled))
        return;
    const TValueDef *def = kitValueAt(ACol, ARow);
    const bool hint = text.isEmpty() && emptyTextsHinted && def && def->kind == TValueKind::Text
                      && !(flags & flagDisabled);
    const QString shown = hint ? (textEditor ? textEditor->InsideHelpText() : getApplicationString(5)) : text;
    if (shown.isEmpty())
        return;
    painter.setPen(flags & flagError ? QColor(Qt::white) : hint ? QColor(Qt::gray) : QColor(Qt::black));
    painter.drawText(area.adjusted(2, 0, -2, 0), align | Qt::TextSingleLine, lead + shown);
}

QRect TStringGridFrame::fixedCellArea(int ACol, int ARow, const QRect &cellRect, QPainter &painter) const
{
    const int merged = Grid->mergedFixedCells(ACol, ARow);
    if (merged < 0)
        return cellRect;
    const QRect area = Grid->getMergedFixedCellsRect(merged);
    painter.setClipRect(mergedCellShare(cellRect, area));
    return area;
}

// The cell with the grid lines that follow it, as far as they lie inside the
// area: the lines between the cells of an area are painted over.
QRect TStringGridFrame::mergedCellShare(const QRect &cellRect, const QRect &area) const
{
    const int line = Grid->GridLineWidth();
    return cellRect.adjusted(0, 0, line, line) & area;
}

void TStringGridFrame::drawHeaderCaption(QPainter &painter, const QRect &cell, const QRect &area, const QString &text,
                                         Qt::Alignment align, bool inError) const
{
    painter.save();
    // The grid lines between the cells of a spanned caption are painted over.
    painter.setClipRect(mergedCellShare(cell, area));
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const bool hit = setSearchHitStyle(painter, text);
    painter.fillRect(area, hit ? searchHitBackground() : colorFromBGR(inError ? TColor(0x0000FF) : headerColour));
    const QRect inner = align & Qt::AlignLeft    ? area.adjusted(10, 0, -2, 0)
                        : align & Qt::AlignRight ? area.adjusted(2, 0, -10, 0)
                                                 : area;
    painter.drawText(inner, int(align | Qt::AlignVCenter | Qt::TextSingleLine), text);
    painter.restore();
}

QString TStringGridFrame::fixedCellCaption(int ACol, int ARow) const
{
    const int merged = Grid->mergedFixedCells(ACol, ARow);
    const TMergeCellsDefArray &areas = Grid->mergeFixedCellsArray();
    if (merged < 0 || merged >= int(areas.size()))
        return Grid->Cells(ACol, ARow);
    return Grid->Cells(areas[merged][0], areas[merged][1]);
}

void TStringGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    if (const TRowDef *cell = cellRow(ACol, ARow); cell && cell->hooks.draw && cell->hooks.draw(ACol, ARow, painter, rect, state))
        return;
    QRect area = rect;
    int mergeIndex = -1;
    // A group's title runs over its whole row (each cell of the row draws
    // its share of the title's cell), unless the row's other cells carry
    // captions of their own (record titles, column captions): the title then
    // keeps its label cell and each caption is drawn in its cell.
    const bool groupRow = ARow >= Grid->FixedRows() && ARow < int(FRows.size())
                          && FRows[ARow].value.kind == TValueKind::Group && Grid->FixedCols() > 0;
    const bool captioned = groupRow && groupRowHasCaptions(ARow);
    const bool groupTitle = groupRow && !captioned;
    const bool groupCaption = captioned && ACol >= Grid->FixedCols();
    // On a label/value page whose values stand right of column 1, a label
    // runs over the columns before them, unless the row holds cells of the
    // page's own there.
    const int valueCol = kitValueCol();
    const bool labelSpan = !groupRow && valueCol > 1 && FRecordColumns.count <= 0 && ARow < int(FRows.size())
                           && ACol < valueCol && !rowHasOwnCellsBefore(ARow, valueCol);
    if (groupTitle || labelSpan) {
        area = Grid->CellRect(0, ARow);
        for (int c = 1; c < (groupTitle ? Grid->ColCount() : valueCol); ++c)
            if (Grid->ColWidths(c) > 0)
                area |= Grid->CellRect(c, ARow);
        painter.setClipRect(mergedCellShare(rect, area));
        ACol = 0;
    }
    const bool fixed = ACol < Grid->FixedCols() || ARow < Grid->FixedRows() || groupCaption;
    quint8 flags = 0;
    const bool inHeaderColour = headersInHeaderColour && (groupRow || groupCaption);
    if (fixed) {
        // A merged area is painted cell by cell, each within its own bounds.
        if (const int merged = Grid->mergedFixedCells(ACol, ARow); merged >= 0 && !groupTitle && !labelSpan)
            painter.setClipRect(mergedCellShare(rect, Grid->getMergedFixedCellsRect(merged)));
        // A header whose group holds a marked row shows it in the error
        // colour, unless the page keeps its titles' colour.
        if (groupRow && groupHoldsMark(ARow) && !markedTitlesKeepColour)
            painter.fillRect(area, colorFromBGR(0x0000FF));
        else if (inHeaderColour)
            painter.fillRect(area, colorFromBGR(headerColour));
        else if (ACol < Grid->FixedCols())
            GridDrawVFixedCell(ACol, ARow, area, state, mergeIndex, 0, false);
        else
            GridDrawHFixedCell(ACol, ARow, area, state, mergeIndex, 0, false);
        if (ACol == 0)
            Grid->drawLeftBoldLine(area);
        if (groupTitle || (labelSpan && spannedLabelsFramed))
            drawTitleLines(painter, rect, area, ACol == 0);
        // Without a bold frame, one grid line under the whole title or label.
        if ((groupTitle && titleLines == TTitleLines::left) || (labelSpan && !spannedLabelsFramed))
            drawSpannedLabelBottom(painter, rect, area);
    } else {
        flags = valueCellFlags(ACol, ARow);
        GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, flags);
    }
    if ((flags & 0x3F) == kindBoolean || (disabledValuesHidden && (flags & flagDisabled)))
        return;
    QString text = fixed ? fixedCellCaption(ACol, ARow) : Grid->Cells(ACol, ARow);
    // An empty text cell shows the editor's help text, greyed.
    const bool hint = text.isEmpty() && emptyTextsHinted && !fixed && ARow < int(FRows.size())
                      && cellRow(ACol, ARow)->value.kind == TValueKind::Text && !(flags & flagDisabled);
    if (hint)
        text = textEditor ? textEditor->InsideHelpText() : getApplicationString(5);
    if (text.isEmpty())
        return;
    const bool headerMarked = groupRow && groupHoldsMark(ARow);
    painter.setPen(flags & flagError || inHeaderColour || headerMarked ? QColor(Qt::white)
                   : hint                                              ? QColor(Qt::gray)
                                                                       : QColor(Qt::black));
    QFont font = painter.font();
    const TValueDef *def = (ACol == 0 && !FRows.empty() && ARow < int(FRows.size())) ? &FRows[ARow].value : nullptr;
    const bool groupHeader = def && def->kind == TValueKind::Group;
    font.setBold(groupHeader || groupCaption);
    painter.setFont(font);
    // Labels and titles (never values) show the search hits; a header also
    // on sky blue.
    const bool hit = fixed && setSearchHitStyle(painter, text, (flags & flagError) != 0);
    if (hit && (groupHeader || groupCaption || ARow < Grid->FixedRows())) {
        painter.fillRect(area, searchHitBackground());
        if (ACol == 0)
            Grid->drawLeftBoldLine(area);
        if (groupTitle)
            drawTitleLines(painter, rect, area, ACol == 0);
    }
    QRect textArea = area.adjusted(fixed ? 4 : valuesIndent, 0, -2, 0);
    if (groupHeader) {
        textArea.setLeft(area.left() + 10);
        // The fold arrow at the right end of the bar: down while the group
        // is closed, up while it is open; none while the search display
        // opens every group, on a marked header (unless the page keeps it
        // there), nor on a page whose groups never fold.
        const bool arrowKept = markedTitlesKeepArrow && groupsFold
                               && std::any_of(FRows.begin(), FRows.end(), [ARow](const TRowDef &row) { return row.group == ARow; });
        if (!FActivDisplaySearchingText && !hit
            && (arrowKept || (groupFoldable(ARow) && !isCellMarked(kitValueCol(), ARow)))) {
            // At the end of the bar's part in view, when the bar runs past it.
            QRect shown = area;
            shown.setRight(std::min(area.right(), Grid->viewport()->width() - 1));
            const QColor bar = inHeaderColour ? colorFromBGR(headerColour) : colorFromBGR(Grid->FixedColor());
            textArea.setRight(shown.right() - drawGroupArrow(painter, shown, isGroupFolded(ARow), bar));
        }
    }
    int align = Qt::AlignVCenter | Qt::AlignLeft;
    if (groupCaption) {
        textArea = area.adjusted(3, 0, -3, 0);
        align = Qt::AlignCenter | Qt::TextWordWrap;
    } else if (labelsRightAligned && ACol == 0 && !groupHeader && ARow >= Grid->FixedRows()) {
        textArea = area.adjusted(4, 0, -10, 0);
        align = Qt::AlignVCenter | Qt::AlignRight;
    } else if (valuesCentred && !fixed && ACol > 0) {
        align = Qt::AlignCenter;
    }
    painter.drawText(textArea, align, text);
}

// The top and bottom lines lie on the grid lines above and below the
// title, outside its cells: each cell draws its own share, lines included.
void TStringGridFrame::drawTitleLines(QPainter &painter, const QRect &cell, const QRect &area, bool first) const
{
    if (titleLines == TTitleLines::left)
        return;
    const int line = Grid->GridLineWidth();
    painter.save();
    painter.setClipRect(cell.adjusted(first ? -line : 0, -line, line, line));
    Grid->drawTopBoldLine(area);
    Grid->drawBottomBoldLine(area);
    if (titleLines == TTitleLines::frame)
        Grid->drawRightBoldLine(area);
    thickenBoldLines(painter, area, titleLines == TTitleLines::frame);
    painter.restore();
}

void TStringGridFrame::drawAreaFrame(QPainter &painter, const QRect &cell, const QRect &area, bool first) const
{
    const int line = Grid->GridLineWidth();
    painter.save();
    painter.setClipRect(cell.adjusted(first ? -line : 0, -line, line, line));
    Grid->drawLeftBoldLine(area);
    Grid->drawTopBoldLine(area);
    Grid->drawBottomBoldLine(area);
    Grid->drawRightBoldLine(area);
    thickenBoldLines(painter, area, true);
    painter.restore();
}

// The grid's bold lines are as wide as its grid lines: a frame's lines get
// one more pixel each, inside the area along the top, bottom and left, on
// the grid line beyond it on the right, so that they stand out from the
// grid lines beside them.
void TStringGridFrame::thickenBoldLines(QPainter &painter, const QRect &area, bool sides) const
{
    const int line = Grid->GridLineWidth();
    if (line <= 0 || line >= 2)
        return;
    const QColor bold = colorFromBGR(Grid->BoldGridLineColor);
    // A title at the top of the view has its top line on its first pixels.
    const int top = area.top() == 0 ? area.top() + line : area.top();
    painter.fillRect(QRect(area.left(), top, area.width(), 1), bold);
    painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), bold);
    if (sides) {
        painter.fillRect(QRect(area.left() + line, area.top(), 1, area.height()), bold);
        painter.fillRect(QRect(area.right() + 1, area.top() - line, line, area.height() + 2 * line), bold);
    }
}

void TStringGridFrame::drawSpannedLabelBottom(QPainter &painter, const QRect &cell, const QRect &area) const
{
    const int line = Grid->GridLineWidth();
    if (line <= 0)
        return;
    painter.save();
    painter.setClipRect(cell.adjusted(0, 0, line, line));
    painter.fillRect(QRect(area.left(), area.top() + area.height(), area.width(), line), colorFromBGR(clGray));
    painter.restore();
}

bool TStringGridFrame::rowHasOwnCellsBefore(int ARow, int ACol) const
{
    // A row of the page's own that draws its cells draws those before the
    // values too: its label keeps column 0, never painted over.
    if (ARow >= 0 && ARow < int(FRows.size()) && FRows[ARow].value.kind == TValueKind::Custom && FRows[ARow].hooks.draw)
        return true;
    for (const QPoint &cell : ownCells())
        if (cell.y() == ARow && cell.x() > 0 && cell.x() < ACol)
            return true;
    return false;
}

bool TStringGridFrame::groupRowHasCaptions(int ARow) const
{
    for (int c = Grid->FixedCols(); c < stateCol(); ++c)
        if (Grid->ColWidths(c) > 0 && !Grid->Cells(c, ARow).isEmpty())
            return true;
    return false;
}

void TStringGridFrame::GridDrawHFixedCell(int ACol, int ARow, QRect &rect, int, int &mergeIndex, quint8 cellFlags, bool withGradient)
{
    drawFixedCell(ACol, ARow, rect, mergeIndex, cellFlags, withGradient, true);
}

void TStringGridFrame::GridDrawVFixedCell(int ACol, int ARow, QRect &rect, int, int &mergeIndex, quint8 cellFlags, bool withGradient)
{
    drawFixedCell(ACol, ARow, rect, mergeIndex, cellFlags, withGradient, false);
}

// The background of a fixed cell (of its merged area when it has one): the
// error or disabled colour, else the fixed colour or a gradient.
void TStringGridFrame::drawFixedCell(int ACol, int ARow, QRect &rect, int &mergeIndex, quint8 cellFlags,
                                     bool withGradient, bool verticalGradient)
{
    const int merged = Grid->mergedFixedCells(ACol, ARow);
    if (merged >= 0) {
        mergeIndex = merged;
        rect = Grid->getMergedFixedCellsRect(merged);
    }
    QPainter *p = Grid->Canvas();
    if (!p)
        return;
    const TColor colour = (cellFlags & flagError) ? errorColor : (cellFlags & flagDisabled) ? FDisabledColor : Grid->FixedColor();
    if (withGradient && !(cellFlags & (flagError | flagDisabled)))
        Grid->CellGradientFill(rect, verticalGradient ? TGradientDirection::gdVertical : TGradientDirection::gdHorizontal);
    else
        p->fillRect(rect, colorFromBGR(colour));
    p->setBrush(Qt::NoBrush);
}

void TStringGridFrame::GridDrawUnfixedCell(int ACol, int ARow, QRect &rect, int, int &mergeIndex, quint8 cellFlags)
{
    const int merged = Grid->mergedUnfixedCells(ACol, ARow);
    if (merged >= 0) {
        mergeIndex = merged;
        rect = Grid->getMergedUnfixedCellsRect(merged, 0);
    }
    QPainter *p = Grid->Canvas();
    if (!p)
        return;
    QColor colour = getRowColor(ARow);
    if (cellFlags & flagError)
        colour = colorFromBGR(errorColor);
    else if (cellFlags & flagDisabled)
        colour = colorFromBGR(FDisabledColor);
    p->fillRect(rect, colour);
    p->setBrush(Qt::NoBrush);
    if (!(cellFlags & flagDisabled) && (cellFlags & 0x3F) == kindBoolean)
        Grid->DrawBooleanCell(rect, okImage, noOkImage, !Grid->Cells(ACol, ARow).isEmpty());
}

// ------------------------------------------------------ keyboard and mouse

void TStringGridFrame::GridKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (FActiveCtrl && FActiveCtrl->isVisible()) {
        // The key reaches the editor once, with its text. A key the editor
        // does not take goes up to the grid, its parent: it ends here.
        QWidget *editor = FActiveCtrl;
        QWidget *focus = QApplication::focusWidget();
        const bool fromEditor = FForwardingKey || (focus && (focus == editor || editor->isAncestorOf(focus)));
        const int pressed = key;
        key = 0;
        if (fromEditor)
            return;
        QWidget *target = editor->focusWidget() && editor->isAncestorOf(editor->focusWidget()) ? editor->focusWidget()
                                                                                                  : editor;
        const QKeyEvent *original = Grid->KeyEvent();
        QKeyEvent press(QEvent::KeyPress, pressed, shift, original ? original->text() : QString(),
                        original && original->isAutoRepeat());
        const QScopedValueRollback<bool> forwarding(FForwardingKey, true);
        QApplication::sendEvent(target, &press);
        return;
    }
    const bool navigation = key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End
                            || key == Qt::Key_Home || key == Qt::Key_Up || key == Qt::Key_Down;
    if (!navigation || !Grid->hasFocus())
        return;
    keepSelectionVisible();
    if ((shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return;
    // From the edge of the current cell the key leaves (a cell spanning
    // several rows is left from its bottom going down).
    const TGridRect here = Grid->cellArea(Grid->Selection().Left, Grid->Selection().Top);
    const int top = key == Qt::Key_Down || key == Qt::Key_PageDown ? here.Bottom : here.Top;
    const int fixedRows = Grid->FixedRows();
    const int visible = Grid->VisibleRowCount();
    const int count = Grid->RowCount();
    int topRow = Grid->TopRow();
    int row = -1;
    switch (key) {
    case Qt::Key_PageUp:
        if (top > fixedRows) {
            topRow -= visible;
            row = top - visible;
            if (topRow < fixedRows)
                topRow = row = fixedRows;
            if (row < fixedRows)
                row = fixedRows;
        }
        break;
    case Qt::Key_PageDown:
        if (topRow + visible < count) {
            topRow += visible;
            row = top + visible;
            if (topRow >= count - visible) {
                topRow = count - visible;
                row = count - 1;
            }
        } else if (top < count - 1) {
            // On the last page of rows, the last row (as Page Up on the
            // first page goes to the first).
            row = count - 1;
        }
        break;
    case Qt::Key_End:
        topRow = count - visible;
        row = count - 1;
        break;
    case Qt::Key_Home:
        topRow = row = fixedRows;
        break;
    case Qt::Key_Up:
        if (top != topRow)
            row = top - 1;
        else if (top != fixedRows) {
            topRow -= 1;
            row = topRow;
        }
        break;
    case Qt::Key_Down:
        if (top - topRow < visible - 1)
            row = top + 1;
        else if (top < count - 1) {
            topRow += 1;
            row = top + 1;
        }
        break;
    default:
        break;
    }
    // A hidden row (retracted on this model, folded into its group) takes
    // no room and is never current: the move goes on to the next shown row
    // its way, or back to the last shown one before the end.
    if (row >= fixedRows && row < count && Grid->RowHeights(row) <= 0) {
        const bool forward = key == Qt::Key_PageDown || key == Qt::Key_Down || key == Qt::Key_Home;
        const auto shownFrom = [&](int from, int step) {
            for (int r = from; r >= fixedRows && r < count; r += step)
                if (Grid->RowHeights(r) > 0)
                    return r;
            return -1;
        };
        int shown = shownFrom(row, forward ? 1 : -1);
        if (shown < 0)
            shown = shownFrom(row, forward ? -1 : 1);
        row = shown == top ? -1 : shown;
    }
    // Nor is a cell the page does not let be selected (a header bar, a
    // disabled cell, a label): the move goes on to the next row holding
    // one, in the column or else the nearest to it. The key only moves: the
    // page does not act on the cell.
    int col = Grid->Col();
    if (row >= fixedRows && row < count) {
        const bool forward = key == Qt::Key_PageDown || key == Qt::Key_Down || key == Qt::Key_Home;
        const QPoint target = Grid->keyCellFrom(Grid->Col(), Grid->Row(), row, forward ? 1 : -1);
        col = target.x();
        row = target.y() == Grid->Row() ? -1 : target.y();
    }
    if (row >= fixedRows && row < count) {
        Grid->setTopRow(std::max(topRow, fixedRows));
        Grid->moveCurrentTo(col, row);
        Grid->viewport()->update();
    }
    key = 0;
}

void TStringGridFrame::keepSelectionVisible()
{
    TGridRect sel = Grid->Selection();
    bool changed = false;
    const int topRow = Grid->TopRow();
    const int visibleRows = Grid->VisibleRowCount();
    if (sel.Top < topRow) {
        sel.Bottom = sel.Top;
        sel.Top = topRow;
        changed = true;
    } else if (sel.Top > topRow + visibleRows) {
        sel.Bottom = sel.Top;
        sel.Top = topRow + visibleRows;
        changed = true;
    }
    const int leftCol = Grid->LeftCol();
    const int visibleCols = Grid->VisibleColCount();
    if (sel.Left < leftCol) {
        sel.Right = sel.Left;
        sel.Left = leftCol;
        changed = true;
    } else if (sel.Left > leftCol + visibleCols) {
        sel.Right = sel.Left;
        sel.Left = leftCol + visibleCols;
        changed = true;
    }
    if (changed) {
        // The cell brought back into view is the nearest the keys may
        // reach, made current without opening its editor: a scroll or the
        // mouse entering the grid never opens one.
        const TGridRect old = Grid->Selection();
        const int dir = old.Top < sel.Top ? 1 : -1;
        sel.Top = sel.Bottom = Grid->keyTargetFrom(old.Top, std::clamp(sel.Top, Grid->FixedRows(), Grid->RowCount() - 1),
                                                   dir, sel.Left, true);
        if (sel.Top == old.Top)
            return;
        const QScopedValueRollback<bool> suspended(FSelectSuspended, true);
        Grid->setSelection(sel);
    }
}

void TStringGridFrame::GridTopLeftChanged()
{
    Grid->viewport()->update();
    FHost.testActiveCtrl();
}

void TStringGridFrame::GridFixedCellClick(int, int ARow)
{
    hideActiveCtrl();
    // A group's title starts in the label column: a click there folds it
    // as a click on the rest of its row does.
    if (ARow >= Grid->FixedRows() && ARow < int(FRows.size()) && FRows[ARow].value.kind == TValueKind::Group
        && groupFoldable(ARow))
        setGroupFolded(ARow, !isGroupFolded(ARow));
}

void TStringGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    hideActiveCtrl();
    if (!FRows.empty() || !FColumns.empty())
        selectKitCell(ACol, ARow, CanSelect);
}

void TStringGridFrame::GridMouseEnter()
{
    if (FActiveCtrl && FActiveCtrl->isVisible()) {
        if (!FActiveCtrl->hasFocus())
            FActiveCtrl->setFocus();
        return;
    }
    keepSelectionVisible();
    QCoreApplication::processEvents();
}

bool TStringGridFrame::FrameMouseWheel(bool down)
{
    if (FActiveCtrl && FActiveCtrl->isVisible())
        return true; // the control has it
    if (!Grid->hasFocus())
        return true;
    const int top = Grid->TopRow();
    if (down) {
        if (top < Grid->RowCount() - Grid->VisibleRowCount())
            Grid->setTopRow(top + 1);
    } else if (top > Grid->FixedRows()) {
        Grid->setTopRow(top - 1);
    }
    TimerStringGridInvalidate->start();
    return true;
}

// --------------------------------------------------------- text editor

void TStringGridFrame::textEditorChange()
{
    if (!FKitEditor)
        return;
    const TValueDef *def = kitValueAt(ActiveCtrlCell.x(), ActiveCtrlCell.y());
    // An emptied number is refused as a wrong number is.
    const bool mayWarnEmpty = def && (def->minLength > 0 || def->kind == TValueKind::Number);
    QString hint;
    if ((!textEditor->text().isEmpty() || mayWarnEmpty) && !textEditor->textOk())
        hint = !def                                             ? getApplicationString(56)
               : def->kind == TValueKind::Number                ? rangeHint(*def)
               : textEditor->text().size() < def->minLength ? lengthHint(*def)
                                                                : getApplicationString(56);
    showEditorVerdict(textEditor, hint);
}

bool TStringGridFrame::textEditorCharValidate(QChar c)
{
    if (!FKitEditor)
        return true;
    int index = 0;
    const TValueDef *def = kitValueAt(ActiveCtrlCell.x(), ActiveCtrlCell.y(), &index);
    if (!def)
        return true;
    if (def->kind == TValueKind::Number)
        return (c >= u'0' && c <= u'9') || (c == u'-' && def->range.min < 0);
    TVorloE2P *image = FHost.currentImage();
    return charIsAccepted(def->charCheck, c, image ? image->alphabet() : AlphaVWP);
}

bool TStringGridFrame::textEditorTextValidate()
{
    if (!FKitEditor)
        return true;
    const TValueDef *def = kitValueAt(ActiveCtrlCell.x(), ActiveCtrlCell.y());
    if (!def)
        return true;
    const QString text = textEditor->text();
    if (def->kind == TValueKind::Number) {
        std::int64_t stored = 0;
        return storedOfCellText(*def, text, stored, *this);
    }
    TVorloE2P *image = FHost.currentImage();
    return textIsValid(*def, text, image ? image->alphabet() : AlphaVWP);
}

void TStringGridFrame::textEditorPasteError()
{
    showMessageForm(getApplicationString(0), mtError);
}

void TStringGridFrame::tellRefusedPastes()
{
    // Every other filtered editor of the page tells a refused paste in an
    // error box with the control's own message.
    for (QWidget *child : findChildren<QWidget *>()) {
        auto *input = dynamic_cast<TJOVFilteredInput *>(child);
        if (input && !input->onPasteError)
            input->onPasteError = [](QWidget *) { showMessageForm(unacceptablePasteText(), mtError); };
    }
}

void TStringGridFrame::textEditorKeyDown(int &key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Escape:
        key = 0;
        escapeActiveCtrl();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        key = 0;
        hideActiveCtrl();
        Grid->setFocus();
        break;
    default:
        break;
    }
}

void TStringGridFrame::escapeActiveCtrl()
{
    const bool kitEditor = FKitEditor;
    // The grid takes the focus before the editor goes, as after Return.
    Grid->setFocus();
    // Hidden first, whichever editor routes its keys here (the text editor,
    // a page's number or frequency edit): a hidden editor's closing stores
    // nothing, not even a value accepted as it was typed.
    if (FActiveCtrl)
        FActiveCtrl->hide();
    textEditor->hide();
    hideActiveCtrl();
    if (kitEditor)
        kitEditEscaped();
    Grid->viewport()->update();
}

void TStringGridFrame::kitEditEscaped()
{
    kitEditClosedUnchanged();
}

void TStringGridFrame::kitEditClosedUnchanged()
{
    // Nothing was stored: the page's write-back would store no more than
    // what it shows otherwise than the image holds it, which is no change
    // of the user's. The page is checked again, its cells as after a write.
    switch (escapeEnds) {
    case TEscapeEnds::writeBack:
        refreshKitRows();
        testKitParams();
        break;
    case TEscapeEnds::check:
        testKitParams();
        break;
    case TEscapeEnds::nothing:
        break;
    }
}

// --------------------------------------------------------- backlight list

void TStringGridFrame::backLightColorsListBoxDrawItem(QPainter &painter, int index, const QRect &rect)
{
    painter.fillRect(rect, painter.brush());
    colourItems(FColourFirst, noOkImage)(painter, index, rect);
}

void TStringGridFrame::backLightColorsListBoxClick()
{
    const int item = backLightColorsListBox->ItemIndex();
    if (item >= 0) {
        Grid->setCells(ActiveCtrlCell.x(), ActiveCtrlCell.y(), QString::number(item + FColourFirst));
        if (writeKitCell(ActiveCtrlCell.x(), ActiveCtrlCell.y()))
            kitValueWritten();
    }
    hideActiveCtrl();
    backLightColorsListBox->hide();
}

// ----------------------------------------------------------------- search

// testTraitUnion: without a hit, try again with blanks in place of hyphens.
bool TStringGridFrame::isTextInString(const QString &searchText, const QString &aString, bool testTraitUnion)
{
    if (aString.contains(searchText, Qt::CaseInsensitive))
        return true;
    if (testTraitUnion && searchText.contains(u'-')) {
        QString spaced = searchText;
        spaced.replace(u'-', u' ');
        return isTextInString(spaced, aString, false);
    }
    return false;
}

void TStringGridFrame::fitLabelColumn()
{
    QFont bold = Grid->font();
    bold.setBold(true);
    const QFontMetrics plain(Grid->font());
    const QFontMetrics header(bold);
    int needed = 0;
    for (int r = Grid->FixedRows(); r < Grid->RowCount(); ++r) {
        const bool group = r < int(FRows.size()) && FRows[r].value.kind == TValueKind::Group;
        const QString text = Grid->Cells(0, r);
        needed = std::max(needed, group ? header.horizontalAdvance(text) + 32 : plain.horizontalAdvance(text) + 18);
    }
    Grid->setColWidths(0, std::max(Grid->ColWidths(0), needed));
    // A narrow view cuts the values, never the labels.
    Grid->setLeastColWidth(0, needed);
}

QString TStringGridFrame::searchedText() const
{
    if (!FActivDisplaySearchingText)
        return QString();
    return unicodeToAscii(FHost.searchText()).trimmed();
}

bool TStringGridFrame::isSearchHit(const QString &text) const
{
    const QString wanted = searchedText();
    return !wanted.isEmpty() && !text.isEmpty() && isTextInString(wanted, unicodeToAscii(text), true);
}

const QPixmap &TStringGridFrame::noCustomParamImage()
{
    // A grey ring crossed out: no value of its own.
    static const QPixmap picture = [] {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(110, 110, 110), 1.6));
        painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        painter.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
        return p;
    }();
    return picture;
}

QColor TStringGridFrame::searchHitBackground()
{
    return colorFromBGR(clSkyBlue);
}

bool TStringGridFrame::setSearchHitStyle(QPainter &painter, const QString &text, bool keepPen) const
{
    const bool hit = isSearchHit(text);
    QFont font = painter.font();
    font.setUnderline(hit);
    painter.setFont(font);
    if (hit && !keepPen)
        painter.setPen(Qt::red);
    return hit;
}

void TStringGridFrame::markSearchHits(TlegendLinesForm &legend) const
{
    legend.markSearchHits([this](const QString &text) { return isSearchHit(text); });
}

void TStringGridFrame::fillLegend(TlegendLinesForm &legend, TImageList *pictures,
                                  const std::function<QString(int)> &text, bool show)
{
    documentHelpBtn->setDown(false);
    legend.associatedFrame = this;
    legend.setHelpTitle(title());
    for (int k = 0; k < legend.lineCount(); ++k) {
        legend.Frames[k]->VisuBitmap->setImages(pictures);
        legend.setLine(k, k, text(k));
    }
    markSearchHits(legend);
    if (show)
        legend.show();
}

QWidget *TStringGridFrame::legendForSearch(const std::function<TlegendLinesForm *()> &build)
{
    if (searchedText().isEmpty())
        return nullptr;
    TlegendLinesForm *legend = build();
    if (!legend)
        return nullptr;
    if (!legend->hasSearchHit()) {
        delete legend;
        return nullptr;
    }
    legend->show();
    return legend;
}

void TStringGridFrame::initStringlistForTextSearch(QStringList &list)
{
    // The labels of the rows the model has (folded ones included: the
    // search display unfolds them).
    std::unique_ptr<TPageContext> context;
    const bool haveImage = pageContext(context);
    for (const TRowDef &row : FRows) {
        if (row.label.source != TLabel::Source::none && (!haveImage || row.shown(*context)))
            list.append(labelText(row.label));
        // Record titles without their number ("Destinataire n° ").
        if (row.recordTitle.source != TLabel::Source::none && (!haveImage || row.shown(*context)))
            list.append(labelText(row.recordTitle).remove(QStringLiteral("%d")));
    }
    for (const TColumnDef &col : FColumns)
        if (col.title.source != TLabel::Source::none)
            list.append(labelText(col.title));
}

bool TStringGridFrame::isTextInFrame(const QString &text)
{
    QStringList list{title()};
    initStringlistForTextSearch(list);
    for (const QString &entry : list)
        if (isTextInString(text, unicodeToAscii(entry), false))
            return true;
    QString spaced = text;
    spaced.replace(u'-', u' ');
    if (spaced.trimmed().isEmpty() || spaced == text)
        return false;
    for (const QString &entry : list)
        if (isTextInString(spaced, unicodeToAscii(entry), false))
            return true;
    return false;
}
