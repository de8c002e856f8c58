/*
 * Picks the file name, the base name and the drive root out of a path. FileNameOf and BaseNameOf
 * return views into the caller's text, which must outlive them.
 */
#include "core/paths/PathNames.h"

namespace mivra {

std::wstring_view FileNameOf(std::wstring_view path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

std::wstring_view BaseNameOf(std::wstring_view path) {
    const std::wstring_view name = FileNameOf(path);
    // With no dot, rfind gives npos and the whole name is kept; ".profile" gives an empty base
    // name.
    return name.substr(0, name.rfind(L'.'));
}

std::wstring DriveRootOf(std::wstring_view path) {
    // The long-path prefix says nothing about where the path lives.
    if (path.starts_with(L"\\\\?\\")) path.remove_prefix(4);
    // Only the first two characters are checked, so a share fails here, and "C:" alone still gives
    // "C:\".
    if (path.size() < 2 || path[1] != L':') return {};
    wchar_t letter = path[0];
    if (letter >= L'a' && letter <= L'z') letter = static_cast<wchar_t>(letter - L'a' + L'A');
    if (letter < L'A' || letter > L'Z') return {};
    return {letter, L':', L'\\'};
}

}  // namespace mivra
