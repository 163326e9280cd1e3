#pragma once
// TenabledMenusGridFrame: which menus the pager offers to its wearer
// ("Menus non techniques") and to a technician ("Menus techniques"), and the
// password of the technical menus.
//
// One row table: a ticked cell per menu, shown only on the models that have
// the menu; the technical group starts folded. Unticking "Réglage de
// l'heure" also clears the three menus that depend on the clock. The
// password must have 4 digits; a shorter one is stored all the same and
// marked, which keeps the personalisation from being written or saved.
//
// The row labels are the page's translatable texts (fixedColsStrings):
// other pages read label 8 (the torch menu) and the main window label 33
// (the serial number) after each language load.
#include "pages/base/stringGridFrame.h"

// The built-in (French) label of a row, 0 to 37.
QString enabledMenusRowLabel(int row);

class TenabledMenusGridFrame : public TStringGridFrame
{
    Q_OBJECT
public:
    enum Row : int {
        rowIdentsByUser = 0,
        rowIdentsByMenu = 1,
        rowUserGroup = 2,
        rowTorch = 8,
        rowClock = 12,
        rowAlarmClock = 13,
        rowQuietPeriod = 14,
        rowLowBattPeriod = 15,
        rowTechGroup = 22,
        rowPassword = 23,
        rowData = 24,
        rowPocsag = 28,
        rowPocsagSlot = 29,
        rowSerialNumber = 33,
        rowCount = 38
    };

    using TStringGridFrame::TStringGridFrame;
    static TenabledMenusGridFrame *createEnabledMenusGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void loadLanguage(const QString &fileName) override;
    void saveStrings(QStringList *lines) override;

    // The label of a row in the current language (fixedColsStrings).
    QString rowLabel(int row) const;

protected:
    void finishCreate() override;

private:
    void applyModelLabels();
};
