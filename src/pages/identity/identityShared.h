#pragma once
// Small helpers that several identity pages' sources share.
#include "controls/JOVStringGrid.h"
#include "texts/applicationTexts.h"

namespace jov::pages::identity {

// The ring tones a pager offers, numbered from 1.
inline constexpr int ringToneCount = 21;

inline QString app(int index)
{
    return getApplicationString(index);
}

// Whether a cell holds anything.
inline bool isSet(const TJOVStringGrid *grid, int col, int row)
{
    return !grid->Cells(col, row).isEmpty();
}

} // namespace jov::pages::identity
