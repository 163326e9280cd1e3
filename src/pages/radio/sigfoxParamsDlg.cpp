/*
 * Shows a SIGFOX parameter string as three hexadecimal rows of a grid, lets each be edited, and
 * joins them again into bytes. setParams splits the string into the cells and getParams rebuilds
 * it from them, so the cells hold the values between the two. One text editor serves every row:
 * selecting a value cell places it there, ActiveCtrlCell remembers which cell it edits, and
 * hideTextEditor stores its text if the length is right. The constructor builds the widgets;
 * FormCreate then adds the texts, the grid handlers and the editor's rules.
 */
#include "pages/radio/sigfoxParamsDlg.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "services/pluginCalls.h"
#include "texts/applicationTexts.h"

#include <QGroupBox>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// Caps the joined string and also the bytes read from one text. The three full values need 16 + 4
// + 8 = 28 bytes.
constexpr int maxParamsBytes = 255;
constexpr int sigfoxRowHeight = 24;
constexpr int labelColWidth = 50;
const QString captionBlanks = QStringLiteral("      ");
const QString hexDigits = QStringLiteral("0123456789ABCDEFabcdef");

struct TSigfoxRowDef
{
    const char *label;
    int bytes;
};
// Indexed by row number, for the labels here and the lengths in rowBytes, so the order must agree
// with rowId, rowPac and rowKey, which setParams and getParams use.
constexpr TSigfoxRowDef sigfoxRows[TsigfoxParamsDlg::sigfoxRowCount] = {
    {"ID", 4},
    {"PAC", 8},
    {"KEY", 16},
};

// Layout of the window (client coordinates).
constexpr int margin = 10;
constexpr int groupTop = 35;
constexpr int groupWidth = 400;
constexpr int gridInset = 12;
constexpr int gridTop = 20;
constexpr int buttonWidth = 120;
constexpr int buttonHeight = 30;

} // namespace

// ------------------------------------------------------------------ parameter strings

QByteArray TsigfoxParams::joined() const
{
    // The order differs from the rows shown: key in bytes 0 to 15, ID in 16 to 19, PAC in 20 to
    // 27. No separator or length is written, so a short value shifts those after it.
    return (key + id + pac).left(maxParamsBytes);
}

// The order of the calls matters: the ID is extracted with the help of the key, and the PAC with
// the help of the ID.
TsigfoxParams sigfoxParamsOf(const QByteArray &answer)
{
    TsigfoxParams params;
    params.key = sigfoxPlugin::key(answer);
    params.id = sigfoxPlugin::id(answer, params.key);
    params.pac = sigfoxPlugin::pac(answer, params.id);
    return params;
}

QString bytesToHexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// Reads two digits per byte and stops at the first pair that does not convert, keeping the bytes
// before it. A lone last digit is dropped: "12AB3" gives 0x12 and 0xAB.
QByteArray hexTextToBytes(const QString &text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < text.size() && bytes.size() < maxParamsBytes; i += 2) {
        bool ok = false;
        const uint value = text.mid(i, 2).toUInt(&ok, 16);
        if (!ok)
            break;
        bytes.append(char(value));
    }
    return bytes;
}

// ------------------------------------------------------------------ the dialog

int TsigfoxParamsDlg::rowBytes(int row)
{
    // A row outside the table gives 0 rather than a read past its end.
    return row >= 0 && row < sigfoxRowCount ? sigfoxRows[row].bytes : 0;
}

TsigfoxParamsDlg::TsigfoxParamsDlg(QWidget *owner, std::function<QString(const char *)> commandCaption)
    : ThelpToolForm(owner), FCommandCaption(std::move(commandCaption))
{
    setObjectName(QStringLiteral("sigfoxParamsDlg"));
    // No size rule while the window lays itself out.
    OnCanResize = nullptr;

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // Both scroll bars are off, so the height must hold every row: 3 * (24 + 1) + 2 = 77 pixels.
    const int gridHeight = sigfoxRowCount * (sigfoxRowHeight + 1) + 2;
    GroupBox1->setGeometry(margin, groupTop, groupWidth, gridTop + gridHeight + gridInset);

    Grid = new TJOVStringGrid(GroupBox1);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setGeometry(gridInset, gridTop, groupWidth - 2 * gridInset, gridHeight);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setColCount(2);
    Grid->setRowCount(sigfoxRowCount);
    Grid->setFixedRows(0);
    Grid->setFixedCols(1);
    Grid->setDefaultRowHeight(sigfoxRowHeight);
    Grid->setColor(clWhite);
    Grid->BoldGridLineColor = clBlack;
    // GridDrawCell paints the cells whole, borders included.
    Grid->setDefaultDrawing(false);

    // A child of the viewport, so that the rectangle given by CellRect can place it without
    // conversion.
    textEditor = new TJOVEdit(Grid->viewport());
    textEditor->setObjectName(QStringLiteral("textEditor"));
    textEditor->setFrame(false);
    textEditor->setFont(QFont(QStringLiteral("Tahoma")));
    textEditor->setUpperCase(true);
    textEditor->setInsideHelpActive(true);
    textEditor->hide();

    progBtn = new QPushButton(QStringLiteral("Programmer"), this);
    progBtn->setObjectName(QStringLiteral("progBtn"));
    cancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    setEscapeButton(cancelBtn);
    const int buttonsTop = GroupBox1->y() + GroupBox1->height() + margin;
    // Placed from the right edge of the group box leftwards: Cancel starts at 10 + 400 - 120 =
    // 290, the program button at 290 - 10 - 120 = 160.
    cancelBtn->setGeometry(margin + groupWidth - buttonWidth, buttonsTop, buttonWidth, buttonHeight);
    progBtn->setGeometry(cancelBtn->x() - margin - buttonWidth, buttonsTop, buttonWidth, buttonHeight);
    connect(progBtn, &QPushButton::clicked, this, [this] { progActionExecute(); });
    connect(cancelBtn, &QPushButton::clicked, this, [this] { cancelActionExecute(); });

    setWindowTitle(QStringLiteral("Paramètres SIGFOX"));
}

