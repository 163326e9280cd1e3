/*
 * Builds, draws and checks the rows through which a page edits an IoT emission vector.
 * TIotVectorRows::rows turns a vector's get and set functions into row definitions; their handlers
 * read the vector afresh from the current image, change a copy and store that copy whole, so no
 * state is kept between calls. The drawing functions serve as the rows' onDraw targets, and check
 * marks the same rows, found again by the prefix they were placed under. TIotMessageRows builds on
 * this for event messages, a title over two vectors, with vector() and prefix() shared by placing
 * and checking. Both steps need the same messages and style, or the marks miss their rows.
 */
#include "pages/base/iotVectorRows.h"

#include "pages/base/StringGridFrameWithIotMsgParams.h"

#include "controls/JOVListBox.h"
#include "controls/colors.h"
#include "controls/JOVStringGrid.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

using namespace jov::pages;

namespace {

constexpr int valueCol = 1;
constexpr int besideCol = 2;

// A message is a short string: single-byte (Windows-1252) text.
QString messageText(const ShortString &s)
{
    return shortStringToString(s.bytes());
}

// A LoRa vector while LoRa is not registered sends nothing.
bool loraOff(TVorloE2P &image, const TIoT_VectorRecipient &vector)
{
    // The type is tested first, so the registration is read just for LoRa vectors.
    return vector.theType == Iot_t_LORA && image.LoraParams().RegType == LoraDisabled;
}

// The area that spans the columns first to last, seen from the cell rect of
// column ACol among them.
QRect spannedArea(TJOVStringGrid *grid, int first, int last, int ACol, const QRect &rect)
{
    // Every column of the span must compute the same rectangle, so that text drawn by one cell
    // continues seamlessly in the next. With widths 100 and 60 and a grid line of 1, column 1 at x
    // 100 gives left 100 and width 100 + 61 = 161; column 2 at x 201 gives left 201 - 101 = 100
    // and width 60 + 101 = 161.
    const int line = grid->GridLineWidth();
    int left = rect.left();
    for (int c = first; c < ACol; ++c)
        left -= grid->ColWidths(c) + line;
    int width = rect.width();
    // The cell's own width comes from rect; each other column adds its width and one grid line, so
    // the line after the last column stays outside.
    for (int c = first; c <= last; ++c)
        if (c != ACol)
            width += grid->ColWidths(c) + line;
    return QRect(left, rect.top(), width, rect.height());
}

// The width of the columns first to last as one cell.
int spannedWidth(TJOVStringGrid *grid, int first, int last)
{
    // Only the width is used, so a made-up rect at the origin with the first column's width is
    // enough.
    return spannedArea(grid, first, last, first, QRect(0, 0, grid->ColWidths(first), 1)).width();
}

// A value cell's background: red while marked, the disabled colour while
// greyed, else the row's colour.
QColor valueBackground(const QColor &rowColour, TColor disabledColour, bool error, bool disabled)
{
    // The mark is tested before the greyed look. The callers pass error as false for a disabled
    // row, so a disabled cell shows no red.
    if (error)
        return Qt::red;
    return disabled ? colorFromBGR(disabledColour) : rowColour;
}

QFont plainFont(const QFont &font)
{
    // Works on a copy: family and size stay as the painter has them, just bold and underline are
    // switched off.
    QFont plain = font;
    plain.setBold(false);
    plain.setUnderline(false);
    return plain;
}

} // namespace

// A vector header spans both value columns in the header look (white bold
// on the header colour, 10 pixels in, the search hits on sky blue); its
// label column stays blank in the row colour, unless the header spans it
// too.
bool TIotVectorRows::drawVectorHeader(TStringGridFrameWithIotMsgParams &page, int ACol, int ARow, QPainter &painter,
                                      const QRect &rect, bool overLabel)
{
    TJOVStringGrid *grid = page.Grid;
    // Without overLabel the label column is finished here; the caption is drawn by the value
    // columns from the same Cells(0, ARow) text.
    if (ACol == 0 && !overLabel) {
        painter.fillRect(rect, page.getRowColor(ARow));
        grid->drawLeftBoldLine(rect);
        return true;
    }
    const int first = overLabel ? 0 : valueCol;
    // False leaves a column outside the header to the caller, as in the other drawing functions.
    if (ACol < first || ACol > besideCol)
        return false;
    // The caption is placed in the whole area while rect limits the share of this cell, so the
    // columns can be painted in any order.
    const QRect area = spannedArea(grid, first, besideCol, ACol, rect);
    page.drawHeaderCaption(painter, rect, area, grid->Cells(0, ARow), Qt::AlignLeft, page.groupHoldsMark(ARow));
    // Over the label too: one line under the whole header.
    if (overLabel)
        page.drawSpannedLabelBottom(painter, rect, area);
    if (ACol == 0)
        grid->drawLeftBoldLine(rect);
    return true;
}

