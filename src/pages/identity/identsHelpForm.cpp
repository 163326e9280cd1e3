/*
 * Builds a legend window of picture and text rows and keeps its size fitted to the rows in use.
 * Pictures and captions arrive as two separate arrays, and either one can bring a row into view,
 * so both setters end in a new layout pass. That pass is the virtual arrangeRows, which stacks
 * rows through stackRows and then sizes the window through finishLayout. The two-column variant
 * reuses the same rows and data, and replaces the layout and the caption wrapping.
 */
#include "pages/identity/identsHelpForm.h"

#include "controls/ImageList.h"
#include "controls/VisuBitmap.h"
#include "pages/base/helpFrame.h"
#include "pages/identity/identsGridFrame.h"
#include "texts/applicationTexts.h"

#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace {

// A miss takes the colour back from the row's own palette, which this function leaves alone, so a
// mark can be undone by calling it again with false.
void setRowMark(THelpFrame *row, bool hit)
{
    QFont font = row->theHelpLabel->font();
    font.setUnderline(hit);
    row->theHelpLabel->setFont(font);
    QPalette palette = row->theHelpLabel->palette();
    palette.setColor(QPalette::WindowText, hit ? QColor(Qt::red) : row->palette().color(QPalette::WindowText));
    row->theHelpLabel->setPalette(palette);
    row->theHelpLabel->setProperty("tag", hit ? 1 : 0);
}

} // namespace

