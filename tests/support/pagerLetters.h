#pragma once
// The 39 letters of the pager's own character set beyond printable ASCII,
// in the order of its table, and the codes the pager stores for them.
#include <QByteArray>
#include <QString>

namespace jovtest {

inline QString pagerLetters()
{
    return QStringLiteral("ëÜêîâûôï°ç§éùè¡Ñ¿ñÄÖäöüßàÆØÅæøåòìČčŽžŠš");
}

inline QByteArray pagerLetterCodes()
{
    static const unsigned char codes[] = {5,   6,   7,   8,   9,   10,  11,  12,  14,  15,  16,  17,  18,
                                          19,  20,  22,  23,  24,  25,  26,  28,  29,  30,  31,  13,  132,
                                          130, 131, 133, 134, 135, 136, 137, 140, 144, 138, 142, 139, 143};
    return QByteArray(reinterpret_cast<const char *>(codes), sizeof codes);
}

} // namespace jovtest
