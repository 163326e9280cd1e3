#include "pages/general/displayGridFrame.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/openDialog.h"
#include "device/utils.h"
#include "device/vorlo.h"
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
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSlider>

#include <array>
#include <functional>
#include <span>

using namespace jov::pages;

namespace {

using E = TVorloE2P;
using R = TDisplayGridFrame;

// Models with the automatic rotation of the display.
constexpr TSoftModeSet autoRotationModels = softModeSet({12, 16, 18, 19, 24, 25, 32, 33});
// Models whose pagers know the Swiss German POCSAG alphabet.
constexpr TSoftModeSet swissPocsagModels =
    softModeSet({1, 2, 3, 4, 5, 10, 15, 21, 22, 24, 26, 27, 28, 30, 31, 32, 33});
// Models without the last unread message on the standby screen.
constexpr TSoftModeSet noUnreadMsgModels = softModeSet({3, 9, 10, 15, 20, 26, 27, 30, 31});
// Models with the shorter delay before standby.
constexpr TSoftModeSet shortDelayModels = softModeSet({24, 28, 29, 32, 33});
// The Vesk model that shows no RSSI.
constexpr int noRssiVeskModel = 25;
constexpr int gpsLabelModel = 3;

constexpr int delayMinimum = 5;
constexpr int languageItems = 50; // own texts of the language list start here
constexpr int languageCount = 9;
constexpr int lockCodeMinLength = 4;
// Lengths of the start texts and the user name.
constexpr int veskTextLength = 16;
constexpr int otherTextLength = 20;

// The pictures of the logo rows: a pager around its screen.
constexpr int veskPagerHeight = 72 + 48;
constexpr int otherPagerHeight = 32 + 56;
constexpr int logoButtonWidth = 150;
constexpr int logoButtonHeight = 24;
// The Vesk keypad under the lock code's label: two rows of three keys.
constexpr int keypadKeyWidth = 24;
constexpr int keypadKeyHeight = 15;
constexpr int keypadGap = 4;
constexpr int keypadWidth = 3 * keypadKeyWidth + 2 * keypadGap;
constexpr int keypadHeight = 2 * keypadKeyHeight + keypadGap;

constexpr TColor mainColour = 0xC77301;

const std::array<const char *, 3> zoomTexts = {"X 1", "X 2", "X 3"};
const std::array<const char *, 15> contrastTexts = {"1", "2",  "3",  "4",  "5",  "6",  "7", "8",
                                                    "9", "10", "11", "12", "13", "14", "15"};

TCondition inModels(TSoftModeSet set)
{
    return TCondition([set](const TPageContext &c) { return inSoftModeSet(set, c.model); });
}

TCondition capability(bool (E::*test)() const)
{
    return whenImage([test](E &e) { return (e.*test)(); });
}

// A ticked cell that stands for a combination of flags: writing the value
// it shows changes nothing; a change runs the setter.
template <class G, class S>
TRowDef combinedRow(TLabel label, G get, S set)
{
    return boolRow(label, get, [get, set](E &e, bool on) {
        if (get(e) != on)
            set(e, on);
    });
}

// A 16 x 11 flag for a display-language code (9 US POCSAG, 10 Swiss German
// POCSAG).
void drawFlag(QPainter &painter, const QRect &r, int code)
{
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
        painter.fillRect(QRect(r.left(), r.top(), r.width() / 2, r.height() / 2 + 1), QColor(60, 59, 110));
        break;
    case 10:
        painter.fillRect(r, QColor(218, 41, 28));
        painter.fillRect(QRect(r.center().x() - 1, r.top() + 2, 3, r.height() - 4), Qt::white);
        painter.fillRect(QRect(r.left() + 4, r.center().y() - 1, r.width() - 8, 3), Qt::white);
        break;
    default:
        return;
    }
    painter.setPen(QColor(120, 120, 120));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

// The keys 1 to 6 of the Vesk pagers' keypad, with which a lock code is typed.
void drawKeypad(QPainter &painter, const QRect &r)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(10);
    painter.setFont(font);
    for (int k = 0; k < 6; ++k) {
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
        const QByteArray text = std::invoke(get, e);
        const int end = text.indexOf('\0');
        return end < 0 ? text : text.left(end);
    };
}

} // namespace

