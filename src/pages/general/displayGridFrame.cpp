/*
 * Shows and edits the display settings of a device image as a table of rows, each tying a label, a
 * getter and a setter to conditions and checks. buildRowTable declares the rows for the current
 * image's model, so it has to run again when that model changes: initGrid does so each time,
 * testParams when it finds another model. Edits reach the image through the row setters, except a
 * logo, which is packed straight into the image's bytes. Rows with special editors or pictures
 * carry select and draw hooks that lead back to the track bar, logo and drawing methods here.
 */
#include "pages/general/displayGridFrame.h"
#include "pages/general/generalShared.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/openDialog.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/base/headerPicture.h"
#include "pages/base/messageForm.h"
#include "pages/general/logoForm.h"
#include "pages/general/logosUtils.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"
#include "texts/typeTexts.h"

#include <QCursor>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>

#include <algorithm>
#include <array>
#include <functional>
#include <span>

using namespace jov::pages;

namespace {

using E = TVorloE2P;

// The Vesk model that shows no RSSI.
constexpr TSoftMode noRssiVeskModel = SMVorloVeskFAS;
// On this model, with the Tavrisseok feature on, the standby user-name row is exchanged for one
// that switches the GPS position.
constexpr TSoftMode gpsLabelModel = SMVorlo3r2;

// In whole seconds, like the limit from displayDelayMaximum; the two together form the delay row's
// range.
constexpr int delayMinimum = 5;
// setLanguageNames reads this many entries of visuArray, so it must not grow past that array.
constexpr int languageCount = 9;
// Compared with the editor's text at each change: three digits are marked, four are not marked by
// this test.
constexpr int lockCodeMinLength = 4;
// Lengths of the start texts and the user name.
constexpr int veskTextLength = 16;
constexpr int otherTextLength = 20;

// The pictures of the logo rows: a pager around its screen.
constexpr int veskPagerHeight = 72 + 48;
// The row is 4 pixels higher than this and the drawn case 4 lower: 88 gives a row of 92 and a case
// of 84 that starts 4 below the top, which leaves 4 free at the bottom.
constexpr int otherPagerHeight = 32 + 56;
// The least width; logoButtonIn widens the button for a longer caption.
constexpr int logoButtonWidth = 150;
constexpr int logoButtonHeight = 24;
// The Vesk keypad under the lock code's label: two rows of three keys.
constexpr int keypadKeyWidth = 24;
constexpr int keypadKeyHeight = 15;
constexpr int keypadGap = 4;
// Three keys and two gaps, 3 * 24 + 2 * 4 = 80; the height below comes to 2 * 15 + 4 = 34. The
// lock code's row height is worked out from that height, so a change of key size carries the row
// with it.
constexpr int keypadWidth = 3 * keypadKeyWidth + 2 * keypadGap;
constexpr int keypadHeight = 2 * keypadKeyHeight + keypadGap;

using jov::pages::general::mainColour;

// The index is the stored value: X 1 stores 0 and X 3 stores 2.
const std::array<const char *, 3> zoomTexts = {"X 1", "X 2", "X 3"};
// Here the stored value is the index plus one, so the text and the number in the image agree, from
// 1 to 15.
const std::array<const char *, 15> contrastTexts = {"1", "2",  "3",  "4",  "5",  "6",  "7", "8",
                                                    "9", "10", "11", "12", "13", "14", "15"};

using jov::pages::general::inModels;

using jov::pages::general::capability;

// A ticked cell that stands for a combination of flags: writing the value
// it shows changes nothing; a change runs the setter.
template <class G, class S>
TRowDef combinedRow(TLabel label, G get, S set)
{
    // The test matters because the setters touch flags that other rows share. With the operator
    // shown in the first start text, the user name's operator row reads off; writing that off
    // again through setOperatorName would clear AffGPRSoperator and untick the start text's row
    // too.
    return boolRow(label, get, [get, set](E &e, bool on) {
        if (get(e) != on)
            set(e, on);
    });
}

// A 16 x 11 flag for a display-language code (9 US POCSAG, 10 Swiss German
// POCSAG).
void drawFlag(QPainter &painter, const QRect &r, int code)
{
    // Each stripe is one pixel larger than its share, so that integer division leaves no gap.
    // Three upright stripes on 16 pixels start at 0, 5 and 10 and are 6 wide, which ends exactly
    // at the flag's edge; the next stripe paints over the overlap.
    const auto bands = [&](std::initializer_list<QColor> colours, bool vertical) {
        const int n = int(colours.size());
        int i = 0;
        for (const QColor &c : colours) {
            if (vertical)
                painter.fillRect(QRect(r.left() + i * r.width() / n, r.top(), r.width() / n + 1, r.height()), c);
            else
                painter.fillRect(QRect(r.left(), r.top() + i * r.height() / n, r.width(), r.height() / n + 1), c);
            ++i;
        }
    };
    // Two bars of 3 pixels on a plain field. The upright stands in the middle, or a third of the
    // width from the left (5 pixels on a flag of 16) when centred is false.
    const auto cross = [&](const QColor &field, const QColor &line, bool centred) {
        painter.fillRect(r, field);
        const int x = centred ? r.center().x() - 1 : r.left() + r.width() / 3;
        painter.fillRect(QRect(x, r.top(), 3, r.height()), line);
        painter.fillRect(QRect(r.left(), r.center().y() - 1, r.width(), 3), line);
    };
    switch (code) {
    case 0: cross(QColor(0, 36, 125), QColor(207, 20, 43), true); break;
    case 1: bands({QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)}, true); break;
    case 2: bands({QColor(170, 21, 27), QColor(241, 191, 0), QColor(170, 21, 27)}, false); break;
    case 3: bands({Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)}, false); break;
    case 4: bands({QColor(174, 28, 40), Qt::white, QColor(33, 70, 139)}, false); break;
    case 5: cross(QColor(200, 16, 46), Qt::white, false); break;
    case 6: bands({QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)}, true); break;
    case 7: bands({Qt::white, QColor(0, 93, 164), QColor(237, 28, 36)}, false); break;
    case 8: cross(QColor(0, 106, 167), QColor(254, 204, 0), false); break;
    case 9:
        bands({QColor(178, 34, 52), Qt::white, QColor(178, 34, 52), Qt::white, QColor(178, 34, 52)}, false);
        // Painted after the stripes, since it covers their upper left part: 8 x 6 pixels on a flag
        // of 16 x 11.
        painter.fillRect(QRect(r.left(), r.top(), r.width() / 2, r.height() / 2 + 1), QColor(60, 59, 110));
        break;
    case 10:
        painter.fillRect(r, QColor(218, 41, 28));
        painter.fillRect(QRect(r.center().x() - 1, r.top() + 2, 3, r.height() - 4), Qt::white);
        painter.fillRect(QRect(r.left() + 4, r.center().y() - 1, r.width() - 8, 3), Qt::white);
        break;
    default:
        // An unknown code leaves the cell as it is, without even the grey frame drawn below.
        return;
    }
    painter.setPen(QColor(120, 120, 120));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the
    // smaller rectangle: the frame stays inside the flag.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

