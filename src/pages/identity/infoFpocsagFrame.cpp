/*
 * Shows a box of radio frequency hints under a grid's header, and opens a window with the detailed
 * plan list on a click. placeFrame drives the box: it reads the model from the page's current
 * image, has loadLanguage rebuild texts and sizes, then positions the box and fits the panel's
 * height to it. The transmit variant supplies its own plan caption from the transmit bands. The
 * window exists once at a time behind a shared pointer; showInfoToolForm replaces the previous
 * one, and its label's size determines the window's size and place.
 */
#include "pages/identity/infoFpocsagFrame.h"

#include "controls/JOVGroupBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/MD_Label.h"
#include "controls/colors.h"
#include "controls/multilanguage.h"
#include "device/vorlo.h"
#include "pages/base/messageForm.h"
#include "pages/base/messageTypePicture.h"
#include "pages/base/stringGridFrame.h"
#include "services/frequencyPlans.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStyle>
#include <QPainter>
#include <QScreen>

// A QPointer turns null by itself when the window is deleted elsewhere, so freeInfoToolForm cannot
// delete it twice.
QPointer<TinfoToolForm> currentInfoToolForm;

namespace {

constexpr TColor boxColor = 13071105;
constexpr int boxWidth = 470;
constexpr int extraWidth = 60;
constexpr double fixedFrequency = 85.955;

// Each variant's plan caption is shared by all its boxes; each box makes it
// again from its own model just before showing it.
QString rxPlanCaption;
QString txPlanCaption;

// Joins the enabled bands behind application text 357: bands 100 to 110 and 120 to 130 give
// "100-110 MHz, 120-130 MHz". The fixed frequency comes first, for receive boxes of the
// exact-frequency models only. The band flags are read at the call, so a changed plan shows only
// after the caption is loaded again.
QString planCaption(bool isTX, TSoftMode mode)
{
    const TFrequencyPlans &plans = frequencyPlans();
    QStringList parts;
    if (!isTX && inSoftModeSet(exactFrequencyModels, mode))
        parts << formatText(QStringLiteral("%.3f MHz"), {fixedFrequency});
    const auto &enabled = isTX ? plans.txBandEnabled : plans.rxBandEnabled;
    for (int b = 0; b < frequencyBandCount; ++b)
        if (enabled[b])
            parts << formatText(QStringLiteral("%d-%d MHz"), {plans.frequencyBands[b][0], plans.frequencyBands[b][1]});
    return getApplicationString(357) + QLatin1Char(' ') + parts.join(QStringLiteral(", "));
}

QLabel *boxLabel(QWidget *parent, const char *name, int top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->move(12, top);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colorFromBGR(boxColor));
    label->setPalette(palette);
    return label;
}

// The plans button's picture: a question mark in a disc of the box's
// colour.
QImage plansButtonPicture()
{
    QImage picture(28, 28, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the corners around the disc must be cleared first.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colorFromBGR(boxColor));
    // One pixel stays free on each side, so the smoothed edge is not cut off.
    p.drawEllipse(QRectF(1, 1, 26, 26));
    QFont font = p.font();
    font.setBold(true);
    // A size in pixels keeps the question mark in proportion to the 28 pixel picture at any screen
    // resolution.
    font.setPixelSize(18);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
    return picture;
}

// Without a primary screen, a 1024 by 768 area stands in, so callers get a usable rectangle in
// both cases.
QRect screenRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

// ------------------------------------------------------------------ box

TInfoFpocsagFrame::TInfoFpocsagFrame(QWidget *owner) : QFrame(owner)
{
    setObjectName(QStringLiteral("InfoFpocsagFrame"));
    // Its texts come from the application texts: the page that holds the
    // box does not write them in its language block.
    markComponentOwner(this);
    // The 40 extra pixels hold the button: it starts 6 right of the box at 476 and ends at 508,
    // inside the 510 of the frame.
    resize(boxWidth + 40, originalHeight);
    identitiesGroupBox = new TJOVGroupBox(this);
    identitiesGroupBox->setObjectName(QStringLiteral("identitiesGroupBox"));
    identitiesGroupBox->setGeometry(0, 0, boxWidth, originalHeight);
    identitiesGroupBox->setTitle(QStringLiteral("Fréquence radio"));
    identitiesGroupBox->BorderColor = colorFromBGR(boxColor);
    identitiesGroupBox->Ctl3D = false;
    QPalette captionColour = identitiesGroupBox->palette();
    captionColour.setColor(QPalette::WindowText, colorFromBGR(boxColor));
    identitiesGroupBox->setPalette(captionColour);
    infoLabel = boxLabel(identitiesGroupBox, "infoLabel", 16);
    infoLabel->setText(QStringLiteral("La fréquence saisie doit être multiple de 2,5 kHz"));
    planLabel = boxLabel(identitiesGroupBox, "planLabel", 29);
    verifLabel = boxLabel(identitiesGroupBox, "verifLabel", 42);
    QFont bold = verifLabel->font();
    bold.setBold(true);
    verifLabel->setFont(bold);
    // This replaces the box colour that boxLabel gave the label.
    QPalette red = verifLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    verifLabel->setPalette(red);
    verifLabel->setText(QStringLiteral("Veuillez vérifier le modèle de votre pager"));
    frequenciesHelpBtn = new TJOVSpeedButton(this);
    frequenciesHelpBtn->setObjectName(QStringLiteral("frequenciesHelpBtn"));
    frequenciesHelpBtn->setGeometry(476, 16, 32, 32);
    frequenciesHelpBtn->setCursor(Qt::PointingHandCursor);
    frequenciesHelpBtn->setGlyph(plansButtonPicture());
    connect(frequenciesHelpBtn, &QAbstractButton::clicked, this, [this] { frequenciesHelpBtnClick(); });
    for (QLabel *label : {infoLabel, planLabel, verifLabel})
        label->adjustSize();
    // loadLanguage moves this label up for some models and needs the first position to bring it
    // back.
    originalVerifLabelTop = verifLabel->y();
}

