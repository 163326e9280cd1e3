/*
 * Declares the data-network page as one table of rows, each with its getter, setter, show
 * condition and check, and adds the access-point preset tiles in the header. A typed text passes
 * the character and text rules here, then a row's setter changes the image; storeParams writes the
 * shown rows back and brings the image into agreement with the model's options. testParams runs
 * the declared checks, passes row marks up to the group headers and reports the outcome to the
 * host. Two choices the image cannot express, an address type without an address and a standard
 * PIN not yet typed, live in FTypeIPChosen and FPinStandardChosen until initGrid resets them. Row
 * names tie the table, the hints and the typing rules together, so a renamed row has to be renamed
 * in each of them.
 */
#include "pages/network/GPRSGridFrame.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "device/vorlo.h"
#include "pages/base/groupTitle.h"
#include "pages/base/headerPicture.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"
#include "texts/typeTexts.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include <cstring>

using namespace jov::pages;
using E = TVorloE2P;

namespace {

// Turns a set of models into a condition on the context's model, evaluated when a row is shown or
// checked and not when the table is built.
TCondition inSet(TSoftModeSet set)
{
    return TCondition([set](const TPageContext &c) { return inSoftModeSet(set, c.model); });
}

// Changes fields of the SMS record shared with the phone-book page: the
// whole record is written back, and only when something changed.
template <class F>
void changeSMS(E &e, F change)
{
    // change works on a copy and a second copy keeps the earlier state. The comparison covers the
    // raw bytes of the record, so change functions should leave a field alone when its meaning
    // stays the same; setStored does this for flags.
    T_sendSMS record = e.sendSMSparams();
    const T_sendSMS before = record;
    change(record);
    if (std::memcmp(&record, &before, sizeof record) != 0)
        e.setSendSMSparams(record);
}

// Compares as truth values. A field wide enough to hold 2 reads as true and keeps its 2 when a
// ticked row is written back; a plain assignment would turn it into 1 and make changeSMS see a
// change.
template <class B>
void setStored(B &field, bool value)
{
    if (bool(field) != value)
        field = value;
}

// A report vector as the list shows it: DATA, SMS, DATA + SMS, textual SMS.
constexpr int textualSmsItem = 3;

using VectorField = T_InfoVect T_SMSsendParam::*;
using TextualField = decltype(TTextualSMSparams::textualDispo) TTextualSMSparams::*;

// Shows two stored fields, a vector and a textual flag, as one list. The member pointers choose
// which report of the SMS record the row edits, so the availability, ACK and sent-message rows
// share this code.
TRowDef vectorRow(TLabel label, VectorField vector, TextualField textual, bool withTextual)
{
    std::vector<TListItem> items = {{label::fixed("DATA"), sendGPRS},
                                    {label::fixed("SMS"), sendSMS},
                                    {label::own("DATA + SMS en secours"), sendGPRS_SMS}};
    // Without this item the getter can still return textualSmsItem for an image that holds SMS
    // with the textual flag; beyondItems below then supplies the text shown.
    if (withTextual)
        items.push_back({label::app(415), textualSmsItem});
    TRowDef row = listRow(
               label,
               [vector, textual](E &e) {
                   // The flag is looked at only beside the SMS vector: a record with sendGPRS and
                   // the flag set shows as DATA.
                   const T_sendSMS r = e.sendSMSparams();
                   const T_InfoVect v = r.params.*vector;
                   return quint8(v == sendSMS && bool(r.textualSMSparams.*textual) ? textualSmsItem : v);
               },
               [vector, textual](E &e, quint8 item) {
                   // Item 3 is no vector code, so it is split: choosing it stores sendSMS and sets
                   // the flag. Choosing DATA stores sendGPRS and clears the flag, so a stale flag
                   // does not survive a write.
                   changeSMS(e, [&](T_sendSMS &r) {
                       const bool isTextual = item == textualSmsItem;
                       const T_InfoVect v = isTextual ? sendSMS : T_InfoVect(item);
                       if (r.params.*vector != v)
                           r.params.*vector = v;
                       setStored(r.textualSMSparams.*textual, isTextual);
                   });
               },
               std::move(items))
                  | normalises{"the textual flag of a report counts only with the SMS vector"};
    // A code the pager holds beyond the list shows as the textual SMS.
    row.value.beyondItems = label::app(415);
    return row;
}

// The predicates below say which uses need the number; smsChecked in finishCreate combines this
// one with the data switch and the model's SMS option.
bool smsRecipientMissing(E &e) { return e.sendSMSparams().numCall1.bytes().isEmpty(); }

// The check of a row the page marks without a hint: the kit needs a text
// for the fault, the mark keeps none (testParams clears it).
const QString markOnly = QStringLiteral("\x1F");

// The vectors that need the SMS recipient.
bool sosNeedsRecipient(E &e) { return bool(e.sendSMSparams().params.SMS_SOS); }
// The availability vector counts only while the KOLVANTE menu is active, as its row is shown only
// then.
bool dispoNeedsRecipient(E &e) { return e.validationMenuKolvante() && e.sendSMSparams().params.dispoVect != sendGPRS; }
// Each vector but sendGPRS involves SMS, be it alone or as the fallback, so the test is for "not
// DATA only".
bool ackNeedsRecipient(E &e) { return e.sendSMSparams().params.ACKmanVect != sendGPRS; }
bool txMsgNeedsRecipient(E &e) { return e.sendSMSparams().params.TXMsgVect != sendGPRS; }

// Durations of the availability lists, 30 s apart.
constexpr const char *durationTexts[] = {"30 s",  "60 s",  "90 s",  "120 s", "150 s",
                                         "180 s", "210 s", "240 s", "270 s", "300 s"};

// The item values are step numbers, not seconds, and the "inactive" entry shifts them by one: "60
// s" is item 2 with it and item 1 without it. The rows using the two forms therefore convert
// differently, by v * 30 and by v * 30 + 30.
std::vector<TListItem> durations(bool withInactive)
{
    std::vector<TListItem> items;
    if (withInactive)
        items.push_back({label::app(136), 0});
    for (int i = 0; i < 10; ++i)
        items.push_back({label::fixed(durationTexts[i]), i + (withInactive ? 1 : 0)});
    return items;
}

// The operational-ACK mode (list "Menu" .. "Semi-automatique en fin d'alerte").
quint8 ackMode(E &e)
{
    // The order of the tests settles overlapping flags: with both ACKopAuto and ACKopAutoByKey
    // set, the mode reads as 2. The end-of-alert flag is consulted only below the by-key flag.
    if (e.ACKopAuto())
        return 2;
    if (e.ACKopAutoByKey())
        return e.ACKopAutoByEndAlert() ? 4 : 3;
    return e.ACKManWithoutExit() ? 1 : 0;
}

// Writes all four flags for each mode, so that leaving a mode clears its flags. Mode 4 sets by-key
// together with end-of-alert, since ackMode looks for the second only under the first.
void setAckMode(E &e, quint8 mode)
{
    e.setACKManWithoutExit(mode == 1);
    e.setACKopAuto(mode == 2);
    e.setACKopAutoByKey(mode == 3 || mode == 4);
    e.setACKopAutoByEndAlert(mode == 4);
}

// Servers are numbered 0 to 2 throughout. Whatever is neither 0 nor 1 gives the third, so the -1
// of serverOfRow must be sorted out before a call.
QByteArray ipOf(E &e, int server)
{
    return server == 0 ? e.mainIP() : server == 1 ? e.backupIP() : e.Backup2IP();
}
QByteArray dnsOf(E &e, int server)
{
    return server == 0 ? e.mainDNS() : server == 1 ? e.secondDNS() : e.DNS3();
}
// Whether a server is in use: the main one always, the second while ticked,
// the third while both the second and the third are ticked.
bool serverUsed(E &e, int server)
{
    return server == 0 || (e.backupIPUsed() && (server == 1 || e.Backup2IPUsed()));
}

// finishCreate builds the row names of the servers from these prefixes and serverOfRow reads the
// server back from them, so no other row name may begin with one of them. The text-search list
// tests "third" as a literal of its own.
const char *const serverPrefix[3] = {"main", "second", "third"};

// The application text is fetched at each call, so the label follows the language in force. The
// page argument goes unused; it is there for the form label::made expects.
QString technologyLte(const TStringGridFrame &, const char *format)
{
    return QString::fromUtf8(format).arg(getApplicationString(381));
}
QString lte0(const TStringGridFrame &p) { return technologyLte(p, "2G/3G (%1)"); }
QString lte2(const TStringGridFrame &p) { return technologyLte(p, "2G/3G (%1) + 4G (LTE)"); }
QString lte3(const TStringGridFrame &p) { return technologyLte(p, "4G (LTE) + 2G/3G (%1)"); }

// Row 13's label names the textual SMS on the network models.
QString unformattedLabel(const TStringGridFrame &page)
{
    // The same French literal stands in the label list at the end of the row table; change the two
    // together.
    QString text = page.labelText(label::own("Réception des SMS non formatés"));
    TVorloE2P *e = page.host().currentImage();
    if (e && isNetworkModel(e->softMode()))
        text += QStringLiteral(" (") + getApplicationString(415) + QLatin1Char(')');
    return text;
}

// "Identité 1, sous-adresse A (<type>)".
template <int Type>
QString unformattedItem(const TStringGridFrame &)
{
    // The identity type is a template argument because the label takes a plain function without
    // further parameters. Note the crossing in the list: item 1 uses type 1, item 2 uses type 0.
    return getApplicationString(34) + QStringLiteral(" 1, ") + getApplicationString(35) + QStringLiteral(" A (")
           + typeIdentTexts[Type] + QLatin1Char(')');
}

QString rangeText(int min, int max)
{
    return formatText(getApplicationString(55), {qint64(min), qint64(max), QString(), QString()});
}

bool isDnsChar(QChar c)
{
    // The first range runs to ':' because the colon directly follows '9' in the character table;
    // it lets in a port separator. The comparison uses the whole code, so accented letters are
    // refused.
    const ushort u = c.unicode();
    return (u >= '0' && u <= ':') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '%' || u == '-'
           || u == '.' || u == '/' || u == '_';
}

bool endsWith(const std::string &name, const char *suffix)
{
    // The length is tested first: for a name shorter than the suffix, the unsigned difference
    // would wrap round to a huge position.
    const size_t n = std::strlen(suffix);
    return name.size() >= n && name.compare(name.size() - n, n, suffix) == 0;
}

// The sub-headers: titles that fold nothing and are never marked.
bool isSubHeader(const std::string &name)
{
    // Folding, selection, error collection and drawing all ask here. A header listed here shows no
    // arrow and collects no errors even when rows name it as their group, as the txMsgVector rows
    // do with txMsgHeader.
    return name == "permanentHeader" || name == "simHeader" || name == "txMsgHeader" || name == "cradleHeader";
}

// The server (0..2) of a server row name, -1 for another row.
int serverOfRow(const std::string &name)
{
    // rfind at position 0 is a starts-with test. "mainPort" gives 0, "secondUsed" gives -1, but
    // "thirdHeader" gives 2: header and type rows count as well, which is why callers also test
    // for the ending IP, DNS or Port.
    for (int s = 0; s < 3; ++s)
        if (name.rfind(serverPrefix[s], 0) == 0 && name != std::string(serverPrefix[s]) + "Used")
            return s;
    return -1;
}

} // namespace

