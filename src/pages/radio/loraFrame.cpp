/*
 * Edits the LoRaWAN settings of a pager image through a table of rows that finishCreate builds,
 * where a row carries the functions that read and write its value, its conditions and, if needed,
 * its own drawing or selection. The values live in the host's current image; the parameter block
 * is fetched as a copy, changed and stored whole. The grid overrides find special rows by name
 * through rowOf, so renaming or moving a row also affects drawing and selection. testParams checks
 * the table, then the query vector when the query runs, and finally has the host update what
 * depends on the result.
 */
#include "pages/radio/loraFrame.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/base/headerPicture.h"
#include "services/iotMessageText.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cctype>

using namespace jov::pages;
using E = TVorloE2P;

namespace {

// The page's own texts (language files translate them), in this order.
enum Own {
    // ownPort and ownRecipient bound the loop in initStringlistForTextSearch, so a new item goes
    // between them, with its text at the same position in loraOwnTexts.
    ownPort,
    ownWithAck,
    ownParams,
    ownNetworkId,
    ownSession,
    ownNetworkKey,
    ownAppKey,
    ownPagerId,
    ownAppId,
    ownClass,
    ownAddress,
    ownStatic,
    ownDynamic,
    ownQuery,
    ownRecipient
};
const QStringList loraOwnTexts = {"Port",          "Avec ACK",       "Paramètres",     "ID réseau",      "session",
                              "Clé réseau",    "Clé application", "ID pager",      "ID application", "Classe",
                              "Adresse",       "Type statique",  "Type dynamique", "Interrogation réseau",
                              "Destinataire"};

// Each name is paired with the data rate code stored in the image. In this table the code equals
// the position in the list; the next table breaks that pattern, so code must go through Index and
// not count lines.
const std::vector<TSpreadFactor> spreadFactorsGeneral = {
    {"SF12-BW125", 0}, {"SF11-BW125", 1}, {"SF10-BW125", 2}, {"SF9-BW125", 3},
    {"SF8-BW125", 4},  {"SF7-BW125", 5},  {"SF7-BW250", 6},  {"FSK", 7}};
const std::vector<TSpreadFactor> spreadFactorsUsAu = {
    {"SF10-BW125", 0}, {"SF9-BW125", 1},  {"SF8-BW125", 2},  {"SF7-BW125", 3}, {"SF12-BW500", 8},
    {"SF11-BW500", 9}, {"SF10-BW500", 10}, {"SF9-BW500", 11}, {"SF8-BW500", 4}};
// An object of its own, because spreadFactors returns a reference. Loops over it run zero times,
// so an unknown band yields an empty name and no choices.
const std::vector<TSpreadFactor> noSpreadFactors;

// Stands for a stored band that is none of the five.
constexpr int unknownBand = loraBandCount;

// Returns a copy of the whole block: changing the result leaves the image as it was. Changes go
// through changeLora.
TLoraParams lora(E &e) { return e.LoraParams(); }
template <class F>
void changeLora(E &e, F f)
{
    // Read, edit, store: f sees the complete current block, so the fields it leaves alone keep
    // their values. The block is stored even when f changes nothing, as happens when a hexadecimal
    // text is refused.
    TLoraParams p = e.LoraParams();
    f(p);
    e.setLoraParams(p);
}

// The page counts recipients from 0 and this accessor of the image from 1, so column index 0 asks
// for recipient 1. The shift is made here and in changeRecipient; callers pass the page's index.
TLoraRecipient loraRecipient(E &e, int i) { return e.getLoraRecipient(i + 1); }
template <class F>
void changeRecipient(E &e, int i, F f)
{
    TLoraRecipient r = loraRecipient(e, i);
    f(r);
    e.setLoraRecipient(i + 1, r);
}
// A recipient counts as defined when its name is not empty. Its port cell and its place in the
// query's recipient list both hang on this test.
bool hasName(E &e, int i) { return loraRecipient(e, i).name.len > 0; }

bool registered(E &e) { return lora(e).RegType != LoraDisabled; }

// The class-A network query may run: registered, in class A (or in class C
// where the Quilmar plug-in allows it).
bool queryAllowed(const TPageContext &c)
{
    const TLoraParams p = lora(c.image);
    return p.RegType != LoraDisabled && (p.classe == LoraA || c.host.featureFlag(TFeatureFlag::QuilmarOk));
}
// A period of 0 switches the query off even where it is allowed. The query's recipient, format and
// message rows are enabled by this condition, and testParams checks the vector only while it
// holds.
bool queryActive(const TPageContext &c) { return queryAllowed(c) && lora(c.image).classA_NetworkQuery != 0; }

QString own(const TStringGridFrame &page, int item) { return page.labelText(label::own(item)); }

// Turns an item and a suffix into a plain function of the page, the form label::made is given
// elsewhere too. Item and suffix are template arguments because such a function has no captures to
// carry them.
template <int item, const char *suffix>
QString ownWith(const TStringGridFrame &page)
{
    return own(page, item) + QLatin1String(suffix);
}

// A hexadecimal field of the LoRaWAN parameters (network identifier, keys).
template <std::size_t N>
TRowDef hexRow(TLabel label, std::array<std::uint8_t, N> TLoraParams::*field)
{
    // Reads through a pointer to member, so one definition serves a field of whatever size N. N
    // bytes are shown as 2 * N digits, for example 4 bytes as 8 characters, which is also the
    // editor's limit and the minimum length.
    return textRow(label, [field](E &e) { return TloraFrame::loraBytesToHex((lora(e).*field).data(), int(N)); },
                   [field](E &e, const QString &text) {
                       // Only a text of the field's exact length is stored.
                       changeLora(e, [&](TLoraParams &p) {
                           // Decoding goes into a local array first; the field is assigned only
                           // when the whole text was valid. While a text is still too short the
                           // stored value stays as it was.
                           std::array<std::uint8_t, N> bytes{};
                           if (TloraFrame::loraHexToBytes(text, bytes.data(), int(N)))
                               p.*field = bytes;
                       });
                   },
                   int(2 * N), TCharCheck::Hex)
           | notEmpty{} | minLength{int(2 * N), label::app(332)};
}

// These suffixes are named arrays because a string literal cannot be a template argument, and
// ownWith takes its suffix as one.
constexpr char devAddr[] = " (DevAddr)";
constexpr char devEui[] = " (DevEUI)";
constexpr char appEui[] = " (AppEUI)";
constexpr char appKey[] = " (AppKey)";

QString networkSessionKeyLabel(const TStringGridFrame &page)
{
    // Puts the translated parts around the fixed protocol name; with the French texts the result
    // is "Clé réseau (session-NwkSKey)".
    return own(page, ownNetworkKey) + QStringLiteral(" (") + own(page, ownSession) + QStringLiteral("-NwkSKey)");
}
QString appSessionKeyLabel(const TStringGridFrame &page)
{
    return own(page, ownAppKey) + QStringLiteral(" (") + own(page, ownSession) + QStringLiteral("-AppSKey)");
}
QString queryTitle(const TStringGridFrame &page)
{
    return own(page, ownQuery) + QStringLiteral(" : ") + getApplicationString(264);
}

} // namespace