// Loading and reading are two steps: loadLanguage stores the caption for the current FMode, then
// reads it back for planLabel.
void TInfoFpocsagFrame::loadPlanLabelCaption()
{
    rxPlanCaption = planCaption(false, FMode);
}

QString TInfoFpocsagFrame::getPlanLabelCaption()
{
    return rxPlanCaption;
}

// The transmit caption has a string of its own, so loading it leaves the receive caption
// untouched.
void TinfoFpocsagTXFrame::loadPlanLabelCaption()
{
    txPlanCaption = planCaption(true, FMode);
}

QString TinfoFpocsagTXFrame::getPlanLabelCaption()
{
    return txPlanCaption;
}

// Works from FMode, so the model must be set before the call. The texts are set and measured
// first, because the width computed at the end depends on them.
void TInfoFpocsagFrame::loadLanguage()
{
    loadPlanLabelCaption();
    identitiesGroupBox->setTitle(getApplicationString(240));
    // These models have no step rule to show: the first line is emptied, the warning takes its
    // place above the plan line, and the box loses the warning's height.
    if (inSoftModeSet(anyStepModels, FMode)) {
        infoLabel->clear();
        verifLabel->move(verifLabel->x(), infoLabel->y());
        identitiesGroupBox->resize(identitiesGroupBox->width(), originalHeight - verifLabel->height());
    } else {
        infoLabel->setText(formatApplicationString(356, {2.5}));
        // Place and height are set back explicitly, since the same box may have served a model of
        // the other kind before.
        verifLabel->move(verifLabel->x(), originalVerifLabelTop);
        identitiesGroupBox->resize(identitiesGroupBox->width(), originalHeight);
    }
    infoLabel->adjustSize();
    planLabel->setText(getPlanLabelCaption());
    planLabel->adjustSize();
    verifLabel->setText(getApplicationString(358));
    verifLabel->adjustSize();
    frequenciesHelpBtn->setToolTip(getApplicationString(357) + QLatin1Char(' ') + getApplicationString(373)
                                   + QStringLiteral(" (") + (isTXBox() ? QStringLiteral("TX") : QStringLiteral("RX"))
                                   + QLatin1Char(')'));
    // The width starts at 470 and gains 60 for each of the two conditions, so at most 590. A
    // longer text still wins: a label 620 wide at x 12 ends at 631, which makes the box 643 wide.
    int width = boxWidth;
    if (inSoftModeSet(exactFrequencyModels, FMode))
        width += extraWidth;
    if (frequencyPlans().rxBandEnabled[2])
        width += extraWidth;
    // Never narrower than its texts (the plan list and the warning grow
    // with the language and the bands).
    for (const QLabel *label : {infoLabel, planLabel, verifLabel})
        width = std::max(width, label->geometry().right() + 12);
    identitiesGroupBox->resize(width, identitiesGroupBox->height());
    // The frame must enclose the button too: its bottom() is 47, so the frame is at least 48 high
    // even when the box is lower.
    resize(width + 40, std::max(identitiesGroupBox->height(), frequenciesHelpBtn->geometry().bottom() + 1));
    frequenciesHelpBtn->move(width + 6, frequenciesHelpBtn->y());
}

