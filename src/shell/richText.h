#pragma once
// The rich text of the history window: a writer that appends coloured,
// bold or struck-out text to a QTextDocument, and the one RTF writer of the
// program, which saves such a document as a rich-text file (plain paragraphs
// of runs with bold, colour and strike-out; the font is the document's).
#include "controls/colors.h"

#include <QByteArray>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

class TrichTextWriter
{
public:
    // Appends at the end of the document.
    explicit TrichTextWriter(QTextDocument *document);

    void setColor(TColor color);
    void setBold(bool bold);
    void setStrikeOut(bool strikeOut);
    void write(const QString &text);
    // A new paragraph.
    void lineBreak();

private:
    QTextCursor FCursor;
    QTextCharFormat FFormat;
};

// The document as an RTF file: a colour table of the colours used, one
// paragraph per block, \b, \cf and \strike for the runs; characters beyond
// ASCII as \u escapes.
QByteArray documentToRtf(const QTextDocument &document);