std::optional<QColor> cradleMixColour(int red, int green, int blue)
{
    const std::array<int, 3> values = {red, green, blue};
    int largest = 0;
    for (int i = 1; i < 3; ++i)
        if (values[i] > values[largest])
            largest = i;
    const int m = values[largest];
    if (m <= 0)
        return std::nullopt;
    const int top = m * 255 / 90 + 218;
    std::array<int, 3> mixed{};
    for (int i = 0; i < 3; ++i)
        mixed[i] = i == largest ? top : top * (values[i] * 100 / m) / 100;
    return QColor(std::min(mixed[0], 255), std::min(mixed[1], 255), std::min(mixed[2], 255));
}

int displayDelayMaximum(TSoftMode model)
{
    return inSoftModeSet(shortDelayModels, model) ? 65 : 90;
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
    documentHelpBtn->hide();
    setTitle(getApplicationString(175));

    colorTrackBarPanel = new QFrame(Grid->viewport());
    colorTrackBarPanel->setObjectName(QStringLiteral("colorTrackBarPanel"));
    colorTrackBarPanel->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(colorTrackBarPanel);
    layout->setContentsMargins(2, 0, 2, 0);
    colorTrackBar = new QSlider(Qt::Horizontal, colorTrackBarPanel);
    colorTrackBar->setObjectName(QStringLiteral("colorTrackBar"));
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

    colorTrackBar->installEventFilter(this);
    connect(colorTrackBar, &QSlider::valueChanged, this, [this](int position) { trackBarMoved(position); });

    setRowLabels();
    buildRowTable();
}

bool TDisplayGridFrame::tavrisse() const
{
    return host().featureFlag(TFeatureFlag::Tavrisseok);
}

// The label of each row, the language names after them.
QString TDisplayGridFrame::rowLabel(int row) const
{
    static const std::array<int, rowCount> texts = {
        189, 190, 194, 148, 183, 208, 184, 185, 180, 27, 181, 180, 180, 182, 27, 181, 303, 15, 186, 187, 47, -1, 188,
        191, 192, 193, 209, 195, 196, 197, 198, 182, 199, 200, 201, 202, 203, 204, 205, 206, 249, 366, 367, 207, 210,
        92,  214, 211, 92, 214};
    TVorloE2P *image = host().currentImage();
    switch (row) {
    case rowStartText1Header:
        return formatText(getApplicationString(180), {qint64(1)});
    case rowStartText2Header:
    case rowStartText2:
        return formatText(getApplicationString(180), {qint64(2)});
    case rowBacklightMessages:
        return typeIdentTexts[1];
    case rowStandbyUserName:
        if (image && image->softMode() == gpsLabelModel && tavrisse())
            return getApplicationString(305);
        break;
    case rowLockCode:
        return formatText(getApplicationString(367),
                          {getApplicationString(5), qint64(image ? image->screenPINSize() : 6)});
    default:
        break;
    }
    return row >= 0 && row < rowCount ? getApplicationString(texts[row]) : QString();
}

void TDisplayGridFrame::setRowLabels()
{
    QStringList labels;
    for (int r = 0; r < rowCount; ++r)
        labels << rowLabel(r);
    TVorloE2P *image = host().currentImage();
    const TLangueVisuHandlerArray languages = image ? image->langueVisuHandler() : TLangueVisuHandlerArray{};
    for (int i = 0; i < languageCount; ++i)
        labels << shortStringToString(languages.visuArray[i]).trimmed();
    ownTexts = labels;
}

