#pragma once
// TJOVButtonedEdit: a filtering single-line edit with a button at each end
// (pictures from an image list). It filters as the edit does, leaves Tab
// to focus moves as the edit does, and counts as not empty for its help
// text while it has the focus.
#include "controls/ImageList.h"
#include "controls/JOVEdit.h"

#include <QPointer>

class QAction;

// One of the two buttons.
class TEditButton
{
public:
    bool Visible() const { return FVisible; }
    void setVisible(bool visible);
    int ImageIndex() const { return FImageIndex; }
    void setImageIndex(int index);
    bool Enabled() const;
    void setEnabled(bool enabled);
    QString Hint() const;
    void setHint(const QString &hint);

private:
    friend class TJOVCustomButtonedEdit;
    void refresh();

    class TJOVCustomButtonedEdit *FEdit = nullptr;
    QAction *FAction = nullptr;
    bool FVisible = false;
    int FImageIndex = -1;
};

class TJOVCustomButtonedEdit : public TJOVFilteredLineEdit
{
    Q_OBJECT
public:
    explicit TJOVCustomButtonedEdit(QWidget *parent = nullptr);

    TImageList *Images() const { return FImages; }
    void setImages(TImageList *images);
    TEditButton &LeftButton() { return FLeft; }
    TEditButton &RightButton() { return FRight; }
    // Only digits may be typed.
    bool NumbersOnly = false;
    // The cursor over the buttons.
    Qt::CursorShape ButtonsCursor() const { return FButtonsCursor; }
    void setButtonsCursor(Qt::CursorShape cursor);

    std::function<void(QWidget *sender)> OnLeftButtonClick;
    std::function<void(QWidget *sender)> OnRightButtonClick;

protected:
    void checkTypedChar(QChar &key) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TEditButton;
    void refreshButtons();

    QPointer<TImageList> FImages;
    TEditButton FLeft;
    TEditButton FRight;
    Qt::CursorShape FButtonsCursor = Qt::ArrowCursor;
};

class TJOVButtonedEdit : public TJOVCustomButtonedEdit
{
    Q_OBJECT
public:
    explicit TJOVButtonedEdit(QWidget *parent = nullptr) : TJOVCustomButtonedEdit(parent) {}
};
