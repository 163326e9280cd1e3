/*
 * Builds the Quilmar settings page as a table of declared rows over the host's current image.
 * finishCreate() makes the status check list and the header texts, then declares the common rows
 * and one block per acknowledgement entry. An entry is changed by reading the whole structure,
 * altering one field and setting it back. Status cells share a single check list: opening it
 * stores in FStatusTarget where the ticks must go, and OK or Cancel uses up or drops that target.
 * testParams() runs the declared row checks and then the vector check of each entry.
 */
#include "pages/general/quilmarParams.h"

#include "controls/CheckListBox.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/multilanguage.h"
#include "device/vorlo.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QListWidget>
#include <QPushButton>

#include <algorithm>

using namespace jov::pages;

// The position of a name is its bit number, so changing the order changes what the stored status
// bytes show.
const std::array<const char *, 6> quilmarStatusNames = {"STD", "A", "B", "P", "C", "E"};

QString quilmarStatusText(quint8 status)
{
    // A status of 0x05 has bits 0 and 2 set and gives "STD, B". Bits 6 and 7 have no name, so 0x40
    // alone reads like an empty set.
    QStringList names;
    for (int bit = 0; bit < int(quilmarStatusNames.size()); ++bit)
        if (status & (1u << bit))
            names << QString::fromLatin1(quilmarStatusNames[bit]);
    if (names.isEmpty())
        return QLatin1Char('<') + getApplicationString(448) + QLatin1Char('>');
    return names.join(QStringLiteral(", "));
}

namespace {

constexpr int nameLength = 13;
constexpr int messageLength = 26;
constexpr int firstNamedHeaderText = 443; // the first five entries have names of their own
constexpr int namedHeaders = 5;
// The page's own texts: the Vennoc header, then the 16 entry headers (both
// formatted from application texts at each language load).
constexpr int vennocHeaderText = 0;
constexpr int firstEntryHeaderText = 1;

// Accessors of one field of a manual acknowledgement entry.
template <class Get>
auto ackGetter(int entry, Get get)
{
    return [entry, get](TVorloE2P &e) { return get(e.getQuilmarACKmanuel(entry)); };
}

// The entry is stored as a whole, so it is read again just before the change; otherwise the other
// fields would be lost. The value is taken as auto because the name is written as a byte array and
// the option as an enumeration.
template <class Set>
auto ackSetter(int entry, Set set)
{
    return [entry, set](TVorloE2P &e, auto value) {
        TQuilmarACKmanuel ack = e.getQuilmarACKmanuel(entry);
        set(ack, value);
        e.setQuilmarACKmanuel(entry, ack);
    };
}

// Attached to the status, option and vector rows but not to the header and name rows: the name row
// has to stay visible, or an empty entry could not be given a name.
TCondition entryNamed(int entry)
{
    return whenImage([entry](TVorloE2P &e) { return e.getQuilmarACKmanuel(entry).name.len > 0; });
}

} // namespace

std::string TquilmarParamsFrame::entryRow(int entry, std::string_view row)
{
    return "ack" + std::to_string(entry) + "." + std::string(row);
}

TIotVector TquilmarParamsFrame::entryVector(int entry)
{
    // The entry number is captured by value, since the accessors outlive this call. The rows and
    // testParams() both take their vector from here, so the page shows and checks the same field
    // with the same message length.
    TIotVector vector {[entry](TVorloE2P &e) { return e.getQuilmarACKmanuel(entry).recipient; },
                       [entry](TVorloE2P &e, const TIoT_VectorRecipient &v) {
                           TQuilmarACKmanuel ack = e.getQuilmarACKmanuel(entry);
                           ack.recipient = v;
                           e.setQuilmarACKmanuel(entry, ack);
                       },
                       IotEtypeACKQuilmar, messageLength};
    // A hexadecimal message is whole bytes over a POCSAG transmitter too
    // (whose characters it keeps); the POCSAG vector's format is marked
    // besides.
    vector.hexFormatWholeBytes = true;
    return vector;
}

