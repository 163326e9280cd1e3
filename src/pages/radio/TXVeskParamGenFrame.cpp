/*
 * Edits the general settings of the transmitter: repetitions, the messages sent on battery, power
 * and cradle events, the automatic acknowledgement, and the named predefined messages.
 * finishCreate declares them as a row table bound to the image's getters and setters, with
 * conditions that show, grey or check a row according to other settings. Two numeric rows get a
 * stricter editor through editorMaximum, which the validation and the hint share. After an edit
 * testKitParams first checks this page, then asks through the host whether the message kinds
 * affected here have a usable recipient.
 */
#include "pages/radio/TXVeskParamGenFrame.h"
#include "pages/base/headerPicture.h"

#include "pages/radio/transmitterRows.h"

#include "controls/JOVEdit.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/base/groupTitle.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

using namespace jov::pages;
using E = TVorloE2P;

namespace {

// The number of the inner text is a template argument because a made label is a plain function of
// the page; messageOn<226> inserts text 226 into text 328.
template <int Text>
QString messageOn(const TStringGridFrame &)
{
    return formatText(getApplicationString(328), {getApplicationString(Text)});
}

template <int K>
QString messageNumber(const TStringGridFrame &)
{
    return formatText(getApplicationString(233), {qint64(K)});
}

QString delayLabel(const TStringGridFrame &)
{
    return getApplicationString(232) + QStringLiteral(" (0=") + getApplicationString(136) + QLatin1Char(')');
}

// Bundles the getters and setters of the predefined messages, so that the shared helpers for named
// messages can work on this list without knowing which one it is.
const TNamedMessageList predefMessages{&E::getNamedPredefMsgTX_name, &E::setNamedPredefMsgTX_name,
                                          &E::getNamedPredefMsgTX, &E::setNamedPredefMsgTX};
bool hasMessageName(E &e, int k) { return namedMessageHasName(e, predefMessages, k); }
bool hasMessageText(E &e, int k) { return namedMessageHasText(e, predefMessages, k); }

using MadeLabel = QString (*)(const TStringGridFrame &);
// The table lets a run-time index pick one of the compile-time label functions. It must have an
// entry for each of the namedMessages, as an omitted one would be a null pointer.
constexpr MadeLabel messageNumbers[TTXVeskParamGenFrame::namedMessages] = {
    messageNumber<1>, messageNumber<2>, messageNumber<3>, messageNumber<4>, messageNumber<5>,
    messageNumber<6>, messageNumber<7>, messageNumber<8>, messageNumber<9>, messageNumber<10>};

std::vector<TListItem> messageItems()
{
    // The "no message" entry comes first. The others store a zero-based index but show a number
    // from 1, so the entry with value 0 reads as message 1.
    std::vector<TListItem> items{{label::app(140), TTXVeskParamGenFrame::noMessage}};
    for (int k = 0; k < TTXVeskParamGenFrame::namedMessages; ++k)
        items.push_back({label::made(messageNumbers[k]), k});
    return items;
}

// A message selection i (0 cradle placed, 1 cradle removed, 2 low battery,
// 3 power on, 4 power off): the message it names needs a display name, and
// its row shares the fault of that message's text.
TRowDef selectionRow(const char *name, TLabel label, int i)
{
    // The index is captured by value in the getter, the setter and the check, since they run long
    // after this function has returned.
    return named(name, listRow(label, [i](E &e) { return e.getTXPOCSAG_Msg(i); },
                               [i](E &e, quint8 v) { e.setTXPOCSAG_Msg(i, v); }, messageItems()))
           | listNote{[](E &e, std::int64_t k) {
                 // A message without text says so in the list.
                 return k >= 0 && k < TTXVeskParamGenFrame::namedMessages && !hasMessageText(e, int(k))
                            ? QStringLiteral(" (") + getApplicationString(5) + QLatin1Char(')')
                            : QString();
             }}
           // A number beyond the ten messages names its message all the same.
           | unlistedShownAs{[](std::int64_t k) { return formatText(getApplicationString(233), {qint64(k + 1)}); }}
           | rowCheck{[i](const TPageContext &c) {
                 // The range is tested first, so the names and texts are not looked up for an
                 // index beyond the list. Example: a stored 12 is a fault, reported as message 13.
                 // An index inside the range fails when its message lacks either a name or a text.
                 const int k = c.image.getTXPOCSAG_Msg(i);
                 if (k == TTXVeskParamGenFrame::noMessage)
                     return QString();
                 const bool ok = k < TTXVeskParamGenFrame::namedMessages && hasMessageName(c.image, k)
                                 && hasMessageText(c.image, k);
                 return ok ? QString()
                           : formatText(getApplicationString(233), {qint64(k + 1)}) + QStringLiteral(" :\r")
                                 + getApplicationString(65);
             }};
}

// The rows whose editor takes 1 at least, and their maximum.
int editorMaximum(const TStringGridFrame &page, int row)
{
    // A result of 0 means that the row has no special limit, and both editor methods then use the
    // base's behaviour. The maxima repeat those in the numberRow declarations and must be changed
    // together with them.
    if (row == page.rowOf("repeatSpacing"))
        return 20;
    if (row == page.rowOf("ackMaxLength"))
        return 99;
    return 0;
}

} // namespace

