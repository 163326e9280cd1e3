#pragma once
// What the main window asks of a parameter page shown in its page area.
// The grid pages answer it through their base; the main window holds the
// model's pages in its page table by slot (an empty slot holds no page).
#include <QString>

class QKeyEvent;
class QWidget;
class TJOVTreeNode;
class TPageHost;

class TshellPage
{
public:
    virtual ~TshellPage() = default;
    virtual QWidget *pageWidget() = 0;
    // The page's widget if it is made already, else null (a catalog page is
    // made when first needed: lazyShellPage.h); asking for it makes nothing.
    virtual QWidget *madeWidget() { return pageWidget(); }
    // The host the page was made for (null: none known).
    virtual TPageHost *host() { return nullptr; }
    // A grid page (search display, in-cell editor, title from the tree).
    virtual bool isGridPage() const { return true; }
    virtual QString title() const = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual void setTitleUnderline(bool underline) = 0;
    virtual void setTitleItalic(bool italic) = 0;
    // Fills the page from the memory image.
    virtual void initGrid() = 0;
    virtual void setGridOptions() {}
    virtual void setActivDisplaySearchingText(bool on) = 0;
    virtual bool activDisplaySearchingText() const = 0;
    virtual void setAssociatedTreeNode(TJOVTreeNode *node) = 0;
    virtual TJOVTreeNode *associatedTreeNode() const = 0;
    // The in-cell editor is open.
    virtual bool hasActiveCtrl() const = 0;
    // The ASCII-folded search text is found in the page's texts.
    virtual bool isTextInFrame(const QString &text) = 0;
    virtual void setRetractedRows() {}
    // Applies the page's block of a language file (empty: built-in texts).
    virtual void loadLanguage(const QString &fileName) = 0;

    // The page's grid has the keyboard focus.
    virtual bool gridHasFocus() const { return false; }
    // The page tree hands the keyboard to the page's grid (Return in the
    // tree): false where the grid takes none (no cell the keys reach).
    virtual bool grabKeys() { return false; }
    // A key or a wheel notch that the page tree hands to the grid.
    virtual void gridKeyDown(QKeyEvent *event) { (void)event; }
    virtual void gridMouseWheel(bool down) { (void)down; }
    // Closes an open in-cell editor as Enter would (the value is stored).
    virtual void closeActiveCtrl() {}
    // Rebuilds the page's collapsible row groups (after a model change).
    virtual void initGroupedRows() {}
    // The current cell and scroll of the page as it was made (at each model
    // change, before the page is shown).
    virtual void placeAtStart() {}
};

// Number of page slots of a model.
inline constexpr int pageSlotCount = 45;