// A recipient's or a format's cells: column 1 centred on one line (red
// with white text while marked, greyed and blank while disabled); column 2
// always greyed, beside a recipient its transport and number centred in
// grey.
bool TIotVectorRows::drawCentredValue(TStringGridFrameWithIotMsgParams &page, int ACol, int ARow, QPainter &painter,
                                      const QRect &rect)
{
    if (ACol != valueCol && ACol != besideCol)
        return false;
    // Column 2 counts as neither disabled nor marked: it has the greyed background, yet its text
    // is still drawn, which a disabled column 1 omits.
    const bool beside = ACol == besideCol;
    const bool disabled = !beside && page.isRowDisabled(ARow);
    const bool error = !beside && !disabled && page.isCellInError(ACol, ARow);
    painter.save();
    painter.fillRect(rect, valueBackground(page.getRowColor(ARow), page.disabledCellColor(), error, beside || disabled));
    if (!disabled) {
        painter.setFont(plainFont(painter.font()));
        painter.setPen(beside ? QColor(Qt::gray) : error ? QColor(Qt::white) : QColor(Qt::black));
        painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextSingleLine, page.Grid->Cells(ACol, ARow));
    }
    painter.restore();
    return true;
}

// A message over the value columns on one line, vertically centred, 10
// pixels in, its fields in red (black on the red of a marked cell); an
// empty message shows the editor's help text in grey. Each column paints
// its share.
bool TIotVectorRows::drawOneLineMessage(TStringGridFrameWithIotMsgParams &page, int ACol, int ARow, QPainter &painter,
                                        const QRect &rect, int columns)
{
    // A count below 1 is taken as 1, so column 1 is part of the message in any case. With columns
    // 2, last is 1 + 2 - 1 = 2.
    const int last = valueCol + std::max(columns, 1) - 1;
    if (ACol < valueCol || ACol > last)
        return false;
    TJOVStringGrid *grid = page.Grid;
    const QRect area = spannedArea(grid, valueCol, last, ACol, rect);
    const bool disabled = page.isRowDisabled(ARow);
    // The mark is read from column 1 whichever column is painting, so that the whole message has
    // one look even where column 2 carries no mark of its own.
    const bool error = !disabled && page.isCellInError(valueCol, ARow);
    painter.save();
    // The cell and the line after it inside the area: no grid line parts
    // the message.
    painter.setClipRect(rect.adjusted(0, 0, grid->GridLineWidth(), 0) & area);
    // Fills the whole area, but the clip lets through just this cell's share.
    painter.fillRect(area, valueBackground(page.getRowColor(ARow), page.disabledCellColor(), error, disabled));
    if (!disabled) {
        painter.setFont(plainFont(painter.font()));
        const QString text = grid->Cells(valueCol, ARow);
        // Starts at the left of the span, not of the cell: column 2 lays out the full text again
        // from the same origin and shows the part that falls in its clip.
        QRect line = area.adjusted(10, 0, -2, 0);
        constexpr int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
        if (text.isEmpty()) {
            painter.setPen(Qt::gray);
            painter.drawText(line, flags, getApplicationString(5));
        }
        const QFontMetrics metrics(painter.font());
        // The pieces follow one another: after each, the left edge moves on by its advance. Pieces
        // of 30 and 20 pixels from x 110 start at 110 and 140, and a third would start at 160.
        // Text past the area is clipped, not wrapped.
        for (const MsgFieldTextPiece &piece : splitMsgFieldText(text)) {
            painter.setPen(piece.isField ? (error ? QColor(Qt::black) : QColor(Qt::red))
                                         : (error ? QColor(Qt::white) : QColor(Qt::black)));
            painter.drawText(line, flags, piece.text);
            line.setLeft(line.left() + metrics.horizontalAdvance(piece.text));
        }
    }
    painter.restore();
    return true;
}

