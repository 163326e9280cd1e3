#include "pages/alarm/IotPTIGridFrame.h"
#include "pages/alarm/alarmRows.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "device/vorlo.h"
#include "services/settings.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QPainter>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

using namespace jov::pages;

namespace {

using E = TVorloE2P;

constexpr int repeatMin = 10;
constexpr int repeatMax = 300;
constexpr int delayMax = 255;

using jov::pages::alarm::rangeText;

bool messageActive(E &e, TIoT_MsgIndex message)
{
    return e.getIotMsgWithVector(message, 0).theType != Iot_t_disabled
           || e.getIotMsgWithVector(message, 1).theType != Iot_t_disabled;
}

// A detection's delay follows its message: at least 5 s while a vector is
// active, 0 while none is.
void deriveDelay(E &e, TIoT_MsgIndex message, quint16 (E::*get)(), void (E::*set)(quint16))
{
    const quint16 now = (e.*get)();
    const quint16 wanted = messageActive(e, message) ? (now == 0 ? TIotPTIGridFrame::minDetectionDelay : now) : 0;
    if (wanted != now)
        (e.*set)(wanted);
}
void deriveDeadMan(E &e) { deriveDelay(e, mIoT_deadMan, &E::tempoDeadMan, &E::setTempoDeadMan); }
void deriveDownMan(E &e) { deriveDelay(e, mIoT_downMan, &E::tempoDownMan, &E::setTempoDownMan); }

template <int type>
QString detectionLabel(const TStringGridFrame &)
{
    return TIotPTIGridFrame::detectionTypeText(type);
}

QString repeatLabel(const TStringGridFrame &)
{
    return getApplicationString(254) + QLatin1Char(' ') + getApplicationString(293);
}

QString endLabel(const TStringGridFrame &)
{
    return getApplicationString(155) + QStringLiteral(" (") + getApplicationString(177) + QLatin1Char(')');
}

const std::vector<TListItem> &detectionItems()
{
    static const std::vector<TListItem> items = {
        {label::made(&detectionLabel<ptDisabled>), ptDisabled},
        {label::made(&detectionLabel<ptDeadMan>), ptDeadMan},
        {label::made(&detectionLabel<ptManDown>), ptManDown},
        {label::made(&detectionLabel<ptDeadManAndManDown>), ptDeadManAndManDown},
        {label::made(&detectionLabel<ptDeadManOrManDown>), ptDeadManOrManDown},
    };
    return items;
}

} // namespace

TIotPTIGridFrame *TIotPTIGridFrame::createIotPTIGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TIotPTIGridFrame>(host, owner);
}

TStringGridFrame *TIotPTIGridFrame::createFrame(QWidget *owner)
{
    return createIotPTIGridFrame(host(), owner);
}

int TIotPTIGridFrame::detectionType(TVorloE2P &image)
{
    return image.softMode() == SMVorloButton ? int(quint8(image.PTIType())) : int(ptDeadManOrManDown);
}

QString TIotPTIGridFrame::detectionTypeText(int stored)
{
    const auto both = [](int joiner) {
        return formatText(getApplicationString(joiner), {getApplicationString(433), getApplicationString(261)});
    };
    switch (stored) {
    case ptDisabled:
        return getApplicationString(140);
    case ptDeadMan:
        return getApplicationString(433);
    case ptManDown:
        return getApplicationString(261);
    case ptDeadManAndManDown:
        return both(476);
    case ptDeadManOrManDown:
        return both(477);
    default:
        return getApplicationString(5);
    }
}

// The IoT event pages' models, unless the model has no lone-worker
// protection or the firemen's set is on.
bool TIotPTIGridFrame::pageShown(const TPageContext &context) const
{
    return TIotEventMessagesFrame::pageShown(context) && !context.host.modelOptions(context.model).noPTI
           && !context.host.globalOption(goFrenchFiremen);
}

