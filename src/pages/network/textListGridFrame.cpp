/*
 * Shows a numbered list of short texts in a two-column grid and writes an edited entry back to the
 * pager image. A derived page supplies the count, length and accessors through textList, and
 * initGrid turns them into a one-column record table for the page kit. SetMessagesInProgress links
 * initGrid to hideActiveCtrl: while it is set, closing the editor updates the cell but leaves the
 * image alone. FrameResize gives the text column the width left over, after a fill and after a
 * resize. GridSelectCell and GridDrawCell adapt clicks and painting to the flags a derived page
 * sets.
 */
#include "pages/network/textListGridFrame.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/base/headerPicture.h"
#include "pages/network/networkColours.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

using namespace jov::pages;

namespace {
constexpr int listNumberCol = 0;
constexpr int listTextCol = 1;
constexpr int numberColWidth = 25;
constexpr int rightMargin = 20;
const QString textIndent = QStringLiteral("    ");
} // namespace

void TtextListGridFrame::setUpList(int docRef)
{
    doc_Ref = docRef;
    SetMessagesInProgress = false;
    // Escape leaves the list and the image as they were.
    escapeEnds = TEscapeEnds::nothing;
    documentHelpBtn->hide();
    // The left margin of the picture serves as its top margin too, and the help panel takes that
    // margin above and below: a picture at x 8 and 40 high gives a panel of 56.
    const int top = headerImage->x();
    headerImage->move(headerImage->x(), top);
    centreTitleOnHeader(*titleLabel, *headerImage);
    helpPanel->setFixedHeight(headerImage->height() + 2 * top);
    // These pages show no cell hints.
    Grid->onShowHint = nullptr;
    // The pointer is cleared along with the delete, so that a later null test or delete does not
    // meet a dangling pointer.
    delete backLightColorsListBox;
    backLightColorsListBox = nullptr;
}

// The list is described again at each fill: its count and length follow the
// image shown. The texts are converted between the pager's character set
// and the editor's in the image's alphabet.
void TtextListGridFrame::initGrid()
{
    // Without an image the list is empty: count 0 and unset accessors, which is why the two
    // lambdas test read and write before calling them.
    TVorloE2P *image = host().currentImage();
    const TTextList list = image ? textList(*image) : TTextList{};
    const auto read = list.read;
    const auto write = list.write;
    TColumnDef text = textColumn(
        label::none(), 200,
        [read](TVorloE2P &e, int n) { return read ? pagerShortStringToString(read(e, n), e.alphabet()) : QString(); },
        [write](TVorloE2P &e, int n, const QString &value) {
            if (write)
                write(e, n, stringToPagerShortString(value, e.alphabet()));
        },
        list.maxLength);
    // The count is copied into the lambda because list is a local that is gone when the table is
    // used.
    const int count = list.count;
    setColumnTable({text}, [count](const TPageContext &) { return count; }, TRecordLayout{0, false, 0});

    // An editor still open is closed by the fill: what it holds belongs to
    // the image shown before and is not written.
    SetMessagesInProgress = true;
    TStringGridFrame::initGrid();
    // Pending layout requests are delivered now, so that the viewport width read below is current.
    // The flag stays set until they are through.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    SetMessagesInProgress = false;
    Grid->setColWidths(listNumberCol, numberColWidth);
    Grid->setColWidths(listTextCol, std::max(Grid->viewport()->width() - numberColWidth, 20));
    FrameResize();
}

void TtextListGridFrame::FrameResize()
{
    // A resize can arrive before the grid has its text column, hence the test. A grid 400 wide
    // with the 25 pixel number column leaves 400 - 25 - 20 = 355 for the text; the width never
    // goes below 20.
    if (Grid->ColCount() > listTextCol)
        Grid->setColWidths(listTextCol, std::max(Grid->width() - Grid->ColWidths(listNumberCol) - rightMargin, 20));
}

void TtextListGridFrame::resizeEvent(QResizeEvent *event)
{
    TStringGridFrame::resizeEvent(event);
    FrameResize();
}

void TtextListGridFrame::hideActiveCtrl()
{
    if (SetMessagesInProgress && FKitEditor && ActiveCtrl() == textEditor && textEditor->isVisible()) {
        if (textEditor->textOk())
            Grid->setCells(ActiveCtrlCell.x(), ActiveCtrlCell.y(), textEditor->text());
        // Must be cleared before the base closes the editor below; otherwise the old text could be
        // written into the image now shown.
        FKitEditor = false; // the cell only: nothing goes into the image
        clearErrorSignal();
    }
    TStringGridFrame::hideActiveCtrl();
}

void TtextListGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    TStringGridFrame::GridSelectCell(ACol, ARow, CanSelect);
    // The base decides first; this can only withdraw its consent, never grant it.
    if (refusesOtherCells && ACol < Grid->FixedCols())
        CanSelect = false;
}

void TtextListGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int)
{
    if (ACol == listNumberCol) {
        painter.fillRect(rect, colorFromBGR(plainCells ? Grid->Color() : Grid->FixedColor()));
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(colorFromBGR(jov::pages::network::mainColour));
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, Grid->Cells(ACol, ARow));
        return;
    }
    const quint8 flags = plainCells ? 0 : valueCellFlags(ACol, ARow);
    QColor background = plainCells ? colorFromBGR(Grid->Color()) : getRowColor(ARow);
    // Bit 0x40 is tested first, so the disabled colour wins over red when both bits are set.
    if (flags & 0x40)
        background = colorFromBGR(FDisabledColor);
    else if (flags & 0x80)
        background = colorFromBGR(clRed);
    painter.fillRect(rect, background);
    QString text = Grid->Cells(ACol, ARow);
    painter.setPen((flags & 0x80) ? Qt::white : Qt::black);
    // The help text is only painted: the cell itself stays empty, so it cannot be taken for an
    // entry.
    if (text.isEmpty() && emptyShowsHelp) {
        text = textEditor->InsideHelpText();
        painter.setPen(colorFromBGR(clGray));
    }
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, textIndent + text);
}
