#include "pages/radio/TXPocsagRecipientsFrame.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "pages/identity/profilesGridFrame.h"
#include "services/frequencyPlans.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

#include <cmath>

using namespace jov::pages;
using E = TVorloE2P;

namespace {

constexpr int noBand = 6;
constexpr TColor errorColour = 0x0000FF;
// The stored channel spacing of "no specific spacing" (the image keeps any
// value above 2 as 0x55).
constexpr int noSpacing = 255;

// "Destinataire n° k" of recipient K (1..5).
template <int K>
QString recipientTitle(const TStringGridFrame &)
{
    return formatText(getApplicationString(242), {qint64(K)});
}

std::vector<TListItem> recipientItems()
{
    return {{label::made(recipientTitle<1>), 0}, {label::made(recipientTitle<2>), 1}, {label::made(recipientTitle<3>), 2},
            {label::made(recipientTitle<4>), 3}, {label::made(recipientTitle<5>), 4}};
}

std::vector<TListItem> powerItems()
{
    static const char *const levels[txPowerChoiceCount] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "10",
                                                          "11", "12", "13", "14", "15", "16", "17", "18", "19"};
    std::vector<TListItem> items;
    for (int level = 1; level <= txPowerChoiceCount; ++level)
        items.push_back({label::fixed(levels[level - 1]), txPowerCodes[level]});
    return items;
}

// "12,5 kHz" with the user's decimal separator.
QString spacing12_5(const TStringGridFrame &)
{
    return QStringLiteral("12") + QLocale().decimalPoint() + QStringLiteral("5 kHz");
}

// The kinds of the two recipient rows, column by column.
constexpr std::array<TIndexDestMsgTXPOCSGAG, 5> firstKinds = {IMTP_batt, IMTP_cradle, IMTP_ACK, IMTP_status, IMTP_msg};
constexpr std::array<TIndexDestMsgTXPOCSGAG, 5> secondKinds = {IMTP_sos_start, IMTP_sos_stop, IMTP_deadMan, IMTP_downMan,
                                                               IMTP_pti_stop};

// A kind's value, and after the SOS start and the lone-worker stop the
// copies the pager reads as IMTP_sos and IMTP_pti.
void setKind(E &e, TIndexDestMsgTXPOCSGAG kind, quint8 value)
{
    e.setDestMsgTXPOCSGAG(kind, value);
    if (kind == IMTP_sos_start)
        e.setDestMsgTXPOCSGAG(IMTP_sos, value);
    else if (kind == IMTP_pti_stop)
        e.setDestMsgTXPOCSGAG(IMTP_pti, value);
}

bool anyName(E &e, QByteArray (E::*name)(int))
{
    for (int i = 0; i < 10; ++i)
        if (!(e.*name)(i).isEmpty())
            return true;
    return false;
}

// The captions of the kinds' columns.
QString kindCaption(TIndexDestMsgTXPOCSGAG kind)
{
    switch (kind) {
    case IMTP_batt: return getApplicationString(247);
    case IMTP_cradle: return getApplicationString(246);
    case IMTP_ACK: return getApplicationString(245);
    case IMTP_status: return getApplicationString(222);
    case IMTP_msg: return getApplicationString(244);
    case IMTP_sos_start: return getApplicationString(176) + QStringLiteral(" SOS");
    case IMTP_sos_stop: return getApplicationString(177) + QStringLiteral(" SOS");
    case IMTP_deadMan: return getApplicationString(262);
    case IMTP_downMan: return getApplicationString(263);
    case IMTP_pti_stop: return getApplicationString(243) + QStringLiteral(" (") + getApplicationString(177) + QLatin1Char(')');
    default: return QString();
    }
}

TRowDef kindRow(const char *name, const std::array<TIndexDestMsgTXPOCSGAG, 5> &kinds)
{
    return named(name, listRow(label::none(),
                               [kinds](E &e, int i) { return TTXPocsagRecipientsFrame::shownDest(e, kinds[i]); },
                               [kinds](E &e, int i, quint8 v) { setKind(e, kinds[i], v); }, recipientItems()))
           | recordEnabledWhen{[kinds](const TPageContext &c, int i) {
                 return TTXPocsagRecipientsFrame::kindInUse(c.image, kinds[i]);
             }};
}

} // namespace

