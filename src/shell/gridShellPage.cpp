/*
 * Lets the shell treat a grid frame as one of its pages by passing the page calls on to the frame.
 * The frame can be null, so the calls then do nothing or answer with null, false or an empty text.
 * One call is delayed: placeAtStart() sets a flag that the next setGridOptions() uses up.
 */
#include "gridShellPage.h"

#include "controls/JOVStringGrid.h"
#include "controls/JOVTreeView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

TgridShellPage::TgridShellPage(TStringGridFrame *frame) : FFrame(frame) {}

TgridShellPage::~TgridShellPage()
{
    // The page owns its frame, and deleting a null pointer does nothing, so a frame that is
    // already gone needs no test.
    delete FFrame.data();
}

TshellPage *wrapGridPage(TStringGridFrame *frame)
{
    // The caller receives a new page that takes over the frame; no frame means no page.
    return frame ? new TgridShellPage(frame) : nullptr;
}

QWidget *TgridShellPage::pageWidget()
{
    return FFrame;
}

TPageHost *TgridShellPage::host()
{
    return FFrame ? &FFrame->host() : nullptr;
}

QString TgridShellPage::title() const
{
    return FFrame ? FFrame->title() : QString();
}

void TgridShellPage::setTitle(const QString &title)
{
    if (FFrame)
        FFrame->setTitle(title);
}

void TgridShellPage::setTitleUnderline(bool underline)
{
    if (!FFrame || !FFrame->titleLabel)
        return;
    QFont font = FFrame->titleLabel->font();
    font.setUnderline(underline);
    FFrame->titleLabel->setFont(font);
}

void TgridShellPage::setTitleItalic(bool italic)
{
    if (!FFrame || !FFrame->titleLabel)
        return;
    QFont font = FFrame->titleLabel->font();
    font.setItalic(italic);
    FFrame->titleLabel->setFont(font);
}

void TgridShellPage::initGrid()
{
    if (FFrame)
        FFrame->initGrid();
}

void TgridShellPage::setGridOptions()
{
    if (!FFrame)
        return;
    // The flag is cleared first, so one request moves the grid once, and the move happens before
    // the options are set.
    if (FPlaceAtStart) {
        FPlaceAtStart = false;
        FFrame->placeAtStart();
    }
    FFrame->setGridOptions();
}

void TgridShellPage::setActivDisplaySearchingText(bool on)
{
    if (FFrame)
        FFrame->setActivDisplaySearchingText(on);
}

bool TgridShellPage::activDisplaySearchingText() const
{
    return FFrame && FFrame->activDisplaySearchingText();
}

void TgridShellPage::setAssociatedTreeNode(TJOVTreeNode *node)
{
    if (FFrame)
        FFrame->associatedTTreeNode = node;
}

TJOVTreeNode *TgridShellPage::associatedTreeNode() const
{
    // The cast is not checked at run time, so only a TJOVTreeNode may be stored in this field.
    return FFrame ? static_cast<TJOVTreeNode *>(FFrame->associatedTTreeNode) : nullptr;
}

bool TgridShellPage::hasActiveCtrl() const
{
    return FFrame && FFrame->ActiveCtrl() && FFrame->ActiveCtrl()->isVisible();
}

bool TgridShellPage::isTextInFrame(const QString &text)
{
    return FFrame && FFrame->isTextInFrame(text);
}

void TgridShellPage::setRetractedRows()
{
    if (FFrame)
        FFrame->setRetractedRows();
}

void TgridShellPage::loadLanguage(const QString &fileName)
{
    if (FFrame)
        FFrame->loadLanguage(fileName);
}

bool TgridShellPage::gridHasFocus() const
{
    return FFrame && FFrame->Grid && FFrame->Grid->hasFocus();
}

// Returns true only if the grid really ended up with the focus.
bool TgridShellPage::grabKeys()
{
    if (!FFrame || !FFrame->Grid || !FFrame->Grid->isVisible())
        return false;
    TJOVStringGrid *grid = FFrame->Grid;
    // Must come before the test below, which reads the current column and row.
    grid->keepCurrentChoosable();
    if (!grid->isKeyTarget(grid->Col(), grid->Row()))
        return false;
    grid->setFocus(Qt::OtherFocusReason);
    // Asks the window instead of hasFocus(), which would be false while the window is not active.
    return grid->window()->focusWidget() == grid;
}

void TgridShellPage::gridKeyDown(QKeyEvent *event)
{
    if (!FFrame || !FFrame->Grid || !event)
        return;
    // The grid gets its own copy, so accepting or ignoring it does not alter the caller's event.
    // sendEvent() returns after delivery, so a local object is enough.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   ushort(event->count()));
    QCoreApplication::sendEvent(FFrame->Grid, &copy);
}

void TgridShellPage::gridMouseWheel(bool down)
{
    if (!FFrame || !FFrame->Grid)
        return;
    TJOVStringGrid *grid = FFrame->Grid;
    // The handler is called directly, without a wheel event, so it gets no modifiers and a null
    // position.
    const auto &handler = down ? grid->OnMouseWheelDown : grid->OnMouseWheelUp;
    if (handler)
        handler(grid, Qt::NoModifier, QPoint());
}

void TgridShellPage::closeActiveCtrl()
{
    // hasActiveCtrl() also covers a missing frame; a hidden control is left alone.
    if (hasActiveCtrl())
        FFrame->closeActiveCtrl();
}

void TgridShellPage::initGroupedRows()
{
    if (FFrame)
        FFrame->initGroupedRows();
}

void TgridShellPage::placeAtStart()
{
    // Done at the next show, once the page is filled for the new model.
    FPlaceAtStart = true;
}