// Column 1 paints the whole message over both columns and column 2 just reports itself drawn. This
// differs from drawOneLineMessage, where each column paints its share, so a change of column 2's
// content has to reach the cell of column 1.
bool TIotVectorRows::drawWrappedMessage(TStringGridFrameWithIotMsgParams &page, int ACol, int ARow, QPainter &painter,
                                        const QRect &rect)
{
    if (ACol == besideCol)
        return true;
    if (ACol != valueCol)
        return false;
    TJOVStringGrid *grid = page.Grid;
    // The width is that of column 1, the grid line and column 2; the span is fixed here and takes
    // no notice of the vector's messageColumns.
    const QRect area(rect.left(), rect.top(), rect.width() + grid->GridLineWidth() + grid->ColWidths(besideCol), rect.height());
    const bool disabled = page.isRowDisabled(ARow);
    const bool error = !disabled && page.isCellInError(valueCol, ARow);
    painter.fillRect(area, valueBackground(page.getRowColor(ARow), page.disabledCellColor(), error, disabled));
    // Returns before the painter is saved, so there is nothing to restore on this path.
    if (disabled)
        return true;
    // Nothing of the message is drawn past its cell.
    struct Restore
    {
        QPainter &p;
        ~Restore() { p.restore(); }
    } restore{painter};
    // Pairs with the destructor of restore, which also covers the early returns for an empty
    // message and for a full cell. Keep returns out of the gap between the guard and this call, or
    // a restore would run without its save.
    painter.save();
    // Intersects with the clip already set on the painter instead of replacing it, so a partial
    // repaint stays within its bounds.
    painter.setClipRect(area, Qt::IntersectClip);
    const QString text = grid->Cells(valueCol, ARow);
    const QRect inner = area.adjusted(4, 1, -4, 0);
    if (text.isEmpty()) {
        painter.setPen(Qt::gray);
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, getApplicationString(5));
        return true;
    }
    const QColor textColour = error ? QColor(Qt::white) : QColor(Qt::black);
    const QColor fieldColour = error ? QColor(Qt::black) : QColor(Qt::red);
    const QFontMetrics metrics(painter.font());
    int x = inner.left();
    int y = inner.top();
    constexpr int lineStep = 14;
    // Words (and fields) are laid out one after the other; a word that does
    // not fit on the line starts the next one.
    for (const MsgFieldTextPiece &piece : splitMsgFieldText(text)) {
        // A field stays one unit, blanks included; plain text is split at blanks so that lines can
        // break there.
        QStringList words;
        if (piece.isField)
            words << piece.text;
        else
            for (const QString &word : piece.text.split(QLatin1Char(' ')))
                words << word;
        for (int w = 0; w < words.size(); ++w) {
            QString word = words[w];
            // split removed the blanks, so each word but the last of its piece gets one back: "a
            // b" gives "a ", " " and "b". The last word gets none because the next piece joins it
            // directly. An empty last word, left by a trailing blank, skips the loop below.
            if (!piece.isField && w + 1 < words.size())
                word += QLatin1Char(' ');
            // A word wider than a whole line (a run without blanks) is cut
            // where the line ends and goes on on the next ones.
            while (!word.isEmpty()) {
                int width = metrics.horizontalAdvance(word);
                // Wraps unless the word already stands at the line's start, where a new line would
                // bring no more room. With inner from 4 to 103, x 80 and width 30 reach 110, so
                // the word moves to x 4 of the next line. The width includes the trailing blank.
                if (x > inner.left() && x + width > inner.right()) {
                    x = inner.left();
                    y += lineStep;
                }
                // A line that would start at or below the bottom ends the drawing; the rest of the
                // message is not shown.
                if (y >= area.bottom())
                    return true;
                QString shown = word;
                // After the wrap above this holds just for a word at the line's start that is
                // wider than the line. A field is not cut into pieces; the clip cuts off what
                // sticks out.
                if (x + width > inner.right() && !piece.isField) {
                    // Starting at 1 takes at least one character per turn even in a very narrow
                    // cell, which is what ends the outer loop. With 10-pixel characters and inner
                    // from 4 to 103, nine fit (94) and a tenth would reach 104, so a run of 25 is
                    // drawn as 9, 9 and 7.
                    int fits = 1;
                    while (fits < word.size() && x + metrics.horizontalAdvance(word.left(fits + 1)) <= inner.right())
                        ++fits;
                    shown = word.left(fits);
                    width = metrics.horizontalAdvance(shown);
                }
                painter.setPen(piece.isField ? fieldColour : textColour);
                painter.drawText(QRect(x, y, std::max(width, 1), lineStep),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
                x += width;
                // Removes what was drawn. Text left over means the word was cut, so it goes on at
                // the start of the next line; otherwise the word is empty and the loop ends with x
                // behind it.
                word.remove(0, shown.size());
                if (!word.isEmpty()) {
                    x = inner.left();
                    y += lineStep;
                }
            }
        }
    }
    return true;
}