// A null grid is ignored. Without a current image, FMode keeps its previous value.
void TInfoFpocsagFrame::placeFrame(TStringGridFrame *cible)
{
    if (!cible)
        return;
    if (TVorloE2P *image = cible->host().currentImage())
        FMode = image->softMode();
    QLabel *header = cible->headerImage;
    // A hidden box stays hidden: the panel shrinks to the header with equal margins above and
    // below, and the texts are not refreshed.
    if (isHidden()) {
        cible->helpPanel->setFixedHeight(2 * header->y() + header->height());
        return;
    }
    if (parentWidget() != cible->helpPanel)
        setParent(cible->helpPanel);
    // Must run before the panel's height is set below, as it may change the height of the box.
    loadLanguage();
    frequenciesHelpBtn->setVisible(hasPlanList(FMode));
    // bottom() is the header's last pixel row, hence the + 1 before the gap of 6. A header at y 4
    // with height 40 puts the box at 50.
    move(header->x(), header->geometry().bottom() + 1 + 6);
    // Reads y() after the move. With the box at 50 and 60 high, and the header at y 4, the panel
    // gets 114.
    cible->helpPanel->setFixedHeight(y() + identitiesGroupBox->height() + header->y());
    planLabel->setVisible(!cible->host().featureFlag(TFeatureFlag::JOVnoLimitFpocsagOk));
    // Qt hides a widget when its parent changes, so a box that has just moved to this panel needs
    // this call to appear.
    show();
}

void TInfoFpocsagFrame::frequenciesHelpBtnClick()
{
    QString text = buildPlanList(FMode, isTXBox());
    // Turns the plain list into label markup. In each entry " : " becomes an arrow that opens red
    // bold type, and the carriage return closes it and starts the next indented line, so "A : B"
    // shows B in red.
    text.replace(QLatin1Char('\r'), QStringLiteral("</b></fc><br><t:30>"));
    text.replace(QStringLiteral(" : "), QStringLiteral(" -> <fc:clRed><b>"));
    text = QStringLiteral("<fs:12><t:30>") + text + QStringLiteral("</fs>");
    // The heading reuses the tooltip, which already names RX or TX. The part before " : " keeps
    // the blue bold type opened in front of it, and the text in parentheses turns bold.
    QString hint = frequenciesHelpBtn->toolTip();
    hint.replace(QLatin1Char(')'), QStringLiteral("</b>)"));
    hint.replace(QLatin1Char('('), QStringLiteral("(<b>"));
    hint.replace(QStringLiteral(" : "), QStringLiteral("</b></fc></fs> : "));
    showInfoToolForm(QStringLiteral("<fs:10><fc:clBlue><b>") + hint + QStringLiteral("<br><br>") + text);
}

// -------------------------------------------------------- information window

TinfoToolForm::TinfoToolForm(QWidget *owner) : ThelpToolForm(owner)
{
    setObjectName(QStringLiteral("infoToolForm"));
    OnCanResize = nullptr; // its size follows its label
    resize(1003, 120);
    setCaption(QStringLiteral("  ") + applicationName + QStringLiteral(" : ") + messageFormTitles[mtInformation]);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(10, 28, 64, 64);
    // The information picture, as the information boxes show it.
    Image1->setPixmap(messageTypePicture(*this, QStyle::SP_MessageBoxInformation));
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    MDLabel1 = addSelfSizingMarkupLabel(QStringLiteral("MDLabel1"), QPoint(88, 28), [this] { MDLabel1SizeChanged(); });
}

TinfoToolForm::~TinfoToolForm()
{
    FormDestroy();
}

void TinfoToolForm::FormDestroy()
{
    ThelpToolForm::FormDestroy();
    // Only a window flagged by showInfoToolForm and still current clears the pointer; any other
    // instance leaves it alone.
    if (isTheConstant && currentInfoToolForm == this)
        currentInfoToolForm = nullptr;
}

// Margins mirror the label's position: a label 300 wide gives 88 + 300 + 10 = 398. The caption
// panel's height comes off the doubled top margin. The window then sits in the bottom right corner
// of the free screen area, so each change of size also moves it.
void TinfoToolForm::MDLabel1SizeChanged()
{
    const int newWidth = MDLabel1->x() + MDLabel1->width() + Image1->x();
    const int newHeight = 2 * MDLabel1->y() + MDLabel1->height() - CaptionPanel->height();
    const QRect screen = screenRect();
    setBounds(screen.right() + 1 - newWidth, screen.bottom() + 1 - newHeight, newWidth, newHeight);
}

void freeInfoToolForm()
{
    if (!currentInfoToolForm)
        return;
    TinfoToolForm *form = currentInfoToolForm;
    // Cleared before the delete, so code that runs during destruction no longer finds a current
    // window.
    currentInfoToolForm = nullptr;
    delete form;
}

// The returned window belongs to the shared pointer, and the next call deletes it, so callers
// should not keep the result. An empty caption leaves the title set by the constructor.
TinfoToolForm *showInfoToolForm(const QString &text, const QString &caption)
{
    freeInfoToolForm();
    currentInfoToolForm = TmodelForm::create<TinfoToolForm>(nullptr);
    if (!caption.isEmpty())
        currentInfoToolForm->setCaption(caption);
    currentInfoToolForm->isTheConstant = true;
    // The text is set before show(), so the window can take its size and corner position before it
    // appears.
    currentInfoToolForm->MDLabel1->setCaption(QStringLiteral("<br>") + text + QStringLiteral("<br>"));
    currentInfoToolForm->show();
    return currentInfoToolForm;
}
