#pragma once
// The paging receiver of the IoT models: speed, frequency, spacing,
// polarity, error handling, the group time-out and, on the button model,
// the reception time and its global and individual identities (each with
// its switch, stored as bit 31 of the RIC: set while off). The FLEX models
// show only the frequency and the error rows.
#include "pages/base/stringGridFrame.h"

class TJOVFloatEdit;
class TInfoFpocsagFrame;
class QLabel;

class TVeskIOTPocsagParamGenFrame : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;
    // The frequency editor's limits (MHz), the program's overall ones.
    static constexpr double FRXMin = 80.0;
    static constexpr double FRXMax = 999.0;
    // Bit 31 of a stored identity: the identity is switched off.
    static constexpr quint32 ricOff = 0x80000000u;

    static TVeskIOTPocsagParamGenFrame *createVeskIOTPocsagParamGenFrame(TPageHost &host, QWidget *owner);

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void setTitle(const QString &text) override;
    void loadLanguage(const QString &fileName) override;
    void getWithOutListForMultilanguage(QStringList *list) override;
    void hideActiveCtrl() override;
    // The header as the model shows it, the frequency and error rows, and the
    // rows 10 to 15, shown or not.
    void initStringlistForTextSearch(QStringList &list) override;

    // True when the stored receive frequency passes (the page's only check).
    bool testParams();
    // The receive-frequency check (MHz; 0 is allowed); bandIndex: the
    // receive band that holds it.
    bool isFRXok(int &bandIndex, long double mhz) const;

    TJOVFloatEdit *FRXEdit = nullptr;
    TInfoFpocsagFrame *InfoFpocsagFrame1 = nullptr;
    // Shown in the header in place of the header picture on the FLEX models.
    QLabel *flexImage = nullptr;

protected:
    void finishCreate() override;
    void testKitParams() override
    {
        fillSwitches();
        testParams();
    }
    // The identities' switches (button model).
    std::vector<QPoint> ownCells() const override;
    bool writeOwnCell(int ACol, int ARow) override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    bool textEditorCharValidate(QChar c) override;
    // A number is followed by its unit in its own cell.
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;

private:
    jov::pages::TRowDef identityRow(const char *name, jov::pages::TLabel label, quint32 (TVorloE2P::*get)(),
                                    void (TVorloE2P::*set)(quint32));
    // Stores a typed RIC the pager accepts, the switch kept; false for any
    // other text.
    bool storeRic(quint32 (TVorloE2P::*get)(), void (TVorloE2P::*set)(quint32), const QString &text);
    void fillSwitches();
    bool editingRic() const;
    bool filled() const;
    bool selectFrequency(int ACol, int ARow);
    void FRXEditChange();
    void setHeaderLabel();
    QString headerLabel() const;
};
