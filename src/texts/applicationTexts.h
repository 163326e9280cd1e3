#pragma once
// The program's application texts: every message, question, caption and hint
// that is not a page's own string list is asked for by its index. The
// built-in texts are French; a language file replaces them wholesale.
#include <QString>
#include <QStringList>

// The text of that index; the empty text when the index is out of range.
QString getApplicationString(int index);

// Same, in the out-parameter form used by callers that fill a text.
void getApplicationString(int index, QString &text);

// Number of texts in the table (489 built in).
int applicationStringCount();

// Replaces the whole table (a language file was loaded).
void setApplicationStrings(const QStringList &texts);

// Restores the built-in French texts.
void resetApplicationStrings();

// Button captions of the dialogs.
QString getCancelText(); // 10
QString getYesText();    // 11
QString getNoText();     // 12
QString getOkText();     // 13