// The position in this array is the preset's tag: it indexes presetImages, and finishCreate,
// setBelgianDutchPresets and APNimageClick use it as a number. An entry inserted in the middle
// would shift those numbers, so add new ones at the end and raise presetCount.
const std::array<TApnPreset, TGPRSGridFrame::presetCount> &TGPRSGridFrame::apnPresets()
{
    static const std::array<TApnPreset, presetCount> presets = {{
        {"sierraImage", "Sierra Wireless", "internet.sierrawireless.com", "", ""},
        {"MBQTImage", "MBQT (Sierra Wireless)", "m2m.mbqt.net", "", ""},
        {"vodafoneImage", "Vodafone (JOV)", "jov.vodafone.com", "jqz", "jqz"},
        {"orangeImage", "Orange (France)", "orange.m2m", "tormik", "tormik"},
        {"sfrImage", "SFR (France)", "sl2sfr", "", ""},
        {"bouyguesImage", "Bouygues (France)", "mmsbouygtel.com", "", ""},
        {"swissComImage", "Swisscom", "gprs.swisscom.ch", "", ""},
        {"SmsImage", "", "", "", ""},
        {"orangeBelgiumImage", "Orange Belgium (JOV)", "jov.orange.be", "", ""},
        {"AstridImage", "astrid", "astrid.be", "", ""},
        {"proximusImage", "proximus", "internet.proximus.be", "", ""},
    }};
    return presets;
}

TGPRSGridFrame *TGPRSGridFrame::createGprsGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TGPRSGridFrame>(host, owner);
}

// Makes a further page of this class that shares this page's host, and so the same current image.
TStringGridFrame *TGPRSGridFrame::createFrame(QWidget *owner)
{
    return createGprsGridFrame(host(), owner);
}

bool TGPRSGridFrame::pageShown(const TPageContext &context) const
{
    // The range test comes first because the model indexes softModeE2PModes.
    return context.model < softModeCount && softModeE2PModes[context.model] == modeVorlo3;
}

// A stored IP address decides by itself. Without one the remembered choice counts: a server just
// switched to IP has nothing stored yet and would otherwise fall back to DNS at the next refresh.
// After initGrid a server without an IP address shows as DNS.
bool TGPRSGridFrame::serverIsIP(TVorloE2P &e, int server) const
{
    return !ipOf(e, server).isEmpty() || FTypeIPChosen[server];
}

// Records the choice first, then empties the address of the other kind. Clearing the IP address on
// a change to DNS is essential, since serverIsIP would go on answering "IP" while one is stored. A
// field that is already empty is not written.
void TGPRSGridFrame::setServerType(TVorloE2P &e, int server, bool ip)
{
    FTypeIPChosen[server] = ip;
    if (ip) {
        if (!dnsOf(e, server).isEmpty())
            server == 0 ? e.setMainDNS({}) : server == 1 ? e.setSecondDNS({}) : e.setDNS3({});
    } else if (!ipOf(e, server).isEmpty()) {
        server == 0 ? e.setMainIP({}) : server == 1 ? e.setBackupIP({}) : e.setBackup2IP({});
    }
}

// The PIN field codes three uses: the single byte 0xFF is "not used", an empty field is the
// firemen's mode, another content is standard use. An empty field also counts as standard while
// FPinStandardChosen holds, between choosing that use and typing the PIN. The quint8 cast matters
// where char is signed, because the byte would then compare as -1.
bool TGPRSGridFrame::pinStandard(TVorloE2P &e) const
{
    const QByteArray pin = e.PinCode();
    if (pin.size() == 1 && quint8(pin[0]) == 0xFF)
        return false;
    return !pin.isEmpty() || FPinStandardChosen;
}

