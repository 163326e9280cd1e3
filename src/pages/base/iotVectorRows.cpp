#include "pages/base/iotVectorRows.h"

#include "pages/base/StringGridFrameWithIotMsgParams.h"

#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "texts/applicationTexts.h"

#include <QKeyEvent>

#include <algorithm>

using namespace jov::pages;

namespace {

constexpr int valueCol = 1;
constexpr int besideCol = 2;
constexpr int messageRowHeight = 22;

QString latin1(const ShortString &s)
{
    return QString::fromLatin1(s.bytes());
}

// A LoRa vector while LoRa is not registered sends nothing.
bool loraOff(TVorloE2P &image, const TIoT_VectorRecipient &vector)
{
    return vector.theType == Iot_t_LORA && image.LoraParams().RegType == LoraDisabled;
}

} // namespace

TCharCheck TIotVectorRows::messageChars(const TIoT_VectorRecipient &vector)
{
    if (vector.theType == Iot_t_POCSAG)
        return TCharCheck::Ascii;
    if (vector.format == IotFmt_hex)
        return TCharCheck::Hex;
    return TCharCheck::Any;
}

TRowBlock TIotVectorRows::rows(TStringGridFrameWithIotMsgParams &page, const TIotVector &vector)
{
    TStringGridFrameWithIotMsgParams *p = &page;
    const auto get = vector.get;
    const auto set = vector.set;
    const TCondition hasTransport = whenImage([get](TVorloE2P &e) { return get(e).theType != Iot_t_disabled; });
    const TCondition never([](const TPageContext &) { return false; });

    // Writes a change of the vector back and shows the page again.
    const auto write = [p, get, set](const std::function<void(TIoT_VectorRecipient &)> &change) {
        TVorloE2P *image = p->host().currentImage();
        if (!image)
            return;
        TIoT_VectorRecipient v = get(*image);
        change(v);
        set(*image, v);
        p->kitValueWritten();
        p->Grid->viewport()->update();
    };
    // Opens aListBox over the cell, line chosen; a click hands the chosen
    // line and its text to pick.
    const auto openList = [p](int ACol, int ARow, int line, std::function<void(int, const QString &)> pick) {
        TJOVListBox *list = p->aListBox;
        list->OnClick = [p, list, pick](TJOVListBox *) {
            const int chosen = list->ItemIndex();
            const QString text = chosen >= 0 ? list->item(chosen)->text() : QString();
            list->hide();
            p->hideActiveCtrl();
            if (chosen >= 0)
                pick(chosen, text);
        };
        list->OnKeyDown = [p, list](TJOVListBox *, QKeyEvent *event) {
            if (event->key() == Qt::Key_Escape) {
                event->accept();
                list->hide();
                p->hideActiveCtrl();
            }
        };
        list->resize(std::max(p->Grid->ColWidths(ACol), 40), list->count() * list->ItemHeight() + 5);
        p->showACtrlOnGrid(list, ACol, ARow, ACol, ARow, QString());
        list->setItemIndex(line);
        return true;
    };

    TRowDef message = iotMessageRow(
        label::app(264), [get](TVorloE2P &e) { return latin1(get(e).msg); },
        [get, set](TVorloE2P &e, const QString &text) {
            TIoT_VectorRecipient v = get(e);
            v.msg.assign(text.toLatin1());
            set(e, v);
        },
        vector.family, vector.messageLength);
    message.value.charCheckOf = [get](TVorloE2P &e) { return messageChars(get(e)); };

    return {{
        named("vectorHeader", groupRow(label::app(441))),
        named("recipient", customRow(label::app(14)))
            | onFill{[p, get](int ACol, int ARow) {
                  TVorloE2P *image = p->host().currentImage();
                  if (!image)
                      return;
                  const TIoT_VectorRecipient v = get(*image);
                  QString name;
                  QString where;
                  if (v.theType == Iot_t_disabled) {
                      name = QString::fromLatin1(vectorTypeNames[Iot_t_disabled]);
                  } else {
                      name = loraOff(*image, v) ? QString() : getIotRecipientName(*image, v.theType, v.recipientindex + 1);
                      if (name.isEmpty())
                          name = getApplicationString(5);
                      where = QString::fromLatin1(vectorTypeNames[std::min<int>(v.theType, Iot_t_bluetooth)])
                              + QStringLiteral(" (") + getApplicationString(18) + QString::number(v.recipientindex + 1)
                              + QLatin1Char(')');
                  }
                  p->Grid->setCells(ACol, ARow, name);
                  p->Grid->setCells(ACol + 1, ARow, where);
              }}
            | onSelect{[p, get, write, openList](int ACol, int ARow) {
                  TVorloE2P *image = p->host().currentImage();
                  if (!image)
                      return false;
                  const TIoT_VectorRecipient v = get(*image);
                  const int line = p->set_aListBox_items_WithRecipients(v.theType, v.recipientindex);
                  return openList(ACol, ARow, line, [write](int, const QString &text) {
                      int transport = 0;
                      int index = 0;
                      parseIotRecipientEntry(text, transport, index);
                      write([&](TIoT_VectorRecipient &r) {
                          r.theType = TIot_vectorType(transport);
                          r.recipientindex = quint8(index);
                      });
                  });
              }},
        named("type", customRow(label::none())) | shownWhen{never} | onFill{[p, get](int ACol, int ARow) {
            if (TVorloE2P *image = p->host().currentImage())
                p->Grid->setCells(ACol, ARow, QString::number(int(get(*image).theType)));
        }},
        named("index", customRow(label::none())) | shownWhen{never} | onFill{[p, get](int ACol, int ARow) {
            if (TVorloE2P *image = p->host().currentImage())
                p->Grid->setCells(ACol, ARow, QString::number(get(*image).recipientindex));
        }},
        named("format", customRow(label::app(313))) | enabledWhen{hasTransport}
            | onFill{[p, get](int ACol, int ARow) {
                  if (TVorloE2P *image = p->host().currentImage()) {
                      const TIoT_VectorRecipient v = get(*image);
                      p->Grid->setCells(ACol, ARow, getMsgFormatName(v.format, v.theType == Iot_t_POCSAG));
                  }
              }}
            | onSelect{[p, get, write, openList](int ACol, int ARow) {
                  TVorloE2P *image = p->host().currentImage();
                  if (!image)
                      return false;
                  const TIoT_VectorRecipient v = get(*image);
                  p->set_aListBox_items_WithVectorFormats(v.theType);
                  return openList(ACol, ARow, v.format, [write](int chosen, const QString &) {
                      write([&](TIoT_VectorRecipient &r) { r.format = TIot_vectorFormat(chosen); });
                  });
              }},
        named("message", std::move(message)) | enabledWhen{hasTransport} | rowHeight{messageRowHeight},
    }};
}

