#pragma once
// The ten named acknowledgements of the pager's transmitter and the
// "Réponse obligatoire" switch.
#include "pages/radio/veskAckOrStatusGridFrame.h"

class TveskAckGridFrame : public TveskAckOrStatusGridFrame
{
public:
    TveskAckGridFrame(TPageHost &host, QWidget *owner = nullptr) : TveskAckOrStatusGridFrame(host, owner, VeskAckFrame) {}
    static TveskAckGridFrame *createVeskAckGridFrame(TPageHost &host, QWidget *owner)
    {
        return create<TveskAckGridFrame>(host, owner);
    }
    TStringGridFrame *createFrame(QWidget *owner) override { return createVeskAckGridFrame(host(), owner); }
};
