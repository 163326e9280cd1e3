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
// other pages read the torch menu's ("torch") and the main window the
// serial number's ("serialNumber") after each language load.
#include "pages/base/stringGridFrame.h"

#include <string_view>

// The built-in (French) label of a row, by its name.
QString enabledMenusRowLabel(std::string_view name);

class TenabledMenusGridFrame : public TStringGridFrame
{
    Q_OBJECT
public:
    using TStringGridFrame::TStringGridFrame;
    static TenabledMenusGridFrame *createEnabledMenusGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void loadLanguage(const QString &fileName) override;
    void saveStrings(QStringList *lines) override;

protected:
    void finishCreate() override;

private:
    void applyModelLabels();
};