void TDisplayGridFrame::buildRowTable()
{
    TVorloE2P *image = host().currentImage();
    const TSoftMode model = image ? image->softMode() : SMVorloWP;
    const bool vesk = isVeskModel(model);
    const bool gpsLabel = model == gpsLabelModel && tavrisse();
    const int textLength = vesk ? veskTextLength : otherTextLength;
    const int logoGroup = vesk ? rowMainLogoGroup : rowLogoGroup;

    const TCondition veskRows([](const TPageContext &c) { return isVeskModel(c.model); });
    const TCondition network = inModels(networkModels);
    const TCondition tavrisseOn([](const TPageContext &c) { return c.host.featureFlag(TFeatureFlag::Tavrisseok); });
    const TCondition language0 = whenImage([](E &e) { return e.langue() == 0; });
    const TCondition language3 = whenImage([](E &e) { return e.langue() == 3; });
    const TCondition usPocsag = capability(&E::hasUS_POCSAG);
    const TCondition swiss = inModels(swissPocsagModels);
    const TCondition lockCode = whenImage([](E &e) { return e.screenPINSize() > 0; });
    const TCondition twoLogos = whenImage([](E &e) { return e.logosDefined() > 1; });
    const TCondition gpsRow =
        tavrisseOn && !TCondition([](const TPageContext &c) { return isATMegaModel(c.model); })
        && whenOption(&TModesOptions::noGPS, false);

    auto own = [](int row) { return label::own(row); };
    auto check = [&](int row, auto get, auto set) { return boolRow(own(row), get, set); };
    auto cradle = [&](int row, int index) {
        return numberRow(
                   own(row), [index](E &e) { return e.getCradleBacklight(index); },
                   [index](E &e, quint8 v) { e.setCradleBacklight(index, v); }, {0, 100}, label::fixed("%"), {0, 10})
               | inGroup{rowCradleGroup} | shownWhen{veskRows};
    };

    std::vector<TListItem> zoomItems, contrastItems, languageList;
    for (int i = 0; i < int(zoomTexts.size()); ++i)
        zoomItems.push_back({label::fixed(zoomTexts[i]), i});
    for (int i = 0; i < int(contrastTexts.size()); ++i)
        contrastItems.push_back({label::fixed(contrastTexts[i]), i + 1});
    for (int i = 0; i < languageCount; ++i)
        if (languageItems + i < ownTexts.size() && !ownTexts[languageItems + i].isEmpty())
            languageList.push_back({own(languageItems + i), i});

    // The operator's name replaces the first start text or the user name;
    // the GPS position replaces the user name and excludes the energy-saving
    // mode.
    auto setOperatorText = [](E &e, bool on) {
        e.setAffGPRSoperator(on);
        if (on)
            e.setAffGPRSoperatorAsUserName(false);
    };
    auto setOperatorName = [](E &e, bool on) {
        e.setAffGPRSoperator(on);
        e.setAffGPRSoperatorAsUserName(on);
        if (on)
            e.setAffGPSposition(false);
    };
    auto setGpsPosition = [](E &e, bool on) {
        e.setAffGPSposition(on);
        if (on) {
            if (e.AffGPRSoperatorAsUserName()) {
                e.setAffGPRSoperator(false);
                e.setAffGPRSoperatorAsUserName(false);
            }
            e.setEcomode(false);
        }
    };
    auto gpsPosition = [](E &e) { return e.AffGPSposition(); };

    std::vector<TRowDef> rows = {
        listRow(own(rowZoom), &E::zoom, &E::setZoom, zoomItems),
        listRow(own(rowContrast), &E::contraste, &E::setContraste, contrastItems) | listColumns{3},
        numberRow(
            own(rowDelay), [](E &e) { return quint16(e.tempoRetourEnVeille() / 100); },
            // Stored in hundredths of a second: the same whole seconds keep
            // the hundredths the image holds.
            [](E &e, quint16 seconds) {
                if (e.tempoRetourEnVeille() / 100 != seconds)
                    e.setTempoRetourEnVeille(quint16(seconds * 100));
            },
            {delayMinimum, displayDelayMaximum(model)}, label::fixed("s")),
        check(rowAutoRotation, &E::autoRotationDisplay, &E::setAutoRotationDisplay)
            | shownWhen{inModels(autoRotationModels)},
        listRow(own(rowLanguage), &E::langue, &E::setLangue, languageList),
        groupRow(own(rowPocsagAlphabets)) | shownWhen{(language0 && usPocsag) || (language3 && swiss)},
        check(rowUsPocsag, &E::US_POCSAG, &E::setUS_POCSAG) | shownWhen{usPocsag && language0},
        check(rowSwissPocsag, &E::CH_POCSAG, &E::setCH_POCSAG) | shownWhen{swiss && language3},
        groupRow(own(rowStartText1Header)),
        textRow(own(rowStartText1), shownText(&E::startText), &E::setStartText, textLength),
        combinedRow(
            own(rowStartText1Operator),
            [](E &e) { return e.AffGPRSoperator() && !e.AffGPRSoperatorAsUserName(); }, setOperatorText)
            | shownWhen{network},
        groupRow(own(rowStartText2Header)),
        textRow(own(rowStartText2), shownText(&E::startText2), &E::setStartText2, textLength),
        groupRow(own(rowUserNameHeader)),
        textRow(own(rowUserName), shownText(&E::userName), &E::setUserName, textLength),
        combinedRow(
            own(rowUserNameOperator), [](E &e) { return e.AffGPRSoperator() && e.AffGPRSoperatorAsUserName(); },
            setOperatorName)
            | shownWhen{network},
        combinedRow(own(rowUserNameGps), gpsPosition, setGpsPosition) | shownWhen{gpsRow},
        groupRow(own(rowBacklightGroup)) | startsFolded{},
        numberRow(own(rowBacklightColour), &E::backLightColor, &E::setBackLightColor, {0, 7})
            | inGroup{rowBacklightGroup} | shownWhen{capability(&E::hasColoredBacklight)},
        check(rowBacklightKeys, &E::ligthOnKbd, &E::setLigthOnKbd) | inGroup{rowBacklightGroup},
        check(rowBacklightMenu, &E::validationMenuKbdBacklight, &E::setValidationMenuKbdBacklight)
            | inGroup{rowBacklightGroup},
        check(rowBacklightMessages, &E::ligthOnMsg, &E::setLigthOnMsg) | inGroup{rowBacklightGroup},
        groupRow(own(rowCradleGroup)) | startsFolded{} | shownWhen{veskRows},
        cradle(rowCradleRed, 0),
        cradle(rowCradleGreen, 1),
        cradle(rowCradleBlue, 2),
        customRow(own(rowCradleResult)) | inGroup{rowCradleGroup} | shownWhen{veskRows},
        groupRow(own(rowStandbyGroup)),
        combinedRow(
            own(rowEcoMode), [](E &e) { return e.ecomode() && !e.AffGPSposition(); },
            [](E &e, bool on) {
                e.setEcomode(on);
                if (on)
                    e.setAffGPSposition(false);
            })
            | inGroup{rowStandbyGroup},
        check(rowClock, &E::horlogeEnVeille, &E::setHorlogeEnVeille) | inGroup{rowStandbyGroup},
        check(rowBattery, &E::battEnVeille, &E::setBattEnVeille) | inGroup{rowStandbyGroup},
        (gpsLabel ? combinedRow(own(rowStandbyUserName), gpsPosition, setGpsPosition)
                  : check(rowStandbyUserName, &E::affStdbyUserName, &E::setAffStdbyUserName))
            | inGroup{rowStandbyGroup} | shownWhen{tavrisseOn || !onModels({SMVorlo3r2})},
        check(rowUnreadMsg, &E::affUnreadMsg, &E::setAffUnreadMsg) | inGroup{rowStandbyGroup}
            | shownWhen{!inModels(noUnreadMsgModels)},
        groupRow(own(rowDateTimeGroup)) | startsFolded{},
        listRow(own(rowDateFormat), &E::formatDateDDMM, &E::setFormatDateDDMM,
                {{label::app(212), 1}, {label::app(213), 0}})
            | inGroup{rowDateTimeGroup},
        listRow(own(rowTimeFormat), &E::formatHeure24, &E::setFormatHeure24,
                {{label::fixed("24 h"), 1}, {label::fixed("12 h"), 0}})
            | inGroup{rowDateTimeGroup},
        groupRow(own(rowMessagesGroup)) | startsFolded{},
        check(rowWordWrap, &E::autoWordWrapMsg, &E::setAutoWordWrapMsg) | inGroup{rowMessagesGroup},
        check(rowMessageVector, &E::viewMessageVector, &E::setViewMessageVector) | inGroup{rowMessagesGroup}
            | shownWhen{network},
        check(rowRssi, &E::viewRSSIonMsg, &E::setViewRSSIonMsg) | inGroup{rowMessagesGroup}
            | shownWhen{veskRows && !onModels({TSoftMode(noRssiVeskModel)})},
        listRow(
            own(rowSmsSender),
            [](E &e) { return quint8(e.affSmsSenderAtStart() ? 1 : e.affSmsSenderAtEnd() ? 2 : 0); },
            // "At the start" sets both bits of the sender flag, "at the end"
            // one of them: the flag that is cleared goes first.
            [](E &e, quint8 where) {
                if (where == 1) {
                    e.setAffSmsSenderAtEnd(false);
                    e.setAffSmsSenderAtStart(true);
                } else {
                    e.setAffSmsSenderAtStart(false);
                    e.setAffSmsSenderAtEnd(where == 2);
                }
            },
            {{label::app(12), 0}, {label::app(176), 1}, {label::app(177), 2}})
            | inGroup{rowMessagesGroup} | shownWhen{capability(&E::canAffSmsSender)},
        groupRow(own(rowLockGroup)) | startsFolded{} | shownWhen{lockCode},
        // The code's keys are stored one a byte, up to the first 0.
        textRow(
            own(rowLockCode),
            [](E &e) {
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
                for (int i = 0; i < e.screenPINSize(); ++i)
                    e.setScreenCode(i, 0);
                for (int i = 0; i < std::min<int>(digits.size(), e.screenPINSize()); ++i) {
                    const int key = digits[i].unicode() - u'0';
                    if (key <= 0 || key > 9)
                        break;
                    e.setScreenCode(i, quint8(key));
                }
            },
            image ? image->screenPINSize() : 6, TCharCheck::Digits)
            | inGroup{rowLockGroup} | shownWhen{lockCode}
            | rowHeight{vesk ? Grid->DefaultRowHeight() + keypadHeight + 6 : 0},
        groupRow(own(rowLogoGroup)) | startsFolded{} | shownWhen{!veskRows},
        groupRow(own(rowMainLogoGroup)) | startsFolded{} | shownWhen{veskRows},
        combinedRow(
            own(rowKeepLogo), [](E &e) { return !e.hasLogoInEEPROM(); },
            [](E &e, bool keep) { e.setHasLogoInEEPROM(!keep); })
            | inGroup{logoGroup},
        customRow(own(rowLogo)) | inGroup{logoGroup} | rowHeight{(vesk ? veskPagerHeight : otherPagerHeight) + 4}
            | enabledWhen{whenImage([](E &e) { return e.hasLogoInEEPROM(); })},
        groupRow(own(rowLogo2Group)) | startsFolded{} | shownWhen{twoLogos},
        combinedRow(
            own(rowKeepLogo2), [](E &e) { return !e.hasLogo2InEEPROM(); },
            [](E &e, bool keep) { e.setHasLogo2InEEPROM(!keep); })
            | inGroup{rowLogo2Group} | shownWhen{twoLogos},
        customRow(own(rowLogo2)) | inGroup{rowLogo2Group} | rowHeight{veskPagerHeight + 4} | shownWhen{twoLogos}
            | enabledWhen{whenImage([](E &e) { return e.hasLogo2InEEPROM(); })},
    };
    // Without the GPS-position plug-in every write clears the GPS position.
    for (TRowDef &row : rows) {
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

void TDisplayGridFrame::clearGpsPositionWithoutPlugin(TVorloE2P &image) const
{
    if (!tavrisse())
        image.setAffGPSposition(false);
}

void TDisplayGridFrame::initGrid()
{
    setRowLabels();
    buildRowTable();
    TStringGridFrame::initGrid();
    Grid->setColWidths(0, 340);
    Grid->setColWidths(1, 210);
    Grid->setColWidths(2, 40);
}

void TDisplayGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    setTitle(getApplicationString(175));
    setRowLabels();
    if (Grid->RowCount() == rowCount)
        for (int r = 0; r < rowCount; ++r)
            Grid->setCells(0, r, ownTexts[r]);
}

// --------------------------------------------------------------- checks

bool TDisplayGridFrame::testParams(bool byModif)
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return true;
    const int maximum = displayDelayMaximum(image->softMode());
    const int seconds = image->tempoRetourEnVeille() / 100;
    bool ok = seconds >= delayMinimum && seconds <= maximum;
    if (Grid->RowCount() == rowCount)
        setCellError(1, rowDelay,
                     ok ? QString()
                        : formatText(getApplicationString(55),
                                     {qint64(delayMinimum), qint64(maximum), QStringLiteral("s"), QString()}),
                     !ok);
    if (tavrisse()) {
        const bool gpsOk = !image->AffGPSposition() || image->validGPS();
        ok = ok && gpsOk;
        const int row = image->softMode() == gpsLabelModel ? rowStandbyUserName : rowUserNameGps;
        if (Grid->RowCount() == rowCount)
            setCellError(1, row, gpsOk ? QString() : QStringLiteral("GPS : ") + getApplicationString(140), !gpsOk);
        // The GPS page shows the same position: it checks itself again.
        if (byModif)
            host().testGPSPage();
    }
    host().updateSaveAndProgEnabled(false);
    return ok;
}

