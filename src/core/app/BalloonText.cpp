#include "core/app/BalloonText.h"

#include <vector>

namespace mivra {
namespace {

constexpr std::wstring_view kLineBreak = L"\r\n";
constexpr wchar_t kEllipsis = L'…';

// The text cut to `room` characters, its end marked.
std::wstring Cut(std::wstring_view text, size_t room) {
    if (text.size() <= room) return std::wstring(text);
    if (room == 0) return {};
    std::wstring cut(text.substr(0, room - 1));
    // Never half of a surrogate pair.
    if (!cut.empty() && cut.back() >= 0xD800 && cut.back() <= 0xDBFF) cut.pop_back();
    return cut + kEllipsis;
}

}  // namespace

std::wstring FitBalloonText(std::wstring_view text, size_t limit) {
    if (text.size() <= limit) return std::wstring(text);
    std::vector<std::wstring_view> lines;
    for (size_t start = 0;;) {
        const size_t end = text.find(kLineBreak, start);
        lines.push_back(text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
        if (end == std::wstring_view::npos) break;
        start = end + kLineBreak.size();
    }
    std::erase(lines, std::wstring_view());
    if (lines.size() < 2) return Cut(text, limit);

    const std::wstring count = std::wstring(kLineBreak) + L"……共 " + std::to_wstring(lines.size() - 1) + L" 项";
    // The introduction keeps at most half of the room: the names are the point.
    std::wstring fitted = Cut(lines[0], limit / 2);
    if (fitted.size() + count.size() > limit) return Cut(text, limit);
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t room = limit - fitted.size() - count.size();
        if (kLineBreak.size() + lines[i].size() > room) {
            // A first name too long for the room is shown cut rather than not at all.
            if (i == 1 && room > kLineBreak.size() + 1) fitted += std::wstring(kLineBreak) + Cut(lines[i], room - kLineBreak.size());
            break;
        }
        fitted += kLineBreak;
        fitted += lines[i];
    }
    return fitted + count;
}

}  // namespace mivra
