#include "pages/network/gpsGridFrame.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/base/headerPicture.h"
#include "pages/base/iotVectorRows.h"
#include "services/keyFiles.h"
#include "services/pluginCalls.h"
#include "services/plugins.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QAction>
#include <QFile>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QUrl>

#include <limits>

using namespace jov::pages;

namespace {

using E = TVorloE2P;

constexpr int gpsValueCol = 1;

bool iotImage(E &e) { return isSTM32ImageModel(int(e.softMode())); }

// One of the three GPS switches: the IoT GPS record's on the IoT models,
// the image's flag elsewhere.
template <class Flag>
TRowDef gpsSwitch(TLabel label, Flag iotField, bool (E::*get)(), void (E::*set)(bool))
{
    return boolRow(
        label,
        [iotField, get](E &e) { return iotImage(e) ? (e.IoT_GPS().*iotField) != 0 : (e.*get)(); },
        [iotField, set](E &e, bool v) {
            if (iotImage(e)) {
                TIoT_GPS gps = e.IoT_GPS();
                gps.*iotField = v;
                e.setIoT_GPS(gps);
            } else {
                (e.*set)(v);
            }
        });
}

// A byte of the IoT GPS record (minutes).
TRowDef iotTimer(TLabel label, std::uint8_t TIoT_GPS::*field, TRange range)
{
    return numberRow(
        label, [field](E &e) { return e.IoT_GPS().*field; },
        [field](E &e, std::uint8_t v) {
            TIoT_GPS gps = e.IoT_GPS();
            gps.*field = v;
            e.setIoT_GPS(gps);
        },
        range, label::fixed("mn"));
}

bool gpsActive(E &e) { return iotImage(e) ? bool(e.IoT_GPS().enabled) : e.validGPS(); }

template <int n>
QString trackingHeader(const TStringGridFrame &)
{
    return formatText(getApplicationString(311), {n}) + QStringLiteral(" (") + getApplicationString(342)
           + QStringLiteral(")");
}

TIotVector trackingVector(int num)
{
    TIotVector v{[num](E &e) { return e.getIotMsgWithVector(mIoT_Tracking, num); },
                 [num](E &e, const TIoT_VectorRecipient &r) { e.setIotMsgWithVector(mIoT_Tracking, num, r); },
                 IotEtypeDivers, 26};
    // A longer message of the image is edited in the memo.
    v.memoLength = 110;
    // The vector's options are not the page's: written as 0.
    v.clearOptions = true;
    // The check marks the value column alone (the message row is drawn in
    // error from it).
    v.markBeside = false;
    v.header = num == 0 ? label::made(&trackingHeader<1>) : label::made(&trackingHeader<2>);
    // The one-line editor spans both value columns, as the message does.
    v.editorColumns = 2;
    // The header is one cell over the label and both value columns.
    v.headerOverLabel = true;
    return v;
}

std::string gpsVectorPrefix(int num) { return num == 0 ? "vector1." : "vector2."; }

// The rows the timer rule marks.
constexpr const char *timerRows[] = {"maj", "majMax", "acq", "iotAcq", "iotRefresh"};

// Longer than three zones of the most points any pager holds, each point
// written out in full.
constexpr int maxZoneTextLength = 64 * 1024;

Q_LOGGING_CATEGORY(geofencingLog, "jov.geofencing")

} // namespace

// The program's map page, as stored.
static QByteArray mapPageResource()
{
    Q_INIT_RESOURCE(mapPage);
    QFile resource(QStringLiteral(":/map"));
    return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

TGPSGridFrame *TGPSGridFrame::createGpsGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TGPSGridFrame>(host, owner);
}

TStringGridFrame *TGPSGridFrame::createFrame(QWidget *owner)
{
    return createGpsGridFrame(host(), owner);
}

bool TGPSGridFrame::pageShown(const TPageContext &context) const
{
    return context.model != SMVorloButton && !context.host.modelOptions(context.model).noGPS;
}

bool TGPSGridFrame::isIotModel() const
{
    TVorloE2P *image = host().currentImage();
    return image && iotImage(*image);
}

