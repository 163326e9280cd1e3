/*
 * Overloads that gtest finds by argument type when a comparison fails; being inline, they can be
 * included by several test sources without duplicate definitions.
 */
#pragma once
// Readable gtest output for Qt values.
#include <QColor>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '[' << texts.join("|").toStdString() << ']';
}

inline void PrintTo(const QColor &color, std::ostream *os)
{
    *os << color.name(QColor::HexArgb).toStdString();
}
