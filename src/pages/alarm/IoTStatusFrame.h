#pragma once
// TIoTStatusFrame: the ten IoT statuses the wearer sends from the pager's
// menus, with what only this page holds on the IoT models: the multiple
// centres (up to five, each a number and a name; the rules are those of the
// availability menu, centreRules.h), the validation of each status for each
// centre in use (one column per centre beside the status's display text),
// and the texts of the displayable statuses 40 to 49. The centres and the
// displayable statuses are groups that fold, their rows hidden while folded
// (those in error too); the centres' group keeps its fold, without its fold
// mark, while the centres are in error. The key-assignment page
// offers actions that send these statuses: it is checked again after this
// page.
//
// Rows, by name: centres (the group), centresUsed, centreHeader, centre1 ..
// centre5 (number in column 1, name in column 2), the entries entry1. ..
// entry10. (iotListFrame.h), displayable (the group), displayable1 ..
// displayable10.
#include "pages/alarm/iotListFrame.h"

class TIoTStatusFrame : public TIotListFrame
{
    Q_OBJECT
public:
    using TIotListFrame::TIotListFrame;
    static TIoTStatusFrame *createIoTStatusFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    static constexpr int centreCols = 5;
    // The grid column of centre c (0 to 4).
    static constexpr int centreCol(int c) { return 3 + c; }

    void initGrid() override;
    // The groups start folded once; from then on their folds are the
    // user's for the whole run (a model change keeps them).
    void initGroupedRows() override;
    // The labels of the rows (the groups opened), then the centre
    // columns' titles "Numéro" and "Nom".
    void initStringlistForTextSearch(QStringList &list) override;
    // The centres in use when the page was last filled or written.
    int nombreCentres() const { return FNombreCentres; }
    // A group's title folds it; it carries no fold mark of the kit's but
    // an arrow at its right end.
    bool groupFoldable(int headerRow) const override;

    // The arrows of the group titles: open (up) and closed (down).
    QLabel *indexTopImage = nullptr;
    QLabel *indexBottomImage = nullptr;

protected:
    void finishCreate() override;
    bool checkOwnRows(TVorloE2P &image) override;
    void checkTail() override;
    void decorateEntry(jov::pages::TRowBlock &block, int n) override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    bool kitCellDisabled(int ACol, int ARow) const override;
    // The validations of the statuses for the centres in use.
    std::vector<QPoint> ownCells() const override;
    bool writeOwnCell(int ACol, int ARow) override;
    bool textEditorCharValidate(QChar c) override;
    bool textEditorTextValidate() override;
    void textEditorChange() override;

private:
    static bool centresHeld(TSoftMode model);
    bool noMultiCentre() const;
    bool isCentreNumberCell(int ACol, int ARow) const;
    int centreOfRow(int ARow) const;
    bool openCentreEditor(int ACol, int ARow);
    bool drawGroupTitle(int ACol, int ARow, QPainter &painter, const QRect &rect, int state);
    int FNombreCentres = 0;
    bool FFoldsSet = false;
    bool FDrawingTitle = false; // the kit draws a title: without its fold mark
};
