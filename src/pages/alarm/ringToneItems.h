#pragma once
// The choices of a ring-tone cell: a first choice (the system's tone or
// silence) stored as 0, then "N° 1" to "N° 21" stored as their number.
#include "pages/base/pageKit.h"
#include "texts/typeTexts.h"

#include <utility>
#include <vector>

namespace jov::pages {

inline constexpr int ringToneCount = 21;

namespace detail {
template <int n>
QString ringToneText(const TStringGridFrame &)
{
    return numSonTexts[2] + QString::number(n);
}
template <std::size_t... I>
std::vector<TListItem> ringToneItems(TLabel first, std::index_sequence<I...>)
{
    return {{first, 0}, {label::made(&ringToneText<int(I) + 1>), std::int64_t(I) + 1}...};
}
} // namespace detail

inline std::vector<TListItem> ringToneItems(TLabel first)
{
    return detail::ringToneItems(first, std::make_index_sequence<ringToneCount>{});
}

} // namespace jov::pages