TsigfoxParamsDlg::~TsigfoxParamsDlg()
{
    FormDestroy();
}

void TsigfoxParamsDlg::FormCreate()
{
    ThelpToolForm::FormCreate();
    removeTitleIcon();

    // Height: down to the buttons, with below them the room the group box
    // has above it under the caption bar.
    const int captionHeight = CaptionPanel ? CaptionPanel->height() : 25;
    // With a caption bar of 25 pixels this gives 420 by 154 + 30 + 35 - 25 = 194.
    setSize(2 * margin + groupWidth,
            progBtn->y() + progBtn->height() + GroupBox1->y() - captionHeight);
    // Installed only after setSize, so that the rule does not bear on the size set above.
    OnCanResize = [this](TmodelForm *, int &newWidth, int &newHeight) {
        return FormCanResize(newWidth, newHeight);
    };

    // Texts.
    textEditor->setInsideHelpText(getApplicationString(5));
    cancelBtn->setText(getApplicationString(10));
    // The caption function may be empty, and calling an empty std::function throws. Without a
    // caption the button keeps the text from the constructor.
    const QString programCaption = FCommandCaption ? FCommandCaption("progE2PAction") : QString();
    if (!programCaption.isEmpty())
        progBtn->setText(programCaption);
    const QString commandCaption = FCommandCaption ? FCommandCaption("SIGFOXParamsAction") : QString();
    setCaption(captionBlanks + (commandCaption.isEmpty() ? windowTitle() : commandCaption));

    // Grid: the labels, the value column takes the rest of the width.
    Grid->setColWidths(0, labelColWidth);
    Grid->setColWidths(1, Grid->contentsRect().width() - labelColWidth - 2 * Grid->GridLineWidth());
    for (int row = 0; row < sigfoxRowCount; ++row)
        Grid->setCells(0, row, QLatin1String(sigfoxRows[row].label));
    Grid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goDrawFocusSelected
                     | goFixedColClick);
    Grid->OnGetSelectableCells = [](TJOVStringGrid *, int col, int, bool &value) { value = col == 1; };
    Grid->OnSelectCell = [this](TJOVStringGrid *, int col, int row, bool &canSelect) {
        GridSelectCell(col, row, canSelect);
    };
    Grid->OnDrawCell = [this](TJOVStringGrid *, int col, int row, QPainter &painter, const QRect &rect,
                              TGridDrawState) { GridDrawCell(col, row, painter, rect); };

    textEditor->CharsLimittingOption().setAcceptableChars(hexDigits);
    textEditor->CharsLimittingOption().setIsLimitChars(true);
    // A refused character is simply not typed.
    textEditor->onCharError = [](QWidget *) {};
    textEditor->onTextValidate = [this](QWidget *) { return textEditorTextValidate(); };
    textEditor->OnChange = [this](QWidget *) { textEditorChange(); };
    textEditor->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers) { textEditorKeyDown(key); };
}

// ------------------------------------------------------------------ values

void TsigfoxParamsDlg::setParams(const QByteArray &params)
{
    const TsigfoxParams values = sigfoxParamsOf(params);
    Grid->setCells(1, rowKey, bytesToHexText(values.key));
    Grid->setCells(1, rowId, bytesToHexText(values.id));
    Grid->setCells(1, rowPac, bytesToHexText(values.pac));
}

// Reads the cells only: text in an open editor counts once hideTextEditor has stored it.
QByteArray TsigfoxParamsDlg::getParams() const
{
    TsigfoxParams values;
    values.key = hexTextToBytes(Grid->Cells(1, rowKey));
    values.id = hexTextToBytes(Grid->Cells(1, rowId));
    values.pac = hexTextToBytes(Grid->Cells(1, rowPac));
    return values.joined();
}

