#pragma once
// The base of the two POCSAG transmitter pages whose five destinations are
// one column each: their rows (name, RIC, sub-address, speed, frequency,
// channel spacing, power), the transmit-frequency editor and the rule that
// every named destination transmits in one band.
#include "device/constAndDef.h"
#include "device/vorlo.h"
#include "pages/base/stringGridFrame.h"

class TJOVFloatEdit;
class TJOVListBox;
class QPixmap;
class TinfoFpocsagTXFrame;

class TTXDestinationsFrame : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;
    static constexpr int recipients = 5;
    // The frequency editor's limits (MHz), the program's overall ones.
    static constexpr double FTXMin = 80.0;
    static constexpr double FTXMax = 999.0;
    // The band index of a frequency in no known band.
    static constexpr int noBand = 6;
    // The lists' item heights: text items 13 pixels, the spacing list's
    // (its first item a picture) 16.
    static constexpr int textItemHeight = 13;
    static constexpr int pictureItemHeight = 16;

    // Destination i (0..4) as stored, and one field changed.
    static TContactTXPOCSAG dest(TVorloE2P &e, int i);
    template <class F>
    static void change(TVorloE2P &e, int i, F f)
    {
        TContactTXPOCSAG d = dest(e, i);
        f(d);
        e.setTXPOCSAGDest(i + 1, d);
    }
    static bool hasName(TVorloE2P &e, int i) { return dest(e, i).name.len > 0; }

    void loadLanguage(const QString &fileName) override;
    void getWithOutListForMultilanguage(QStringList *list) override;
    void hideActiveCtrl() override;
    // The RIC editor takes only a RIC the pager accepts (isValidRICText),
    // else it shows application text 56.
    bool textEditorTextValidate() override;
    void textEditorChange() override;

    // The frequency check of a typed or stored frequency (MHz); band: the
    // transmit band that holds it (6 when none is known).
    bool isFTXok(int &band, long double mhz) const;

    // The page's check (true when nothing is in error).
    virtual bool testParams() = 0;

    TJOVFloatEdit *FTXEdit = nullptr;
    // The channel spacing list: the picture of no specific spacing, then
    // the three spacings.
    TJOVListBox *a2ColListBox = nullptr;
    TinfoFpocsagTXFrame *InfoFpocsagFrame1 = nullptr;

protected:
    // The frequency editor and the information box.
    void createTXControls();
    // The destination rows, speed offering these choices.
    std::vector<jov::pages::TRowDef> destinationRows(std::vector<jov::pages::TListItem> speeds);
    // Every destination's RIC (named or not) and the frequency of every
    // named one, all in the band of the first; marks their cells once the
    // page is filled.
    bool checkDestinations();
    // Places the information box for the image's model.
    void placeInfoFrame();
    bool filled() const;
    // Outside English "Pas de paramètre spécifique" takes two lines: from
    // the top of its row, else centred in it.
    bool spacingWrappedFromTop = false;

private:
    bool editingRic() const;
    bool selectFrequency(int ACol, int ARow);
    bool selectSpacing(int ACol, int ARow);
    bool drawSpacing(int ACol, int ARow, QPainter &painter, const QRect &rect, int state);
    void FTXEditChange();
};
