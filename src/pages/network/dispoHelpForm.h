#pragma once
// TdispoHelpForm: the legend of the availability page, one at a time for
// the program: the picture over the time-window column with its meaning.
#include "pages/base/legendLinesForm.h"

#include <QPointer>

class TImageList;

class TdispoHelpForm : public TlegendLinesForm
{
    Q_OBJECT
public:
    explicit TdispoHelpForm(QWidget *owner = nullptr);
    ~TdispoHelpForm() override;

    // The open legend, or null.
    static QPointer<TdispoHelpForm> instance;
};

// The page's 32 x 32 pictures: 0 the time window a menu line may offer.
TImageList *dispoColumnPictures();
