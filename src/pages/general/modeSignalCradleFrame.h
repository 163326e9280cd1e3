#pragma once
// TmodeSignalCradleFrame: how the pager signals a received message while it
// stands on its cradle. For each signal (backlight, ring, volume, vibrator,
// vibrator before ring, LEDs, decoding off) column 1 keeps "no specific
// parameter" and column 2 holds the cradle's own setting. Below, the use of
// the cradle's LED and relay: the same image values as the general
// configuration page's last rows; each page's check ends with the host's
// testCradleSignaling, which checks the other page.
//
// Every row is in the row table. The LED and relay rows (a block shared
// with the general configuration page) are the kit's: their label runs over
// the first two columns, their value and its unit stand in the setting
// column. Each signal's row is the page's own: its "no specific parameter"
// check in column 1 and its setting in column 2, both from the cradle
// record (fill, edit, draw, write back).
#include "pages/base/stringGridFrame.h"
#include "pages/base/unitCells.h"

#include "device/constAndDef.h"

class TmodeSignalCradleHelpForm;

class TmodeSignalCradleFrame : public TUnitCells<TStringGridFrame>
{
    Q_OBJECT
public:
    using TUnitCells::TUnitCells;

    static TmodeSignalCradleFrame *createModeSignalCradleFrame(TPageHost &host, QWidget *owner = nullptr);
    TStringGridFrame *createFrame(QWidget *owner) override;

    static constexpr int flagsCol = 1;
    static constexpr int settingCol = 2;

    TJOVListBox *a2ColListBox = nullptr;

    using TStringGridFrame::GridShowHint;
    // The models with cradle signalling, unless their option hides it.
    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void hideActiveCtrl() override;
    void loadLanguage(const QString &fileName) override;

    // Checks the relay and fixed-light values and marks the cells; true when
    // all pass. With no sender it ends with the host's testCradleSignaling.
    bool testParams(TStringGridFrame *sender);
    // Whether the setting cell of a signal's row may be edited.
    bool isSettingDisabled(int row) const;
    // The signals' disabled cells besides the greyed rows: a check a signal
    // does not have, a setting its own check (or the vibrator's) rules out.
    bool kitCellDisabled(int ACol, int ARow) const override;
    // The ring list's text of a cell value.
    QString ringText(int value) const;
    // The legend of the column pictures (replacing an open one); show:
    // shown at once (else the search shows it when one of its lines
    // matches).
    TmodeSignalCradleHelpForm *buildLegend(bool show);
    TmodeSignalCradleHelpForm *showLegend() { return buildLegend(true); }
    QWidget *getHelpFormForSearchingText() override;
    // The row labels and the titles of the two setting columns.
    void initStringlistForTextSearch(QStringList &list) override;

protected:
    void finishCreate() override;
    void testKitParams() override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    // The "no specific parameter" checks of the signals (column 1).
    std::vector<QPoint> ownCells() const override;
    // A signal without its "no specific parameter" check shows that cell
    // greyed: never selected.
    bool kitCellSelectable(int ACol, int ARow) const override;
    bool writeOwnCell(int ACol, int ARow) override;
    QString GridShowHint(int ACol, int ARow) override;
    void hideEvent(QHideEvent *event) override;

private:
    // How a signal's setting is edited.
    enum class TSetting { check, ring, volume, leds };
    std::vector<jov::pages::TRowDef> rowDefs();
    jov::pages::TRowDef titleRow();
    // A signal's row: its "no specific parameter" flag of the cradle record
    // (null: none, the check greyed and empty) and its setting.
    jov::pages::TRowDef signalRow(const char *name, int label, ByteBool TvorloWPsSignalingModeParams::*noSpecific,
                                  TSetting kind);
    // The setting of a signal's row; null for the other rows.
    const TSetting *settingOf(int row) const;
    bool selectSetting(int ARow, TSetting kind);
    bool drawSetting(int ARow, TSetting kind, QPainter &painter, const QRect &rect, int state);
    // The LED choice (bit 0 the top LED, bit 1 the bottom one; none: the
    // not-ok picture), in the cell and in its list alike.
    void drawLeds(QPainter &painter, const QRect &area, int value) const;
    // The LED list's items hold the pictures: as high as the colour list's.
    static constexpr int ledItemHeight = 16;
    void readSettings();
    void fillSignal(int row);
    // The row's "no specific parameter" flag; null when it has none.
    ByteBool TvorloWPsSignalingModeParams::*flagOf(int row) const;
    void writeSettings();
    void a2ColListBoxClick();

    bool FTesting = false;
    TSetting FListSetting = TSetting::check; // the setting the open list edits
    std::map<std::string, TSetting> FSettings; // by row name
    std::map<std::string, ByteBool TvorloWPsSignalingModeParams::*> FFlags; // by row name
};