TquilmarParamsFrame *TquilmarParamsFrame::createQuilmarParamsFrame(TPageHost &host, QWidget *owner)
{
    return create<TquilmarParamsFrame>(host, owner);
}

TStringGridFrame *TquilmarParamsFrame::createFrame(QWidget *owner)
{
    return createQuilmarParamsFrame(host(), owner);
}

bool TquilmarParamsFrame::pageShown(const TPageContext &context) const
{
    return context.model == SMVorloIOT && !context.host.modelOptions(context.model).noVeskTX
           && context.host.featureFlag(TFeatureFlag::QuilmarOk);
}

// The identifier and the names: one cell over both value columns, no line
// between them, the text 10 pixels in, as the messages.
onDraw TquilmarParamsFrame::overBothColumns()
{
    return onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
        return TIotVectorRows::drawOneLineMessage(*this, ACol, ARow, painter, rect, 2);
    }};
}

void TquilmarParamsFrame::finishCreate()
{
    TStringGridFrameWithIotMsgParams::finishCreate();
    setObjectName(QStringLiteral("quilmarParamsFrame"));
    doc_Ref = -1;
    labelsRightAligned = true;
    FBtnTextEditorColNum = 1;
    FAListBoxColNum = 2;
    FMsgFieldEnabledType = IotEtypeACKQuilmar;
    // The page's documentation is the legend of the message fields.
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { btnTextEditorLeftButtonClick(documentHelpBtn); });

    // One list serves the 32 status cells, two for each of the 16 entries. As a child of the
    // viewport it is placed in the grid's own cell coordinates.
    clbStatus = new TJOVCheckListBox(Grid->viewport());
    clbStatus->setObjectName(QStringLiteral("clbStatus"));
    clbStatus->hide();
    connect(clbStatus->btOk, &QAbstractButton::clicked, this, [this] { clbStatusOkClick(); });
    connect(clbStatus->btCancel, &QAbstractButton::clicked, this, [this] {
        // The target goes with the edit, so a later clbStatusOkClick() finds nothing to write.
        FStatusTarget = nullptr;
        hideActiveCtrl();
    });

    // The header rows below refer to these texts by index, so they are filled before the table is
    // handed over.
    buildRowLabels();
    using E = TVorloE2P;
    std::vector<TRowDef> rows = {
        named("vennocHeader", groupRow(label::own(vennocHeaderText))),
        named("vennocId", textRow(
                              label::app(435), [](E &e) { return QString::fromLatin1(e.IDVennoc()); },
                              [](E &e, const QString &id) { e.setIDVennoc(id.toLatin1()); }, 3, TCharCheck::Digits))
            | minLength{3, label::none()} | spansColumns{2} | overBothColumns(),
        named("presenceHeader", groupRow(label::app(460))),
        // A signed byte: the time-out stops at 127.
        named("presenceTimeout", numberRow(label::app(461), &E::TimeoutPresence, &E::setTimeoutPresence, {0, 255},
                                           label::fixed("s")))
            | checkedWhen{},
        named("presenceOn", numberRow(label::app(462), &E::SeuilPresenceOn, &E::setSeuilPresenceOn, {-126, -30},
                                      label::fixed("dBm")))
            | checkedWhen{},
        named("presenceOff", numberRow(label::app(463), &E::SeuilPresenceOff, &E::setSeuilPresenceOff, {-126, -30},
                                       label::fixed("dBm")))
            | checkedWhen{},
    };
    // Rows are declared with short names and placed under the entry's prefix: "name" with the
    // prefix "ack3." becomes "ack3.name", the same string as entryRow(3, "name").
    for (int i = 0; i < entryCount; ++i) {
        // This local hides the function of the same name, hence the qualified jov::pages::named
        // calls inside the loop.
        const TCondition named = entryNamed(i);
        const std::string prefix = entryRow(i, "");
        const std::vector<TRowDef> entry = {
            jov::pages::named("header", groupRow(label::own(firstEntryHeaderText + i))),
            // Shown on the pager: in its own set, its letters typed; the
            // page checks no stored name.
            jov::pages::named("name", textRow(label::app(175), ackGetter(i, [](const TQuilmarACKmanuel &a) { return a.name.bytes(); }),
                                              ackSetter(i, [](TQuilmarACKmanuel &a, const QByteArray &v) { a.name.assign(v); }),
                                              nameLength))
                | anyStoredText{} | spansColumns{2} | overBothColumns(),
            statusRow(i, false) | shownWhen{named},
            statusRow(i, true) | shownWhen{named},
            jov::pages::named("option", listRow(label::app(440), ackGetter(i, [](const TQuilmarACKmanuel &a) { return a.option; }),
                                                ackSetter(i, [](TQuilmarACKmanuel &a, TQuilmarStatusOption v) { a.option = v; }),
                                                {{label::fixed("No"), blsoNo}, {label::fixed("Call"), blsoCall}}))
                | shownWhen{named},
        };
        placeBlock(rows, TRowBlock{entry}, prefix);
        placeBlock(rows, TIotVectorRows::rows(*this, entryVector(i)) | shownWhen{named}, prefix);
    }
    setRowTable(std::move(rows));
    // The count comes from rowTable() because the local vector has just been moved from.
    initGridErrorsHint(3, int(rowTable().size()));
}