bool TIotVectorRows::check(TStringGridFrameWithIotMsgParams &page, const TIotVector &vector, TVorloE2P &image,
                           const std::string &prefix)
{
    const TIoT_VectorRecipient v = vector.get(image);
    const bool marking = page.Grid->RowCount() == int(page.rowTable().size()) && page.rowOf(prefix + "message") >= 0;
    // Column 2 is marked only for the message, which spans both.
    const auto mark = [&](const char *name, const QString &hint, bool beside) {
        if (!marking)
            return;
        const int row = page.rowOf(prefix + name);
        const QString besideHint = beside ? hint : QString();
        page.setCellError(valueCol, row, hint, !hint.isEmpty());
        page.setCellError(besideCol, row, besideHint, !besideHint.isEmpty());
    };
    QString recipientHint;
    QString formatHint;
    QString messageHint;
    if (v.theType != Iot_t_disabled) {
        const QString badValue = getApplicationString(56);
        // Over LoRa while LoRa is not registered: marked as a recipient
        // without a name.
        if (loraOff(image, v) || getIotRecipientName(image, v.theType, v.recipientindex + 1).isEmpty())
            recipientHint = badValue;
        if (v.theType == Iot_t_POCSAG && v.format != IotFmtUTF8)
            formatHint = badValue;
        const QString stored = latin1(v.msg);
        const QString editor = msgFieldsFromE2PString(stored);
        const QString plain = removeMsgFieldMarkers(editor);
        const TCharCheck chars = messageChars(v);
        const bool charsOk = std::all_of(plain.begin(), plain.end(),
                                         [&](QChar c) { return charIsAccepted(chars, c, image.alphabet()); })
                             && (v.format != IotFmt_hex || isHexTextLengthEven(editor));
        if (!charsOk)
            messageHint = badValue;
        else if (!page.messageFieldsAllowed(stored, vector.family))
            messageHint = getApplicationString(360);
    }
    mark("recipient", recipientHint, false);
    mark("type", QString(), false);
    mark("index", QString(), false);
    mark("format", formatHint, false);
    mark("message", messageHint, true);
    return recipientHint.isEmpty() && formatHint.isEmpty() && messageHint.isEmpty();
}