TTXPocsagRecipientsFrame *TTXPocsagRecipientsFrame::createTXPocsagRecipientsFrame(TPageHost &host, QWidget *owner)
{
    return create<TTXPocsagRecipientsFrame>(host, owner);
}

TContactTXPOCSAG TTXPocsagRecipientsFrame::dest(TVorloE2P &e, int i)
{
    TContactTXPOCSAG d{};
    e.getTXPOCSAGDest(i + 1, d);
    return d;
}

quint8 TTXPocsagRecipientsFrame::shownDest(TVorloE2P &e, TIndexDestMsgTXPOCSGAG kind)
{
    quint8 v = e.getDestMsgTXPOCSGAG(kind);
    if (v > recipients) {
        if (kind == IMTP_sos_start || kind == IMTP_sos_stop)
            v = e.getDestMsgTXPOCSGAG(IMTP_sos);
        else if (kind == IMTP_deadMan || kind == IMTP_downMan || kind == IMTP_pti_stop)
            v = e.getDestMsgTXPOCSGAG(IMTP_pti);
    }
    return v;
}

bool TTXPocsagRecipientsFrame::kindInUse(TVorloE2P &e, TIndexDestMsgTXPOCSGAG kind)
{
    switch (kind) {
    case IMTP_batt: return e.getTXPOCSAG_Msg(2) != 255;
    case IMTP_cradle: return e.getTXPOCSAG_Msg(0) != 255 || e.getTXPOCSAG_Msg(1) != 255;
    case IMTP_ACK: return e.automaticACK() || anyName(e, &E::getNamedACKop_name);
    case IMTP_status: return anyName(e, &E::getNamedDispo_name);
    case IMTP_msg: return anyName(e, &E::getNamedPredefMsgTX_name);
    case IMTP_sos_start:
    case IMTP_sos_stop: return e.SOSOk();
    case IMTP_deadMan: return e.tempoDeadMan() != 0;
    case IMTP_downMan: return e.tempoDownMan() != 0;
    case IMTP_pti_stop: return e.tempoDeadMan() != 0 || e.tempoDownMan() != 0;
    default: return false;
    }
}

bool TTXPocsagRecipientsFrame::txMessagesUsed(TVorloE2P &e)
{
    return e.automaticACK() || e.getTXPOCSAG_Msg(0) != 255 || e.getTXPOCSAG_Msg(1) != 255 || e.getTXPOCSAG_Msg(2) != 255
           || anyName(e, &E::getNamedDispo_name) || anyName(e, &E::getNamedACKop_name)
           || anyName(e, &E::getNamedPredefMsgTX_name);
}

const std::array<TIndexDestMsgTXPOCSGAG, 10> &TTXPocsagRecipientsFrame::cellKinds()
{
    static const std::array<TIndexDestMsgTXPOCSGAG, 10> kinds = {IMTP_batt,      IMTP_cradle,   IMTP_ACK,     IMTP_status,
                                                                 IMTP_msg,       IMTP_sos_start, IMTP_sos_stop, IMTP_deadMan,
                                                                 IMTP_downMan,   IMTP_pti_stop};
    return kinds;
}

QPoint TTXPocsagRecipientsFrame::cellOfKind(TIndexDestMsgTXPOCSGAG kind) const
{
    for (int i = 0; i < 5; ++i) {
        if (firstKinds[i] == kind)
            return {recordCol(i), rowOf("kinds1")};
        if (secondKinds[i] == kind)
            return {recordCol(i), rowOf("kinds2")};
    }
    return {-1, -1};
}

bool TTXPocsagRecipientsFrame::pageShown(const TPageContext &c) const
{
    return isVeskModel(c.model) && !isFlexModel(c.model) && !c.host.modelOptions(c.model).noVeskTX
           && c.model != SMVorloVeskSFX && c.model != SMVorloVesk2SFX && !c.image.hasIoTmsgWithVectors();
}

void TTXPocsagRecipientsFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    doc_Ref = 19;
    labelsRightAligned = true;
    groupsFold = false;
    if (documentHelpBtn)
        documentHelpBtn->hide();
    FTXEdit = TprofilesParamsGridFrame::createFrequencyEdit(Grid->viewport(), FTXMin, FTXMax);
    FTXEdit->setObjectName(QStringLiteral("FTXEdit"));
    FTXEdit->setInsideHelpText(getApplicationString(56));
    FTXEdit->OnChange = [this](QWidget *) { FTXEditChange(); };
    FTXEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            key = 0;
            FTXEdit->hide();
            hideActiveCtrl();
            Grid->viewport()->update();
            testParams();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            hideActiveCtrl();
            testParams();
        }
    };
    FTXEdit->hide();
    a2ColListBox = new TJOVListBox(Grid->viewport());
    a2ColListBox->setObjectName(QStringLiteral("a2ColListBox"));
    setMouseTrackingColours(a2ColListBox);
    a2ColListBox->setStyle(TListBoxStyle::lbOwnerDrawFixed);
    a2ColListBox->setItemHeight(16);
    a2ColListBox->OnDrawItem = [](TJOVListBox *list, int index, QPainter &painter, const QRect &rect, TOwnerDrawState) {
        painter.fillRect(rect, painter.brush());
        if (index == 0) {
            const QPixmap &picture = noCustomParamImage();
            painter.drawPixmap(rect.center().x() - picture.width() / 2 + 1, rect.center().y() - picture.height() / 2 + 1,
                               picture);
        } else {
            painter.drawText(rect, Qt::AlignCenter, list->item(index)->text());
        }
    };
    a2ColListBox->OnClick = [this](TJOVListBox *) {
        const int chosen = a2ColListBox->ItemIndex();
        const QPoint cell = ActiveCtrlCell;
        a2ColListBox->hide();
        TStringGridFrame::hideActiveCtrl();
        TVorloE2P *e = host().currentImage();
        if (chosen < 0 || !e)
            return;
        // Item 0 is no specific spacing.
        e->setDestChSpacing(cell.x() - recordCol(0), quint8(chosen == 0 ? noSpacing : chosen - 1));
        kitValueWritten();
        Grid->viewport()->update();
    };
    a2ColListBox->OnKeyDown = [this](TJOVListBox *, QKeyEvent *event) {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            a2ColListBox->hide();
            TStringGridFrame::hideActiveCtrl();
        }
    };
    a2ColListBox->hide();
    InfoFpocsagFrame1 = new TinfoFpocsagTXFrame(helpPanel);
    InfoFpocsagFrame1->setObjectName(QStringLiteral("InfoFpocsagFrame1"));

    const auto named_ = [](const TPageContext &c, int i) { return hasName(c.image, i); };
    // Shown in MHz, edited in the frequency editor.
    TRowDef frequency = named("frequency", customRow(label::app(240)))
                        | onFill{[this](int ACol, int ARow) {
                              if (TVorloE2P *e = host().currentImage()) {
                                  const QString mhz = TprofilesParamsGridFrame::frequencyText(dest(*e, ACol - 1).FTX);
                                  Grid->setCells(ACol, ARow, mhz.isEmpty() ? mhz : mhz + QStringLiteral(" MHz"));
                              }
                          }}
                        | onSelect{[this](int ACol, int ARow) { return selectFrequency(ACol, ARow); }}
                        | recordEnabledWhen{named_};
    frequency.perRecord = true;
    const onDraw kindsLabel{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
        return drawKindsLabel(ACol, ARow, painter, rect);
    }};

    setRowTable(
        {
            named("header", groupRow(label::app(238)) | recordTitles{label::app(242)}),
            named("name", textRow(label::app(14), [](E &e, int i) { return dest(e, i).name.bytes(); },
                                  [](E &e, int i, const QByteArray &v) {
                                      change(e, i, [&](TContactTXPOCSAG &d) { d.name.assign(v); });
                                  },
                                  13)),
            // Checked for every recipient, named or not (see testParams).
            named("ric", numberRow(label::app(34), [](E &e, int i) { return dest(e, i).ric; },
                                   [](E &e, int i, std::uint32_t v) { change(e, i, [&](TContactTXPOCSAG &d) { d.ric = v; }); },
                                   {8, 2097143}))
                | recordEnabledWhen{named_},
            named("subAddress", listRow(label::app(239), [](E &e, int i) { return dest(e, i).ssAdr; },
                                        [](E &e, int i, std::uint8_t v) {
                                            change(e, i, [&](TContactTXPOCSAG &d) { d.ssAdr = v; });
                                        },
                                        {{label::fixed("A"), 0}, {label::fixed("B"), 1}, {label::fixed("C"), 2}, {label::fixed("D"), 3}}))
                | recordEnabledWhen{named_} | checkedWhen{},
            named("speed", listRow(label::ofPage("configGenGridFrame", "speed"), [](E &e, int i) { return dest(e, i).baudrate; },
                                   [](E &e, int i, std::uint8_t v) {
                                       change(e, i, [&](TContactTXPOCSAG &d) { d.baudrate = v; });
                                   },
                                   {{label::fixed("512 bauds"), 0}, {label::fixed("1200 bauds"), 1}, {label::fixed("2400 bauds"), 2}}))
                | recordEnabledWhen{named_} | checkedWhen{},
            std::move(frequency),
            named("channelSpacing",
                  listRow(label::app(298),
                          [](E &e, int i) { return quint8(e.getDestChSpacing(i) > 2 ? noSpacing : e.getDestChSpacing(i)); },
                          [](E &e, int i, quint8 v) { e.setDestChSpacing(i, v); },
                          {{label::app(21), noSpacing},
                           {label::made(spacing12_5), 0},
                           {label::fixed("20 kHz"), 1},
                           {label::fixed("25 kHz"), 2}}))
                | recordEnabledWhen{named_} | onSelect{[this](int ACol, int ARow) { return selectSpacing(ACol, ARow); }}
                | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
                      return drawSpacing(ACol, ARow, painter, rect, state);
                  }}
                | normalises{"no specific spacing is written 255, which the image keeps as 0x55"},
            named("power", listRow(label::app(241), [](E &e, int i) { return dest(e, i).power; },
                                   [](E &e, int i, std::uint8_t v) { change(e, i, [&](TContactTXPOCSAG &d) { d.power = v; }); },
                                   powerItems()))
                | recordEnabledWhen{named_},
            named("kindsHeader1", groupRow(label::app(248))) | kindsLabel,
            kindRow("kinds1", firstKinds) | kindsLabel,
            named("kindsHeader2", groupRow(label::none())) | kindsLabel,
            kindRow("kinds2", secondKinds) | kindsLabel
                | normalises{"the SOS and lone-worker kinds not set show and write the recipient of IMTP_sos / IMTP_pti, "
                             "and IMTP_sos / IMTP_pti follow the SOS start and lone-worker stop kinds"},
        },
        {}, {.count = recipients, .width = 148, .labelWidth = 185});
}

