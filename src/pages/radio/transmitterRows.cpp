#include "pages/radio/transmitterRows.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QPainter>

namespace jov::pages {

using E = TVorloE2P;

bool transmitterPageShown(const TPageContext &c)
{
    return isVeskModel(c.model) && !isFlexModel(c.model) && !c.host.modelOptions(c.model).noVeskTX
           && !c.image.hasIoTmsgWithVectors();
}

TCondition sigfoxTransmitter()
{
    return TCondition([](const TPageContext &c) { return inSoftModeSet(sigfoxModels, c.model); });
}

bool isSigfoxTransmitter(const TStringGridFrame &page)
{
    TVorloE2P *e = page.host().currentImage();
    return e && inSoftModeSet(sigfoxModels, e->softMode());
}

QString sentMessageLabel(const TStringGridFrame &page)
{
    return formatText(getApplicationString(231),
                      {isSigfoxTransmitter(page) ? QStringLiteral("SIGFOX") : QStringLiteral("POCSAG")});
}

void addSentText(std::vector<TRowDef> &rows, const std::string &name, TLabel label, TSentTextGet get, TSentTextSet set,
                 int length, TCondition enabled, std::function<QString(const TPageContext &)> check, TCondition shown)
{
    auto row = [&](int max) {
        return textRow(label, [get](E &e) { return QString::fromLatin1((e.*get)()); },
                       [set](E &e, const QString &v) { (e.*set)(v.toLatin1()); }, max, TCharCheck::Ascii)
               | enabledWhen{enabled} | rowCheck{check};
    };
    rows.push_back(named(name, row(length)) | shownWhen{shown && !sigfoxTransmitter()});
    rows.push_back(named(name + "Sigfox", row(12)) | shownWhen{shown && sigfoxTransmitter()});
}

bool namedMessageHasName(E &e, const TNamedMessageList &list, int k) { return !(e.*list.name)(k).isEmpty(); }
bool namedMessageHasText(E &e, const TNamedMessageList &list, int k) { return !(e.*list.text)(k).isEmpty(); }

void addNamedMessage(std::vector<TRowDef> &rows, const std::string &prefix, const TNamedMessageList &list, int k,
                     TLabel header)
{
    const std::string n = std::to_string(k);
    rows.push_back(named(prefix + "Header" + n, groupRow(header)));
    rows.push_back(named(prefix + "Name" + n, textRow(label::app(234), [list, k](E &e) { return (e.*list.name)(k); },
                                             [list, k](E &e, const QByteArray &v) { (e.*list.setName)(k, v); }, 13)));
    auto text = [list, k](int max) {
        return textRow(label::made(sentMessageLabel), [list, k](E &e) { return QString::fromLatin1((e.*list.text)(k)); },
                       [list, k](E &e, const QString &v) { (e.*list.setText)(k, v.toLatin1()); }, max, TCharCheck::Ascii)
               | enabledWhen{whenImage([list, k](E &e) { return namedMessageHasName(e, list, k); })}
               | rowCheck{[list, k](const TPageContext &c) {
                     return namedMessageHasName(c.image, list, k) && !namedMessageHasText(c.image, list, k)
                                ? getApplicationString(65)
                                : QString();
                 }};
    };
    rows.push_back(named(prefix + "Text" + n, text(26)) | shownWhen{!sigfoxTransmitter()});
    rows.push_back(named(prefix + "Text" + n + "Sigfox", text(12)) | shownWhen{sigfoxTransmitter()});
}

bool reportTransmitterCheck(TStringGridFrame &page, bool result, bool keysDepend)
{
    if (page.Grid->RowCount() == int(page.rowTable().size()))
        page.Grid->viewport()->update();
    if (keysDepend)
        page.host().testVeskKbd();
    page.host().updateVeskTXErrors(result);
    page.host().updateSaveAndProgEnabled(false);
    return result;
}

void recheckRecipients(TPageHost &host, std::initializer_list<TIndexDestMsgTXPOCSGAG> kinds, bool pageOk)
{
    bool ok = pageOk;
    for (TIndexDestMsgTXPOCSGAG kind : kinds)
        ok = host.testParamDestMsgTXPOCSGAG(kind, false) && ok;
    host.updateVeskTXErrors(ok);
    host.updateSaveAndProgEnabled(false);
}

} // namespace jov::pages

using namespace jov::pages;

void TTransmitterTextsPage::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    const TValueDef *def = ACol > 0 ? kitValueAt(ACol, ARow) : nullptr;
    const bool sigfox = isSigfoxTransmitter(*this);
    valuesCentred = true;
    if (!def || def->kind != TValueKind::Text || sigfox) {
        TStringGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    // A text after two blanks; an empty one shows the editor's help text
    // in grey, a greyed one nothing.
    drawValueCellText(ACol, ARow, painter, rect, state, Grid->Cells(ACol, ARow), Qt::AlignVCenter | Qt::AlignLeft,
                      QStringLiteral("  "));
}