bool TGPSGridFrame::zonesInUse(TVorloE2P &image)
{
    int points = 0;
    for (int zone = 1; zone <= geofencingZonesMax(int(image.softMode())); ++zone)
        points += image.getNbrePtsGeofencing(zone);
    return points > 0;
}

void TGPSGridFrame::finishCreate()
{
    TStringGridFrameWithIotMsgParams::finishCreate();
    setObjectName(QStringLiteral("GPSGridFrame"));
    doc_Ref = 9;
    // Escape in an editor checks the page again; nothing is written.
    escapeEnds = TEscapeEnds::check;
    FMsgFieldEnabledType = IotEtypeDivers;
    FBtnTextEditorColNum = 1;
    FAListBoxColNum = 2;
    labelsRightAligned = true;
    setTitle(QStringLiteral("GPS"));
    // The page has no colour cells.
    delete backLightColorsListBox;
    backLightColorsListBox = nullptr;
    // On the IoT models the documentation is the legend of the fields the
    // tracking message may carry.
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { btnTextEditorLeftButtonClick(documentHelpBtn); });

    const TCondition iot = whenImage(iotImage);
    const TCondition gpsOn = whenImage(gpsActive);
    const TCondition melbray = whenFeature(TFeatureFlag::Melbrayok);
    // The timers stand still while permanent acquisition is on.
    const TCondition timersFree = !(melbray && whenImage([](E &e) { return e.permanentGPS(); }));
    const TCondition timers = !iot;
    const TCondition transmits = iot && whenOption(&TModesOptions::noVeskTX, false);

    // An explanation: grey text centred over the label and value columns,
    // and over the unit column too where it is longer than those two.
    const onDraw explanation{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
        const int inset = 4 * Grid->GridLineWidth();
        const bool wide = painter.fontMetrics().horizontalAdvance(Grid->Cells(0, ARow)) + 2 * inset
                          > Grid->getAMergedCellsRect(0, ARow, 1, ARow).width();
        const int last = wide ? 2 : 1;
        if (ACol > last)
            return false;
        const QRect area = Grid->getAMergedCellsRect(0, ARow, last, ARow);
        painter.save();
        painter.setClipRect(mergedCellShare(rect, area));
        painter.fillRect(area, colorFromBGR(Grid->FixedColor()));
        painter.setPen(Qt::gray);
        painter.drawText(area.adjusted(inset, 0, -inset, 0), Qt::AlignCenter | Qt::TextSingleLine, Grid->Cells(0, ARow));
        // Its bold left line, as every label's (the others follow).
        if (ACol == 0)
            Grid->drawLeftBoldLine(area);
        painter.restore();
        return true;
    }};
    // A number centred with its unit in its own cell; the column beside it
    // holds no unit.
    const onDraw withUnit{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
        if (ACol != gpsValueCol)
            return false;
        constexpr quint8 greyed = 0x40, inError = 0x80;
        QRect area = rect;
        int merged = -1;
        const quint8 flags = valueCellFlags(ACol, ARow);
        GridDrawUnfixedCell(ACol, ARow, area, state, merged, flags);
        const QString number = Grid->Cells(ACol, ARow);
        if (number.isEmpty() || ((flags & greyed) && disabledValuesHidden))
            return true;
        painter.save();
        painter.setPen((flags & inError) ? QColor(Qt::white) : QColor(Qt::black));
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine,
                         number + QLatin1Char(' ') + labelText(rowTable()[size_t(ARow)].value.unit));
        painter.restore();
        return true;
    }};
    std::vector<TRowDef> rows = {
        named("gps", gpsSwitch(label::own("Activation GPS"), &TIoT_GPS::enabled, &E::validGPS, &E::setValidGPS)),
        named("hourByGps", gpsSwitch(label::own("Mise à l'heure par GPS"), &TIoT_GPS::hourUpdate, &E::hourByGPS,
                                     &E::setHourByGPS))
            | enabledWhen{gpsOn},
        named("tracking", gpsSwitch(label::own("Mémorisation des commandes de tracking"), &TIoT_GPS::tracking,
                                    &E::memoTracking, &E::setMemoTracking))
            | enabledWhen{gpsOn},
        named("autoTracking", numberRow(label::own("Tracking automatique"), &E::AutomaticTracking,
                                        &E::setAutomaticTracking, {0, 255}, label::fixed("mn")))
            | withUnit | shownWhen{whenOption(&TModesOptions::noAutoTracking, false)} | enabledWhen{gpsOn},
        // Computed from the zones: unticking it erases them; ticking it
        // offers the map until the page is filled again from the image.
        named("geofencing", boolRow(label::own("Utilisation du geofencing"),
                                    [this](E &e) { return FGeofencingTicked || zonesInUse(e); },
                                    [this](E &e, bool inUse) {
                                        FGeofencingTicked = inUse;
                                        if (inUse)
                                            return;
                                        for (int zone = 1; zone <= geofencingZonesMax(int(e.softMode())); ++zone)
                                            e.setNbrePtsGeofencing(zone, 0);
                                    }))
            | shownWhen{timers && whenOption(&TModesOptions::noGeofencing, false)} | enabledWhen{gpsOn}
            | keepsOwnState{},
        named("permanent", boolRow(label::own("Acquisition permanente"), &E::permanentGPS, &E::setPermanentGPS))
            | shownWhen{timers && melbray} | enabledWhen{gpsOn},
        // The image holds seconds, the page whole minutes.
        named("maj", numberRow(label::own("MAJ"), [](E &e) { return quint16(e.MAJ() / 60); },
                               [](E &e, quint16 v) { e.setMAJ(quint16(v * 60)); }, {1, 15}, label::fixed("mn")))
            | withUnit | shownWhen{timers} | enabledWhen{gpsOn && timersFree}
            | normalises{"the image holds seconds, the page whole minutes"},
        named("majHelp", customRow(label::own("MAJ = temporisation de répétition pour l'acquisition GPS (sans échec)")))
            | explanation | shownWhen{timers},
        named("majMax", numberRow(label::own("MAJMAX"), [](E &e) { return quint16(e.MAJMAX() / 60); },
                                  [](E &e, quint16 v) { e.setMAJMAX(quint16(v * 60)); }, {3, 60}, label::fixed("mn")))
            | withUnit | shownWhen{timers} | enabledWhen{gpsOn && timersFree}
            | normalises{"the image holds seconds, the page whole minutes"},
        named("majMaxHelp",
              customRow(label::own("MAJMAX = temporisation maximale de répétition pour l'acquisition GPS sur perte de "
                                   "signal")))
            | explanation | shownWhen{timers},
        named("acq", numberRow(label::own("ACQ"), &E::ACQ, &E::setACQ, {60, 180}, label::fixed("s")))
            | withUnit | shownWhen{timers} | enabledWhen{gpsOn && timersFree},
        named("acqHelp", customRow(label::own("ACQ = durée maximale d'une tentative d'acquisition GPS")))
            | explanation | shownWhen{timers},
        named("iotAcq", iotTimer(label::own("Durée maximale d'une tentative d'acquisition GPS"), &TIoT_GPS::tempoACQ,
                                 {1, 3}))
            | withUnit | shownWhen{iot} | enabledWhen{gpsOn},
        // The editor takes 0; the timer rule asks 1 to 60 while GPS is on.
        named("iotRefresh", iotTimer(label::own("Temporisation de répétition pour l'acquisition GPS"),
                                     &TIoT_GPS::tempoRefresh, {0, 60}))
            | withUnit | shownWhen{iot} | enabledWhen{gpsOn},
    };
    for (int num = 0; num < 2; ++num) {
        // Like every row below the GPS switch, the tracking message waits
        // for GPS to be active.
        TRowBlock block = TIotVectorRows::rows(*this, trackingVector(num)) | shownWhen{transmits};
        for (TRowDef &row : block.rows) {
            row = std::move(row) | enabledWhen{gpsOn};
            if (row.name == "message")
                row = std::move(row) | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
                          return drawTrackingMessage(ACol, ARow, painter, rect);
                      }};
        }
        placeBlock(rows, std::move(block), gpsVectorPrefix(num));
    }
    // The labels of the first fourteen rows, as language files hold them.
    std::vector<TOwnEntry> list;
    for (const char *row : {"gps", "hourByGps", "tracking", "autoTracking", "geofencing", "permanent", "maj", "majHelp",
                            "majMax", "majMaxHelp", "acq", "acqHelp", "iotAcq", "iotRefresh"})
        list.push_back(ownLabelOf(row));
    setRowTable(std::move(rows), {.before = {}, .after = {}, .list = std::move(list)});
    initGridErrorsHint(4, int(rowTable().size()));
    // The third column belongs to the tracking vectors: beside the settings
    // above them it is greyed.
    Grid->OnGetDisabledCells = [this, kitRule = Grid->OnGetDisabledCells](TJOVStringGrid *grid, int ACol, int ARow,
                                                                           bool &disabled) {
        if (kitRule)
            kitRule(grid, ACol, ARow, disabled);
        if (ACol == 2 && ARow >= 0 && ARow < rowOf("vector1.vectorHeader"))
            disabled = true;
    };

    // The Geofencing command, in the header beside the title.
    geofencingBtn = new TJOVSpeedButton(helpPanel);
    geofencingBtn->setObjectName(QStringLiteral("geofencingBtn"));
    geofencingBtn->setText(QStringLiteral("Geofencing"));
    geofencingBtn->setToolTip(QStringLiteral("Editer les propriétés de geofencing"));
    geofencingBtn->setGeometry(400, 44, 110, 38);
    geofencingBtn->setCursor(Qt::PointingHandCursor);
    geofencingBtn->hide();
    connect(geofencingBtn, &QAbstractButton::clicked, this, [this] {
        if (QAction *command = host().commandAction("geofencingAction"))
            command->trigger();
    });
    waitLabel = new QLabel(getApplicationString(74), this);
    waitLabel->setObjectName(QStringLiteral("waitLabel"));
    QFont waitFont(QStringLiteral("Tahoma"));
    waitFont.setPixelSize(21);
    waitFont.setBold(true);
    waitLabel->setFont(waitFont);
    waitLabel->setAlignment(Qt::AlignCenter);
    waitLabel->hide();
}

