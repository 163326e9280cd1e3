// The identities page: drawing, hints, search and the legend window.
#include "pages/identity/identsGridFrame.h"
#include "pages/identity/identityShared.h"
#include "pages/identity/identityColours.h"

#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/identity/identsHelpForm.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/typeTexts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPixmapCache>

using namespace jov::pages;
using namespace jov::pages::identity;

namespace {

// Swatches of the backlight colours 1 to 7.
constexpr std::array<TColor, 8> swatchColors = {0, 0xFFA54A, 0x0000FF, 0x40FF00, 0xFFFFFF, 0xFFFF00, 0xFF80FF, 0x00FFFF};
// Colours of the sub-address types 1 to 5 (type 0 keeps the row colour).
constexpr std::array<TColor, 6> subTypeColors = {0, 0xA399FD, 0x98FEF7, 0xC0C0C0, 0xFDC6D3, 0xF4FDD0};

// The legend columns in their order.
constexpr std::array<int, TidentsHelpForm::rowCount> legendColumns = {
    colOf("valid"), colOf("vibratorSequence"), colOf("commSlot"), colOf("letter"), colOf("loraPort"),
    colOf("noSpecificParams"), colOf("fastAlert"), colOf("toneOnly"), colOf("predefMessage"),
    colOf("fastGroupMessage"), colOf("showReceived"), colOf("hide5Chars"), colOf("techAck"),
    colOf("operationalAck"), colOf("readConfirmation"), colOf("backlight"), colOf("blinking"), colOf("led"),
    colOf("leds"), colOf("ringTone"), colOf("volume"), colOf("vibrator"), colOf("vibratorThenSound"),
    colOf("relay"), colOf("retransmission")};

using jov::pages::identity::app;

// The short marks drawn in the pictures (the pictures are the program's
// own: a rounded tile with a mark). keyMark is drawn as lines: no usual
// font has a key, and looking for one through every font costs a start
// several milliseconds to draw an empty box.
constexpr const char *keyMark = "key";
// The clipboard (a board with its clip and lines of text), drawn as lines
// too.
constexpr const char *clipboardMark = "clipboard";
// One picture of the table: mark is either the UTF-8 text to print or one of the pointers keyMark
// and clipboardMark, which drawGlyph tells apart by address and draws as lines.
struct Glyph
{
    const char *mark;
    QRgb colour;
};
// The position in this table is the picture index that columnPicture returns and the pages pass
// around, so an entry inserted in the middle shifts the pictures after it. An entry with an empty
// mark keeps its index but stays a fully transparent picture. The array size has to stay equal to
// identsPictureCount in the header.
const std::array<Glyph, 46> glyphs = {{
    {"\u2709", 0x2E7D32}, // 0 show received message
    {"OK", 0x1565C0},     // 1 operational ACK
    {"\u263C", 0xF9A825}, // 2 backlight (Vesk)
    {"\u25CF", 0xD32F2F}, // 3 top LED
    {"\u25CF", 0x388E3C}, // 4 bottom LED
    {"\u266B", 0x6A1B9A}, // 5 volume
    {"\u2733", 0xEF6C00}, // 6 blinking
    {"\u266A", 0x00838F}, // 7 tone only
    {"RS", 0x455A64},     // 8 serial retransmission
    {"LED", 0xC62828},    // 9 LED
    {clipboardMark, 0x6D4C41}, // 10 clipboard holding a cut identity
    {"", 0},              // 11
    {"Txt", 0x283593},    // 12 predefined message
    {"Grp", 0x4527A0},    // 13 fast group call
    {"\u2205", 0x757575}, // 14 no specific parameter
    {"\u26A1", 0xE65100}, // 15 fast alert
    {"", 0},              // 16
    {"", 0},              // 17
    {"", 0},              // 18
    {"\u266B", 0xAD1457}, // 19 ring tone
    {"ID", 0x1B5E20},     // 20 identity
    {"A-D", 0x0D47A1},    // 21 sub-address
    {"LEDs", 0xB71C1C},   // 22 LEDs
    {"\u263C", 0xF57F17}, // 23 backlight
    {"", 0},              // 24
    {"\u2205~", 0x616161},// 25 no vibrator sequence
    {"~~", 0x5D4037},     // 26 vibrator sequence
    {keyMark, 0x827717},  // 27 encryption
    {"Rel", 0x37474F},    // 28 relay
    {"~~", 0x4E342E},     // 29 vibrator sequence (IoT)
    {keyMark, 0x9E9D24},  // 30 encryption (IoT)
    {"Slot", 0x00695C},   // 31 communication slot
    {"ACK", 0x1565C0},    // 32 technical ACK
    {"Lu", 0x2E7D32},     // 33 read confirmation
    {"5\u2026", 0x5D4037},// 34 hide 5 characters
    {"Rel", 0x263238},    // 35 relay (IoT)
    {"Vib", 0xF57F17},    // 36 sub-address vibrator (IoT)
    {"V\u266A", 0xE65100}, // 37 vibrator before the ring tone (IoT)
    {"LoRa", 0x00796B},   // 38 LoRa reception port (IoT)
    {"Abc", 0x283593},    // 39 filter text
    {"Aa", 0x4527A0},     // 40 case-sensitive match
    {"\u2190", 0xC62828}, // 41 characters deleted after the text
    {"MHz", 0x00695C},    // 42 radio frequency
    {"\u2194", 0x00838F}, // 43 channel spacing
    {"bps", 0x1565C0},    // 44 POCSAG speed
    {"+", 0x37474F},      // 45 additional profile
}};

// A rounded tile in a light shade of the glyph's colour, edged with the
// colour (two fills: stroking the outline costs several times more), and
// the glyph's mark.
void drawGlyph(QPixmap &picture, const Glyph &glyph, int size)
{
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The table's colours carry no alpha byte; fromRgb ignores alpha and gives an opaque colour.
    const QColor colour = QColor::fromRgb(glyph.colour);
    const qreal edge = size > 20 ? 1.5 : 1;
    const qreal radius = size / 6.0;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The outer fill leaves half a pixel free on each side and the lighter fill is laid inside it,
    // so that a ring of width edge remains. At size 16 the outer square is 15 wide from 0.5 and
    // the inner one 13 wide from 1.5; at size 24 edge is 1.5, giving 23 and 20.
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), radius, radius);
    p.setBrush(colour.lighter(185));
    p.drawRoundedRect(QRectF(0.5 + edge, 0.5 + edge, size - 1 - 2 * edge, size - 1 - 2 * edge), radius - edge / 2,
                      radius - edge / 2);
    // This compares pointers, not characters: it holds because the table stores keyMark itself. A
    // separate "key" literal in the table might have another address and would then be printed as
    // text.
    if (glyph.mark == keyMark) {
        // A ring, a shaft and two teeth.
        const qreal s = size;
        // Coordinates are fractions of the size, so the same drawing serves the small and the big
        // pictures; the pen is kept at 1.5 pixels or more to stay visible in small ones.
        p.setPen(QPen(colour, std::max(1.5, s / 10), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(s * 0.32, s * 0.5), s * 0.14, s * 0.14);
        p.drawLine(QPointF(s * 0.46, s * 0.5), QPointF(s * 0.82, s * 0.5));
        p.drawLine(QPointF(s * 0.66, s * 0.5), QPointF(s * 0.66, s * 0.64));
        p.drawLine(QPointF(s * 0.78, s * 0.5), QPointF(s * 0.78, s * 0.68));
        return;
    }
    if (glyph.mark == clipboardMark) {
        const qreal s = size;
        p.setPen(QPen(colour, std::max(1.0, s / 14)));
        // The board is filled first, then the clip over its upper edge, then the three text lines;
        // another order would cover the clip or the lines.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.22, s * 0.18, s * 0.56, s * 0.66));
        p.setBrush(colour);
        p.drawRect(QRectF(s * 0.36, s * 0.1, s * 0.28, s * 0.14));
        for (const qreal y : {0.42, 0.56, 0.7})
            p.drawLine(QPointF(s * 0.32, s * y), QPointF(s * 0.68, s * y));
        return;
    }
    p.setPen(colour);
    QFont font = p.font();
    const QString mark = QString::fromUtf8(glyph.mark);
    font.setBold(true);
    // The length is counted after the UTF-8 decoding, so a one-symbol mark counts as 1 although it
    // takes several bytes. At size 20 "OK" gets 10 pixels and "LEDs" 6; 6 is also the floor for
    // smaller tiles.
    font.setPixelSize(std::max(6, mark.size() > 2 ? size * 3 / 10 : size / 2));
    p.setFont(font);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, mark);
}

} // namespace

