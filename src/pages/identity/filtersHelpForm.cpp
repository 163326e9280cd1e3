/*
 * Reads and writes the legend window's lines as whole arrays, through the base form's single-line
 * calls. Each setter replaces one half of a line, picture or text, and passes the other half back
 * as it stands, so the two can be set in either order.
 */
#include "pages/identity/filtersHelpForm.h"

#include "pages/identity/filtersGridFrame.h"

TfiltersHelpForm::TfiltersHelpForm(QWidget *owner) : TlegendLinesForm(lineCount, owner)
{
    setObjectName(QStringLiteral("filtersHelpForm"));
}

TfiltersHelpForm::~TfiltersHelpForm()
{
    FormDestroy();
    // Cleared only by the window still registered here: another window's registration survives
    // this one's destruction.
    if (TfiltersParamsGridFrame::helpForm == this)
        TfiltersParamsGridFrame::helpForm = nullptr;
}

std::array<int, TfiltersHelpForm::lineCount> TfiltersHelpForm::imagesIndexesArray() const
{
    std::array<int, lineCount> indexes{};
    for (int k = 0; k < lineCount; ++k)
        indexes[k] = lineImage(k);
    return indexes;
}

void TfiltersHelpForm::setImagesIndexesArray(const std::array<int, lineCount> &indexes)
{
    for (int k = 0; k < lineCount; ++k)
        setLine(k, indexes[k], lineText(k));
}

std::array<QString, TfiltersHelpForm::lineCount> TfiltersHelpForm::textsArray() const
{
    std::array<QString, lineCount> texts;
    for (int k = 0; k < lineCount; ++k)
        texts[k] = lineText(k);
    return texts;
}

void TfiltersHelpForm::setTextsArray(const std::array<QString, lineCount> &texts)
{
    for (int k = 0; k < lineCount; ++k)
        setLine(k, lineImage(k), texts[k]);
}