// The keys 1 to 6 of the Vesk pagers' keypad, with which a lock code is typed.
void drawKeypad(QPainter &painter, const QRect &r)
{
    // The painter goes on to be used for the rest of the cell, so the font, pen, brush and
    // antialiasing set here are undone at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(10);
    painter.setFont(font);
    for (int k = 0; k < 6; ++k) {
        // The remainder gives the column and the quotient the row. Key 5 has k = 4, so column 1
        // and row 1, which puts it 28 pixels right of and 19 below the first key.
        const QRect key(r.left() + (k % 3) * (keypadKeyWidth + keypadGap), r.top() + (k / 3) * (keypadKeyHeight + keypadGap),
                        keypadKeyWidth, keypadKeyHeight);
        painter.setPen(QColor(40, 40, 40));
        painter.setBrush(QColor(70, 70, 76));
        painter.drawRoundedRect(key, 4, 4);
        painter.setPen(Qt::white);
        painter.drawText(key, Qt::AlignCenter, QString::number(k + 1));
    }
    painter.restore();
}

// A text field of the image as shown: up to its first zero byte (some
// layouts give the whole field, padding included).
template <class G>
auto shownText(G get)
{
    return [get](E &e) {
        // std::invoke lets the getter be a member function of the image or a lambda alike. A field
        // holding A, B, 0, 0 comes out as AB, and one without a zero byte comes out whole.
        const QByteArray text = std::invoke(get, e);
        const int end = text.indexOf('\0');
        return end < 0 ? text : text.left(end);
    };
}

} // namespace

// Mixes three light levels into one screen colour: the strongest light sets the brightness and the
// others keep their proportion to it. Levels 10, 5, 0 give a top of 10 * 255 / 90 + 218 = 246, and
// the second light, at 50 percent of the first, gets 123, so the colour is (246, 123, 0). Three
// zeros give no colour, which the caller shows as the not-ok picture.
std::optional<QColor> cradleMixColour(int red, int green, int blue)
{
    const std::array<int, 3> values = {red, green, blue};
    int largest = 0;
    // The strict comparison keeps the first of equal levels. An equal one later still gets 100
    // percent, so the result is the same.
    for (int i = 1; i < 3; ++i)
        if (values[i] > values[largest])
            largest = i;
    const int m = values[largest];
    if (m <= 0)
        return std::nullopt;
    // The constant part keeps weak mixes visible: level 1 already gives 220. From level 14 on the
    // sum passes 255 (39 + 218 = 257), which is why the result is cut to 255 at the end.
    const int top = m * 255 / 90 + 218;
    std::array<int, 3> mixed{};
    // The proportion is cut to a whole percent first, then applied to top. The division by m is
    // possible because a largest level of zero has already returned.
    for (int i = 0; i < 3; ++i)
        mixed[i] = i == largest ? top : top * (values[i] * 100 / m) / 100;
    return QColor(std::min(mixed[0], 255), std::min(mixed[1], 255), std::min(mixed[2], 255));
}

// The delay's upper limit in whole seconds. buildRowTable copies it into the row's range, so a
// table keeps the limit of the model it was built for until it is built again.
int displayDelayMaximum(TSoftMode model)
{
    return inSoftModeSet(iotModels, model) ? 65 : 90;
}

TDisplayGridFrame *TDisplayGridFrame::createDisplayGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TDisplayGridFrame>(host, owner);
}

TStringGridFrame *TDisplayGridFrame::createFrame(QWidget *owner)
{
    return createDisplayGridFrame(host(), owner);
}

bool TDisplayGridFrame::pageShown(const TPageContext &context) const
{
    return context.model != SMVorloButton;
}

void TDisplayGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    setObjectName(QStringLiteral("displayGridFrame"));
    doc_Ref = 8;
    labelsRightAligned = true;
    valuesCentred = true;
    // An empty text shows the editor's empty-entry text in grey.
    emptyTextsHinted = true;
    // Headers and sub-headers are framed in bold.
    titleLines = TTitleLines::frame;
    documentHelpBtn->hide();
    setTitle(getApplicationString(175));

    // A child of the viewport, so that it can lie over a value cell. It stays hidden until
    // showTrackBar places it, and its filled background covers the cell's own text.
    colorTrackBarPanel = new QFrame(Grid->viewport());
    colorTrackBarPanel->setObjectName(QStringLiteral("colorTrackBarPanel"));
    colorTrackBarPanel->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(colorTrackBarPanel);
    layout->setContentsMargins(2, 0, 2, 0);
    colorTrackBar = new QSlider(Qt::Horizontal, colorTrackBarPanel);
    colorTrackBar->setObjectName(QStringLiteral("colorTrackBar"));
    // One position is a step of ten percent; the position is the very number the image holds.
    colorTrackBar->setRange(0, 10);
    colorTrackBar->setPageStep(1);
    colorTrackBarText = new QLabel(colorTrackBarPanel);
    colorTrackBarText->setMinimumWidth(48);
    layout->addWidget(colorTrackBar, 1);
    layout->addWidget(colorTrackBarText);
    colorTrackBarPanel->hide();
    openLogoFileDialog = new TOpenDialog(this);
    openLogoFileDialog->setObjectName(QStringLiteral("openLogoFileDialog"));
    openLogoFileDialog->DefaultExt = QStringLiteral("bmp");
    openLogoFileDialog->Title = QStringLiteral("Ouvrir un fichier logo");

    // Both filters end in this page's eventFilter, which tells the slider's keys from the grid's
    // mouse by the watched object.
    colorTrackBar->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
    // Moving the slider only renews the text beside it; the image is written in hideActiveCtrl
    // when the track bar closes.
    connect(colorTrackBar, &QSlider::valueChanged, this, [this](int position) { trackBarMoved(position); });

    // The names come first, because the language list in the row table is made from them.
    setLanguageNames();
    buildRowTable();
}

bool TDisplayGridFrame::tavrisse() const
{
    // Asked of the host at every call, so setters and checks already in the table follow the flag.
    // Which standby row is used is settled when the table is built.
    return host().featureFlag(TFeatureFlag::Tavrisseok);
}

// The image's display languages, one own text for each position.
void TDisplayGridFrame::setLanguageNames()
{
    TVorloE2P *image = host().currentImage();
    const TLangueVisuHandlerArray languages = image ? image->langueVisuHandler() : TLangueVisuHandlerArray{};
    QStringList names;
    // Empty names are kept too, so that an entry's index remains the language's stored number.
    for (int i = 0; i < languageCount; ++i)
        names << shortStringToString(languages.visuArray[i]).trimmed();
    ownTexts = names;
}