// Sets the page options, declares the rows and then builds the preset tiles. The base part runs
// first: the lines below use widgets such as helpPanel and documentHelpBtn that are not made here.
void TGPRSGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    setObjectName(QStringLiteral("GPRSGridFrame"));
    doc_Ref = 10;
    // Escape in an editor checks the page again; nothing is written.
    escapeEnds = TEscapeEnds::check;
    labelsRightAligned = true;
    // Values centred, a number followed by its unit in its cell.
    valuesCentred = true;
    // An empty text shows the editor's empty-entry text in grey.
    emptyTextsHinted = true;
    // A greyed value shows nothing.
    disabledValuesHidden = true;
    // The page has no backlight row. The pointer is cleared with the list box so that later tests
    // of it find none.
    if (backLightColorsListBox) {
        delete backLightColorsListBox;
        backLightColorsListBox = nullptr;
    }

    // These are conditions, not results: && , || and ! combine them into new ones that are
    // evaluated later against the context. That lets a table built once follow the image, the
    // model and the program's switches.
    const TCondition dataOn = whenImage([](E &e) { return !e.GPRSOff(); });
    const TCondition model3 = onModels({SMVorlo3r2});
    const TCondition model31 = onModels({SMVorlo4G_128SC});
    const TCondition network = inSet(networkModels);
    const TCondition models3g = inSet(models3G);
    const TCondition lte = inSet(lteFallbackModels);
    const TCondition firemen = whenGlobal(goFrenchFiremen, true);
    const TCondition melbray = whenFeature(TFeatureFlag::Melbrayok);
    const TCondition zenthal = whenFeature(TFeatureFlag::ZenthalOk);
    const TCondition noSendSMS = whenOption(&TModesOptions::noSendSMS, true);
    const TCondition noPin = whenOption(&TModesOptions::noAffPinCode, true);
    const TCondition autoAck = whenImage([](E &e) { return e.automaticACK(); });
    const TCondition continual = whenImage([](E &e) { return e.continualGPRS(); });
    const TCondition sosOk = whenImage([](E &e) { return e.SOSOk(); });
    const TCondition kolvante = whenImage([](E &e) { return e.validationMenuKolvante(); });
    const TCondition ackWithMsgShown = !firemen && !model3;
    // The same rule is written out again in initStringlistForTextSearch and normaliseAfterEdit.
    // The three must agree, or a flag would be shown on the page and then written out of the
    // image, or the reverse.
    const TCondition pocsagAutoAck = inSet(pocsagAutoAckModels) || (model3 && (melbray || !firemen));
    // Reads the member at check time, hence the capture of this; the value it has while the table
    // is built does not matter.
    const TCondition checkPorts = TCondition([this](const TPageContext &) { return !FCheckIsInit; });

    // Keeps the bare pointer, so it may be given string literals only. The server rows, whose
    // names are built in a loop, capture a std::string in ipHint and dnsHint instead.
    const auto hint = [this](const char *row) {
        return [this, row](const TPageContext &) { return getRowHint(row); };
    };
    // Makes a row check out of a condition and a hint function. An empty text means "no fault", so
    // a hint function used here has to return some text; markOnly exists for the rows that have
    // nothing to say.
    const auto when = [](TCondition c, std::function<QString(const TPageContext &)> h) {
        return rowCheck{[c, h](const TPageContext &ctx) { return c(ctx) ? h(ctx) : QString(); }};
    };
    // The SMS uses without a recipient, the permanent connection without an
    // access point and CHAP without a password are marked without a hint.
    const auto smsMissing = [](const TPageContext &) { return markOnly; };
    const auto unhinted = [](const TPageContext &) { return markOnly; };
    // Already includes the empty recipient, so the rows below add just the use that needs it.
    const TCondition smsChecked = dataOn && !noSendSMS && whenImage(smsRecipientMissing);

    std::vector<TRowDef> rows;
    // The order of the calls is the order on the page and the row number in the grid: rowName
    // indexes the table with the grid row, and the text-search list treats the rows before and
    // after ackOpHeader differently.
    auto add = [&rows](TRowDef row) { rows.push_back(std::move(row)); };

    // The image stores "off", so both directions invert. The row has no show condition, unlike the
    // others here: it is the one that brings them back.
    add(named("dataOn", boolRow(label::own("Activation réseau DATA"), [](E &e) { return !e.GPRSOff(); },
                                [](E &e, bool v) { e.setGPRSOff(!v); })));
    // Three rows edit one stored number because its codes read differently by model: 1 is "3G"
    // here but "4G (LTE)" in the next two, and 2 is "2G + 3G" here but "4G (LTE) + 2G" on model
    // 31. This row's condition leaves out the models of the other two.
    add(named("technology", listRow(label::own("Technologie DATA"), &E::GPRStechnology, &E::setGPRStechnology,
                                    {{label::fixed("2G"), 0}, {label::fixed("3G"), 1}, {label::fixed("2G + 3G"), 2},
                                     {label::fixed("3G + 2G"), 3}}))
        | shownWhen{dataOn && models3g && !lte && !model31});
    add(named("technologyLte", listRow(label::own("Technologie DATA"), &E::GPRStechnology, &E::setGPRStechnology,
                                       {{label::made(lte0), 0}, {label::fixed("4G (LTE)"), 1}, {label::made(lte2), 2},
                                        {label::made(lte3), 3}}))
        | shownWhen{dataOn && lte});
    add(named("technology31", listRow(label::own("Technologie DATA"), &E::GPRStechnology, &E::setGPRStechnology,
                                      {{label::fixed("2G"), 0}, {label::fixed("4G (LTE)"), 1},
                                       {label::fixed("4G (LTE) + 2G"), 2}}))
        | shownWhen{dataOn && model31});
    add(named("bySerial", boolRow(label::own("Gestion par numéro de série"), &E::GPRSbyNS, &E::setGPRSbyNS))
        | shownWhen{dataOn});
    add(named("autoAck", boolRow(label::own("Accusé de réception automatique"), &E::automaticACK, &E::setAutomaticACK))
        | shownWhen{dataOn});
    add(named("ackWithMsg", boolRow(label::own("ACK avec contenu du message"), &E::ACKwithMSG, &E::setACKwithMSG))
        | shownWhen{dataOn && ackWithMsgShown});
    add(named("ackWithRxIdt", boolRow(label::own("ACK avec adresse de réception"), &E::ACKwithRxIdt, &E::setACKwithRxIdt))
        | shownWhen{dataOn && network});
    add(named("nackDisabledIdt", boolRow(label::own("NACK pour les identités désactivées par le profil"),
                                         &E::NackWhenIdtDisabledByProfile, &E::setNackWhenIdtDisabledByProfile))
        | shownWhen{dataOn && !zenthal && network && autoAck});
    // Beyond the general POCSAG rule the content needs the Melbray feature, or model 3 without the
    // firemen's option. On model 3 without that feature the content row can show while the RSSI
    // row below does not.
    add(named("pocsagAckMsg", boolRow(label::own("POCSAG : ACK automatique avec contenu du message"),
                                      &E::ACK_PocsagAutowithMSG, &E::setACK_PocsagAutowithMSG))
        | shownWhen{dataOn && autoAck && pocsagAutoAck && (melbray || (!firemen && model3))});
    add(named("pocsagAckRssi", boolRow(label::own("POCSAG : ACK automatique avec RSSI"), &E::ACK_PocsagAutowithRSSI,
                                       &E::setACK_PocsagAutowithRSSI))
        | shownWhen{dataOn && autoAck && pocsagAutoAck && !(model3 && !melbray)});
    // The range starts at 0 because 0 switches the timer off, although the values 1 to 89 are not
    // allowed. The kit's range cannot express that gap, so the extra check does: 45 is marked, 0
    // and 120 pass. typedTextOk repeats the rule for the text being typed.
    add(named("retryAck", numberRow(label::own("Temporisation \"retry ACK\" (0=inactive)"), &E::tempoRetryACK,
                                    &E::setTempoRetryACK, {0, 180}, label::fixed("s")))
        | shownWhen{dataOn && model3} | enabledWhen{!continual}
        | when(dataOn && model3 && whenImage([](E &e) {
                   const int v = e.tempoRetryACK();
                   return v != 0 && (v < 90 || v > 180);
               }),
               hint("retryAck")));
    // This row and the next edit the same timer with different limits, 5 to 60 s here and up to
    // 240 s on model 31. The check carries the same condition as the display, so a value is judged
    // by the limits of the row that shows it.
    add(named("rssiTimer", numberRow(label::own("Temporisation RSSI/SMS en veille"), &E::tempoRSSIEnVeille,
                                     &E::setTempoRSSIEnVeille, {5, 60}, label::fixed("s")))
        | shownWhen{dataOn && !continual && !model31} | checkedWhen{dataOn && !continual && !model31});
    add(named("rssiTimer31", numberRow(label::own("Temporisation RSSI/SMS en veille"), &E::tempoRSSIEnVeille,
                                       &E::setTempoRSSIEnVeille, {minTempoRSSIEnVeille(), 240}, label::fixed("s")))
        | shownWhen{dataOn && !continual && model31} | checkedWhen{dataOn && !continual && model31});

    add(named("smsHeader", groupRow(label::own("SMS")) | shownWhen{dataOn} | startsFolded{}));
    // The kit accepts any character here; textEditorCharValidate restricts the keys to digits, '+'
    // and '#'. A missing number is marked on this row and also on the rows whose use requires it.
    add(named("smsRecipient", textRow(label::own("Destinataire des SMS"),
                                      [](E &e) { return e.sendSMSparams().numCall1.bytes(); },
                                      [](E &e, const QByteArray &v) {
                                          // Assigning an equal number is avoided because changeSMS
                                          // compares the whole record byte by byte, bytes behind
                                          // the text included.
                                          changeSMS(e, [&](T_sendSMS &r) {
                                              if (r.numCall1.bytes() != v)
                                                  r.numCall1.assign(v);
                                          });
                                      },
                                      18, TCharCheck::Any))
        | inGroup("smsHeader") | shownWhen{dataOn && !noSendSMS}
        | when(smsChecked && whenImage([](E &e) {
                   return sosNeedsRecipient(e) || dispoNeedsRecipient(e) || ackNeedsRecipient(e) || txMsgNeedsRecipient(e);
               }),
               smsMissing));
    add(named("unformattedSms",
              listRow(label::made(unformattedLabel),
                      [](E &e) { return quint8(!e.receiveUnformatedSMS() ? 0 : e.unFormatedSMSAsAlert() ? 2 : 1); },
                      [](E &e, quint8 v) {
                          // The alert flag is left as it is when reception is switched off; the
                          // getter ignores it then.
                          e.setReceiveUnformatedSMS(v != 0);
                          if (v != 0)
                              e.setUnFormatedSMSAsAlert(v == 2);
                      },
                      {{label::app(136), 0}, {label::made(unformattedItem<1>), 1}, {label::made(unformattedItem<0>), 2}}))
        | inGroup("smsHeader") | shownWhen{dataOn});

    add(named("permanentHeader", groupRow(label::own("Connexion permanente")) | shownWhen{dataOn}));
    // On model 31 the access-point presets set the permanent connection: a
    // click does not change it, and its tick shows on the disabled colour.
    const auto presetsSet = [this] {
        // Asked at each drawing and each click, as the page's image can change model.
        const TVorloE2P *image = host().currentImage();
        return image && image->softMode() == SMVorlo4G_128SC;
    };
    add(named("permanent", boolRow(label::own("Active"), &E::continualGPRS, &E::setContinualGPRS))
        | shownWhen{dataOn}
        | onDraw{[this, presetsSet](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
              // Returning false leaves the cell to the usual drawing: the label column, the other
              // models, and a cell in error, whose mark must stay visible.
              if (ACol != kitValueCol() || !presetsSet() || isCellInError(ACol, ARow))
                  return false;
              painter.fillRect(rect, colorFromBGR(disabledCellColor()));
              Grid->DrawBooleanCell(rect, okImage, noOkImage, !Grid->Cells(ACol, ARow).isEmpty());
              return true;
          }}
        | onSelect{[this, presetsSet](int ACol, int ARow) {
              if (presetsSet())
                  return false;
              // The click toggles the tick itself. The new text has to be in the cell before
              // writeKitCell, which takes the value from there; if the write is refused the former
              // text returns. The result is false either way, so the cell is not selected and no
              // editor opens.
              const QString shown = Grid->Cells(ACol, ARow);
              Grid->setCells(ACol, ARow, shown.isEmpty() ? QStringLiteral("1") : QString());
              if (writeKitCell(ACol, ARow))
                  kitValueWritten();
              else
                  Grid->setCells(ACol, ARow, shown);
              Grid->viewport()->update();
              return false;
          }}
        | when(dataOn && continual && whenImage([](E &e) { return e.APN().isEmpty(); }), unhinted));
    add(named("lifePeriod", numberRow(label::own("Périodicité trame de vie"), &E::lifeSendPeriod, &E::setLifeSendPeriod,
                                      {1, 10}, label::fixed("mn")))
        | shownWhen{dataOn && continual} | checkedWhen{dataOn && continual});
    // Two flags make three choices. Choosing item 0 clears the 30 s flag as well, so it cannot
    // reappear when timed reading is switched on again.
    add(named("readSms", listRow(label::own("Relevé des SMS"),
                                 [](E &e) { return quint8(!e.SMSbyTempo() ? 0 : e.tempoSMS30s() ? 2 : 1); },
                                 [](E &e, quint8 v) {
                                     e.setSMSbyTempo(v != 0);
                                     e.setTempoSMS30s(v == 2);
                                 },
                                 {{label::own("Trame de vie"), 0}, {label::own("1 mn"), 1}, {label::own("30 s"), 2}}))
        | shownWhen{dataOn && continual && inSet(atmegaModels)}
        | normalises{"the 30 s reading counts only with the timed reading"});

    add(named("sos", groupRow(label::own("SOS")) | shownWhen{dataOn} | startsFolded{}));
    add(named("sosAllowed", boolRow(label::own("Autorisé"), &E::SOSOk, &E::setSOSOk)) | inGroup("sos")
        | shownWhen{dataOn});
    add(named("sosKeyTime", numberRow(label::own("Durée d'appui touche"), &E::sosKbdTime, &E::setSosKbdTime, {2, 30},
                                      label::fixed("s")))
        | inGroup("sos") | shownWhen{dataOn && sosOk && whenImage([](E &e) { return e.hasProgrammableSosKbdTime(); })}
        | checkedWhen{dataOn && sosOk && whenImage([](E &e) { return e.hasProgrammableSosKbdTime(); })});
    add(named("sosSilent", boolRow(label::own("Silencieux"), &E::silentSOS, &E::setSilentSOS)) | inGroup("sos")
        | shownWhen{dataOn && sosOk});
    // Offered only while the image has the keyboard lock, on which it depends.
    add(named("sosKeyLock", boolRow(label::own("Verrouillage clavier"), &E::SOSwithKeyboardLock, &E::setSOSwithKeyboardLock))
        | inGroup("sos") | shownWhen{dataOn && sosOk && whenImage([](E &e) { return e.KBDLock(); })});
    add(named("sosDataSms", boolRow(label::own("DATA + SMS en secours"),
                                    [](E &e) { return bool(e.sendSMSparams().params.SMS_SOS); },
                                    [](E &e, bool v) { changeSMS(e, [&](T_sendSMS &r) { setStored(r.params.SMS_SOS, v); }); }))
        | inGroup("sos") | shownWhen{dataOn && sosOk && !noSendSMS}
        | when(smsChecked && whenImage(sosNeedsRecipient), smsMissing));
    // A flag of its own, apart from sosDataSms: here the textual form is not an item of a vector
    // list as it is for the three reports.
    add(named("sosTextual", boolRow(label::app(415), [](E &e) { return bool(e.sendSMSparams().textualSMSparams.textualSOS); },
                                    [](E &e, bool v) {
                                        changeSMS(e, [&](T_sendSMS &r) { setStored(r.textualSMSparams.textualSOS, v); });
                                    }))
        | inGroup("sos") | shownWhen{dataOn && sosOk && network && !noSendSMS});
    add(named("sosStopByMsg", boolRow(label::own("Arrêt de la transmission par message"), &E::stopRepeatSOSbyMsg,
                                      &E::setStopRepeatSOSbyMsg))
        | inGroup("sos") | shownWhen{dataOn && sosOk && whenImage([](E &e) { return e.hasStopRepeatSOSbyMsg(); })});

    add(named("apHeader", groupRow(label::own("Caractéristiques du point d'accès")) | shownWhen{dataOn} | startsFolded{}));
    add(named("apn", textRow(label::own("Adresse"), &E::APN, &E::setAPN, 60, TCharCheck::Any)) | inGroup("apHeader")
        | shownWhen{dataOn}
        | when(dataOn && continual && whenImage([](E &e) { return e.APN().isEmpty(); }), hint("apn")));
    // Applies to model 31 alone, although the CHAP row shows on the whole 3G set. Both the CHAP
    // row and the password row are marked, without a text.
    const TCondition passwordMissing =
        dataOn && model31 && whenImage([](E &e) { return e.GprsChapAuth() && e.APNPassword().isEmpty(); });
    add(named("chap", boolRow(label::own("Authentification CHAP"), &E::GprsChapAuth, &E::setGprsChapAuth))
        | inGroup("apHeader") | shownWhen{dataOn && models3g} | when(passwordMissing, unhinted));
    add(named("apnUser", textRow(label::own("Nom d'utilisateur"), &E::APNUser, &E::setAPNUser, 60))
        | inGroup("apHeader") | shownWhen{dataOn});
    add(named("apnPassword", textRow(label::own("Mot de passe"), &E::APNPassword, &E::setAPNPassword, 60))
        | inGroup("apHeader") | shownWhen{dataOn} | when(passwordMissing, unhinted));

    // The three servers: type, IP address, DNS name, port.
    const TLabel headers[3] = {label::own("Adresse principale"), label::own("Adresse secondaire"), label::app(418)};
    // The lambdas below run long after the loop has ended, so they capture s by value.
    for (int s = 0; s < 3; ++s) {
        const std::string p = serverPrefix[s];
        const std::string header = p + "Header";
        // An empty TCondition restricts nothing: the first two servers exist on each model that
        // has the page, the third on the network models.
        const TCondition place = s == 2 ? network : TCondition();
        const TCondition used = whenImage([s](E &e) { return serverUsed(e, s); });
        const TCondition isIP = whenImage([this, s](E &e) { return serverIsIP(e, s); });
        // The check can judge a server by another kind than the page shows. While testParams with
        // arguments runs, the caller's kinds count; otherwise the page's own view does. Display
        // uses isIP, checks use checkedIP.
        const TCondition checkedIP = TCondition([this, s](const TPageContext &c) {
            return FCheckKinds ? (*FCheckKinds)[s] : serverIsIP(c.image, s);
        });
        add(named(header, groupRow(headers[s]) | shownWhen{dataOn && place} | startsFolded{}));
        if (s == 1)
            add(named("secondUsed", boolRow(label::own("Utilisation d'une adresse secondaire"), &E::backupIPUsed,
                                            [](E &e, bool v) {
                                                // Unticking the second server also drops the third,
                                                // which may not be used without it. Ticking the
                                                // second again does not bring the third back.
                                                e.setBackupIPUsed(v);
                                                if (!v && e.Backup2IPUsed())
                                                    e.setBackup2IPUsed(false);
                                            }))
                | inGroup("secondHeader") | shownWhen{dataOn}
                | normalises{"the third server is used only with the second"});
        if (s == 2)
            add(named("thirdUsed", boolRow(label::app(419), [](E &e) { return e.Backup2IPUsed() && e.backupIPUsed(); },
                                           &E::setBackup2IPUsed))
                | inGroup("thirdHeader") | shownWhen{dataOn && network}
                | enabledWhen{whenImage([](E &e) { return e.backupIPUsed(); })}
                | normalises{"the third server is used only with the second"});
        // A change of type runs through setServerType, which empties the other kind of address;
        // the address row shown next then starts empty.
        add(named(p + "Type", listRow(label::own("Type"), [this, s](E &e) { return quint8(serverIsIP(e, s) ? 0 : 1); },
                                      [this, s](E &e, quint8 v) { setServerType(e, s, v == 0); },
                                      {{label::fixed("IP"), 0}, {label::fixed("DNS"), 1}}))
            | inGroup(header.c_str()) | shownWhen{dataOn && place && used}
            | normalises{"a server is given by its IP address or by its DNS name, never both"});
        const std::string ipRow = p + "IP";
        const std::string dnsRow = p + "DNS";
        const std::string portRow = p + "Port";
        auto ipGet = [s](E &e) { return ipOf(e, s); };
        auto ipSet = [s](E &e, const QByteArray &v) {
            s == 0 ? e.setMainIP(v) : s == 1 ? e.setBackupIP(v) : e.setBackup2IP(v);
        };
        auto dnsSet = [s](E &e, const QByteArray &v) {
            s == 0 ? e.setMainDNS(v) : s == 1 ? e.setSecondDNS(v) : e.setDNS3(v);
        };
        // Captures the name as a string copy: ipRow ends with this pass of the loop.
        const auto ipHint = [this, ipRow](const TPageContext &) { return getRowHint(ipRow); };
        const auto dnsHint = [this, dnsRow](const TPageContext &) { return getRowHint(dnsRow); };
        add(named(ipRow, textRow(label::own("Adresse (IP)"), ipGet, ipSet, 15, TCharCheck::Any)) | inGroup(header.c_str())
            | shownWhen{dataOn && place && used && isIP}
            | when(dataOn && place && used && checkedIP && whenImage([s](E &e) { return !isValidIPv4(QString::fromLatin1(ipOf(e, s))); }),
                   ipHint));
        add(named(dnsRow, textRow(label::own("Adresse (DNS)"), [s](E &e) { return dnsOf(e, s); }, dnsSet, 50,
                                  TCharCheck::Any))
            | inGroup(header.c_str()) | shownWhen{dataOn && place && used && !isIP}
            | when(dataOn && place && used && !checkedIP && whenImage([s](E &e) { return dnsOf(e, s).isEmpty(); }), dnsHint));
        auto portGet = [s](E &e) { return s == 0 ? e.mainPort() : s == 1 ? e.backupPort() : e.Backup2Port(); };
        auto portSet = [s](E &e, quint32 v) {
            s == 0 ? e.setMainPort(v) : s == 1 ? e.setBackupPort(v) : e.setBackup2Port(v);
        };
        // The port check is suspended while testParams runs with isInit set; the address checks
        // are not.
        add(named(portRow, numberRow(label::own("Port"), portGet, portSet, {0, 65535})) | inGroup(header.c_str())
            | shownWhen{dataOn && place && used} | checkedWhen{dataOn && place && used && checkPorts});
    }

    add(named("simHeader", groupRow(label::own("Carte SIM")) | shownWhen{dataOn && !noPin}));
    add(named("pinUse", listRow(label::own("Utilisation du code PIN"),
                                [this](E &e) {
                                    const QByteArray pin = e.PinCode();
                                    // The order matters: pinStandard first takes out the standard
                                    // use, stored or merely chosen. What remains is the empty
                                    // field (1) or the 0xFF byte (0).
                                    return quint8(pinStandard(e) ? 2 : pin.isEmpty() ? 1 : 0);
                                },
                                [this](E &e, quint8 v) {
                                    // The current use is worked out before FPinStandardChosen
                                    // changes, because pinStandard reads that flag.
                                    const QByteArray pin = e.PinCode();
                                    const int current = pinStandard(e) ? 2 : pin.isEmpty() ? 1 : 0;
                                    FPinStandardChosen = v == 2;
                                    // Rows are also written back unchanged. With a PIN stored and
                                    // item 2 written again, going on would replace the PIN by an
                                    // empty one.
                                    if (v == current)
                                        return;
                                    // Standard use awaits its PIN (typed next).
                                    e.setPinCode(v == 0 ? QByteArray(1, char(0xFF)) : QByteArray());
                                },
                                {{label::own("Non utilisé"), 0},
                                 {label::own("Mode \"pompiers Français\""), 1},
                                 {label::own("Utilisation standard"), 2}}))
        | shownWhen{dataOn && !noPin});
    const TCondition standardPin = whenImage([this](E &e) { return pinStandard(e); });
    // Outside standard use the text is empty, so the 0xFF marker is not shown as if it were a PIN.
    add(named("pin", textRow(label::own("Code PIN"), [this](E &e) { return pinStandard(e) ? e.PinCode() : QByteArray(); },
                             [this](E &e, const QByteArray &v) {
                                 // Keeps the use standard when the PIN is emptied. Without the
                                 // flag an empty field would read as the firemen's mode and this
                                 // row would vanish.
                                 FPinStandardChosen = true;
                                 if (e.PinCode() != v)
                                     e.setPinCode(v);
                             },
                             4, TCharCheck::Digits))
        | shownWhen{dataOn && !noPin && standardPin}
        | rowCheck{[this, dataOn, noPin, standardPin](const TPageContext &c) {
              // In standard use a PIN is required; a stored one is taken as
              // it stands (the keys allow no more than 4 digits).
              if (!dataOn(c) || noPin(c) || !standardPin(c))
                  return QString();
              // An empty PIN is no fault during a check with isInit set.
              return c.image.PinCode().isEmpty() && !FCheckIsInit ? getRowHint("pin") : QString();
          }});

    add(named("dispoHeader", groupRow(label::own("Disponibilité")) | shownWhen{dataOn} | startsFolded{}));
    // Division by 30 rounds down to a step and min caps it at the last one: 75 s gives step 2,
    // shown as "60 s" and written back as 60; 400 s gives 13, capped to 10, and is written as 300.
    // Less than 30 s reads as inactive.
    add(named("dispoDisplayTime",
              listRow(label::own("Temporisation d'affichage"),
                      [](E &e) { return quint8(std::min(e.tempoVisuDispo() / 30, 10)); },
                      [](E &e, quint8 v) { e.setTempoVisuDispo(quint16(v * 30)); }, durations(true)))
        | inGroup("dispoHeader") | shownWhen{dataOn}
        | normalises{"a delay between two steps of the list is stored as the step shown"});
    add(named("dispoSilent", boolRow(label::own("Commande de changement discrète"), &E::silentNewDispo, &E::setSilentNewDispo))
        | inGroup("dispoHeader") | shownWhen{dataOn});

    add(named("kolvanteHeader", groupRow(label::own("Menu \"KOLVANTE\"")) | shownWhen{dataOn} | startsFolded{}));
    add(named("kolvante", boolRow(label::own("Actif"), &E::validationMenuKolvante, &E::setValidationMenuKolvante))
        | inGroup("kolvanteHeader") | shownWhen{dataOn});
    // Adds a report vector twice: under its name for the network models, with the textual item,
    // and under the name plus "3" for the others, without it. Their network conditions are
    // opposite, so at most one is visible. Both edit the same two fields.
    const auto addVector = [&](const char *name, const char *header, VectorField field, TextualField textual,
                            TCondition shown, TCondition needs) {
        add(named(name, vectorRow(label::own("Vecteur d'émission"), field, textual, true)) | inGroup(header)
            | shownWhen{dataOn && !noSendSMS && network && shown} | when(smsChecked && network && needs, smsMissing));
        add(named(std::string(name) + "3", vectorRow(label::own("Vecteur d'émission"), field, textual, false))
            | inGroup(header) | shownWhen{dataOn && !noSendSMS && !network && shown}
            | when(smsChecked && !network && needs, smsMissing));
    };
    addVector("dispoVector", "kolvanteHeader", &T_SMSsendParam::dispoVect, &TTextualSMSparams::textualDispo, kolvante,
           whenImage(dispoNeedsRecipient));
    add(named("dispoUpdate", boolRow(label::own("Mise à jour autorisée"), &E::validationMajEtat, &E::setValidationMajEtat))
        | inGroup("kolvanteHeader") | shownWhen{dataOn && kolvante});
    add(named("dispoKept", boolRow(label::own("Mémorisation demande si DATA non disponible"), &E::reportedDispo,
                                   &E::setReportedDispo))
        | inGroup("kolvanteHeader") | shownWhen{dataOn && kolvante && continual});
    // No inactive step here, so step 0 is 30 s. A stored 100 s gives 100 / 30 - 1 = 2, shown as
    // "90 s" and written back as 90. The clamp is needed at both ends: a stored 0 would give -1
    // and becomes "30 s".
    add(named("dispoKeptTime",
              listRow(label::own("Temporisation mémorisation demande"),
                      [](E &e) { return quint8(std::clamp(e.tempoReportDispo() / 30 - 1, 0, 9)); },
                      [](E &e, quint8 v) { e.setTempoReportDispo(quint16(v * 30 + 30)); }, durations(false)))
        | inGroup("kolvanteHeader")
        | shownWhen{dataOn && kolvante && continual && whenImage([](E &e) { return e.reportedDispo(); })}
        | normalises{"a delay between two steps of the list is stored as the step shown"});

    add(named("ackOpHeader", groupRow(label::own("ACK opérationnel / ACK manuel aux messages reçus")) | shownWhen{dataOn}
                                 | startsFolded{}));
    addVector("ackOpVector", "ackOpHeader", &T_SMSsendParam::ACKmanVect, &TTextualSMSparams::textualACKop, TCondition(),
           whenImage(ackNeedsRecipient));
    add(named("ackOpMode", listRow(label::own("Type"), ackMode, setAckMode,
                                   {{label::own("Menu"), 0},
                                    {label::own("Menu (réponse obligatoire)"), 1},
                                    {label::own("Automatique"), 2},
                                    {label::own("Semi-automatique"), 3},
                                    {label::own("Semi-automatique en fin d'alerte"), 4}}))
        | inGroup("ackOpHeader") | shownWhen{dataOn}
        | normalises{"the operational-ACK flags are stored as one mode"});
    // Makes sense only beside the ACK with content, so it shows while that flag is set;
    // normaliseAfterEdit clears it otherwise.
    add(named("ackForAll", boolRow(label::own("Pour toutes les alertes"), &E::ACKforAllAlerts, &E::setACKforAllAlerts))
        | inGroup("ackOpHeader") | shownWhen{dataOn && ackWithMsgShown && whenImage([](E &e) { return e.ACKwithMSG(); })});

    add(named("txMsgHeader", groupRow(label::own("Messages prédéfinis envoyés")) | shownWhen{dataOn}));
    addVector("txMsgVector", "txMsgHeader", &T_SMSsendParam::TXMsgVect, &TTextualSMSparams::textualTXmsg, TCondition(),
           whenImage(txMsgNeedsRecipient));
    add(named("cradleHeader", groupRow(label::own("Mise sur le chargeur / Retrait du chargeur")) | shownWhen{dataOn && model3}));
    add(named("cradleByData", boolRow(label::own("Signalisation par réseau DATA"),
                                      [](E &e) {
                                          TvorloWPsSignalingModeParams p{};
                                          e.signalingModeOnCradle(p);
                                          return bool(p.GPRSsignalisation);
                                      },
                                      [](E &e, bool v) {
                                          // The whole parameter block is read first and written
                                          // back with one field changed, so its other settings
                                          // survive the edit. An unchanged value causes no write.
                                          TvorloWPsSignalingModeParams p{};
                                          e.signalingModeOnCradle(p);
                                          if (bool(p.GPRSsignalisation) != v) {
                                              p.GPRSsignalisation = v;
                                              e.setSignalingModeOnCradle(p);
                                          }
                                      }))
        | shownWhen{dataOn && model3});

    // Done in one pass after the table is complete, so that a header added above gets the common
    // drawing without a hook of its own. Sub-headers are Group rows too and pass here as well.
    for (TRowDef &row : rows)
        if (row.value.kind == TValueKind::Group)
            row.hooks.draw = [this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
                return drawHeader(ACol, ARow, painter, rect);
            };

    // The row-label list as language files hold it (other pages read its
    // lines too): the servers' rows share the second server's lines, the
    // textual SOS and the third server's header and switch are application
    // texts.
    setRowTable(std::move(rows),
                {.before = {},
                 .after = {},
                 .list = {ownLabelOf("dataOn"), ownLabelOf("technology", "technologyLte", "technology31"),
                          ownLabelOf("bySerial"), ownLabelOf("autoAck"), ownLabelOf("ackWithMsg"),
                          ownLabelOf("ackWithRxIdt"), ownLabelOf("nackDisabledIdt"), ownLabelOf("pocsagAckMsg"),
                          ownLabelOf("pocsagAckRssi"), ownLabelOf("retryAck"), ownLabelOf("rssiTimer", "rssiTimer31"),
                          ownLabelOf("smsHeader"), ownLabelOf("smsRecipient"),
                          {{"unformattedSms"}, "Réception des SMS non formatés"}, ownLabelOf("permanentHeader"),
                          ownLabelOf("permanent"), ownLabelOf("lifePeriod"), ownLabelOf("readSms"), ownLabelOf("sos"),
                          ownLabelOf("sosAllowed"), ownLabelOf("sosKeyTime"), ownLabelOf("sosSilent"),
                          ownLabelOf("sosKeyLock"), ownLabelOf("sosDataSms"), ownLabelOf("sosStopByMsg"),
                          ownLabelOf("apHeader"), ownLabelOf("apn"), ownLabelOf("chap"), ownLabelOf("apnUser"),
                          ownLabelOf("apnPassword"), ownLabelOf("mainHeader"), ownLabelOf("mainType"),
                          ownLabelOf("mainIP"), ownLabelOf("mainDNS"), ownLabelOf("mainPort"),
                          ownLabelOf("secondHeader"), ownLabelOf("secondUsed"), ownLabelOf("secondType", "thirdType"),
                          ownLabelOf("secondIP", "thirdIP"), ownLabelOf("secondDNS", "thirdDNS"),
                          ownLabelOf("secondPort", "thirdPort"), ownLabelOf("simHeader"), ownLabelOf("pinUse"),
                          ownLabelOf("pin"), ownLabelOf("dispoHeader"), ownLabelOf("dispoDisplayTime"),
                          ownLabelOf("dispoSilent"), ownLabelOf("kolvanteHeader"), ownLabelOf("kolvante"),
                          ownLabelOf("dispoVector", "dispoVector3"), ownLabelOf("dispoUpdate"), ownLabelOf("dispoKept"),
                          ownLabelOf("dispoKeptTime"), ownLabelOf("ackOpHeader"),
                          ownLabelOf("ackOpVector", "ackOpVector3"), ownLabelOf("ackOpMode"), ownLabelOf("ackForAll"),
                          ownLabelOf("txMsgHeader"), ownLabelOf("txMsgVector", "txMsgVector3"),
                          ownLabelOf("cradleHeader"), ownLabelOf("cradleByData")}});

    // The access-point presets, in their places on the header panel.
    ApnImagesPanel = new TApnImagesPanel(helpPanel);
    ApnImagesPanel->setObjectName(QStringLiteral("ApnImagesPanel"));
    // The page keeps the label's pointer to mark the caption as a search hit; the label itself
    // belongs to the panel.
    ApnImagesCaption = ApnImagesPanel->captionLabel();
    QHBoxLayout *tiles = ApnImagesPanel->tilesLayout();
    // Places from left to right; Astrid and Proximus share the places of
    // Bouygues and Swisscom.
    for (int tag : {1, 2, 3, 4, 5, 9, 6, 10, 7, 8, 0}) {
        // The loop gives the places, the tag gives the entry: presetImages is filled by tag, so
        // the other methods need not know the order on the panel.
        const TApnPreset &preset = apnPresets()[tag];
        auto *tile = new QToolButton(ApnImagesPanel);
        tile->setObjectName(QLatin1String(preset.name));
        tile->setProperty("tag", tag);
        tile->setFixedSize(70, 40);
        tile->setCursor(Qt::PointingHandCursor);
        // A picture: a click chooses it, the keyboard never reaches it.
        tile->setFocusPolicy(Qt::NoFocus);
        QString text = QString::fromUtf8(preset.hint);
        // The tile carries the first word of the hint. Entries 3 and 8 would both show the same
        // word, so 8 gets a longer text, and the SMS preset a text of its own.
        text = text.section(QLatin1Char(' '), 0, 0);
        if (tag == smsPreset)
            text = QStringLiteral("SMS");
        else if (tag == 8)
            text = QStringLiteral("Orange BE");
        // The empty case is taken out first because text[0] needs a character. The rest turns a
        // hint written in small letters, such as that of entry 9, into a capitalised name.
        tile->setText(text.isEmpty() ? QString() : text[0].toUpper() + text.mid(1));
        tile->setToolTip(QString::fromUtf8(preset.hint));
        tile->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid #808080; border-radius: 4px;"
                                           " font-weight: bold; font-size: 8pt; }"));
        // Tags 9 and 10 start hidden; setBelgianDutchPresets exchanges them with 5 and 6.
        tile->setVisible(tag != 0 && tag != 9 && tag != 10);
        connect(tile, &QToolButton::clicked, this, [this, tag] { APNimageClick(tag); });
        tiles->addWidget(tile);
        presetImages[tag] = tile;
    }
    // Replaces the tooltip taken from the table. As an application text it depends on the
    // language, so loadLanguage sets it again.
    presetImages[smsPreset]->setToolTip(getApplicationString(66));
    // The panel's caption is a text of its own in language files (the
    // panel's), apart from the row labels.
    ApnImagesPanel->setCaption(QStringLiteral("Points d'accès prédéfinis"));
    // A first position. placePresets computes the real one from the title and the band help once
    // an image is there.
    ApnImagesPanel->adjustSize();
    ApnImagesPanel->move(114, 4);
    connect(documentHelpBtn, &QToolButton::clicked, this, [this] { documentHelpBtnClick(); });
}

