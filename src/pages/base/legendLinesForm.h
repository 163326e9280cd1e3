#pragma once
// TlegendLinesForm: a legend window made of picture lines (a picture,
// " = ", its meaning). A line is shown when it has a picture or a text; the
// shown lines are stacked from the first line's top, framesSpaces apart,
// without gaps, and the window's size follows them.
#include "pages/base/helpToolForm.h"

#include <functional>
#include <vector>

class THelpFrame;

class TlegendLinesForm : public ThelpToolForm
{
    Q_OBJECT
public:
    TlegendLinesForm(int lineCount, QWidget *owner = nullptr);

    // The lines, HelpFrame1.. in order.
    std::vector<THelpFrame *> Frames;
    // The vertical distance between two lines.
    int framesSpaces = 36;

    int lineCount() const { return int(Frames.size()); }
    // Line k's picture (an index of the grid pictures, -1 for none) and text.
    void setLine(int k, int imageIndex, const QString &text);
    int lineImage(int k) const;
    QString lineText(int k) const;
    bool isLineVisible(int k) const;

    // Marks the shown lines whose text isHit accepts: underlined in red,
    // their label tagged 1; the others plain. Answers whether one matched.
    bool markSearchHits(const std::function<bool(const QString &)> &isHit);
    bool isLineMarked(int k) const;
    bool hasSearchHit() const;

protected:
    void layoutLines();
    void setLineMark(int k, bool marked);

private:
    std::vector<int> FImagesIndexes;
    std::vector<QString> FCaptions;
    std::vector<bool> FMarked;
    int FFirstTop = 40;
};