// The transport is tested before the format, so a POCSAG vector stored with the hexadecimal format
// still takes ASCII and not hexadecimal digits. utf8PagerChars matters just when neither test
// applies.
TCharCheck TIotVectorRows::messageChars(const TIoT_VectorRecipient &vector, bool utf8PagerChars)
{
    if (vector.theType == Iot_t_POCSAG)
        return TCharCheck::Ascii;
    if (vector.format == IotFmt_hex)
        return TCharCheck::Hex;
    return utf8PagerChars ? TCharCheck::PagerShortText : TCharCheck::ShortText;
}

// The handlers below capture the page as a pointer and the parts of vector they need by value.
// They stay valid when vector is gone, but the page must outlive the rows.
TRowBlock TIotVectorRows::rows(TStringGridFrameWithIotMsgParams &page, const TIotVector &vector)
{
    TStringGridFrameWithIotMsgParams *p = &page;
    const auto get = vector.get;
    // With clearOptions the setter is wrapped so that the options are zeroed on a copy just before
    // storing. All writes below use this set, the message's included, so none bypasses it.
    const auto set = vector.clearOptions ? std::function([store = vector.set](TVorloE2P &e, const TIoT_VectorRecipient &v) {
        TIoT_VectorRecipient written = v;
        written.options = 0;
        store(e, written);
    })
                                         : vector.set;
    // Evaluated on the image rather than on a cell, so format and message follow the transport as
    // soon as it is written.
    const TCondition hasTransport = whenImage([get](TVorloE2P &e) { return get(e).theType != Iot_t_disabled; });
    const TCondition never([](const TPageContext &) { return false; });

    // Writes a change of the vector back and shows the page again.
    const auto write = [p, get, set](const std::function<void(TIoT_VectorRecipient &)> &change) {
        // Without a current image the change is dropped silently.
        TVorloE2P *image = p->host().currentImage();
        if (!image)
            return;
        // A read, change and store of the whole vector: reading it now keeps the fields that other
        // rows have written since the handler was made.
        TIoT_VectorRecipient v = get(*image);
        change(v);
        set(*image, v);
        p->kitValueWritten();
        p->Grid->viewport()->update();
    };
    // Opens aListBox over the cell, line chosen; a click hands the chosen
    // line and its text to pick.
    const auto openList = [p](int ACol, int ARow, int line, std::function<void(int, const QString &)> pick,
                              int columns = 1) {
        // The page has one list box for all its rows, so the click handler is replaced at each
        // opening. The list must be filled before openList is called, since the handler takes the
        // text from its items.
        TJOVListBox *list = p->aListBox;
        list->OnClick = [p, list, pick](TJOVListBox *) {
            // The line and its text are taken before the list is hidden and pick runs last, so the
            // write and the repaint happen with the list closed. With no line chosen (below 0) the
            // list closes and nothing is written.
            const int chosen = list->ItemIndex();
            const QString text = chosen >= 0 ? list->item(chosen)->text() : QString();
            list->hide();
            p->hideActiveCtrl();
            if (chosen >= 0)
                pick(chosen, text);
        };
        // The keys get the same handler as the mouse, so both ways of choosing write alike.
        p->bindListKeys(list, [list] { list->OnClick(list); });
        // As wide as the cells it spans (at least 40 pixels), all its lines high.
        p->openListOnCell(list, ACol, ARow,
                          {.minWidth = 40,
                           .widthRule = [p, ACol, columns](int) {
                               return spannedWidth(p->Grid, ACol, ACol + std::max(columns, 1) - 1);
                           }},
                          line);
        return true;
    };

    // The message is read and stored through the same get and set as the other rows. The setter
    // fits the text to the image's string form before making the short string, and changes no
    // other field of the vector apart from the options set may clear.
    TRowDef message = iotMessageRow(
        label::app(264), [get](TVorloE2P &e) { return messageText(get(e).msg); },
        [get, set](TVorloE2P &e, const QString &text) {
            TIoT_VectorRecipient v = get(e);
            v.msg.assign(stringToShortString(fitE2PString(text)));
            set(e, v);
        },
        vector.family, vector.messageLength);
    // Asked with the image each time, because the accepted characters change with the transport
    // and the format.
    message.value.charCheckOf = [get, pagerChars = vector.utf8PagerChars](TVorloE2P &e) {
        return messageChars(get(e), pagerChars);
    };
    if (vector.hexFormatWholeBytes)
        message.value.wholeBytesOf = [get](TVorloE2P &e) { return get(e).format == IotFmt_hex; };
    message.value.editorColumns = vector.editorColumns;
    message.value.msgAccepted = vector.accepted;
    // Messages longer than the one-line editor's: the memo, a taller row.
    const int oneLine = vector.messageLength;
    // Whether the memo is used depends on the image, not on the page: with messageLength 26 and
    // memoLength 110, an image whose length is 26 gives 0 and keeps the one-line editor, while one
    // of 110 gives a memo of 110.
    if (vector.memoLength > 0) {
        message.value.memoLengthOf = [oneLine, memo = vector.memoLength](TVorloE2P &e) {
            return e.getIotVectorMsgLen() > oneLine ? memo : 0;
        };
        // Uses the same comparison as memoLengthOf, so the tall row and the memo come together. A
        // result of 0 leaves the height to messageHeight; four rows of a 22-pixel default give 88.
        message = std::move(message) | rowHeightOf{[p, oneLine, tall = vector.longMessageHeight](const TPageContext &c) {
                      if (c.image.getIotVectorMsgLen() <= oneLine)
                          return 0;
                      return tall > 0 ? tall : 4 * p->Grid->DefaultRowHeight();
                  }};
    }
    const bool wrapped = vector.wrapped;
    const int messageColumns = vector.messageColumns;
    // The choice between the two ways of drawing is fixed when the rows are built; messageColumns
    // counts just for the one-line drawing.
    message = std::move(message)
              | onDraw{[p, wrapped, messageColumns](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
                    return wrapped ? drawWrappedMessage(*p, ACol, ARow, painter, rect)
                                   : drawOneLineMessage(*p, ACol, ARow, painter, rect, messageColumns);
                }};

    const onDraw beside{[p](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
        return drawCentredValue(*p, ACol, ARow, painter, rect);
    }};

    // The hidden type and index rows hold the vector's transport and
    // recipient as numbers (8 bits, 0 when empty); the recipient row's value
    // is theirs, one and two rows below it.
    const auto writeNumber = [p, write](int ACol, int ARow, quint8 TIoT_VectorRecipient::*field) {
        // The recipient row calls this with rows below its own, so the row is checked against the
        // grid before the cell is read.
        if (ARow < 0 || ARow >= p->Grid->RowCount())
            return false;
        // Text that is not a number gives 0, and larger numbers keep their low 8 bits: 257 becomes
        // 1.
        const quint8 value = quint8(p->Grid->Cells(ACol, ARow).toInt());
        write([&](TIoT_VectorRecipient &r) { r.*field = value; });
        return true;
    };
    // Separate from writeNumber because the transport is an enumeration: it needs a cast and
    // cannot be reached through a pointer to a quint8 member.
    const auto writeType = [p, write](int ACol, int ARow) {
        if (ARow < 0 || ARow >= p->Grid->RowCount())
            return false;
        const quint8 value = quint8(p->Grid->Cells(ACol, ARow).toInt());
        write([&](TIoT_VectorRecipient &r) { r.theType = TIot_vectorType(value); });
        return true;
    };

    // The order matters: the recipient's write-back reads type at ARow + 1 and index at ARow + 2,
    // so a row put between these three would make it store the wrong cells. check and clearMarks
    // look the rows up by the names given here.
    return {{
        named("vectorHeader", groupRow(vector.header))
            | onDraw{[p, overLabel = vector.headerOverLabel](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
                  return drawVectorHeader(*p, ACol, ARow, painter, rect, overLabel);
              }},
        named("recipient", customRow(label::app(14)))
            | onFill{[p, get](int ACol, int ARow) {
                  TVorloE2P *image = p->host().currentImage();
                  if (!image)
                      return;
                  // The stored index counts from 0 and the shown number from 1: index 2 is
                  // displayed, and its name looked up, as 3.
                  const TIoT_VectorRecipient v = get(*image);
                  QString name;
                  QString where;
                  if (v.theType == Iot_t_disabled) {
                      name = QString::fromLatin1(vectorTypeNames[Iot_t_disabled]);
                  } else {
                      // A vector over unregistered LoRa is treated as having no name, and an empty
                      // name shows text 5 instead. The transport is limited to the last entry of
                      // vectorTypeNames, so a larger stored value cannot read past the table.
                      name = loraOff(*image, v) ? QString() : getIotRecipientName(*image, v.theType, v.recipientindex + 1);
                      if (name.isEmpty())
                          name = getApplicationString(5);
                      where = QString::fromLatin1(vectorTypeNames[std::min<int>(v.theType, Iot_t_bluetooth)])
                              + QStringLiteral(" (") + getApplicationString(18) + QString::number(v.recipientindex + 1)
                              + QLatin1Char(')');
                  }
                  p->Grid->setCells(ACol, ARow, name);
                  p->Grid->setCells(ACol + 1, ARow, where);
              }}
            | onWriteBack{[writeType, writeNumber](int ACol, int ARow) {
                  return writeType(ACol, ARow + 1) && writeNumber(ACol, ARow + 2, &TIoT_VectorRecipient::recipientindex);
              }}
            | beside
            | onSelect{[p, get, write, openList](int ACol, int ARow) {
                  TVorloE2P *image = p->host().currentImage();
                  if (!image)
                      return false;
                  // The stored transport and index select the line that is highlighted when the
                  // list opens.
                  const TIoT_VectorRecipient v = get(*image);
                  const int line = p->set_aListBox_items_WithRecipients(v.theType, v.recipientindex);
                  return openList(ACol, ARow, line, [write](int, const QString &text) {
                      // The chosen entry's text is parsed back into transport and index, and both
                      // go into one write, so the image does not hold the new transport with the
                      // old index in between.
                      int transport = 0;
                      int index = 0;
                      parseIotRecipientEntry(text, transport, index);
                      write([&](TIoT_VectorRecipient &r) {
                          r.theType = TIot_vectorType(transport);
                          r.recipientindex = quint8(index);
                      });
                  });
              }},
        named("type", customRow(label::none())) | shownWhen{never} | onFill{[p, get](int ACol, int ARow) {
            if (TVorloE2P *image = p->host().currentImage())
                p->Grid->setCells(ACol, ARow, QString::number(int(get(*image).theType)));
        }} | onWriteBack{writeType},
        named("index", customRow(label::none())) | shownWhen{never} | onFill{[p, get](int ACol, int ARow) {
            if (TVorloE2P *image = p->host().currentImage())
                p->Grid->setCells(ACol, ARow, QString::number(get(*image).recipientindex));
        }} | onWriteBack{[writeNumber](int ACol, int ARow) {
            return writeNumber(ACol, ARow, &TIoT_VectorRecipient::recipientindex);
        }},
        named("format", customRow(label::app(313))) | enabledWhen{hasTransport} | beside
            | onFill{[p, get](int ACol, int ARow) {
                  if (TVorloE2P *image = p->host().currentImage()) {
                      const TIoT_VectorRecipient v = get(*image);
                      p->Grid->setCells(ACol, ARow, getMsgFormatName(v.format, v.theType == Iot_t_POCSAG));
                  }
              }}
            // The format by its shown name; a stored format without a name
            // shows none and keeps its byte.
            | onWriteBack{[p, get, write](int ACol, int ARow) {
                  TVorloE2P *image = p->host().currentImage();
                  if (!image)
                      return false;
                  const TIoT_VectorRecipient v = get(*image);
                  const bool pocsag = v.theType == Iot_t_POCSAG;
                  // Nothing to write counts as success; without this the loop below would find no
                  // match and report a failure for an untouched cell.
                  if (p->Grid->Cells(ACol, ARow).isEmpty() && getMsgFormatName(v.format, pocsag).isEmpty())
                      return true;
                  // The names depend on whether the transport is POCSAG, so they are compared with
                  // the same flag onFill used. A text that matches neither format returns false
                  // and leaves the image alone.
                  for (int format : {int(IotFmt_hex), int(IotFmtUTF8)})
                      if (getMsgFormatName(format, pocsag) == p->Grid->Cells(ACol, ARow)) {
                          write([&](TIoT_VectorRecipient &r) { r.format = TIot_vectorFormat(format); });
                          return true;
                      }
                  return false;
              }}
            | onSelect{[p, get, write, openList, listColumns = vector.formatListColumns](int ACol, int ARow) {
                  TVorloE2P *image = p->host().currentImage();
                  if (!image)
                      return false;
                  // The stored format is passed as the line to highlight and the chosen line is
                  // stored as the format, so the list's lines must stand in the order of the
                  // format values.
                  const TIoT_VectorRecipient v = get(*image);
                  p->set_aListBox_items_WithVectorFormats(v.theType);
                  return openList(
                      ACol, ARow, v.format,
                      [write](int chosen, const QString &) {
                          write([&](TIoT_VectorRecipient &r) { r.format = TIot_vectorFormat(chosen); });
                      },
                      listColumns);
              }},
        named("message", std::move(message)) | enabledWhen{hasTransport} | rowHeight{vector.messageHeight},
    }};
}