// The custom logo (main or second): the pager with the logo of the image in
// the value cell, and under the label the button that loads a new one.
TRowDef TDisplayGridFrame::logoRow(bool isMain, bool vesk)
{
    // Only the main logo of a model that is not Vesk takes the low pager, which gives a row of 92
    // pixels instead of 124. drawLogoCell makes the same choice, and the two must agree for the
    // case to fit its row.
    const int pagerHeight = isMain && !vesk ? otherPagerHeight : veskPagerHeight;
    return named(isMain ? "logo" : "logo2", customRow(label::app(214))) | rowHeight{pagerHeight + 4}
           | enabledWhen{whenImage([isMain](E &e) { return isMain ? e.hasLogoInEEPROM() : e.hasLogo2InEEPROM(); })}
           // A logo is loaded by a click on the button under the label (the
           // click of the hand that the mouse shows over it), and by a click,
           // Space or Return on the logo itself, the cell the keys reach: the
           // logo is current after either.
           | onSelect{[this, isMain](int ACol, int ARow) {
                 if (!logoLoadAllowed(ARow))
                     return false;
                 if (ACol == 0) {
                     // The cursor's shape tells whether the mouse is over the button, since
                     // updateLogoCursor shows the hand only over an enabled one. The viewport's
                     // event filter also runs it at the press, before the grid sees the click, so
                     // the shape is fresh here.
                     if (Grid->viewport()->cursor().shape() != Qt::PointingHandCursor)
                         return false;
                     Grid->moveCurrentTo(kitValueCol(), ARow);
                 } else if (ACol != kitValueCol()) {
                     return false;
                 }
                 // Marks the row as busy for as long as the file dialog and the loading take:
                 // drawLogoButton greys this button, and logoLoadAllowed refuses both logos until
                 // the value is -1 again.
                 FLogoBusyRow = ARow;
                 Grid->viewport()->update();
                 loadLogoFile(isMain);
                 FLogoBusyRow = -1;
                 Grid->viewport()->update();
                 return true;
             }}
           | onDraw{[this, isMain, logo = paintedValue([this, isMain](QPainter &painter, const QRect &area, E &, int ARow) {
                         if (!isRowDisabled(ARow))
                             drawLogoCell(painter, area, isMain);
                     })](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
                 // The label cell is painted whole here, label at the top and button below it, and
                 // true reports it as done. The value cell goes to the logo hook, which paints
                 // nothing of its own on a disabled row.
                 if (ACol == 0) {
                     painter.fillRect(rect, colorFromBGR(Grid->FixedColor()));
                     painter.setPen(Qt::black);
                     painter.save();
                     setSearchHitStyle(painter, Grid->Cells(0, ARow));
                     painter.drawText(rect.adjusted(4, 4, -10, 0), Qt::AlignTop | Qt::AlignRight, Grid->Cells(0, ARow));
                     painter.restore();
                     drawLogoButton(painter, rect, ARow);
                     return true;
                 }
                 return logo(ACol, ARow, painter, rect, state);
             }};
}

