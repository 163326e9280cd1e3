#pragma once
// TlazyShellPage: a page of the catalog whose widgets are made when the page
// is first needed, most often when it is first shown, instead of at the
// program's start.
//
// Until then it keeps what the main window tells it (its title, its tree
// node, the language file, the groups to fold) and hands all of it to the
// page once made. Anything that needs the page itself makes it first: its
// widget (showing it, or a page of a class asked for with gridPageAs), a
// fill, a check of its cells, the search through its texts. So the search
// and the language switch still reach every page: a page made after a
// switch takes the switched texts, and the search reads the texts of a page
// never shown.
//
// The main window makes one for every catalog page (createCatalogPages), so
// a page added to the catalog is made on first use with nothing else to do.
#include "pageCatalog.h"
#include "shellPage.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class TlazyShellPage : public TshellPage
{
public:
    // made: called once the page is made, with its widget (the main window
    // places it in its page area).
    TlazyShellPage(const QString &name, TpageFactory factory, TPageHost &host, QWidget *owner,
                   std::function<void(QWidget *)> made = {});
    ~TlazyShellPage() override;

    const QString &name() const { return FName; }
    // The page is made.
    bool isMade() const { return FPage != nullptr; }
    // The page, made now if it is not yet (null when its factory made none).
    TshellPage *page();

    QWidget *pageWidget() override;
    QWidget *madeWidget() override;
    TPageHost *host() override { return &FHost; }
    bool isGridPage() const override;
    QString title() const override;
    void setTitle(const QString &title) override;
    void setTitleUnderline(bool underline) override;
    void setTitleItalic(bool italic) override;
    void initGrid() override;
    void setGridOptions() override;
    void setActivDisplaySearchingText(bool on) override;
    bool activDisplaySearchingText() const override;
    void setAssociatedTreeNode(TJOVTreeNode *node) override;
    TJOVTreeNode *associatedTreeNode() const override;
    bool hasActiveCtrl() const override;
    bool isTextInFrame(const QString &text) override;
    void setRetractedRows() override;
    void loadLanguage(const QString &fileName) override;
    bool gridHasFocus() const override;
    bool grabKeys() override;
    void gridKeyDown(QKeyEvent *event) override;
    void gridMouseWheel(bool down) override;
    void closeActiveCtrl() override;
    void initGroupedRows() override;
    void placeAtStart() override;

private:
    QString FName;
    TpageFactory FFactory;
    TPageHost &FHost;
    QPointer<QWidget> FOwner;
    std::function<void(QWidget *)> FMade;
    std::unique_ptr<TshellPage> FPage;
    bool FMaking = false;
    bool FFactoryFailed = false;
    // What the page takes when it is made.
    std::optional<QString> FTitle;
    TJOVTreeNode *FTreeNode = nullptr;
    std::optional<QString> FLanguageFile;
    bool FGroupsToFold = false;
};