// Returns the tile of that index, from the application-wide pixmap cache when it is still there.
// The cache may drop entries at its own limit, in which case the tile is drawn again. An index
// outside the table gives a transparent picture of the asked size rather than a failure.
QPixmap identsPicture(int index, int size)
{
    // Each picture is drawn once (a page shows the same ones in its header
    // and its legend, and is made again for every model).
    const QString key = QStringLiteral("identsPicture:%1:%2").arg(index).arg(size);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap(size, size);
    picture.fill(Qt::transparent);
    // The range tests must stay ahead of the table access. An empty mark skips the drawing, as its
    // tile would otherwise appear as a coloured square.
    if (index >= 0 && index < int(glyphs.size()) && glyphs[index].mark[0])
        drawGlyph(picture, glyphs[index], size);
    QPixmapCache::insert(key, picture);
    return picture;
}

// Maps a column to its picture index, with -1 for a column that has none: drawHeaderCell then
// prints the header text instead and GridShowHint gives no hint. The results stay below 36, which
// lets them index FPictures and FSmallPictures directly; a higher one would run past those arrays.
// A column added here needs its text in legendText too.
int TidentsGridFrame::columnPicture(int col, TSoftMode model)
{
    switch (col) {
    case colOf("valid"): return 20;
    case colOf("vibratorSequence"): return inSoftModeSet(iotIdentsPageModels, model) ? 29 : 26;
    case colOf("commSlot"): return 31;
    case colOf("letter"): return 21;
    case colOf("loraPort"): return 26;
    case colOf("noSpecificParams"): return 14;
    case colOf("fastAlert"): return 15;
    case colOf("toneOnly"): return 7;
    case colOf("predefMessage"): return 12;
    case colOf("fastGroupMessage"): return 13;
    case colOf("showReceived"): return 0;
    case colOf("hide5Chars"): return 34;
    case colOf("techAck"): return 32;
    case colOf("operationalAck"): return 1;
    case colOf("readConfirmation"): return 33;
    case colOf("backlight"): return isVeskModel(model) ? 2 : 23;
    case colOf("blinking"): return 6;
    case colOf("led"): return 9;
    case colOf("leds"): return 22;
    case colOf("ringTone"): return 19;
    case colOf("volume"): return 5;
    case colOf("vibrator"): return 27;
    case colOf("vibratorThenSound"): return 28;
    case colOf("relay"): return inSoftModeSet(iotIdentsPageModels, model) ? 35 : 28;
    case colOf("retransmission"): return 8;
    default: return -1;
    }
}