// ------------------------------------------------------------- data rates

const std::vector<TSpreadFactor> &TloraFrame::spreadFactors(int band)
{
    // The band is an int because a stored byte may be none of the five; such a value falls to the
    // empty table instead of indexing anything.
    switch (band) {
    case AS923:
    case EU433:
    case EU868:
        return spreadFactorsGeneral;
    case AU915:
    case US915:
        return spreadFactorsUsAu;
    default:
        return noSpreadFactors;
    }
}

QString TloraFrame::spreadFactorName(int band, int dataRate)
{
    // Searches by code, not by position. Code 5 gives "SF7-BW125" for EU868 but an empty string
    // for US915, and the data rate cell then shows nothing.
    for (const TSpreadFactor &f : spreadFactors(band))
        if (f.Index == dataRate)
            return QString::fromLatin1(f.Name);
    return QString();
}

// Returns 0 for a name the band does not have, and 0 is also a real code: "SF12-BW500" gives 8 for
// US915 but 0 for EU868. A caller must therefore pass a name taken from the same band's table; the
// data rate's write-back, which cannot rely on that, searches the table itself.
int TloraFrame::spreadFactorIndex(int band, const QString &name)
{
    for (const TSpreadFactor &f : spreadFactors(band))
        if (name == QLatin1String(f.Name))
            return f.Index;
    return 0;
}

bool TloraFrame::dataRateSuitsBand(int band, int dataRate)
{
    // The two ranges repeat the codes of the tables above and must change with them. For US915, 4
    // and 8 pass while 5, 6 and 7 do not.
    if (band == AU915 || band == US915)
        return (dataRate >= 0 && dataRate <= 4) || (dataRate >= 8 && dataRate <= 11);
    // Reached by the three other bands and also by a band value outside the five, which is thus
    // held to the general range.
    return dataRate >= 0 && dataRate <= 7;
}

QString TloraFrame::loraBytesToHex(const std::uint8_t *bytes, int count)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), count).toHex().toUpper());
}

bool TloraFrame::loraHexToBytes(const QString &text, std::uint8_t *bytes, int count)
{
    // Length is compared before anything is decoded, so a partial text is refused: a 4-byte field
    // needs exactly 8 digits. On each false return the target bytes are untouched, which the keys'
    // write-back relies on, since it passes the field itself as the target.
    if (text.size() != 2 * count)
        return false;
    // QByteArray::fromHex skips characters that are not hexadecimal digits, so they must be
    // refused beforehand. Characters beyond ASCII are replaced by 0, which is no digit, because
    // isxdigit is undefined for values outside the unsigned char range.
    for (QChar c : text)
        if (!std::isxdigit(c.unicode() < 128 ? int(c.unicode()) : 0))
            return false;
    const QByteArray decoded = QByteArray::fromHex(text.toLatin1());
    if (decoded.size() != count)
        return false;
    std::copy(decoded.begin(), decoded.end(), bytes);
    return true;
}

// ------------------------------------------------------------------ page

TloraFrame *TloraFrame::createLoraFrame(TPageHost &host, QWidget *owner)
{
    return create<TloraFrame>(host, owner);
}

bool TloraFrame::pageShown(const TPageContext &c) const
{
    return inSoftModeSet(loraModels, c.model) && !c.host.modelOptions(c.model).noLora;
}

TIotVector TloraFrame::queryVector() const
{
    // The query is always sent over LoRa, to one of this page's recipients.
    TIotVector v{[](E &e) {
                     // Reads the stored recipient but reports its type as LoRa whatever the image
                     // holds. Code that goes through this vector therefore resolves the index
                     // among the LoRa recipients.
                     TIoT_VectorRecipient r = e.LORAclassAnetworkQueryRecipient();
                     r.theType = Iot_t_LORA;
                     return r;
                 },
                 [](E &e, const TIoT_VectorRecipient &r) {
                     // The parameter is const, so the type is set on a copy. Forcing it here as
                     // well means that a write through the vector stores the LoRa type.
                     TIoT_VectorRecipient written = r;
                     written.theType = Iot_t_LORA;
                     e.setLORAclassAnetworkQueryRecipient(written);
                 },
                 IotEtypeDivers, 26};
    v.header = label::made(queryTitle);
    // A UTF8 query holds only what the pager shows; the message is one cell
    // over columns 1 to 3, its editor too, and the format list spans the
    // five recipient columns.
    v.utf8PagerChars = true;
    v.messageColumns = 3;
    v.editorColumns = 3;
    v.formatListColumns = recipients;
    return v;
}