void TGPSGridFrame::initGrid()
{
    FGeofencingTicked = false;
    TStringGridFrameWithIotMsgParams::initGrid();
    Grid->setColWidths(1, isIotModel() ? 235 : 210);
    // The third column is the vector column of the IoT models: no unit
    // column (a number shows its unit in its cell).
    Grid->setColWidths(2, isIotModel() ? 215 : -1);
    fitLabels();
    for (const char *timer : {"autoTracking", "maj", "majMax", "acq", "iotAcq", "iotRefresh"})
        if (const int row = rowOf(timer); row >= 0 && row < Grid->RowCount())
            Grid->setCells(2, row, QString());
    // IoT models: the field legend's button under the title, which stands
    // at the top of the header picture; elsewhere the title is centred on
    // the picture.
    documentHelpBtn->setVisible(isIotModel());
    titleLabel->move(titleLabel->x(), isIotModel() ? headerImage->y()
                                                   : headerImage->y() + (headerImage->height() - titleLabel->height()) / 2);
    updateGeofencingCommand();
}

// The labels take 250 pixels, or what the font in use needs to show every
// shown label whole: a label right-aligned 10 pixels in, an explanation
// centred over the label and value columns (and the vector column where
// the model has one).
void TGPSGridFrame::fitLabels()
{
    const QFontMetrics metrics(Grid->font());
    const int line = Grid->GridLineWidth();
    const int beside = Grid->ColWidths(1) + line + (Grid->ColWidths(2) > 0 ? Grid->ColWidths(2) + line : 0);
    int width = 250;
    for (int r = 0; r < Grid->RowCount() && r < int(rowTable().size()); ++r) {
        if (Grid->RowHeights(r) <= 0 || rowTable()[size_t(r)].value.kind == TValueKind::Group)
            continue;
        const int text = metrics.horizontalAdvance(Grid->Cells(0, r));
        const bool explanation = rowTable()[size_t(r)].value.kind == TValueKind::Custom && rowTable()[size_t(r)].hooks.draw;
        width = std::max(width, explanation ? text + 8 * line + 8 - beside : text + 18);
    }
    Grid->setColWidths(0, width);
}

