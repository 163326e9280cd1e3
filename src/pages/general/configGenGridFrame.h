#pragma once
// TconfigGenGridFrame: the general configuration page. One row table of 68
// rows in 12 collapsible groups: message memory, keypad, clock and time
// zone, the POCSAG or FLEX receiver (speed, synthesizer frequency, channel
// spacing, error handling), the alert, the reminder of unread messages,
// repeated messages, the low-battery alert, the keypad lock, quiet hours
// and the use of the cradle's LED and relay. The radio-frequency
// information box sits in the header panel.
//
// The cradle LED and relay rows are one block with the cradle signalling
// page (pages/general/cradleRows.h); each page's check ends with the host's
// testCradleSignaling, which checks the other page.
//
// Rows with their own fill, edit or drawing: the time zone, the automatic
// summer-time change, the synthesizer frequency and the low-battery colour.
#include "pages/base/stringGridFrame.h"
#include "pages/base/unitCells.h"

class TJOVFloatEdit;
class TJOVListBox;
class TInfoFpocsagFrame;

class TconfigGenGridFrame : public TUnitCells<TStringGridFrame>
{
    Q_OBJECT
public:
    using TUnitCells::TUnitCells;

    static TconfigGenGridFrame *createConfigGenGridFrame(TPageHost &host, QWidget *owner = nullptr);
    TStringGridFrame *createFrame(QWidget *owner) override;

    // The limits of the frequency editor (MHz).
    static constexpr long double FRXMin = 80;
    static constexpr long double FRXMax = 999;

    TJOVFloatEdit *FRXEdit = nullptr;
    TJOVListBox *utcOffsetListBox = nullptr;
    TInfoFpocsagFrame *InfoFpocsagFrame1 = nullptr;

    using TStringGridFrame::GridShowHint;
    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void initGroupedRows() override;
    void hideActiveCtrl() override;
    void loadLanguage(const QString &fileName) override;
    void getWithOutListForMultilanguage(QStringList *list) override;

    // Checks the image values of the page and marks the cells; true when
    // all pass. With no sender (the page's own calls) it ends with the
    // host's testCradleSignaling; in every case then the host's testProfils.
    bool testParams(TStringGridFrame *sender);
    // Whether the receive frequency (MHz) is accepted; band: its band.
    bool isFRXok(int &bandIndex, long double freq) const;
    // Whether a row exists on the current model and with the current values.
    bool isRowShown(int row) const;
    // The hint of a row's refused value (empty for none).
    QString rowErrorHint(int row) const;
    // The time-zone list's choice.
    void utcOffsetListBoxClick();

protected:
    void finishCreate() override;
    void testKitParams() override;
    void textEditorChange() override;
    bool textEditorTextValidate() override;
    bool textEditorCharValidate(QChar c) override;
    void textEditorKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;

private:
    std::vector<jov::pages::TRowDef> rowDefs();
    void refreshRows();
    void markRow(int row, bool inError, const QString &hint);
    bool isTimeRow(int row) const;
    // The crescendo and the vibrator before the ring: below the alert duration.
    bool isBelowAlertRow(int row) const;
    // The zone row's text: the personalisation's zone, as the list names it.
    QString shownTimeZoneName() const;
    // The zone the time-zone row names.
    QString zoneOfTheRow() const;
    void fillTimeZone(int ACol, int ARow);
    void fillAutoChange(int ACol, int ARow);
    bool selectTimeZone(int ACol, int ARow);
    bool selectFrequency(int ACol, int ARow);
    void FRXEditChange();
    void toggleAutoChange();
    bool autoChangeTicked() const;

    bool FTesting = false;
    // Time editor: the colon was put by the editor after two digits; a
    // Backspace is removing the colon (it is not put back).
    bool FColonAppended = false;
    bool FRemovingColon = false;
};
