/*
 * Shows modal message boxes and returns the button that answered them. Each show routine fills a
 * request and hands it to runBox, which creates the box, sets its default button and type, and
 * then runs it or passes it to an installed hook. Setting the type does the whole layout:
 * beginLayout resets icons and buttons and computes the margins, then the plain box measures its
 * text itself, while the markup box follows the size of its label. Both finish with placeButtons
 * and centreOnScreen.
 */
#include "pages/base/messageForm.h"
#include "pages/base/messageTypePicture.h"
#include "pages/base/messageFormCustom.h"

#include "controls/MD_Label.h"
#include "controls/colors.h"
#include "controls/lineBreaks.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

// beginLayout indexes these by message type, so their order has to follow the type values.
std::array<QString, 5> messageFormTitles = {
    QStringLiteral("avertissement"), QStringLiteral("erreur"),  QStringLiteral("information"),
    QStringLiteral("confirmation"),  QStringLiteral("message"),
};
bool messageColoursEnabled = false;
// The box now open: runBox sets it and puts the earlier value back afterwards.
QPointer<TmessageForm> messageForm;

namespace {

// A text that starts with this marker is shown in the markup box, without the marker.
const QString markupMarker = QStringLiteral("<JOVHTML>");
constexpr int iconSize = 64;

TMessageFormHook &messageFormHook()
{
    // Being local, the hook is built on first use, so it can be set even while other static
    // objects are being initialised.
    static TMessageFormHook hook;
    return hook;
}

// n * numerator / denominator, rounded half away from zero.
int mulDiv(int n, int numerator, int denominator)
{
    // The product is taken in 64 bits so that it cannot overflow an int. With 10 * 7 / 4 the
    // product 70 plus half of 4 gives 72, and 72 / 4 is 18; -70 gives -18. The denominator must be
    // positive.
    const qint64 product = qint64(n) * numerator;
    const qint64 half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

QRect screenRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QString textOr(const QString &text, const char *fallback)
{
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

QLabel *typeIcon(QWidget *form, const char *name, QStyle::StandardPixmap picture)
{
    auto *icon = new QLabel(form);
    icon->setObjectName(QString::fromLatin1(name));
    icon->setGeometry(0, 0, iconSize, iconSize);
    icon->setPixmap(messageTypePicture(*form, picture));
    icon->setAttribute(Qt::WA_TranslucentBackground);
    icon->hide();
    return icon;
}

QPushButton *boxButton(TmodelForm *form, const char *name, int width, int result)
{
    auto *button = new QPushButton(form);
    button->setObjectName(QString::fromLatin1(name));
    button->resize(width, 41);
    button->setCursor(Qt::PointingHandCursor);
    // Without auto-default, a button that gets the focus does not become the default by itself;
    // placeButtons decides which one is.
    button->setAutoDefault(false);
    form->setButtonModalResult(button, result);
    return button;
}

TMsgDlgType validType(int type)
{
    // A number outside the known types becomes mtCustom, which also keeps the index into
    // messageFormTitles in range.
    return type >= mtWarning && type <= mtCustom ? TMsgDlgType(type) : mtCustom;
}

TJOVmessageDlgDefaultBtn validDefault(int button)
{
    // Anything other than No means the first button, OK or Yes.
    return button == TMDbtn_NoBtn ? TMDbtn_NoBtn : TMDbtn_OkBtnOrYesBtn;
}

// Builds, lays out and shows one box; the box is freed in every case and any
// failure gives mrCancel.
template<class Box>
int runBox(const QString &shownText, const TMessageFormRequest &request, bool asConfirmation,
           const QString &customCaption = QString(), const std::function<void(TmessageForm &)> &prepare = {})
{
    TmessageForm *previous = messageForm;
    QPointer<TmessageForm> box;
    int result = mrCancel;
    try {
        // The custom button exists for the user only when it has a caption; an empty caption
        // leaves it hidden.
        box = TmodelForm::create<Box>(nullptr, !customCaption.isEmpty(), shownText);
        if (!customCaption.isEmpty())
            box->customBtn->setText(customCaption);
        messageForm = box;
        // These two settings come before setMsgDlgType, because that call already picks the icon
        // and the default button from them.
        box->warningConfirmation = asConfirmation;
        box->setDefaultBtn(validDefault(request.defaultBtn));
        box->setMsgDlgType(asConfirmation ? mtConfirmation : validType(request.msgDlgType));
        // The caller's changes are made on a box that is laid out but not yet run.
        if (prepare)
            prepare(*box);
        // The hook is copied, so it may call setMessageFormHook while it runs. Its return value
        // stands in for the user's answer, and the box is then not run with ShowModal.
        const TMessageFormHook hook = messageFormHook();
        result = hook ? hook(*box, request) : box->ShowModal();
    } catch (...) {
        result = mrCancel;
    }
    // The pointer is null if creation failed or the box has already been freed, and deleting null
    // does nothing.
    delete box.data();
    messageForm = previous;
    return result;
}

} // namespace

QPixmap messageTypePicture(const QWidget &window, QStyle::StandardPixmap picture)
{
    // A style whose picture is smaller (32 pixels in Qt's own) has it
    // drawn larger: the picture fills its 64 x 64 place.
    QPixmap shown = window.style()->standardIcon(picture).pixmap(iconSize, iconSize);
    if (!shown.isNull() && shown.size() != QSize(iconSize, iconSize))
        shown = shown.scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return shown;
}

QSize measureAverageCharSize(const QFont &font)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    // The string holds 52 letters. If they are 340 pixels wide together, the average is 340 / 52 =
    // 6 with the fraction dropped.
    return QSize(metrics.horizontalAdvance(letters) / 52, metrics.height());
}

// ------------------------------------------------------------------ TmessageForm

TmessageForm::TmessageForm(QWidget *owner, bool customBtnVisible, const QString &text)
    : ThelpToolForm(owner)
{
    setObjectName(QStringLiteral("messageForm"));
    removeTitleIcon();
    Image1 = typeIcon(this, "Image1", QStyle::SP_MessageBoxWarning);
    Image2 = typeIcon(this, "Image2", QStyle::SP_MessageBoxCritical);
    Image3 = typeIcon(this, "Image3", QStyle::SP_MessageBoxInformation);
    Image4 = typeIcon(this, "Image4", QStyle::SP_MessageBoxQuestion);
    Image5 = typeIcon(this, "Image5", QStyle::SP_MessageBoxInformation);
    OkBtn = boxButton(this, "OkBtn", 102, mrOk);
    yesBtn = boxButton(this, "yesBtn", 102, mrYes);
    noBtn = boxButton(this, "noBtn", 102, mrNo);
    customBtn = boxButton(this, "customBtn", 123, mrCustom);
    OkBtn->setText(textOr(getOkText(), "Ok"));
    yesBtn->setText(textOr(getYesText(), "Yes"));
    noBtn->setText(textOr(getNoText(), "No"));
    // This state outlives the layout: beginLayout and placeButtons read it to decide whether the
    // row has a custom button.
    customBtn->setVisible(customBtnVisible);
    OkBtn->setDefault(true);
    Default_Button = OkBtn;

    warningConfirmation = false;
    theText = text;
    FMsgDlgType = mtCustom;
    FDefaultBtn = TMDbtn_OkBtnOrYesBtn;
    // The layout resizes the box, shown or not.
    OnCanResize = nullptr;
}

TmessageForm::~TmessageForm()
{
    // Only this box's own entry is cleared; another box that has taken the place stays registered.
    if (messageForm == this)
        messageForm = nullptr;
}

QLabel *TmessageForm::iconForType(TMsgDlgType type) const
{
    switch (type) {
    case mtWarning: return Image1;
    case mtError: return Image2;
    case mtInformation: return Image3;
    // A confirmation opened as a warning shows the warning picture instead of the question mark.
    case mtConfirmation: return warningConfirmation ? Image1 : Image4;
    case mtCustom: break;
    }
    return Image5;
}

TmessageForm::TLayoutMetrics TmessageForm::beginLayout(TMsgDlgType type)
{
    // First half of both layouts. It hides whatever an earlier call showed, so the type can be set
    // again. The custom button is left out because its hidden state is an input here.
    FMsgDlgType = validType(type);
    for (QLabel *icon : {Image1, Image2, Image3, Image4, Image5})
        icon->hide();
    for (QPushButton *button : {OkBtn, yesBtn, noBtn})
        button->hide();
    Default_Button = OkBtn;

    const QSize average = measureAverageCharSize(font());
    TLayoutMetrics metrics;
    // Distances scale with the font, in quarters of the average letter width and eighths of the
    // letter height. For letters of 6 x 13 pixels the margins are 12 and 13, the spacings 15 and
    // 16, and the gap between buttons 6.
    metrics.HorzMargin = mulDiv(8, average.width(), 4);
    metrics.VertMargin = mulDiv(8, average.height(), 8);
    metrics.HorzSpacing = mulDiv(10, average.width(), 4);
    metrics.VertSpacing = mulDiv(10, average.height(), 8);
    metrics.ButtonSpacing = mulDiv(4, average.width(), 4);
    metrics.ButtonGroupWidth = OkBtn->width();
    // With buttons 102 wide and a gap of 6, Yes and No take 210 pixels; a custom button of 123
    // makes it 339.
    if (FMsgDlgType == mtConfirmation)
        metrics.ButtonGroupWidth = 2 * OkBtn->width() + metrics.ButtonSpacing;
    // isHidden is asked rather than isVisible, because before the box itself is shown isVisible is
    // false for all its children.
    if (!customBtn->isHidden())
        metrics.ButtonGroupWidth += metrics.ButtonSpacing + customBtn->width();

    setCaption(QStringLiteral("  ") + applicationName + QStringLiteral(" : ") + messageFormTitles[FMsgDlgType]);
    if (messageColoursEnabled && FMsgDlgType == mtInformation) {
        QPalette tinted = palette();
        tinted.setColor(QPalette::Window, colorFromBGR(clMoneyGreen));
        setPalette(tinted);
    }
    return metrics;
}

void TmessageForm::placeButtons(int x, int buttonSpacing)
{
    // The caller sets topBtn first and passes the left edge of the row. The row built here has to
    // match the width that beginLayout counted, or it would not be centred.
    QList<QPushButton *> row;
    if (FMsgDlgType == mtConfirmation)
        row = {yesBtn, noBtn};
    else
        row = {OkBtn};
    if (!customBtn->isHidden())
        row.append(customBtn);
    for (QPushButton *button : row) {
        button->move(x, topBtn);
        button->show();
        x += button->width() + buttonSpacing;
    }

    if (FMsgDlgType == mtConfirmation)
        Default_Button = FDefaultBtn == TMDbtn_NoBtn ? noBtn : yesBtn;
    else
        Default_Button = OkBtn;
    for (QPushButton *button : {OkBtn, yesBtn, noBtn, customBtn})
        button->setDefault(button == Default_Button);
    // The default button comes first in the focus order and has the focus.
    QWidget *previous = Default_Button;
    for (QPushButton *button : row) {
        if (button == Default_Button)
            continue;
        // With No as the default and a custom button, the focus goes No, Yes, custom, although Yes
        // stands first on screen.
        setTabOrder(previous, button);
        previous = button;
    }
    Default_Button->setFocus();
}

void TmessageForm::centreOnScreen()
{
    const QRect screen = screenRect();
    // It uses the window's present size, so it has to follow setSize.
    move(screen.width() / 2 - width() / 2, screen.height() / 2 - height() / 2);
}

void TmessageForm::setMsgDlgType(TMsgDlgType type)
{
    const TLayoutMetrics m = beginLayout(type);
    QLabel *icon = iconForType(FMsgDlgType);
    const int captionH = CaptionPanel->height();
    const QRect screen = screenRect();

    // The text wraps at half the screen's width and breaks at its carriage
    // returns.
    const QString shown = withLineFeeds(theText);
    // Only the width limits the text: a height of 0 does not cut the measured rectangle, which
    // grows with the wrapped lines. On a screen 1920 wide the text wraps at 960.
    const QRect textRect = QFontMetrics(font()).boundingRect(
        QRect(0, 0, screen.width() / 2, 0), Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs, shown);
    const int textW = textRect.width();
    const int textH = textRect.height();
    const int iconTextW = icon->width() + m.HorzSpacing + textW;
    const int iconTextH = std::max(textH, icon->height());

    // The label is created at the first layout and reused if the type is set again. Plain text
    // format shows angle brackets as they are written.
    if (!messageLabel) {
        messageLabel = new QLabel(this);
        messageLabel->setObjectName(QStringLiteral("MessageLabel"));
        messageLabel->setWordWrap(true);
        messageLabel->setTextFormat(Qt::PlainText);
        messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    messageLabel->setText(shown);
    messageLabel->setGeometry(icon->width() + m.HorzSpacing + m.HorzMargin, captionH + m.VertMargin, textW, textH);
    // A text lower than the icon is centred against it: 16 pixels of text beside 64 of icon move
    // down by 24.
    if (messageLabel->height() < icon->height())
        messageLabel->move(messageLabel->x(), messageLabel->y() + (icon->height() - messageLabel->height()) / 2);

    const int clientW = std::max(iconTextW, m.ButtonGroupWidth) + 2 * m.HorzMargin + leftBorder->width()
                        + rightBorder->width();
    const int iconLeft = leftBorder->width() + m.HorzMargin;
    // For example, with an icon of 64, a spacing of 15, margins of 12 and borders of 1, a text 100
    // wide needs 179, less than the 210 of Yes and No. The box is then 236 wide, and the text
    // moves right by (236 - 79 - 24 - 100) / 2 = 16.
    if (iconTextW < m.ButtonGroupWidth && customBtn->isHidden()) {
        // A short text sits in the middle of the space right of the icon.
        messageLabel->move(iconLeft + icon->width() + m.HorzSpacing
                               + (clientW - (icon->width() + m.HorzSpacing) - 2 * m.HorzMargin
                                  - messageLabel->width())
                                     / 2,
                           messageLabel->y());
    }

    // The buttons start below the taller of icon and text.
    topBtn = captionH + m.VertMargin + iconTextH + m.VertSpacing;
    // Without a window-system frame the client area is the whole window: it
    // ends one margin below the buttons, bottom border included.
    const int clientH = topBtn + OkBtn->height() + m.VertMargin + bottomBorder->height();
    setSize(clientW, clientH);
    placeButtons((clientW - m.ButtonGroupWidth) / 2, m.ButtonSpacing);

    icon->move(iconLeft, captionH + m.VertMargin);
    icon->show();
    centreOnScreen();
}

void TmessageForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape answers No where the box asks, and leaves a box whose only
        // way out is OK as OK does.
        if (!noBtn->isHidden())
            noBtn->click();
        else if (!customBtn->isHidden())
            customBtn->click();
        else if (!OkBtn->isHidden())
            OkBtn->click();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The focused button wins over the default one, so moving with Tab and pressing Enter
        // answers with the button reached. Only buttons placed directly on the box count.
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        if (focused && focused->parentWidget() == this && !focused->isHidden())
            focused->click();
        else if (Default_Button && !Default_Button->isHidden())
            Default_Button->click();
        event->accept();
        return;
    }
    default:
        break;
    }
    ThelpToolForm::keyPressEvent(event);
}

