#pragma once
// What fits into a tray balloon, which holds 255 characters: a list of names
// (one a line after the text that introduces them) keeps its first line, the
// first names and how many there are, instead of being cut off mid-name.

#include <cstddef>
#include <string>
#include <string_view>

namespace mivra {

inline constexpr size_t kBalloonTextLimit = 255;

// `text` as it fits in `limit` characters.
std::wstring FitBalloonText(std::wstring_view text, size_t limit = kBalloonTextLimit);

}  // namespace mivra