// A custom row has no built-in editor, so it brings its own three steps: filling the cell with the
// status names, opening the check list, and writing back. The flag picks one of two fields of the
// same entry, which keeps both status rows alike.
TRowDef TquilmarParamsFrame::statusRow(int entry, bool following)
{
    const auto value = [following](const TQuilmarACKmanuel &a) { return following ? a.followingStatus : a.status; };
    return named(following ? "followingStatus" : "status", customRow(label::app(following ? 439 : 438)))
           | onFill{[this, entry, value](int ACol, int ARow) {
                 if (TVorloE2P *image = host().currentImage())
                     Grid->setCells(ACol, ARow, quilmarStatusText(value(image->getQuilmarACKmanuel(entry))));
             }}
           | onSelect{[this, entry, following, value](int ACol, int ARow) {
                 TVorloE2P *image = host().currentImage();
                 if (!image)
                     return false;
                 // The ticks start from the bits in the image, not from the text of the cell.
                 const quint8 bits = value(image->getQuilmarACKmanuel(entry));
                 QListWidget *items = clbStatus->CheckListBox;
                 // The list still holds the items of the cell opened before.
                 items->clear();
                 // Items are added in bit order, so an item's row is its bit number;
                 // clbStatusOkClick() relies on that.
                 for (int bit = 0; bit < int(quilmarStatusNames.size()); ++bit) {
                     auto *item = new QListWidgetItem(QString::fromLatin1(quilmarStatusNames[bit]), items);
                     item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                     item->setCheckState(bits & (1u << bit) ? Qt::Checked : Qt::Unchecked);
                 }
                 // Rows count for at least 13 pixels, so the six statuses take 78 pixels or more,
                 // plus the button panel and a margin of 5. The width follows the column but does
                 // not go below 150.
                 const int itemHeight = std::max(items->sizeHintForRow(0), 13);
                 clbStatus->resize(std::max(Grid->ColWidths(ACol), 150),
                                   int(quilmarStatusNames.size()) * itemHeight + clbStatus->ButtonsPanel->height() + 5);
                 // The target keeps its own copies of the entry and the flag, because it runs when
                 // OK is clicked, long after this handler has returned. The inner lambda may
                 // capture by reference: writeAck() calls it before returning.
                 FStatusTarget = [this, entry, following](quint8 ticks) {
                     writeAck(entry, [&](TQuilmarACKmanuel &a) { (following ? a.followingStatus : a.status) = ticks; });
                 };
                 showACtrlOnGrid(clbStatus, ACol, ARow, ACol, ARow, QString());
                 return true;
             }}
           // The check list opened on the cell and closed by OK.
           | onWriteBack{[this](int ACol, int ARow) {
                 if (isRowDisabled(ARow) || Grid->RowHeights(ARow) <= 0)
                     return true; // no editor: nothing is written
                 if (!openKitEditor(ACol, ARow))
                     return false;
                 clbStatusOkClick();
                 return true;
             }};
}