void TDisplayGridFrame::testKitParams()
{
    testParams(true);
}

// --------------------------------------------------------------- editing

void TDisplayGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    hideActiveCtrl();
    if (ACol == 1 && !isRowDisabled(ARow) && Grid->RowHeights(ARow) > 0) {
        if (ARow == rowCradleRed || ARow == rowCradleGreen || ARow == rowCradleBlue) {
            showTrackBar(ARow);
            CanSelect = true;
            return;
        }
        if (ARow == rowBacklightColour && backLightColorsListBox) {
            TVorloE2P *image = host().currentImage();
            showACtrlOnGrid(backLightColorsListBox, ACol, ARow, ACol, ARow, QString());
            backLightColorsListBox->setItemIndex(image ? int(image->backLightColor()) : -1);
            CanSelect = true;
            return;
        }
        if (ARow == rowLogo || ARow == rowLogo2) {
            CanSelect = false;
            return;
        }
    }
    TStringGridFrame::GridSelectCell(ACol, ARow, CanSelect);
}

bool TDisplayGridFrame::logoLoadAllowed(int row) const
{
    return (row == rowLogo || row == rowLogo2) && Grid->RowHeights(row) > 0 && !isRowDisabled(row)
           && FLogoBusyRow < 0;
}

// Column 0 of the logo rows holds the logo button.
void TDisplayGridFrame::GridFixedCellClick(int ACol, int ARow)
{
    TStringGridFrame::GridFixedCellClick(ACol, ARow);
    if (ACol != 0 || !logoLoadAllowed(ARow))
        return;
    const QRect cell = Grid->CellRect(ACol, ARow);
    const QPoint mouse = Grid->viewport()->mapFromGlobal(QCursor::pos());
    const QRect button(cell.center().x() - logoButtonWidth / 2, cell.center().y() - logoButtonHeight / 2,
                       logoButtonWidth, logoButtonHeight);
    if (!button.contains(mouse))
        return;
    FLogoBusyRow = ARow;
    Grid->viewport()->update();
    loadLogoFile(ARow == rowLogo);
    FLogoBusyRow = -1;
    Grid->viewport()->update();
}