// Without IoT the cells are framed in bold: a label at its bottom (its
// left as on every page), a value at its top, bottom and right.
void TGPSGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    TStringGridFrameWithIotMsgParams::GridDrawCell(ACol, ARow, painter, rect, state);
    if (isIotModel() || Grid->RowHeights(ARow) <= 0 || ACol >= stateCol())
        return;
    if (ACol == 0) {
        Grid->drawBottomBoldLine(rect);
        return;
    }
    Grid->drawTopBoldLine(rect);
    Grid->drawBottomBoldLine(rect);
    Grid->drawRightBoldLine(rect);
}

void TGPSGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    TStringGridFrameWithIotMsgParams::GridSelectCell(ACol, ARow, CanSelect);
    const TRowDef *def = ARow >= 0 && ARow < int(rowTable().size()) ? &rowTable()[size_t(ARow)] : nullptr;
    if (!isIotModel() || ACol != gpsValueCol || !def || def->value.kind != TValueKind::Number || !FKitEditor
        || ActiveCtrl() != textEditor)
        return;
    textEditor->resize(Grid->ColWidths(gpsValueCol) + Grid->GridLineWidth() + Grid->ColWidths(gpsValueCol + 1),
                       textEditor->height());
    Grid->placeInplaceControl(textEditor, ACol, ARow);
    ActiveCtrlCell2 = QPoint(gpsValueCol + 1, ARow);
}