// Stacks a caption over an empty row for tiles. The page adds the tiles through tilesLayout; the
// layouts and the label belong to the panel and go with it.
TApnImagesPanel::TApnImagesPanel(QWidget *parent) : QFrame(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    // Unnamed: the caption is the panel's text, not a component of its own.
    FCaptionLabel = new QLabel(this);
    layout->addWidget(FCaptionLabel);
    FTiles = new QHBoxLayout;
    FTiles->setSpacing(3);
    layout->addLayout(FTiles);
}

QString TApnImagesPanel::Caption() const
{
    return FCaptionLabel->text();
}

// The panel is positioned by hand and lies in no layout, so it has to be resized here when its
// caption changes length.
void TApnImagesPanel::setCaption(const QString &caption)
{
    FCaptionLabel->setText(caption);
    adjustSize();
}

// Swaps two pairs of tiles, so the row keeps its number of tiles in either setting. Called from
// loadLanguage, which tells the setting from the file's name.
void TGPRSGridFrame::setBelgianDutchPresets(bool belgianDutch)
{
    FBelgianDutch = belgianDutch;
    presetImages[5]->setVisible(!belgianDutch);
    presetImages[6]->setVisible(!belgianDutch);
    presetImages[9]->setVisible(belgianDutch);
    presetImages[10]->setVisible(belgianDutch);
}

