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

const std::array<const char *, 6> quilmarStatusNames = {"STD", "A", "B", "P", "C", "E"};

QString quilmarStatusText(quint8 status)
{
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
constexpr int messageRowHeight = 22;
constexpr int firstNamedHeaderText = 443; // the first five entries have names of their own
constexpr int namedHeaders = 5;

QString latin1(const ShortString &s)
{
    return QString::fromLatin1(s.bytes());
}

// Accessors of one field of a manual acknowledgement entry.
template <class Get>
auto ackGetter(int entry, Get get)
{
    return [entry, get](TVorloE2P &e) { return get(e.getQuilmarACKmanuel(entry)); };
}

template <class Set>
auto ackSetter(int entry, Set set)
{
    return [entry, set](TVorloE2P &e, auto value) {
        TQuilmarACKmanuel ack = e.getQuilmarACKmanuel(entry);
        set(ack, value);
        e.setQuilmarACKmanuel(entry, ack);
    };
}

TCondition entryNamed(int entry)
{
    return whenImage([entry](TVorloE2P &e) { return e.getQuilmarACKmanuel(entry).name.len > 0; });
}

TCondition entryHasVector(int entry)
{
    return whenImage([entry](TVorloE2P &e) { return e.getQuilmarACKmanuel(entry).recipient.theType != Iot_t_disabled; });
}

TCondition never()
{
    return TCondition([](const TPageContext &) { return false; });
}

} // namespace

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

int TquilmarParamsFrame::entryOf(int row, int *offset)
{
    if (row < firstEntryRow || row >= rowCount)
        return -1;
    if (offset)
        *offset = (row - firstEntryRow) % rowsPerEntry;
    return (row - firstEntryRow) / rowsPerEntry;
}

void TquilmarParamsFrame::finishCreate()
{
    TStringGridFrameWithIotMsgParams::finishCreate();
    setObjectName(QStringLiteral("quilmarParamsFrame"));
    doc_Ref = -1;
    FBtnTextEditorColNum = 1;
    FAListBoxColNum = 2;
    FMsgFieldEnabledType = IotEtypeACKQuilmar;
    // The page's documentation is the legend of the message fields.
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { btnTextEditorLeftButtonClick(documentHelpBtn); });

    clbStatus = new TJOVCheckListBox(Grid->viewport());
    clbStatus->setObjectName(QStringLiteral("clbStatus"));
    clbStatus->hide();
    connect(clbStatus->btOk, &QAbstractButton::clicked, this, [this] { clbStatusOkClick(); });
    connect(clbStatus->btCancel, &QAbstractButton::clicked, this, [this] { hideActiveCtrl(); });

    buildRowLabels();
    using E = TVorloE2P;
    std::vector<TRowDef> rows = {
        groupRow(label::own(0)),
        textRow(
            label::own(1), [](E &e) { return QString::fromLatin1(e.IDVennoc()); },
            [](E &e, const QString &id) { e.setIDVennoc(id.toLatin1()); }, 3, TCharCheck::Digits)
            | minLength{3, label::none()},
        groupRow(label::own(2)),
        // A signed byte: the time-out stops at 127.
        numberRow(label::own(3), &E::TimeoutPresence, &E::setTimeoutPresence, {0, 255}, label::fixed("s")),
        numberRow(label::own(4), &E::SeuilPresenceOn, &E::setSeuilPresenceOn, {-126, -30}, label::fixed("dBm")),
        numberRow(label::own(5), &E::SeuilPresenceOff, &E::setSeuilPresenceOff, {-126, -30}, label::fixed("dBm")),
    };
    for (int i = 0; i < entryCount; ++i) {
        const int r = entryRow(i, entryHeader);
        const TCondition named = entryNamed(i);
        rows.push_back(groupRow(label::own(r + entryHeader)));
        rows.push_back(textRow(
            label::own(r + entryName), ackGetter(i, [](const TQuilmarACKmanuel &a) { return latin1(a.name); }),
            ackSetter(i, [](TQuilmarACKmanuel &a, const QString &v) { a.name.assign(v.toLatin1()); }), nameLength,
            TCharCheck::Latin1));
        rows.push_back(customRow(label::own(r + entryStatus)) | shownWhen{named});
        rows.push_back(customRow(label::own(r + entryFollowingStatus)) | shownWhen{named});
        rows.push_back(listRow(label::own(r + entryOption),
                               ackGetter(i, [](const TQuilmarACKmanuel &a) { return a.option; }),
                               ackSetter(i, [](TQuilmarACKmanuel &a, TQuilmarStatusOption v) { a.option = v; }),
                               {{label::fixed("No"), blsoNo}, {label::fixed("Call"), blsoCall}})
                       | shownWhen{named});
        rows.push_back(groupRow(label::own(r + entryVectorHeader)) | shownWhen{named});
        rows.push_back(customRow(label::own(r + entryRecipient)) | shownWhen{named});
        rows.push_back(customRow(label::none()) | shownWhen{never()});
        rows.push_back(customRow(label::none()) | shownWhen{never()});
        rows.push_back(customRow(label::own(r + entryFormat)) | shownWhen{named} | enabledWhen{entryHasVector(i)});
        rows.push_back(iotMessageRow(
                           label::own(r + entryMessage),
                           ackGetter(i, [](const TQuilmarACKmanuel &a) { return latin1(a.recipient.msg); }),
                           ackSetter(i, [](TQuilmarACKmanuel &a, const QString &v) { a.recipient.msg.assign(v.toLatin1()); }),
                           IotEtypeACKQuilmar, messageLength)
                       | shownWhen{named} | enabledWhen{entryHasVector(i)} | rowHeight{messageRowHeight});
    }
    setRowTable(std::move(rows));
    initGridErrorsHint(3, rowCount);
}

