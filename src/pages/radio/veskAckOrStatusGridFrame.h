#pragma once
// The ten named acknowledgements or the ten named statuses the pager's
// transmitter sends: each entry a display name shown on the pager and the
// text sent, needed once the name is given. One class for both lists; its
// two heirs choose the list. The acknowledgement page also edits the
// "Réponse obligatoire" switch.
#include "pages/base/stringGridFrame.h"

enum TVeskAckOrStatusGridFrameType { VeskAckFrame, VeskStatusFrame };

class TveskAckOrStatusGridFrame : public TStringGridFrame
{
public:
    TveskAckOrStatusGridFrame(TPageHost &host, QWidget *owner = nullptr,
                              TVeskAckOrStatusGridFrameType frameType = VeskAckFrame);

    // A status page for VeskStatusFrame, else an acknowledgement page.
    static TveskAckOrStatusGridFrame *createVeskAckOrStatusGridFrame(TPageHost &host, QWidget *owner,
                                                                    TVeskAckOrStatusGridFrameType frameType);
    TStringGridFrame *createFrame(QWidget *owner) override;

    TVeskAckOrStatusGridFrameType FrameType() const { return FFrameType; }
    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    // True when every entry that has a display name also has a text.
    bool testParams();
    // The entries' headers stand once, without their number.
    void initStringlistForTextSearch(QStringList &list) override;

protected:
    void finishCreate() override;
    void testKitParams() override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;

private:
    TVeskAckOrStatusGridFrameType FFrameType;
};