// ------------------------------------------------------------------ THTMLmessageForm

THTMLmessageForm::THTMLmessageForm(QWidget *owner, bool customBtnVisible, const QString &text)
    : TmessageForm(owner, customBtnVisible, QString(text).replace(QLatin1Char('\r'), QStringLiteral("<br>")))
{
    setObjectName(QStringLiteral("HTMLmessageForm"));
    // The label calls markupLayout back, which does nothing until setMsgDlgType has supplied the
    // metrics. The constructor hands the base class a text whose carriage returns are already line
    // break tags.
    MDLabel = addSelfSizingMarkupLabel(QStringLiteral("MDLabel"), QPoint(92, 29), [this] { markupLayout(); });
    // Links in blue, red when hovered.
    TMDFont normal = MDLabel->LinkFontNormal();
    normal.Color = colorFromBGR(clBlue);
    MDLabel->setLinkFontNormal(normal);
    TMDFont hover = MDLabel->LinkFontHover();
    hover.Color = colorFromBGR(clRed);
    MDLabel->setLinkFontHover(hover);
}

void THTMLmessageForm::setMsgDlgType(TMsgDlgType type)
{
    const TLayoutMetrics m = beginLayout(type);
    // The metrics are kept in fields because markupLayout can run again later, from the label's
    // callback.
    HorzMargin = m.HorzMargin;
    VertMargin = m.VertMargin;
    HorzSpacing = m.HorzSpacing;
    VertSpacing = m.VertSpacing;
    ButtonSpacing = m.ButtonSpacing;
    ButtonGroupWidth = m.ButtonGroupWidth;
    visibleImage = iconForType(FMsgDlgType);
    // The icon is placed first, since markupLayout takes the label's position from it.
    visibleImage->move(leftBorder->width() + HorzMargin, CaptionPanel->height() + VertMargin);
    visibleImage->show();
    // Set before the caption, so that a callback raised by the new text can already lay the box
    // out. The direct call below covers a caption that raises none.
    FLaidOut = true;
    MDLabel->setCaption(theText);
    markupLayout();
}

