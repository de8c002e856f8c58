/*
 * Checks how the program, config and skin paths follow from the executable's path, which system
 * directories are refused as a place to run from, and when drops from lower-integrity processes
 * are accepted. `Env` builds an `EnvironmentLookup` from a map, so each test decides exactly which
 * variables `RefusedDirectories` and `RefusalMessage` can see.
 */
#include "core/app/FileLocations.h"

#include <gtest/gtest.h>

#include <map>

namespace mivra {
namespace {

// The lambda owns its moved-in copy of the map. A name missing from the map gives `nullopt`, which
// is not the same as a variable that is present but empty.
EnvironmentLookup Env(std::map<std::wstring, std::wstring> vars) {
    return [vars = std::move(vars)](std::wstring_view name) -> std::optional<std::wstring> {
        auto it = vars.find(std::wstring(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(FileLocations, FilesStandBesideTheExecutable) {
    // The config file takes the executable's own stem with ".cfg" (Foo.exe gives Foo.cfg). The
    // skin file is named "Mivra.skin" whatever the executable is called.
    auto l = FileLocations::ForExecutable(L"D:\\Mivra\\Foo.exe");
    EXPECT_EQ(l.programDir, L"D:\\Mivra");
    EXPECT_EQ(l.programFile, L"D:\\Mivra\\Foo.exe");
    EXPECT_EQ(l.configFile, L"D:\\Mivra\\Foo.cfg");
    EXPECT_EQ(l.skinFile, L"D:\\Mivra\\Mivra.skin");
}

TEST(FileLocations, DriveRootAndNetworkShare) {
    // At a drive root the program directory keeps its trailing backslash ("E:\\"), yet the joined
    // file names do not double it.
    auto root = FileLocations::ForExecutable(L"E:\\Mivra.exe");
    EXPECT_EQ(root.programDir, L"E:\\");
    EXPECT_EQ(root.programFile, L"E:\\Mivra.exe");
    EXPECT_EQ(root.configFile, L"E:\\Mivra.cfg");
    EXPECT_EQ(root.skinFile, L"E:\\Mivra.skin");

    // Only the last extension is replaced: "my.app.exe" gives "my.app.cfg". A UNC share is handled
    // like any other directory.
    auto share = FileLocations::ForExecutable(L"\\\\server\\tools\\my.app.exe");
    EXPECT_EQ(share.configFile, L"\\\\server\\tools\\my.app.cfg");
    EXPECT_EQ(share.skinFile, L"\\\\server\\tools\\Mivra.skin");
}

TEST(FileLocations, RefusesWindowsAndBothProgramFiles) {
    // ProgramFiles names the x86 folder here, yet the refused list also holds the plain "Program
    // Files" folder. Every entry ends in a backslash.
    auto env = Env({{L"SystemRoot", L"C:\\Windows"}, {L"ProgramFiles", L"C:\\Program Files (x86)"}});
    auto refused = RefusedDirectories(env);
    EXPECT_EQ(refused, (std::vector<std::wstring>{L"C:\\Windows\\", L"C:\\Program Files\\",
                                                  L"C:\\Program Files (x86)\\"}));
    EXPECT_TRUE(IsInRefusedDirectory(L"C:\\Program Files (x86)\\Mivra\\Mivra.exe", refused));
    EXPECT_TRUE(IsInRefusedDirectory(L"C:\\Program Files\\Mivra\\Mivra.exe", refused));
    EXPECT_TRUE(IsInRefusedDirectory(L"C:\\Windows\\Mivra.exe", refused));
    EXPECT_FALSE(IsInRefusedDirectory(L"D:\\Mivra\\Mivra.exe", refused));
    // The trailing backslash on each refused entry is what keeps "Program Files Portable" from
    // matching the "Program Files" prefix.
    EXPECT_FALSE(IsInRefusedDirectory(L"C:\\Program Files Portable\\Mivra.exe", refused));
    EXPECT_FALSE(IsInRefusedDirectory(L"C:\\WINDOWS\\Mivra.exe", refused));  // the test is case-sensitive

    // The message lists only "C:\\Program Files\\" and "C:\\Windows\\", in that order, each on its
    // own \r\n-separated line below the text. The x86 folder is not listed.
    EXPECT_EQ(RefusalMessage(env),
              L"请将 Mivra 移至非以下目录运行，否则会出现各种问题，下面将退出 Mivra。\r\n"
              L"C:\\Program Files\\\r\nC:\\Windows\\");
}

TEST(FileLocations, MissingVariablesRefuseNothing) {
    // An empty SystemRoot and an absent ProgramFiles each add no entry, so nothing is refused.
    auto refused = RefusedDirectories(Env({{L"SystemRoot", L""}}));
    EXPECT_TRUE(refused.empty());
    EXPECT_FALSE(IsInRefusedDirectory(L"D:\\Mivra\\Mivra.exe", refused));
}

TEST(FileLocations, DoubledBackslashesInVariablesAreCleaned) {
    // In the variable, "C:\\Windows" arrives with a doubled separator and a trailing backslash.
    // The doubled separator is collapsed and the trailing backslash is not added again.
    auto refused = RefusedDirectories(Env({{L"SystemRoot", L"C:\\\\Windows\\"}}));
    EXPECT_EQ(refused, std::vector<std::wstring>{L"C:\\Windows\\"});
}

// Drops and data from processes below the panel's integrity are let in only
// where Explorer itself is below it: when the panel runs elevated.
TEST(FileLocations, OnlyAnElevatedPanelAcceptsDropsFromBelow) {
    // The first flag tells whether integrity levels exist and the second whether the panel is
    // elevated. Only when both are true are drops from below accepted.
    EXPECT_TRUE(AcceptsDropsFromBelow(true, true));
    EXPECT_FALSE(AcceptsDropsFromBelow(true, false));
    EXPECT_FALSE(AcceptsDropsFromBelow(false, true)) << "no integrity levels before Vista";
    EXPECT_FALSE(AcceptsDropsFromBelow(false, false));
}

}  // namespace
}  // namespace mivra