void TloraFrame::finishCreate()
{
    TStringGridFrameWithIotMsgParams::finishCreate();
    setObjectName(QStringLiteral("loraFrame"));
    doc_Ref = 28;
    FBtnTextEditorColNum = 1;
    FAListBoxColNum = 3;
    FMsgFieldEnabledType = IotEtypeDivers;
    labelsRightAligned = true;
    groupsFold = false;
    // An empty recipient name shows the editor's help text in grey.
    emptyTextsHinted = true;
    disabledValuesHidden = true;
    valuesCentred = true;
    setTitle(QStringLiteral("LoRa"));
    if (documentHelpBtn)
        connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { btnTextEditorLeftButtonClick(documentHelpBtn); });

    // The help panel is the button's Qt parent and deletes it. The button exists even without the
    // command; it is then hidden, and initGrid leaves the panel's height alone.
    progLoraKeysBtn = new TJOVSpeedButton(helpPanel);
    progLoraKeysBtn->setObjectName(QStringLiteral("progLoraKeysBtn"));
    if (QAction *command = host().commandAction("progLoraKeysAction")) {
        // The button follows the command: its caption, state and visibility.
        const auto follow = [this, command] {
            progLoraKeysBtn->setText(command->text());
            progLoraKeysBtn->setEnabled(command->isEnabled());
            progLoraKeysBtn->setVisible(command->isVisible());
        };
        // Called once by hand because QAction::changed reports later changes only; without this
        // the button would keep no caption until the command next changed. The button is the
        // context object of the connection, so the connection ends with it.
        follow();
        connect(command, &QAction::changed, progLoraKeysBtn, follow);
        connect(progLoraKeysBtn, &QAbstractButton::clicked, command, &QAction::trigger);
    } else {
        progLoraKeysBtn->hide();
    }

    // The conditions take the image or page context as an argument and capture none, so the same
    // row table serves whichever image is current.
    const TCondition isRegistered = whenImage(registered);
    const TCondition abp = whenImage([](E &e) { return lora(e).RegType == LoraStatic; });
    const TCondition otaa = whenImage([](E &e) { return lora(e).RegType == LoraDynamic; });
    const TCondition classC = whenImage([](E &e) { return lora(e).classe == LoraC; });
    const TCondition allowsQuery(queryAllowed);
    const TCondition queryRuns(queryActive);
    const TCondition transmits = whenOption(&TModesOptions::noVeskTX, false);
    const TCondition buttonModel = onModels({SMVorloButton});
    // Keeps the withAck row in the table while hiding it on each model.
    const TCondition never([](const TPageContext &) { return false; });
    // Tested per recipient column: a column without a name has its port cell disabled, while its
    // neighbours stay editable.
    const auto named_ = [](const TPageContext &c, int i) { return hasName(c.image, i); };

    // A key or identifier: shown whole and copyable, provisioned by the keys
    // command.
    const auto keyRow = [this](TLabel label, auto field, int bytes) {
        // field is a pointer to member and bytes must be the size of that array, since the fill
        // and the write-back both use it as the byte count. A 16-byte key appears in two
        // neighbouring columns that share the same field; drawKey and selectKey treat the two as
        // one cell.
        return customRow(label) | onFill{[this, field, bytes](int ACol, int ARow) {
                   if (TVorloE2P *e = host().currentImage())
                       Grid->setCells(ACol, ARow, loraBytesToHex((lora(*e).*field).data(), bytes));
               }}
               | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &, int) {
                     return drawKey(ACol, ARow, painter);
                 }}
               | onSelect{[this](int ACol, int ARow) { return selectKey(ACol, ARow); }}
               // Written back from the hexadecimal text it shows.
               | onWriteBack{[this, field, bytes](int ACol, int ARow) {
                     TVorloE2P *e = host().currentImage();
                     if (!e)
                         return false;
                     // Set inside the lambda, as changeLora returns nothing. When the text is not
                     // exactly the field's digits, loraHexToBytes leaves the field alone, the
                     // unchanged block is stored again and the row reports false.
                     bool read = false;
                     const QString text = Grid->Cells(ACol, ARow);
                     changeLora(*e, [&](TLoraParams &p) { read = loraHexToBytes(text, (p.*field).data(), bytes); });
                     return read;
                 }};
    };

    // A delay or a port of 0 is off: the picture of "off" in place of the
    // number.
    const onDraw offWhenZero{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
        // kitValueAt fills in which record the cell belongs to, needed for the reception ports,
        // which have one value per column. Returning false hands the cell to the ordinary drawing:
        // for the label column, for a number other than 0, and for a cell in error.
        int index = 0;
        const TValueDef *def = ACol > 0 ? kitValueAt(ACol, ARow, &index) : nullptr;
        TVorloE2P *e = host().currentImage();
        if (!def || !e || def->getNumber(*e, index) != 0 || isCellInError(ACol, ARow))
            return false;
        // The cell is drawn first and the picture placed over its centre. A cell that is disabled
        // by itself, by its row or by its record gets no picture.
        QRect area = rect;
        int merged = -1;
        GridDrawUnfixedCell(ACol, ARow, area, state, merged, valueCellFlags(ACol, ARow));
        if (!Grid->getDisabledCell(ACol, ARow) && !isRowDisabled(ARow) && !isRecordCellDisabled(ACol, ARow))
            painter.drawPixmap(area.center().x() - noOkImage.width() / 2, area.center().y() - noOkImage.height() / 2,
                               noOkImage);
        return true;
    }};
    // A delay in minutes: the number followed by its unit, centred like the
    // other values; 0 shows the picture of "off".
    const onDraw minutesOrOff{[this, offWhenZero](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
        // The zero case goes first; whatever it declines is drawn here. A delay of 15 appears as
        // "15 mn", one of 0 as the picture.
        if (offWhenZero.draw(ACol, ARow, painter, rect, state))
            return true;
        const TValueDef *def = ACol > 0 ? kitValueAt(ACol, ARow) : nullptr;
        const QString value = Grid->Cells(ACol, ARow);
        if (!def || value.isEmpty())
            return false;
        // The unit is added in the drawing only. The cell's own text stays the bare number.
        drawValueCellText(ACol, ARow, painter, rect, state, value + QLatin1Char(' ') + labelText(def->unit),
                          Qt::AlignCenter);
        return true;
    }};

    // A field greys its cell alone (the row's other values stay live).
    const auto cellWhen = [](TCondition c) {
        // Drops the record index and asks the condition of the page, since the cells of the
        // parameters row are different fields and not records of one value.
        return recordEnabledWhen{[c](const TPageContext &context, int) { return c(context); }};
    };
    const auto title = [](TLabel label) { return groupRow(label); };

    // Order matters in three places: paramValues, staticKeys and dynamicKeys must each stand
    // directly under their titles' row, because drawPairedLabel merges the label cell of a titles'
    // row with that of the row after it. The names are looked up by rowOf in the drawing,
    // selection and greying code.
    std::vector<TRowDef> rows = {
        named("params", groupRow(label::own(ownParams))),
        // Registration, class, band, network identifier, query period and
        // class-C activity side by side under their titles.
        named("paramTitles", groupRow(label::none())
                                 | withFields{{title(label::app(346)), title(label::own(ownClass)), title(label::app(240)),
                                               title(label::own(ownNetworkId)), title(label::own(ownQuery)),
                                               title(label::app(426))}}),
        named("paramValues", customRow(label::none()) | withFields{{
        named("registration", listRow(label::app(346), [](E &e) { return lora(e).RegType; },
                                      [](E &e, TLoraRegType v) { changeLora(e, [&](TLoraParams &p) { p.RegType = v; }); },
                                      {{label::app(140), LoraDisabled}, {label::fixed("ABP"), LoraStatic},
                                       {label::fixed("OTAA"), LoraDynamic}})),
        named("class", listRow(label::own(ownClass), [](E &e) { return lora(e).classe; },
                               [](E &e, TLoraClass v) { changeLora(e, [&](TLoraParams &p) { p.classe = v; }); },
                               {{label::fixed("A"), LoraA}, {label::fixed("C"), LoraC}}))
            | cellWhen(isRegistered),
        // A band that is none of the five shows "erreur" and is written
        // back as the default band.
        named("band", listRow(label::app(240), [](E &e) { return std::uint8_t(std::min<int>(lora(e).Band, unknownBand)); },
                              [](E &e, std::uint8_t v) {
                                  // The getter above folds each band byte outside the five into
                                  // unknownBand. That value is not below loraBandCount, so it is
                                  // stored as the default band, while a valid band passes
                                  // unchanged.
                                  changeLora(e, [&](TLoraParams &p) { p.Band = v < loraBandCount ? TLoraBand(v) : defaultLoraBand; });
                              },
                              {{label::fixed("AS923"), AS923},
                               {label::fixed("AU915"), AU915},
                               {label::fixed("EU433"), EU433},
                               {label::fixed("EU868"), EU868},
                               {label::fixed("US915"), US915},
                               {label::app(142), unknownBand}}))
            | cellWhen(isRegistered) | normalises{"a band that is none of the five is written as the default band"}
            | onSelect{[this](int ACol, int ARow) {
                  // The band opens its own list instead of the row's choices, so the line that
                  // stands for an unknown band is shown in the cell but is not offered.
                  TVorloE2P *e = host().currentImage();
                  if (!e)
                      return false;
                  QStringList names;
                  for (const char *name : loraBandNames)
                      names << QString::fromLatin1(name);
                  // The line number doubles as the band's code here and in the pick below, so
                  // loraBandNames must follow the order of the band values. An unknown band opens
                  // the list with -1, no line chosen.
                  const int band = lora(*e).Band;
                  return openChoices(ACol, ARow, names, band < loraBandCount ? band : -1, Grid->ColWidths(ACol),
                                     [this](int chosen) {
                                         // The image is fetched again when a line is picked, not
                                         // kept from the opening. Only the band changes; the
                                         // stored data rate stays. Going from EU868 to US915 with
                                         // rate 6 leaves a rate the new band lacks, and the
                                         // dataRate row's check reports it.
                                         if (TVorloE2P *image = host().currentImage())
                                             changeLora(*image, [&](TLoraParams &p) { p.Band = TLoraBand(chosen); });
                                     });
              }},
        named("networkId", hexRow(label::own(ownNetworkId), &TLoraParams::NwkID)) | cellWhen(abp),
        named("queryPeriod", numberRow(label::own(ownQuery), [](E &e) { return lora(e).classA_NetworkQuery; },
                                       [](E &e, std::uint8_t v) {
                                           // 0 is a valid entry meaning no query: it makes
                                           // queryActive false, which disables the query's rows
                                           // further down.
                                           changeLora(e, [&](TLoraParams &p) { p.classA_NetworkQuery = v; });
                                       },
                                       {0, 255}, label::fixed("mn")))
            | cellWhen(allowsQuery) | minutesOrOff,
        named("classCActivity", numberRow(label::app(426), [](E &e) { return lora(e).classC_ActiveTime; },
                                          [](E &e, std::uint8_t v) {
                                              changeLora(e, [&](TLoraParams &p) { p.classC_ActiveTime = v; });
                                          },
                                          {0, 255}, label::fixed("mn")))
            | cellWhen(isRegistered && classC && transmits) | minutesOrOff}}),
        // The keys and identifiers, provisioned by the keys command: the
        // 16-byte keys over a pair of columns each.
        named("staticHeader", groupRow(label::own(ownStatic))
                                  | withFields{{title(label::made(&ownWith<ownAddress, devAddr>)),
                                                title(label::made(networkSessionKeyLabel)),
                                                title(label::made(networkSessionKeyLabel)),
                                                title(label::made(appSessionKeyLabel)), title(label::made(appSessionKeyLabel))}}),
        named("staticKeys", customRow(label::none())
                                | withFields{{named("devAddr", keyRow(label::none(), &TLoraParams::DevAddr, 4)),
                                              named("nwkSKey", keyRow(label::none(), &TLoraParams::NwkSKey, 16)),
                                              keyRow(label::none(), &TLoraParams::NwkSKey, 16),
                                              named("appSKey", keyRow(label::none(), &TLoraParams::AppSKey, 16)),
                                              keyRow(label::none(), &TLoraParams::AppSKey, 16)}})
            | enabledWhen{abp},
        named("dynamicHeader", groupRow(label::own(ownDynamic))
                                   | withFields{{title(label::made(&ownWith<ownPagerId, devEui>)),
                                                 title(label::made(&ownWith<ownAppId, appEui>)),
                                                 title(label::made(&ownWith<ownAppId, appEui>)),
                                                 title(label::made(&ownWith<ownAppKey, appKey>)),
                                                 title(label::made(&ownWith<ownAppKey, appKey>))}}),
        named("dynamicKeys", customRow(label::none())
                                 | withFields{{named("devEUI", keyRow(label::none(), &TLoraParams::DevEUI, 8)),
                                               named("appEUI", keyRow(label::none(), &TLoraParams::AppEUI, 8)),
                                               keyRow(label::none(), &TLoraParams::AppEUI, 8),
                                               named("appKey", keyRow(label::none(), &TLoraParams::AppKey, 16)),
                                               keyRow(label::none(), &TLoraParams::AppKey, 16)}})
            | enabledWhen{otaa},
        // The data rate, by name in the table of the stored band; one that
        // the band does not define shows nothing and fails the check,
        // registered or not.
        named("dataRate", customRow(label::fixed("Spread factor")))
            | enabledWhen{isRegistered}
            | onFill{[this](int ACol, int ARow) {
                  // An unknown band shows the error text instead of a rate name, and a known band
                  // without this rate shows an empty cell. Neither matches a name in the table, so
                  // the write-back leaves the stored rate alone.
                  if (TVorloE2P *e = host().currentImage())
                      Grid->setCells(ACol, ARow, lora(*e).Band < loraBandCount
                                                     ? spreadFactorName(lora(*e).Band, e->SpreadFactor())
                                                     : getApplicationString(142));
              }}
            | onSelect{[this](int ACol, int ARow) {
                  TVorloE2P *e = host().currentImage();
                  if (!e)
                      return false;
                  const int band = lora(*e).Band;
                  QStringList names;
                  int current = -1;
                  for (const TSpreadFactor &f : spreadFactors(band)) {
                      if (f.Index == e->SpreadFactor())
                          current = int(names.size());
                      names << QString::fromLatin1(f.Name);
                  }
                  return openChoices(ACol, ARow, names, current, Grid->ColWidths(ACol) + Grid->ColWidths(ACol + 1) + 1,
                                     [this, band, names](int chosen) {
                                         // Uses the band and the names captured at the opening, so
                                         // the line is decoded with the table it was shown from.
                                         // The name always comes from that table, which keeps
                                         // spreadFactorIndex away from its fallback of 0.
                                         if (TVorloE2P *image = host().currentImage())
                                             image->setSpreadFactor(quint8(spreadFactorIndex(band, names.at(chosen))));
                                     });
              }}
            // The data rate by its shown name in the stored band's table.
            | onWriteBack{[this](int ACol, int ARow) {
                  TVorloE2P *e = host().currentImage();
                  const QString name = Grid->Cells(ACol, ARow);
                  // Without a known band there is no table to look the name up in, so the stored
                  // rate is kept and the row reports that nothing was written.
                  if (!e || lora(*e).Band >= loraBandCount)
                      return false;
                  for (const TSpreadFactor &f : spreadFactors(lora(*e).Band))
                      if (QString::fromLatin1(f.Name) == name) {
                          e->setSpreadFactor(quint8(f.Index));
                          return true;
                      }
                  return false;
              }}
            | rowCheck{[](const TPageContext &c) {
                  return dataRateSuitsBand(lora(c.image).Band, c.image.SpreadFactor()) ? QString()
                                                                                     : getApplicationString(56);
              }},
        // The reception ports of the button model.
        named("portTitles", groupRow(label::none()) | recordTitles{label::app(475)} | overRecords{rxPorts})
            | shownWhen{buttonModel},
        named("rxPort", numberRow(label::app(339), [](E &e, int i) { return e.getLoraRxPort(i); },
                                  [](E &e, int i, std::uint8_t v) { e.setLoraRxPort(i, v); }, {0, 223})
                            | overRecords{rxPorts})
            | shownWhen{buttonModel} | enabledWhen{isRegistered} | offWhenZero,
        // The recipients the LoRa message vectors name.
        named("recipientsHeader", groupRow(label::app(223))) | shownWhen{transmits},
        named("recipientTitles", groupRow(label::none()) | recordTitles{label::app(242)} | overRecords{recipients})
            | shownWhen{transmits},
        named("name", textRow(label::app(14), [](E &e, int i) { return loraRecipient(e, i).name.bytes(); },
                              [](E &e, int i, const QByteArray &v) {
                                  changeRecipient(e, i, [&](TLoraRecipient &r) { r.name.assign(v); });
                              },
                              13)
                     | overRecords{recipients})
            | shownWhen{transmits} | enabledWhen{isRegistered},
        named("port", numberRow(label::own(ownPort), [](E &e, int i) { return loraRecipient(e, i).port; },
                                [](E &e, int i, std::uint8_t v) {
                                    changeRecipient(e, i, [&](TLoraRecipient &r) { r.port = v; });
                                },
                                {0, 255})
                      | overRecords{recipients})
            | shownWhen{transmits} | enabledWhen{isRegistered} | recordEnabledWhen{named_} | checkedWhen{isRegistered},
        named("withAck", boolRow(label::own(ownWithAck), [](E &e, int i) { return bool(loraRecipient(e, i).withACK); },
                                 [](E &e, int i, bool v) {
                                     changeRecipient(e, i, [&](TLoraRecipient &r) { r.withACK = v; });
                                 }))
            | overRecords{recipients} | shownWhen{never} | recordEnabledWhen{named_},
    };

    // The class-A network query: one LoRa vector, without its header.
    TRowBlock query = TIotVectorRows::rows(*this, queryVector());
    // Adapts the generic vector rows to this page before they join the table. The tests use the
    // names the block was built with; placeBlock is given the prefix "query.", and the rest of the
    // page looks the rows up as "query.recipient", "query.format" and so on.
    for (TRowDef &row : query.rows) {
        if (row.name == "vectorHeader") {
            // Replaces the row altogether, name included. The new name becomes "query.title",
            // which alwaysGreyed uses as the end of its range.
            row = named("title", groupRow(label::made(queryTitle)));
        } else if (row.name == "recipient") {
            row.label = label::own(ownRecipient);
            row = std::move(row) | enabledWhen{queryRuns} | onSelect{[this](int ACol, int ARow) {
                      return selectQueryRecipient(ACol, ARow);
                  }};
        } else if (row.name == "format" || row.name == "message") {
            row = std::move(row) | enabledWhen{queryRuns};
        }
        // A test of its own, not part of the chain above, because the message row receives both
        // the enabling condition and this note.
        if (row.name == "message")
            row = std::move(row) | normalises{"the query is always sent over LoRa"};
    }
    // The condition covers the block as a whole: on models whose options rule out transmission,
    // none of the query's rows appears.
    placeBlock(rows, std::move(query) | shownWhen{transmits}, "query.");
    setRowTable(std::move(rows), {.before = {}, .after = loraOwnTexts, .name = "fixedRowsStrings"}, {.count = valueColumns, .width = 148, .labelWidth = 150});
    // Beside the values the rows use, the cells are greyed for good.
    Grid->OnGetDisabledCells = [this, kitRule = Grid->OnGetDisabledCells](TJOVStringGrid *grid, int ACol, int ARow,
                                                                           bool &disabled) {
        // kitRule is a copy of the handler in place after setRowTable, so calling it does not come
        // back here. Its verdict comes first, and this page only adds greyed cells: it never
        // enables one that the rule disabled.
        if (kitRule)
            kitRule(grid, ACol, ARow, disabled);
        if (alwaysGreyed(ACol, ARow))
            disabled = true;
    };
}