void TquilmarParamsFrame::buildRowLabels()
{
    QStringList labels;
    labels << formatText(getApplicationString(434), {QStringLiteral("Vennoc")}) << getApplicationString(435)
           << getApplicationString(460) << getApplicationString(461) << getApplicationString(462)
           << getApplicationString(463);
    for (int i = 0; i < entryCount; ++i) {
        labels << (i < namedHeaders ? getApplicationString(firstNamedHeaderText + i)
                                    : formatText(getApplicationString(442), {i + 1}));
        labels << getApplicationString(175) << getApplicationString(438) << getApplicationString(439)
               << getApplicationString(440) << getApplicationString(441) << getApplicationString(14) << QString()
               << QString() << getApplicationString(313) << getApplicationString(264);
    }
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
    list->append(QStringLiteral("clbStatus"));
}

// ------------------------------------------------------------ custom cells

void TquilmarParamsFrame::fillCustomCell(int ACol, int ARow, int)
{
    int offset = 0;
    const int entry = entryOf(ARow, &offset);
    TVorloE2P *image = host().currentImage();
    if (entry < 0 || !image)
        return;
    const TQuilmarACKmanuel ack = image->getQuilmarACKmanuel(entry);
    const TIoT_VectorRecipient &vector = ack.recipient;
    switch (offset) {
    case entryStatus:
        Grid->setCells(ACol, ARow, quilmarStatusText(ack.status));
        break;
    case entryFollowingStatus:
        Grid->setCells(ACol, ARow, quilmarStatusText(ack.followingStatus));
        break;
    case entryRecipient: {
        QString name;
        QString where;
        if (vector.theType == Iot_t_disabled) {
            name = QString::fromLatin1(vectorTypeNames[Iot_t_disabled]);
        } else {
            const bool loraOff = vector.theType == Iot_t_LORA && image->LoraParams().RegType == LoraDisabled;
            name = loraOff ? QString() : getIotRecipientName(*image, vector.theType, vector.recipientindex + 1);
            if (name.isEmpty())
                name = getApplicationString(5);
            where = QString::fromLatin1(vectorTypeNames[std::min<int>(vector.theType, Iot_t_bluetooth)]) + QStringLiteral(" (")
                    + getApplicationString(18) + QString::number(vector.recipientindex + 1) + QLatin1Char(')');
        }
        Grid->setCells(ACol, ARow, name);
        Grid->setCells(ACol + 1, ARow, where);
        break;
    }
    case entryFormat:
        Grid->setCells(ACol, ARow, getMsgFormatName(vector.format, vector.theType == Iot_t_POCSAG));
        break;
    default:
        break;
    }
}