void TIotPTIGridFrame::finishCreate()
{
    TIotEventMessagesFrame::finishCreate();
    setObjectName(QStringLiteral("IotPTIGridFrame"));
    doc_Ref = 33;
    FKeyPageReadsThisPage = true;

    const TCondition never([](const TPageContext &) { return false; });
    const TCondition button = onModels({SMVorloButton});
    const auto typeIs = [](bool (*test)(int)) {
        return whenImage([test](E &e) { return test(detectionType(e)); });
    };
    const TCondition typeOn = typeIs([](int t) { return t != ptDisabled; });
    const TCondition deadManRows = typeIs([](int t) { return t != ptDisabled && t != ptManDown; });
    const TCondition downManRows = typeIs([](int t) { return t >= ptManDown; });
    const TCondition deadManOn = whenImage([](E &e) { return e.tempoDeadMan() != 0; });
    const TCondition downManOn = whenImage([](E &e) { return e.tempoDownMan() != 0; });
    const TCondition hasPreAlert = whenImage([](E &e) { return e.hasTempoPreAlertPTI(); });
    const TCondition hasRepeat = whenImage([](E &e) { return e.hasTempoPTIrepeat(); });
    const TCondition hasPause = whenImage([](E &e) { return e.hasTempoPausePTI(); });

    // On the button model the messages are long: the memo, taller rows. A
    // faulty vector is marked in column 1 alone.
    TIotMessageStyle style;
    style.markBeside = false;
    // A format's value lies over columns 1 and 2: its list as wide.
    style.formatListColumns = 2;
    const std::vector<TIotMessage> messages = {
        {"deadMan", mIoT_deadMan, {}, IotEtypeSosPTI, {}, deadManRows, deadManOn},
        {"downMan", mIoT_downMan, {}, IotEtypeSosPTI, {}, downManRows, downManOn},
        {"stopPTI", mIoT_stopPTI, {}, IotEtypeSosPTI, {}, typeOn && (deadManOn || downManOn), deadManOn || downManOn},
    };
    // Whether a detection is in use: its message has an active vector.
    const auto usedRow = [this, never](const char *name, TIoT_MsgIndex message) {
        return named(name, customRow(label::app(168))) | shownWhen{never} | onFill{[this, message](int ACol, int ARow) {
                   if (TVorloE2P *image = host().currentImage())
                       Grid->setCells(ACol, ARow, messageActive(*image, message) ? QStringLiteral("x") : QString());
               }};
    };
    // A detection's delay: 0 (off) or 5..255; the delay follows the message.
    // Like every range of the page, it is checked where its row is shown.
    const auto delayRow = [](const char *name, quint16 (E::*get)(), void (E::*set)(quint16), void (*derive)(E &),
                             const TCondition &shown) {
        return named(name, numberRow(label::app(260), get,
                                     [set, derive](E &e, quint16 v) {
                                         (e.*set)(v);
                                         derive(e);
                                     },
                                     {0, delayMax}, label::fixed("s")))
               | shownWhen{shown} | enabledWhen{whenImage([get](E &e) { return (e.*get)() != 0; })}
               | checkedWhen{shown} | rowCheck{[get, shown](const TPageContext &c) {
                     const int delay = (c.image.*get)();
                     return shown(c) && delay > 0 && delay < minDetectionDelay ? rangeText(minDetectionDelay, delayMax)
                                                                               : QString();
                 }}
               | normalises{"a detection's delay follows its message: at least 5 s while a vector is active, 0 while none is"};
    };

    std::vector<TRowDef> rows = {
        // Any stored type stays programmable: one the list does not hold is
        // shown as "Saisie vide" and kept, never marked.
        // The value lies in column 2: the list as wide as it.
        named("type", listRow(label::app(45), &E::PTIType, &E::setPTIType, detectionItems()))
            | listShaped{{.widthCol = 2}} | shownWhen{button} | rowCheck{[](const TPageContext &) { return QString(); }}
            | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
                  TVorloE2P *image = host().currentImage();
                  if (ACol != 1 || !image || quint8(image->PTIType()) <= ptDeadManOrManDown)
                      return false;
                  QRect area = rect;
                  int mergeIndex = -1;
                  GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, valueCellFlags(ACol, ARow));
                  painter.setPen(isCellInError(ACol, ARow) ? Qt::white : Qt::black);
                  painter.drawText(area, Qt::AlignCenter, detectionTypeText(quint8(image->PTIType())));
                  return true;
              }},
        named("activation", numberRow(label::app(166), &E::tempoPTI, &E::setTempoPTI, {0, 255}, label::fixed("s")))
            | shownWhen{typeOn} | checkedWhen{typeOn},
        named("preAlert", numberRow(label::app(253), &E::tempoPreAlertPTI, &E::setTempoPreAlertPTI, {8, 255},
                                    label::fixed("s")))
            | shownWhen{typeOn && hasPreAlert} | checkedWhen{typeOn && hasPreAlert},
        // 0 (no repeat) or 10..300.
        named("repeat", numberRow(label::made(&repeatLabel), &E::tempoRepeatPTI, &E::setTempoRepeatPTI,
                                  {0, repeatMax}, label::fixed("s")))
            | shownWhen{typeOn && hasRepeat} | checkedWhen{typeOn && hasRepeat}
            | rowCheck{[shown = typeOn && hasRepeat](const TPageContext &c) {
                  const int repeat = c.image.tempoRepeatPTI();
                  return shown(c) && repeat > 0 && repeat < repeatMin ? rangeText(repeatMin, repeatMax) : QString();
              }},
        named("pause", numberRow(label::app(255), &E::tempoPausePTI, &E::setTempoPausePTI, {1, 255},
                                 label::fixed("mn")))
            | shownWhen{typeOn && hasPause} | checkedWhen{typeOn && hasPause},
        named("menuOff", boolRow(label::app(256), &E::PTI_menuNotVisible, &E::setPTI_menuNotVisible))
            | shownWhen{typeOn && !button && !whenImage([](E &e) { return e.PTI_menuAllwaysVisible(); })},
        named("vibrator", boolRow(label::app(257), &E::vibreurPreAlertPTI, &E::setVibreurPreAlertPTI))
            | shownWhen{typeOn && !button && whenImage([](E &e) { return e.hasPersoVibreurPreAlertPTI(); })},
        named("doubleDetection", boolRow(label::app(258), &E::deadAndDownManEnabled, &E::setDeadAndDownManEnabled))
            | shownWhen{!button} | enabledWhen{deadManOn && downManOn},

        named("deadManHeader", groupRow(label::app(433))) | shownWhen{deadManRows},
        usedRow("deadManUsed", mIoT_deadMan),
        delayRow("deadManDelay", &E::tempoDeadMan, &E::setTempoDeadMan, &deriveDeadMan, deadManRows),
    };
    placeBlock(rows, messageRows(messages[0], style, false, &deriveDeadMan));
    rows.insert(rows.end(), {
        named("downManHeader", groupRow(label::app(261))) | shownWhen{downManRows},
        usedRow("downManUsed", mIoT_downMan),
        delayRow("downManDelay", &E::tempoDownMan, &E::setTempoDownMan, &deriveDownMan, downManRows),
        named("angle", numberRow(label::app(252), &E::angleDownMan, &E::setAngleDownMan, {30, 70}, label::fixed("°")))
            | shownWhen{downManRows} | checkedWhen{downManRows && downManOn},
        named("positionReference", listRow(label::app(466), &E::PTIPositionReference, &E::setPTIPositionReference,
                                           {{label::app(467), 0}, {label::app(468), 1}}))
            // The value lies over columns 1 and 2: the list as wide as both.
            | listShaped{{.widthRule = [this](int) {
                  return Grid->ColWidths(1) + Grid->GridLineWidth() + Grid->ColWidths(2);
              }}}
            | shownWhen{downManRows && !button} | checkedWhen{downManRows && !button},
    });
    placeBlock(rows, messageRows(messages[1], style, false, &deriveDownMan));
    // The end-of-alarm title stays while neither detection is in use (its
    // message hidden), greyed.
    rows.push_back(named("endHeader", groupRow(label::made(&endLabel))) | shownWhen{typeOn}
                   | onDraw{[this, inUse = deadManOn || downManOn](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
                         std::unique_ptr<TPageContext> context;
                         if (!pageContext(context) || inUse(*context))
                             return false;
                         drawDisabledTitle(ACol, ARow, painter, rect);
                         return true;
                     }});
    placeBlock(rows, messageRows(messages[2], style, false));
    setMessages(messages, style, std::move(rows));
    FMsgFieldEnabledType = IotEtypeSosPTI;
    groupsFold = false;
    labelsRightAligned = true;
    valuesCentred = true;
}

