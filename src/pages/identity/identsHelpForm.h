#pragma once
// TidentsHelpForm: the legend window of the identities page. It lists the
// pictures of the page's column headers with their meaning (25 rows, a row
// shown when it has a picture or a text), the address ranges the model
// accepts, two extra rows (the encryption mark of the number column and
// the "no vibrator sequence" picture) and, on the fast-group models, the
// meaning of the two group sub-address types. One legend window exists at
// a time (TidentsGridFrame::identsHelpForm).
#include "device/constAndDef.h"
#include "pages/base/helpToolForm.h"

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class THelpFrame;
class TImageList;

class TidentsHelpForm : public ThelpToolForm
{
    Q_OBJECT
public:
    static constexpr int rowCount = 25;
    static constexpr int cryptRow = 0;
    static constexpr int noVibratorRow = 1;

    TidentsHelpForm(TSoftMode model, TImageList *images, QWidget *owner = nullptr);
    ~TidentsHelpForm() override;

    QLabel *Label1 = nullptr;
    std::array<THelpFrame *, rowCount> Frames{};
    THelpFrame *noVibratorHelpFrame = nullptr;
    THelpFrame *cryptHelpFrame = nullptr;
    QGroupBox *fastGroupCallGroupBox = nullptr;
    QLabel *groupIDLabel = nullptr;
    QLabel *textGroupLabel = nullptr;
    int framesSpaces = 34;

    const std::array<int, rowCount> &imagesIndexesArray() const { return FImagesIndexes; }
    void setImagesIndexesArray(const std::array<int, rowCount> &indexes);
    const std::array<QString, rowCount> &textsArray() const { return FCaptions; }
    void setTextsArray(const std::array<QString, rowCount> &texts);
    virtual void setNoVibratorHelpFrameVisibility(bool visible);
    virtual void setNoCryptHelpFrameVisibility(bool visible);
    // The picture and text of an extra row (cryptRow, noVibratorRow).
    void setExtraRow(int which, int picture, const QString &text);
    // The fast-group box: its caption and two lines; an empty caption hides
    // it (the window gets shorter).
    void setFastGroupTexts(const QString &caption, const QString &groupId, const QString &textGroup);
    // Underlines in red the shown rows whose text is a search hit.
    void markSearchHits(const std::function<bool(const QString &)> &isHit);
    bool hasSearchHit() const { return FSearchHit; }
    bool isRowVisible(int k) const;

protected:
    virtual void applyCaptions();
    // A row whose text is too long for one line shows it on two.
    static void wrapWhereTooLong(THelpFrame &row);
    virtual void arrangeRows();
    // Places the visible rows from..to-1 one under the other from top at
    // x; the top under the last one.
    int stackRows(int from, int to, int x, int top);
    // The fast-group box under top, then the window's size.
    void finishLayout(int width, int top);
    // Sets the window's size although it refuses resizing while shown.
    void setFormSize(int width, int height);

    // The top of the first line under the address text.
    int FFirstTop = 0;

private:
    std::array<int, rowCount> FImagesIndexes{};
    std::array<QString, rowCount> FCaptions;
    bool FSearchHit = false;
};

// TIoTidentsHelpForm: the legend of the IoT identities page, the same
// content in two columns: rows 1 to 13 at the left, 14 to 25 at the
// right, the two extra rows side by side under the address text.
class TIoTidentsHelpForm : public TidentsHelpForm
{
    Q_OBJECT
public:
    static constexpr int formWidth = 683;
    static constexpr int rowWidth = 320;
    static constexpr int leftColumnRows = 13;

    TIoTidentsHelpForm(TSoftMode model, TImageList *images, QWidget *owner = nullptr);

    void setNoVibratorHelpFrameVisibility(bool visible) override;
    void setNoCryptHelpFrameVisibility(bool visible) override;

protected:
    void applyCaptions() override;
    void arrangeRows() override;
};
