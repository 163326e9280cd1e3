#pragma once
// What several alarm pages' row tables share: the value column and the
// column beside it, and a few labels.
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"
#include "texts/typeTexts.h"

#include <QString>

class TStringGridFrame;

namespace jov::pages::alarm {

inline constexpr int valueCol = 1;
inline constexpr int besideCol = 2;

// "Ligne n" of a screen text.
template <int line>
QString displayLineLabel(const TStringGridFrame &)
{
    return formatText(getApplicationString(172), {qint64(line)});
}

inline QString silenceLabel(const TStringGridFrame &) { return numSonTexts[0]; }

// "min to max" of a number cell's hint.
inline QString rangeText(int min, int max)
{
    return formatText(getApplicationString(55), {qint64(min), qint64(max), QString(), QString()});
}

} // namespace jov::pages::alarm
