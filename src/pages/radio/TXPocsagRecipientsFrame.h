#pragma once
// The POCSAG transmitter's five recipients (one column each) and, for each
// kind of transmitted message, which of them receives it. The page owns the
// check of a kind's recipient, which the other transmitter pages ask for
// through the main window after their own edits.
#include "device/constAndDef.h"
#include "device/vorlo.h"
#include "pages/radio/TXDestinationsFrame.h"

#include <array>

class TTXPocsagRecipientsFrame : public TTXDestinationsFrame
{
public:
    using TTXDestinationsFrame::TTXDestinationsFrame;

    static TTXPocsagRecipientsFrame *createTXPocsagRecipientsFrame(TPageHost &host, QWidget *owner);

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
    // Stores each kind's recipient as the page shows it: an SOS or
    // lone-worker kind not set takes the IMTP_sos / IMTP_pti value, which
    // in turn follows the SOS start and lone-worker stop kinds.
    static void storeShownKinds(TVorloE2P &e);

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void loadLanguage(const QString &fileName) override;
    void initStringlistForTextSearch(QStringList &list) override;

    // True when nothing on the page is in error.
    bool testParams() override;
    // The recipient check of one kind: true when the kind is not in use or
    // its recipient has a name; marks the kind's cell once the page is
    // filled; with withUpdateVeskTXErrors reports to the transmitter group.
    bool testParamDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG kind, bool withUpdateVeskTXErrors);
    const char *writeBackNormalises() const override;

protected:
    void finishCreate() override;
    // Every write-back stores each kind's recipient as shown.
    void writeBackPage() override;
    void testKitParams() override;
    // A bold line closes the value cells above each caption row.
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    QPoint cellOfKind(TIndexDestMsgTXPOCSGAG kind) const;

private:
    void fillCaptions();
    // Column 0 of rows 8 to 11: one label over the four rows.
    bool drawKindsLabel(int ACol, QPainter &painter, const QRect &rect);
};