bool TquilmarParamsFrame::selectCustomCell(int ACol, int ARow, int)
{
    int offset = 0;
    const int entry = entryOf(ARow, &offset);
    TVorloE2P *image = host().currentImage();
    if (entry < 0 || !image)
        return false;
    const TQuilmarACKmanuel ack = image->getQuilmarACKmanuel(entry);
    switch (offset) {
    case entryStatus:
    case entryFollowingStatus: {
        const quint8 value = offset == entryStatus ? ack.status : ack.followingStatus;
        QListWidget *items = clbStatus->CheckListBox;
        items->clear();
        for (int bit = 0; bit < int(quilmarStatusNames.size()); ++bit) {
            auto *item = new QListWidgetItem(QString::fromLatin1(quilmarStatusNames[bit]), items);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(value & (1u << bit) ? Qt::Checked : Qt::Unchecked);
        }
        const int itemHeight = std::max(items->sizeHintForRow(0), 13);
        clbStatus->resize(std::max(Grid->ColWidths(ACol), 150),
                          int(quilmarStatusNames.size()) * itemHeight + clbStatus->ButtonsPanel->height() + 5);
        showACtrlOnGrid(clbStatus, ACol, ARow, ACol, ARow, QString());
        return true;
    }
    case entryRecipient:
    case entryFormat: {
        int line = 0;
        if (offset == entryRecipient) {
            line = set_aListBox_items_WithRecipients(ack.recipient.theType, ack.recipient.recipientindex);
        } else {
            set_aListBox_items_WithVectorFormats(ack.recipient.theType);
            line = ack.recipient.format;
        }
        aListBox->OnClick = [this, entry, offset](TJOVListBox *) {
            const int chosen = aListBox->ItemIndex();
            const QString text = chosen >= 0 ? aListBox->item(chosen)->text() : QString();
            aListBox->hide();
            hideActiveCtrl();
            if (chosen < 0)
                return;
            if (offset == entryRecipient) {
                int transport = 0;
                int index = 0;
                parseIotRecipientEntry(text, transport, index);
                writeAck(entry, [&](TQuilmarACKmanuel &a) {
                    a.recipient.theType = TIot_vectorType(transport);
                    a.recipient.recipientindex = quint8(index);
                });
            } else {
                writeAck(entry, [&](TQuilmarACKmanuel &a) { a.recipient.format = TIot_vectorFormat(chosen); });
            }
        };
        aListBox->OnKeyDown = [this](TJOVListBox *, QKeyEvent *event) {
            if (event->key() == Qt::Key_Escape) {
                event->accept();
                aListBox->hide();
                hideActiveCtrl();
            }
        };
        aListBox->resize(std::max(Grid->ColWidths(ACol), 40), aListBox->count() * aListBox->ItemHeight() + 5);
        showACtrlOnGrid(aListBox, ACol, ARow, ACol, ARow, QString());
        aListBox->setItemIndex(line);
        return true;
    }
    default:
        return false;
    }
}

void TquilmarParamsFrame::clbStatusOkClick()
{
    int offset = 0;
    const int entry = entryOf(ActiveCtrlCell.y(), &offset);
    quint8 value = 0;
    for (int bit = 0; bit < clbStatus->CheckListBox->count(); ++bit)
        if (clbStatus->CheckListBox->item(bit)->checkState() == Qt::Checked)
            value |= quint8(1u << bit);
    hideActiveCtrl();
    if (entry < 0 || (offset != entryStatus && offset != entryFollowingStatus))
        return;
    writeAck(entry, [&](TQuilmarACKmanuel &a) { (offset == entryStatus ? a.status : a.followingStatus) = value; });
}

void TquilmarParamsFrame::writeAck(int entry, const std::function<void(TQuilmarACKmanuel &)> &change)
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    TQuilmarACKmanuel ack = image->getQuilmarACKmanuel(entry);
    change(ack);
    image->setQuilmarACKmanuel(entry, ack);
    kitValueWritten();
    Grid->viewport()->update();
}

// ---------------------------------------------------------------- messages

// The characters a message may hold follow its vector and format: a POCSAG
// transmitter sends codes 32 to 127, a hexadecimal message hexadecimal
// digits, anything else any character.
TCharCheck TquilmarParamsFrame::messageCheck(const TQuilmarACKmanuel &ack) const
{
    if (ack.recipient.theType == Iot_t_POCSAG)
        return TCharCheck::Ascii;
    if (ack.recipient.format == IotFmt_hex)
        return TCharCheck::Hex;
    return TCharCheck::Any;
}

