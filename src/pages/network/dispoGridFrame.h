#pragma once
// TdispoGridFrame: the availability ("Kolvante") menu page. Up to 30 menu
// lines, for each line the centres it is valid for and whether a time window
// can be chosen with it; up to five centres (number and name); the
// displayable statuses 40-49 (or 40-69); the staff query item.
//
// Columns: 0 the row numbers, 1 the texts (and the centre numbers), 2 to 6
// the centres 1 to 5, 7 the time window, then the base's state column. The
// rows, by name (dispoRow):
//
//   centresHeader   group header of the centres (folds rows 1 to 7)
//   centreTitles    "Numéro", "Nom"
//   centresUsed     several centres are used (one tick over columns 2-7)
//   centre rows     centreRow(i), i = 0..4: number in column 1, name over 2-7
//   menuTitles, menuCaptions   the captions of the menu lines
//   menu rows       menuRow(line), line = 0..29
//   statusHeader    group header of the statuses (folds the status rows)
//   status rows     statusRow(i), statuses 40 + i, text over columns 1-7
//   staffTitle, staffItem      the staff query item
//
// While the availability is sent as a textual SMS the centres are hidden
// and the centre columns with them. The centre rules are those of
// pages/base/centreRules.h, shared with the IoT status page.
#include "pages/base/stringGridFrame.h"

#include <string_view>

class TdispoHelpForm;

class TdispoGridFrame : public TStringGridFrame
{
    Q_OBJECT
public:
    using TStringGridFrame::TStringGridFrame;
    static TdispoGridFrame *createDispoGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    static constexpr int rowCount = 73;
    static constexpr int menuLinesMax = 30;
    static constexpr int statusesMax = 30;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void loadLanguage(const QString &fileName) override;
    void hideActiveCtrl() override;
    void setRetractedRows() override;
    void initStringlistForTextSearch(QStringList &list) override;
    QWidget *getHelpFormForSearchingText() override;

    // The legend of the time-window picture (replacing an open one); show:
    // shown at once (the button), else built for the search.
    TdispoHelpForm *buildLegend(bool show);
    TdispoHelpForm *showLegend() { return buildLegend(true); }

    // The page check (the centres); reports to the data-network group.
    bool testParams();

    int dispoRow(std::string_view name) const;
    static int centreRow(int centre) { return 3 + centre; }
    static int menuRow(int line) { return 10 + line; }
    static int statusRow(int status) { return 41 + status; }
    // The centres in use as last counted.
    int nombreCentres() const { return FNombreCentres; }
    // The availability is sent as a textual SMS (no centres then).
    bool textualMode() const;
    bool hasTimeWindows() const;
    bool isCellSelectable(int ACol, int ARow) const;
    // The cells a value is drawn over (the cell alone for most).
    TGridRect valueArea(int ACol, int ARow) const;
    bool isCellDisabled(int ACol, int ARow) const;
    bool isGroupCollapsed(int group) const;
    // The editable cells (texts and ticks) of the rows shown.
    QList<QPoint> editableCells() const;

protected:
    void finishCreate() override;
    void hideEvent(QHideEvent *event) override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    bool textEditorCharValidate(QChar c) override;
    bool textEditorTextValidate() override;
    void textEditorChange() override;
    void textEditorKeyDown(int &key, Qt::KeyboardModifiers shift) override;

private:
    void buildDispoLabels();
    void placeHeader(bool timeWindows);
    void fillFromImage();
    void fillCentres();
    int menuLines() const;
    int statusCount() const;
    bool noMultiCentre() const;
    bool isHeaderRow(int ARow) const;
    bool isGroupHeader(int ARow) const;
    bool isCentreNumberCell(int ACol, int ARow) const;
    void markGroups();

    int FNombreCentres = 0;
    bool SetParamsInProgress = false;
    // The fill places the current cell without opening its editor.
    bool FPlacingSelection = false;
};