// Showing the page sets each detection's delay from its message; the
// personalisation is not marked modified by it.
void TIotPTIGridFrame::initGrid()
{
    if (TVorloE2P *image = host().currentImage()) {
        deriveDeadMan(*image);
        deriveDownMan(*image);
    }
    TIotEventMessagesFrame::initGrid();
    Grid->setColWidths(0, 150);
    Grid->setColWidths(1, 235);
    Grid->setColWidths(2, 350);
}

QRect TIotPTIGridFrame::spanArea(int ACol, int ARow, const QRect &rect, int first, int last) const
{
    QRect area;
    for (int c = first; c <= last; ++c)
        if (Grid->ColWidths(c) > 0)
            area |= Grid->CellRect(c, ARow);
    // A cell out of view (drawn apart): the area laid out from the cell.
    if (area.isEmpty() || !area.intersects(rect)) {
        area = rect;
        for (int c = first; c < ACol; ++c)
            area.setLeft(area.left() - Grid->ColWidths(c) - Grid->GridLineWidth());
        for (int c = ACol + 1; c <= last; ++c)
            area.setRight(area.right() + Grid->ColWidths(c) + Grid->GridLineWidth());
    }
    return area;
}

// A section title while its section is greyed: over the three columns in
// the disabled colour, grey bold text 10 pixels in (a header cell's place).
void TIotPTIGridFrame::drawDisabledTitle(int ACol, int ARow, QPainter &painter, const QRect &rect)
{
    const QRect area = spanArea(ACol, ARow, rect, 0, 2);
    painter.save();
    painter.setClipRect(mergedCellShare(rect, area));
    painter.fillRect(area, colorFromBGR(disabledCellColor()));
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::gray);
    painter.drawText(area.adjusted(10, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     Grid->Cells(0, ARow));
    painter.restore();
}