bool TIotVectorRows::check(TStringGridFrameWithIotMsgParams &page, const TIotVector &vector, TVorloE2P &image,
                           const std::string &prefix)
{
    // The verdict comes from the image alone; the grid is just marked, so the result is the same
    // whether or not the block is on show.
    const TIoT_VectorRecipient v = vector.get(image);
    // Marks are set just while the grid has as many rows as the page's row table, since the row
    // numbers from rowOf belong to that table. The message row stands for the whole block here.
    const bool marking = page.Grid->RowCount() == int(page.rowTable().size()) && page.rowOf(prefix + "message") >= 0;
    // The columns beside column 1 are marked only for the message, which
    // spans them.
    const int columns = std::max(vector.messageColumns, 2);
    const auto mark = [&](const char *name, const QString &hint, bool beside) {
        if (!marking)
            return;
        const int row = page.rowOf(prefix + name);
        // An empty hint clears the mark, so one call serves both ways. Column 2 is cleared as well
        // when it is not to be marked, which removes a mark left by an earlier check.
        const QString besideHint = beside && vector.markBeside ? hint : QString();
        page.setCellError(valueCol, row, hint, !hint.isEmpty());
        for (int c = besideCol; c < valueCol + columns; ++c)
            page.setCellError(c, row, besideHint, !besideHint.isEmpty());
    };
    // The hints stay empty for a vector without transport: it passes, and the calls at the end
    // clear its old marks.
    QString recipientHint;
    QString formatHint;
    QString messageHint;
    if (v.theType != Iot_t_disabled) {
        const QString badValue = getApplicationString(56);
        // Over LoRa while LoRa is not registered, only a recipient without
        // a name is accepted.
        const bool named = !getIotRecipientName(image, v.theType, v.recipientindex + 1).isEmpty();
        // An unnamed recipient is a fault, except over unregistered LoRa, where the test is
        // reversed and a named one is.
        if (loraOff(image, v) ? named : !named)
            recipientHint = badValue;
        if (v.theType == Iot_t_POCSAG && v.format != IotFmtUTF8)
            formatHint = badValue;
        // The message is taken through three forms: as stored, as the editor shows it, and without
        // field markers. The characters are tested on the last, so the markers themselves are not
        // held against the vector's character set.
        const QString stored = messageText(v.msg);
        const QString editor = msgFieldsFromE2PString(stored);
        const QString plain = removeMsgFieldMarkers(editor);
        const TCharCheck chars = messageChars(v, vector.utf8PagerChars);
        // The even length is asked for when the characters are hexadecimal, or when
        // hexFormatWholeBytes is set and the format is hexadecimal. The second case catches a
        // POCSAG vector, whose character check is Ascii.
        const bool charsOk = std::all_of(plain.begin(), plain.end(),
                                         [&](QChar c) { return charIsAccepted(chars, c, image.alphabet()); })
                             && ((chars != TCharCheck::Hex && !(vector.hexFormatWholeBytes && v.format == IotFmt_hex))
                                 || isHexTextLengthEven(editor));
        // The first fault found gives the hint, so a message shows one reason at a time:
        // characters, then fields, then a required message that is empty.
        if (!charsOk)
            messageHint = badValue;
        else if (!page.messageFieldsAllowed(fitE2PString(msgFieldsToE2PString(editor)), vector.family, vector.accepted))
            messageHint = getApplicationString(vector.fieldHint);
        else if (vector.messageRequired && stored.isEmpty())
            messageHint = badValue;
    }
    mark("recipient", recipientHint, false);
    // The hidden type and index rows get no hint of their own; these calls just clear them.
    mark("type", QString(), false);
    mark("index", QString(), false);
    mark("format", formatHint, false);
    mark("message", messageHint, true);
    return recipientHint.isEmpty() && formatHint.isEmpty() && messageHint.isEmpty();
}