// Gives the text shown both in the legend window and as the header hint. It covers the same
// columns as columnPicture; other columns get an empty text, which the search list skips.
QString TidentsGridFrame::legendText(int col) const
{
    switch (col) {
    case colOf("valid"): return app(34);
    case colOf("vibratorSequence"): return app(294);
    // The replacement is made on a temporary copy, so the shared application text keeps its %s for
    // its other uses.
    case colOf("commSlot"): return app(364) + QStringLiteral(" (") + QString(app(221)).replace(QStringLiteral("%s"), QStringLiteral("POCSAG")) + QLatin1Char(')');
    case colOf("letter"): return app(35);
    case colOf("loraPort"): return QStringLiteral("LORA (") + app(339) + QStringLiteral(" ; 0=") + app(140) + QLatin1Char(')');
    case colOf("noSpecificParams"): return app(21);
    case colOf("fastAlert"): return app(135);
    case colOf("toneOnly"): return typeSousAdresseTexts[2].longText;
    case colOf("predefMessage"): return app(29);
    case colOf("fastGroupMessage"): return app(29) + QStringLiteral(" (") + app(30) + QLatin1Char(')');
    case colOf("showReceived"): return app(31);
    case colOf("hide5Chars"): return app(405);
    case colOf("techAck"): return app(333);
    case colOf("operationalAck"): return app(133);
    case colOf("readConfirmation"): return app(389);
    case colOf("backlight"): return app(15);
    case colOf("blinking"): return app(16);
    case colOf("led"): return app(17);
    case colOf("leds"): return app(19);
    case colOf("ringTone"): return app(20);
    case colOf("volume"): return app(22);
    case colOf("vibrator"): return app(23);
    case colOf("vibratorThenSound"): return app(24);
    case colOf("relay"): return app(320);
    case colOf("retransmission"): return app(33);
    default: return QString();
    }
}

// ------------------------------------------------------------ drawing

void TidentsGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int)
{
    // Hidden columns and folded rows have no area to paint, so they end here before the painter is
    // touched.
    if (Grid->ColWidths(ACol) <= 0 || Grid->RowHeights(ARow) <= 0)
        return;
    // The drawing methods below change pen, brush and font freely; the save and restore pair keeps
    // those changes out of the next cell.
    painter.save();
    if (ARow < headerRows)
        drawHeaderCell(painter, ACol, ARow, rect);
    else if (ACol == colOf("number"))
        drawNumberCell(painter, ARow, rect);
    else
        drawValueCell(painter, ACol, ARow, rect);
    painter.restore();
}