bool TGPSGridFrame::geofencingOffered() const
{
    TVorloE2P *image = host().currentImage();
    if (!image || iotImage(*image))
        return false;
    return !host().modelOptions(image->softMode()).noGeofencing && (FGeofencingTicked || zonesInUse(*image));
}

void TGPSGridFrame::updateGeofencingCommand()
{
    geofencingBtn->setVisible(geofencingOffered());
}

bool TGPSGridFrame::testTempos(int maj, int majmax, int acq)
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return true;
    const bool marking = Grid->RowCount() == int(rowTable().size());
    const auto mark = [&](const char *row, bool valid) {
        if (marking && rowOf(row) >= 0)
            setCellError(gpsValueCol, rowOf(row), QString(), !valid);
        return valid;
    };
    const bool iot = iotImage(*image);
    // GPS off: every timer is accepted and none stays marked.
    if (!gpsActive(*image)) {
        for (const char *timer : timerRows)
            mark(timer, true);
        return true;
    }
    bool ok = true;
    if (iot) {
        ok = mark("iotAcq", acq >= 1 && acq <= 3) && ok;
        ok = mark("iotRefresh", maj >= 1 && maj <= 60) && ok;
    } else {
        ok = mark("maj", maj >= 1 && maj <= 15) && ok;
        ok = mark("majMax", majmax >= 3 && majmax <= 60 && majmax >= maj) && ok;
        ok = mark("acq", acq >= 60 && acq <= 180) && ok;
    }
    return ok;
}

bool TGPSGridFrame::testImageTempos()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return true;
    if (iotImage(*image)) {
        const TIoT_GPS gps = image->IoT_GPS();
        return testTempos(gps.tempoRefresh, 0, gps.tempoACQ);
    }
    return testTempos(image->MAJ() / 60, image->MAJMAX() / 60, image->ACQ());
}

bool TGPSGridFrame::testParams(bool byModif)
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return true;
    bool ok = true;
    if (iotImage(*image)) {
        std::unique_ptr<TPageContext> context;
        const bool vectorsShown = pageContext(context) && !host().modelOptions(image->softMode()).noVeskTX;
        if (vectorsShown) {
            for (int num = 0; num < 2; ++num)
                ok = TIotVectorRows::check(*this, trackingVector(num), *image, gpsVectorPrefix(num)) && ok;
            host().testRecipientsMessagesFields(this);
        }
        return ok;
    }
    if (host().featureFlag(TFeatureFlag::Tavrisseok)) {
        ok = !image->AffGPSposition() || image->validGPS();
        if (Grid->RowCount() == int(rowTable().size()))
            setCellError(gpsValueCol, rowOf("gps"), ok ? QString() : QStringLiteral("GPS : ") + getApplicationString(140),
                         !ok);
        // The display page shows the same position: it checks itself again.
        if (byModif)
            host().testDisplayPage();
        host().updateSaveAndProgEnabled(false);
    }
    return ok;
}

