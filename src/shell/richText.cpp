/*
 * Covers both ends of the history text: the writer fills a QTextDocument, and documentToRtf turns
 * such a document into RTF bytes. The writer keeps one current format that applies to whatever is
 * written next, never to text already there. The export walks blocks and their fragments, emits a
 * control word only where bold, strike-out or colour changes, and puts the header in front once
 * the colours are known.
 */
#include "richText.h"

#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

TrichTextWriter::TrichTextWriter(QTextDocument *document)
    : FCursor(document)
{
    FCursor.movePosition(QTextCursor::End);
    FFormat.setForeground(colorFromBGR(clBlack));
    FFormat.setFontWeight(QFont::Normal);
    FFormat.setFontStrikeOut(false);
}

void TrichTextWriter::setColor(TColor color)
{
    FFormat.setForeground(colorFromBGR(color));
}

void TrichTextWriter::setBold(bool bold)
{
    FFormat.setFontWeight(bold ? QFont::Bold : QFont::Normal);
}

void TrichTextWriter::setStrikeOut(bool strikeOut)
{
    FFormat.setFontStrikeOut(strikeOut);
}

void TrichTextWriter::write(const QString &text)
{
    if (!text.isEmpty())
        FCursor.insertText(text, FFormat);
}

void TrichTextWriter::lineBreak()
{
    // The new block is given the current character format too, so colour and weight carry over the
    // paragraph break.
    FCursor.insertBlock(QTextBlockFormat(), FFormat);
}

namespace {

void appendEscaped(QByteArray &out, const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out.append('\\').append(char(u));
        } else if (u == u'\t') {
            // The blank ends the control word and is swallowed by the reader; without it following
            // letters would be read as part of the word.
            out.append("\\tab ");
        } else if (u == 0x2028 || u == u'\n') {
            out.append("\\line ");
        } else if (u >= 32 && u < 127) {
            out.append(char(u));
        } else if (u < 32) {
            out.append('?');
        } else {
            // \uN takes a signed 16-bit number; the "?" is what readers
            // without Unicode show.
            out.append("\\u").append(QByteArray::number(qint16(u))).append('?');
        }
    }
}

} // namespace

QByteArray documentToRtf(const QTextDocument &document)
{
    // The colour table: entry 0 is the reader's default, the colours used
    // follow in order of appearance.
    QList<QRgb> colors;
    // Returns the colour's table number, adding it on first use. The mask drops the alpha byte,
    // and the added 1 skips the default entry: the first colour found is 1.
    const auto colorIndex = [&colors](const QTextCharFormat &format) {
        const QRgb rgb = format.foreground().style() == Qt::NoBrush ? qRgb(0, 0, 0)
                                                                     : format.foreground().color().rgb() & 0xFFFFFF;
        qsizetype at = colors.indexOf(rgb);
        if (at < 0) {
            colors.append(rgb);
            at = colors.size() - 1;
        }
        return int(at) + 1;
    };

    // The body is built first because the colour table must precede it in the file, yet is
    // complete only after all fragments have been seen.
    QByteArray body;
    bool bold = false;
    bool strike = false;
    // No fragment has index 0, so the first one always writes its colour.
    int color = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const bool fragmentBold = format.fontWeight() >= QFont::Bold;
            const bool fragmentStrike = format.fontStrikeOut();
            const int fragmentColor = colorIndex(format);
            QByteArray controls;
            if (fragmentBold != bold)
                controls.append(fragmentBold ? "\\b" : "\\b0");
            if (fragmentStrike != strike)
                controls.append(fragmentStrike ? "\\strike" : "\\strike0");
            if (fragmentColor != color)
                controls.append("\\cf").append(QByteArray::number(fragmentColor));
            if (!controls.isEmpty())
                body.append(controls).append(' ');
            bold = fragmentBold;
            strike = fragmentStrike;
            color = fragmentColor;
            appendEscaped(body, fragment.text());
        }
        if (block.next().isValid())
            body.append("\\par\n");
    }

    const QFont font = document.defaultFont();
    // RTF counts font sizes in half points: 10 pt gives 20. A font sized in pixels reports -1 and
    // falls back to 16, which is 8 pt.
    const int halfPoints = font.pointSizeF() > 0 ? qRound(font.pointSizeF() * 2) : 16;
    QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil ");
    appendEscaped(rtf, font.family());
    rtf.append(";}}\n{\\colortbl ;");
    for (const QRgb rgb : colors)
        rtf.append("\\red").append(QByteArray::number(qRed(rgb)))
            .append("\\green").append(QByteArray::number(qGreen(rgb)))
            .append("\\blue").append(QByteArray::number(qBlue(rgb))).append(';');
    rtf.append("}\n\\pard\\f0\\fs").append(QByteArray::number(halfPoints)).append(' ');
    rtf.append(body);
    rtf.append("\\par\n}\n");
    return rtf;
}