void TDisplayGridFrame::buildRowTable()
{
    // Some things are fixed here from the current image: text lengths, the delay's range, row
    // heights and the form of the standby user-name row. The rest is left to conditions on the
    // page's context. Without an image the table is built for SMVorloWP.
    TVorloE2P *image = host().currentImage();
    const TSoftMode model = image ? image->softMode() : SMVorloWP;
    // Remembered so that testParams can tell when the table belongs to another model than the
    // image.
    FTableModel = model;
    const bool vesk = isVeskModel(model);
    const bool gpsLabel = model == gpsLabelModel && tavrisse();
    const int textLength = vesk ? veskTextLength : otherTextLength;
    // Both group headers are declared further down with opposite conditions. The logo rows have to
    // join the one that this model shows.
    const inGroup logoGroup(vesk ? "mainLogoGroup" : "logoGroup");

    const TCondition veskRows([](const TPageContext &c) { return isVeskModel(c.model); });
    const TCondition network = inModels(networkModels);
    const TCondition tavrisseOn([](const TPageContext &c) { return c.host.featureFlag(TFeatureFlag::Tavrisseok); });
    const TCondition language0 = whenImage([](E &e) { return e.langue() == 0; });
    const TCondition language3 = whenImage([](E &e) { return e.langue() == 3; });
    const TCondition usPocsag = capability(&E::hasUS_POCSAG);
    const TCondition swiss = inModels(swissPocsagModels);
    const TCondition lockCode = whenImage([](E &e) { return e.screenPINSize() > 0; });
    const TCondition twoLogos = whenImage([](E &e) { return e.logosDefined() > 1; });
    // Three demands: the feature is on, the model is not an ATMega one, and its noGPS option is
    // false.
    const TCondition gpsRow =
        tavrisseOn && !TCondition([](const TPageContext &c) { return isATMegaModel(c.model); })
        && whenOption(&TModesOptions::noGPS, false);

    const auto check = [](const char *name, int label, auto get, auto set) {
        return named(name, boolRow(label::app(label), get, set));
    };
    // A cradle light's brightness, edited with the track bar.
    const auto cradle = [&](const char *name, int label, int index) {
        // The image holds 0 to 10, which is shown as a percentage: 7 reads as 70 %. The index
        // picks the light, 0 to 2 for red, green and blue.
        return named(name, numberRow(
                               label::app(label), [index](E &e) { return e.getCradleBacklight(index); },
                               [index](E &e, quint8 v) { e.setCradleBacklight(index, v); }, {0, 100}, label::fixed("%"),
                               {0, 10}))
               | inGroup("cradleGroup") | shownWhen{veskRows}
               | onSelect{[this](int ACol, int ARow) {
                     // A click on the label arrives here too, through GridFixedCellClick, and must
                     // not open the track bar.
                     if (ACol != 1)
                         return false;
                     showTrackBar(ARow);
                     return true;
                 }};
    };
    // The GPS position is checked where it is shown: the user name's
    // replacement, or the standby screen's row on the GPS label model.
    const rowCheck gpsShown{[this](const TPageContext &c) {
        // An empty text means that the row passes. The message appears only if the feature is on,
        // the position is to be displayed and the image holds no valid one.
        return tavrisse() && c.image.AffGPSposition() && !c.image.validGPS() ? QStringLiteral("GPS : ") + getApplicationString(140)
                                                                              : QString();
    }};

    std::vector<TListItem> zoomItems, contrastItems, languageList;
    for (int i = 0; i < int(zoomTexts.size()); ++i)
        zoomItems.push_back({label::fixed(zoomTexts[i]), i});
    for (int i = 0; i < int(contrastTexts.size()); ++i)
        contrastItems.push_back({label::fixed(contrastTexts[i]), i + 1});
    // The position serves as label index and as stored value, so leaving out an empty name does
    // not shift the others: with position 4 empty, position 5 still stores 5.
    for (int i = 0; i < languageCount && i < ownTexts.size(); ++i)
        if (!ownTexts[i].isEmpty())
            languageList.push_back({label::own(i), i});

    // The operator's name replaces the first start text or the user name;
    // the GPS position replaces the user name and excludes the energy-saving
    // mode.
    auto setOperatorText = [](E &e, bool on) {
        // Two flags describe the operator's name: whether it is shown, and whether it stands in
        // for the user name. Ticking this row clears the second, which moves the name from the
        // user name to the first start text and unticks the other row.
        e.setAffGPRSoperator(on);
        if (on)
            e.setAffGPRSoperatorAsUserName(false);
    };
    auto setOperatorName = [](E &e, bool on) {
        // Both flags follow the tick. The GPS position has to give way, because it claims the same
        // user-name line.
        e.setAffGPRSoperator(on);
        e.setAffGPRSoperatorAsUserName(on);
        if (on)
            e.setAffGPSposition(false);
    };
    auto setGpsPosition = [](E &e, bool on) {
        e.setAffGPSposition(on);
        if (on) {
            // The operator is dropped only where it occupies the user name; one shown in the first
            // start text does not conflict and stays.
            if (e.AffGPRSoperatorAsUserName()) {
                e.setAffGPRSoperator(false);
                e.setAffGPRSoperatorAsUserName(false);
            }
            e.setEcomode(false);
        }
    };
    auto gpsPosition = [](E &e) { return e.AffGPSposition(); };
    // Made by a function rather than fixed, so that loadLanguage gets the text in the new language
    // without building the table again.
    const TLabel startText2 = label::made([](const TStringGridFrame &) { return formatText(getApplicationString(180), {qint64(2)}); });

    std::vector<TRowDef> rows = {
        named("zoom", listRow(label::app(189), &E::zoom, &E::setZoom, zoomItems)),
        named("contrast", listRow(label::app(190), &E::contraste, &E::setContraste, contrastItems))
            | listShaped{{.columns = 3, .height = 90}},
        named("delay",
              numberRow(
                  label::app(194), [](E &e) { return quint16(e.tempoRetourEnVeille() / 100); },
                  // Stored in hundredths of a second: the same whole seconds keep
                  // the hundredths the image holds.
                  [](E &e, quint16 seconds) {
                      // With 1234 stored the cell shows 12: writing 12 back leaves 1234, while
                      // writing 13 stores 1300.
                      if (e.tempoRetourEnVeille() / 100 != seconds)
                          e.setTempoRetourEnVeille(quint16(seconds * 100));
                  },
                  {delayMinimum, displayDelayMaximum(model)}, label::fixed("s")))
            // Its limits in the page check, with their unit.
            | rowCheck{[this](const TPageContext &c) {
                  // The row is looked up when the check runs, so the limits tested and quoted are
                  // those of the table in use: 5 and 90, or 5 and 65 for a model in iotModels.
                  const TValueDef &delay = rowDef("delay")->value;
                  return storedIsValid(delay, delay.getNumber(c.image, 0))
                             ? QString()
                             : formatText(getApplicationString(55),
                                          {qint64(delay.range.min), qint64(delay.range.max), QStringLiteral("s"), QString()});
              }},
        check("autoRotation", 148, &E::autoRotationDisplay, &E::setAutoRotationDisplay)
            | shownWhen{inModels(autoRotationModels)},
        // The name after its flag; the special alphabet's flag at the right.
        named("language", listRow(label::app(183), &E::langue, &E::setLangue, languageList))
            | onDraw{paintedValue([this](QPainter &painter, const QRect &area, E &e, int ARow) {
                  // The stored language is a position in the image's own list; visuIndex turns it
                  // into a flag code for drawFlag. A position past the end of that list gets no
                  // flag.
                  const int position = e.langue();
                  const TLangueVisuHandlerArray languages = e.langueVisuHandler();
                  const QRect flagRect(area.left() + 6, area.center().y() - 5, 16, 11);
                  if (position < int(languages.visuIndex.size()))
                      drawFlag(painter, flagRect, languages.visuIndex[position]);
                  painter.setPen(valueCellFlags(1, ARow) & 0x80 ? Qt::white : Qt::black);
                  painter.drawText(area.adjusted(28, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, Grid->Cells(1, ARow));
                  const QRect right(area.right() - 22, area.center().y() - 5, 16, 11);
                  // The alphabet flag counts only while its row is in view. A flag still set in an
                  // image whose model does not offer that alphabet is therefore not drawn.
                  if (position == 0 && e.US_POCSAG() && Grid->RowHeights(rowOf("usPocsag")) > 0)
                      drawFlag(painter, right, 9);
                  else if (position == 3 && e.CH_POCSAG() && Grid->RowHeights(rowOf("swissPocsag")) > 0)
                      drawFlag(painter, right, 10);
              })},
        named("pocsagAlphabets", groupRow(label::app(208))) | shownWhen{(language0 && usPocsag) || (language3 && swiss)},
        check("usPocsag", 184, &E::US_POCSAG, &E::setUS_POCSAG) | shownWhen{usPocsag && language0}
            | onDraw{alphabetFlag(9)},
        check("swissPocsag", 185, &E::CH_POCSAG, &E::setCH_POCSAG) | shownWhen{swiss && language3}
            | onDraw{alphabetFlag(10)},
        named("startText1Header",
              groupRow(label::made([](const TStringGridFrame &) { return formatText(getApplicationString(180), {qint64(1)}); }))),
        named("startText1", textRow(label::app(27), shownText(&E::startText), &E::setStartText, textLength)),
        named("startText1Operator",
              combinedRow(label::app(181), [](E &e) { return e.AffGPRSoperator() && !e.AffGPRSoperatorAsUserName(); },
                          setOperatorText))
            | shownWhen{network},
        named("startText2Header", groupRow(startText2)),
        named("startText2", textRow(startText2, shownText(&E::startText2), &E::setStartText2, textLength)),
        named("userNameHeader", groupRow(label::app(182))),
        named("userName", textRow(label::app(27), shownText(&E::userName), &E::setUserName, textLength)),
        named("userNameOperator",
              combinedRow(label::app(181), [](E &e) { return e.AffGPRSoperator() && e.AffGPRSoperatorAsUserName(); },
                          setOperatorName))
            | shownWhen{network},
        named("userNameGps", combinedRow(label::app(303), gpsPosition, setGpsPosition)) | shownWhen{gpsRow}
            | (gpsLabel ? rowCheck{} : gpsShown),
        named("backlightGroup", groupRow(label::app(15))) | startsFolded{},
        named("backlightColour", numberRow(label::app(186), &E::backLightColor, &E::setBackLightColor, {0, 7}))
            | inGroup("backlightGroup") | shownWhen{capability(&E::hasColoredBacklight)}
            // Chosen in the colour list, shown as its colour.
            | onSelect{[this](int ACol, int ARow) {
                  TVorloE2P *e = host().currentImage();
                  if (ACol != 1 || !backLightColorsListBox)
                      return false;
                  // The colours 1..7 (no "none"), the stored colour chosen.
                  openColourList(ACol, ARow, e ? int(e->backLightColor()) : -1, 1, noOkImage, {.widthCols = 0, .minWidth = 52});
                  return true;
              }}
            | onDraw{paintedValue([this](QPainter &painter, const QRect &area, E &e, int) {
                  // 0 and numbers beyond ledColors have no colour to show and get the not-ok
                  // picture. The list offers only 1 to 7, so 0 can be seen here but not chosen.
                  const int colour = int(e.backLightColor());
                  if (colour > 0 && colour < int(ledColors.size()))
                      fillColourCell(painter, area, colour);
                  else
                      drawNoOk(painter, area);
              })},
        check("backlightKeys", 187, &E::ligthOnKbd, &E::setLigthOnKbd) | inGroup("backlightGroup"),
        check("backlightMenu", 47, &E::validationMenuKbdBacklight, &E::setValidationMenuKbdBacklight)
            | inGroup("backlightGroup"),
        named("backlightMessages", boolRow(label::made([](const TStringGridFrame &) { return typeIdentTexts[1]; }),
                                           &E::ligthOnMsg, &E::setLigthOnMsg))
            | inGroup("backlightGroup"),
        named("cradleGroup", groupRow(label::app(188))) | startsFolded{} | shownWhen{veskRows},
        cradle("cradleRed", 191, 0),
        cradle("cradleGreen", 192, 1),
        cradle("cradleBlue", 193, 2),
        // The colour the three lights mix.
        named("cradleResult", customRow(label::app(209))) | inGroup("cradleGroup") | shownWhen{veskRows}
            | onDraw{paintedValue([this](QPainter &painter, const QRect &area, E &e, int) {
                  // Read again at each drawing, so the cell follows the three rows above it.
                  const std::optional<QColor> mix =
                      cradleMixColour(e.getCradleBacklight(0), e.getCradleBacklight(1), e.getCradleBacklight(2));
                  if (mix)
                      painter.fillRect(area.adjusted(1, 1, -1, -1), *mix);
                  else
                      drawNoOk(painter, area);
              })},
        named("standbyGroup", groupRow(label::app(195))),
        named("ecoMode", combinedRow(
                             label::app(196), [](E &e) { return e.ecomode() && !e.AffGPSposition(); },
                             [](E &e, bool on) {
                                 // The row reads as unticked while the GPS position is on, even if
                                 // the image has the energy-saving flag set. Ticking it then
                                 // removes the GPS position, while unticking leaves that flag
                                 // alone.
                                 e.setEcomode(on);
                                 if (on)
                                     e.setAffGPSposition(false);
                             }))
            | inGroup("standbyGroup"),
        check("clock", 197, &E::horlogeEnVeille, &E::setHorlogeEnVeille) | inGroup("standbyGroup"),
        check("battery", 198, &E::battEnVeille, &E::setBattEnVeille) | inGroup("standbyGroup"),
        (gpsLabel ? named("standbyUserName", combinedRow(label::app(305), gpsPosition, setGpsPosition)) | gpsShown
                  : check("standbyUserName", 182, &E::affStdbyUserName, &E::setAffStdbyUserName))
            | inGroup("standbyGroup") | shownWhen{tavrisseOn || !onModels({SMVorlo3r2})},
        check("unreadMsg", 199, &E::affUnreadMsg, &E::setAffUnreadMsg) | inGroup("standbyGroup")
            | shownWhen{!inModels(noUnreadMsgModels)},
        named("dateTimeGroup", groupRow(label::app(200))) | startsFolded{},
        named("dateFormat", listRow(label::app(201), &E::formatDateDDMM, &E::setFormatDateDDMM,
                                    {{label::app(212), 1}, {label::app(213), 0}}))
            | inGroup("dateTimeGroup"),
        named("timeFormat", listRow(label::app(202), &E::formatHeure24, &E::setFormatHeure24,
                                    {{label::fixed("24 h"), 1}, {label::fixed("12 h"), 0}}))
            | inGroup("dateTimeGroup"),
        named("messagesGroup", groupRow(label::app(203))) | startsFolded{},
        check("wordWrap", 204, &E::autoWordWrapMsg, &E::setAutoWordWrapMsg) | inGroup("messagesGroup"),
        check("messageVector", 205, &E::viewMessageVector, &E::setViewMessageVector) | inGroup("messagesGroup")
            | shownWhen{network},
        check("rssi", 206, &E::viewRSSIonMsg, &E::setViewRSSIonMsg) | inGroup("messagesGroup")
            | shownWhen{veskRows && !onModels({noRssiVeskModel})},
        named("smsSender",
              listRow(
                  label::app(249),
                  [](E &e) { return quint8(e.affSmsSenderAtStart() ? 1 : e.affSmsSenderAtEnd() ? 2 : 0); },
                  // "At the start" sets both bits of the sender flag, "at the end"
                  // one of them: the flag that is cleared goes first.
                  [](E &e, quint8 where) {
                      // 0 is no sender, 1 at the start, 2 at the end. Clearing the end flag after
                      // setting the start flag would take away a bit that the start needs.
                      if (where == 1) {
                          e.setAffSmsSenderAtEnd(false);
                          e.setAffSmsSenderAtStart(true);
                      } else {
                          // Covers 0 and 2 alike: the start flag goes first, then the end flag is
                          // set for 2 and cleared for 0.
                          e.setAffSmsSenderAtStart(false);
                          e.setAffSmsSenderAtEnd(where == 2);
                      }
                  },
                  {{label::app(12), 0}, {label::app(176), 1}, {label::app(177), 2}}))
            | inGroup("messagesGroup") | shownWhen{capability(&E::canAffSmsSender)},
        named("lockGroup", groupRow(label::app(366))) | startsFolded{} | shownWhen{lockCode},
        // The code's keys are stored one a byte, up to the first 0.
        named("lockCode",
              textRow(
                  label::made([](const TStringGridFrame &page) {
                      TVorloE2P *e = page.host().currentImage();
                      return formatText(getApplicationString(367), {getApplicationString(5), qint64(e ? e->screenPINSize() : 6)});
                  }),
                  [](E &e) {
                      // Keys 3, 1, 4, 0 read as 314. A stored value above 9 appears as a question
                      // mark, so that the places after it keep their position.
                      QString digits;
                      for (int i = 0; i < e.screenPINSize(); ++i) {
                          const quint8 key = e.getScreenCode(i);
                          if (key == 0)
                              break;
                          digits += key <= 9 ? QChar(u'0' + key) : QChar(u'?');
                      }
                      return digits;
                  },
                  [](E &e, const QString &digits) {
                      // All places are cleared first, so a shorter code leaves no tail of the old
                      // one: 31 written over 3, 1, 4, 2 gives 3, 1, 0, 0.
                      for (int i = 0; i < e.screenPINSize(); ++i)
                          e.setScreenCode(i, 0);
                      for (int i = 0; i < std::min<int>(digits.size(), e.screenPINSize()); ++i) {
                          // Since 0 marks the end, a 0 or a character that is no digit ends the
                          // code. The question mark from the getter comes out as 15, so 12?4
                          // stores only 1 and 2.
                          const int key = digits[i].unicode() - u'0';
                          if (key <= 0 || key > 9)
                              break;
                          e.setScreenCode(i, quint8(key));
                      }
                  },
                  image ? image->screenPINSize() : 6, TCharCheck::Digits))
            | inGroup("lockGroup") | shownWhen{lockCode}
            | rowHeight{vesk ? Grid->DefaultRowHeight() + keypadHeight + 6 : 0}
            | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
                  TVorloE2P *e = host().currentImage();
                  // Only Vesk models have the taller row that leaves room for the keypad; on
                  // others the label is drawn as usual.
                  if (ACol == 0 && e && isVeskModel(e->softMode())) {
                      // The label on the first line, the keypad under it.
                      painter.fillRect(rect, colorFromBGR(Grid->FixedColor()));
                      painter.setPen(Qt::black);
                      painter.save();
                      setSearchHitStyle(painter, Grid->Cells(0, ARow));
                      // As high as an ordinary row, so that the label stays level with its usual
                      // place while the keypad fills the extra height. Both keep a margin of about
                      // 10 pixels at the right.
                      const QRect line(rect.left() + 4, rect.top(), rect.width() - 14, Grid->DefaultRowHeight());
                      painter.drawText(line, Qt::AlignVCenter | Qt::AlignRight, Grid->Cells(0, ARow));
                      painter.restore();
                      drawKeypad(painter, QRect(rect.right() - 10 - keypadWidth, line.bottom() + 3, keypadWidth, keypadHeight));
                      Grid->drawLeftBoldLine(rect);
                      return true;
                  }
                  // Label cells and cells that hold a code are left to the ordinary drawing.
                  if (ACol != 1 || !Grid->Cells(1, ARow).isEmpty())
                      return false;
                  // No code: the not-ok picture.
                  QRect area = rect;
                  int merge = -1;
                  // The cell's ground is drawn first, because the picture is laid over it.
                  GridDrawUnfixedCell(ACol, ARow, area, state, merge, valueCellFlags(ACol, ARow));
                  drawNoOk(painter, area);
                  return true;
              }},
        named("logoGroup", groupRow(label::app(207))) | startsFolded{} | shownWhen{!veskRows},
        named("mainLogoGroup", groupRow(label::app(210))) | startsFolded{} | shownWhen{veskRows},
        named("keepLogo", combinedRow(label::app(92), [](E &e) { return !e.hasLogoInEEPROM(); },
                                      [](E &e, bool keep) { e.setHasLogoInEEPROM(!keep); }))
            | logoGroup,
        logoRow(true, vesk) | logoGroup,
        named("logo2Group", groupRow(label::app(211))) | startsFolded{} | shownWhen{twoLogos},
        named("keepLogo2", combinedRow(label::app(92), [](E &e) { return !e.hasLogo2InEEPROM(); },
                                       [](E &e, bool keep) { e.setHasLogo2InEEPROM(!keep); }))
            | inGroup("logo2Group") | shownWhen{twoLogos},
        logoRow(false, vesk) | inGroup("logo2Group") | shownWhen{twoLogos},
    };
    // Without the GPS-position plug-in every write clears the GPS position.
    for (TRowDef &row : rows) {
        // The old setter is copied into the new one before being replaced; calling it through the
        // row instead would make the new setter call itself. The clearing comes after the write,
        // so even a tick on the GPS row does not last while the feature is off.
        if (row.value.setNumber)
            row.value.setNumber = [this, set = row.value.setNumber](E &e, int i, std::int64_t v) {
                set(e, i, v);
                clearGpsPositionWithoutPlugin(e);
            };
        if (row.value.setText)
            row.value.setText = [this, set = row.value.setText](E &e, int i, const QString &text) {
                set(e, i, text);
                clearGpsPositionWithoutPlugin(e);
            };
    }
    setRowTable(std::move(rows));
}

