#pragma once
// TOutOfRangeGridFrame: what the pager does when it loses the paging
// carrier and when it finds it again (out of range), and the system
// monitoring, on one page that shows either part or both.
//
// The main window holds two instances: OutOfRangeGridFrame (both parts on
// the models without IoT, the out-of-range part alone on the IoT models)
// and sysSurveyFrame (the system-monitoring part alone, on the IoT models
// whose image has the customer monitoring message).
//
// Rows, by name. Out of range: outOfRangeHeader, outOfRangeUsed,
// outOfRangeMenu, activationDelay, periodicSignal, periodicity, sound,
// vibrator, dataNetwork; lossHeader, displayText, lossSilence, lossTone,
// lossVolume, lossDuration, lossColour, lossVibrator, the vectors of
// outOfRangeMsg; recoveryHeader, recoverySilence, recoveryTone,
// recoveryVolume, recoveryDuration, recoveryVibrator, the vectors of
// inRangeMsg. System monitoring: sysSurveyHeader, sysSurveyUsed,
// sysSurveyPeriod, sysSurveyLine1..4, sysSurveyMessage; sysSurveyAlarmHeader,
// sysSurveyAlarmPeriod, sysSurveyTone, sysSurveyVolume, sysSurveyDuration,
// sysSurveyColour, sysSurveyVibrator, the vectors of sysMonitorOkMsg and
// sysMonitorNoOkMsg. A vector's rows are <message>.vector1.<row> (the rows
// of TIotVectorRows).
//
// A function the image switches off with a zero delay (out of range,
// periodic signal, monitoring) is shown as "Fonction utilisée" beside its
// delay: ticking it with a delay of 0 stores the delay's minimum, unticking
// it stores 0; the delay's editor refuses 0.
#include "pages/base/unitCells.h"
#include "pages/base/StringGridFrameWithIotMsgParams.h"
#include "pages/base/iotVectorRows.h"

#include <vector>

class TOutOfRangeHelpForm;

class TOutOfRangeGridFrame : public TUnitCells<TStringGridFrameWithIotMsgParams>
{
    Q_OBJECT
public:
    using TUnitCells<TStringGridFrameWithIotMsgParams>::TUnitCells;
    static TOutOfRangeGridFrame *createOutOfRangeGridFrame(TPageHost &host, QWidget *owner);
    // The system-monitoring instance: its own documentation chapter, the
    // out-of-range part never shown.
    static TOutOfRangeGridFrame *createSysSurveyFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    void setForSysSurveyDocRef() { doc_Ref = 26; }

    // The parts shown. The main window sets isSysSurveyVisible at each
    // model change (by the slot the page takes); each showing narrows it to
    // the images that have the monitoring message.
    bool isOutOfRangeVisible = true;
    bool isSysSurveyVisible = true;

    void initGrid() override;
    bool pageShown(const jov::pages::TPageContext &context) const override;
    bool kitEditorAccepts() override;

    // Checks both parts' values and vectors on the image (marking the
    // cells once the page is filled), reports to the page's group node and
    // recomputes the program and save commands.
    bool testParams();

    // The highest activation delay of the model, in minutes.
    static int activationDelayMax(TSoftMode model);

    // The legend of the page (replacing an open one); show: shown at once
    // (the button: with the field legend when message rows show), else
    // built for the search.
    TOutOfRangeHelpForm *buildLegend(bool show);
    QWidget *getHelpFormForSearchingText() override;
    // The legend's texts (no specific parameter; while the monitoring is
    // shown, the characters of its message), then the labels of the rows.
    void initStringlistForTextSearch(QStringList &list) override;
    bool showsMessageRows() const;

    const std::vector<TIotMessage> &messages() const { return FMessages; }
    const TIotMessageStyle &messageStyle() const { return FStyle; }

protected:
    void finishCreate() override;
    void testKitParams() override;
    bool textEditorTextValidate() override;
    bool textEditorCharValidate(QChar c) override;
    void textEditorChange() override;
    // The message editor takes any text but a hexadecimal one of odd
    // length: what a message holds is the page check's to mark.
    bool isMessageTextValid(const jov::pages::TValueDef &def, const QString &editorText) override;
    void hideEvent(QHideEvent *event) override;

private:
    // A row of one of the page's emission vectors.
    bool isVectorRow(int ARow) const;
    // The delay rows that 0 would switch off: the editor refuses below min.
    struct TDelayLimits
    {
        int min = 0;
        int max = 0;
    };
    bool delayLimits(int ARow, TDelayLimits &limits) const;
    bool openLineEditor(int ACol, int ARow, int maxLength);
    std::vector<TIotMessage> FMessages;
    TIotMessageStyle FStyle;
};
