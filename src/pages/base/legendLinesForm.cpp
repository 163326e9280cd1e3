/*
 * Keeps a legend's pictures and texts in arrays parallel to its row frames and copies each change
 * into those frames. setLine replaces one line and drops its search mark, while markSearchHits
 * renews the marks of all lines. Both work through setLineMark and end in layoutLines, because a
 * mark changes the label's font and with it the room the row needs.
 */
#include "pages/base/legendLinesForm.h"

#include "controls/ImageList.h"
#include "controls/VisuBitmap.h"
#include "pages/base/helpFrame.h"

#include <QLabel>

TlegendLinesForm::TlegendLinesForm(int lineCount, QWidget *owner)
    : ThelpToolForm(owner), FImagesIndexes(std::max(lineCount, 0), -1), FCaptions(std::max(lineCount, 0)),
      FMarked(std::max(lineCount, 0), false)
{
    // Its height follows its lines.
    OnCanResize = nullptr;
    for (int k = 0; k < int(FCaptions.size()); ++k) {
        Frames.push_back(THelpFrame::CreateWithName(this, QStringLiteral("HelpFrame%1").arg(k + 1)));
        Frames[k]->move(12, FFirstTop + k * framesSpaces);
    }
    if (Frames.size() > 1)
        framesSpaces = Frames[1]->y() - Frames[0]->y();
    layoutLines();
}

bool TlegendLinesForm::isLineVisible(int k) const
{
    return k >= 0 && k < lineCount() && (FImagesIndexes[k] >= 0 || !FCaptions[k].isEmpty());
}

int TlegendLinesForm::lineImage(int k) const
{
    return k >= 0 && k < lineCount() ? FImagesIndexes[k] : -1;
}

QString TlegendLinesForm::lineText(int k) const
{
    return k >= 0 && k < lineCount() ? FCaptions[k] : QString();
}

void TlegendLinesForm::setLine(int k, int imageIndex, const QString &text)
{
    if (k < 0 || k >= lineCount())
        return;
    FImagesIndexes[k] = imageIndex;
    FCaptions[k] = text;
    Frames[k]->VisuBitmap->setImageIndex(imageIndex);
    Frames[k]->setTitle(text);
    // The old mark belonged to the old text. This call also fits the label to the new title before
    // layoutLines measures it.
    setLineMark(k, false);
    layoutLines();
}

void TlegendLinesForm::setLineMark(int k, bool marked)
{
    FMarked[k] = marked;
    QLabel *label = Frames[k]->theHelpLabel;
    QFont font = label->font();
    font.setUnderline(marked);
    label->setFont(font);
    QPalette palette = label->palette();
    // The label's own colour may already be red, so the plain colour is taken from the row frame.
    palette.setColor(QPalette::WindowText, marked ? QColor(Qt::red) : Frames[k]->palette().color(QPalette::WindowText));
    label->setPalette(palette);
    label->setProperty("tag", marked ? 1 : 0);
    label->adjustSize();
}

bool TlegendLinesForm::markSearchHits(const std::function<bool(const QString &)> &isHit)
{
    // An empty isHit clears all marks, and hidden lines are unmarked without being asked.
    for (int k = 0; k < lineCount(); ++k)
        setLineMark(k, isLineVisible(k) && isHit && isHit(FCaptions[k]));
    layoutLines();
    return hasSearchHit();
}

bool TlegendLinesForm::isLineMarked(int k) const
{
    return k >= 0 && k < lineCount() && FMarked[k];
}

bool TlegendLinesForm::hasSearchHit() const
{
    for (int k = 0; k < lineCount(); ++k)
        if (FMarked[k] && isLineVisible(k))
            return true;
    return false;
}

void TlegendLinesForm::layoutLines()
{
    int top = FFirstTop;
    int width = 200;
    for (int k = 0; k < lineCount(); ++k) {
        THelpFrame *line = Frames[k];
        const bool shown = isLineVisible(k);
        line->setVisible(shown);
        if (!shown)
            continue;
        // A row only grows here, so it keeps its width when a shorter text follows a longer one.
        line->resize(std::max(line->width(), line->theHelpLabel->x() + line->theHelpLabel->width() + 4),
                     std::max(line->height(), line->theHelpLabel->height() + 12));
        line->move(line->x(), top);
        top += std::max(framesSpaces, line->height());
        width = std::max(width, line->x() + line->width() + 12);
    }
    resize(width, top + 8);
    update();
}
