#include "pages/identity/filtersHelpForm.h"

#include "controls/ImageList.h"
#include "controls/VisuBitmap.h"
#include "pages/base/helpFrame.h"
#include "pages/identity/filtersGridFrame.h"

#include <QLabel>

TfiltersHelpForm::TfiltersHelpForm(QWidget *owner) : ThelpToolForm(owner)
{
    setObjectName(QStringLiteral("filtersHelpForm"));
    // Its height follows its lines.
    OnCanResize = nullptr;
    for (int k = 0; k < lineCount; ++k) {
        Frames[k] = THelpFrame::CreateWithName(this, QStringLiteral("HelpFrame%1").arg(k + 1));
        Frames[k]->move(12, FFirstTop + k * framesSpaces);
    }
    framesSpaces = Frames[1]->y() - Frames[0]->y();
    FImagesIndexes.fill(-1);
    layoutLines();
}

TfiltersHelpForm::~TfiltersHelpForm()
{
    FormDestroy();
    if (TfiltersParamsGridFrame::helpForm == this)
        TfiltersParamsGridFrame::helpForm = nullptr;
}

bool TfiltersHelpForm::isLineVisible(int k) const
{
    return k >= 0 && k < lineCount && (FImagesIndexes[k] >= 0 || !FCaptions[k].isEmpty());
}

void TfiltersHelpForm::setImagesIndexesArray(const std::array<int, lineCount> &indexes)
{
    FImagesIndexes = indexes;
    for (int k = 0; k < lineCount; ++k)
        Frames[k]->VisuBitmap->setImageIndex(indexes[k]);
    layoutLines();
}

void TfiltersHelpForm::setTextsArray(const std::array<QString, lineCount> &texts)
{
    FCaptions = texts;
    for (int k = 0; k < lineCount; ++k)
        Frames[k]->setTitle(texts[k]);
    layoutLines();
}

void TfiltersHelpForm::layoutLines()
{
    int top = FFirstTop;
    int width = 200;
    for (int k = 0; k < lineCount; ++k) {
        THelpFrame *line = Frames[k];
        const bool shown = isLineVisible(k);
        line->setVisible(shown);
        if (!shown)
            continue;
        line->resize(std::max(line->width(), line->theHelpLabel->x() + line->theHelpLabel->width() + 4),
                     std::max(line->height(), line->theHelpLabel->height() + 12));
        line->move(line->x(), top);
        top += std::max(framesSpaces, line->height());
        width = std::max(width, line->x() + line->width() + 12);
    }
    resize(width, top + 8);
    update();
}