// Works out the header from the current image: the band help, the place and visibility of the
// presets, then the panel's height. The size is adjusted before the height is used. Without an
// image the presets are hidden and the header keeps the height of its picture.
void TGPRSGridFrame::placePresets()
{
    TVorloE2P *e = host().currentImage();
    const bool help = e && inSoftModeSet(lteFallbackModels, e->softMode());
    documentHelpBtn->setVisible(help);
    ApnImagesPanel->adjustSize();
    // Beside the header picture and under the title: 5 pixels right of the
    // band help where it is shown, else 114 pixels in; the header panel
    // grown to hold it.
    const int top = titleLabel->geometry().bottom() + 4;
    // QRect::right() is the last pixel inside the rectangle, so + 1 steps outside it and + 5
    // leaves the gap.
    ApnImagesPanel->move(help ? documentHelpBtn->geometry().right() + 1 + 5 : 114, top);
    const bool shown = e && !e->GPRSOff();
    ApnImagesPanel->setVisible(shown);
    // The picture's top offset is counted twice, once as the margin above and once as an equal one
    // below: an offset of 4 and a height of 50 would give 58.
    const int pictureHeight = 2 * headerImage->y() + headerImage->height();
    helpPanel->setFixedHeight(shown ? std::max(pictureHeight, top + ApnImagesPanel->height() + headerImage->y())
                                    : pictureHeight);
}