// Draws a cell of the two header rows. Each cell of a merge paints the whole merged area with the
// content of the merge's first cell, so the result is the same whichever part of it is repainted.
// A column with a picture shows that, the others their text.
void TidentsGridFrame::drawHeaderCell(QPainter &p, int ACol, int ARow, const QRect &rect)
{
    QRect area = rect;
    int left = ACol, top = ARow;
    const int merged = Grid->mergedFixedCells(ACol, ARow);
    // From here on left and top name the cell that holds the content, while ACol and ARow stay the
    // cell being painted; the pair handling below needs both.
    if (merged >= 0) {
        area = Grid->getMergedFixedCellsRect(merged);
        left = Grid->mergeFixedCellsArray()[merged][0];
        top = Grid->mergeFixedCellsArray()[merged][1];
    }
    // The header pairs: backlight | blinking, ring tone | volume, the IoT
    // vibrators.
    const bool paired = left == colOf("backlight") || left == colOf("ringTone") || left == colOf("vibrator");
    // The second row of a pair's second column is its own cell (painted
    // last, it must not cover the first column's picture).
    if (!(paired && ARow == 1 && ACol == left + 1))
        p.fillRect(area, colorFromBGR(headerColor));
    const int picture = columnPicture(left, model());
    if (paired && ARow == 1 && ACol == left + 1) {
        // The second column of a pair shows its own small picture in row 1.
        const QRect cell = Grid->CellRect(ACol, ARow);
        p.fillRect(cell, colorFromBGR(headerColor));
        // The conversion to an index requires a picture number of 0 or more, which columnPicture
        // gives for blinking, volume and vibratorThenSound.
        const QPixmap &small = FSmallPictures[size_t(columnPicture(ACol, model()))];
        p.drawPixmap(cell.center().x() - small.width() / 2, cell.center().y() - small.height() / 2, small);
    } else if (picture >= 0 && isColVisible(left) && left != colOf("valid")) {
        // In a pair the first column's picture covers the first column only.
        const QRect target = paired ? Grid->CellRect(left, 0).united(Grid->CellRect(left, 1)) : area;
        const QPixmap &big = FPictures[size_t(picture)];
        // The picture shrinks to a narrow column but is not enlarged: a 32 pixel picture in a 20
        // pixel column is drawn 20 by 20, in a 50 pixel column it stays 32.
        const int w = std::min(big.width(), target.width());
        p.drawPixmap(QRect(target.center().x() - w / 2, target.center().y() - w / 2, w, w), big);
    } else {
        QString text = Grid->Cells(left, top);
        QFont font = p.font();
        font.setBold(true);
        // Only the titles over the text filters and over the profiles are highlighted here; for
        // other header texts a search match leaves the drawing unchanged.
        const bool hit = top == 0 && (left == firstFilterCol || left == firstProfileCol) && isSearchHit(text);
        if (hit) {
            p.fillRect(area, QColor(0x87, 0xCE, 0xEB));
            font.setUnderline(true);
            p.setPen(Qt::red);
        } else {
            p.setPen(Qt::white);
        }
        p.setFont(font);
        p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    if (ACol != colOf("number"))
        Grid->drawLeftBoldLine(area);
    if (ARow == 0 && ACol >= firstFilterCol)
        Grid->drawBottomBoldLine(area);
}

// Draws the number cell over the whole band from whichever of its rows is repainted. Row 7 gives n
// = 1 and f = 6, so rows 6 to 9 are filled and the number shown is 2, as the display counts from
// 1.
void TidentsGridFrame::drawNumberCell(QPainter &p, int ARow, const QRect &rect)
{
    const int n = identNumForRow(ARow);
    const int f = firstIdentRow(n);
    // The last row is limited to the grid's row count, so that an incomplete band at the end does
    // not ask for rows that do not exist. When no merged area comes back, the cell's own rectangle
    // is used.
    QRect area = Grid->getAMergedCellsRect(0, f, 0, std::min(f + 3, Grid->RowCount() - 1));
    if (area.isEmpty())
        area = rect;
    // identCopyIndex is -1 when no identity is marked as copied, which equals no n, so the fixed
    // colour is then used.
    p.fillRect(area, colorFromBGR(n == identCopyIndex ? copiedRowColor : Grid->FixedColor()));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(area, Qt::AlignCenter, QString::number(n + 1));
    if (showsCryptMark(n))
        p.drawPixmap(area.center().x() - FCryptImage.width() / 2, area.top() + 1, FCryptImage);
    p.setPen(QPen(Qt::gray, 2));
    p.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
    Grid->drawLeftBoldLine(area);
}

// Draws one cell below the header in three steps: find the cell that holds the value, settle the
// background, then draw the content by kind. Text kinds only fill in text, bold, align and
// searchable, and the common code at the end prints it; picture kinds draw at once and leave text
// empty.
void TidentsGridFrame::drawValueCell(QPainter &p, int ACol, int ARow, const QRect &rect)
{
    // Row 12 gives k = 2, f = 10 and n = 2: the third row of the band of the third identity.
    const int k = bandOffset(ARow);
    const int f = ARow - k;
    const int n = identNumForRow(ARow);
    QRect area = rect;
    const int merge = bandMergeOf(ACol, k);
    int valueCol = ACol;
    int valueRow = ARow;
    if (merge >= 0) {
        const TMergeCellsDef &a = bandMerges()[merge];
        // A merge is stored as left column, top offset, right column, bottom offset, with the
        // offsets relative to the band; adding f makes them grid rows. The value is read from the
        // top left cell, so each covered cell paints the same content.
        area = Grid->getAMergedCellsRect(a[0], f + a[1], a[2], f + a[3]);
        valueCol = a[0];
        valueRow = f + a[1];
        if (area.isEmpty())
            area = rect;
    }
    const int kind = cellKind(valueCol, valueRow - f);
    // The disabled state is asked for the painted cell, the error state for the cell holding the
    // value. A disabled cell or row does not show an error.
    const bool disabled = Grid->getDisabledCell(ACol, ARow);
    const bool error = !disabled && !isRowDisabled(ARow) && isCellInError(valueCol, valueRow);
    // The background is settled by successive overrides: row colour, copied band, profile stripes,
    // error, disabled and sub-address type. A later step wins, so their order decides what the
    // user sees.
    QColor background = getRowColor(ARow);
    if (n == identCopyIndex)
        background = colorFromBGR(copiedRowColor);
    // Profiles are striped in groups of four: columns 43 to 46 keep the row's colour and 47 to 50,
    // where (47 - 43) / 4 = 1 is odd, take the other of the grid's two colours. A copied band is
    // left out so that it stays one colour throughout.
    if (ACol >= firstProfileCol && n != identCopyIndex && !disabled && ((ACol - firstProfileCol) / 4) % 2 == 1)
        background = background == colorFromBGR(Grid->Color()) ? colorFromBGR(Grid->FixedColor()) : colorFromBGR(Grid->Color());
    if (error)
        background = colorFromBGR(errorCellColor);
    // Identity 1's type cannot be changed.
    const bool firstIdentType = f == headerRows && k == cellOf("identType").bandRow
                                && (valueCol == colOf("identType") || valueCol == colOf("rightPairValue"));
    // The shade alone does not end the drawing: the content of identity 1's type is still drawn
    // over it, whereas a truly disabled cell returns further down without content.
    if (disabled || ACol == colOf("valid") || firstIdentType)
        background = colorFromBGR(FDisabledColor);
    // Runs after the disabled shade, and therefore tests disabled and error itself to leave those
    // two colours standing. The range check also protects the index into subTypeColors.
    if (kind == ckSubAddressType && !disabled && !error) {
        const int type = cellAsInteger(valueCol, valueRow);
        if (type >= 1 && type <= 5)
            background = colorFromBGR(subTypeColors[size_t(type)]);
    }
    p.fillRect(area, background);
    // The band ends at its fourth row, or at its first when the row after it has no height, as in
    // a folded band where only the first row shows.
    const bool bandEnd = k == 3 || (k == 0 && Grid->RowHeights(f + 1) <= 0);
    // Called as the last step on both ways out, because the fill and the content would otherwise
    // paint over the lines.
    auto endLine = [&] {
        if (bandEnd) {
            p.setPen(QPen(Qt::gray, 2));
            p.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
        }
        if (ACol == firstFilterCol || ACol == firstProfileCol)
            Grid->drawLeftBoldLine(area);
    };
    if (disabled) {
        endLine();
        return;
    }
    const QString cell = Grid->Cells(valueCol, valueRow);
    auto centred = [&](const QPixmap &pic, const QRect &r) {
        p.drawPixmap(r.center().x() - pic.width() / 2, r.center().y() - pic.height() / 2, pic);
    };
    QString text;
    bool bold = false;
    bool searchable = false;
    Qt::Alignment align = Qt::AlignCenter;
    switch (kind) {
    case ckBool:
        // The validity column shows no tick: its cell is the disabled shade only.
        if (valueCol == colOf("valid"))
            break;
        // An empty text is off and any other text is on, except in the LoRa port and communication
        // slot columns, where the text holds a number and "0" also means off.
        centred(cell.isEmpty() || ((ACol == colOf("loraPort") || ACol == colOf("commSlot")) && cell == QLatin1String("0"))
                    ? noOkImage
                    : okImage,
                area);
        break;
    case ckLabelledBool: {
        const int pairLeft = valueCol;
        const int pairRight = pairLeft + 1;
        // Vibrator before sound needs the vibrator.
        if (pairLeft == colOf("rightPairLabel") && k == cellOf("alertVibrator").bandRow
            && !isBool(colOf("alertVibrator"), ARow))
            break;
        p.setPen(error ? Qt::white : Qt::black);
        // The right 38 pixels are reserved for the tick. In an area from x = 0 to 99 the label
        // runs from 2 to 61 and the tick is centred in 62 to 99.
        const QRect label = area.adjusted(2, 0, -38, 0);
        QFont font = p.font();
        const bool hit = isSearchHit(Grid->Cells(pairLeft, ARow));
        font.setUnderline(hit);
        // On an error cell the text stays white, since the background is already the error colour;
        // the underline alone then shows the match.
        if (hit && !error)
            p.setPen(Qt::red);
        p.setFont(font);
        p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("  ") + Grid->Cells(pairLeft, ARow));
        centred(isBool(pairRight, ARow) ? okImage : noOkImage, QRect(area.right() - 37, area.top(), 38, area.height()));
        break;
    }
    case ckBacklight: {
        const int v = cell.toInt();
        // Values outside 1 to 7 show the "no" picture, which also keeps the index inside the eight
        // swatches. Text that is not a number reads as 0 and ends up here too.
        if (v <= 0 || v > 7)
            centred(noOkImage, area);
        else
            p.fillRect(area.adjusted(3, 3, -3, -3), colorFromBGR(swatchColors[size_t(v)]));
        break;
    }
    case ckIdentType:
        // The clamp keeps an unexpected cell value inside the three type texts: 7 shows the last
        // one, and an empty cell the first.
        text = typeIdentTexts[size_t(std::clamp(cell.toInt(), 0, 2))];
        searchable = true;
        break;
    case ckSubAddressType:
        text = typeSousAdresseTexts[size_t(std::clamp(cell.toInt(), 0, 5))].shortText;
        searchable = true;
        break;
    case ckRingTone: {
        const int v = cell.toInt();
        // The number is read differently here: on these models 0 in the ring tone column means no
        // setting of its own and 5 is shown as 5, while below 0 and 1 have their own texts and the
        // numbering starts at 2, so that 5 is shown as 4.
        if (valueCol == colOf("ringTone") && isATMega()) {
            if (v == 0)
                centred(FNoCustomParamImage, area);
            else
                text = numSonTexts[2] + QString::number(v);
        } else {
            text = v == 0 ? numSonTexts[0] : v == 1 ? numSonTexts[1] : numSonTexts[2] + QString::number(v - 1);
        }
        break;
    }
    case ckPredefMessage:
        align = Qt::AlignVCenter | Qt::AlignLeft;
        // On these models the cell holds the message text itself; otherwise it holds a message
        // number, with 0 for none, and the text is looked up.
        if (valueCol == colOf("predefMessage") && isATMega())
            text = cell;
        else if (cell.toInt() > 0)
            text = predefMessageText(cell.toInt());
        break;
    case ckAddress:
        text = cell;
        bold = true;
        break;
    case ckPictureList:
        if (valueCol == colOf("vibratorSequence")) {
            const int v = cell.toInt();
            TVorloE2P *e = image();
            // The cell counts sequences from 0 and the display from 1. With 10 sequences, 9 is
            // shown as 10, while 10 lies past the end and shows the "no vibrator" picture, as does
            // a page without an image.
            if (e && v < e->vibratorProfilesCount())
                text = QString::number(v + 1);
            else
                centred(FNoVibratorImage, area);
        } else {
            // The choice is kept as two ticks in two columns of the same row, so it is read from
            // both and not from the cell text.
            const bool top = isBool(colOf("leds"), ARow);
            const bool bottom = isBool(colOf("ledsBottom"), ARow);
            if (!top && !bottom)
                centred(noOkImage, area);
            else if (top && bottom) {
                // With both LEDs on, the top one is drawn in the left half and the bottom one in
                // the right half.
                centred(FSmallPictures[3], QRect(area.left(), area.top(), area.width() / 2, area.height()));
                centred(FSmallPictures[4], QRect(area.center().x(), area.top(), area.width() / 2, area.height()));
            } else
                centred(FSmallPictures[top ? 3 : 4], area);
        }
        break;
    default:
        // The LoRa port and the communication slot: 0 is "none".
        if ((valueCol == colOf("commSlot") || valueCol == colOf("loraPort")) && isTIoTidentsFrame() && cell.toInt() == 0) {
            centred(noOkImage, area);
            break;
        }
        text = cell;
        // Labels and the identity alert can be marked as search matches; other values reaching
        // this branch are printed without a mark, even if they contain the searched text.
        searchable = kind == ckLabel || valueCol == colOf("identAlert");
        break;
    }
    if (!text.isEmpty()) {
        QFont font = p.font();
        font.setBold(bold);
        const bool hit = searchable && isSearchHit(text);
        font.setUnderline(hit);
        p.setFont(font);
        // The error colour wins over the search colour, as red text would be hard to read there; a
        // match on an error cell is still underlined.
        p.setPen(error ? Qt::white : hit ? Qt::red : Qt::black);
        p.drawText(area.adjusted(3, 0, -2, 0), align | Qt::TextSingleLine, text);
    }
    endLine();
}