// The data rate uses column 1, the query's recipient and format column 1,
// its message columns 1 to 3; column 6 serves the parameters alone. A
// hidden row greys nothing.
bool TloraFrame::alwaysGreyed(int ACol, int ARow) const
{
    // The row bounds are tested before RowHeights is asked. They also keep a negative row from
    // matching a name that rowOf does not find.
    if (ACol <= 0 || ARow < 0 || ARow >= Grid->RowCount() || Grid->RowHeights(ARow) <= 0)
        return false;
    if (ARow == rowOf("dataRate") || ARow == rowOf("query.recipient") || ARow == rowOf("query.format"))
        return ACol >= 2;
    if (ARow == rowOf("query.message"))
        return ACol >= 4;
    // The range stops at the query's title because the query rows below it have their own limits
    // above. In the two parameter rows the last column holds the class C activity, so it stays
    // live.
    return ACol == valueColumns && ARow <= rowOf("query.title") && ARow != rowOf("paramTitles")
           && ARow != rowOf("paramValues");
}

void TloraFrame::initGrid()
{
    TStringGridFrameWithIotMsgParams::initGrid();
    Grid->setColWidths(0, 150);
    // Column 1 is wider in every language but French.
    Grid->setColWidths(recordCol(0), 148 + (host().languageCode() == QLatin1String("FR") ? 0 : 25));
    // Without an image transmits is false: the help button is hidden and the title is centred, as
    // on a model that does not transmit.
    TVorloE2P *e = host().currentImage();
    const bool transmits = e && !host().modelOptions(e->softMode()).noVeskTX;
    if (documentHelpBtn)
        documentHelpBtn->setVisible(transmits);
    // Beside the help button the title stands at the picture's top.
    if (transmits)
        titleLabel->move(titleLabel->x(), headerImage->y());
    else
        centreTitleOnHeader(*titleLabel, *headerImage);
    // The keys button under the header picture, where the command exists.
    if (!progLoraKeysBtn->isHidden() && headerImage) {
        // The size is settled before the geometry is used, since the panel's height follows from
        // the button's bottom edge. With the picture at y 5 and its bottom at 60, a button 20 high
        // stands at 67, ends at 86, and the panel becomes 92 high, leaving the same 5 below as
        // above.
        progLoraKeysBtn->setToolButtonStyle(Qt::ToolButtonTextOnly);
        progLoraKeysBtn->adjustSize();
        progLoraKeysBtn->move(headerImage->x(), headerImage->geometry().bottom() + 7);
        helpPanel->setFixedHeight(progLoraKeysBtn->geometry().bottom() + 1 + headerImage->y());
    }
}