void TIotVectorRows::clearMarks(TStringGridFrameWithIotMsgParams &page, const std::string &prefix, int columns)
{
    // The same condition as in check: with another number of rows in the grid, the numbers from
    // rowOf would point at the wrong cells.
    if (page.Grid->RowCount() != int(page.rowTable().size()))
        return;
    // A name not found under the prefix is skipped. At least columns 1 and 2 are cleared, matching
    // the least that check marks.
    for (const char *name : {"recipient", "type", "index", "format", "message"})
        if (const int row = page.rowOf(prefix + name); row >= 0)
            for (int c = valueCol; c < valueCol + std::max(columns, 2); ++c)
                page.setCellError(c, row, QString(), false);
}

// ------------------------------------------------------------ message group

QString TIotMessage::eventTitleText(int eventText)
{
    return formatText(getApplicationString(328), {getApplicationString(eventText)});
}

namespace {

// The number is a template argument, so each instance is a plain function that needs no captured
// state.
template <int n>
QString vectorHeaderText(const TStringGridFrame &)
{
    return formatText(getApplicationString(311), {n});
}

} // namespace

// For "lowBatt", num 0 gives "lowBatt.vector1.", to which check adds a row's name:
// "lowBatt.vector1.message". Placing and checking both take the prefix from here, so they cannot
// drift apart.
std::string TIotMessageRows::prefix(const TIotMessage &message, int num)
{
    return message.name + (num == 0 ? ".vector1." : ".vector2.");
}

