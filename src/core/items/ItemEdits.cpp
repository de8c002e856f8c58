/*
 * Prepares the values of items as they are added or edited: launch counts are normalized to
 * integer text, dropped files get their titles, and shortcut files are resolved to their targets
 * through ItemSources. AddItem resolves the target first, then normalizes the count, and appends
 * the item only when every text can be stored in a record. EditItem and SwapItems work on a single
 * item list addressed by 1-based numbers.
 */
#include "core/items/ItemEdits.h"

#include "core/data/DataFile.h"

#include <cmath>
#include <climits>
#include <cstdlib>
#include <optional>

#include "core/paths/PathNames.h"
#include "core/paths/PortablePath.h"
#include "core/text/Strings.h"

namespace mivra {
namespace {

std::wstring_view TrimSpaces(std::wstring_view s) {
    while (!s.empty() && (s.front() == L' ' || s.front() == L'\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == L' ' || s.back() == L'\t')) s.remove_suffix(1);
    return s;
}

// A decimal number: optional sign, digits with an optional fraction, an
// optional exponent. nullopt for anything else.
std::optional<double> ParseNumber(std::wstring_view s) {
    s = TrimSpaces(s);
    size_t i = 0;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) ++i;
    const size_t digitsStart = i;
    while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') ++i;
    // The digits before and after the point are counted together, so ".5" and "5." pass while "."
    // and "+" alone fail.
    size_t digits = i - digitsStart;
    if (i < s.size() && s[i] == L'.') {
        ++i;
        const size_t fractionStart = i;
        while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') ++i;
        digits += i - fractionStart;
    }
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
        size_t e = i + 1;
        if (e < s.size() && (s[e] == L'+' || s[e] == L'-')) ++e;
        const size_t expStart = e;
        while (e < s.size() && s[e] >= L'0' && s[e] <= L'9') ++e;
        // An exponent marker must be followed by digits, so "1e" and "1e+" are rejected.
        if (e == expStart) return std::nullopt;
        i = e;
    }
    // Anything left over, as in "12abc", rejects the whole text.
    if (i != s.size()) return std::nullopt;
    // Narrowing each character is lossless here, because only ASCII signs, digits, "." and "e" got
    // past the checks above.
    std::string ascii(s.begin(), s.end());
    // A large exponent yields infinity; "1e999" thus ends as "0" in NormalizeCount.
    return std::strtod(ascii.c_str(), nullptr);
}

}  // namespace

std::wstring NormalizeCount(std::wstring_view count) {
    const std::optional<double> number = ParseNumber(count);
    if (!number || !std::isfinite(*number)) return L"0";
    // Halves go to the even neighbour, as the default rounding mode does.
    const double rounded = std::nearbyint(*number);
    // A value outside the int range becomes "0" instead of overflowing the cast.
    if (rounded > INT_MAX || rounded < INT_MIN) return L"0";
    return std::to_wstring(static_cast<int>(rounded));
}

std::wstring DroppedFileTitle(std::wstring_view path) {
    // Every "&" is doubled, so "R&D" becomes "R&&D"; this is the usual Windows escape for a
    // literal ampersand in control text.
    return ReplaceAll(BaseNameOf(path), L"&", L"&&");
}

bool IsLocalPath(std::wstring_view path) {
    // Any "/" (as in a web address) or a leading "\\" (a network path) makes the path non-local.
    return path.find(L'/') == std::wstring_view::npos && !path.starts_with(L"\\\\");
}

bool NamesAShortcut(std::wstring_view path) {
    return IsLocalPath(path) &&
           (EndsWithNoCase(path, L".lnk") || EndsWithNoCase(path, L".url") || EndsWithNoCase(path, L".website"));
}

AddedTarget ResolveAddedTarget(ItemSources& sources, const AnsiCodePage& codePage, std::wstring_view title, std::wstring_view path,
                               std::wstring_view icoPath, std::wstring_view argument) {
    const AddedTarget asGiven{std::wstring(path), std::wstring(icoPath), std::wstring(argument)};
    // A non-local path is kept as given, except that an empty icon path falls back to the path
    // itself.
    if (!IsLocalPath(path)) return {asGiven.path, icoPath.empty() ? asGiven.path : asGiven.icoPath, asGiven.argument};

    if (EndsWithNoCase(path, L".lnk")) {
        // For an advertised shortcut, the installed path becomes both target and icon, and the
        // given argument is dropped.
        if (std::optional<std::wstring> installed = sources.AdvertisedShortcutPath(path))
            return {*installed, *installed, L""};
        const std::optional<ShortcutTarget> shortcut = sources.ReadShortcut(path);
        // When the shortcut cannot be read or names no target, the .lnk path itself is kept, with
        // the given icon and argument.
        if (!shortcut || shortcut->path.empty()) return asGiven;
        // A 32-bit program's shortcut may name the 32-bit Program Files for a
        // target that lives in the 64-bit one.
        const std::wstring programFiles = sources.Environment(L"ProgramFiles").value_or(L"");
        std::wstring target = shortcut->path;
        if (!programFiles.empty()) {
            const std::wstring p = CleanPath(programFiles + L"\\");
            // For example, with ProgramFiles "C:\Program Files (x86)", p is the cleaned
            // "C:\Program Files (x86)\" and p64 the cleaned "C:\Program Files\". When ProgramFiles
            // has no " (x86)", p equals p64 and the target stays the same.
            const std::wstring p64 = CleanPath(ReplaceAll(programFiles, L" (x86)", L"") + L"\\");
            if (target.find(p) != std::wstring::npos) {
                const std::wstring candidate = ReplaceAll(target, p, p64);
                // The 64-bit spelling replaces the target only when that file exists.
                if (sources.Exists(candidate)) target = candidate;
            }
        }
        // The shortcut's target also serves as the icon, and its arguments replace the given ones.
        return {target, target, shortcut->arguments};
    }

    if (EndsWithNoCase(path, L".url") || EndsWithNoCase(path, L".website")) {
        // "URL=" up to the carriage return, in the ANSI code page.
        const std::optional<std::string> bytes = sources.ReadFile(path);
        std::wstring url;
        if (bytes) {
            const size_t start = bytes->find("URL=");
            const size_t end = start == std::string::npos ? std::string::npos : bytes->find('\r', start + 4);
            // The value runs from the first "URL=" to the next '\r'; bytes "URL=abc\r\n" give
            // "abc". If no '\r' follows, the address stays empty.
            if (end != std::string::npos) url = codePage.FromAnsi(std::string_view(*bytes).substr(start + 4, end - start - 4));
        }
        // An unreadable file also gives an empty target and icon.
        return {url, url, L""};
    }

    // Other local paths are kept as given; only an empty title together with an empty path gives
    // an all-empty target.
    if (!title.empty() || !path.empty()) return asGiven;
    return {};
}

bool AddItem(std::vector<ItemRecord>& items, ItemSources& sources, const AnsiCodePage& codePage,
             std::wstring_view title, std::wstring_view path,
             std::wstring_view icoPath, std::wstring_view argument, std::wstring_view count) {
    AddedTarget target = ResolveAddedTarget(sources, codePage, title, path, icoPath, argument);
    ItemRecord item{std::wstring(title), std::move(target.path), std::move(target.icoPath), std::move(target.argument),
                    NormalizeCount(count)};
    // A shortcut's arguments or an internet shortcut's address can hold what
    // would be misread after the next start: such an item is not added.
    if (!FieldTheRecordCannotHold(item).empty()) return false;
    items.push_back(std::move(item));
    return true;
}

bool EditItem(std::vector<ItemRecord>& items, size_t number, std::wstring_view title, std::wstring_view path,
              std::wstring_view icoPath, std::wstring_view argument) {
    // Numbers are 1-based; the count and serial of the item are left as they were.
    if (number < 1 || number > items.size()) return false;
    ItemRecord& item = items[number - 1];
    item.title = title;
    item.path = path;
    item.icoPath = icoPath;
    item.argument = argument;
    return true;
}

bool SwapItems(std::vector<ItemRecord>& items, size_t a, size_t b) {
    if (a < 1 || b < 1 || a > items.size() || b > items.size()) return false;
    // Equal positions are valid and change nothing, but still report true.
    if (a != b) std::swap(items[a - 1], items[b - 1]);
    return true;
}

}  // namespace mivra