bool TTXPocsagRecipientsFrame::filled() const
{
    return Grid->RowCount() == int(rowTable().size());
}

void TTXPocsagRecipientsFrame::fillCaptions()
{
    for (int i = 0; i < 5; ++i) {
        Grid->setCells(recordCol(i), rowOf("kindsHeader1"), kindCaption(firstKinds[i]));
        Grid->setCells(recordCol(i), rowOf("kindsHeader2"), kindCaption(secondKinds[i]));
    }
    const int tall = Grid->DefaultRowHeight() * 3 / 2;
    for (const char *row : {"kindsHeader1", "kindsHeader2"})
        Grid->setRowHeights(rowOf(row), tall);
    // Its "no specific spacing" takes one line in English, two elsewhere.
    Grid->setRowHeights(rowOf("channelSpacing"), host().englishInterface() ? Grid->DefaultRowHeight() : tall);
}

void TTXPocsagRecipientsFrame::initGrid()
{
    FTXEdit->hide();
    TStringGridFrame::initGrid();
    fillCaptions();
    if (TVorloE2P *e = host().currentImage())
        InfoFpocsagFrame1->setMode(e->softMode());
    InfoFpocsagFrame1->placeFrame(this);
}

void TTXPocsagRecipientsFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    InfoFpocsagFrame1->loadLanguage();
    FTXEdit->setInsideHelpText(getApplicationString(56));
    if (filled())
        fillCaptions();
}

void TTXPocsagRecipientsFrame::getWithOutListForMultilanguage(QStringList *list)
{
    TStringGridFrame::getWithOutListForMultilanguage(list);
    list->append({QStringLiteral("FTXEdit"), QStringLiteral("a2ColListBox"), QStringLiteral("InfoFpocsagFrame1")});
}

void TTXPocsagRecipientsFrame::initStringlistForTextSearch(QStringList &list)
{
    TStringGridFrame::initStringlistForTextSearch(list);
    for (TIndexDestMsgTXPOCSGAG kind : cellKinds())
        list.append(kindCaption(kind));
}

