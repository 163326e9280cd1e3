/*
 * Fixes the shared acknowledgement-or-status grid to its status variant through the constructor
 * argument. Both ways of creating a frame end in the same factory, and createFrame passes on this
 * frame's own host.
 */
#pragma once
// The ten named statuses of the pager's transmitter.
#include "pages/radio/veskAckOrStatusGridFrame.h"

class TveskStatusGridFrame : public TveskAckOrStatusGridFrame
{
public:
    TveskStatusGridFrame(TPageHost &host, QWidget *owner = nullptr) : TveskAckOrStatusGridFrame(host, owner, VeskStatusFrame) {}
    static TveskStatusGridFrame *createVeskStatusGridFrame(TPageHost &host, QWidget *owner)
    {
        return create<TveskStatusGridFrame>(host, owner);
    }
    TStringGridFrame *createFrame(QWidget *owner) override { return createVeskStatusGridFrame(host(), owner); }
};
