#pragma once
// TmodeSignalCradleHelpForm: the legend of the cradle signalling page, one
// at a time for the program: the two pictures of the page's column titles
// (no specific parameter, the cradle's own setting) with their meaning.
#include "pages/base/legendLinesForm.h"

#include <QPointer>

class TImageList;

class TmodeSignalCradleHelpForm : public TlegendLinesForm
{
    Q_OBJECT
public:
    explicit TmodeSignalCradleHelpForm(QWidget *owner = nullptr);
    ~TmodeSignalCradleHelpForm() override;

    // The open legend, or null.
    static QPointer<TmodeSignalCradleHelpForm> instance;
};

// The page's 32 x 32 column pictures: 0 no specific parameter, 1 the
// cradle's own setting.
TImageList *cradleColumnPictures();
