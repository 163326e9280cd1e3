/*
 * Gives tool windows their shared look and life cycle, and builds the self-sizing field legend on
 * top of it. The constructor and FormCreate() set colours, caption and borders; FormShow() places
 * the window and presses the associated page's help button, which closing or destruction releases.
 * The legend reverses the usual sizing: its label's size callbacks set the window's bounds. A
 * global QPointer tracks the one open legend, and the open and close functions keep it in step
 * with FormClose().
 */
#include "pages/base/helpToolForm.h"

#include "controls/MD_Label.h"
#include "controls/colors.h"
#include "controls/multilanguage.h"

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
    // Without this a child widget would not paint the Window colour just given to its palette.
    widget->setAutoFillBackground(true);
}

QRect primaryScreenRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The fixed rectangle stands in when no screen is reported, so callers can always compute a
    // position.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

QPointer<TIotMsgFieldsHelpToolForm> iotMsgFieldsHelpToolForm;

ThelpToolForm::ThelpToolForm(QWidget *owner)
    : TmodelForm(owner)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // An open tool window does not keep the application running once its other windows have
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setBorderIcons(0);
    // A tool window is left with Escape as with its close button.
    closesOnEscape = true;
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

    // Default rule for the heirs; one that resizes itself while visible has to replace or clear
    // it.
    OnCanResize = [this](TmodelForm *, int &newWidth, int &newHeight) {
        return FormCanResize(newWidth, newHeight);
    };
}

ThelpToolForm::~ThelpToolForm()
{
    FormDestroy();
    // The labels' own size changes no longer concern a window going away.
    for (const QPointer<TMDLabel> &label : std::as_const(FSelfSizingLabels)) {
        // A label may have been deleted before its window, in which case its QPointer is null. The
        // callbacks of the others are cut because they may reach into an heir already destroyed.
        if (label) {
            label->OnWidthChanged = nullptr;
            label->OnHeightChanged = nullptr;
        }
    }
}

QColor ThelpToolForm::captionColor()
{
    return colorFromBGR(toolCaptionColor);
}

void ThelpToolForm::FormCreate()
{
    // The base version runs first, so the sizes and colours set below are the ones that remain.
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
    // Before the show any size passes unaltered; afterwards every request is refused, whatever its
    // values.
    return !isVisible();
}

void ThelpToolForm::FormShow()
{
    // At its first show a tool window that the code has not placed is
    // centred over the window that owns it, else over the window in use,
    // else on the screen.
    if (!testAttribute(Qt::WA_Moved))
        centreOver(*this, parentWidget() ? parentWidget()->window() : QApplication::activeWindow());
    TmodelForm::FormShow();
    setAssociatedHelpButtonDown(true);
}

void ThelpToolForm::FormClose(TCloseAction &action)
{
    // The button is released here for a normal close and again in FormDestroy(), which covers a
    // window deleted without being closed.
    action = TCloseAction::caFree;
    setAssociatedHelpButtonDown(false);
}

void ThelpToolForm::FormDestroy()
{
    setAssociatedHelpButtonDown(false);
}

void ThelpToolForm::setHelpTitle(const QString &text)
{
    // The caption must be in place before captionFitWidth() is asked, as that call is given no
    // text of its own.
    setCaption(QStringLiteral("   ") + text);
    // Wide enough for the whole title left of the close button.
    setMinimumWidth(captionFitWidth());
}

void ThelpToolForm::loadLanguage(const QString &fileName)
{
    if (!fileName.isEmpty())
        loadComponentStrings(this, fileName);
}

void ThelpToolForm::saveStrings(QStringList *lines)
{
    QStringList withoutList;
    // A virtual call, so names added by an heir are left out as well.
    getWithOutListForMultilanguage(&withoutList);
    saveComponentStrings(this, lines, nullptr, &withoutList);
}