// ------------------------------------------------------------------ keys

bool TloraFrame::kitCellSelectable(int ACol, int ARow) const
{
    if (!TStringGridFrameWithIotMsgParams::kitCellSelectable(ACol, ARow))
        return false;
    if (ARow < 0 || (ARow != rowOf("staticKeys") && ARow != rowOf("dynamicKeys")))
        return true;
    // Looks at the first cell of the pair for either column, so both halves of a key answer alike.
    // An empty key cannot be selected.
    return !Grid->Cells(pairOf(ACol).first, ARow).isEmpty();
}

TGridRect TloraFrame::valueCellArea(int ACol, int ARow) const
{
    if (ARow >= 0 && (ARow == rowOf("staticKeys") || ARow == rowOf("dynamicKeys"))) {
        // Reports both columns of a key as one area, matching how drawKey paints it and selectKey
        // opens the editor.
        const auto [first, last] = pairOf(ACol);
        return {first, ARow, last, ARow};
    }
    return TStringGridFrameWithIotMsgParams::valueCellArea(ACol, ARow);
}

// Column 1 alone, or the pair (2, 3) or (4, 5) that holds the cell.
std::pair<int, int> TloraFrame::pairOf(int ACol)
{
    // Column 0, column 1 and those after 5 stand alone and come back as their own pair, so callers
    // can use the result for whatever column they have.
    if (ACol <= 1 || ACol > 5)
        return {ACol, ACol};
    // The even column is the left one: 3 gives (2, 3) and 4 gives (4, 5).
    const int first = ACol % 2 == 0 ? ACol : ACol - 1;
    return {first, first + 1};
}