// ----------------------------------------------------------- frequency

bool TTXPocsagRecipientsFrame::isFTXok(int &band, long double mhz) const
{
    band = noBand;
    const bool ok = isTXFrequencyOk(band, false, mhz, FTXMin, FTXMax);
    if (band < 0 || band > noBand)
        band = noBand;
    return ok;
}

bool TTXPocsagRecipientsFrame::selectFrequency(int ACol, int ARow)
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return false;
    FTXEdit->resize(Grid->ColWidths(ACol) + Grid->GridLineWidth(), std::max(Grid->RowHeights(ARow), 1));
    showACtrlOnGrid(FTXEdit, ACol, ARow, ACol, ARow, QString());
    FTXEdit->setText(TprofilesParamsGridFrame::frequencyText(dest(*e, ACol - 1).FTX));
    FTXEdit->selectAll();
    FTXEditChange();
    return true;
}

void TTXPocsagRecipientsFrame::FTXEditChange()
{
    if (ActiveCtrl() != FTXEdit)
        return;
    int band = noBand;
    const bool ok = !FTXEdit->text().isEmpty() && FTXEdit->textOk() && isFTXok(band, FTXEdit->FloatResult());
    if (ok) {
        setEditorColours(FTXEdit, getRowColor(ActiveCtrlCell.y()), Qt::black);
        FTXEdit->setToolTip(QString());
        clearErrorSignal();
    } else {
        setEditorColours(FTXEdit, colorFromBGR(errorColour), Qt::white);
        FTXEdit->setToolTip(getApplicationString(56));
        signalError(getApplicationString(56));
    }
}

const QPixmap &TTXPocsagRecipientsFrame::noCustomParamImage()
{
    // A grey ring crossed out: no value of its own.
    static const QPixmap picture = [] {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(110, 110, 110), 1.6));
        painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        painter.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
        return p;
    }();
    return picture;
}

bool TTXPocsagRecipientsFrame::selectSpacing(int ACol, int ARow)
{
    TVorloE2P *e = host().currentImage();
    if (!e || ACol < recordCol(0))
        return false;
    const int stored = e->getDestChSpacing(ACol - recordCol(0));
    a2ColListBox->clear();
    a2ColListBox->addItem(QString());
    a2ColListBox->addItem(spacing12_5(*this));
    a2ColListBox->addItem(QStringLiteral("20 kHz"));
    a2ColListBox->addItem(QStringLiteral("25 kHz"));
    a2ColListBox->resize(Grid->ColWidths(ACol), a2ColListBox->count() * a2ColListBox->ItemHeight() + 5);
    showACtrlOnGrid(a2ColListBox, ACol, ARow, ACol, ARow, QString());
    a2ColListBox->setItemIndex(stored < 3 ? stored + 1 : 0);
    return true;
}

bool TTXPocsagRecipientsFrame::drawSpacing(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    if (ACol < recordCol(0) || Grid->Cells(ACol, ARow) != getApplicationString(21))
        return false;
    QRect area = rect;
    int merged = -1;
    const quint8 flags = valueCellFlags(ACol, ARow);
    GridDrawUnfixedCell(ACol, ARow, area, state, merged, flags);
    if (Grid->getDisabledCell(ACol, ARow))
        return true; // a disabled cell shows no value
    const QPixmap &picture = noCustomParamImage();
    painter.drawPixmap(area.left() + 3, area.center().y() - picture.height() / 2 + 1, picture);
    painter.setPen(isCellInError(ACol, ARow) ? Qt::white : Qt::black);
    const QRect textArea = area.adjusted(picture.width() + 5, 0, -2, 0);
    painter.drawText(textArea, Qt::AlignCenter | (host().englishInterface() ? Qt::TextSingleLine : Qt::TextWordWrap),
                     Grid->Cells(ACol, ARow));
    return true;
}

