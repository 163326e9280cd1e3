#pragma once
// TbeaconsFrame: how an IoT pager uses Bluetooth Low Energy beacons. Six
// folding groups: the indoor/outdoor localisation network, the alert sent
// when a beacon's battery is low (its two emission vectors), the patrol
// beacon ("balise de ronde": reading, signalling and two vectors), the
// localisation beacon, the beacon ACK (with the Quilmar plug-in) and the
// sixteen Eddystone filters. On the button model the page holds the BLE
// activation time and the localisation beacon only.
//
// Rows, by name: bleTime; outdoorHeader, outdoorUsed, outdoorId,
// indoorTimeout, minLevel; lowBattHeader, lowBattLevel,
// lowBatt.vector1.<row>, lowBatt.vector2.<row>; patrolHeader,
// patrolIdLength, patrolLevel, patrolTimeout, idRangeUsed, idRange,
// signalHeader, patrolRing, patrolVibrator, patrolLed,
// patrol.vector1.<row>, patrol.vector2.<row>; localHeader, localUsed,
// localIdLength, localLevel, localTimeout; ackHeader, ackLimit, ackSend,
// ackReceived; filterHeader, filterTitles, filter1 .. filter16.
//
// Two rows hold a second value in column 2: idRange (the upper bound of
// the patrol IDs beside the lower one) and each filter (its text beside its
// type). The patrol beacon is in use exactly while one of its vectors has a
// transport; its rows are greyed and left out of the check otherwise.
#include "pages/base/StringGridFrameWithIotMsgParams.h"
#include "pages/base/unitCells.h"

#include <cstdint>
#include <string>
#include <vector>

class TJOVFloatEdit;

class TbeaconsFrame : public TUnitCells<TStringGridFrameWithIotMsgParams>
{
    Q_OBJECT
public:
    using TUnitCells<TStringGridFrameWithIotMsgParams>::TUnitCells;
    static TbeaconsFrame *createBeaconsFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    // The voltage editor of the low-battery level (one decimal, 2.5 to 3.5).
    TJOVFloatEdit *floatEdit = nullptr;

    void initGrid() override;
    void initGroupedRows() override;
    bool pageShown(const jov::pages::TPageContext &context) const override;
    bool kitEditorAccepts() override;
    void hideActiveCtrl() override;
    const char *writeBackNormalises() const override;

    // The page check; testOutdoorNetworkID: the outdoor network's rows too
    // (the main window's checks leave them as they are).
    bool testParams(bool testOutdoorNetworkID);

    // The Eddystone filter types offered (with Quilmar: six, else three):
    // the code stored for a list index (255 past the table) and the first
    // index of a code (255 when none).
    static std::uint8_t eddystoneTypeCode(bool quilmar, int index);
    static std::uint8_t eddystoneTypeIndex(bool quilmar, int code);

    // Writes the values of column 2 (the patrol IDs' upper bound, the filter
    // texts) back from their cells, as an edit of each would.
    void writeBackAllRows();

protected:
    // A number carries its unit in its cell, a tick needs no more: the
    // cell beside either is greyed. The messages, ranges and filters keep
    // the second column.
    bool besideGreyed(const jov::pages::TRowDef &row) const override
    {
        using jov::pages::TValueKind;
        if (row.value.kind != TValueKind::Number && row.value.kind != TValueKind::Boolean)
            return false;
        for (const TBesideValue &beside : FBeside)
            if (beside.row == row.name)
                return false;
        return true;
    }
    void finishCreate() override;
    void testKitParams() override;
    void writeBackPage() override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    bool textEditorCharValidate(QChar c) override;
    bool textEditorTextValidate() override;

private:
    // A value shown in column 2 of a row whose own value is in column 1.
    struct TBesideValue
    {
        std::string row;
        jov::pages::TValueDef value;
        // Column 2 may be edited (the row enabled besides).
        std::function<bool(TVorloE2P &)> enabled;
    };
    std::vector<jov::pages::TRowDef> buildRows(bool quilmar);
    bool quilmar() const;
    void useTableOf(bool quilmar);
    void fillBesideValues();
    const TBesideValue *besideValueAt(int ARow) const;
    bool besideDisabled(int ARow) const;
    bool kitCellSelectable(int ACol, int ARow) const override;
    bool storeBesideValue(int ARow);
    void openVoltageEditor(int ACol, int ARow);
    // The level typed in the voltage editor, in volts; false when the text
    // is no level of 2.5 .. 3.5 V (empty ones too).
    bool typedVolts(double &volts);
    void openBesideEditor(int ARow);
    void normaliseIdRange(TVorloE2P &image);
    void markGroupsInError();
    bool checkBesideValues(TVorloE2P &image);

    std::vector<TBesideValue> FBeside;
    bool FTableQuilmar = false;
    bool FTableBuilt = false;
    bool FTesting = false;
    // The text editor is open on column 2 of a row with a second value.
    bool FBesideEditor = false;
    std::vector<int> FGroupsInError;
};
