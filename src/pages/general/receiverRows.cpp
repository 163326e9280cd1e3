/*
 * Declares the POCSAG receiver rows once as a block, from which a page picks rows by name with
 * receiverRow(). Most of the work is translation between list entries and stored codes. The error
 * rejection is the hard case: one choice on screen stands for two image fields, a count limit and
 * a percent code, and errorRejectionEntry() and setErrorRejectionEntry() convert in the two
 * directions.
 */
#include "pages/general/receiverRows.h"
#include "pages/general/generalShared.h"

#include "device/constAndDef.h"
#include "device/vorlo.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"

#include <QLocale>

#include <algorithm>

namespace jov::pages {

namespace {

using E = TVorloE2P;

// The entry of no choice.
constexpr std::int64_t noEntry = 255;

// "n erreurs" in the language shown.
template <int N>
QString errorsText(const TStringGridFrame &)
{
    return QString::number(N) + QLatin1Char(' ') + getApplicationString(143);
}

// An entry's value is its position, counted from 0, so the order of the labels must follow the
// stored codes.
std::vector<TListItem> receiverEntries(std::initializer_list<TLabel> labels)
{
    std::vector<TListItem> items;
    for (const TLabel &label : labels)
        items.push_back({label, std::int64_t(items.size())});
    return items;
}

using jov::pages::general::inModels;

} // namespace

int errorRejectionEntry(TVorloE2P &e)
{
    // Read without repairing: showing the value writes nothing.
    const int percent = e.POCSAGPercentErrorsCode();
    // A percent code of 0 or 1 means that the count limit decides. Limits 0 and 1 are their own
    // entries; above that 4 gives 4 / 4 + 1 = 2 and 20 gives 6. The division rounds down, so a
    // stored 6 shows as entry 2.
    if (percent < 2) {
        const int limit = e.POCSAGErrorsLimit();
        return limit > 1 ? limit / 4 + 1 : limit;
    }
    // Slots 1 to 3 belong to entries 7 to 9, so a code found in slot 2 returns 8.
    for (int k = 1; k < int(percentErrorDivisors.size()); ++k)
        if (percentErrorDivisors[k] == percent)
            return 6 + k;
    return -1;
}

void setErrorRejectionEntry(TVorloE2P &e, int entry)
{
    entry = std::min(entry, 9);
    // The -1 that errorRejectionEntry() returns for an unknown code can be passed in and leaves
    // the image as it was.
    if (entry < 0)
        return;
    // Each branch below writes both fields, so nothing of an earlier count or percent choice stays
    // behind.
    if (entry <= 1) {
        e.setPOCSAGErrorsLimit(quint8(entry));
        e.setPOCSAGPercentErrorsLimit(1);
    } else if (entry <= 6) {
        // The reverse of limit / 4 + 1: entry 2 stores 4, entry 4 stores 12 and entry 6 stores 20.
        e.setPOCSAGErrorsLimit(quint8(4 * entry - 4));
        e.setPOCSAGPercentErrorsLimit(1);
    } else {
        e.setPOCSAGErrorsLimit(0);
        e.setPOCSAGPercentErrorsLimit(percentErrorDivisors[entry - 6]);
    }
}

TRowDef receiverRow(const TRowBlock &block, std::string_view name)
{
    // The row is returned as a copy, so a page can add its own conditions without touching the
    // block. An unknown name gives a default row, not an error.
    for (const TRowDef &row : block.rows)
        if (row.name == name)
            return row;
    return {};
}

TRowBlock pocsagReceiverRows(TUnknownPercent unknownPercent)
{
    // Two switches show the opposite of the stored flag: "bch2Errors" and "showErrors" are on when
    // their image bit is off. "compareErrors" drops the two low bits when read: a stored 12
    // becomes entry 3, labelled 12 errors, and choosing entry 3 stores 4 * 3 = 12 again.
    return {{
        named("speed", listRow(label::own("Vitesse"), &E::POCSAGBaudrate, &E::setPOCSAGBaudrate,
                               receiverEntries({label::fixed("512 bauds"), label::fixed("1200 bauds"), label::fixed("2400 bauds")}))),
        // Bit 7 of the stored spacing is not the spacing's: kept as stored.
        named("channelSpacing",
              listRow(label::own("Espacement des canaux"), [](E &e) { return quint8(e.chSpacing() & 0x7F); },
                      [](E &e, quint8 v) { e.setChSpacing(TChSpacing((e.chSpacing() & 0x80) | (v & 0x7F))); },
                      receiverEntries({label::made([](const TStringGridFrame &) {
                                   // The literal is written with a comma and takes the decimal
                                   // sign of the default locale when the label is made.
                                   return QStringLiteral("12,5 kHz").replace(QLatin1Char(','), QLocale().decimalPoint());
                               }),
                               label::fixed("20 kHz"), label::fixed("25 kHz")})))
            | shownWhen{whenImage([](E &e) { return e.hasChSpacing(); })},
        named("inversePolarity", boolRow(label::own("Polarité inverse"), &E::POCSAGInvPolarity, &E::setPOCSAGInvPolarity)),
        named("bch2Errors", boolRow(label::own("BCH - 2 erreurs"), [](E &e) { return !e.POCSAG_BCH1errorNetwork(); },
                                    [](E &e, bool v) { e.setPOCSAG_BCH1errorNetwork(!v); }))
            | shownWhen{whenFeature(TFeatureFlag::BCH1errorOnlyvalid) && inModels(bch1OptionModels)
                        && whenGlobal(goFrenchFiremen, false)},
        named("rejectEmpty", boolRow(label::own("Rejet des messages vides"), &E::noEmptyPOCSAGMsg, &E::setNoEmptyPOCSAGMsg)),
        named("showErrors", boolRow(label::own("Visualiser les erreurs"), [](E &e) { return !e.noVisuPOCSAGErrors(); },
                                    [](E &e, bool v) { e.setNoVisuPOCSAGErrors(!v); })),
        named("errorRejection",
              listRow(label::own("Rejet des erreurs"),
                      [unknownPercent](E &e) {
                          // An unknown percent code is shown as entry 9 or as no choice, as the
                          // page asked; reading leaves the code in the image.
                          const int entry = errorRejectionEntry(e);
                          if (entry >= 0)
                              return quint8(entry);
                          return quint8(unknownPercent == TUnknownPercent::asFiftyPercent ? 9 : noEntry);
                      },
                      [](E &e, quint8 k) { setErrorRejectionEntry(e, k); },
                      receiverEntries({label::app(140), label::made([](const TStringGridFrame &) {
                                   return QStringLiteral("1 ") + getApplicationString(142);
                               }),
                               label::made(errorsText<4>), label::made(errorsText<8>), label::made(errorsText<12>),
                               label::made(errorsText<16>), label::made(errorsText<20>), label::fixed("25 %"),
                               label::fixed("33 %"), label::fixed("50 %")})))
            | normalises{"the two limits are stored in their coded pair"},
        named("groupTimeout", numberRow(label::own("Timeout message de groupe"), &E::TimeoutGroupMessage,
                                        &E::setTimeoutGroupMessage, {1, 30}, label::fixed("s")))
            | shownWhen{inModels(groupTimeoutModels)},
        named("compareErrors",
              listRow(label::own("Erreurs autorisées lors de la comparaison"),
                      [](E &e) { return quint8((e.POCSAGCompErrors() >> 2) & 63); },
                      [](E &e, quint8 k) { e.setPOCSAGCompErrors(quint8(4 * k)); },
                      receiverEntries({label::made(errorsText<0>), label::made(errorsText<4>), label::made(errorsText<8>),
                               label::made(errorsText<12>), label::made(errorsText<16>), label::made(errorsText<20>)})))
            | normalises{"the count is stored as a multiple of 4"},
    }};
}

} // namespace jov::pages
