/*
 * Maps item paths to indexes into the system image lists and draws them through one IconAtlas per
 * size. IndexFor works in order: non-local paths get the web icon; the program file with a
 * special-folder keyword gets that folder's icon; then come the byPath_ and missing_ caches. Paths
 * the probe says may wait go to IconLookUps and return kAwaited, and their answers are folded into
 * the caches by TakeAnswers on later calls. Other paths are looked at inline.
 */
#include "win/items/SystemIcons.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "core/items/ItemEdits.h"
#include "core/items/ItemLaunch.h"
#include "win/base/ComPtr.h"

namespace mivra::win {
namespace {

// A zero return from SHGetFileInfoW with SHGFI_SYSICONINDEX is failure, giving kNoIcon.
int IndexOfPath(const std::wstring& path) {
    SHFILEINFOW info{};
    return SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX) ? info.iIcon
                                                                                  : SystemIcons::kNoIcon;
}

int IndexOfSpecialFolder(int csidl) {
    const UniqueIdList folder = SpecialFolderIdList(csidl);
    if (!folder) return SystemIcons::kNoIcon;
    SHFILEINFOW info{};
    return SHGetFileInfoW(reinterpret_cast<LPCWSTR>(folder.get()), 0, &info, sizeof info,
                          SHGFI_SYSICONINDEX | SHGFI_PIDL)
               ? info.iIcon
               : SystemIcons::kNoIcon;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The extension with its dot, lower case; empty when the name has none.
std::wstring ExtensionOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.rfind(L'.');
    // A dot before the last slash belongs to a folder name: "C:\a.b\file" gives "", while
    // "C:\d\f.TXT" gives ".txt".
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return L"";
    std::wstring extension = path.substr(dot);
    CharLowerBuffW(extension.data(), static_cast<DWORD>(extension.size()));
    return extension;
}

// Files that carry an icon of their own; every other file shows the icon of
// its type, which the shell answers from the extension alone, many times
// faster than by opening the file.
bool HasOwnIcon(const std::wstring& extension) {
    // The empty entry sends files without an extension to the path itself.
    static constexpr const wchar_t* kOwn[] = {L"",     L".exe", L".dll", L".ico", L".cur", L".ani", L".lnk",
                                              L".url", L".website", L".msc", L".cpl", L".scr", L".pif", L".icl",
                                              L".appref-ms"};
    for (const wchar_t* own : kOwn)
        if (extension == own) return true;
    return false;
}

int IndexOfType(const std::wstring& extension) {
    SHFILEINFOW info{};
    // SHGFI_USEFILEATTRIBUTES makes the shell answer from the extension and attributes without
    // touching any file.
    return SHGetFileInfoW(extension.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                          SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES)
               ? info.iIcon
               : SystemIcons::kNoIcon;
}

// The icon of what is at `path`, looked at through `probe`; `ofType` gives
// a plain document's from its extension.
template <typename OfType>
IconLookUps::Found LookAt(PathProbe& probe, const std::wstring& path, OfType&& ofType) {
    const DWORD attributes = probe.Attributes(path);
    // there is false, so the caller files the path under missing_ rather than byPath_.
    if (attributes == INVALID_FILE_ATTRIBUTES) return {SystemIcons::kNoIcon, false};
    const std::wstring extension = ExtensionOf(path);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) || HasOwnIcon(extension)) return {IndexOfPath(path), true};
    return {ofType(extension), true};
}

}  // namespace

SystemIcons::SystemIcons(std::wstring programFile, std::wstring programFilesDir, std::shared_ptr<PathProbe> probe)
    : programFile_(std::move(programFile)), programFilesDir_(std::move(programFilesDir)), probe_(std::move(probe)) {}

SystemIcons::~SystemIcons() = default;