void ThelpToolForm::setAssociatedHelpButtonDown(bool down)
{
    // The QPointer turns null when the page is destroyed first, so a legend can outlive its page;
    // a page without the button is passed over too.
    if (!associatedFrame)
        return;
    auto *button = associatedFrame->findChild<QAbstractButton *>(QStringLiteral("documentHelpBtn"));
    if (!button)
        return;
    // A checkable button keeps its state through setChecked(), which emits toggled() but not
    // clicked(); a plain button is only drawn as pressed.
    if (button->isCheckable())
        button->setChecked(down);
    else
        button->setDown(down);
}

void ThelpToolForm::removeTitleIcon()
{
    // The pointer is nulled because the member is public, and the text moves from an indent of 22
    // to 2 pixels into the freed space.
    delete titleIcon;
    titleIcon = nullptr;
    setCaptionIndent(toolBorderSize);
}

TMDLabel *ThelpToolForm::addSelfSizingMarkupLabel(const QString &name, const QPoint &pos,
                                                  std::function<void()> onSizeChanged)
{
    auto *label = new TMDLabel(this);
    label->setObjectName(name);
    label->move(pos);
    label->setAutoSizeWidth(true);
    label->setAutoSizeHeight(true);
    label->setMaxWidth(0);
    label->setTabWidth(8);
    label->setCompressSpaces(false);
    QFont linkFont(QStringLiteral("Tahoma"));
    linkFont.setPointSize(8);
    TMDFont normal = label->LinkFontNormal();
    normal.Font = linkFont;
    label->setLinkFontNormal(normal);
    TMDFont hover = label->LinkFontHover();
    hover.Font = linkFont;
    hover.Font.setUnderline(true);
    label->setLinkFontHover(hover);
    // A text that keeps the label's height but not its width changes the
    // layout as well.
    label->OnWidthChanged = [onSizeChanged](TMDLabel *) { onSizeChanged(); };
    label->OnHeightChanged = [onSizeChanged](TMDLabel *) { onSizeChanged(); };
    FSelfSizingLabels.append(label);
    return label;
}

TIotMsgFieldsHelpToolForm::TIotMsgFieldsHelpToolForm(QWidget *owner)
    : ThelpToolForm(owner)
{
    setObjectName(QStringLiteral("IotMsgFieldsHelpToolForm"));
    // Its size follows its label, shown or not.
    OnCanResize = nullptr;
    Label1 = addSelfSizingMarkupLabel(QStringLiteral("Label1"), QPoint(24, 40), [this] { Label1HeightChanged(); });
}

void TIotMsgFieldsHelpToolForm::FormClose(TCloseAction &action)
{
    ThelpToolForm::FormClose(action);
    // The global is cleared only if it still names this window, so closing an older legend cannot
    // lose track of a newer one.
    if (iotMsgFieldsHelpToolForm == this)
        iotMsgFieldsHelpToolForm = nullptr;
}

// A 300 x 100 label at (24, 40) under a 25-pixel caption gives a window of 348 x 155, leaving 15
// pixels below the label, as above it. On a 1920 x 1080 screen its corner lands at (786, 463).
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
    // The local pointer keeps the window within reach once the global is cleared. Clearing it
    // before close() means that code run by the closing already finds no open legend.
    TIotMsgFieldsHelpToolForm *form = iotMsgFieldsHelpToolForm;
    iotMsgFieldsHelpToolForm = nullptr;
    form->close();
    delete form; // freed now, not at the next turn of the event loop
}

TIotMsgFieldsHelpToolForm *openIotMsgFieldsHelpToolForm(const QString &caption, const QString &markup)
{
    closeIotMsgFieldsHelpToolForm();
    iotMsgFieldsHelpToolForm = TmodelForm::create<TIotMsgFieldsHelpToolForm>(nullptr);
    // The title sets the minimum width first; the markup then sizes and centres the window through
    // the label's callbacks, so it normally appears with its final bounds.
    iotMsgFieldsHelpToolForm->setHelpTitle(caption);
    iotMsgFieldsHelpToolForm->Label1->setCaption(markup);
    iotMsgFieldsHelpToolForm->show();
    return iotMsgFieldsHelpToolForm;
}