void TGPSGridFrame::testKitParams()
{
    if (FTesting)
        return;
    FTesting = true;
    testParams(true);
    // The message of a vector without transport is greyed and not checked,
    // but one the editor would refuse (a field whose condition no longer
    // holds) keeps its kit mark, so that it is never written back as is.
    if (TVorloE2P *image = host().currentImage(); image && Grid->RowCount() == int(rowTable().size()))
        for (int num = 0; num < 2; ++num)
            if (const int row = rowOf(gpsVectorPrefix(num) + "message");
                row >= 0 && trackingVector(num).get(*image).theType == Iot_t_disabled)
                checkKitCell(gpsValueCol, row);
    testImageTempos();
    updateGeofencingCommand();
    FTesting = false;
}

void TGPSGridFrame::writeBackPage()
{
    TVorloE2P *image = host().currentImage();
    if (!image || iotImage(*image))
        return;
    // The image holds seconds, the page whole minutes: a timer between two
    // minutes is stored as the minute shown.
    if (const quint16 maj = quint16(image->MAJ() / 60 * 60); image->MAJ() != maj)
        image->setMAJ(maj);
    if (const quint16 majMax = quint16(image->MAJMAX() / 60 * 60); image->MAJMAX() != majMax)
        image->setMAJMAX(majMax);
    // The zones are not in use on a model without geofencing: each write
    // erases any the image holds, which the technician could neither see
    // nor clear.
    if (host().modelOptions(image->softMode()).noGeofencing)
        for (int zone = 1; zone <= geofencingZonesMax(int(image->softMode())); ++zone)
            if (image->getNbrePtsGeofencing(zone) != 0)
                image->setNbrePtsGeofencing(zone, 0);
}

const char *TGPSGridFrame::writeBackNormalises() const
{
    return "every write-back stores MAJ and MAJMAX as the whole minutes shown and, without geofencing, erases the zones";
}

QString TGPSGridFrame::typedTimerHint()
{
    TVorloE2P *image = host().currentImage();
    const int row = ActiveCtrlCell.y();
    const TRowDef *def = row >= 0 && row < int(rowTable().size()) ? &rowTable()[size_t(row)] : nullptr;
    if (!FKitEditor || !image || !def || def->value.kind != TValueKind::Number)
        return QString();
    bool number = false;
    const int typed = textEditor->text().toInt(&number);
    const int value = number ? typed : 65535;
    const bool iot = iotImage(*image);
    const bool majMax = def->name == "majMax";
    const int maj = image->MAJ() / 60;
    bool ok = value >= def->value.range.min && value <= def->value.range.max;
    if (majMax && !iot)
        ok = ok && value >= maj;
    // The timer rule with the typed value in place of its own.
    if (iot) {
        const TIoT_GPS gps = image->IoT_GPS();
        testTempos(def->name == "iotRefresh" ? value : gps.tempoRefresh, 0,
                   def->name == "iotAcq" ? value : gps.tempoACQ);
    } else if (def->name == "maj" || majMax || def->name == "acq") {
        testTempos(def->name == "maj" ? value : maj, majMax ? value : image->MAJMAX() / 60,
                   def->name == "acq" ? value : image->ACQ());
    }
    if (ok)
        return QString();
    return formatText(getApplicationString(55), {qint64(def->value.range.min), qint64(def->value.range.max),
                                                 majMax ? QStringLiteral("+ (MAJMAX >= MAJ)") : QString(), QString()});
}

bool TGPSGridFrame::textEditorTextValidate()
{
    return TStringGridFrameWithIotMsgParams::textEditorTextValidate() && typedTimerHint().isEmpty();
}

void TGPSGridFrame::textEditorChange()
{
    if (!FKitEditor)
        return TStringGridFrameWithIotMsgParams::textEditorChange();
    showEditorVerdict(textEditor, typedTimerHint());
}