bool TIotPTIGridFrame::editorLimits(int ARow, int &min, int &max, bool &zeroAccepted) const
{
    if (ARow < 0)
        return false;
    if (ARow == rowOf("repeat")) {
        min = repeatMin;
        max = repeatMax;
        zeroAccepted = true;
    } else if (ARow == rowOf("deadManDelay") || ARow == rowOf("downManDelay")) {
        min = minDetectionDelay;
        max = delayMax;
        zeroAccepted = false;
    } else {
        return false;
    }
    return true;
}

bool TIotPTIGridFrame::textEditorTextValidate()
{
    if (!TIotEventMessagesFrame::textEditorTextValidate())
        return false;
    int min = 0;
    int max = 0;
    bool zeroAccepted = false;
    if (!FKitEditor || !editorLimits(ActiveCtrlCell.y(), min, max, zeroAccepted))
        return true;
    bool number = false;
    const int value = textEditor->text().toInt(&number);
    return number && ((value >= min && value <= max) || (zeroAccepted && value == 0));
}

void TIotPTIGridFrame::textEditorChange()
{
    TIotEventMessagesFrame::textEditorChange();
    int min = 0;
    int max = 0;
    bool zeroAccepted = false;
    if (FKitEditor && editorLimits(ActiveCtrlCell.y(), min, max, zeroAccepted) && !textEditor->text().isEmpty()
        && !textEditor->textOk()) {
        const QString hint = rangeText(min, max);
        textEditor->setToolTip(hint);
        clearErrorSignal();
        signalError(hint);
    }
}

bool TIotPTIGridFrame::isCommonRow(int ARow) const
{
    return ARow >= 0 && ARow <= rowOf("doubleDetection");
}

bool TIotPTIGridFrame::isWideValueRow(int ARow) const
{
    if (ARow <= rowOf("doubleDetection"))
        return false;
    for (const char *name : {"deadManDelay", "downManDelay", "angle", "positionReference"})
        if (ARow == rowOf(name))
            return true;
    for (const char *message : {"deadMan", "downMan", "stopPTI"})
        for (const char *vector : {".vector1.", ".vector2."})
            for (const char *row : {"format", "message"})
                if (ARow == rowOf(std::string(message) + vector + row))
                    return true;
    return false;
}