void THTMLmessageForm::markupLayout()
{
    if (!FLaidOut || !visibleImage)
        return;
    const int iconTop = visibleImage->y();
    MDLabel->move(visibleImage->x() + visibleImage->width() + HorzSpacing, iconTop);
    const int contentW = std::max(visibleImage->width() + HorzSpacing + MDLabel->width(), ButtonGroupWidth);
    const int boxW = 2 * HorzMargin + contentW + leftBorder->width() + rightBorder->width();
    topBtn = MDLabel->y() + MDLabel->height() + VertSpacing;
    // A short text must not pull the buttons up beside the icon. With the icon at 42 and 64 high,
    // the buttons start no higher than 2 * 42 + 64 = 148, which leaves as much below the icon as
    // above it.
    if (topBtn < 2 * iconTop + visibleImage->height())
        topBtn = 2 * iconTop + visibleImage->height();
    const int boxH = topBtn + OkBtn->height() + VertMargin;
    setSize(boxW, boxH);
    placeButtons((boxW - ButtonGroupWidth) / 2, ButtonSpacing);
    centreOnScreen();
}

// ------------------------------------------------------------------ routines

int showHTMLmessageForm(const QString &text, int msgDlgType, int defaultBtn, const QString &subject)
{
    // The last two flags tell a hook whether the text is markup and whether the box is a
    // confirmation.
    TMessageFormRequest request{text, msgDlgType, defaultBtn, subject, true, false};
    return runBox<THTMLmessageForm>(text, request, false);
}