// Every path that changes the image has to end here: the wrapped setters do, and loadLogoFromFile
// calls it itself because it writes no row value. With the feature on it leaves the image alone.
void TDisplayGridFrame::clearGpsPositionWithoutPlugin(TVorloE2P &image) const
{
    if (!tavrisse())
        image.setAffGPSposition(false);
}

void TDisplayGridFrame::initGrid()
{
    // The names and the table are renewed before the base class sets up the grid, so that it works
    // with rows made for the current image.
    setLanguageNames();
    buildRowTable();
    TStringGridFrame::initGrid();
    // Labels and values; each number carries its unit in its cell.
    Grid->setColWidths(0, 340);
    Grid->setColWidths(1, 210);
    // Not above 0, so GridDrawCell leaves the third column out of the header bars.
    Grid->setColWidths(2, -1);
}

void TDisplayGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    setTitle(getApplicationString(175));
    // The row table stays as it is and only its labels are read again. They are written to the
    // grid just when it has one row for each table row, as otherwise a label could land beside
    // another row's value.
    setLanguageNames();
    if (Grid->RowCount() == int(rowTable().size()))
        for (int r = 0; r < Grid->RowCount(); ++r)
            Grid->setCells(0, r, labelText(rowTable()[r].label));
}

// --------------------------------------------------------------- checks