// ------------------------------------------------------------ hints

QString TidentsGridFrame::GridShowHint(int ACol, int ARow)
{
    // A negative column or row means that the position is on no cell.
    if (ARow < 0 || ACol < 0)
        return QString();
    if (ARow < headerRows) {
        int col = ACol;
        const int merged = Grid->mergedFixedCells(ACol, ARow);
        // The second column of a header pair has its own hint in row 1.
        if (merged >= 0
            && !(ARow == 1 && (ACol == colOf("blinking") || ACol == colOf("volume") || ACol == colOf("vibratorThenSound"))))
            col = Grid->mergeFixedCellsArray()[merged][0];
        // Hints exist only for columns with a picture, as the other headers already show their
        // text.
        return columnPicture(col, model()) >= 0 ? legendText(col) : QString();
    }
    // The base class's hint comes first and hides the message hints below. A disabled cell returns
    // that result even when it is empty, so its leftover content is not shown.
    const QString error = TStringGridFrame::GridShowHint(ACol, ARow);
    if (!error.isEmpty() || isCellDisabled(ACol, ARow))
        return error;
    const int m = cellAsInteger(ACol, ARow);
    const bool message = ACol == colOf("predefMessage");
    // The cell shows only the text, so the hint adds the number: message 3 gives "3 : " followed
    // by its text. Number 0 is no message and gives no hint.
    if ((ACol == colOf("fastGroupMessage") || (message && !isATMega())) && m > 0)
        return QString::number(m) + QStringLiteral(" : ") + predefMessageText(m);
    if (message && isATMega())
        return Grid->Cells(ACol, ARow);
    return QString();
}