void TGPRSGridFrame::setTitle(const QString &text)
{
    // The data-network group (page slot 15: "GPRS/SMS" or "DATA/SMS") names
    // the page first.
    TStringGridFrame::setTitle(titleUnderGroup(host(), 15, text));
}

void TGPRSGridFrame::initGrid()
{
    // The remembered choices belong to the image being left; kept, they would show a server
    // without an address of the new image as IP, or an empty PIN as standard use.
    FTypeIPChosen = {};
    FPinStandardChosen = false;
    // While the rows are being filled storeParams returns at once; otherwise cells not yet filled
    // could be written into the image.
    FFilling = true;
    TStringGridFrame::initGrid();
    FFilling = false;
    // 300 pixels is the starting width; fitLabelColumn then widens the column where a label needs
    // more, so it has to follow.
    Grid->setColWidths(0, 300);
    // Never narrower than its longest label in the font shown.
    fitLabelColumn();
    Grid->setColWidths(1, 220);
    // No unit column: a number shows its unit in its cell.
    Grid->setColWidths(2, -1);
    placePresets();
}

// Sets the access-point group by its importance: open with a permanent connection, which needs an
// access point address, folded without one. This comes after the base part and so overrides
// startsFolded.
void TGPRSGridFrame::initGroupedRows()
{
    TStringGridFrame::initGroupedRows();
    TVorloE2P *e = host().currentImage();
    const int ap = rowOf("apHeader");
    // Also on a page made after the model change, before its first fill:
    // the fold is kept for the rows to come.
    if (e && ap >= 0)
        setGroupFolded(ap, !e->continualGPRS());
}

void TGPRSGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    // The Belgian Dutch setting is read from the file name: "_NL.BE." anywhere in it, in capitals
    // or not.
    setBelgianDutchPresets(QFileInfo(fileName).fileName().contains(QLatin1String("_NL.BE."), Qt::CaseInsensitive));
    presetImages[smsPreset]->setToolTip(getApplicationString(66));
    ApnImagesPanel->adjustSize();
}

void TGPRSGridFrame::getWithOutListForMultilanguage(QStringList *list)
{
    TStringGridFrame::getWithOutListForMultilanguage(list);
    // These are the object names the tiles received in finishCreate, taken from the same table.
    for (const TApnPreset &preset : apnPresets())
        list->append(QLatin1String(preset.name));
}

// Collects the texts a search can find on this page. The list depends on the model and the
// switches more than on the visible rows, so that a row hidden by the present settings can still
// be found.
void TGPRSGridFrame::initStringlistForTextSearch(QStringList &list)
{
    std::unique_ptr<TPageContext> context;
    // Without a context the row conditions cannot be evaluated, so the base list is used with the
    // caption added.
    if (!pageContext(context)) {
        TStringGridFrame::initStringlistForTextSearch(list);
        list.append(ApnImagesCaption->text());
        return;
    }
    const TSoftMode model = context->model;
    const bool firemen = host().globalOption(goFrenchFiremen);
    const bool melbray = host().featureFlag(TFeatureFlag::Melbrayok);
    const bool model3 = model == SMVorlo3r2;
    const bool pocsagAutoAck = inSoftModeSet(pocsagAutoAckModels, model) || (model3 && (melbray || !firemen));
    const bool network = isNetworkModel(model);
    // The labels of the rows up to the operational-ACK header, whatever the
    // image shows, but for the third server off the network models and the
    // POCSAG ACK rows where the model never offers them; after it, the rows
    // the page shows (their labels are on the page too).
    bool upToAckHeader = true;
    for (const TRowDef &row : rowTable()) {
        const std::string &name = row.name;
        bool listed = row.shown(*context);
        if (upToAckHeader) {
            // Before the header the row's own condition is overruled by these three exclusions.
            // The flag falls after the header itself has been judged, so ackOpHeader is still
            // listed under this rule and the rows after it by their own condition.
            listed = !(name.rfind("third", 0) == 0 && !network) && !(name == "pocsagAckRssi" && !pocsagAutoAck)
                     && !(name == "pocsagAckMsg" && !(pocsagAutoAck && (melbray || (!firemen && model3))));
            if (name == "ackOpHeader")
                upToAckHeader = false;
        }
        if (listed)
            list.append(labelText(row.label));
    }
    list.append(ApnImagesCaption->text());
    if (isRowShown("sosTextual"))
        list.append(getApplicationString(415));
}

void TGPRSGridFrame::setActivDisplaySearchingText(bool on)
{
    TStringGridFrame::setActivDisplaySearchingText(on);
    // Includes the switch itself, so turning the search display off removes the underline and the
    // colour again.
    const bool hit = on && isSearchHit(ApnImagesCaption->text());
    QFont font = ApnImagesCaption->font();
    font.setUnderline(hit);
    ApnImagesCaption->setFont(font);
    ApnImagesCaption->setStyleSheet(hit ? QStringLiteral("color: red;") : QString());
}

const std::string &TGPRSGridFrame::rowName(int ARow) const
{
    // A static empty string lets the method return a reference for a row outside the table too.
    // The reference into the table is good only as long as the table is not replaced.
    static const std::string none;
    return ARow >= 0 && ARow < int(rowTable().size()) ? rowTable()[ARow].name : none;
}

// Supplies the fault text both for the declared checks and for the text being typed, so the two
// say the same. A row without a text here yields an empty string, which textEditorChange replaces.
QString TGPRSGridFrame::getRowHint(std::string_view row) const
{
    const std::string name(row);
    TVorloE2P *e = host().currentImage();
    // Names the limits of an active timer; typedTextOk accepts 0 besides.
    if (name == "retryAck")
        return rangeText(90, 180);
    if (name == "rssiTimer")
        return rangeText(5, 60);
    if (name == "rssiTimer31")
        return rangeText(minTempoRSSIEnVeille(), 240);
    if (name == "lifePeriod")
        return rangeText(1, 10);
    if (name == "sosKeyTime")
        return rangeText(2, 30);
    // Begins with the title of the permanent connection, because that setting is what makes the
    // address compulsory.
    if (name == "apn")
        return rowLabel("permanentHeader") + QStringLiteral(" : ") + getApplicationString(65);
    if (name == "pin")
        return rowLabel("pin") + QStringLiteral(" : ") + getApplicationString(65);
    if (endsWith(name, "IP") && serverOfRow(name) >= 0)
        return getApplicationString(56) + QLatin1Char('\r') + getApplicationString(64);
    if (endsWith(name, "DNS") && serverOfRow(name) >= 0)
        return getApplicationString(56);
    if (endsWith(name, "Port") && serverOfRow(name) >= 0)
        return rangeText(0, 65535);
    (void)e;
    return QString();
}