void TquilmarParamsFrame::buildRowLabels()
{
    // The order is fixed by vennocHeaderText and firstEntryHeaderText: the Vennoc header at 0,
    // then entry i at 1 + i.
    QStringList labels;
    labels << formatText(getApplicationString(434), {QStringLiteral("Vennoc")});
    // Entries 0 to 4 take the texts 443 to 447. From entry 5 on, text 442 is filled with the
    // number counted from one, so entry 5 shows 6 and entry 15 shows 16.
    for (int i = 0; i < entryCount; ++i)
        labels << (i < namedHeaders ? getApplicationString(firstNamedHeaderText + i)
                                    : formatText(getApplicationString(442), {i + 1}));
    ownTexts = labels;
    setTitle(formatText(getApplicationString(434), {QStringLiteral("Quilmar")}));
}

void TquilmarParamsFrame::initGrid()
{
    TStringGridFrameWithIotMsgParams::initGrid();
    Grid->setColWidths(0, 220);
    Grid->setColWidths(1, 235);
    Grid->setColWidths(2, 215);
}

void TquilmarParamsFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrameWithIotMsgParams::loadLanguage(fileName);
    // The own texts and the title are stored already formatted, so they have to be made again from
    // the texts of the new language.
    buildRowLabels();
}

void TquilmarParamsFrame::saveStrings(QStringList *lines)
{
    QStringList without;
    getWithOutListForMultilanguage(&without);
    saveComponentStrings(this, lines, nullptr, &without);
}

void TquilmarParamsFrame::getWithOutListForMultilanguage(QStringList *list)
{
    TStringGridFrameWithIotMsgParams::getWithOutListForMultilanguage(list);
    // The check list holds the service's status names, which are the same in all languages, so it
    // is left out of the translation strings.
    list->append(QStringLiteral("clbStatus"));
}

// ------------------------------------------------------------ status sets

void TquilmarParamsFrame::clbStatusOkClick()
{
    // Rebuilds the byte from the ticks: STD and P ticked give 1 + 8 = 9, and no tick gives 0.
    quint8 value = 0;
    for (int bit = 0; bit < clbStatus->CheckListBox->count(); ++bit)
        if (clbStatus->CheckListBox->item(bit)->checkState() == Qt::Checked)
            value |= quint8(1u << bit);
    // The target is taken out and the member emptied before the list is hidden and the value
    // written, so one opening leads to one write at most. The explicit null is needed because a
    // moved-from std::function is left in an unspecified state.
    const std::function<void(quint8)> target = std::move(FStatusTarget);
    FStatusTarget = nullptr;
    hideActiveCtrl();
    if (target)
        target(value);
}

void TquilmarParamsFrame::writeAck(int entry, const std::function<void(TQuilmarACKmanuel &)> &change)
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    // Read at the moment of writing, not when the list was opened, so changes made to other fields
    // in between are kept.
    TQuilmarACKmanuel ack = image->getQuilmarACKmanuel(entry);
    change(ack);
    image->setQuilmarACKmanuel(entry, ack);
    // Comes after the image holds the new entry, and the repaint follows last.
    kitValueWritten();
    Grid->viewport()->update();
}

// ------------------------------------------------------------------ checks

void TquilmarParamsFrame::testKitParams()
{
    testParams();
}

bool TquilmarParamsFrame::testParams()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return false;
    // The identifier must be a number; it has no cell mark of its own.
    bool ok = false;
    // toUInt() also reports failure for an empty text, so a missing identifier fails the page.
    QString::fromLatin1(image->IDVennoc()).toUInt(&ok);
    // The call stands to the left of && so that it runs even when the identifier has already
    // failed; the loop below does the same, and one bad entry does not stop the checks of the next
    // ones.
    ok = checkDeclaredRows() && ok;
    for (int entry = 0; entry < entryCount; ++entry)
        ok = TIotVectorRows::check(*this, entryVector(entry), *image, entryRow(entry, "")) && ok;
    host().testRecipientsMessagesFields(this);
    host().updateSaveAndProgEnabled(false);
    return ok;
}