void TGPSGridFrame::hideActiveCtrl()
{
    const bool numberEditor = FKitEditor && ActiveCtrl() == textEditor;
    TStringGridFrameWithIotMsgParams::hideActiveCtrl();
    // The marks made while typing give way to the stored timers.
    if (numberEditor)
        testImageTempos();
}

void TGPSGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrameWithIotMsgParams::loadLanguage(fileName);
    waitLabel->setText(getApplicationString(74));
}

void TGPSGridFrame::getWithOutListForMultilanguage(QStringList *list)
{
    TStringGridFrameWithIotMsgParams::getWithOutListForMultilanguage(list);
    list->append(geofencingBtn->objectName());
    list->append(waitLabel->objectName());
}

void TGPSGridFrame::initStringlistForTextSearch(QStringList &list)
{
    TStringGridFrameWithIotMsgParams::initStringlistForTextSearch(list);
    if (geofencingOffered())
        list.append(geofencingBtn->text());
}

void TGPSGridFrame::setActivDisplaySearchingText(bool on)
{
    TStringGridFrameWithIotMsgParams::setActivDisplaySearchingText(on);
    const bool hit = on && isSearchHit(geofencingBtn->text());
    QFont font = geofencingBtn->font();
    font.setUnderline(hit);
    geofencingBtn->setFont(font);
    geofencingBtn->setStyleSheet(hit ? QStringLiteral("color: red;") : QString());
}

bool TGPSGridFrame::parseGeofencingZones(const QString &text, TGeofencingDatas &data)
{
    if (text.size() > maxZoneTextLength) {
        qCWarning(geofencingLog) << "zone text of" << text.size() << "characters refused";
        return false;
    }
    std::array<quint8, 3> counts{};
    std::array<TCoordsArray, 3> zones;
    const QStringList items = text.split(QLatin1Char(';'));
    for (int zone = 0; zone < 3 && zone < items.size(); ++zone) {
        const QString item = items[zone].trimmed();
        if (item.isEmpty())
            continue;
        QJsonParseError error{};
        const QJsonDocument json = QJsonDocument::fromJson(item.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !json.isArray()) {
            qCWarning(geofencingLog) << "zone" << zone + 1 << "is not a JSON array:" << item.left(80);
            return false;
        }
        // A coordinate that is not a number cannot be stored: the zone is
        // then stored without points.
        const auto coordinate = [](const QJsonArray &point, int i) {
            return i < point.size() && point[i].isDouble() ? float(point[i].toDouble())
                                                           : std::numeric_limits<float>::quiet_NaN();
        };
        for (const QJsonValue &element : json.array()) {
            if (!element.isArray())
                continue;
            const QJsonArray point = element.toArray();
            zones[zone].push_back({coordinate(point, 0), coordinate(point, 1)});
        }
        counts[zone] = quint8(std::min<std::size_t>(zones[zone].size(), 255));
    }
    data.NptsZone = counts;
    data.CoordTab = std::move(zones);
    return true;
}

bool TGPSGridFrame::setGeofencingData(const QString &APolygons)
{
    TVorloE2P *image = host().currentImage();
    if (!image || APolygons.size() <= 2)
        return false;
    TGeofencingDatas data = GeoData;
    if (data.NzonesMax == 0)
        data = GetGeofencingParams(*image, data.language);
    if (!parseGeofencingZones(APolygons, data))
        return false;
    GeoData = data;
    SetGeofencingParams(*image, GeoData);
    host().setPersoModified(true);
    return true;
}

