#pragma once
// TprofilesParamsGridFrame: the reception-profiles page, the text-filters
// page in its profile mode. Beside the alert settings a profile may carry,
// by model, a receive frequency (checked by the program's frequency rule
// and against the band of the synthesizer), a channel spacing, a POCSAG
// speed, an ACK identity and the additional-profile type. On the ACK-
// identity models a last line, below the profiles, holds the forced-profile
// option. The header panel shows the radio-frequency information box.
#include "pages/identity/filtersGridFrame.h"

class TJOVFloatEdit;
class TInfoFpocsagFrame;

class TprofilesParamsGridFrame : public TfiltersParamsGridFrame
{
    Q_OBJECT
public:
    using TfiltersParamsGridFrame::TfiltersParamsGridFrame;

    static TprofilesParamsGridFrame *createProfilesParamsGridFrame(TPageHost &host, QWidget *owner = nullptr);
    TStringGridFrame *createFrame(QWidget *owner) override;

    // The limits of the frequency editor (MHz), also those of the main
    // window's profile check.
    static constexpr long double FRXMin = 80;
    static constexpr long double FRXMax = 999;

    TJOVFloatEdit *FRXEdit = nullptr;
    TInfoFpocsagFrame *InfoFpocsagFrame1 = nullptr;
    bool hasADefinedProfile = false;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void setParams() override;
    void storeProfile(int index) override;
    bool isColVisible(int col) const override;
    bool isCellDisabled(int ACol, int ARow) const override;
    bool isCellDrawnDisabled(int ACol, int ARow) const override;
    void hideActiveCtrl() override;
    void loadLanguage(const QString &fileName) override;
    void getWithOutListForMultilanguage(QStringList *list) override;

    // The profile list's check, on the image alone (the main window's full
    // check runs it whether the page was shown or not): a defined profile
    // needs a name and, on the models whose profiles carry a receive
    // frequency, a frequency the frequency rule accepts (0: none).
    static bool imageOk(TVorloE2P &image);
    // A receive frequency (MHz) the frequency rule accepts within the
    // editor's limits; 0 is accepted.
    static bool frequencyAccepted(long double mhz);
    // The page's check: imageOk on the current image (true without one).
    bool testParams();

    // The main window's profile check: marks or clears the frequency of
    // every defined profile by the frequency rule (no message).
    void testFRXProfiles();
    // After the identities changed: re-marks the ACK identities that are
    // not enabled.
    void setProfilesIdtErrors();
    void FRXEditChange();

    // The frequency check of a profile frequency (MHz): false when refused
    // or in another band than the synthesizer's; hint: the error text.
    bool checkProfileFrequency(long double mhz, QString *hint = nullptr, bool *frequencyOk = nullptr) const;
    // The forced-profile line's option (toggling writes it).
    void toggleForcedProfile();

    // The frequency cell text of a frequency in Hz ("" for 0), and back.
    static QString frequencyText(quint32 hz);
    // The same followed by " MHz", "0 MHz" for 0.
    static QString frequencyWithUnit(quint32 hz);
    // The in-cell editor of a frequency in MHz (3 integer and 6 decimal
    // digits, both decimal separators), hidden.
    static TJOVFloatEdit *createFrequencyEdit(QWidget *parent, double min, double max);
    static quint32 frequencyOfText(const QString &text);

protected:
    void finishCreate() override;
    std::vector<jov::pages::TColumnDef> columnDefs() override;
    int recordCountOf(const jov::pages::TPageContext &context) const override;
    int extraRows() const override { return 1; }
    int textMaxLength() const override;
    QStringList ownTextList() const override;
    void refreshRow(int ARow) override;
    void testKitParams() override;
    bool openColumnEditor(int ACol, int ARow) override;
    QString cellDisplayText(int ACol, int ARow) const override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;

private:
    bool isForcedLineShown() const;
    void refreshForcedProfile();
    void markAckIdentity(int ARow);
    bool identityEnabled(int index) const;
    void a2ColListBoxClick();
};
