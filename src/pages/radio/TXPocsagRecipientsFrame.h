#pragma once
// The POCSAG transmitter's five recipients (one column each) and, for each
// kind of transmitted message, which of them receives it. The page owns the
// check of a kind's recipient, which the other transmitter pages ask for
// through the main window after their own edits.
#include "device/constAndDef.h"
#include "device/vorlo.h"
#include "pages/base/stringGridFrame.h"

#include <array>

class TJOVFloatEdit;
class TJOVListBox;
class QPixmap;
class TinfoFpocsagTXFrame;
class TVorloE2P;

class TTXPocsagRecipientsFrame : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;
    static constexpr int recipients = 5;
    // The frequency editor's limits (MHz), the program's overall ones.
    static constexpr double FTXMin = 80.0;
    static constexpr double FTXMax = 999.0;

    static TTXPocsagRecipientsFrame *createTXPocsagRecipientsFrame(TPageHost &host, QWidget *owner);

    // Recipient i (0..4) as stored, and one field changed.
    static TContactTXPOCSAG dest(TVorloE2P &e, int i);
    template <class F>
    static void change(TVorloE2P &e, int i, F f)
    {
        TContactTXPOCSAG d = dest(e, i);
        f(d);
        e.setTXPOCSAGDest(i + 1, d);
    }
    static bool hasName(TVorloE2P &e, int i) { return dest(e, i).name.len > 0; }

    // The recipient (0..4, 5 or more: none) of a kind as shown: the SOS and
    // lone-worker kinds not set take the value of IMTP_sos / IMTP_pti.
    static quint8 shownDest(TVorloE2P &e, TIndexDestMsgTXPOCSGAG kind);
    // Whether a kind is in use by what the other transmitter pages set
    // (IMTP_sos and IMTP_pti never are).
    static bool kindInUse(TVorloE2P &e, TIndexDestMsgTXPOCSGAG kind);
    // Whether any transmitted message is in use.
    static bool txMessagesUsed(TVorloE2P &e);
    // The kinds with a cell of their own (all but IMTP_sos and IMTP_pti), in
    // order: the first five in the row "kinds1", the others in "kinds2".
    static const std::array<TIndexDestMsgTXPOCSGAG, 10> &cellKinds();

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void loadLanguage(const QString &fileName) override;
    void getWithOutListForMultilanguage(QStringList *list) override;
    void initStringlistForTextSearch(QStringList &list) override;
    void hideActiveCtrl() override;

    // True when nothing on the page is in error.
    bool testParams();
    // The recipient check of one kind: true when the kind is not in use or
    // its recipient has a name; marks the kind's cell once the page is
    // filled; with withUpdateVeskTXErrors reports to the transmitter group.
    bool testParamDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG kind, bool withUpdateVeskTXErrors);

    // The frequency check of a typed or stored frequency (MHz); band: the
    // transmit band that holds it (6 when none is known).
    bool isFTXok(int &band, long double mhz) const;

    TJOVFloatEdit *FTXEdit = nullptr;
    // The channel spacing list: the picture of no specific spacing, then
    // the three spacings.
    TJOVListBox *a2ColListBox = nullptr;
    // The picture that stands for no specific channel spacing.
    static const QPixmap &noCustomParamImage();
    TinfoFpocsagTXFrame *InfoFpocsagFrame1 = nullptr;

protected:
    void finishCreate() override;
    void testKitParams() override { testParams(); }
    QPoint cellOfKind(TIndexDestMsgTXPOCSGAG kind) const;

private:
    bool selectFrequency(int ACol, int ARow);
    bool selectSpacing(int ACol, int ARow);
    bool drawSpacing(int ACol, int ARow, QPainter &painter, const QRect &rect, int state);
    // Column 0 of rows 8 to 11: one label over the four rows.
    bool drawKindsLabel(int ACol, int ARow, QPainter &painter, const QRect &rect);
    void FTXEditChange();
    void fillCaptions();
    bool filled() const;
};
