#pragma once
// Texts written with the pager program's line ends: a carriage return,
// alone or before a line feed, breaks the line. Qt's labels break only on a
// line feed (a lone carriage return is drawn as a blank).
#include <QString>

inline QString withLineFeeds(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}
