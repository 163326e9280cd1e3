#include "pages/base/helpToolForm.h"

#include "controls/MD_Label.h"
#include "controls/colors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int toolCaptionHeight = 25;
constexpr int toolBorderSize = 2;
constexpr TColor toolCaptionColor = 13071105;

void setWindowColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QRect primaryScreenRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

QPointer<TIotMsgFieldsHelpToolForm> iotMsgFieldsHelpToolForm;

ThelpToolForm::ThelpToolForm(QWidget *owner)
    : TmodelForm(owner)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setBorderIcons(0);
    setWindowColor(this, Qt::white);
    QFont formFont(QStringLiteral("Verdana"));
    formFont.setPixelSize(11);
    setFont(formFont);

    CaptionPanel->resize(CaptionPanel->width(), toolCaptionHeight);
    setWindowColor(CaptionPanel, captionColor());
    setCaptionAlignment(Qt::AlignLeft);
    setCaptionIndent(toolBorderSize + 20);
    // Double-clicking the caption does nothing in a tool window.
    CaptionPanel->OnDblClick = nullptr;

    titleIcon = new QLabel(CaptionPanel);
    titleIcon->setObjectName(QStringLiteral("titleIcon"));
    titleIcon->setGeometry(3, 3, 16, 16);
    titleIcon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(16, 16));

    OnCanResize = [this](TmodelForm *, int &newWidth, int &newHeight) {
        return FormCanResize(newWidth, newHeight);
    };
}

ThelpToolForm::~ThelpToolForm()
{
    FormDestroy();
}

QColor ThelpToolForm::captionColor()
{
    return colorFromBGR(toolCaptionColor);
}

void ThelpToolForm::FormCreate()
{
    TmodelForm::FormCreate();
    sensitiveBorderSize = 0;
    CaptionPanel->setSensitiveSize(0);
    leftBorder->resize(toolBorderSize, leftBorder->height());
    rightBorder->resize(toolBorderSize, rightBorder->height());
    bottomBorder->resize(bottomBorder->width(), toolBorderSize);
    for (QFrame *border : {leftBorder, rightBorder, bottomBorder})
        setWindowColor(border, captionColor());
    CaptionPanelNormalFontColor = Qt::white;
    QPalette captionPalette = CaptionPanel->palette();
    captionPalette.setColor(QPalette::WindowText, Qt::white);
    CaptionPanel->setPalette(captionPalette);
    setSize(width(), height()); // lays the borders out again
}

bool ThelpToolForm::FormCanResize(int &, int &)
{
    return !isVisible();
}

void ThelpToolForm::FormShow()
{
    // At its first show a tool window that the code has not placed is
    // centred over the window that owns it, or on the screen.
    if (!testAttribute(Qt::WA_Moved)) {
        const QRect area = parentWidget() ? parentWidget()->window()->frameGeometry() : primaryScreenRect();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    TmodelForm::FormShow();
    setAssociatedHelpButtonDown(true);
}

void ThelpToolForm::FormClose(TCloseAction &action)
{
    action = TCloseAction::caFree;
    setAssociatedHelpButtonDown(false);
}

void ThelpToolForm::FormDestroy()
{
    setAssociatedHelpButtonDown(false);
}

void ThelpToolForm::setHelpTitle(const QString &text)
{
    setCaption(QStringLiteral("   ") + text);
}

void ThelpToolForm::setAssociatedHelpButtonDown(bool down)
{
    if (!associatedFrame)
        return;
    auto *button = associatedFrame->findChild<QAbstractButton *>(QStringLiteral("documentHelpBtn"));
    if (!button)
        return;
    if (button->isCheckable())
        button->setChecked(down);
    else
        button->setDown(down);
}

void ThelpToolForm::removeTitleIcon()
{
    delete titleIcon;
    titleIcon = nullptr;
    setCaptionIndent(toolBorderSize);
}

TIotMsgFieldsHelpToolForm::TIotMsgFieldsHelpToolForm(QWidget *owner)
    : ThelpToolForm(owner)
{
    setObjectName(QStringLiteral("IotMsgFieldsHelpToolForm"));
    // Its size follows its label, shown or not.
    OnCanResize = nullptr;
    Label1 = new TMDLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(24, 40);
    Label1->setAutoSizeWidth(true);
    Label1->setAutoSizeHeight(true);
    Label1->setMaxWidth(0);
    Label1->setTabWidth(8);
    Label1->setCompressSpaces(false);
    QFont linkFont(QStringLiteral("Tahoma"));
    linkFont.setPointSize(8);
    TMDFont normal = Label1->LinkFontNormal();
    normal.Font = linkFont;
    Label1->setLinkFontNormal(normal);
    TMDFont hover = Label1->LinkFontHover();
    hover.Font = linkFont;
    hover.Font.setUnderline(true);
    Label1->setLinkFontHover(hover);
    Label1->OnHeightChanged = [this](TMDLabel *) { Label1HeightChanged(); };
    // A text that keeps the label's height but not its width must refit the
    // window as well.
    Label1->OnWidthChanged = [this](TMDLabel *) { Label1HeightChanged(); };
}

TIotMsgFieldsHelpToolForm::~TIotMsgFieldsHelpToolForm()
{
    // The label's own size changes no longer concern a window going away.
    Label1->OnHeightChanged = nullptr;
    Label1->OnWidthChanged = nullptr;
}

void TIotMsgFieldsHelpToolForm::FormClose(TCloseAction &action)
{
    ThelpToolForm::FormClose(action);
    if (iotMsgFieldsHelpToolForm == this)
        iotMsgFieldsHelpToolForm = nullptr;
}

void TIotMsgFieldsHelpToolForm::Label1HeightChanged()
{
    // Equal margins left and right; below the label the gap between the
    // caption bar and the label.
    const int newWidth = 2 * Label1->x() + Label1->width();
    const int newHeight = 2 * Label1->y() + Label1->height() - CaptionPanel->height();
    const QRect screen = primaryScreenRect();
    setBounds(screen.width() / 2 - newWidth / 2, screen.height() / 2 - newHeight / 2, newWidth, newHeight);
}

void closeIotMsgFieldsHelpToolForm()
{
    if (!iotMsgFieldsHelpToolForm)
        return;
    TIotMsgFieldsHelpToolForm *form = iotMsgFieldsHelpToolForm;
    iotMsgFieldsHelpToolForm = nullptr;
    form->close();
    delete form; // freed now, not at the next turn of the event loop
}