TidentsHelpForm::TidentsHelpForm(TSoftMode model, TImageList *images, QWidget *owner) : ThelpToolForm(owner)
{
    setObjectName(QStringLiteral("identsHelpForm"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // Heights count in text lines of the label's font, with spare lines for wrapping: the one-line
    // text gets three, the two-line text four.
    const int line = Label1->fontMetrics().height();
    const QString allowed = getApplicationString(300);
    if (isFlexModel(model)) {
        Label1->setText(allowed + QStringLiteral(" : 1 -> 2031614"));
        Label1->setGeometry(13, 40, 354, 3 * line);
    } else {
        QString text = allowed + QStringLiteral(" :\n8 -> 2007663, 2007672 -> 2045055, 2045064 -> 2097143");
        if (isIoTModel(model)) // the IoT models outside the FLEX ones
            text = QStringLiteral("POCSAG : ") + text;
        Label1->setText(text);
        Label1->setGeometry(13, 40, 354, 4 * line);
    }
    // With a 15 pixel line the two-line text ends at 40 + 60, so the first row starts at 104.
    FFirstTop = Label1->y() + Label1->height() + 4;
    auto makeRow = [this, images](const QString &name) {
        THelpFrame *row = THelpFrame::CreateWithName(this, name);
        row->VisuBitmap->setImages(images);
        row->VisuBitmap->setImageIndex(-1);
        row->resize(354, 34);
        // Hiding each row explicitly matters for the two extra rows: the layout asks isHidden(),
        // and they take no space until a visibility setter shows them.
        row->hide();
        return row;
    };
    cryptHelpFrame = makeRow(QStringLiteral("cryptHelpFrame"));
    noVibratorHelpFrame = makeRow(QStringLiteral("noVibratorHelpFrame"));
    for (int k = 0; k < rowCount; ++k)
        Frames[size_t(k)] = makeRow(QStringLiteral("HelpFrame%1").arg(k + 1));
    fastGroupCallGroupBox = new QGroupBox(this);
    fastGroupCallGroupBox->setObjectName(QStringLiteral("fastGroupCallGroupBox"));
    fastGroupCallGroupBox->setTitle(getApplicationString(30));
    groupIDLabel = new QLabel(fastGroupCallGroupBox);
    groupIDLabel->setObjectName(QStringLiteral("groupIDLabel"));
    groupIDLabel->move(10, 22);
    textGroupLabel = new QLabel(fastGroupCallGroupBox);
    textGroupLabel->setObjectName(QStringLiteral("textGroupLabel"));
    textGroupLabel->move(10, 44);
    fastGroupCallGroupBox->resize(354, 70);
    fastGroupCallGroupBox->hide();
    // Zero counts as a picture in isRowVisible, so the array's default zeros would show all 25
    // rows empty.
    FImagesIndexes.fill(-1);
    // The window is not resized while shown.
    OnCanResize = [](TmodelForm *, int &, int &) { return false; };
    // During construction this virtual call runs the version of this class, so a derived class has
    // to arrange again in its own constructor.
    arrangeRows();
}

TidentsHelpForm::~TidentsHelpForm()
{
    FormDestroy();
    // The shared pointer is cleared only while it still names this window; another legend stored
    // there in the meantime stays registered.
    if (TidentsGridFrame::identsHelpForm == this)
        TidentsGridFrame::identsHelpForm = nullptr;
}

bool TidentsHelpForm::isRowVisible(int k) const
{
    // The range test comes first and keeps an outside k away from the arrays. Picture 0 with no
    // caption shows the row, picture -1 with no caption hides it.
    return k >= 0 && k < rowCount && (FImagesIndexes[size_t(k)] >= 0 || !FCaptions[size_t(k)].isEmpty());
}

void TidentsHelpForm::setImagesIndexesArray(const std::array<int, rowCount> &indexes)
{
    FImagesIndexes = indexes;
    for (int k = 0; k < rowCount; ++k)
        Frames[size_t(k)]->VisuBitmap->setImageIndex(indexes[size_t(k)]);
    arrangeRows();
    update();
}

void TidentsHelpForm::setTextsArray(const std::array<QString, rowCount> &texts)
{
    FCaptions = texts;
    // No arrangeRows here: applyCaptions ends with it, after the captions that decide visibility
    // are stored.
    applyCaptions();
    update();
}

void TidentsHelpForm::applyCaptions()
{
    const QString ackTech = getApplicationString(333);
    for (int k = 0; k < rowCount; ++k) {
        THelpFrame *row = Frames[size_t(k)];
        row->setTitle(FCaptions[size_t(k)]);
        // The long ACK texts wrap on two lines.
        if (FCaptions[size_t(k)] == ackTech || FCaptions[size_t(k)] == getApplicationString(133)) {
            QLabel *label = row->theHelpLabel;
            label->setWordWrap(true);
            // The label takes the row's full height from y 0 to hold two lines, and keeps 5 pixels
            // free at the right.
            label->setGeometry(label->x(), 0, row->width() - label->x() - 5, row->height());
        }
    }
    arrangeRows();
}

void TidentsHelpForm::setExtraRow(int which, int picture, const QString &text)
{
    // Any value other than cryptRow selects the no-vibrator row. Picture and text change here, not
    // the visibility.
    THelpFrame *row = which == cryptRow ? cryptHelpFrame : noVibratorHelpFrame;
    row->VisuBitmap->setImageIndex(picture);
    row->setTitle(text);
    wrapWhereTooLong(*row);
}

void TidentsHelpForm::wrapWhereTooLong(THelpFrame &row)
{
    // A text too long for its row's one line wraps on two.
    QLabel *label = row.theHelpLabel;
    const int room = row.width() - label->x() - 5;
    // After wrapping, the label is exactly as wide as the room, so a repeated call with the same
    // text changes nothing.
    if (label->width() > room) {
        label->setWordWrap(true);
        label->setGeometry(label->x(), 0, room, row.height());
    }
}

void TidentsHelpForm::setNoVibratorHelpFrameVisibility(bool visible)
{
    noVibratorHelpFrame->setVisible(visible);
    arrangeRows();
}

void TidentsHelpForm::setNoCryptHelpFrameVisibility(bool visible)
{
    cryptHelpFrame->setVisible(visible);
    arrangeRows();
}

void TidentsHelpForm::setFastGroupTexts(const QString &caption, const QString &groupId, const QString &textGroup)
{
    // Visibility is settled before arrangeRows, because finishLayout adds the box's height only
    // when it is not hidden.
    fastGroupCallGroupBox->setVisible(!caption.isEmpty());
    fastGroupCallGroupBox->setTitle(caption);
    groupIDLabel->setText(groupId);
    groupIDLabel->adjustSize();
    textGroupLabel->setText(textGroup);
    textGroupLabel->adjustSize();
    arrangeRows();
}

void TidentsHelpForm::markSearchHits(const std::function<bool(const QString &)> &isHit)
{
    FSearchHit = false;
    auto mark = [&](THelpFrame *row, bool shown) {
        // A hidden row is never passed to isHit, but it still goes through setRowMark, which
        // removes a mark left by an earlier search.
        const bool hit = shown && isHit(row->title());
        setRowMark(row, hit);
        FSearchHit = FSearchHit || hit;
    };
    for (int k = 0; k < rowCount; ++k)
        mark(Frames[size_t(k)], isRowVisible(k));
    mark(cryptHelpFrame, !cryptHelpFrame->isHidden());
    mark(noVibratorHelpFrame, !noVibratorHelpFrame->isHidden());
}

void TidentsHelpForm::arrangeRows()
{
    // From the top: the address text, the encryption row, the no-vibrator
    // row, the legend rows, the fast-group box.
    int top = FFirstTop;
    // isHidden() reports the row's own state. isVisible() would be false for every row while the
    // window itself is not yet on screen.
    for (THelpFrame *extra : {cryptHelpFrame, noVibratorHelpFrame})
        if (!extra->isHidden()) {
            extra->move(13, top);
            top += framesSpaces;
        }
    finishLayout(377, stackRows(0, rowCount, 13, top));
}

// The range is half open and hidden rows use no height, so the visible ones close up: three
// visible rows from top 104 return 104 + 3 * 34 = 206.
int TidentsHelpForm::stackRows(int from, int to, int x, int top)
{
    for (int k = from; k < to; ++k) {
        THelpFrame *row = Frames[size_t(k)];
        const bool shown = isRowVisible(k);
        row->setVisible(shown);
        if (!shown)
            continue;
        row->move(x, top);
        top += framesSpaces;
    }
    return top;
}

// From top 206, a shown box 70 high goes to 208 and the window becomes 288 high; without the box
// it is 216.
void TidentsHelpForm::finishLayout(int width, int top)
{
    if (!fastGroupCallGroupBox->isHidden()) {
        fastGroupCallGroupBox->move(13, top + 2);
        top += 2 + fastGroupCallGroupBox->height();
    }
    setFormSize(width, top + 10);
}

void TidentsHelpForm::setFormSize(int width, int height)
{
    // The handler is copied before it is cleared, so the refusal can be put back once this resize
    // is done.
    const auto canResize = OnCanResize;
    OnCanResize = nullptr;
    resize(width, height);
    OnCanResize = canResize;
}

// ------------------------------------------------------------ IoT legend

TIoTidentsHelpForm::TIoTidentsHelpForm(TSoftMode model, TImageList *images, QWidget *owner)
    : TidentsHelpForm(model, images, owner)
{
    // This gives 683 - 13 - 320 = 350. The left column ends at 333, which leaves 17 pixels between
    // the two.
    const int right = formWidth - 13 - rowWidth;
    Label1->resize(formWidth - 27, Label1->height());
    // The extra rows side by side: no vibrator sequence at the left,
    // encryption at the right.
    noVibratorHelpFrame->setGeometry(13, FFirstTop, rowWidth, framesSpaces);
    // Both extra rows get their final place here; this class's arrangeRows does not move them.
    cryptHelpFrame->setGeometry(right, FFirstTop, rowWidth, framesSpaces);
    for (THelpFrame *row : {noVibratorHelpFrame, cryptHelpFrame})
        wrapWhereTooLong(*row);
    // The rows must be narrowed before captions arrive, since wrapWhereTooLong measures against
    // the row's width.
    for (THelpFrame *row : Frames)
        row->resize(rowWidth, row->height());
    fastGroupCallGroupBox->resize(formWidth - 27, fastGroupCallGroupBox->height());
    // The base constructor laid the rows out in one column 377 wide; this call replaces that with
    // the two-column layout.
    arrangeRows();
}

// Nothing is arranged again, because the line of the extra rows stays reserved whether they show
// or not.
void TIoTidentsHelpForm::setNoVibratorHelpFrameVisibility(bool visible)
{
    noVibratorHelpFrame->setVisible(visible);
}

void TIoTidentsHelpForm::setNoCryptHelpFrameVisibility(bool visible)
{
    cryptHelpFrame->setVisible(visible);
}

void TIoTidentsHelpForm::applyCaptions()
{
    // The base version comes first, as it sets the titles to be measured. Wrapping afterwards
    // changes labels only, so its layout remains valid.
    TidentsHelpForm::applyCaptions();
    // The rows are narrower here: a text too long for one line wraps on
    // two, as the long ACK texts do in both legends.
    for (THelpFrame *row : Frames)
        wrapWhereTooLong(*row);
}

void TIoTidentsHelpForm::arrangeRows()
{
    // The legend rows start one row under the extra rows, whether these
    // are shown or not: rows 1 to 13 at the left, the others at the right.
    const int firstTop = FFirstTop + framesSpaces;
    // Each column closes its own gaps; a row never moves across to the other one. With all rows
    // shown from 138, the left ends at 580 and the right at 546, and the longer one sets the
    // height.
    const int left = stackRows(0, leftColumnRows, 13, firstTop);
    const int right = stackRows(leftColumnRows, rowCount, formWidth - 13 - rowWidth, firstTop);
    finishLayout(formWidth, std::max(left, right));
}