void TsigfoxParamsDlg::progActionExecute()
{
    // A complete entry still open goes with the others.
    hideTextEditor();
    // Set after the editor is closed, since hideTextEditor stores nothing once the editor is no
    // longer visible, as when its window is hidden.
    setModalResult(mrYes);
}

void TsigfoxParamsDlg::cancelActionExecute()
{
    setModalResult(mrCancel);
}

// ------------------------------------------------------------------ editing

void TsigfoxParamsDlg::GridSelectCell(int col, int row, bool &canSelect)
{
    if (col != 1 || row < 0 || row >= sigfoxRowCount) {
        canSelect = false;
        return;
    }
    // The open editor belongs to its own row and its own length.
    if (textEditor->isVisible() && ActiveCtrlCell != QPoint(col, row))
        hideTextEditor();
    // Set after the previous row's entry is stored, so that a shorter limit never meets that row's
    // text, and before showTextEditor loads this row's.
    textEditor->setMaxLength(rowDigits(row));
    showTextEditor(col, row);
}

void TsigfoxParamsDlg::showTextEditor(int col, int row)
{
    // GridSelectCell has closed an editor open on another cell, so this one is already on the
    // wanted cell: its typed text is kept.
    if (textEditor->isVisible()) {
        textEditor->setFocus();
        return;
    }
    textEditor->noChangeTestOk = true;
    textEditor->clear();
    textEditor->noChangeTestOk = false;
    // Must precede setText and textEditorChange: the validation takes the expected length from
    // this cell's row.
    ActiveCtrlCell = QPoint(col, row);
    const QRect cell = Grid->CellRect(col, row);
    const int height = std::min(textEditor->sizeHint().height(), cell.height());
    textEditor->setGeometry(cell.left(), cell.top() + (cell.height() - height) / 2,
                            cell.width() - Grid->GridLineWidth(), height);
    textEditor->show();
    textEditor->setText(Grid->Cells(col, row));
    // Called directly, so that the colours suit the loaded text even if setText reports no change.
    textEditorChange();
    textEditor->raise();
    textEditor->setFocus();
}

bool TsigfoxParamsDlg::textEditorTextValidate() const
{
    // Compares the length only; the character limits set in FormCreate keep the text to
    // hexadecimal digits.
    return textEditor->text().size() == rowDigits(ActiveCtrlCell.y());
}

void TsigfoxParamsDlg::textEditorChange()
{
    setEditorColours(textEditorTextValidate());
}

// White on red marks an entry of the wrong length; otherwise the editor takes the grid's colours.
void TsigfoxParamsDlg::setEditorColours(bool valid)
{
    QPalette palette = textEditor->palette();
    palette.setColor(QPalette::Base, valid ? colorFromBGR(Grid->Color()) : QColor(Qt::red));
    palette.setColor(QPalette::Text, valid ? Grid->palette().color(QPalette::Text) : QColor(Qt::white));
    textEditor->setPalette(palette);
}

// Up, Down and the page keys end the entry as Enter does and select no other row here.
void TsigfoxParamsDlg::textEditorKeyDown(int &key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        key = 0;
        hideTextEditor();
        break;
    case Qt::Key_Escape:
        key = 0;
        // Hidden first: nothing is stored.
        textEditor->hide();
        // With the editor already hidden, this only clears the tool tip and restores the colours,
        // so the focus is given back separately below.
        hideTextEditor();
        Grid->setFocus();
        Grid->viewport()->update();
        break;
    default:
        break;
    }
}

// Stores an entry of the right length; with any other, the cell keeps its former value. Calling it
// with no editor open is harmless.
void TsigfoxParamsDlg::hideTextEditor()
{
    if (textEditor->isVisible()) {
        if (textEditorTextValidate())
            Grid->setCells(ActiveCtrlCell.x(), ActiveCtrlCell.y(), textEditor->text());
        textEditor->hide();
        Grid->setFocus();
    }
    textEditor->setToolTip(QString());
    setEditorColours(true);
}

// ------------------------------------------------------------------ drawing

void TsigfoxParamsDlg::GridDrawCell(int col, int row, QPainter &painter, const QRect &rect)
{
    const int line = Grid->GridLineWidth();
    painter.fillRect(rect, colorFromBGR(Grid->BoldGridLineColor));
    // The margin left around the inner rectangle shows the line colour filled first, and so forms
    // the border. The value column leaves two line widths on its right.
    const QRect inner = rect.adjusted(line, line, col == 1 ? -2 * line : -line, -line);
    painter.fillRect(inner, col == 1 ? colorFromBGR(Grid->Color()) : colorFromBGR(Grid->FixedColor()));
    painter.setPen(Grid->palette().color(QPalette::Text));
    painter.setFont(Grid->font());
    painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, Grid->Cells(col, row));
}
