#pragma once
// TfiltersHelpForm: the legend window of the text-filters and profiles
// pages, one at a time for the program: 19 legend lines (picture, " = ",
// text), of which the window shows those with a picture or a text,
// stacked from the first line's top without gaps.
#include "pages/base/helpToolForm.h"

#include <array>

class THelpFrame;

class TfiltersHelpForm : public ThelpToolForm
{
    Q_OBJECT
public:
    static constexpr int lineCount = 19;

    explicit TfiltersHelpForm(QWidget *owner = nullptr);
    ~TfiltersHelpForm() override;

    std::array<THelpFrame *, lineCount> Frames{};
    // The vertical distance between two lines.
    int framesSpaces = 36;

    const std::array<int, lineCount> &imagesIndexesArray() const { return FImagesIndexes; }
    void setImagesIndexesArray(const std::array<int, lineCount> &indexes);
    const std::array<QString, lineCount> &textsArray() const { return FCaptions; }
    void setTextsArray(const std::array<QString, lineCount> &texts);

    // Whether line k is shown (a picture or a text).
    bool isLineVisible(int k) const;

private:
    void layoutLines();
    std::array<int, lineCount> FImagesIndexes{};
    std::array<QString, lineCount> FCaptions;
    int FFirstTop = 40;
};
