#include "pages/radio/veskAckOrStatusGridFrame.h"

#include "pages/base/headerPicture.h"
#include "pages/radio/transmitterRows.h"
#include "pages/radio/veskAckGridFrame.h"
#include "pages/radio/veskStatusGridFrame.h"

#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QPainter>

using namespace jov::pages;
using E = TVorloE2P;

namespace {

const TNamedMessageList ackList{&E::getNamedACKop_name, &E::setNamedACKop_name, &E::getNamedACKop, &E::setNamedACKop};
const TNamedMessageList statusList{&E::getNamedDispo_name, &E::setNamedDispo_name, &E::getNamedDispo,
                                   &E::setNamedDispo};

// "Statut n° %d" or "ACK n° %d" with the entry's number.
template <int K>
QString entryHeader(const TStringGridFrame &page)
{
    const auto *list = dynamic_cast<const TveskAckOrStatusGridFrame *>(&page);
    const bool status = list && list->FrameType() == VeskStatusFrame;
    return formatText(getApplicationString(status ? 147 : 250), {qint64(K)});
}

using MadeLabel = QString (*)(const TStringGridFrame &);
constexpr MadeLabel entryHeaders[namedMessageCount] = {entryHeader<1>, entryHeader<2>, entryHeader<3>, entryHeader<4>,
                                                       entryHeader<5>, entryHeader<6>, entryHeader<7>, entryHeader<8>,
                                                       entryHeader<9>, entryHeader<10>};

} // namespace

TveskAckOrStatusGridFrame::TveskAckOrStatusGridFrame(TPageHost &host, QWidget *owner,
                                                     TVeskAckOrStatusGridFrameType frameType)
    : TStringGridFrame(host, owner), FFrameType(frameType)
{
}

TveskAckOrStatusGridFrame *TveskAckOrStatusGridFrame::createVeskAckOrStatusGridFrame(
    TPageHost &host, QWidget *owner, TVeskAckOrStatusGridFrameType frameType)
{
    if (frameType == VeskStatusFrame)
        return TveskStatusGridFrame::createVeskStatusGridFrame(host, owner);
    return TveskAckGridFrame::createVeskAckGridFrame(host, owner);
}

TStringGridFrame *TveskAckOrStatusGridFrame::createFrame(QWidget *owner)
{
    return createVeskAckOrStatusGridFrame(host(), owner, VeskAckFrame);
}

bool TveskAckOrStatusGridFrame::pageShown(const TPageContext &c) const
{
    return transmitterPageShown(c);
}

void TveskAckOrStatusGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    const bool status = FFrameType == VeskStatusFrame;
    setObjectName(status ? QStringLiteral("veskStatusGridFrame") : QStringLiteral("veskAckGridFrame"));
    doc_Ref = status ? 21 : 22;
    labelsRightAligned = true;
    groupsFold = false;
    disabledValuesHidden = true;
    emptyTextsHinted = true;
    valuesIndent = 5;
    if (documentHelpBtn)
        documentHelpBtn->hide();
    centreTitleOnHeader(*titleLabel, *headerImage);

    std::vector<TRowDef> rows;
    // The status page never shows nor writes the switch.
    if (!status)
        rows.push_back(named("ackRequired", boolRow(label::app(251), &E::ACKManWithoutExit, &E::setACKManWithoutExit)));
    for (int k = 0; k < namedMessageCount; ++k)
        addNamedMessage(rows, "entry", status ? statusList : ackList, k, label::made(entryHeaders[k]));
    setRowTable(std::move(rows));
}

void TveskAckOrStatusGridFrame::initGrid()
{
    TStringGridFrame::initGrid();
    const bool sigfox = isSigfoxTransmitter(*this);
    valuesCentred = sigfox;
    Grid->setColWidths(0, 175);
    Grid->setColWidths(1, sigfox ? 160 : 450);
    Grid->setColWidths(2, -1);
}

void TveskAckOrStatusGridFrame::initStringlistForTextSearch(QStringList &list)
{
    QStringList own;
    TStringGridFrame::initStringlistForTextSearch(own);
    for (const MadeLabel header : entryHeaders)
        own.removeAll(header(*this));
    own.append(getApplicationString(FFrameType == VeskStatusFrame ? 147 : 250).remove(QStringLiteral("%d")));
    own.removeDuplicates();
    list.append(own);
}

// A label holding the searched text is underlined, and red unless its row
// is in error: that label keeps its black.
void TveskAckOrStatusGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    const bool label = ACol == 0 && ARow >= Grid->FixedRows() && ARow < int(rowTable().size())
                       && rowTable()[size_t(ARow)].value.kind != TValueKind::Group;
    const QString text = label ? Grid->Cells(0, ARow) : QString();
    if (!label || !isCellInError(1, ARow) || !isSearchHit(text)) {
        TStringGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    QRect area = rect;
    int mergeIndex = -1;
    GridDrawVFixedCell(0, ARow, area, state, mergeIndex, 0, false);
    Grid->drawLeftBoldLine(area);
    QFont font = painter.font();
    font.setBold(false);
    font.setUnderline(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(area.adjusted(4, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight, text);
}

void TveskAckOrStatusGridFrame::testKitParams()
{
    const bool ok = testParams();
    // A named entry puts the list in use: its recipient is checked again.
    if (!kitFilling())
        recheckRecipients(host(), {FFrameType == VeskStatusFrame ? IMTP_status : IMTP_ACK}, ok);
}

bool TveskAckOrStatusGridFrame::testParams()
{
    if (!host().currentImage())
        return true;
    // Key actions send the statuses.
    return reportTransmitterCheck(*this, checkDeclaredRows(), FFrameType == VeskStatusFrame);
}