void TDisplayGridFrame::showTrackBar(int row)
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    colorTrackBarPanel->resize(std::max(Grid->ColWidths(1), 120), Grid->DefaultRowHeight());
    showACtrlOnGrid(colorTrackBarPanel, 1, row, 1, row, QString());
    const QSignalBlocker block(colorTrackBar);
    colorTrackBar->setValue(image->getCradleBacklight(row - rowCradleRed));
    updateColorTrackBarText();
    colorTrackBar->setFocus();
}

// The track bar closes on Enter, Escape, Page Up, Page Down, Up and Down
// (its value is already stored).
bool TDisplayGridFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == colorTrackBar && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down:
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
    colorTrackBarText->setText(QString::number(colorTrackBar->value() * 10) + QStringLiteral(" %  "));
}

void TDisplayGridFrame::trackBarMoved(int position)
{
    updateColorTrackBarText();
    const int row = ActiveCtrlCell.y();
    const TValueDef *def = kitValueAt(1, row);
    if (ActiveCtrl() != colorTrackBarPanel || !def)
        return;
    Grid->setCells(1, row, cellTextOfStored(*def, position, *this));
    if (writeKitCell(1, row))
        kitValueWritten();
    Grid->viewport()->update();
}

bool TDisplayGridFrame::textEditorCharValidate(QChar c)
{
    // The lock code is typed on the pager's keys 1 to 6.
    if (ActiveCtrlCell == QPoint(1, rowLockCode) && ActiveCtrl() == textEditor)
        return c >= u'1' && c <= u'6';
    return TStringGridFrame::textEditorCharValidate(c);
}

