#pragma once
// TVeskSignalingModesGridFrame: how a Vesk-family pager signals in its three
// modes ("Discret", "Bruyant", "Sur chargeur") and its vibrator sequences.
//
// The mode grid has one row per mode: whether the mode has settings of its
// own, then per function (backlight, LED, ring tone, volume, vibrator)
// whether it keeps its normal setting or takes the mode's value. The column
// headers are pictures, explained by the legend window. Above it the
// vibrator grid: one row per sequence, one cell per time slot.
//
// The page has no check: every value it can enter is valid, and it never
// refuses a stored record. Its cells are its own (a picture grid, not
// label/value rows); its values are written back all at once
// (writeBackAllRows).
#include "pages/base/stringGridFrame.h"

#include <array>

struct TsignalisationParams;
class TveskSignalingModesHelpForm;

class TVeskSignalingModesGridFrame : public TStringGridFrame
{
    Q_OBJECT
public:
    using TStringGridFrame::TStringGridFrame;

    static TVeskSignalingModesGridFrame *createVeskSignalingModesGridFrame(TPageHost &host, QWidget *owner = nullptr);
    TStringGridFrame *createFrame(QWidget *owner) override;

    // The mode rows and the columns of the mode grid.
    static constexpr int discretRow = 2;
    static constexpr int loudRow = 3;
    static constexpr int cradleRow = 4;
    enum TModeCol {
        colNoMode = 1,      // set: the mode has no settings of its own
        colNoBacklight = 2, // set: the backlight keeps its setting
        colBacklight = 3,
        colNoLed = 4,
        colLed = 5,
        colNoMusic = 6,
        colMusic = 7,
        colNoVolume = 8,
        colVolume = 9,
        colNoVibrator = 10,
        colVibrator = 11,
        colVibrateFirst = 12,
        colNoSoundOnCradle = 13
    };
    // Each column's kind: 0 label, 1 Boolean, 2 backlight colour, 6 ring
    // tone, 12 volume.
    static constexpr std::array<int, 14> veskModesCellKinds = {0, 1, 1, 2, 1, 1, 1, 6, 1, 12, 1, 1, 1, 1};

    QWidget *vibratorPanel = nullptr;
    TJOVStringGrid *vibratorGrid = nullptr;
    TJOVListBox *a2ColListBox = nullptr;
    // Legend lines 1 to 9 (index 0 is line 1) and the header texts.
    QStringList veskModesLegendTexts;
    std::array<QString, 14> headerTexts0;
    std::array<QString, 14> headerTexts1;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void hideActiveCtrl() override;
    void loadLanguage(const QString &fileName) override;
    void initStringlistForTextSearch(QStringList &list) override;
    QWidget *getHelpFormForSearchingText() override;

    // The legend window (replacing an open one); show: shown at once.
    TveskSignalingModesHelpForm *buildLegend(bool show);
    // Writes the three mode rows and the vibrator sequences into the image.
    void writeBackAllRows();
    // Whether a value cell is greyed (and so cannot be selected).
    bool isModeCellDisabled(int ACol, int ARow) const;
    // A value cell's shown text (ring tone and volume as the user reads them).
    QString modeCellText(int ACol, int ARow) const;

protected:
    // The mode grid's value cells; each writes the three records back.
    std::vector<QPoint> ownCells() const override;
    bool writeOwnCell(int ACol, int ARow) override;
    const char *ownCellNormalises(int ACol, int ARow) const override;
    void finishCreate() override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    QString GridShowHint(int ACol, int ARow) override;
    void backLightColorsListBoxClick() override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildModesTexts();
    void readModesFromImage();
    void showModeRow(int ARow, const TsignalisationParams &p);
    TsignalisationParams readModeRow(int ARow) const;
    void writeModesToImage();
    void writeVibratorProfiles();
    void a2ColListBoxClick();
    void vibratorGridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect);
    void vibratorGridSelectCell(int ACol, int ARow, bool &CanSelect);
    bool ticked(int ACol, int ARow) const;
    QString ringText(int value) const;

    int FListCol = 0; // the column the open two-column list edits
};
