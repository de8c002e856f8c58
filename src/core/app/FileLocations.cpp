/*
 * Derives the program's file paths from the executable's own path and decides whether that path
 * lies under a system directory. ForExecutable builds every file name from the executable's folder
 * and base name. RefusedDirectories turns environment variables into folder texts, which
 * IsInRefusedDirectory then searches for in the program file. RefusalMessage names the Windows and
 * Program Files folders to the user.
 */
#include "core/app/FileLocations.h"

#include "core/paths/PathNames.h"
#include "core/text/Strings.h"

namespace mivra {
namespace {

std::wstring ProgramDirectoryOf(std::wstring_view executablePath) {
    size_t slash = executablePath.rfind(L'\\');
    // The path is cut at its last backslash, so "E:\Mivra.exe" gives "E:", which then becomes
    // "E:\".
    if (slash == std::wstring_view::npos) return {};
    std::wstring dir(executablePath.substr(0, slash));
    // A drive root keeps its backslash ("E:\"), as the program directory is
    // written everywhere else.
    if (dir.size() == 2 && dir[1] == L':') dir += L'\\';
    return dir;
}

std::wstring DirectoryText(std::wstring_view value) {
    std::wstring dir = CleanPath(value);
    // The closing backslash keeps "C:\Windows\" from matching inside "C:\WindowsOld\x.exe".
    if (!dir.ends_with(L'\\')) dir += L'\\';
    return dir;
}

std::wstring Variable(const EnvironmentLookup& environment, std::wstring_view name) {
    return environment(name).value_or(std::wstring());
}

}  // namespace

FileLocations FileLocations::ForExecutable(std::wstring_view executablePath) {
    FileLocations l;
    l.programDir = ProgramDirectoryOf(executablePath);
    // When programDir is a drive root, base holds a doubled backslash; each file name goes through
    // CleanPath only after its extension is added.
    std::wstring base = l.programDir + L"\\" + std::wstring(BaseNameOf(executablePath));
    l.programFile = CleanPath(base + L".exe");
    l.configFile = CleanPath(base + L".cfg");
    l.skinFile = CleanPath(l.programDir + L"\\Mivra.skin");
    return l;
}

std::vector<std::wstring> RefusedDirectories(const EnvironmentLookup& environment) {
    std::vector<std::wstring> dirs;
    std::wstring systemRoot = Variable(environment, L"SystemRoot");
    std::wstring programFiles = Variable(environment, L"ProgramFiles");
    if (!systemRoot.empty()) dirs.push_back(DirectoryText(systemRoot));
    if (!programFiles.empty()) {
        // Dropping " (x86)" also refuses the other folder: "C:\Program Files (x86)" gives both
        // "C:\Program Files\" and "C:\Program Files (x86)\".
        dirs.push_back(DirectoryText(ReplaceAll(programFiles, L" (x86)", L"")));
        dirs.push_back(DirectoryText(programFiles));
    }
    return dirs;
}

bool IsInRefusedDirectory(std::wstring_view programFile, const std::vector<std::wstring>& refused) {
    for (const auto& dir : refused)
        if (programFile.find(dir) != std::wstring_view::npos) return true;
    return false;
}

std::wstring RefusalMessage(const EnvironmentLookup& environment) {
    return L"请将 Mivra 移至非以下目录运行，否则会出现各种问题，下面将退出 Mivra。\r\n" +
           DirectoryText(ReplaceAll(Variable(environment, L"ProgramFiles"), L" (x86)", L"")) + L"\r\n" +
           DirectoryText(Variable(environment, L"SystemRoot"));
}

bool AcceptsDropsFromBelow(bool vistaOrLater, bool elevated) { return vistaOrLater && elevated; }

}  // namespace mivra