// Judges by the row's height in the grid and not by its condition, so the answer is false until
// the grid has its rows. The test against RowCount covers a table that is longer than the grid.
bool TGPRSGridFrame::isRowShown(std::string_view row) const
{
    const int r = rowOf(row);
    return r >= 0 && r < Grid->RowCount() && Grid->RowHeights(r) > 0;
}

// The text being typed, by row: the rules the kit's table cannot say.
bool TGPRSGridFrame::typedTextOk(const std::string &row, const QString &text, QString &hint) const
{
    TVorloE2P *e = host().currentImage();
    hint = getRowHint(row);
    if (!e)
        return true;
    // The success flag is needed beside the value: toInt returns 0 for a text that is no number,
    // and 0 would pass as a retry timer switched off.
    bool numberOk = false;
    const int value = text.toInt(&numberOk);
    if (row == "retryAck")
        return numberOk && (value == 0 || (value >= 90 && value <= 180));
    // The length limit comes from the image and can be lower than the 60 declared for the row. An
    // empty address is refused only with a permanent connection, as in the row's check.
    if (row == "apn")
        return text.size() <= e->getAPNlen() && !(text.isEmpty() && e->continualGPRS());
    if (row == "apnUser")
        return text.size() <= e->getAPNUserLen();
    if (row == "apnPassword")
        return text.size() <= e->getAPNPasswordLen()
               && !(text.isEmpty() && e->softMode() == SMVorlo4G_128SC && e->GprsChapAuth());
    if (row == "pin")
        return !text.isEmpty();
    const int server = serverOfRow(row);
    if (server >= 0 && endsWith(row, "IP"))
        return !text.isEmpty() && isValidIPv4(text);
    if (server >= 0 && endsWith(row, "DNS"))
        return !text.isEmpty();
    // For the remaining rows there is no extra rule; the kit's own ranges and lengths decide.
    return true;
}

bool TGPRSGridFrame::textEditorTextValidate()
{
    // With no kit editor open there is no typed text to judge.
    if (!FKitEditor)
        return true;
    QString hint;
    const std::string &row = rowName(ActiveCtrlCell.y());
    // The page's rule comes first and the kit's is added only if it passes, except for the PIN,
    // where the page's rule stands alone.
    bool ok = typedTextOk(row, textEditor->text(), hint);
    // A PIN is refused only empty (the keys allow no more than 4 digits; a
    // longer one of the image is left as it stands).
    if (row != "pin")
        ok = ok && TStringGridFrame::textEditorTextValidate();
    // The timers, the access point and the PIN tell the data-network group
    // at once.
    static const char *const reported[] = {"retryAck",    "rssiTimer",   "rssiTimer31", "lifePeriod",
                                           "sosKeyTime", "apn",         "apnPassword", "pin"};
    if (std::find_if(std::begin(reported), std::end(reported), [&](const char *r) { return row == r; })
        != std::end(reported))
        host().updateGPRSErrors(ok);
    return ok;
}

// The refused editor is hidden before the base method runs, which then finds no visible text
// editor.
void TGPRSGridFrame::hideActiveCtrl()
{
    // A typed text the page refuses is dropped, even where the kit would
    // keep a text it only finds too short.
    if (FKitEditor && ActiveCtrl() == textEditor && textEditor->isVisible() && !textEditor->textOk()) {
        closeErrorSignal();
        textEditor->hide();
    }
    TStringGridFrame::hideActiveCtrl();
}

void TGPRSGridFrame::textEditorChange()
{
    const std::string &row = rowName(ActiveCtrlCell.y());
    QString hint;
    if (FKitEditor && !typedTextOk(row, textEditor->text(), hint)) {
        // Some refusals have no text of their own, such as a user name longer than the image
        // allows; a general word stands in for it.
        if (hint.isEmpty())
            hint = QStringLiteral("ERROR");
        showEditorVerdict(textEditor, hint);
        return;
    }
    TStringGridFrame::textEditorChange();
}

// Filters single keys by row. Rows without a rule here, the timers and the PIN among them, go to
// the base method, where the check declared in the table applies.
bool TGPRSGridFrame::textEditorCharValidate(QChar c)
{
    if (FKitEditor) {
        const std::string &row = rowName(ActiveCtrlCell.y());
        // The mask keeps the low byte alone, so the tests below also ask for a code under 256:
        // U+0141 masks to 0x41, the code of 'A', and would otherwise be accepted.
        const ushort u = c.unicode() & 0xFF;
        if (row == "smsRecipient")
            return QStringLiteral("0123456789+#").contains(c);
        if (row == "apn")
            return c.unicode() < 256 && u >= 32 && u <= 126;
        const int server = serverOfRow(row);
        if (server >= 0 && endsWith(row, "IP"))
            return QStringLiteral("0123456789.").contains(c);
        if (server >= 0 && endsWith(row, "DNS"))
            return c.unicode() < 256 && isDnsChar(c);
    }
    return TStringGridFrame::textEditorCharValidate(c);
}

// Keeps the sub-headers from folding even where rows name one of them as their group.
bool TGPRSGridFrame::groupFoldable(int headerRow) const
{
    if (headerRow >= 0 && headerRow < int(rowTable().size()) && isSubHeader(rowTable()[size_t(headerRow)].name))
        return false;
    return TStringGridFrame::groupFoldable(headerRow);
}

// The permanent connection the presets set (model 31) is greyed: no click
// chooses it, no key reaches it.
bool TGPRSGridFrame::kitCellSelectable(int ACol, int ARow) const
{
    // The counterpart of the onSelect hook of this row: the hook refuses the click, this refuses
    // the selection by other ways.
    const TVorloE2P *image = host().currentImage();
    if (image && image->softMode() == SMVorlo4G_128SC && ARow == rowOf("permanent"))
        return false;
    return TStringGridFrame::kitCellSelectable(ACol, ARow);
}

void TGPRSGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    if (ARow >= 0 && ARow < int(rowTable().size()) && rowTable()[ARow].value.kind == TValueKind::Group) {
        // A header in error stays open; a sub-header has no group.
        if (isSubHeader(rowName(ARow)) || isCellMarked(1, ARow)) {
            // Returning here keeps the base method from treating the click as a fold. A group in
            // error would otherwise close over the marked row.
            CanSelect = false;
            return;
        }
    }
    // The base method opens the editor, so the lengths can be set only afterwards. They replace
    // the table's fixed 60 with what the image can hold.
    TStringGridFrame::GridSelectCell(ACol, ARow, CanSelect);
    TVorloE2P *e = host().currentImage();
    if (e && ActiveCtrl() == textEditor) {
        // Uses the editor's own cell and not ARow, as the open editor is what the length applies
        // to.
        const std::string &name = rowName(ActiveCtrlCell.y());
        if (name == "apn")
            textEditor->setMaxLength(e->getAPNlen());
        else if (name == "apnUser")
            textEditor->setMaxLength(e->getAPNUserLen());
        else if (name == "apnPassword")
            textEditor->setMaxLength(e->getAPNPasswordLen());
        // The 4G models' standby timer is typed on three digits.
        else if (name == "rssiTimer" && inSoftModeSet(lteFallbackModels, e->softMode()))
            textEditor->setMaxLength(3);
    }
}

// After an edit: what the model's options forbid is written out of the
// image (the SMS uses, the PIN), and so is every flag of a row the model
// and the switches hide for good, so that the pager never keeps a value
// the page does not show.
void TGPRSGridFrame::normaliseAfterEdit(TVorloE2P &e)
{
    const TModesOptions &options = host().modelOptions(e.softMode());
    const bool firemen = host().globalOption(goFrenchFiremen);
    const bool melbray = host().featureFlag(TFeatureFlag::Melbrayok);
    const bool model3 = e.softMode() == SMVorlo3r2;
    const bool pocsagAutoAck = inSoftModeSet(pocsagAutoAckModels, e.softMode()) || (model3 && (melbray || !firemen));
    // Together with pocsagAutoAck this is the show condition of the pocsagAckMsg row, apart from
    // the settings the user can switch. Data off or automatic ACK off do not clear the flag; a
    // model or switch that rules the row out does.
    const bool pocsagAckContent = melbray || (!firemen && model3);
    if (model3 && e.ACKwithMSG())
        e.setACKwithMSG(false);
    if (!(pocsagAutoAck && pocsagAckContent) && e.ACK_PocsagAutowithMSG())
        e.setACK_PocsagAutowithMSG(false);
    if (!pocsagAutoAck && e.ACK_PocsagAutowithRSSI())
        e.setACK_PocsagAutowithRSSI(false);
    // The retry timer exists on model 3 alone; elsewhere it goes back to 0, its inactive value.
    if (!model3 && e.tempoRetryACK() != 0)
        e.setTempoRetryACK(0);
    if (!e.hasStopRepeatSOSbyMsg() && e.stopRepeatSOSbyMsg())
        e.setStopRepeatSOSbyMsg(false);
    // A server is given by its IP address or by its DNS name; one that holds
    // both is shown by its IP address, used or not, and stored so.
    for (int server = 0; server < 3; ++server)
        if (!ipOf(e, server).isEmpty() && !dnsOf(e, server).isEmpty())
            server == 0 ? e.setMainDNS({}) : server == 1 ? e.setSecondDNS({}) : e.setDNS3({});
    // The third server is used only with the second, on every model.
    if (!e.backupIPUsed() && e.Backup2IPUsed())
        e.setBackup2IPUsed(false);
    // "Pour toutes les alertes" goes with "ACK avec contenu du message".
    if ((firemen || model3 || !e.ACKwithMSG()) && e.ACKforAllAlerts())
        e.setACKforAllAlerts(false);
    if (options.noSendSMS)
        changeSMS(e, [](T_sendSMS &r) {
            // All SMS uses are cleared in one change function, so the record is written once at
            // most. Each field is touched only if it differs, as changeSMS compares raw bytes.
            if (!r.numCall1.bytes().isEmpty())
                r.numCall1.assign({});
            setStored(r.params.SMS_SOS, false);
            // The pointers lead into the working copy r, so the three vectors are set back to DATA
            // before changeSMS compares and stores it.
            for (T_InfoVect *v : {&r.params.dispoVect, &r.params.ACKmanVect, &r.params.TXMsgVect})
                if (*v != sendGPRS)
                    *v = sendGPRS;
        });
    if (options.noAffPinCode && !e.PinCode().isEmpty())
        e.setPinCode({});
}

