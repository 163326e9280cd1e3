#pragma once
// What the over-the-air lock and block pages share: the command rows (a
// command is empty or exactly 16 characters of codes 32 to 127) and the
// blocked-screen lines, slices of one text of the image written back padded
// with spaces.
#include "pages/base/unitCells.h"
#include "pages/base/stringGridFrame.h"

#include <QByteArray>
#include <QString>

#include <string>

class TVorloE2P;

namespace jov::pages {

inline constexpr int otaCommandLength = 16;

inline bool isOtaCommandText(const QString &text)
{
    return text.isEmpty() || text.size() == otaCommandLength;
}

// A command row (its name ends in "Command"): the image's command as typed,
// held to its length while `checked` holds.
TRowDef otaCommandRow(std::string name, TLabel label, QByteArray (TVorloE2P::*get)(),
                      void (TVorloE2P::*set)(const QByteArray &), TCondition checked = {});

// Line `line` (0-based) of the blocked-screen text, `width` characters per
// line, written with the lines before it padded with spaces to the width.
// padded: the line itself is written padded and shown without its trailing
// spaces (else stored and shown as typed: the lock page's last line).
TRowDef otaScreenLineRow(std::string name, TLabel label, int line, int width, bool padded);

} // namespace jov::pages

// The base of both pages: a command typed with another length than 0 or
// 16 turns the editor red and is dropped when it closes. Two columns:
// labels and values, a number followed by its unit.
class TOtaGridFrame : public TUnitCells<TStringGridFrame>
{
    Q_OBJECT
public:
    using TUnitCells<TStringGridFrame>::TUnitCells;
    void hideActiveCtrl() override;
    void initGrid() override;

protected:
    // No legend; the title centred on the header picture.
    void finishCreate() override;
    bool textEditorTextValidate() override;
    // A text is drawn behind two spaces.
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;

private:
    bool editingRefusedCommand();
};