void TDisplayGridFrame::textEditorChange()
{
    TStringGridFrame::textEditorChange();
    if (ActiveCtrlCell == QPoint(1, rowLockCode) && ActiveCtrl() == textEditor
        && textEditor->text().size() < lockCodeMinLength)
        setEditorColours(textEditor, colorFromBGR(clRed), Qt::white);
}

// ------------------------------------------------------------------ logos

void TDisplayGridFrame::loadLogoFile(bool isMain)
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    TOpenDialog &dialog = *openLogoFileDialog;
    dialog.Filter = getApplicationString(94) + QStringLiteral("|*.BMP");
    dialog.FileName = QStringLiteral("*.") + dialog.DefaultExt;
    dialog.Title = getApplicationString(95);
    if (dialog.InitialDir.isEmpty())
        dialog.InitialDir = readModeCustomPath(image->softMode(), getPersonalFolder());
    if (!dialog.Execute(this)) {
        dialog.InitialDir.clear();
        return;
    }
    dialog.InitialDir = QFileInfo(dialog.FileName).absolutePath();
    loadLogoFromFile(dialog.FileName, isMain);
}

bool TDisplayGridFrame::loadLogoFromFile(const QString &fileName, bool isMain)
{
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
    if (!packLogoArea(bitmap, shape, std::span<quint8>(bytes.data(), bytes.size()), start))
        return false;
    clearGpsPositionWithoutPlugin(*image);
    kitValueWritten();
    Grid->viewport()->update();
    return true;
}

