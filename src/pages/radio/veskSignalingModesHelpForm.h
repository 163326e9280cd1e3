#pragma once
// TveskSignalingModesHelpForm: the legend of the signalling-modes page, one
// at a time for the program: the vibrator grid's two slot pictures (lines A
// and B), then the pictures of the mode grid's column headers (lines 1 to 9).
#include "pages/base/legendLinesForm.h"

#include <QPointer>

class TImageList;

class TveskSignalingModesHelpForm : public TlegendLinesForm
{
    Q_OBJECT
public:
    explicit TveskSignalingModesHelpForm(QWidget *owner = nullptr);
    ~TveskSignalingModesHelpForm() override;

    // Lines A, B, then 1 to 9.
    static constexpr int legendLines = 11;

    // The open legend, or null.
    static QPointer<TveskSignalingModesHelpForm> instance;
};

// The page's pictures, 32 x 32 (headers and legend) or 16 x 16 (the small
// pictures of the second header row): 0 vibrating slot, 1 still slot, 2 mode,
// 3 no specific parameter, 4 screen backlight, 5 LED, 6 ring tone, 7 volume,
// 8 vibrator, 9 vibrator before the ring, 10 decoding off.
TImageList *veskModesPictures(bool small = false);
