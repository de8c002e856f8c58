/*
 * Wide-string helpers: case-insensitive equality and prefix or suffix tests that all go through
 * EqualsNoCase's per-character AsciiLower comparison, a left-to-right replace-all, and a parse of
 * a leading signed decimal integer.
 */
#include "core/text/Strings.h"

#include <limits>

namespace mivra {

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix) {
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::wstring ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to) {
    // An empty `from` would be found at every position and the loop would never advance, so the
    // text comes back unchanged.
    if (from.empty()) return std::wstring(text);
    std::wstring out;
    out.reserve(text.size());
    size_t pos = 0;
    // Matches do not overlap and the search goes on after each one: "aaa" with "aa" → "b" gives
    // "ba".
    for (size_t hit; (hit = text.find(from, pos)) != std::wstring_view::npos; pos = hit + from.size()) {
        out.append(text, pos, hit - pos);
        out.append(to);
    }
    out.append(text, pos);
    return out;
}

std::wstring CollapseDoubledBackslashes(std::wstring_view text) {
    // Each pair becomes one: four backslashes give two, and three give two.
    return ReplaceAll(text, L"\\\\", L"\\");
}

long long LeadingInteger(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    // While the value is at most `limit`, appending one more digit cannot overflow.
    constexpr long long limit = std::numeric_limits<long long>::max() / 10 - 1;
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        // Longer digit runs saturate at the maximum, and a leading "-" makes that its negative.
        if (value > limit) { value = std::numeric_limits<long long>::max(); break; }
        value = value * 10 + (text[i] - L'0');
    }
    // Text with no digits after the blanks and sign gives 0; "  -12ab" gives -12.
    return negative ? -value : value;
}

}  // namespace mivra
