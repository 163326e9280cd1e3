#pragma once
// TconfigGenGridFrame: the general configuration page. One row table of 68
// rows in 12 collapsible groups: message memory, keypad, clock and time
// zone, the POCSAG or FLEX receiver (speed, synthesizer frequency, channel
// spacing, error handling), the alert, the reminder of unread messages,
// repeated messages, the low-battery alert, the keypad lock, quiet hours
// and the use of the cradle's LED and relay. The radio-frequency
// information box sits in the header panel.
//
// The cradle LED and relay rows (57-67) are the same image values as the
// cradle signalling page; each page's check ends with the host's
// testCradleSignaling, which checks the other page.
//
// Rows kept in code: the time zone (9), the automatic summer-time change
// (10) and the synthesizer frequency (16). Everything else is the table.
#include "pages/base/stringGridFrame.h"

class TJOVFloatEdit;
class TJOVListBox;
class TInfoFpocsagFrame;

class TconfigGenGridFrame : public TStringGridFrame
{
    Q_OBJECT
public:
    using TStringGridFrame::TStringGridFrame;

    static TconfigGenGridFrame *createConfigGenGridFrame(TPageHost &host, QWidget *owner = nullptr);
    TStringGridFrame *createFrame(QWidget *owner) override;

    // Rows the page's code and its tests name.
    enum Row {
        rowTimeZone = 9,
        rowAutoChange = 10,
        rowSummerMenu = 11,
        rowSummerNow = 12,
        rowPocsagHeader = 13,
        rowFlexHeader = 14,
        rowFrequency = 16,
        rowErrorRejection = 22,
        rowAlertHeader = 25,
        rowAlertDuration = 27,
        rowCrescendo = 28,
        rowVibratorBefore = 29,
        rowInhibition = 39,
        rowLowBattStart = 48,
        rowLowBattStop = 49,
        rowQuietStart = 55,
        rowQuietStop = 56,
        rowCount = 68
    };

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

    // The own-text lines of the page (labels 0-56 first, then the lists).
    static QStringList defaultOwnTexts();

protected:
    void finishCreate() override;
    void testKitParams() override;
    void fillCustomCell(int ACol, int ARow, int index) override;
    bool selectCustomCell(int ACol, int ARow, int index) override;
    void textEditorChange() override;
    bool textEditorTextValidate() override;
    bool textEditorCharValidate(QChar c) override;
    void textEditorKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;

private:
    std::vector<jov::pages::TRowDef> rowDefs() const;
    void buildListTexts();
    void refreshRows();
    void markRow(int row, bool inError, const QString &hint);
    bool checkRange(int row, std::int64_t value, std::int64_t below = -1);
    void FRXEditChange();
    void toggleAutoChange();
    bool autoChangeTicked() const;

    int FGroupsModel = -1;
    bool FTesting = false;
    // Time editor: the colon was put by the editor after two digits; a
    // Backspace is removing the colon (it is not put back).
    bool FColonAppended = false;
    bool FRemovingColon = false;
};
