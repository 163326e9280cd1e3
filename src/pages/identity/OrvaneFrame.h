#pragma once
// TOrvaneFrame: the only page of the Orvane page set, a reduced page set
// chosen at start-up. Two rows: the address of identity 1 and the pager's
// user name. The page has no title and no legend.
//
//   row   column 0 (label)        column 1 (value)
//   0     "Identité"              identity 1's address, digits, at most 7
//   1     "Nom d'utilisateur"     user name, pager alphabet
#include "pages/identity/identAddressFrame.h"

class TOrvaneFrame : public TidentAddressFrame
{
    Q_OBJECT
public:
    static constexpr int addressRow = 0;
    static constexpr int nameRow = 1;
    static constexpr int rowCount = 2;
    static constexpr int labelCol = 0;
    static constexpr int valueCol = 1;

    TOrvaneFrame(TPageHost &host, QWidget *owner = nullptr);

    static TOrvaneFrame *createOrvaneGridFrame(TPageHost &host, QWidget *owner = nullptr);
    TStringGridFrame *createFrame(QWidget *owner) override;

    // The page never shows a title.
    void setTitle(const QString &text) override;
    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void loadLanguage(const QString &fileName) override;

    // Identity 1 (enabled, with the cell's address) and the user name
    // into the image.
    void storeOrvaneParams();
    void storePage() override { storeOrvaneParams(); }
    // Every row written back (the sweep test's write-back).
    void writeBackAllRows() { storeOrvaneParams(); }
    // The longest user name the model takes.
    int userNameLength() const;
    bool isCellSelectable(int ACol, int ARow) const override
    {
        return ACol == valueCol && ARow >= 0 && ARow < rowCount;
    }
    // A click on a cell (what the grid's selection does).
    void clickCell(int ACol, int ARow);

protected:
    void finishCreate() override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;

private:
    void setTexts();
    void fill();
};
