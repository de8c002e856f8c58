#include "win/items/PathProbe.h"

#include "core/paths/PathNames.h"

namespace mivra::win {

bool SystemPathProbe::MayWait(const std::wstring& path) {
    // A relative path lives where the current folder does; making it full
    // is text work only.
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    const std::wstring root = DriveRootOf(length > 0 && length < MAX_PATH ? std::wstring_view(full, length) : path);
    if (root.empty()) return true;
    switch (GetDriveTypeW(root.c_str())) {
    case DRIVE_FIXED:
    case DRIVE_RAMDISK: return false;
    default: return true;  // remote, removable, CD, unknown, no such drive
    }
}

}  // namespace mivra::win
