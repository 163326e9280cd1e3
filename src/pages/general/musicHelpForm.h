#pragma once
// TmusicHelpForm: the legend of the ring-tone page, one at a time for the
// program: the three pictures of the overview's ring-tone states (standard
// tone, composed, in error) with their meaning.
#include "pages/base/legendLinesForm.h"

#include <QImage>
#include <QPointer>

class TImageList;

class TmusicHelpForm : public TlegendLinesForm
{
    Q_OBJECT
public:
    explicit TmusicHelpForm(QWidget *owner = nullptr);
    ~TmusicHelpForm() override;

    // The open legend, or null.
    static QPointer<TmusicHelpForm> instance;
};

// The picture of a ring tone's state (0 standard, 1 composed, 2 in error),
// size pixels square: the overview's state cells and the legend.
QImage musicStatePicture(int state, int size);
// The legend's 32 x 32 state pictures, in state order.
TImageList *musicStatePictures();
