/*
 * Builds the white title panel shared by the menu pages and keeps it as wide as the page. The
 * constructor creates the panel with its edge, picture and title, and resizeEvent stretches it
 * afterwards. Texts are loaded in a separate step after construction, so an overridden
 * loadLanguage finds the page completely built.
 */
#include "pages/base/menuFrame.h"

#include "controls/colors.h"
#include "controls/multilanguage.h"
#include "pages/base/currentLanguage.h"

#include <QLabel>
#include <QStringList>

namespace {
constexpr int helpPanelHeight = 97;
constexpr TColor menuTitleColor = 13071105;
} // namespace

TmenuFrame::TmenuFrame(QWidget *owner)
    : QFrame(owner)
{
    // Its components belong to the page: a window that holds the page does
    // not write them in its own language block.
    markComponentOwner(this);
    helpPanel = new QFrame(this);
    helpPanel->setObjectName(QStringLiteral("helpPanel"));
    helpPanel->setFrameShape(QFrame::NoFrame);
    QPalette panelPalette = helpPanel->palette();
    panelPalette.setColor(QPalette::Window, Qt::white);
    helpPanel->setPalette(panelPalette);
    helpPanel->setAutoFillBackground(true);
    // The width is provisional here; resizeEvent sets the real one and places the bevel.
    helpPanel->setGeometry(0, 0, width(), helpPanelHeight);

    // The panel's flat bottom edge.
    helpPanelBevel = new QFrame(helpPanel);
    helpPanelBevel->setFrameShape(QFrame::HLine);
    helpPanelBevel->setFrameShadow(QFrame::Plain);

    headerImage = new QLabel(helpPanel);
    headerImage->setObjectName(QStringLiteral("headerImage"));
    // The picture takes no room until it is given a size.
    headerImage->setGeometry(0, 0, 0, 0);

    titleLabel = new QLabel(helpPanel);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->move(14, 36);
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPixelSize(19);
    titleLabel->setFont(titleFont);
    QPalette titlePalette = titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, colorFromBGR(menuTitleColor));
    titleLabel->setPalette(titlePalette);
}

void TmenuFrame::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    helpPanel->setGeometry(0, 0, width(), helpPanelHeight);
    // The bevel is a child of the panel, so its place is relative to it: y is 96, the last row of
    // the 97.
    helpPanelBevel->setGeometry(0, helpPanelHeight - 1, width(), 1);
}

void TmenuFrame::saveStrings(QStringList *)
{
}

void TmenuFrame::getWithOutListForMultilanguage(QStringList *list)
{
    // The title's name goes on the list of components that language files leave alone; a null list
    // is accepted.
    if (list)
        list->append(titleLabel->objectName());
}

void TmenuFrame::loadLanguage(const QString &fileName)
{
    // Without a file name the page keeps its built-in texts.
    if (!fileName.isEmpty())
        loadComponentStrings(this, fileName);
}

QString TmenuFrame::currentLanguage()
{
    return currentLanguageFileName();
}