TTXVeskParamGenFrame *TTXVeskParamGenFrame::createTXVeskParamGenFrame(TPageHost &host, QWidget *owner)
{
    return create<TTXVeskParamGenFrame>(host, owner);
}

void TTXVeskParamGenFrame::setTitle(const QString &text)
{
    // The transmitter group (page slot 25) names the page first.
    TStringGridFrame::setTitle(titleUnderGroup(host(), 25, text));
}

bool TTXVeskParamGenFrame::pageShown(const TPageContext &c) const
{
    return transmitterPageShown(c);
}

void TTXVeskParamGenFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    doc_Ref = 20;
    labelsRightAligned = true;
    groupsFold = false;
    emptyTextsHinted = true;
    // A greyed value cell shows no value (the spacing without repetitions).
    disabledValuesHidden = true;
    valuesCentred = true;
    if (documentHelpBtn)
        documentHelpBtn->hide();
    centreTitleOnHeader(*titleLabel, *headerImage);
    // These conditions read the image each time they are evaluated, so a changed setting alters
    // the rows that depend on it without extra code here.
    const TCondition repeats = whenImage([](E &e) { return e.TXPOCSAG_Nreit() != 0; });
    const TCondition ackOn = whenImage([](E &e) { return e.automaticACK(); });
    const TCondition withMsg = whenImage([](E &e) { return e.PocsagACKwithMsg(); });
    const TCondition randomDelay = whenImage([](E &e) { return e.ACKautoRand(); });

    // The index given to selectionRow is the slot in the image and not the row position: low
    // battery is slot 2 though it is listed first. checkedWhen repeats the Sigfox condition of the
    // spacing row, so that a value in a hidden row is not held against the user.
    std::vector<TRowDef> rows = {
        named("repeats", listRow(label::app(224), &E::TXPOCSAG_Nreit, &E::setTXPOCSAG_Nreit,
                                 {{label::app(237), 0}, {label::fixed("1"), 1}, {label::fixed("2"), 2}}))
            | shownWhen{!sigfoxTransmitter()},
        named("repeatSpacing", numberRow(label::app(225), &E::TXPOCSAG_NreitPeriod, &E::setTXPOCSAG_NreitPeriod, {1, 20},
                                         label::fixed("s")))
            | shownWhen{!sigfoxTransmitter()} | enabledWhen{repeats} | checkedWhen{repeats && !sigfoxTransmitter()},
        named("signature", boolRow(label::app(295), &E::TXpocsagWithUserName, &E::setTXpocsagWithUserName))
            | shownWhen{whenImage([](E &e) { return e.hasUserNameInTXPOCSGAGpossibility(); })},
        selectionRow("lowBattMsg", label::made(messageOn<226>), 2),
        selectionRow("powerOnMsg", label::app(336), 3),
        selectionRow("powerOffMsg", label::app(337), 4),
        selectionRow("cradleOnMsg", label::made(messageOn<227>), 0),
        selectionRow("cradleOffMsg", label::made(messageOn<228>), 1),
        named("ackHeader", groupRow(label::app(229))),
        named("ackOn", boolRow(label::app(230), &E::automaticACK, &E::setAutomaticACK)),
    };
    // An empty text is a fault only while the automatic acknowledgement is on, so switching it off
    // clears the error and leaves the text as it was.
    addSentText(rows, "ackText", label::made(sentMessageLabel), &E::ACKAutoMsg, &E::setACKAutoMsg, 40, ackOn,
                [](const TPageContext &c) {
                    return c.image.automaticACK() && c.image.ACKAutoMsg().isEmpty() ? getApplicationString(65) : QString();
                });
    rows.push_back(named("ackWithMsg", boolRow(label::app(235), &E::PocsagACKwithMsg, &E::setPocsagACKwithMsg))
                   | shownWhen{!sigfoxTransmitter()} | enabledWhen{ackOn});
    // The length matters only when the received message is sent along with an acknowledgement that
    // is itself on, hence both conditions for enabling and for checking.
    rows.push_back(named("ackMaxLength", numberRow(label::app(236), &E::PocsagAckMsgMaxLen, &E::setPocsagAckMsgMaxLen, {1, 99}))
                   | shownWhen{!sigfoxTransmitter()} | enabledWhen{ackOn && withMsg}
                   | checkedWhen{ackOn && withMsg && !sigfoxTransmitter()});
    rows.push_back(named("ackRandom", boolRow(label::app(296), &E::ACKautoRand, &E::setACKautoRand))
                   | shownWhen{whenImage([](E &e) { return e.hasACKautoRandPossibility(); })} | enabledWhen{ackOn});
    // A random delay greys the fixed one, as does switching the acknowledgement off. Here 0 is a
    // permitted value with its own meaning, which the label states in brackets, so this row is not
    // among those of editorMaximum.
    rows.push_back(named("ackDelay", numberRow(label::made(delayLabel), &E::tempoReportACKAuto, &E::setTempoReportACKAuto,
                                               {0, 255}, label::fixed("s")))
                   | enabledWhen{ackOn && !randomDelay} | checkedWhen{ackOn});
    // The index k also selects from messageNumbers, so namedMessageCount must not exceed the size
    // of that table.
    for (int k = 0; k < namedMessageCount; ++k)
        addNamedMessage(rows, "msg", predefMessages, k, label::made(messageNumbers[k]));
    setRowTable(std::move(rows));
}

