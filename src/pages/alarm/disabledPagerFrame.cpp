/*
 * Fills a two-column settings grid that edits a lock command, an unlock command and a six-line
 * screen text held in the current pager image. finishCreate declares the rows as a table, most of
 * them bound to the image, and the inherited grid code works from that table. The check runs over
 * these declared rows and hands its result to the host. Each write-back also rewrites the whole
 * screen text in padded form, even when only a command was edited.
 */
#include "pages/alarm/disabledPagerFrame.h"
#include "pages/alarm/alarmRows.h"

#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <string>
#include <utility>
#include <vector>

using namespace jov::pages;

namespace {

using E = TVorloE2P;

// With the six lines below, this gives the 96 characters that writeBackNormalises quotes in words:
// change either constant and that text must follow.
constexpr int blockedLineLength = 16;
constexpr int screenLines = 6;

// "Commande de blocage (16 caractères)".
template <int text>
QString commandLabel(const TStringGridFrame &)
{
    return getApplicationString(text) + QLatin1Char(' ') + formatText(getApplicationString(378), {qint64(otaCommandLength)});
}

using jov::pages::alarm::displayLineLabel;

// The labels are template instances, so the line number must be known at compile time; hence an
// index pack and not a loop. Index 0 gives the row screenLine1 with label number 1, while the row
// itself gets the index from 0.
template <std::size_t... I>
std::vector<TRowDef> screenLineRows(std::index_sequence<I...>)
{
    return {otaScreenLineRow("screenLine" + std::to_string(I + 1), label::made(&displayLineLabel<int(I) + 1>), int(I),
                             blockedLineLength, true)...};
}

} // namespace

TdisabledPagerFrame *TdisabledPagerFrame::createDisabledPagerFrame(TPageHost &host, QWidget *owner)
{
    return create<TdisabledPagerFrame>(host, owner);
}

TStringGridFrame *TdisabledPagerFrame::createFrame(QWidget *owner)
{
    return createDisabledPagerFrame(host(), owner);
}

// The IoT models that transmit over a network (not the button model).
bool TdisabledPagerFrame::pageShown(const TPageContext &context) const
{
    return isSTM32ImageModel(context.model) && context.model != SMVorloButton;
}

void TdisabledPagerFrame::finishCreate()
{
    TOtaGridFrame::finishCreate();
    setObjectName(QStringLiteral("disabledPagerFrame"));
    doc_Ref = 24;
    groupsFold = false;
    labelsRightAligned = true;
    std::vector<TRowDef> rows = {
        otaCommandRow("lockCommand", label::made(&commandLabel<377>), &E::OTAcmdDisabled, &E::setOTAcmdDisabled),
        otaCommandRow("unlockCommand", label::made(&commandLabel<376>), &E::OTAcmdEnabled, &E::setOTAcmdEnabled),
        named("screenHeader", groupRow(label::app(175))),
    };
    // The lines go in after their header: table indexes 3 to 8, behind the two commands and the
    // header.
    for (TRowDef &line : screenLineRows(std::make_index_sequence<screenLines>{}))
        rows.push_back(std::move(line));
    setRowTable(std::move(rows));
    // Reads the size of the table, so it must come after setRowTable.
    initGridErrorsHint(2, int(rowTable().size()));
}

void TdisabledPagerFrame::initGrid()
{
    TOtaGridFrame::initGrid();
    Grid->setColWidths(0, 260);
    Grid->setColWidths(1, 190);
}

bool TdisabledPagerFrame::testParams()
{
    const bool ok = checkDeclaredRows();
    host().updateConfigErrors(ok);
    return ok;
}

void TdisabledPagerFrame::testKitParams()
{
    testParams();
}

void TdisabledPagerFrame::writeBackPage()
{
    // The six lines as shown, each padded with spaces to its 16 characters.
    TVorloE2P *e = host().currentImage();
    if (!e)
        return;
    const QByteArray text = e->OTABlockedMsg();
    QByteArray screen;
    // Cutting past the end of the text gives an empty piece, which is padded like a short one. A
    // stored text of 20 characters becomes one full line, one of 4 characters and 12 spaces, and
    // four lines of spaces. Anything beyond character 96 is dropped.
    for (int line = 0; line < screenLines; ++line)
        screen += text.mid(line * blockedLineLength, blockedLineLength).leftJustified(blockedLineLength, ' ');
    e->setOTABlockedMsg(screen);
}

const char *TdisabledPagerFrame::writeBackNormalises() const
{
    return "every write-back stores the six blocked-screen lines padded with spaces (96 characters)";
}
