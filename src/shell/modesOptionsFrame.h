#pragma once
// TmodesOptionsFrame: the per-model options page. A menu page that the main
// window shows in its page area while every command is suspended.
//
// modesGrid lists the models the program offers (one row each: the offer
// switch, the name, the model number in a hidden column, the selection
// marker); paramsGrid shows the 20 feature switches of the selected model.
// An offer change is stored at once; the switches are edited on a working
// copy (optionsEnCours) that is stored only when the user confirms it on
// leaving that model or the page. A switch's cell is set when the feature
// is shown, so each field of the working copy holds the opposite of its cell.
//
// Selecting a cell of either grid (mouse or setCurrent) runs the page's
// rules; toggling an offer selects that model's row directly.
#include "pages/base/menuFrame.h"

#include "device/constAndDef.h"
#include "services/settings.h"

#include <QPixmap>

#include <functional>

class QScrollArea;
class TJOVGroupBox;
class TJOVSpeedButton;
class TJOVStringGrid;
class TStringsMemory;
class TmainDataModule;

// What the page needs of the main window.
struct TmodesOptionsHost {
    // The model selected in the program.
    std::function<TSoftMode()> currentSoftMode;
    // The model's stored options changed: it must be selected again.
    std::function<void(bool modified)> setCurrentSoftModeModified;
    // Closes the page (the main window's closing of menu pages).
    std::function<void()> closePage;
    // The page names by slot (labels of the switches).
    QStringList sheetsNames;
};

class TmodesOptionsFrame : public TmenuFrame
{
    Q_OBJECT
public:
    // The rows of paramsGrid.
    enum TparamsRow : int {
        rowFastGroupCall, rowMultiCentre, rowCradleSignalMode, rowUserMusics, rowPTI, rowSysSurvey, rowRetrans,
        rowGPS, rowGeofencing, rowGPRSsendMessages, rowSendSMS, rowAffPinCode, rowBluetooth, rowPocsag, rowVeskTX,
        rowLora, rowIotPTI, rowProfiles, rowTextFilters, rowAutoTracking, paramsRowCount
    };
    // modesGrid's columns.
    enum TmodesCol : int { colOffer, colName, colModel, colMarker };

    TmodesOptionsFrame(QWidget *owner, TmainDataModule &dataModule, TmodesOptionsHost host);

    // Builds the page, loads the current language and sets its title to
    // the caption of the per-model options command.
    static TmodesOptionsFrame *createFrame(QWidget *owner, TmainDataModule &dataModule, TmodesOptionsHost host);

    // --- Components ------------------------------------------------------------
    TJOVSpeedButton *modesOptionsQuitBtn = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    TJOVGroupBox *SelectModeGroupBox = nullptr;
    TJOVStringGrid *modesGrid = nullptr;
    TJOVGroupBox *modeOPtionsGroupBox = nullptr;
    TJOVStringGrid *paramsGrid = nullptr;
    TStringsMemory *paramsLabels = nullptr;
    QPixmap okImage, noOkImage, disabledOkImage, DisabledNoOkImage, indexImage;

    // --- State -----------------------------------------------------------------
    TSoftMode selectedSoftMode = SMVorlo3r2;
    TModesOptions optionsEnCours;
    bool optionsModified = false;
    bool initModeOPtionsGroupBoxEnCours = false;

    // --- Operations ------------------------------------------------------------
    void initSelectedSoftMode(TSoftMode model);
    void showModeOptions(int row);
    void askSaveModeOptions();
    // The model number of a modesGrid row (0 when empty or not a number).
    int rowSoftMode(int row) const;
    // The row of modesGrid that lists the model, or -1.
    int rowOfSoftMode(int model) const;
    void setModeOPtionsGroupBoxCheckBoxVisible(int row, bool visible, int &count);
    void initCheckBoxesCaption();
    // The switch row is shown (height not 0) / its cell is set.
    void clearMarkers();
    bool paramShown(int row) const;
    bool paramChecked(int row) const;
    bool paramDisabled(int row) const;

    // --- Events ----------------------------------------------------------------
    void modesGridSelectCell(int col, int row, bool &canSelect);
    void paramsGridSelectCell(int col, int row, bool &canSelect);
    void paramsGridGetDisabledCells(int col, int row, bool &disabled);
    void modesOptionsQuitBtnClick();

    // --- TmenuFrame --------------------------------------------------------------
    void saveStrings(QStringList *lines) override;
    void getWithOutListForMultilanguage(QStringList *list) override;
    void loadLanguage(const QString &fileName) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildModesGrid();
    void buildParamsGrid();
    void layoutGroups();
    void placeQuitButton();
    // paramsGrid as high as its shown rows.
    void fitParamsGrid();
    void setMarker(int row, bool on);
    void modesGridDrawCell(int col, int row, QPainter &painter, const QRect &rect, int state);
    void paramsGridDrawCell(int col, int row, QPainter &painter, const QRect &rect);

    TmainDataModule &FDataModule;
    TmodesOptionsHost FHost;
    QWidget *FContent = nullptr;
};
