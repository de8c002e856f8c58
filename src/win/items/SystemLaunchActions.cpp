/*
 * Carries out the system actions the core launch logic asks for: starting the program again
 * through the shell, emptying the recycle bin, turning the display off, locking, logging off,
 * shutting down or restarting, and opening special folders. Questions and the display-off command
 * go to the owner window given at construction; settings and balloon notices go to the two
 * callbacks it was given. ExitSystem turns on the shutdown privilege before it asks the system to
 * end the session.
 */
#include "win/items/SystemLaunchActions.h"

#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "win/app/AppIdentity.h"
#include "win/app/Messages.h"
#include "win/base/ComPtr.h"
#include "win/base/Unique.h"

namespace mivra::win {
namespace {

// Log off, shut down and restart need the shutdown privilege on our token.
void EnableShutdownPrivilege() {
    HANDLE raw = nullptr;
    // If the token cannot be opened, the privilege stays as it was and the exit call later reports
    // the failure itself.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) return;
    UniqueHandle token(raw);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid))
        AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
}

}  // namespace

void SystemLaunchActions::StartProgram(const std::wstring& programFile, const std::wstring& arguments) {
    // The result is not examined: the second instance does the real start.
    ShellExecuteW(nullptr, L"open", programFile.c_str(), arguments.c_str(), nullptr, SW_SHOWNORMAL);
}

void SystemLaunchActions::OpenSettings() {
    // An empty callback is skipped instead of throwing bad_function_call.
    if (openSettings_) openSettings_();
}

void SystemLaunchActions::EmptyRecycleBin() {
    // All drives, with the shell's own confirmation, progress and sound.
    SHEmptyRecycleBinW(nullptr, nullptr, 0);
}

// For SC_MONITORPOWER, lParam 2 asks for the display to be powered off, and 1 asks for low power.
void SystemLaunchActions::DisplayOff() { SendMessageW(owner_, WM_SYSCOMMAND, SC_MONITORPOWER, 2); }

void SystemLaunchActions::LockWorkstation() { ::LockWorkStation(); }

bool SystemLaunchActions::Confirm(std::wstring_view question) {
    // The view is copied because MessageBoxW needs a terminated string. Only OK gives true;
    // Cancel, Escape or a failed box give false.
    return MessageBoxW(owner_, std::wstring(question).c_str(), kAppTitle, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
}

bool SystemLaunchActions::ExitSystem(ExitMode mode) {
    EnableShutdownPrivilege();
    // Nothing forced.
    return ExitWindowsEx(mode == ExitMode::LogOff ? EWX_LOGOFF : mode == ExitMode::ShutDown ? EWX_SHUTDOWN : EWX_REBOOT,
                         0) != FALSE;
}

void SystemLaunchActions::OpenSpecialFolder(SpecialFolder special) {
    EnsureComOnThisThread();
    const UniqueIdList folder = SpecialFolderIdList(static_cast<int>(special));
    // With no ID list for this folder nothing opens. The list is freed when `folder` goes out of
    // scope, after ShellExecuteExW is done with it.
    if (!folder) return;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_IDLIST;
    info.lpVerb = L"open";
    info.lpIDList = folder.get();
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&info);
}

bool SystemLaunchActions::Exists(const std::wstring& path) {
    // A path that cannot be queried, for example one with access denied, also counts as missing.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace mivra::win