void TTXVeskParamGenFrame::initGrid()
{
    TStringGridFrame::initGrid();
    // The widths depend on the model and are therefore set on each initialisation, after the base
    // has prepared the grid.
    const bool sigfox = isSigfoxTransmitter(*this);
    Grid->setColWidths(0, 255);
    Grid->setColWidths(1, sigfox ? 135 : 450);
    // No unit column: a number shows its unit in its cell ("10 s").
    Grid->setColWidths(2, -1);
}

void TTXVeskParamGenFrame::initStringlistForTextSearch(QStringList &list)
{
    std::unique_ptr<TPageContext> context;
    // Without an image the rows' conditions cannot be evaluated, and then the labels are listed
    // whether or not a model would show them.
    const bool haveImage = pageContext(context);
    for (const TRowDef &row : rowTable()) {
        // The first message's header is skipped because its label carries a number; the text
        // without a number is added after the loop.
        if (row.name == "msgHeader0")
            continue;
        if (!haveImage || row.shown(*context))
            list.append(labelText(row.label));
        // The loop ends once the label of the first message's name is in, so the rows of the
        // messages that follow do not add theirs.
        if (row.name == "msgName0")
            break;
    }
    list.append(getApplicationString(233).remove(QStringLiteral("%d")));
    list.append(sentMessageLabel(*this));
    // Rows without a label leave empty strings in the list, which are of no use to a search, so
    // they are taken out last.
    list.removeAll(QString());
}

// The spacing (1..20) and the added length (1..99): their editor refuses 0
// and keeps the stored value.
bool TTXVeskParamGenFrame::textEditorTextValidate()
{
    // The limit applies only while the text editor is the active control; the row of another
    // control must not bring it in.
    const int max = ActiveCtrl() == textEditor ? editorMaximum(*this, ActiveCtrlCell.y()) : 0;
    if (max == 0)
        return TStringGridFrame::textEditorTextValidate();
    bool number = false;
    const int value = textEditor->text().toInt(&number);
    // Text that is empty or not a number fails through the conversion flag. Example: 30 is refused
    // for the spacing (maximum 20) and accepted for the added length (maximum 99).
    return number && value >= 1 && value <= max;
}

void TTXVeskParamGenFrame::textEditorChange()
{
    const int max = ActiveCtrl() == textEditor ? editorMaximum(*this, ActiveCtrlCell.y()) : 0;
    if (max == 0) {
        TStringGridFrame::textEditorChange();
        return;
    }
    // The hint names the permitted range, such as 1 to 20, so the user sees the limit while typing
    // and not only when the entry is refused.
    showEditorVerdict(textEditor, textEditor->textOk() ? QString() : rangeHintText(1, max));
}

void TTXVeskParamGenFrame::testKitParams()
{
    testParams();
    // After an edit: the kinds these settings put in use need their
    // recipients.
    if (!kitFilling()) {
        // Skipped while the page is being filled, since nothing has been edited then. Only the
        // last call passes true, so the group is notified once after the three kinds have been
        // tested.
        host().testParamDestMsgTXPOCSGAG(IMTP_msg, false);
        host().testParamDestMsgTXPOCSGAG(IMTP_cradle, false);
        host().testParamDestMsgTXPOCSGAG(IMTP_batt, true);
    }
}

bool TTXVeskParamGenFrame::testParams()
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return true;
    const bool result = checkDeclaredRows();
    // Equal counts mean that the grid holds the rows of the table; the repaint then shows the
    // error marks the check has just set.
    if (Grid->RowCount() == int(rowTable().size()))
        Grid->viewport()->update();
    host().updateVeskTXErrors(result);
    // The keyboard test is asked for on Vesk models only, and it runs whether or not this page is
    // in error.
    if (isVeskModel(e->softMode()))
        host().testVeskKbd();
    host().updateSaveAndProgEnabled(false);
    return result;
}