// ---------------------------------------------------------------- drawing

void TDisplayGridFrame::drawLogoCell(QPainter &painter, const QRect &rect, int row)
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    const bool isMain = row == rowLogo;
    const bool vesk = isVeskModel(image->softMode()) || !isMain;
    const TlogoShape shape = isMain ? TlogoShape{image->logoE2P_width(), image->logoE2P_lines()}
                                    : TlogoShape{image->logo2E2P_width(), image->logo2E2P_lines()};
    const quint32 start = isMain ? image->logoE2P_adr() : image->logo2E2P_adr();
    // The pager: a dark case around a light screen that fits the logo.
    const int screenW = std::max(shape.width, 96) + 8;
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
    if (shape.valid() && unpackLogoArea(std::span<const quint8>(bytes.data(), bytes.size()), start, shape, logo))
        painter.drawImage(screen.center().x() - shape.width / 2, screen.top() + 4, logo);
}

void TDisplayGridFrame::drawLogoButton(QPainter &painter, const QRect &rect, int row)
{
    TVorloE2P *image = host().currentImage();
    const bool two = image && image->logosDefined() > 1;
    const QString caption = !two ? (row == rowLogo ? getApplicationString(89) : QString())
                                 : getApplicationString(row == rowLogo ? 90 : 91);
    if (caption.isEmpty())
        return;
    const QRect button(rect.center().x() - logoButtonWidth / 2, rect.center().y() - logoButtonHeight / 2,
                       logoButtonWidth, logoButtonHeight);
    const bool enabled = logoLoadAllowed(row) || FLogoBusyRow == row;
    painter.setPen(QColor(120, 120, 120));
    painter.setBrush(FLogoBusyRow == row || !enabled ? colorFromBGR(FDisabledColor) : QColor(235, 235, 235));
    painter.drawRoundedRect(button, 4, 4);
    painter.setPen(enabled ? Qt::black : Qt::gray);
    painter.drawText(button, Qt::AlignCenter, caption);
}

void TDisplayGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    TVorloE2P *image = host().currentImage();
    const TRowDef *def = ARow >= 0 && ARow < int(rowTable().size()) ? &rowTable()[ARow] : nullptr;
    if (!image || !def || Grid->RowCount() != rowCount) {
        TStringGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    // Headers: white bold text on the main colour (red when marked), the
    // arrow of a folding group at the right.
    if (def->value.kind == TValueKind::Group && ACol <= 1) {
        const bool marked = isRowMarked(ARow) && !isRowDisabled(ARow);
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // A search hit: on sky blue, underlined in red unless marked.
        const bool hit = setSearchHitStyle(painter, Grid->Cells(0, ARow), marked);
        painter.fillRect(rect, marked ? colorFromBGR(clRed) : hit ? searchHitBackground() : colorFromBGR(mainColour));
        if (ACol == 0)
            painter.drawText(rect.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, Grid->Cells(0, ARow));
        bool hasRows = false;
        for (const TRowDef &row : rowTable())
            hasRows = hasRows || row.group == ARow;
        if (ACol == 1 && hasRows && !marked && !activDisplaySearchingText())
            painter.drawText(rect.adjusted(0, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight,
                             isGroupFolded(ARow) ? QStringLiteral("▼") : QStringLiteral("▲"));
        return;
    }
    if (ACol == 0 && (ARow == rowLogo || ARow == rowLogo2)) {
        painter.fillRect(rect, colorFromBGR(Grid->FixedColor()));
        painter.setPen(Qt::black);
        painter.save();
        setSearchHitStyle(painter, Grid->Cells(0, ARow));
        painter.drawText(rect.adjusted(4, 4, -10, 0), Qt::AlignTop | Qt::AlignRight, Grid->Cells(0, ARow));
        painter.restore();
        drawLogoButton(painter, rect.adjusted(0, 20, 0, 0), ARow);
        return;
    }
    if (ACol == 0 && ARow == rowLockCode && isVeskModel(image->softMode())) {
        // The label on the first line, the keypad under it.
        painter.fillRect(rect, colorFromBGR(Grid->FixedColor()));
        painter.setPen(Qt::black);
        painter.save();
        setSearchHitStyle(painter, Grid->Cells(0, ARow));
        const QRect line(rect.left() + 4, rect.top(), rect.width() - 14, Grid->DefaultRowHeight());
        painter.drawText(line, Qt::AlignVCenter | Qt::AlignRight, Grid->Cells(0, ARow));
        painter.restore();
        drawKeypad(painter, QRect(rect.right() - 10 - keypadWidth, line.bottom() + 3, keypadWidth, keypadHeight));
        Grid->drawLeftBoldLine(rect);
        return;
    }
    if (ACol != 1) {
        TStringGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    QRect area = rect;
    int merge = -1;
    const quint8 flags = valueCellFlags(ACol, ARow);
    const auto noOk = [&] {
        painter.drawPixmap(area.center().x() - noOkImage.width() / 2, area.center().y() - noOkImage.height() / 2,
                           noOkImage);
    };
    switch (ARow) {
    case rowBacklightColour: {
        GridDrawUnfixedCell(ACol, ARow, area, state, merge, flags);
        const int colour = int(image->backLightColor());
        if (colour > 0 && colour < int(ledColors.size()))
            painter.fillRect(area.adjusted(area.width() / 8, 2, -area.width() / 8, -2), colorFromBGR(ledColors[colour]));
        else
            noOk();
        return;
    }
    case rowCradleResult: {
        GridDrawUnfixedCell(ACol, ARow, area, state, merge, flags);
        const std::optional<QColor> mix = cradleMixColour(image->getCradleBacklight(0), image->getCradleBacklight(1),
                                                          image->getCradleBacklight(2));
        if (mix)
            painter.fillRect(area.adjusted(1, 1, -1, -1), *mix);
        else
            noOk();
        return;
    }
    case rowLogo:
    case rowLogo2:
        GridDrawUnfixedCell(ACol, ARow, area, state, merge, flags);
        if (!isRowDisabled(ARow))
            drawLogoCell(painter, area, ARow);
        return;
    case rowLanguage: {
        // The name after its flag; the special alphabet's flag at the right.
        GridDrawUnfixedCell(ACol, ARow, area, state, merge, flags);
        const int position = image->langue();
        const TLangueVisuHandlerArray languages = image->langueVisuHandler();
        const QString name = Grid->Cells(1, ARow);
        const QRect flagRect(area.left() + 6, area.center().y() - 5, 16, 11);
        if (position < int(languages.visuIndex.size()))
            drawFlag(painter, flagRect, languages.visuIndex[position]);
        painter.setPen(flags & 0x80 ? Qt::white : Qt::black);
        painter.drawText(area.adjusted(28, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, name);
        const QRect right(area.right() - 22, area.center().y() - 5, 16, 11);
        if (position == 0 && image->US_POCSAG() && Grid->RowHeights(rowUsPocsag) > 0)
            drawFlag(painter, right, 9);
        else if (position == 3 && image->CH_POCSAG() && Grid->RowHeights(rowSwissPocsag) > 0)
            drawFlag(painter, right, 10);
        return;
    }
    case rowUsPocsag:
    case rowSwissPocsag:
        TStringGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        if (!Grid->Cells(1, ARow).isEmpty())
            drawFlag(painter, QRect(area.center().x() + 14, area.center().y() - 5, 16, 11),
                     ARow == rowUsPocsag ? 9 : 10);
        return;
    case rowLockCode:
        if (Grid->Cells(1, ARow).isEmpty()) {
            GridDrawUnfixedCell(ACol, ARow, area, state, merge, flags);
            noOk();
            return;
        }
        break;
    default:
        break;
    }
    TStringGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
}