// ------------------------------------------------------------ search

void TidentsGridFrame::setActivDisplaySearchingText(bool on)
{
    TStringGridFrame::setActivDisplaySearchingText(on);
    for (QCheckBox *box : {incCheckBox, multiplIdentCheckBox}) {
        QFont font = box->font();
        // Testing on as well removes the underline when the search is switched off, even if the
        // text still matches.
        font.setUnderline(on && isSearchHit(box->text()));
        box->setFont(font);
    }
}

// Collects the texts the page can show, for the search to look through. Texts may be listed more
// than once. What is drawn as a match depends on isSearchHit, not on this list, so a text added to
// the page has to be added here as well.
void TidentsGridFrame::initStringlistForTextSearch(QStringList &list)
{
    TVorloE2P *e = image();
    // The IoT block's labels are listed by its page.
    if (Grid->RowCount() >= headerRows + 4 && !identBlockLayout())
        // The labels of identity 1's band (not the name, not the flags).
        for (int c = colOf("leftPairLabel"); c <= colOf("letter"); ++c)
            for (int k = 1; k <= 3; ++k) {
                const QString label = Grid->Cells(c, headerRows + k);
                // Some cells of a label kind hold the user's data, such as the name, or a tick's
                // value. They are excluded so that the list holds only the program's own texts.
                const bool value = (c == colOf("name") && k == cellOf("name").bandRow)
                                   || ((c == colOf("leftPairValue") || c == colOf("rightPairValue")) && k >= 2);
                if ((cellKind(c, k) == ckLabel || cellKind(c, k) == ckLabelledBool) && !label.isEmpty() && !value)
                    list.append(label);
            }
    for (int col : legendColumns)
        if ((col < colOf("identAlert") || isColVisible(col)) && !legendText(col).isEmpty())
            list.append(legendText(col));
    for (int c = 0; c < int(identColumns.size()); ++c)
        if ((c < colOf("identAlert") || isColVisible(c)) && !Grid->Cells(c, 0).isEmpty())
            list.append(Grid->Cells(c, 0));
    for (int i = 0; i < filterColCount; ++i)
        if (isColVisible(firstFilterCol + i))
            list.append(Grid->Cells(firstFilterCol + i, 1));
    for (int pr = 0; pr < profileColCount; ++pr)
        if (isColVisible(firstProfileCol + pr))
            list.append(Grid->Cells(firstProfileCol + pr, 1));
    for (int c = 0; c < int(identColumns.size()); ++c)
        if (isColVisible(c) && !Grid->Cells(c, 1).isEmpty())
            list.append(Grid->Cells(c, 1));
    list.append(identitiesGroupBox->title());
    list.append(testSoundGroupBox->title());
    list.append(incCheckBox->text());
    if (isATMega())
        list.append(multiplIdentCheckBox->text());
    // The encryption mark is asked for identity 1 only, the same test buildLegend uses for its
    // encryption row, so the list and the legend agree.
    if (e && showsCryptMark(0))
        list.append(app(345));
    if (isVeskModel(model()))
        list.append(app(299));
}

