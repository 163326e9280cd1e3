#include "pages/base/helpFrame.h"

#include "controls/ImageList.h" // VisuBitmap.h holds a QPointer to it
#include "controls/VisuBitmap.h"
#include "controls/lineBreaks.h"
#include "controls/multilanguage.h"

#include <QLabel>

THelpFrame::THelpFrame(QWidget *owner)
    : QFrame(owner)
{
    resize(123, 34);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Its picture and labels belong to the line: the legend window it sits
    // on does not write them in its language block (every line has the same
    // names, so a reader would otherwise pour them all into the first line).
    markComponentOwner(this);

    VisuBitmap = new TJOVVisuBitmap(this);
    VisuBitmap->setObjectName(QStringLiteral("VisuBitmap"));
    VisuBitmap->setGeometry(0, 1, 32, 32);
    VisuBitmap->setScaledContents(true);

    equalLabel = new QLabel(QStringLiteral(" = "), this);
    equalLabel->setObjectName(QStringLiteral("equalLabel"));
    equalLabel->move(41, 10);
    equalLabel->adjustSize();

    theHelpLabel = new QLabel(this);
    theHelpLabel->setObjectName(QStringLiteral("theHelpLabel"));
    theHelpLabel->move(61, 10);
}

THelpFrame *THelpFrame::CreateWithName(QWidget *owner, const QString &name)
{
    auto *frame = new THelpFrame(owner);
    frame->setObjectName(name);
    return frame;
}

QString THelpFrame::title() const
{
    return theHelpLabel->text();
}

// The text breaks at its carriage returns.
void THelpFrame::setTitle(const QString &text)
{
    theHelpLabel->setText(withLineFeeds(text));
    theHelpLabel->adjustSize();
}
