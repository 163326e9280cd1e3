/*
 * Shows the address of the first identity and the user name of the Vorlo image in a two-row grid,
 * and writes edits back to that image. initGrid sizes the grid, sets the labels and calls fill,
 * which copies the image into the value column. A click opens a text editor on a value cell, and
 * storeOrvaneParams later reads the cells, not the editor, so the grid holds the working copy
 * between image and user.
 */
#include "pages/identity/OrvaneFrame.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/identite.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/base/pageHost.h"
#include "texts/applicationTexts.h"

#include <QLabel>
#include <QPainter>

using namespace jov::pages;

namespace {

constexpr int veskUserNameLength = 16;

QString userNameText(TVorloE2P &e)
{
    return pagerShortStringToString(e.userName(), e.alphabet());
}

} // namespace

TOrvaneFrame::TOrvaneFrame(TPageHost &host, QWidget *owner) : TidentAddressFrame(host, owner)
{
    setObjectName(QStringLiteral("OrvaneFrame"));
    initGridErrorsHint(2, 2);
}

TOrvaneFrame *TOrvaneFrame::createOrvaneGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TOrvaneFrame>(host, owner);
}

TStringGridFrame *TOrvaneFrame::createFrame(QWidget *owner)
{
    return createOrvaneGridFrame(host(), owner);
}

void TOrvaneFrame::finishCreate()
{
    TidentAddressFrame::finishCreate();
    titleLabel->clear();
    // Answering false for every cell means this callback disables none; clickCell and
    // GridSelectCell rely on isCellSelectable instead.
    Grid->OnGetDisabledCells = [](TJOVStringGrid *, int, int, bool &value) { value = false; };
    invalidValueText = getApplicationString(56);
}

// The text passed in is ignored, so the title label stays empty whatever the caller sets.
void TOrvaneFrame::setTitle(const QString &)
{
    titleLabel->clear();
}

bool TOrvaneFrame::pageShown(const TPageContext &c) const
{
    // The button model has no identities to edit (its image uses none).
    return c.model != SMVorloButton && c.image.nbreIdentites() > 0;
}

int TOrvaneFrame::userNameLength() const
{
    return isVeskModel(model()) ? veskUserNameLength : TVorloE2P::lgUserName;
}

void TOrvaneFrame::setTexts()
{
    invalidValueText = getApplicationString(56);
    Grid->setCells(labelCol, addressRow, getApplicationString(34));
    Grid->setCells(labelCol, nameRow, getApplicationString(182));
}

void TOrvaneFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    // Labels are rewritten only on a grid that already has this page's dimensions; one of another
    // size is left alone until initGrid calls setTexts.
    if (Grid->ColCount() == valueCol + 2 && Grid->RowCount() == rowCount)
        setTexts();
}

void TOrvaneFrame::initGrid()
{
    FActiveCtrl = nullptr;
    setGridSize(0, 0, valueCol + 1, rowCount);
    Grid->setColWidths(labelCol, 160);
    Grid->setColWidths(valueCol, 240);
    setTexts();
    fill();
}

void TOrvaneFrame::fill()
{
    TVorloE2P *e = image();
    if (!e)
        return;
    // A null result leaves the address cell empty, while the name is still shown.
    const std::unique_ptr<TIdentite> first = e->getIdentite(0);
    Grid->setCells(valueCol, addressRow, first ? QString::number(first->identity) : QString());
    Grid->setCells(valueCol, nameRow, userNameText(*e));
}

void TOrvaneFrame::storeOrvaneParams()
{
    TVorloE2P *e = image();
    // With too few rows the cells do not yet hold this page's values, and storing them would
    // overwrite the image with blanks.
    if (!e || Grid->RowCount() < rowCount)
        return;
    const auto before = e->bytes();
    if (const std::unique_ptr<TIdentite> first = e->getIdentite(0)) {
        first->valide = true;
        bool ok = false;
        // toUInt fails on empty or non-numeric text, and the address then becomes 0.
        const quint32 address = Grid->Cells(valueCol, addressRow).toUInt(&ok);
        first->identity = ok ? address : 0;
        e->setIdentite(0, *first);
    }
    // A name shown as stored is left as stored, padding included.
    const QString name = Grid->Cells(valueCol, nameRow);
    // The cut comes before encoding: on a Vesk model a 20-character name is stored as its first
    // 16.
    if (userNameText(*e) != name)
        e->setUserName(stringToPagerShortString(name.left(userNameLength()), e->alphabet()));
    // Only a stored change marks the personalisation.
    if (e->bytes() != before)
        host().setPersoModified(true);
}

void TOrvaneFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    clickCell(ACol, ARow);
    CanSelect = isCellSelectable(ACol, ARow);
}

void TOrvaneFrame::clickCell(int ACol, int ARow)
{
    // Hiding comes before the checks, so clicking a label also closes the open editor.
    hideActiveCtrl();
    if (!image() || !isCellSelectable(ACol, ARow))
        return;
    if (ARow == addressRow)
        openTextEditor(valueCol, addressRow, addressTag, 7);
    else
        openTextEditor(valueCol, nameRow, nameTag, userNameLength());
}

void TOrvaneFrame::GridDrawCell(int ACol, int ARow, QPainter &p, const QRect &rect, int)
{
    if (Grid->ColWidths(ACol) <= 0)
        return;
    p.save();
    if (ACol == labelCol) {
        p.fillRect(rect, colorFromBGR(Grid->FixedColor()));
        Grid->drawLeftBoldLine(rect);
        QFont font = p.font();
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(rect.adjusted(2, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                   Grid->Cells(labelCol, ARow));
    } else {
        // An error cell is red, as 0x0000FF has its red byte lowest in BGR order, with white text.
        // The error test comes first, so an empty cell's help text is grey only when there is no
        // error.
        const bool error = isCellInError(ACol, ARow);
        p.fillRect(rect, error ? colorFromBGR(0x0000FF) : getRowColor(ARow));
        const QString text = Grid->Cells(ACol, ARow);
        p.setPen(error ? QColor(Qt::white) : text.isEmpty() ? QColor(Qt::gray) : QColor(Qt::black));
        p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text.isEmpty() ? textEditor->InsideHelpText() : text);
    }
    p.restore();
}