// Each cell of a spanning area paints its share of the whole area: the
// label over columns 0 and 1, or the value of column 1's cell.
void TIotPTIGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    const auto share = [&](int first, int last, int drawnCol) {
        const QRect area = spanArea(ACol, ARow, rect, first, last);
        painter.save();
        painter.setClipRect(mergedCellShare(rect, area));
        TIotEventMessagesFrame::GridDrawCell(drawnCol, ARow, painter, area, state);
        painter.restore();
        // A label's area has one line under it, the labels' one.
        if (drawnCol == 0)
            drawSpannedLabelBottom(painter, rect, area);
    };
    if (isCommonRow(ARow)) {
        if (ACol == 0 || ACol == 1)
            share(0, 1, 0);
        else if (ACol == 2)
            TIotEventMessagesFrame::GridDrawCell(1, ARow, painter, rect, state);
        else
            TIotEventMessagesFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    // A message draws itself over both columns from column 1.
    const bool message = ARow < int(rowTable().size()) && rowTable()[size_t(ARow)].value.kind == TValueKind::IotMessage;
    if (!message && isWideValueRow(ARow) && (ACol == 1 || ACol == 2)) {
        share(1, 2, 1);
        return;
    }
    TIotEventMessagesFrame::GridDrawCell(ACol, ARow, painter, rect, state);
}

bool TIotPTIGridFrame::kitCellDisabled(int ACol, int ARow) const
{
    const bool message = ARow >= 0 && ARow < int(rowTable().size())
                         && rowTable()[size_t(ARow)].value.kind == TValueKind::IotMessage;
    if (isCommonRow(ARow) && ACol == 1)
        return false;
    if (ACol == 2 && (isCommonRow(ARow) || (!message && isWideValueRow(ARow))))
        return TIotEventMessagesFrame::kitCellDisabled(1, ARow);
    return TIotEventMessagesFrame::kitCellDisabled(ACol, ARow);
}

bool TIotPTIGridFrame::kitCellSelectable(int ACol, int ARow) const
{
    if (isCommonRow(ARow) && ACol == 1)
        return false;
    if (isCommonRow(ARow) && ACol == 2)
        return !Grid->getDisabledCell(2, ARow) && TIotEventMessagesFrame::kitCellSelectable(1, ARow);
    return TIotEventMessagesFrame::kitCellSelectable(ACol, ARow);
}

TGridRect TIotPTIGridFrame::valueCellArea(int ACol, int ARow) const
{
    const bool message = ARow >= 0 && ARow < int(rowTable().size())
                         && rowTable()[size_t(ARow)].value.kind == TValueKind::IotMessage;
    if (!message && isWideValueRow(ARow) && (ACol == 1 || ACol == 2))
        return {1, ARow, 2, ARow};
    return TIotEventMessagesFrame::valueCellArea(ACol, ARow);
}

quint8 TIotPTIGridFrame::valueCellFlags(int ACol, int ARow) const
{
    quint8 flags = TIotEventMessagesFrame::valueCellFlags(ACol, ARow);
    if (ACol == 1 && isCommonRow(ARow) && Grid->getDisabledCell(2, ARow))
        flags = quint8((flags & ~0x80) | 0x40); // disabled, not in error
    return flags;
}

// A value is chosen where it is drawn: column 2 of a common row (column 1
// holds its label), columns 1 and 2 of a spanning row.
void TIotPTIGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    if (isCommonRow(ARow) && ACol != 2) {
        hideActiveCtrl();
        CanSelect = false;
        return;
    }
    if (isCommonRow(ARow) || (isWideValueRow(ARow) && ACol == 2))
        ACol = 1;
    TIotEventMessagesFrame::GridSelectCell(ACol, ARow, CanSelect);
}

// An editor opens over the value's area, as wide as it; a list opens
// there in the width its row declares.
void TIotPTIGridFrame::showACtrlOnGrid(QWidget *control, int ACol, int ARow, int ACol2, int ARow2, const QString &text)
{
    const bool common = control && ACol == 1 && isCommonRow(ARow);
    const bool wide = control && ACol == 1 && isWideValueRow(ARow);
    const bool list = qobject_cast<TJOVListBox *>(control) != nullptr;
    if (common && !list)
        control->resize(Grid->ColWidths(2), control->height());
    else if (wide && !list)
        control->resize(Grid->ColWidths(1) + Grid->GridLineWidth() + Grid->ColWidths(2), control->height());
    TIotEventMessagesFrame::showACtrlOnGrid(control, ACol, ARow, ACol2, ARow2, text);
    if (common && control->isVisible()) {
        const QRect cell = Grid->CellRect(2, ARow);
        if (!cell.isEmpty())
            control->move(cell.left(), control->y());
    }
}