bool TDisplayGridFrame::testParams(bool byModif)
{
    // Without an image there is nothing to check, and the page counts as right.
    TVorloE2P *image = host().currentImage();
    if (!image)
        return true;
    // The limits are the image's model's, also before the page shows it.
    if (image->softMode() != FTableModel) {
        setLanguageNames();
        buildRowTable();
    }
    // The delay's limits and the GPS position are their rows' own checks.
    const bool ok = checkDeclaredRows();
    // The GPS page shows the same position: it checks itself again.
    if (tavrisse() && byModif)
        host().testGPSPage();
    // Comes after the checks, the GPS page's included, so that the buttons are updated once their
    // results are known.
    host().updateSaveAndProgEnabled(false);
    return ok;
}

void TDisplayGridFrame::testKitParams()
{
    // Passing true makes the GPS page check itself as well while the feature is on.
    testParams(true);
}

// --------------------------------------------------------------- editing

// The track bar and the colour list are editors of their rows.
bool TDisplayGridFrame::kitEditorAccepts()
{
    // Visibility is the test for both: an editor that has already been hidden has nothing more to
    // store. Other editors are judged by the base class.
    if (ActiveCtrl() == colorTrackBarPanel)
        return colorTrackBarPanel->isVisible();
    // No colour chosen where none is stored (0): closing it stores nothing.
    if (backLightColorsListBox && ActiveCtrl() == backLightColorsListBox)
        return backLightColorsListBox->isVisible();
    return TStringGridFrame::kitEditorAccepts();
}

bool TDisplayGridFrame::logoLoadAllowed(int row) const
{
    // The last test looks at either logo: while one is loading, the other cannot be started,
    // although its button is not greyed.
    return Grid->RowHeights(row) > 0 && !isRowDisabled(row) && FLogoBusyRow < 0;
}

// A label cell belongs to its row where the row has its own editor (the
// logo button under the logo's label).
void TDisplayGridFrame::GridFixedCellClick(int ACol, int ARow)
{
    // A select hook therefore also gets clicks in column 0 and has to test the column itself. The
    // cradle and backlight hooks refuse it; the logo hooks use it for their button.
    TStringGridFrame::GridFixedCellClick(ACol, ARow);
    if (ACol == 0 && ARow >= 0 && ARow < int(rowTable().size()) && rowTable()[ARow].hooks.select)
        rowTable()[ARow].hooks.select(ACol, ARow);
}

void TDisplayGridFrame::showTrackBar(int row)
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    // At least 120 pixels wide, so that slider and text stay usable over a narrow column.
    colorTrackBarPanel->resize(std::max(Grid->ColWidths(1), 120), Grid->DefaultRowHeight());
    showACtrlOnGrid(colorTrackBarPanel, 1, row, 1, row, QString());
    // The slider is set to the stored value without its signal, so the text is renewed by hand
    // afterwards. The focus comes last and brings the keys to eventFilter.
    const QSignalBlocker block(colorTrackBar);
    const TValueDef *def = kitValueAt(1, row);
    colorTrackBar->setValue(def ? int(def->getNumber(*image, 0)) : 0);
    updateColorTrackBarText();
    colorTrackBar->setFocus();
}

// The track bar closes on Enter, Page Up, Page Down, Up and Down, storing
// where it stands; Escape closes it storing nothing.
bool TDisplayGridFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Only the cursor is brought up to date; the event still goes on to the grid.
    if (watched == Grid->viewport()
        && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress))
        updateLogoCursor(static_cast<QMouseEvent *>(event)->position().toPoint());
    if (watched == colorTrackBar && event->type() == QEvent::KeyPress) {
        // Returning true keeps these keys from moving the slider, which would otherwise change the
        // value just before closing. Left and Right are not listed and still move it.
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Escape:
            escapeActiveCtrl();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Closing stores the position; then the grid gets the focus back, so that the arrow
            // keys move between cells again.
            hideActiveCtrl();
            Grid->setFocus();
            return true;
        default:
            break;
        }
    }
    return TStringGridFrame::eventFilter(watched, event);
}

