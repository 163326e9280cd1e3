/*
 * Stands in for a catalog page and makes the real one on demand through page(). Calls that need
 * the content go through page() and so make it; the others act on FPage if it exists, and before
 * that are either kept for later or dropped. Title, tree node, language file and folding are kept
 * and handed over once, right after the page is made; from then on calls go straight to it.
 */
#include "lazyShellPage.h"

#include <QWidget>

TlazyShellPage::TlazyShellPage(const QString &name, TpageFactory factory, TPageHost &host, QWidget *owner,
                               std::function<void(QWidget *)> made)
    : FName(name)
    , FFactory(std::move(factory))
    , FHost(host)
    , FOwner(owner)
    , FMade(std::move(made))
{
}

TlazyShellPage::~TlazyShellPage() = default;

TshellPage *TlazyShellPage::page()
{
    // A factory that gave no page is not tried again. While the factory runs, a call coming back
    // here gets null instead of starting a second page, and the setters still store their values,
    // which are handed over below.
    if (FPage || FMaking || FFactoryFailed || !FFactory)
        return FPage.get();
    FMaking = true;
    FPage.reset(FFactory(FHost, FOwner));
    FMaking = false;
    if (!FPage) {
        FFactoryFailed = true;
        return nullptr;
    }
    // The widget is named and passed to FMade before the kept state is applied, so the page is
    // already placed when it takes its texts, folding and title.
    QWidget *widget = FPage->pageWidget();
    widget->setObjectName(FName);
    if (FMade)
        FMade(widget);
    // What the main window told the page before it was made.
    if (FLanguageFile)
        FPage->loadLanguage(*FLanguageFile);
    if (FGroupsToFold)
        FPage->initGroupedRows();
    if (FTitle)
        FPage->setTitle(*FTitle);
    if (FTreeNode)
        FPage->setAssociatedTreeNode(FTreeNode);
    return FPage.get();
}

QWidget *TlazyShellPage::pageWidget()
{
    TshellPage *made = page();
    return made ? made->pageWidget() : nullptr;
}

// Unlike pageWidget, this never makes the page: null means there is no widget yet.
QWidget *TlazyShellPage::madeWidget()
{
    return FPage ? FPage->madeWidget() : nullptr;
}

// A catalog page is a grid page unless, once made, it says otherwise; the
// calls the main window makes of grid pages are kept for it until then.
bool TlazyShellPage::isGridPage() const
{
    return !FPage || FPage->isGridPage();
}

QString TlazyShellPage::title() const
{
    return FPage ? FPage->title() : FTitle.value_or(QString());
}

void TlazyShellPage::setTitle(const QString &title)
{
    if (FPage)
        FPage->setTitle(title);
    else
        FTitle = title;
}

// Underline and italic are not kept: set before the page is made, they are lost, unlike the title.
void TlazyShellPage::setTitleUnderline(bool underline)
{
    if (FPage)
        FPage->setTitleUnderline(underline);
}

void TlazyShellPage::setTitleItalic(bool italic)
{
    if (FPage)
        FPage->setTitleItalic(italic);
}

void TlazyShellPage::initGrid()
{
    if (TshellPage *made = page())
        made->initGrid();
}

void TlazyShellPage::setGridOptions()
{
    if (TshellPage *made = page())
        made->setGridOptions();
}

// Switching the display off for a page not yet made does nothing; switching it on makes the page.
void TlazyShellPage::setActivDisplaySearchingText(bool on)
{
    // A page not made shows no hits: it is made to show them.
    if (FPage || on)
        if (TshellPage *made = page())
            made->setActivDisplaySearchingText(on);
}

bool TlazyShellPage::activDisplaySearchingText() const
{
    return FPage && FPage->activDisplaySearchingText();
}

void TlazyShellPage::setAssociatedTreeNode(TJOVTreeNode *node)
{
    if (FPage)
        FPage->setAssociatedTreeNode(node);
    else
        FTreeNode = node;
}

TJOVTreeNode *TlazyShellPage::associatedTreeNode() const
{
    return FPage ? FPage->associatedTreeNode() : FTreeNode;
}

bool TlazyShellPage::hasActiveCtrl() const
{
    return FPage && FPage->hasActiveCtrl();
}

// Makes the page if needed, so a search can build pages the user has never opened.
bool TlazyShellPage::isTextInFrame(const QString &text)
{
    TshellPage *made = page();
    return made && made->isTextInFrame(text);
}

void TlazyShellPage::setRetractedRows()
{
    if (FPage)
        FPage->setRetractedRows();
}

void TlazyShellPage::loadLanguage(const QString &fileName)
{
    if (FPage)
        FPage->loadLanguage(fileName);
    else
        FLanguageFile = fileName;
}

bool TlazyShellPage::gridHasFocus() const
{
    return FPage && FPage->gridHasFocus();
}

bool TlazyShellPage::grabKeys()
{
    return FPage && FPage->grabKeys();
}

void TlazyShellPage::gridKeyDown(QKeyEvent *event)
{
    if (FPage)
        FPage->gridKeyDown(event);
}

void TlazyShellPage::gridMouseWheel(bool down)
{
    if (FPage)
        FPage->gridMouseWheel(down);
}

void TlazyShellPage::closeActiveCtrl()
{
    if (FPage)
        FPage->closeActiveCtrl();
}

// Only the wish to fold is stored; several calls before the page is made lead to one folding.
void TlazyShellPage::initGroupedRows()
{
    if (FPage)
        FPage->initGroupedRows();
    else
        FGroupsToFold = true;
}

void TlazyShellPage::placeAtStart()
{
    // A page not made yet is at its start.
    if (FPage)
        FPage->placeAtStart();
}