QRect TloraFrame::pairArea(int ACol, int ARow) const
{
    // The union starts from the first cell whichever half is passed in. A second column of no
    // width adds nothing.
    const auto [first, last] = pairOf(ACol);
    QRect area = Grid->CellRect(first, ARow);
    for (int c = first + 1; c <= last; ++c)
        if (Grid->ColWidths(c) > 0)
            area |= Grid->CellRect(c, ARow);
    return area;
}

bool TloraFrame::drawKey(int ACol, int ARow, QPainter &painter)
{
    if (ACol != pairOf(ACol).first)
        return true; // painted with the pair's first cell
    const QRect area = pairArea(ACol, ARow);
    // getRowColor gives the key rows the disabled colour too, so the background is the same either
    // way. What tells an enabled key set from a disabled one is whether its text is drawn.
    const bool disabled = isRowDisabled(ARow);
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, disabled ? colorFromBGR(disabledCellColor()) : getRowColor(ARow));
    if (!disabled) {
        painter.setPen(Qt::black);
        painter.drawText(area.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextSingleLine, Grid->Cells(ACol, ARow));
    }
    painter.restore();
    return true;
}

// The titles' rows: each title (a pair's as one cell) white bold on the
// header colour, centred on one line; a title row without a label of its
// own has a plain blank label cell; column 6 blank but in the parameters.
bool TloraFrame::drawTitle(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    // Five rows are handled here: two whose titles may span a pair, two without a label of their
    // own, and paramTitles with one title per column. Returning false leaves the cell to the steps
    // that follow in GridDrawCell.
    const bool paired = ARow == rowOf("staticHeader") || ARow == rowOf("dynamicHeader");
    const bool unlabelled = ARow == rowOf("portTitles") || ARow == rowOf("recipientTitles");
    if (ARow < 0 || !(paired || unlabelled || ARow == rowOf("paramTitles")))
        return false;
    if (ACol == 0) {
        if (!unlabelled)
            return false;
        QRect area = rect;
        int merged = -1;
        GridDrawVFixedCell(0, ARow, area, state, merged, 0, false);
        Grid->drawLeftBoldLine(area);
        return true;
    }
    // Tested before the pair is worked out, so that the unused last column of these rows becomes a
    // blank grey cell and not an empty title on the header colour.
    if (alwaysGreyed(ACol, ARow)) {
        painter.fillRect(rect, colorFromBGR(disabledCellColor()));
        return true;
    }
    const int first = paired ? pairOf(ACol).first : ACol;
    const QRect area = paired ? pairArea(ACol, ARow) : rect;
    const QString text = Grid->Cells(first, ARow);
    painter.save();
    // Each half of a pair lays the title out over the whole pair and paints it within this clip,
    // so the text stays centred across both whichever half is redrawn. drawKey differs: only its
    // first cell paints.
    painter.setClipRect(mergedCellShare(rect, area));
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Asked after the bold font and the white pen are set, so that a style it applies for a match
    // is not overwritten. An empty title is never a match.
    const bool hit = !text.isEmpty() && setSearchHitStyle(painter, text);
    painter.fillRect(area, hit ? searchHitBackground() : colorFromBGR(headerColour));
    painter.drawText(area.adjusted(3, 0, -3, 0), Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
    return true;
}

bool TloraFrame::selectKey(int ACol, int ARow)
{
    // A click on either half opens one editor over the whole key, with the text of the first cell.
    const auto [first, last] = pairOf(ACol);
    const QString key = Grid->Cells(first, ARow);
    if (key.isEmpty())
        return false;
    textEditor->resize(pairArea(ACol, ARow).width(), textEditor->height());
    showACtrlOnGrid(textEditor, first, ARow, last, ARow, QString());
    // The key can be selected and copied but not typed over. The same editor serves the other text
    // cells, so hideActiveCtrl has to lift the read-only state again.
    textEditor->setReadOnly(true);
    // The limit is set before the text because a Qt line edit cuts text to its maximum length. A
    // 16-byte key needs 32 characters, which a limit left by another cell might not allow.
    textEditor->setMaxLength(int(key.size()));
    textEditor->setText(key);
    textEditor->selectAll();
    return true;
}

// The titles and the values of the parameters and of each key set share
// one label cell, the label of the titles' row standing over both rows.
bool TloraFrame::drawPairedLabel(int ARow, QPainter &painter, const QRect &rect, int state)
{
    // Finds the titles' row that owns the label: the row itself or the one just above. -1 means
    // the row shares no label and is drawn in the ordinary way.
    int top = -1;
    for (const char *titles : {"paramTitles", "staticHeader", "dynamicHeader"}) {
        const int first = rowOf(titles);
        if (first >= 0 && (ARow == first || ARow == first + 1))
            top = first;
    }
    if (top < 0)
        return false;
    // The shared area leaves out the values' row when that row is hidden. Text and background both
    // come from the titles' row, so painting either row gives the same label.
    QRect area = Grid->CellRect(0, top);
    if (Grid->RowHeights(top + 1) > 0)
        area |= Grid->CellRect(0, top + 1);
    const QString text = Grid->Cells(0, top);
    painter.save();
    painter.setClipRect(mergedCellShare(rect, area));
    int merged = -1;
    GridDrawVFixedCell(0, top, area, state, merged, 0, false);
    Grid->drawLeftBoldLine(area);
    painter.setPen(Qt::black);
    setSearchHitStyle(painter, text);
    painter.drawText(area.adjusted(4, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, text);
    painter.restore();
    return true;
}

void TloraFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    // Each step returns true once it has painted the cell, so their order decides. The shared
    // labels come first, because drawTitle declines column 0 of those rows; the titles come before
    // the grey fill below and handle their own unused column.
    if (ACol == 0 && drawPairedLabel(ARow, painter, rect, state))
        return;
    if (drawTitle(ACol, ARow, painter, rect, state))
        return;
    // The cells no value uses are blank in the disabled colour (a group's
    // title runs over them).
    const bool titleAcross = ARow < int(rowTable().size()) && rowTable()[size_t(ARow)].value.kind == TValueKind::Group
                             && !groupRowHasCaptions(ARow);
    if (!titleAcross && alwaysGreyed(ACol, ARow)) {
        painter.fillRect(rect, colorFromBGR(disabledCellColor()));
        return;
    }
    TStringGridFrameWithIotMsgParams::GridDrawCell(ACol, ARow, painter, rect, state);
}

QColor TloraFrame::getRowColor(int ARow) const
{
    // The keys and identifiers are read only.
    if (ARow == rowOf("staticKeys") || ARow == rowOf("dynamicKeys"))
        return colorFromBGR(disabledCellColor());
    return TStringGridFrameWithIotMsgParams::getRowColor(ARow);
}

void TloraFrame::showACtrlOnGrid(QWidget *control, int ACol, int ARow, int ACol2, int ARow2, const QString &text)
{
    // The network identifier, keys and identifiers are typed in upper case.
    if (control == textEditor)
        textEditor->setUpperCase(QPoint(ACol, ARow) == valueCellOf("networkId") || ARow == rowOf("staticKeys")
                                 || ARow == rowOf("dynamicKeys"));
    // The upper-case state is set before the editor is shown, and set to false for the remaining
    // cells, since one editor serves them all and would otherwise keep the state of the last cell.
    TStringGridFrameWithIotMsgParams::showACtrlOnGrid(control, ACol, ARow, ACol2, ARow2, text);
}

void TloraFrame::hideActiveCtrl()
{
    // Noted before the base class runs, because afterwards the editor may no longer be the active
    // control and the test would fail.
    const bool readOnlyKey = ActiveCtrl() == textEditor && textEditor->isReadOnly();
    TStringGridFrameWithIotMsgParams::hideActiveCtrl();
    if (readOnlyKey)
        textEditor->setReadOnly(false);
}

void TloraFrame::textEditorChange()
{
    // The base class judges the text first. An empty tooltip afterwards means there is no verdict
    // to reword, and the method stops.
    TStringGridFrameWithIotMsgParams::textEditorChange();
    if (ActiveCtrl() != textEditor || textEditor->toolTip().isEmpty())
        return;
    const QPoint cell = ActiveCtrlCell;
    QString hint;
    // The limits in these hints repeat the ranges given to the rows, 0 to 255 and 0 to 223, and
    // must change with them. The two delays are single cells; a reception port is recognised by
    // its row, in whichever column it stands.
    if (cell == valueCellOf("queryPeriod") || cell == valueCellOf("classCActivity"))
        hint = formatText(getApplicationString(55), {qint64(0), qint64(255), QString(), getApplicationString(293)});
    else if (cell.y() == rowOf("rxPort"))
        hint = formatText(getApplicationString(55),
                          {qint64(0), qint64(223), QStringLiteral(", 0=") + getApplicationString(140), QString()});
    if (!hint.isEmpty())
        showEditorVerdict(textEditor, hint);
}

void TloraFrame::initStringlistForTextSearch(QStringList &list)
{
    // Every row's label, the rows this model hides included.
    for (const TRowDef &row : rowTable())
        if (row.label.source != TLabel::Source::none)
            if (const QString label = labelText(row.label); !label.isEmpty())
                list.append(label);
    // Adds the page's own texts one by one, because many appear only inside composed titles or in
    // fields, which the loop over the row labels does not reach.
    for (int item = ownPort; item <= ownRecipient; ++item)
        list.append(own(*this, item));
    list.append(getApplicationString(314));
    for (const char *name : {"DevAddr", "NwkSKey", "AppSKey", "DevEUI", "AppEUI", "AppKey"})
        list.append(QString::fromLatin1(name));
    // These titles belong to fields or records within a row, not to the row's own label. The last
    // loses its "%d" so that the search sees plain words.
    list.append(getApplicationString(240));
    list.append(getApplicationString(426));
    list.append(getApplicationString(242).remove(QStringLiteral("%d")));
}

bool TloraFrame::openChoices(int ACol, int ARow, const QStringList &lines, int current, int width,
                             std::function<void(int)> pick)
{
    // Nothing opens without lines, as for the data rate of an unknown band.
    if (lines.isEmpty())
        return false;
    TJOVListBox *list = aListBox;
    list->clear();
    list->addItems(lines);
    // The list box is shared, so each opening replaces its lines and its handler. pick is captured
    // by value, since the handler runs after this method has returned.
    list->OnClick = [this, list, pick](TJOVListBox *) {
        // The line is read first, then the list is closed, and only then does pick change the
        // image. kitValueWritten follows the change, so it sees the new value. With no line chosen
        // the list just closes and nothing is written.
        const int chosen = list->ItemIndex();
        list->hide();
        hideActiveCtrl();
        if (chosen < 0)
            return;
        pick(chosen);
        kitValueWritten();
        Grid->viewport()->update();
    };
    // Keyboard choices run whatever handler the list holds at that moment, so they take the same
    // path as a click.
    bindListKeys(list, [list] { list->OnClick(list); });
    openListOnCell(list, ACol, ARow, {.widthCols = 0, .minWidth = std::max(width, 40)}, current);
    return true;
}

bool TloraFrame::kitEditorAccepts()
{
    // While the list is the active control, only a visible list with a chosen line is accepted;
    // the other editors follow the base class.
    if (ActiveCtrl() == aListBox)
        return aListBox->isVisible() && aListBox->ItemIndex() >= 0;
    return TStringGridFrameWithIotMsgParams::kitEditorAccepts();
}

// The names of the page's recipients; the current one chosen, else the
// first. With one name it is taken at once; with none nothing opens.
bool TloraFrame::selectQueryRecipient(int ACol, int ARow)
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return false;
    QStringList names;
    for (int i = 0; i < recipients; ++i)
        if (hasName(*e, i))
            names << getIotRecipientName(*e, Iot_t_LORA, i + 1);
    if (names.isEmpty())
        return false;
    if (names.size() == 1) {
        takeQueryRecipient(names.first());
        kitValueWritten();
        Grid->viewport()->update();
        // False although the value was written: no editor has opened, so there is nothing for the
        // caller to treat as active.
        return false;
    }
    // The stored index counts from 0 and getIotRecipientName from 1, so a stored 2 asks for
    // recipient 3.
    const QString current = getIotRecipientName(*e, Iot_t_LORA, e->LORAclassAnetworkQueryRecipient().recipientindex + 1);
    // indexOf gives -1 when the stored recipient is not among the names, and the first line is
    // then preselected. The image changes only when a line is picked.
    const int line = std::max<int>(int(names.indexOf(current)), 0);
    return openChoices(ACol, ARow, names, line, Grid->ColWidths(ACol), [this, names](int chosen) {
        takeQueryRecipient(names.at(chosen));
    });
}