void TDisplayGridFrame::updateColorTrackBarText()
{
    // Position 7 reads as 70 %.
    colorTrackBarText->setText(QString::number(colorTrackBar->value() * 10) + QStringLiteral(" %  "));
}

void TDisplayGridFrame::trackBarMoved(int)
{
    updateColorTrackBarText();
}

// The track bar stores where it stands as it closes, unless Escape hid it
// first; where it opened stores nothing.
void TDisplayGridFrame::hideActiveCtrl()
{
    // Position, row and definition are read while the track bar is still open. It is hidden before
    // anything is written: should the write lead back here, the panel is no longer visible and
    // nothing is stored twice.
    if (ActiveCtrl() == colorTrackBarPanel && colorTrackBarPanel->isVisible()) {
        const int row = ActiveCtrlCell.y();
        const TValueDef *def = kitValueAt(1, row);
        TVorloE2P *image = host().currentImage();
        const int position = colorTrackBar->value();
        colorTrackBarPanel->hide();
        // A position equal to the stored value is not written, so opening and closing the track
        // bar leaves the image unchanged.
        if (def && image && position != int(def->getNumber(*image, 0))) {
            // The cell gets its text before writeKitCell runs on it; kitValueWritten follows only
            // when that write succeeds.
            Grid->setCells(1, row, cellTextOfStored(*def, position, *this));
            if (writeKitCell(1, row))
                kitValueWritten();
        }
        Grid->viewport()->update();
    }
    TStringGridFrame::hideActiveCtrl();
}

bool TDisplayGridFrame::textEditorCharValidate(QChar c)
{
    // The lock code is typed on the pager's keys 1 to 6.
    if (ActiveCtrlCell == QPoint(1, rowOf("lockCode")) && ActiveCtrl() == textEditor)
        return c >= u'1' && c <= u'6';
    return TStringGridFrame::textEditorCharValidate(c);
}

void TDisplayGridFrame::textEditorChange()
{
    // The base class judges the text first, so this mark for a short code has the last word. An
    // empty text is short too and gets marked.
    TStringGridFrame::textEditorChange();
    if (ActiveCtrlCell == QPoint(1, rowOf("lockCode")) && ActiveCtrl() == textEditor
        && textEditor->text().size() < lockCodeMinLength)
        markEditor(textEditor, false);
}

// ------------------------------------------------------------------ logos

void TDisplayGridFrame::loadLogoFile(bool isMain)
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    // One dialog serves both logos, so they share the folder it opens in.
    TOpenDialog &dialog = *openLogoFileDialog;
    dialog.Filter = getApplicationString(94) + QStringLiteral("|*.BMP");
    dialog.FileName = QStringLiteral("*.") + dialog.DefaultExt;
    dialog.Title = getApplicationString(95);
    if (dialog.InitialDir.isEmpty())
        dialog.InitialDir = readModeCustomPath(image->softMode(), getPersonalFolder());
    // Cancelling forgets the folder, and the next opening starts from the model's default path
    // again. A chosen file makes its own folder the next start, even if loading it then fails.
    if (!dialog.Execute(this)) {
        dialog.InitialDir.clear();
        return;
    }
    dialog.InitialDir = QFileInfo(dialog.FileName).absolutePath();
    loadLogoFromFile(dialog.FileName, isMain);
}

bool TDisplayGridFrame::loadLogoFromFile(const QString &fileName, bool isMain)
{
    // True comes back only once the logo is in the image. A missing image, a bitmap that does not
    // load, or an area that packLogoArea refuses gives false, and no change is announced.
    TVorloE2P *image = host().currentImage();
    if (!image)
        return false;
    const TlogoShape shape = isMain ? TlogoShape{image->logoE2P_width(), image->logoE2P_lines()}
                                    : TlogoShape{image->logo2E2P_width(), image->logo2E2P_lines()};
    const quint32 start = isMain ? image->logoE2P_adr() : image->logo2E2P_adr();
    QImage bitmap;
    const int result = loadLogoBitmap(fileName, shape.width, shape.height(), true, bitmap);
    if (result != lbOk) {
        showLogoBitmapError(result, fileName, shape.width, shape.height());
        return false;
    }
    auto &bytes = image->bytes();
    // The span covers the whole image and start is the logo's offset in it, so the packing knows
    // where the image ends.
    if (!packLogoArea(bitmap, shape, std::span<quint8>(bytes.data(), bytes.size()), start))
        return false;
    // The bytes were written past the row setters, so what those do after a write is done by hand
    // here.
    clearGpsPositionWithoutPlugin(*image);
    kitValueWritten();
    Grid->viewport()->update();
    return true;
}

// ---------------------------------------------------------------- drawing

void TDisplayGridFrame::drawLogoCell(QPainter &painter, const QRect &rect, bool isMain)
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    // The second logo always uses the high case, as in logoRow.
    const bool vesk = isVeskModel(image->softMode()) || !isMain;
    const TlogoShape shape = isMain ? TlogoShape{image->logoE2P_width(), image->logoE2P_lines()}
                                    : TlogoShape{image->logo2E2P_width(), image->logo2E2P_lines()};
    const quint32 start = isMain ? image->logoE2P_adr() : image->logo2E2P_adr();
    // The pager: a dark case around a light screen that fits the logo.
    const int screenW = std::max(shape.width, 96) + 8;
    // Eight more than the logo, 4 on each side. A logo of 84 columns still gets a screen of 96 + 8
    // = 104 and a case of 128.
    const int screenH = shape.height() + 8;
    const int pagerH = (vesk ? veskPagerHeight : otherPagerHeight) - 4;
    const int pagerW = screenW + 24;
    const QRect pager(rect.center().x() - pagerW / 2, rect.top() + 4, pagerW, pagerH);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 64));
    painter.drawRoundedRect(pager, 10, 10);
    const QRect screen(pager.center().x() - screenW / 2, pager.top() + 10, screenW, screenH);
    painter.setBrush(QColor(214, 226, 200));
    painter.drawRect(screen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QImage logo;
    const auto &bytes = image->bytes();
    // A shape that is not valid, or an area that cannot be unpacked, leaves the pager with an
    // empty screen.
    if (shape.valid() && unpackLogoArea(std::span<const quint8>(bytes.data(), bytes.size()), start, shape, logo))
        painter.drawImage(screen.center().x() - shape.width / 2, screen.top() + 4, logo);
}

QString TDisplayGridFrame::logoButtonCaption(int row) const
{
    // An empty caption means no button, both for cellButton and for drawLogoButton. With a single
    // logo only the main row has one, under a caption of its own; with two, each row names its
    // logo.
    TVorloE2P *image = host().currentImage();
    const bool isMain = row == rowOf("logo");
    if (!isMain && row != rowOf("logo2"))
        return {};
    const bool two = image && image->logosDefined() > 1;
    return !two ? (isMain ? getApplicationString(89) : QString()) : getApplicationString(isMain ? 90 : 91);
}

