#pragma once
// Lone-worker protection of the models without IoT: the dead-man and
// man-down functions (each used or not, with its delay), the man-down
// angle, and the common activation delay, pre-alert, repetition, pause,
// menu deactivation, vibrator and double detection.
//
// A function that 0 switches off has its "Fonction utilisée" row beside
// its delay. The check judges a delay of 0 by whether the function was in
// use when the page was last filled or written; the main window clears both
// at every model change, so that until the page is shown again a 0 passes.
// After each write the SOS and lone-worker transmitter messages page and the
// lone-worker recipient are checked again (the delays decide which messages
// are sent).
#include "pages/base/unitCells.h"
#include "pages/base/stringGridFrame.h"

#include <string>

// Two columns: labels, and values (a number followed by its unit).
class TPTIGridFrame : public TUnitCells<TStringGridFrame>
{
public:
    using TUnitCells<TStringGridFrame>::TUnitCells;

    static TPTIGridFrame *createPTIGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    // True when the page holds no error.
    bool testParams();

    // The dead-man and man-down functions are in use (set when the page is
    // filled and after each write).
    bool fctDeadManUsed = false;
    bool fctDownManUsed = false;
    // At a model change: neither function is taken as used.
    void resetFunctionsUsed();

    // The limits of a number row: min..max, and whether 0 is accepted now.
    struct TLimits
    {
        int min = 0;
        int max = 0;
        std::function<bool(const jov::pages::TPageContext &)> zeroOk;
    };

protected:
    void finishCreate() override;
    void testKitParams() override;
    bool textEditorTextValidate() override;
    void textEditorChange() override;

private:
    // The limits of the number row at a grid row; null for the others.
    const TLimits *limitsOfRow(int ARow) const;
    // The number editor over a limited row, as long as its limits' digits.
    bool openLimitedEditor(int ACol, int ARow);
    std::map<std::string, TLimits, std::less<>> FLimits;
};