// The first recipient of that name becomes the query's.
void TloraFrame::takeQueryRecipient(const QString &name)
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return;
    for (int i = 0; i < recipients; ++i)
        if (hasName(*e, i) && getIotRecipientName(*e, Iot_t_LORA, i + 1) == name) {
            const TIotVector v = queryVector();
            // The vector is read before the index is replaced, so its other fields survive, and
            // both accessors set the LoRa type. If two recipients share a name, the first is
            // stored.
            TIoT_VectorRecipient r = v.get(*e);
            r.recipientindex = quint8(i);
            v.set(*e, r);
            return;
        }
}

void TloraFrame::writeBackPage()
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return;
    // The parameters as the page shows them: a band byte that is none of
    // the five's codes reads, and is now stored, as the default band.
    changeLora(*e, [](TLoraParams &p) {
        if (p.Band >= loraBandCount)
            p.Band = defaultLoraBand;
    });
    // The query vector as shown: always sent over LoRa, its options 0.
    const TIotVector query = queryVector();
    // Read first so that the recipient's index is kept; only the type and the options are given
    // fixed values.
    TIoT_VectorRecipient r = query.get(*e);
    r.theType = Iot_t_LORA;
    r.options = 0;
    query.set(*e, r);
}

void TloraFrame::testKitParams()
{
    testParams();
}

