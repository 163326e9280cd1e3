#pragma once
// The visible content of rich text as the tests compare it: the plain text
// (paragraphs separated by "\n") and the runs of text of one look (colour,
// bold, strike-out), from a QTextDocument or from an RTF file read back by
// a small reader of our own.
#include <QByteArray>
#include <QColor>
#include <QString>

#include <ostream>
#include <vector>

class QTextDocument;

namespace shelltest {

struct TextRun
{
    QString text;
    QRgb color = 0;
    bool bold = false;
    bool strike = false;
    bool operator==(const TextRun &) const = default;
};

struct RichContent
{
    QString plain;
    std::vector<TextRun> runs; // line breaks left out; neighbours of one look merged
    bool operator==(const RichContent &) const = default;
    // The runs whose text contains that text.
    std::vector<TextRun> runsWith(const QString &text) const;
};

RichContent contentOf(const QTextDocument &document);
// Reads RTF as a word processor does (groups, \b \strike \cf \par \line
// \tab \u \' and the colour table); false in ok when the text is not RTF
// or its groups do not balance.
RichContent readRtf(const QByteArray &rtf, bool *ok = nullptr);

void PrintTo(const TextRun &run, std::ostream *os);

} // namespace shelltest