bool TTXPocsagRecipientsFrame::drawKindsLabel(int ACol, int ARow, QPainter &painter, const QRect &rect)
{
    if (ACol != 0)
        return false;
    const int first = rowOf("kindsHeader1");
    const QRect area = Grid->getAMergedCellsRect(0, first, 0, rowOf("kinds2"));
    painter.save();
    painter.setClipRect(mergedCellShare(rect, area));
    painter.fillRect(area, colorFromBGR(Grid->FixedColor()));
    const QString text = Grid->Cells(0, first);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    if (setSearchHitStyle(painter, text))
        painter.fillRect(area, searchHitBackground());
    painter.drawText(area.adjusted(6, 0, -6, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.restore();
    Grid->drawLeftBoldLine(area);
    (void)ARow;
    return true;
}

void TTXPocsagRecipientsFrame::hideActiveCtrl()
{
    if (ActiveCtrl() != FTXEdit) {
        TStringGridFrame::hideActiveCtrl();
        return;
    }
    const QPoint cell = ActiveCtrlCell;
    int band = noBand;
    const bool ok = FTXEdit->isVisible() && !FTXEdit->text().isEmpty() && FTXEdit->textOk()
                    && isFTXok(band, FTXEdit->FloatResult());
    const long double mhz = ok ? FTXEdit->FloatResult() : 0;
    FTXEdit->hide();
    clearErrorSignal();
    TStringGridFrame::hideActiveCtrl();
    TVorloE2P *e = host().currentImage();
    if (ok && e) {
        // Whole hertz, from the typed decimal text (446.5 is 446,500,000 Hz).
        const quint32 hz = quint32(std::llround(mhz * 1000000.0L));
        change(*e, cell.x() - 1, [&](TContactTXPOCSAG &d) { d.FTX = hz; });
        fillKitCell(cell.x(), cell.y());
        kitValueWritten();
    }
}

// --------------------------------------------------------------- checks

bool TTXPocsagRecipientsFrame::testParamDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG kind, bool withUpdateVeskTXErrors)
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return true;
    bool result = !txMessagesUsed(*e) || !kindInUse(*e, kind);
    if (kind != IMTP_sos && kind != IMTP_pti) {
        const quint8 v = shownDest(*e, kind);
        // A value of 5 or more names no recipient.
        if (!result)
            result = v < recipients && hasName(*e, v);
        const QPoint cell = cellOfKind(kind);
        if (filled() && cell.x() >= 0)
            setCellError(cell.x(), cell.y(), result ? QString() : getApplicationString(290), !result);
    } else {
        result = true;
    }
    if (withUpdateVeskTXErrors) {
        host().updateVeskTXErrors(result);
        host().updateSaveAndProgEnabled(false);
    }
    return result;
}

bool TTXPocsagRecipientsFrame::testParams()
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return true;
    const bool marking = filled();
    bool result = checkDeclaredRows();
    if (marking)
        for (TIndexDestMsgTXPOCSGAG kind : cellKinds()) {
            const QPoint cell = cellOfKind(kind);
            setCellError(cell.x(), cell.y(), QString(), false);
        }
    for (int kind = IMTP_batt; kind <= IMTP_pti_stop; ++kind)
        result = testParamDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG(kind), false) && result;

    int firstBand = noBand;
    for (int i = 0; i < recipients; ++i) {
        const TContactTXPOCSAG d = dest(*e, i);
        // The RIC of every recipient, named or not.
        const bool ricOk = isValidRIC(d.ric);
        result = result && ricOk;
        if (marking)
            setCellError(recordCol(i), rowOf("ric"), ricOk ? QString() : getApplicationString(56), !ricOk);
        bool ok = true;
        QString hint = getApplicationString(56);
        if (d.name.len > 0) {
            int band = noBand;
            ok = isFTXok(band, d.FTX / 1000000.0L);
            if (ok && firstBand == noBand)
                firstBand = band;
            else if (ok && band != firstBand) {
                ok = false;
                hint += QLatin1Char(' ') + getApplicationString(368);
            }
        }
        result = result && ok;
        if (marking)
            setCellError(recordCol(i), rowOf("frequency"), ok ? QString() : hint, !ok);
        // A stored power that is none of the 19 levels shows no level and
        // keeps its byte until one is chosen; a named recipient needs one.
        const bool powerOk = d.name.len == 0 || txPowerChoiceFromCode(d.power) != 0;
        result = result && powerOk;
        if (marking) {
            if (!powerOk)
                Grid->setCells(recordCol(i), rowOf("power"), QString());
            setCellError(recordCol(i), rowOf("power"), powerOk ? QString() : getApplicationString(56), !powerOk);
        }
    }
    if (marking)
        Grid->viewport()->update();
    host().updateVeskTXErrors(result);
    host().updateSaveAndProgEnabled(false);
    return result;
}