const char *TloraFrame::writeBackNormalises() const
{
    return "every write-back stores the LoRa parameters whole (a band byte that is none of the five's codes becomes "
           "the default band's) and the query vector as a LoRa vector";
}

bool TloraFrame::testParams()
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return true;
    // Checks the declared rows, including the data rate against its band. The result is kept while
    // the later steps still run, so one failure does not hide the others.
    bool result = checkDeclaredRows();
    std::unique_ptr<TPageContext> context;
    // The context is used only when pageContext reports success. The vector's check stands before
    // "&& result" so that it runs, and marks its cells, even when a row has already failed. When
    // the query is off, marks from an earlier check are cleared instead.
    if (pageContext(context) && queryActive(*context))
        result = TIotVectorRows::check(*this, queryVector(), *e, "query.") && result;
    else
        TIotVectorRows::clearMarks(*this, "query.", queryVector().messageColumns);
    // These host calls run whether or not the page passed, and they come after the page's own
    // checks. Their outcome does not enter the returned result.
    host().updateSaveAndProgEnabled(false);
    host().testUsedRecipients();
    // POCSAG and LoRaWAN exclude each other: the transmitter page checks its
    // destinations again (its result is its own).
    host().testIoTPocsagTransmitter();
    Grid->viewport()->update();
    return result;
}