int showPreparedHTMLmessageForm(const QString &text, int msgDlgType, const std::function<void(TmessageForm &)> &prepare)
{
    TMessageFormRequest request{text, msgDlgType, TMDbtn_OkBtnOrYesBtn, QString(), true, false};
    // prepare receives the box after its layout, just before it is run or given to the hook.
    return runBox<THTMLmessageForm>(text, request, false, QString(), prepare);
}

int showMessageForm(const QString &text, int msgDlgType, int defaultBtn, const QString &subject)
{
    if (text.startsWith(markupMarker)) {
        // The request keeps the text with its marker, as the caller passed it; only the shown text
        // loses it.
        TMessageFormRequest request{text, msgDlgType, defaultBtn, subject, true, false};
        return runBox<THTMLmessageForm>(text.mid(markupMarker.size()), request, false);
    }
    TMessageFormRequest request{text, msgDlgType, defaultBtn, subject, false, false};
    return runBox<TmessageForm>(text, request, false);
}

int showConfirmationForm(const QString &text, int defaultBtn, const QString &subject)
{
    if (text.startsWith(markupMarker)) {
        // The confirmation flag is passed to runBox as well, which gives the box its Yes and No
        // buttons and the warning picture.
        TMessageFormRequest request{text, mtConfirmation, defaultBtn, subject, true, true};
        return runBox<THTMLmessageForm>(text.mid(markupMarker.size()), request, true);
    }
    TMessageFormRequest request{text, mtConfirmation, defaultBtn, subject, false, true};
    return runBox<TmessageForm>(text, request, true);
}

int showHTMLconfirmationWithCustomBtn(const QString &text, const QString &customCaption, int defaultBtn)
{
    TMessageFormRequest request{text, mtConfirmation, defaultBtn, QString(), true, true};
    // The text is taken as markup without looking for the marker. With an empty caption the box
    // has just Yes and No.
    return runBox<THTMLmessageForm>(text, request, true, customCaption);
}

TMessageFormHook setMessageFormHook(TMessageFormHook hook)
{
    // The earlier hook is returned so that the caller can put it back; setting an empty one makes
    // boxes run with ShowModal again.
    TMessageFormHook previous = std::move(messageFormHook());
    messageFormHook() = std::move(hook);
    return previous;
}