// Centred in the label cell below the label, as wide as its caption needs.
QRect TDisplayGridFrame::logoButtonIn(const QRect &cell, const QString &caption) const
{
    constexpr int labelBand = 20;
    constexpr int captionPadding = 12;
    // Drawing and mouse test both take their rectangle from here, so the button reacts where it is
    // seen. A caption of 120 pixels needs 144 and gets the least width of 150; one of 140 gets
    // 164.
    const int width = std::max(logoButtonWidth, QFontMetrics(Grid->font()).horizontalAdvance(caption) + 2 * captionPadding);
    const QRect below = cell.adjusted(0, labelBand, 0, 0);
    return QRect(below.center().x() - width / 2, below.center().y() - logoButtonHeight / 2, width, logoButtonHeight);
}

TStringGridFrame::TCellButton TDisplayGridFrame::cellButton(int ACol, int ARow) const
{
    // Takes any cell, also the -1 that updateLogoCursor starts from. Rows without height are
    // folded or left out and have no button.
    if (ACol != 0 || ARow < 0 || ARow >= Grid->RowCount() || Grid->RowHeights(ARow) <= 0)
        return {};
    const QString caption = logoButtonCaption(ARow);
    if (caption.isEmpty())
        return {};
    // A button that cannot be used now still has its rectangle but is reported as not enabled, so
    // it gets no hand.
    return {logoButtonIn(Grid->CellRect(ACol, ARow), caption), logoLoadAllowed(ARow)};
}

void TDisplayGridFrame::updateLogoCursor(const QPoint &pos)
{
    // The shape set here is also what the logo row's select hook reads to recognise a click on the
    // button. Only the hand is taken back, so a cursor of another shape is left as it is.
    int c = -1, r = -1;
    Grid->MouseToCell(pos.x(), pos.y(), c, r);
    const TCellButton button = cellButton(c, r);
    const bool hand = button.enabled && button.rect.contains(pos);
    QWidget *viewport = Grid->viewport();
    if (hand)
        viewport->setCursor(Qt::PointingHandCursor);
    else if (viewport->cursor().shape() == Qt::PointingHandCursor)
        viewport->unsetCursor();
}

void TDisplayGridFrame::drawLogoButton(QPainter &painter, const QRect &cell, int row)
{
    const QString caption = logoButtonCaption(row);
    if (caption.isEmpty())
        return;
    const QRect button = logoButtonIn(cell, caption);
    // Greyed while its own logo loads, and while its logo is not the
    // page's to change; the other logo's button keeps its face meanwhile.
    const bool enabled = FLogoBusyRow != row && Grid->RowHeights(row) > 0 && !isRowDisabled(row);
    // The caller goes on with the same painter, so font, pen and brush are put back.
    painter.save();
    painter.setFont(Grid->font());
    painter.setPen(QColor(120, 120, 120));
    painter.setBrush(enabled ? QColor(235, 235, 235) : colorFromBGR(FDisabledColor));
    painter.drawRoundedRect(button, 4, 4);
    painter.setPen(enabled ? Qt::black : Qt::gray);
    painter.drawText(button, Qt::AlignCenter, caption);
    painter.restore();
}

TDisplayGridFrame::TDrawHook TDisplayGridFrame::paintedValue(std::function<void(QPainter &, const QRect &, TVorloE2P &, int)> paint)
{
    // Wraps a row's own picture into a draw hook: the normal cell is drawn first, then paint adds
    // to it in the area that is left. Label cells, and a page without an image, return false, so
    // paint can rely on having an image.
    return [this, paint](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
        TVorloE2P *image = host().currentImage();
        if (ACol != 1 || !image)
            return false;
        QRect area = rect;
        int merge = -1;
        GridDrawUnfixedCell(ACol, ARow, area, state, merge, valueCellFlags(ACol, ARow));
        paint(painter, area, *image, ARow);
        return true;
    };
}

void TDisplayGridFrame::drawNoOk(QPainter &painter, const QRect &area) const
{
    painter.drawPixmap(area.center().x() - noOkImage.width() / 2, area.center().y() - noOkImage.height() / 2, noOkImage);
}

// A special POCSAG alphabet's check, followed by its flag when ticked.
TDisplayGridFrame::TDrawHook TDisplayGridFrame::alphabetFlag(int flag)
{
    return [this, flag](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
        if (ACol != 1)
            return false;
        QRect area = rect;
        int merge = -1;
        GridDrawUnfixedCell(ACol, ARow, area, state, merge, valueCellFlags(ACol, ARow));
        // A ticked cell holds a text and an unticked one is empty. The flag starts 14 pixels right
        // of the middle, beside the tick.
        if (!Grid->Cells(1, ARow).isEmpty())
            drawFlag(painter, QRect(rect.center().x() + 14, rect.center().y() - 5, 16, 11), flag);
        return true;
    };
}

// Headers and sub-headers: one bar over the whole row (each cell paints its
// share), white bold text on the main colour (red when marked), and at the
// right end of a folding group's bar its arrow. The other cells are their
// rows'.
void TDisplayGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    // A header is recognised by its table row. If grid and table differ in their number of rows,
    // the index cannot be relied on, and the cell is drawn as an ordinary one.
    const TRowDef *def = ARow >= 0 && ARow < int(rowTable().size()) ? &rowTable()[ARow] : nullptr;
    if (!host().currentImage() || !def || Grid->RowCount() != int(rowTable().size())
        || def->value.kind != TValueKind::Group) {
        TUnitCells::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    // The bar joins all columns that have a width. Each cell draws the complete bar and text, but
    // the clip below lets through only its own part, so the text runs on across the column
    // borders.
    QRect bar = Grid->CellRect(0, ARow);
    for (int c = 1; c < Grid->ColCount(); ++c)
        if (Grid->ColWidths(c) > 0)
            bar |= Grid->CellRect(c, ARow);
    if (bar.isEmpty())
        bar = rect;
    painter.save();
    painter.setClipRect(mergedCellShare(rect, bar));
    // Red too while a row of its group is marked (a header row itself is
    // never enabled).
    const bool marked = (isRowMarked(ARow) && !isRowDisabled(ARow)) || groupHoldsMark(ARow);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // A search hit: on sky blue, underlined in red unless marked.
    const bool hit = setSearchHitStyle(painter, Grid->Cells(0, ARow), marked);
    // A mark outranks a search hit, and a hit outranks the main colour.
    const QColor ground = marked ? colorFromBGR(clRed) : hit ? searchHitBackground() : colorFromBGR(mainColour);
    painter.fillRect(bar, ground);
    QRect text = bar.adjusted(10, 0, 0, 0);
    if (groupFoldable(ARow) && !marked && !activDisplaySearchingText()) {
        // At the end of the bar's part in view.
        QRect shown = bar;
        // The bar may reach past the viewport: one ending at 549 in a viewport 500 wide is cut at
        // 499, so that the arrow remains in sight. The text then ends where the arrow begins.
        shown.setRight(std::min(bar.right(), Grid->viewport()->width() - 1));
        text.setRight(shown.right() - drawGroupArrow(painter, shown, isGroupFolded(ARow), ground));
    }
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, Grid->Cells(0, ARow));
    // Restored before the lines are drawn, because they must not be held by the clip of this
    // cell's share.
    painter.restore();
    // Bold lines on its four sides.
    if (ACol == 0)
        Grid->drawLeftBoldLine(bar);
    drawTitleLines(painter, rect, bar, ACol == 0);
}
