#include "pages/alarm/IotSosFrame.h"

#include "device/vorlo.h"

using namespace jov::pages;

namespace {

using E = TVorloE2P;

void deriveSOSOk(E &e)
{
    const bool active = TIotSosFrame::sosVectorActive(e);
    if (e.SOSOk() != active)
        e.setSOSOk(active);
}

} // namespace

TIotSosFrame *TIotSosFrame::createIoTSosFrame(TPageHost &host, QWidget *owner)
{
    return create<TIotSosFrame>(host, owner);
}

TStringGridFrame *TIotSosFrame::createFrame(QWidget *owner)
{
    return createIoTSosFrame(host(), owner);
}

bool TIotSosFrame::sosVectorActive(TVorloE2P &image)
{
    for (TIoT_MsgIndex message : {mIoT_startSos, mIoT_stopSos})
        for (int num = 0; num < 2; ++num)
            if (image.getIotMsgWithVector(message, num).theType != Iot_t_disabled)
                return true;
    return false;
}

// The IoT event pages' models but the button model.
bool TIotSosFrame::pageShown(const TPageContext &context) const
{
    return TIotEventMessagesFrame::pageShown(context) && context.model != SMVorloButton;
}

void TIotSosFrame::finishCreate()
{
    TIotEventMessagesFrame::finishCreate();
    setObjectName(QStringLiteral("iotSosFrame"));
    doc_Ref = 32;
    FKeyPageReadsThisPage = true;
    valuesCentred = true;

    const TCondition never([](const TPageContext &) { return false; });
    const TCondition sosOn = whenImage([](E &e) { return e.SOSOk(); });
    TIotMessageStyle style;
    style.wrapped = false;
    const std::vector<TIotMessage> messages = {
        {"sosStart", mIoT_startSos, TIotMessage::eventTitle<176>(), IotEtypeDivers, {}, {}, sosOn},
        {"sosStop", mIoT_stopSos, TIotMessage::eventTitle<177>(), IotEtypeDivers, {}, {}, sosOn},
    };
    std::vector<TRowDef> rows = {
        // Whatever the cell holds, the flag says whether a vector is active.
        named("sosOk", boolRow(label::ofPage("GPRSGridFrame", "sosAllowed"), &E::SOSOk,
                               [](E &e, bool) { deriveSOSOk(e); }))
            | shownWhen{never}
            | normalises{"SOSOk is not edited: it says whether one of the four SOS vectors is active"},
        named("silent", boolRow(label::ofPage("GPRSGridFrame", "sosSilent"), &E::silentSOS, &E::setSilentSOS)),
        // A stored value outside 0..60 is shown as it is, marked while an
        // SOS vector is active.
        named("preAlert", numberRow(label::app(253), &E::tempoPreAlertSOS, &E::setTempoPreAlertSOS, {0, 60},
                                    label::fixed("s")))
            | checkedWhen{sosOn},
        named("led", boolRow(label::fixed("LED"), &E::SOSLed, &E::setSOSLed)),
    };
    for (const TIotMessage &message : messages)
        placeBlock(rows, messageRows(message, style, true, &deriveSOSOk));
    setMessages(messages, style, std::move(rows));
}

// Showing the page sets SOSOk from the vectors; the personalisation is not
// marked modified by it.
void TIotSosFrame::initGrid()
{
    if (TVorloE2P *image = host().currentImage())
        deriveSOSOk(*image);
    TIotEventMessagesFrame::initGrid();
}