bool TquilmarParamsFrame::showMessageEditor(int ACol, int ARow, const TValueDef &def, int index)
{
    TVorloE2P *image = host().currentImage();
    const int entry = entryOf(ARow);
    if (!image || entry < 0)
        return false;
    TValueDef entryDef = def;
    entryDef.charCheck = messageCheck(image->getQuilmarACKmanuel(entry));
    return TStringGridFrameWithIotMsgParams::showMessageEditor(ACol, ARow, entryDef, index);
}

bool TquilmarParamsFrame::isMessageTextValid(const TValueDef &def, const QString &editorText)
{
    TVorloE2P *image = host().currentImage();
    const int entry = entryOf(kitRowOf(def));
    if (!image || entry < 0)
        return TStringGridFrameWithIotMsgParams::isMessageTextValid(def, editorText);
    const TQuilmarACKmanuel ack = image->getQuilmarACKmanuel(entry);
    TValueDef entryDef = def;
    entryDef.charCheck = messageCheck(ack);
    if (!TStringGridFrameWithIotMsgParams::isMessageTextValid(entryDef, editorText))
        return false;
    return ack.recipient.format != IotFmt_hex || isHexTextLengthEven(editorText);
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
    const bool markCells = Grid->RowCount() == rowCount;
    // The identifier must be a number; it has no cell mark of its own.
    bool ok = false;
    QString::fromLatin1(image->IDVennoc()).toUInt(&ok);
    for (int r = 3; r <= 5; ++r) {
        const TValueDef &def = rowTable()[r].value;
        const bool valid = storedIsValid(def, def.getNumber(*image, 0));
        if (markCells)
            setCellError(1, r, valid ? QString() : rangeHint(def), !valid);
        ok = ok && valid;
    }
    for (int entry = 0; entry < entryCount; ++entry)
        ok = checkAckRecipient(*image, entry, markCells) && ok;
    host().testRecipientsMessagesFields(this);
    host().updateSaveAndProgEnabled(false);
    return ok;
}

bool TquilmarParamsFrame::checkAckRecipient(TVorloE2P &image, int entry, bool markCells)
{
    const TIoT_VectorRecipient vector = image.getQuilmarACKmanuel(entry).recipient;
    auto mark = [&](int offset, const QString &hint, bool alsoColumn2) {
        if (!markCells)
            return;
        setCellError(1, entryRow(entry, EntryRow(offset)), hint, true);
        if (alsoColumn2)
            setCellError(2, entryRow(entry, EntryRow(offset)), hint, true);
    };
    if (markCells)
        for (int offset = entryRecipient; offset <= entryMessage; ++offset) {
            setCellError(1, entryRow(entry, EntryRow(offset)), QString(), false);
            setCellError(2, entryRow(entry, EntryRow(offset)), QString(), false);
        }
    if (vector.theType == Iot_t_disabled)
        return true;

    bool ok = true;
    const QString badValue = getApplicationString(56);
    // A vector over LoRa while LoRa is not registered sends nothing: marked
    // like a recipient without a name.
    const bool loraOff = vector.theType == Iot_t_LORA && image.LoraParams().RegType == LoraDisabled;
    if (loraOff || getIotRecipientName(image, vector.theType, vector.recipientindex + 1).isEmpty()) {
        mark(entryRecipient, badValue, false);
        ok = false;
    }
    if (vector.theType == Iot_t_POCSAG && vector.format != IotFmtUTF8) {
        mark(entryFormat, badValue, false);
        ok = false;
    }
    const QString stored = latin1(vector.msg);
    const QString editor = msgFieldsFromE2PString(stored);
    const QString plain = removeMsgFieldMarkers(editor);
    const TCharCheck check = messageCheck(image.getQuilmarACKmanuel(entry));
    const bool charsOk = std::all_of(plain.begin(), plain.end(),
                                     [&](QChar c) { return charIsAccepted(check, c, image.alphabet()); })
                         && (vector.format != IotFmt_hex || isHexTextLengthEven(editor));
    if (!charsOk) {
        mark(entryMessage, badValue, true);
        return false;
    }
    const IotMsgFieldEnabledType saved = FMsgFieldEnabledType;
    FMsgFieldEnabledType = IotEtypeACKQuilmar;
    const bool fieldsOk = testTIoT_VectorRecipientMessage(stored);
    FMsgFieldEnabledType = saved;
    if (!fieldsOk) {
        mark(entryMessage, getApplicationString(360), true);
        ok = false;
    }
    return ok;
}
