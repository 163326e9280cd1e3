#pragma once
// TfiltersHelpForm: the legend window of the text-filters and profiles
// pages, one at a time for the program: 19 legend lines.
#include "pages/base/legendLinesForm.h"

#include <array>

class TfiltersHelpForm : public TlegendLinesForm
{
    Q_OBJECT
public:
    static constexpr int lineCount = 19;

    explicit TfiltersHelpForm(QWidget *owner = nullptr);
    ~TfiltersHelpForm() override;

    std::array<int, lineCount> imagesIndexesArray() const;
    void setImagesIndexesArray(const std::array<int, lineCount> &indexes);
    std::array<QString, lineCount> textsArray() const;
    void setTextsArray(const std::array<QString, lineCount> &texts);
};