// Builds the legend hidden and shows it only if one of its texts matches the search; otherwise it
// is destroyed at once. The result is null when the search is off, its text is empty or nothing
// matches.
QWidget *TidentsGridFrame::getHelpFormForSearchingText()
{
    if (!FActivDisplaySearchingText || host().searchText().isEmpty())
        return nullptr;
    TidentsHelpForm *form = buildLegend(false);
    if (form && form->hasSearchHit()) {
        form->show();
        return form;
    }
    // Deleting the form also clears the static identsHelpForm, because a QPointer becomes null
    // with its object; deleting a null form does nothing.
    delete form;
    return nullptr;
}

// ------------------------------------------------------------ legend

TidentsHelpForm *TidentsGridFrame::buildLegend(bool show)
{
    // The pointer is static, so all identities pages share one legend: building a new one closes
    // that of another page. Pointers to the former window are invalid after this call.
    if (identsHelpForm)
        delete identsHelpForm.data();
    documentHelpBtn->setDown(false);
    TVorloE2P *e = image();
    const TSoftMode m = model();
    const bool iot = isTIoTidentsFrame();
    if (iot)
        identsHelpForm = TmodelForm::create<TIoTidentsHelpForm>(m, Images);
    else
        identsHelpForm = TmodelForm::create<TidentsHelpForm>(m, Images);
    TidentsHelpForm *form = identsHelpForm;
    const bool crypt = e && showsCryptMark(0);
    form->setNoCryptHelpFrameVisibility(crypt);
    // Identity 1 stands for the page here: the row appears when its number cell would show the
    // encryption mark.
    if (crypt)
        form->setExtraRow(TidentsHelpForm::cryptRow, iot ? 30 : 27, app(345));
    const bool vibrator = isColVisible(7);
    form->setNoVibratorHelpFrameVisibility(vibrator);
    if (vibrator)
        form->setExtraRow(TidentsHelpForm::noVibratorRow, 25, app(299));
    std::array<int, TidentsHelpForm::rowCount> pictures;
    std::array<QString, TidentsHelpForm::rowCount> texts;
    for (int i = 0; i < TidentsHelpForm::rowCount; ++i) {
        const int col = legendColumns[size_t(i)];
        // A column with a negative width gets -1 as its picture and keeps an empty text, so the
        // indexes still line up with legendColumns. The validity row is filled whatever its width.
        if (col != colOf("valid") && Grid->ColWidths(col) < 0) {
            pictures[size_t(i)] = -1;
            continue;
        }
        pictures[size_t(i)] = columnPicture(col, m);
        texts[size_t(i)] = legendText(col);
        if (iot && col == colOf("letter"))
            texts[size_t(i)] += QStringLiteral(" (POCSAG)");
    }
    form->setImagesIndexesArray(pictures);
    form->setTextsArray(texts);
    form->setHelpTitle(title());
    const TModesOptions &o = host().modelOptions(m);
    // Both branches set the three texts: empty ones are passed when the model has no fast group
    // call or its options turn it off.
    if (inSoftModeSet(fastGroupCallModels, m) && !o.noFastGroupCall)
        form->setFastGroupTexts(app(30),
                                typeSousAdresseTexts[4].shortText + QStringLiteral(" = ") + typeSousAdresseTexts[0].longText
                                    + QStringLiteral(" + ") + typeSousAdresseTexts[4].longText,
                                typeSousAdresseTexts[5].shortText + QStringLiteral(" = ") + typeSousAdresseTexts[5].longText);
    else
        form->setFastGroupTexts(QString(), QString(), QString());
    // The matches are marked even when the window is not shown, because
    // getHelpFormForSearchingText asks for them before deciding to show it. The texts have to be
    // set by then.
    form->markSearchHits([this](const QString &text) { return isSearchHit(text); });
    form->associatedFrame = this;
    if (show)
        form->show();
    return form;
}
