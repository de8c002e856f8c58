/*
 * Opens the folder holding a path with the path selected. It checks first that something exists
 * there, then asks the shell, and falls back to starting explorer.exe with /select.
 */
#include "win/items/OpenFolder.h"

#include <shellapi.h>
#include <shlobj.h>

#include <optional>

#include "win/base/ComPtr.h"

namespace mivra::win {

bool OpenFolderOf(const std::wstring& resolvedPath, const OsVersion& os) {
    std::optional<FsRedirectionOff> redirectionOff;
    // The guard stays alive in the optional until return, so it covers both the existence check
    // and the shell calls.
    if (os.IsVistaOrLater()) redirectionOff.emplace();
    if (GetFileAttributesW(resolvedPath.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    if (EnsureComOnThisThread()) {
        const UniqueIdList item(ILCreateFromPathW(resolvedPath.c_str()));
        if (item && SUCCEEDED(SHOpenFolderAndSelectItems(item.get(), 0, nullptr, 0))) return true;
    }
    // Without the shell's folder windows (no desktop shell running), the
    // file manager is asked directly.
    const std::wstring select = L"/select,\"" + resolvedPath + L"\"";
    // ShellExecuteW reports success as a value above 32.
    return reinterpret_cast<INT_PTR>(
               ShellExecuteW(nullptr, L"open", L"explorer.exe", select.c_str(), nullptr, SW_SHOWNORMAL)) > 32;
}

}  // namespace mivra::win
