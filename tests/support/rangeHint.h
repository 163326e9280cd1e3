#pragma once
// The balloon a number editor shows when its value lies out of range: the
// application text "Saisie incorrecte ! (de %d à %d %s) %s" with the bounds
// and neither unit nor note.
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QString>

namespace jovtest {

inline QString rangeHint(int min, int max)
{
    return formatText(getApplicationString(55), {qint64(min), qint64(max), QString(), QString()});
}

} // namespace jovtest
