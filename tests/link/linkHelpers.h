#pragma once
// Small helpers shared by the link tests.
#include "texts/applicationTexts.h"

#include <QByteArray>
#include <QString>

namespace linktest {

// The application text of that number, as the program shows it.
inline QString text(int index)
{
    return getApplicationString(index);
}

// Bytes given as hexadecimal digits, spaces between them ignored.
inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace linktest