TIotVector TIotMessageRows::vector(const TIotMessage &message, int num, const TIotMessageStyle &style)
{
    // Copied out so that the two functions capture the index by value and do not depend on message
    // afterwards.
    const TIoT_MsgIndex index = message.index;
    TIotVector v{[index, num](TVorloE2P &e) { return e.getIotMsgWithVector(index, num); },
                 [index, num](TVorloE2P &e, const TIoT_VectorRecipient &r) { e.setIotMsgWithVector(index, num, r); },
                 message.family, style.messageLength};
    // Fields not set below keep the defaults of TIotVector, among them two message columns and a
    // label column left blank beside the header.
    v.accepted = message.accepted;
    v.header = num == 0 ? label::made(&vectorHeaderText<1>) : label::made(&vectorHeaderText<2>);
    v.clearOptions = style.clearOptions;
    v.memoLength = style.memoLength;
    v.longMessageHeight = style.longMessageHeight;
    v.messageHeight = style.messageHeight;
    v.wrapped = style.wrapped;
    v.messageRequired = style.messageRequired;
    v.markBeside = style.markBeside;
    v.fieldHint = style.fieldHint;
    v.formatListColumns = style.formatListColumns;
    return v;
}

TRowBlock TIotMessageRows::rows(TStringGridFrameWithIotMsgParams &page, const TIotMessage &message,
                                const TIotMessageStyle &style)
{
    TRowBlock block;
    // The title carries the message's name itself because place adds the block without a prefix.
    // Names must therefore differ between the messages of a page, or their rows would share names.
    block.rows.push_back(named(message.name + ".title", groupRow(message.title)) | shownWhen{message.shown});
    for (int num = 0; num < 2; ++num) {
        // The shown condition is put on the title and on both vector blocks, so the group appears
        // and disappears as a whole.
        placeBlock(block.rows, TIotVectorRows::rows(page, vector(message, num, style)) | shownWhen{message.shown},
                   prefix(message, num));
    }
    return block;
}

void TIotMessageRows::place(std::vector<TRowDef> &rows, TStringGridFrameWithIotMsgParams &page,
                            const std::vector<TIotMessage> &messages, const TIotMessageStyle &style)
{
    for (const TIotMessage &message : messages)
        placeBlock(rows, TIotMessageRows::rows(page, message, style));
}

bool TIotMessageRows::check(TStringGridFrameWithIotMsgParams &page, const std::vector<TIotMessage> &messages,
                            const TIotMessageStyle &style)
{
    TVorloE2P *image = page.host().currentImage();
    // Without an image nothing can be verified, which counts as a failure.
    if (!image)
        return false;
    const TPageContext context{*image, page.host(), image->softMode()};
    bool ok = true;
    for (const TIotMessage &message : messages)
        for (int num = 0; num < 2; ++num) {
            // The check stands before "&& ok", so it still runs after an earlier vector has failed
            // and all faults are marked in one pass. For a message that is not checked, clearing
            // removes the marks of an earlier pass and leaves ok as it is.
            if (message.checked(context))
                ok = TIotVectorRows::check(page, vector(message, num, style), *image, prefix(message, num)) && ok;
            else
                TIotVectorRows::clearMarks(page, prefix(message, num));
        }
    return ok;
}