bool TGPSGridFrame::writeMapPage(const QString &file, const QString &pluginFolder)
{
    // Lines 6 to 11 of the page: the map library, its drawing plug-in and
    // its place search, taken from the plug-in's folder.
    struct Library {
        int line;
        bool script;
        const char *name;
    };
    static constexpr Library libraries[] = {
        {6, false, "leaflet.css"},           {7, false, "leaflet-geoman.css"}, {8, true, "leaflet.js"},
        {9, true, "leaflet-geoman.min.js"}, {10, false, "Control.Geocoder.css"}, {11, true, "Control.Geocoder.js"},
    };
    QStringList lines = QString::fromUtf8(mapPageResource()).split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (lines.size() <= libraries[std::size(libraries) - 1].line) {
        qCWarning(geofencingLog) << "the map page is missing";
        return false;
    }
    for (const Library &library : libraries) {
        // A folder name may hold what an address or an attribute cannot.
        const QString address =
            QUrl::fromLocalFile(pluginFolder + QLatin1String(library.name)).toString(QUrl::FullyEncoded).toHtmlEscaped();
        lines[library.line] = library.script
                                  ? QStringLiteral("\t<script src=\"%1\"></script>").arg(address)
                                  : QStringLiteral("\t<link rel=\"stylesheet\" href=\"%1\"/>").arg(address);
    }
    if (!jov::services::writeSecretFile(file, lines.join(QStringLiteral("\r\n")).toUtf8())) {
        qCWarning(geofencingLog) << "the map page could not be written to" << file;
        return false;
    }
    return true;
}

void TGPSGridFrame::geofencingHandler()
{
    TVorloE2P *image = host().currentImage();
    if (!image || !mapPlugin::bound())
        return;
    // The program's private folder, made again should it have gone.
    const QString folder = jov::services::keyTempFolder();
    if (folder.isEmpty()) {
        qCWarning(geofencingLog) << "no private folder for the map page";
        return;
    }
    if (!host().browserInitialized()) {
        host().setMapFile(folder + QLatin1Char('/') + QLatin1String(geofencingMapFileName));
        mapPlugin::initialise();
        host().setBrowserInitialized(true);
    }
    if (!writeMapPage(host().mapFile(), browserPluginFolder))
        return;
    geofencingBtn->hide();
    waitLabel->setGeometry(Grid->geometry());
    Grid->hide();
    waitLabel->show();
    GeoData = GetGeofencingParams(*image, host().languageCode());
    QPointer<TGPSGridFrame> self(this);
    const bool shown = mapPlugin::showBrowser(
        QUrl::fromLocalFile(host().mapFile()).toString(QUrl::FullyEncoded), GeoData,
        [self](const QString &zones) {
            if (self)
                self->setGeofencingData(zones);
        },
        [self] {
            if (!self)
                return;
            self->browserClosed();
            self->host().setMainWindowShown(true);
        });
    if (!shown) {
        browserClosed();
        return;
    }
    host().setMainWindowShown(false);
}

void TGPSGridFrame::browserClosed()
{
    waitLabel->hide();
    Grid->show();
    initGrid();
}

void geofencingOnCurrentFrame(TStringGridFrame *currentFrame)
{
    if (auto *gps = qobject_cast<TGPSGridFrame *>(currentFrame))
        gps->geofencingHandler();
}

// The tracking message is drawn on one line, 10 pixels in; an empty one
// shows the editor's help text in grey, centred over both value columns.
bool TGPSGridFrame::drawTrackingMessage(int ACol, int ARow, QPainter &painter, const QRect &rect)
{
    TJOVStringGrid *grid = Grid;
    if ((ACol != gpsValueCol && ACol != gpsValueCol + 1) || isRowDisabled(ARow)
        || !grid->Cells(gpsValueCol, ARow).isEmpty())
        return TIotVectorRows::drawOneLineMessage(*this, ACol, ARow, painter, rect);
    // Both columns' area, seen from either of them.
    const int line = grid->GridLineWidth();
    const QRect area = ACol == gpsValueCol
                           ? QRect(rect.left(), rect.top(), rect.width() + line + grid->ColWidths(gpsValueCol + 1),
                                   rect.height())
                           : QRect(rect.left() - grid->ColWidths(gpsValueCol) - line, rect.top(),
                                   grid->ColWidths(gpsValueCol) + line + rect.width(), rect.height());
    painter.save();
    painter.setClipRect(mergedCellShare(rect, area));
    painter.fillRect(area, isCellInError(gpsValueCol, ARow) ? QColor(Qt::red) : getRowColor(ARow));
    QFont font = painter.font();
    font.setBold(false);
    font.setUnderline(false);
    painter.setFont(font);
    painter.setPen(Qt::gray);
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, getApplicationString(5));
    painter.restore();
    return true;
}
