/*
 * Reads and writes the panel rectangle stored as text, converting twips to pixels with a separate
 * twips-per-pixel factor for each axis. Number checks one comma-separated field. ParseStoredBounds
 * reads four fields and rounds each to whole pixels. FormatStoredBounds multiplies back into whole
 * twips, so a rectangle it writes parses back to the same pixels.
 */
#include "core/layout/PanelBounds.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace mivra {
namespace {

std::optional<double> Number(std::wstring_view text) {
    while (!text.empty() && text.front() == L' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == L' ') text.remove_suffix(1);
    if (text.empty() || text.size() > 40) return std::nullopt;
    std::string ascii;
    for (wchar_t c : text) {
        // The character filter keeps strtod away from hex, inf, nan and whitespace forms; strtod
        // still checks that the characters come in a valid order.
        if (!((c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E'))
            return std::nullopt;
        ascii += static_cast<char>(c);
    }
    char* end = nullptr;
    const double value = std::strtod(ascii.c_str(), &end);
    // The whole field must be consumed, so "1.2.3" fails; an overflowing value such as "1e999"
    // becomes infinite and is rejected too.
    if (end != ascii.c_str() + ascii.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

int ToPixels(double twips, int twipsPerPixel) {
    // Halves round up: 22.5 twips at 15 twips per pixel is 1.5, giving 2, while -22.5 gives -1.
    const double pixels = std::floor(twips / twipsPerPixel + 0.5);
    // Clamping to a million keeps the cast to int defined for huge stored values.
    if (pixels > 1e6 || pixels < -1e6) return pixels > 0 ? 1000000 : -1000000;
    return static_cast<int>(pixels);
}

}  // namespace

std::optional<Box> ParseStoredBounds(std::wstring_view text, int tppX, int tppY) {
    if (tppX <= 0 || tppY <= 0) return std::nullopt;
    std::vector<double> values;
    size_t start = 0;
    // At most four fields are read, so text after a fourth comma is ignored. An empty field, as in
    // "1,,2,3", fails the parse.
    while (values.size() < 4) {
        const size_t comma = text.find(L',', start);
        const auto value = Number(text.substr(start, comma == std::wstring_view::npos ? text.npos : comma - start));
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (comma == std::wstring_view::npos) break;
        start = comma + 1;
    }
    if (values.size() < 4) return std::nullopt;
    const Box box{ToPixels(values[0], tppX), ToPixels(values[1], tppY), ToPixels(values[2], tppX),
                  ToPixels(values[3], tppY)};
    // Left and top may be negative; a size that rounds to 0, such as 7 twips at 15, is rejected.
    if (box.width <= 0 || box.height <= 0) return std::nullopt;
    return box;
}

std::wstring FormatStoredBounds(const Box& pixels, int tppX, int tppY) {
    // Products are taken in 64 bits so large coordinates times the factor cannot overflow int.
    return std::to_wstring(static_cast<long long>(pixels.left) * tppX) + L"," +
           std::to_wstring(static_cast<long long>(pixels.top) * tppY) + L"," +
           std::to_wstring(static_cast<long long>(pixels.width) * tppX) + L"," +
           std::to_wstring(static_cast<long long>(pixels.height) * tppY);
}

// Example: a 1920-pixel-wide screen gives (1920 - 354) * 4 / 10 = 626. A screen smaller than the
// panel gives a negative offset.
Box DefaultBounds(int screenWidth, int screenHeight) {
    return {(screenWidth - kDefaultPanelWidth) * 4 / 10, (screenHeight - kDefaultPanelHeight) * 4 / 10,
            kDefaultPanelWidth, kDefaultPanelHeight};
}

}  // namespace mivra