void TGPRSGridFrame::storeParams()
{
    TVorloE2P *e = host().currentImage();
    if (!e || FFilling)
        return;
    // The order matters: the write-back can put values into the image that the options forbid, and
    // normaliseAfterEdit then takes them out.
    writeShownRowsBack();
    normaliseAfterEdit(*e);
}

const char *TGPRSGridFrame::writeBackNormalises() const
{
    return "every write-back stores the rows as shown: the third server only with the second, a server by IP or by "
           "DNS, the delays as their steps, the operational-ACK mode, the SMS reading; and writes out what the model "
           "and the switches hide";
}

// Besides the check it shows or hides the presets at once when the data network is switched,
// without waiting for placePresets. The result of testParams is not needed here, as it has already
// gone to the host.
void TGPRSGridFrame::testKitParams()
{
    TVorloE2P *e = host().currentImage();
    testParams();
    if (e && ApnImagesPanel)
        ApnImagesPanel->setVisible(!e->GPRSOff());
}

// A group holds an error while one of its shown rows is marked: its header
// is marked too and the group opens.
void TGPRSGridFrame::markGroups()
{
    // Grid rows and table rows are matched by number, so nothing is done while their counts
    // differ, for instance before the first fill.
    if (Grid->RowCount() != int(rowTable().size()))
        return;
    std::unique_ptr<TPageContext> context;
    if (!pageContext(context))
        return;
    const auto &rows = rowTable();
    for (int h = 0; h < int(rows.size()); ++h) {
        if (rows[h].value.kind != TValueKind::Group || isSubHeader(rows[h].name))
            continue;
        bool error = false;
        // Hidden and greyed rows are left out: a mark there must not turn a header red for
        // something the user cannot reach. The search stops at the first marked row.
        for (int r = 0; r < int(rows.size()) && !error; ++r)
            error = rows[r].group == h && rows[r].shown(*context) && !isRowDisabled(r) && isCellMarked(1, r);
        // Written for groups without a fault as well, which clears an earlier mark. GridSelectCell
        // reads this mark to keep the group open.
        Grid->setCells(1, h, error ? QStringLiteral("x") : QString());
        setCellError(1, h, QString(), error);
        // The group is opened only on an error and is not folded again when the error is gone.
        if (error && isGroupFolded(h))
            setGroupFolded(h, false);
    }
}

// A label that holds the search text is drawn bold, red and underlined.
void TGPRSGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    // Header rows and the other columns get an empty label, which has to count as no hit so that
    // they take the usual way below.
    const QString label = ACol == 0 && ARow >= 0 && ARow < int(rowTable().size())
                                  && rowTable()[size_t(ARow)].value.kind != TValueKind::Group
                              ? Grid->Cells(0, ARow)
                              : QString();
    if (!activDisplaySearchingText() || !isSearchHit(label)) {
        TUnitCells::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    QRect area = rect;
    int mergeIndex = -1;
    // Draws the background and frame of the label cell first; the text is then painted over it.
    // The drawing may change area, hence the copy of rect.
    GridDrawVFixedCell(0, ARow, area, state, mergeIndex, 0, false);
    Grid->drawLeftBoldLine(area);
    painter.save();
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    setSearchHitStyle(painter, label);
    painter.drawText(area.adjusted(4, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, label);
    painter.restore();
}

QString TGPRSGridFrame::unitAfter(const TRowDef &row, const QString &value) const
{
    // Zero means "inactive", so it stands without a unit, while 120 is followed by its "s".
    if (row.name == "retryAck" && value == QLatin1String("0"))
        return {};
    return TUnitCells::unitAfter(row, value);
}

// A header is one cell over the labels and the values: the header colour
// (red while its group holds an error, a sub-header while it is marked
// itself; no header is ever greyed),
// its title white and bold 10 pixels in, and at the right end of a group's
// title the arrow of its group, down while folded and up while open; none
// while the title is in error or shows a search hit (then red and
// underlined on sky blue). The "x" of a group in error is never drawn.
bool TGPRSGridFrame::drawHeader(int ACol, int ARow, QPainter &painter, const QRect &rect)
{
    // Reports the cell as drawn, so that the kit paints nothing of its own in a header line beyond
    // the value column.
    if (ACol > 1)
        return true;
    // The header area is the union of both cells and is the same whichever of them is being
    // painted, so the title keeps its place. A hidden value column is not joined in.
    QRect area = Grid->CellRect(0, ARow);
    if (Grid->ColWidths(1) > 0)
        area |= Grid->CellRect(1, ARow);
    painter.save();
    // The header is painted once per cell, each time in full but clipped to that cell's share; a
    // long title can so run across the column border without being cut.
    painter.setClipRect(mergedCellShare(rect, area));
    // A sub-header turns red only on a mark of its own (the page's check
    // marks none): a marked row below it leaves it as it is.
    const bool marked = isSubHeader(rowName(ARow))
                            ? !Grid->Cells(stateCol(), ARow).remove(QStringLiteral("-*-")).isEmpty()
                            : groupHoldsMark(ARow);
    painter.fillRect(area, marked ? QColor(Qt::red) : colorFromBGR(headerColour));
    const QString text = Grid->Cells(0, ARow);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Comes after the white pen because a hit sets its own text style. The background is refilled
    // before the text is drawn, and covers the red of a marked header too.
    const bool hit = setSearchHitStyle(painter, text);
    if (hit)
        painter.fillRect(area, searchHitBackground());
    QRect textArea = area.adjusted(10, 0, -2, 0);
    if (!marked && !hit && !isSubHeader(rowName(ARow))) {
        // The arrow's drawing returns the width it takes; the title's area is shortened by it so
        // that the two do not overlap.
        textArea.setRight(area.right() - drawGroupArrow(painter, area, isGroupFolded(ARow), colorFromBGR(headerColour)));
    }
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
    painter.restore();
    // Each cell frames its own share of the header.
    drawAreaFrame(painter, rect, area, ACol == 0);
    return true;
}

// Runs the same check with the server kinds given by the caller. isInit relaxes it: ports and an
// empty PIN are then not reported. For example, (true, false, false, true) checks the first server
// as an IP address and the others as DNS names.
bool TGPRSGridFrame::testParams(bool mainIPisNotDNS, bool secondIPisNotDNS, bool thirdIPisNotDNS, bool isInit)
{
    const std::array<bool, 3> kinds = {mainIPisNotDNS, secondIPisNotDNS, thirdIPisNotDNS};
    // Points to a local array that checkedIP reads during the check, so it must be set back to
    // null before the method returns.
    FCheckKinds = &kinds;
    FCheckIsInit = isInit;
    const bool result = testParams();
    FCheckKinds = nullptr;
    FCheckIsInit = false;
    return result;
}

// Checks the rows and brings the display in line with the result. The steps depend on each other:
// the declared checks set the marks, markOnly texts are then emptied, the headers collect the
// marks, and the host is told last. Without an image the answer is true and the host is not told.
bool TGPRSGridFrame::testParams()
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return true;
    // The result comes from the declared rows, so later changes of hints and header marks do not
    // affect it.
    const bool result = checkDeclaredRows();
    // Replaces the placeholder text by an empty hint and sets the mark again, so the cell stays
    // red without showing the control character. Both size tests guard the indexes into the grid
    // and the hint list.
    if (Grid->RowCount() == int(rowTable().size()))
        for (int r = 0; r < int(rowTable().size()); ++r)
            if (isCellMarked(1, r) && r < int(GridErrorsHint.size()) && GridErrorsHint[r].value(1) == markOnly)
                setCellError(1, r, QString(), true);
    markGroups();
    if (Grid->RowCount() == int(rowTable().size()))
        Grid->viewport()->update();
    host().updateGPRSErrors(result);
    host().updateSaveAndProgEnabled(false);
    return result;
}

void TGPRSGridFrame::APNimageClick(int tag)
{
    TVorloE2P *e = host().currentImage();
    if (!e || tag < 0 || tag >= presetCount)
        return;
    // Closes an open editor before the image changes, so that its text is not written over the
    // preset afterwards.
    hideActiveCtrl();
    const TApnPreset &preset = apnPresets()[tag];
    e->setAPN(QByteArray(preset.apn));
    // On model 31 the permanent connection follows the preset, being on exactly when it names an
    // access point; the page offers no other way to change it there. On the other models the
    // user's choice stays.
    if (e->softMode() == SMVorlo4G_128SC)
        e->setContinualGPRS(!QByteArray(preset.apn).isEmpty());
    // User name and password are written with each preset, so those of the former access point do
    // not remain beside the new address.
    e->setAPNUser(QByteArray(preset.user));
    e->setAPNPassword(QByteArray(preset.password));
    // The image was changed directly and not through a cell, so the kit is told in the same way as
    // after a row's edit, and the grid is redrawn.
    kitValueWritten();
    Grid->viewport()->update();
}

void TGPRSGridFrame::documentHelpBtnClick()
{
    const QString bands = QStringLiteral(
        "<t:10>&bull;<t:25>F = <fc:clRed>A</fc> : %1<t:235>4G + <fc:clRed>3G</fc><br>"
        "<t:10>&bull;<t:25>F = <fc:clRed>E</fc> : %2<t:235>4G + <fc:clRed>2G</fc><br>"
        "<t:10>&bull;<t:25>F = <fc:clRed>U</fc> : %3<t:235>4G + <fc:clRed>3G</fc><br>");
    // The three band texts go in with one arg call, which replaces %1 to %3 in a single pass; a
    // percent sign inside one of the texts is not taken for a further place. The window's title is
    // the label of the LTE technology row, the models that have this help button.
    showInfoToolForm(getApplicationString(106)
                         + QStringLiteral("<br><br><fs:10>V4XXX<fc:clRed><b>F</b></fc>XXXXXXXXX</fs><br><br>")
                         + bands.arg(getApplicationString(382), getApplicationString(383), getApplicationString(384)),
                     rowLabel("technologyLte"));
}