int SystemIcons::IndexFor(const std::wstring& path, const std::wstring& argument, IconReply reply) {
    if (!IsLocalPath(path)) return WebIndex();
    if (path == programFile_)
        if (const SpecialFolder folder = SpecialFolderOfKeyword(argument); folder != SpecialFolder::None)
            return IndexOfSpecialFolder(static_cast<int>(folder));
    if (path.empty()) return kNoIcon;
    // Folding finished answers in first lets a path answered in the background hit byPath_ instead
    // of being asked again.
    if (lookUps_) TakeAnswers();
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    // A missing path stays kNoIcon until ForgetMissing clears the set.
    if (missing_.contains(path)) return kNoIcon;
    if (probe_->MayWait(path)) {
        if (!lookUps_)
            lookUps_ = std::make_unique<IconLookUps>(
                [probe = probe_](const std::wstring& asked) { return LookAt(*probe, asked, IndexOfType); });
        lookUps_->Ask(path, reply);
        return kAwaited;
    }
    // Type icons are cached per extension, so many .txt items ask the shell once.
    const IconLookUps::Found found = LookAt(*probe_, path, [this](const std::wstring& extension) {
        auto type = byType_.find(extension);
        if (type == byType_.end()) type = byType_.emplace(extension, IndexOfType(extension)).first;
        return type->second;
    });
    // A path that exists is cached even when its index came back kNoIcon.
    if (found.there)
        byPath_.emplace(path, found.index);
    else
        missing_.insert(path);
    return found.index;
}

void SystemIcons::TakeAnswers() {
    for (IconLookUps::Answer& answer : lookUps_->TakeAnswers()) {
        if (answer.found.there)
            byPath_.emplace(std::move(answer.path), answer.found.index);
        else
            missing_.insert(std::move(answer.path));
    }
}

void SystemIcons::ForgetMissing() {
    if (lookUps_) TakeAnswers();
    missing_.clear();
}

// Web items show the browser's icon; without the classic browser, the icon
// of whatever program opens web addresses, or else of internet shortcuts.
int SystemIcons::WebIndex() {
    // Any value but -2 is a stored result, kNoIcon included.
    if (webIndex_ != -2) return webIndex_;
    const std::wstring classic = programFilesDir_ + L"\\Internet Explorer\\iexplore.exe";
    if (Exists(classic)) return webIndex_ = IndexOfPath(classic);
    wchar_t browser[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (SUCCEEDED(AssocQueryStringW(ASSOCF_IS_PROTOCOL, ASSOCSTR_EXECUTABLE, L"http", nullptr, browser, &size)) &&
        Exists(browser))
        if (const int index = IndexOfPath(browser); index != kNoIcon) return webIndex_ = index;
    SHFILEINFOW info{};
    // Last resort: the icon of internet shortcuts, stored even when it fails.
    webIndex_ = SHGetFileInfoW(L".url", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                               SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES)
                    ? info.iIcon
                    : kNoIcon;
    return webIndex_;
}

HIMAGELIST SystemIcons::List(IconSize size) {
    const int slot = static_cast<int>(size);
    if (!lists_[slot]) {
        // Ordered like IconSize: Large48, Medium32, Small16.
        static constexpr int kShellSizes[] = {SHIL_EXTRALARGE, SHIL_LARGE, SHIL_SMALL};
        // On failure the slot stays empty and is tried again on the next call; the null handle
        // makes the atlas draw nothing.
        SHGetImageList(kShellSizes[slot], __uuidof(IImageList), reinterpret_cast<void**>(lists_[slot].put()));
    }
    // The interface is the list's handle as well.
    return reinterpret_cast<HIMAGELIST>(lists_[slot].get());
}

void SystemIcons::Draw(int index, IconSize size, HDC dc, int x, int y) {
    // kNoIcon and kAwaited are negative, so they draw nothing.
    if (index < 0) return;
    atlases_[static_cast<int>(size)].Draw(List(size), index, dc, x, y);
}

}  // namespace mivra::win
