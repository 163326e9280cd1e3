/*
 * Reduces rich text to plain text and runs of one look, from two sources that tests can then
 * compare for equality. A QTextDocument is walked block by block and fragment by fragment; RTF
 * bytes are read in one pass, with a stack that restores the formatting when a group closes. Both
 * ways hand their pieces in reading order to one helper, which drops line breaks and merges
 * neighbours of the same look. Colours are cut to 24 bits on both sides, so alpha cannot make
 * equal looks differ.
 */
#include "richTextRuns.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <vector>

namespace shelltest {

namespace {

void appendRun(std::vector<TextRun> &runs, const QString &text, QRgb color, bool bold, bool strike)
{
    QString visible = text;
    // Removed before the merge, so a break does not split a run: "ab", "\n" and "cd" of one look
    // give "abcd".
    visible.remove(u'\n');
    if (visible.isEmpty())
        return;
    // The RTF reader sends single characters; without this merge each would be a run of its own
    // and never match a document's fragments.
    if (!runs.empty() && runs.back().color == color && runs.back().bold == bold && runs.back().strike == strike) {
        runs.back().text += visible;
        return;
    }
    runs.push_back({visible, color, bold, strike});
}

} // namespace

std::vector<TextRun> RichContent::runsWith(const QString &text) const
{
    std::vector<TextRun> found;
    for (const TextRun &run : runs)
        if (run.text.contains(text))
            found.push_back(run);
    return found;
}

RichContent contentOf(const QTextDocument &document)
{
    RichContent content;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            content.plain += fragment.text();
            // The mask drops the alpha byte. A format without a foreground gives black, 0, as
            // colour 0 does in RTF.
            appendRun(content.runs, fragment.text(), format.foreground().color().rgb() & 0xFFFFFF,
                      format.fontWeight() >= QFont::Bold, format.fontStrikeOut());
        }
        if (block.next().isValid())
            content.plain += u'\n';
    }
    return content;
}

RichContent readRtf(const QByteArray &rtf, bool *ok)
{
    // What a group scopes: "{" saves it and "}" brings it back, so bold or a skipped destination
    // ends with its group.
    struct State
    {
        bool bold = false;
        bool strike = false;
        int color = 0;
        bool skip = false;
        bool colorTable = false;
    };
    RichContent content;
    std::vector<State> stack;
    State state;
    std::vector<QRgb> colors;
    int red = 0, green = 0, blue = 0;
    int skipChars = 0;
    // Without this header the loop never runs, and the content stays empty.
    bool good = rtf.startsWith("{\\rtf1");
    const auto emit = [&](const QString &text) {
        if (state.skip || state.colorTable)
            return;
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        content.plain += text;
        // Entry 0 of the colour table is the reader's default (black here).
        const QRgb rgb = state.color > 0 && state.color < int(colors.size()) ? colors[state.color] & 0xFFFFFF : 0;
        appendRun(content.runs, text, rgb, state.bold, state.strike);
    };
    for (qsizetype i = 0; i < rtf.size() && good; ++i) {
        const char c = rtf[i];
        if (c == '{') {
            stack.push_back(state);
        } else if (c == '}') {
            if (stack.empty()) {
                good = false;
                break;
            }
            state = stack.back();
            stack.pop_back();
        } else if (c == '\\') {
            if (i + 1 >= rtf.size()) {
                good = false;
                break;
            }
            const char next = rtf[i + 1];
            if (next == '\\' || next == '{' || next == '}') {
                emit(QString(QChar(next)));
                ++i;
            } else if (next == '\'') {
                // \'e9 becomes the character 0xE9. Adding 3 here and 1 in the loop passes all four
                // bytes.
                emit(QString(QChar(char16_t(rtf.mid(i + 2, 2).toInt(nullptr, 16)))));
                i += 3;
            } else if (next == '*') {
                state.skip = true;
                ++i;
            } else {
                qsizetype j = i + 1;
                QByteArray word;
                while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                    word.append(rtf[j++]);
                QByteArray number;
                if (j < rtf.size() && rtf[j] == '-')
                    number.append(rtf[j++]);
                while (j < rtf.size() && std::isdigit(uchar(rtf[j])))
                    number.append(rtf[j++]);
                // One blank ends a control word and is not text; a second blank would be.
                if (j < rtf.size() && rtf[j] == ' ')
                    ++j;
                i = j - 1;
                // \b and \b1 switch on, \b0 switches off.
                const bool hasNumber = !number.isEmpty();
                const int n = number.toInt();
                if (word == "fonttbl" || word == "stylesheet" || word == "info")
                    state.skip = true;
                else if (word == "colortbl")
                    state.colorTable = true;
                else if (word == "red")
                    red = n;
                else if (word == "green")
                    green = n;
                else if (word == "blue")
                    blue = n;
                else if (word == "b")
                    state.bold = !hasNumber || n != 0;
                else if (word == "strike")
                    state.strike = !hasNumber || n != 0;
                else if (word == "cf")
                    state.color = n;
                else if (word == "plain")
                    state.bold = state.strike = false, state.color = 0;
                else if (word == "par" || word == "line")
                    emit(QStringLiteral("\n"));
                else if (word == "tab")
                    emit(QStringLiteral("\t"));
                else if (word == "u") {
                    // The number is a signed 16-bit value: -10179 + 65536 = 55357. The character
                    // after it is the fallback for older readers and is skipped.
                    emit(QString(QChar(char16_t(n < 0 ? n + 65536 : n))));
                    skipChars = 1;
                }
            }
        } else if (c == '\r' || c == '\n') {
            continue;
        } else if (state.colorTable) {
            if (c == ';') {
                // Each ";" closes an entry. In "{\colortbl;\red255;}" the first one makes entry 0,
                // so \cf1 is red.
                colors.push_back(qRgb(red, green, blue));
                red = green = blue = 0;
            }
        } else {
            emit(QString(QChar(char16_t(uchar(c)))));
        }
    }
    if (!stack.empty())
        good = false;
    if (ok)
        *ok = good;
    // A trailing paragraph mark ends the last paragraph.
    if (content.plain.endsWith(u'\n'))
        content.plain.chop(1);
    return content;
}

// GoogleTest prints runs with this in failures; the stream is set back to decimal after the
// colour.
void PrintTo(const TextRun &run, std::ostream *os)
{
    *os << '"' << run.text.toStdString() << "\" #" << std::hex << run.color << std::dec << (run.bold ? " bold" : "")
        << (run.strike ? " strike" : "");
}

} // namespace shelltest
