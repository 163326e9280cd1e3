#pragma once
// TgridShellPage: a grid page (TStringGridFrame or an heir) as a page of the
// main window's page area. The page stays what its library made; this only
// answers the main window's questions through the page's own members.
//
// gridPage<Page> is the factory the page catalog names:
//     {42, "profilesParamsGridFrame", profilesPage, gridPage<TprofilesParamsGridFrame>},
#include "pageCatalog.h"
#include "shellPage.h"

#include "pages/base/stringGridFrame.h"

#include <QPointer>

#include <functional>

class TgridShellPage : public TshellPage
{
public:
    explicit TgridShellPage(TStringGridFrame *frame);
    ~TgridShellPage() override;

    TStringGridFrame *frame() const { return FFrame; }

    QWidget *pageWidget() override;
    TPageHost *host() override;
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
    QPointer<TStringGridFrame> FFrame;
    bool FPlaceAtStart = false;
};

// Wraps a page made by its library (the wrapper deletes the page).
TshellPage *wrapGridPage(TStringGridFrame *frame);

template <class Page>
TshellPage *gridPage(TPageHost &host, QWidget *owner)
{
    return wrapGridPage(TStringGridFrame::create<Page>(host, owner));
}

// The grid page of a class that a page of the main window holds, or null.
template <class Page>
Page *gridPageAs(TshellPage *page)
{
    return page ? dynamic_cast<Page *>(page->pageWidget()) : nullptr;
}

// A catalog line's check: the call a grid page class offers, run on the
// page a slot holds when it is of that class.
template <class Page, class Test>
TpageCheck pageCheck(Test test)
{
    return [test](TshellPage &page, const TpageCheckCall &call) -> std::optional<bool> {
        Page *grid = gridPageAs<Page>(&page);
        if (!grid)
            return std::nullopt;
        return test(*grid, call);
    };
}

// A catalog line's check that reads the image alone (the page shown or
// not, made or not, whatever page the slot holds): run on the call's image,
// else on the image of the page's host; passes without an image.
template <class Test>
TpageCheck imageCheck(Test test)
{
    return [test](TshellPage &page, const TpageCheckCall &call) -> std::optional<bool> {
        TVorloE2P *image = call.image;
        if (!image)
            if (TPageHost *host = page.host())
                image = host->currentImage();
        return !image || test(*image);
    };
}

// A page check for the main window's runPageCheck: the call a grid page
// class offers, run on the page that a slot holds (a page of another class
// passes).
template <class Page, class Test>
std::function<bool(TshellPage &)> pageTest(Test test)
{
    return [test](TshellPage &page) {
        Page *grid = gridPageAs<Page>(&page);
        return !grid || test(*grid);
    };
}
