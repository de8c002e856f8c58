/*
 * Declares the ShellServices used by the running program. It holds the program directory, an
 * environment lookup and the OS version given at construction. Path resolution, folder opening and
 * OsMajor use these; the other methods call the system directly.
 */
#pragma once
// ShellServices of the running program.

#include "core/paths/PortablePath.h"
#include "win/base/System.h"
#include "win/items/ShellServices.h"

namespace mivra::win {

class SystemShellServices final : public ShellServices {
public:
    SystemShellServices(std::wstring programDir, EnvironmentLookup environment, const OsVersion& os)
        : programDir_(std::move(programDir)), environment_(std::move(environment)), os_(os) {}

    // This reports the version copied at construction and does not query the system again.
    unsigned OsMajor() override { return os_.major; }
    std::wstring Resolve(std::wstring_view storedPath) override;
    bool OpenFolder(const std::wstring& resolved) override;
    bool CopyText(HWND owner, std::wstring_view text) override;
    std::wstring ClipboardText(HWND owner) override;
    std::wstring ChooseFile(HWND owner) override;
    bool ShowExplorerMenu(HWND owner, const std::wstring& resolved, POINT at) override;
    std::wstring DesktopFolder() override;
    bool Exists(const std::wstring& path) override;
    bool SaveShortcut(const std::wstring& file, const std::wstring& target, std::wstring_view arguments,
                      const std::wstring& icon) override;
    std::wstring HostsFile() override;
    ElevatedStart StartElevated(const std::wstring& file, const std::wstring& arguments) override;

private:
    // This is the base that Resolve applies to stored paths.
    std::wstring programDir_;
    EnvironmentLookup environment_;
    OsVersion os_;
};

}  // namespace mivra::win
