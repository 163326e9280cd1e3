#pragma once
// TtextListGridFrame: the pages that edit a numbered list of short texts of
// the pager (the predefined messages, the predefined messages it sends over
// its data network, the items of its operational-ACK menu).
//
// One grid row per entry: its number in the fixed column 0, its text in
// column 1 (the page kit's record table of one text column, without a
// header row). The number of entries and their length come from the image;
// the editor takes the characters the pager shows in its alphabet; an entry
// is written into the image as soon as its editor closes on an acceptable
// text. The pages have no check of their own.
#include "device/vorlo.h"
#include "pages/base/stringGridFrame.h"

#include <functional>
#include <tuple>

class TtextListGridFrame : public TStringGridFrame
{
    Q_OBJECT
public:
    using TStringGridFrame::TStringGridFrame;

    // A fill is running: an editor closed meanwhile takes its text into the
    // cell but writes nothing into the image.
    bool SetMessagesInProgress = false;

    void initGrid() override;
    void hideActiveCtrl() override;
    // Column 1 fills the grid's width, less the number column and 20 pixels.
    void FrameResize();

protected:
    // What sets the members of the family apart.
    struct TTextList
    {
        int count = 0;
        int maxLength = 0;
        // Entry n's text (pager character set) and its write-back.
        std::function<QByteArray(TVorloE2P &, int)> read;
        std::function<void(TVorloE2P &, int, const QByteArray &)> write;
    };
    virtual TTextList textList(TVorloE2P &image) const = 0;
    // A list the image reads and writes whole (ten entries): an entry is
    // written by reading the list, replacing the entry and writing the list.
    template <class Lines>
    static TTextList wholeList(int count, int maxLength, Lines (TVorloE2P::*get)(),
                               void (TVorloE2P::*set)(const Lines &))
    {
        const auto inList = [](int n) { return n >= 0 && n < int(std::tuple_size_v<Lines>); };
        return {count, maxLength,
                [get, inList](TVorloE2P &e, int n) { return inList(n) ? (e.*get)()[n] : QByteArray(); },
                [get, set, inList](TVorloE2P &e, int n, const QByteArray &text) {
                    if (!inList(n))
                        return;
                    Lines lines = (e.*get)();
                    lines[n] = text;
                    (e.*set)(lines);
                }};
    }
    // Every cell outside the number column opens the editor; otherwise only
    // column 1 does and a click elsewhere opens nothing.
    bool refusesOtherCells = false;
    // An empty entry shows the editor's in-place help text in grey.
    bool emptyShowsHelp = false;
    // The number and the text are drawn on the grid's own colour (no fixed
    // cell or value cell background).
    bool plainCells = false;

    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    void resizeEvent(QResizeEvent *event) override;
    // The common set-up of a member: its documentation chapter, no cell
    // hints, no backlight list.
    void setUpList(int docRef);
};
