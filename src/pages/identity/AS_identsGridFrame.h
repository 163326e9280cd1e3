#pragma once
// TAS_identsGridFrame: the only page of the reduced identities page set, a
// reduced page set chosen at start-up. One row per used identity: its
// number (a click enables or disables it), its address; with the count,
// search and increment controls of the identities page.
//
//   col 0  N° (fixed)   1  enabled (hidden)   2  address   3  state column
//
// Identity 1 is always enabled and always written as enabled.
#include "pages/identity/identAddressFrame.h"

class QCheckBox;
class QLabel;
class TJOVButtonedEdit;
class TJOVGroupBox;

class TAS_identsGridFrame : public TidentAddressFrame
{
    Q_OBJECT
public:
    // One row per identity under the header row; its number (a click
    // toggles its validity), its validity (hidden), its address.
    static constexpr int headerRow = 0;
    static constexpr int firstIdentRow = 1; // identity 1: always valid
    static constexpr int numberCol = 0;
    static constexpr int validCol = 1;
    static constexpr int addressCol = 2;

    TAS_identsGridFrame(TPageHost &host, QWidget *owner = nullptr);
    ~TAS_identsGridFrame() override;

    static TAS_identsGridFrame *createAS_identsGridFrame(TPageHost &host, QWidget *owner = nullptr);
    TStringGridFrame *createFrame(QWidget *owner) override;

    TJOVGroupBox *identitiesGroupBox = nullptr;
    QLabel *NIdentsLabel = nullptr;
    TJOVButtonedEdit *NIdentsEdit = nullptr;
    TJOVButtonedEdit *searchIdentEdit = nullptr;
    QCheckBox *incCheckBox = nullptr;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    // The run's increment option as it stands (the identities pages share it).
    void showEvent(QShowEvent *event) override;
    void loadLanguage(const QString &fileName) override;

    // Every used identity into the image; the result of testParams.
    bool storeAllIdents();
    void storePage() override { storeAllIdents(); }
    void writeBackAllRows() { storeAllIdents(); }
    // The page has no checks across its cells.
    bool testParams() const { return true; }

    // After a successful write: identity 1's address + 1 by the reduced
    // pages' rule, stored and shown.
    void incFirstIdent();
    bool incOptionChecked() const;

    // The count editor's Enter: sets the number of used identities.
    void setIdentCount(const QString &text);
    bool identCountFixed() const;
    void updateCountButtons();
    // Scrolls to identity n (1-based) when the text names one.
    void searchIdent(const QString &text);

    bool isCellDisabled(int ACol, int ARow) const;
    bool isCellSelectable(int ACol, int ARow) const override;
    // A click on a cell (what the grid's selection does).
    void clickCell(int ACol, int ARow);

protected:
    void finishCreate() override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridFixedCellClick(int ACol, int ARow) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;

private:
    void setTexts();
    void fill();
};
