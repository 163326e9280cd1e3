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

// The program holds one legend window of a kind (Form::instance): a new one
// frees the open one.
template <class Form>
Form *openNewLegend()
{
    if (Form::instance)
        delete Form::instance.data();
    Form *legend = TmodelForm::create<Form>(nullptr);
    Form::instance = legend;
    return legend;
}

// Frees the open legend of that kind when it belongs to the page (the page
// is being hidden).
template <class Form>
void closeLegendOf(const QWidget *page)
{
    if (Form::instance && Form::instance->associatedFrame == page)
        delete Form::instance.data();
}
