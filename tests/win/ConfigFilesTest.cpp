// The configuration file on disk: atomic saves, the daily backups, export,
// import, and the copy kept of a file whose data could not be read.

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "MemoryStorage.h"
#include "core/text/TextCoder.h"
#include "support/SaveContent.h"
#include "support/TestSupport.h"
#include "win/base/Clock.h"
#include "win/base/Files.h"
#include "win/base/WinCodePage.h"
#include "win/config/BackupFiles.h"
#include "win/config/DataLoading.h"
#include "win/config/FileConfigStorage.h"

namespace mivra::test {
namespace {

using namespace std::chrono_literals;

std::vector<std::wstring> FileNames(const std::filesystem::path& dir) {
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicSave, AKilledWriterLeavesAWholeFileEveryTime) {
    ScratchDir scratch;
    const std::filesystem::path file = scratch / L"Mivra.cfg";
    WriteBytes(file, SaveContent(0));
    std::mt19937 random(20261210);
    long long newest = 0;
    for (unsigned round = 1; round <= 150; ++round) {
        const unsigned first = round * 100000;
        Process writer = StartProcess(QuoteArgument(PathFromEnvironment(L"MIVRA_SAVE_WRITER_EXE")) + L" " +
                                      QuoteArgument(file) + L" " + std::to_wstring(first));
        ASSERT_TRUE(writer.handle) << "round " << round << ", error " << GetLastError();
        // Once the writer is saving, kill it at a random moment of its work.
        ASSERT_TRUE(WaitUntil([&] { return WholeSaveSequence(ReadBytes(file)) >= first; }, 20s)) << "round " << round;
        Sleep(std::uniform_int_distribution<int>(0, 40)(random));
        TerminateProcess(writer.handle.get(), 1);
        WaitForExit(writer, 10s);

        const long long sequence = WholeSaveSequence(ReadBytes(file));
        ASSERT_GE(sequence, 0) << "round " << round << ": the file is torn";
        ASSERT_GE(sequence, newest) << "round " << round << ": an older save came back";
        newest = sequence;
    }
}

TEST(AtomicSave, ReplacesAndLeavesNothingBeside) {
    ScratchDir scratch;
    const std::wstring file = scratch / L"Mivra.cfg";
    EXPECT_TRUE(win::WriteFileAtomically(file, "first"));
    EXPECT_TRUE(win::WriteFileAtomically(file, "second, longer"));
    EXPECT_EQ(ReadBytes(file), "second, longer");
    EXPECT_EQ(FileNames(scratch.path()), std::vector<std::wstring>{L"Mivra.cfg"});

    // Its attributes stay (a file the user hid stays hidden), and a file of
    // the old fixed staging name, held by another process, is not in the way.
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN);
    WriteBytes(file + L".new", "another writer's");
    {
        win::UniqueFile held(CreateFileW((file + L".new").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        EXPECT_TRUE(win::WriteFileAtomically(file, "hidden"));
    }
    EXPECT_EQ(ReadBytes(file), "hidden");
    EXPECT_NE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(FileNames(scratch.path()), (std::vector<std::wstring>{L"Mivra.cfg", L"Mivra.cfg.new"}));
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove(file + L".new");

    // A file the user made read-only is not replaced, and stays as it was.
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(win::WriteFileAtomically(file, "third"));
    EXPECT_EQ(ReadBytes(file), "hidden");
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The name an atomic write of this process stages its file under.
std::filesystem::path StagedName(const std::filesystem::path& file) {
    return file.wstring() + L"." + std::to_wstring(GetCurrentProcessId()) + L".new";
}

// A folder that takes no new file (read-only, denied; here a folder where
// the staged file goes, the same "access denied") fails the write at once:
// waiting would not change it, and the panel's thread must not sleep.
TEST(AtomicSave, AFolderThatTakesNoFileFailsAtOnce) {
    ScratchDir scratch;
    const std::filesystem::path file = scratch / L"Mivra.cfg";
    WriteBytes(file, "old");
    std::filesystem::create_directory(StagedName(file));
    const unsigned sleepsBefore = win::FileRetrySleeps();
    EXPECT_FALSE(win::WriteFileAtomically(file, "new"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(win::FileRetrySleeps(), sleepsBefore) << "slept for a write that could not succeed";
    EXPECT_EQ(ReadBytes(file), "old");
}

// A scanner that holds the file without delete sharing makes the rename
// over it fail for a moment: that is waited for.
TEST(AtomicSave, ARenameOverAHeldFileIsTriedAgain) {
    ScratchDir scratch;
    const std::wstring file = scratch / L"Mivra.cfg";
    WriteBytes(file, "old");
    win::UniqueFile held(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    const unsigned sleepsBefore = win::FileRetrySleeps();
    // Let go once the writer has had to wait.
    std::thread scanner([&] {
        WaitUntil([&] { return win::FileRetrySleeps() > sleepsBefore; }, std::chrono::seconds(10));
        held.reset();
    });
    const bool written = win::WriteFileAtomically(file, "new");
    scanner.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_GT(win::FileRetrySleeps(), sleepsBefore);
}

// Staged files of writes that a process ended before finishing (a crash, a
// kill) are cleared at the next start; those of a running process, and
// files that are not the program's, stay.
TEST(AtomicSave, StaleStagedFilesOfTheProgramAreRemoved) {
    ScratchDir scratch;
    std::filesystem::copy_file(RecordArgsExe(), scratch / L"ended.exe");
    Process ended = StartProcess(QuoteArgument(scratch / L"ended.exe"), scratch.path());
    ASSERT_TRUE(ended.handle);
    ASSERT_EQ(WaitForExit(ended, std::chrono::seconds(20)), 0u);
    const std::wstring gone = L"." + std::to_wstring(ended.id) + L".new";
    const std::wstring running = L"." + std::to_wstring(GetCurrentProcessId()) + L".new";
    std::filesystem::create_directory(scratch / L"Backup");
    const std::vector<std::wstring> removed = {L"Mivra.cfg" + gone, L"Memo.txt" + gone, L"hosts" + gone,
                                               L"Mivra_Changed_2026-12-10_120000.cfg" + gone};
    const std::vector<std::wstring> kept = {L"Mivra.cfg" + running, L"notes.txt" + gone, L"Mivra.cfg.new",
                                            L"Mivra.cfg.12x.new"};
    for (const auto& name : removed) WriteBytes(scratch / name, "half");
    for (const auto& name : kept) WriteBytes(scratch / name, "other");
    WriteBytes(scratch / L"Backup" / (L"Mivra_Backup_2026-12-10.rcb" + gone), "half");

    win::RemoveStaleStagedWrites(scratch.path(), scratch / L"Mivra.cfg");
    for (const auto& name : removed) EXPECT_FALSE(std::filesystem::exists(scratch / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(scratch / name)) << name;
    EXPECT_TRUE(FileNames(scratch / L"Backup").empty());
}

class DailyBackup : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(config_, "[Config]\r\nVersion=1\r\n"); }
    void Backup(int maxBackups, int day) {
        win::MakeDailyBackup(scratch_.path(), config_, maxBackups, {2026, 12, day});
    }
    std::vector<std::wstring> Backups() { return FileNames(scratch_ / L"Backup"); }

    ScratchDir scratch_;
    std::filesystem::path config_ = scratch_ / L"Mivra.cfg";
};

TEST_F(DailyBackup, OneCopyADayAndTheOldestGoFirst) {
    Backup(2, 1);
    WriteBytes(config_, "[Config]\r\nVersion=2\r\n");
    Backup(2, 1);  // the first start of the day wins
    EXPECT_EQ(ReadBytes(scratch_ / L"Backup" / L"Mivra_Backup_2026-12-01.rcb"), "[Config]\r\nVersion=1\r\n");
    Backup(2, 2);
    Backup(2, 3);
    EXPECT_EQ(Backups(), (std::vector<std::wstring>{L"Mivra_Backup_2026-12-02.rcb", L"Mivra_Backup_2026-12-03.rcb"}));
    EXPECT_EQ(ReadBytes(scratch_ / L"Backup" / L"Mivra_Backup_2026-12-03.rcb"), "[Config]\r\nVersion=2\r\n");
}

// The day's backup is whole or not there: a copy cut short (a crash, a full
// disk) would pass for it, and no other would be made that day.
TEST_F(DailyBackup, IsMadeWholeOrNotAtAll) {
    const std::filesystem::path todays = scratch_ / L"Backup" / L"Mivra_Backup_2026-12-01.rcb";
    std::filesystem::create_directories(StagedName(todays));  // the copy cannot be finished
    Backup(7, 1);
    EXPECT_FALSE(std::filesystem::exists(todays));
    std::filesystem::remove(StagedName(todays));
    Backup(7, 1);
    EXPECT_EQ(ReadBytes(todays), "[Config]\r\nVersion=1\r\n") << "made at the next start of the day";
}

TEST_F(DailyBackup, ZeroMakesNoneAndABackupInUseStopsThePruning) {
    Backup(0, 1);
    EXPECT_FALSE(std::filesystem::exists(scratch_ / L"Backup"));

    Backup(1, 1);
    SetFileAttributesW((scratch_ / L"Backup" / L"Mivra_Backup_2026-12-01.rcb").c_str(), FILE_ATTRIBUTE_READONLY);
    Backup(1, 2);  // a read-only backup is still pruned
    EXPECT_EQ(Backups(), std::vector<std::wstring>{L"Mivra_Backup_2026-12-02.rcb"});

    HANDLE held = CreateFileW((scratch_ / L"Backup" / L"Mivra_Backup_2026-12-02.rcb").c_str(), GENERIC_READ,
                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    win::UniqueHandle holder(held == INVALID_HANDLE_VALUE ? nullptr : held);
    Backup(1, 3);
    EXPECT_EQ(Backups().size(), 2u) << "a backup that cannot be deleted stops the pruning";
    holder.reset();
    Backup(1, 4);
    EXPECT_EQ(Backups(), std::vector<std::wstring>{L"Mivra_Backup_2026-12-04.rcb"});
}

TEST(ExportImport, ExportCopiesAndImportTakesOnlyAConfiguration) {
    ScratchDir scratch;
    const std::wstring config = scratch / L"Mivra.cfg";
    const std::string current = "[Config]\r\nTopMost=0\r\n[Data]\r\ng=,\r\n";
    WriteBytes(config, current);

    const std::wstring exported = scratch / L"my backup";  // a name without extension stays as it is
    EXPECT_TRUE(win::ExportConfiguration(config, exported));
    EXPECT_EQ(ReadBytes(exported), current);

    const auto& cp = win::SystemCodePage();
    struct Case { const wchar_t* name; std::string bytes; };
    for (const auto& [name, bytes] : {Case{L"empty.rcb", ""}, Case{L"binary.rcb", std::string("[Config]\0\x01", 10)},
                                      Case{L"notes.rcb", "hello\r\n"}}) {
        WriteBytes(scratch / name, bytes);
        EXPECT_EQ(win::ImportConfiguration(cp, scratch / name, config), win::ImportResult::NotAConfiguration) << name;
        EXPECT_EQ(ReadBytes(config), current);
    }
    EXPECT_EQ(win::ImportConfiguration(cp, scratch / L"missing.rcb", config), win::ImportResult::NotAConfiguration);

    const std::string other = "[Config]\r\nTabBarView=3\r\n[Data]\r\nother=,\r\n";
    WriteBytes(scratch / L"other.rcb", other);
    EXPECT_EQ(win::ImportConfiguration(cp, scratch / L"other.rcb", config), win::ImportResult::Imported);
    EXPECT_EQ(ReadBytes(config), other);
}

TEST(DataLoading, AFileWithUnreadableDataIsKeptBeforeAnythingIsWritten) {
    ScratchDir scratch;
    const std::wstring configFile = scratch / L"Mivra.cfg";
    const auto& cp = win::SystemCodePage();
    std::wstring record = EncodeText(cp, L"Title:\"记事本\",Path:\"notepad.exe\",IcoPath:\"\",Parm:\"\",Count:\"2\",");
    const std::string original = "[Config]\r\nVersion=1.3.6\r\n[Data]\r\n" + cp.ToAnsi(L"工具=") +
                                 cp.ToAnsi(record) + ",!!damaged!!,\r\nother=,\r\n";
    WriteBytes(configFile, original);

    win::FileConfigStorage storage(configFile);
    RecordingNotifier balloons;
    Configuration config(cp, storage, balloons);
    std::vector<std::wstring> shown;
    win::StartData data =
        win::LoadDataAtStart(config, configFile, win::LocalNow(), [&](const std::wstring& m) { shown.push_back(m); });

    EXPECT_FALSE(data.ok);
    ASSERT_EQ(data.groups.size(), 2u);
    EXPECT_EQ(data.groups[0].Items().size(), 1u);
    ASSERT_FALSE(data.keptCopy.empty());
    EXPECT_EQ(ReadBytes(data.keptCopy), original);
    EXPECT_TRUE(std::filesystem::path(data.keptCopy).filename().wstring().starts_with(L"Mivra_Unreadable_"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with(L"加载数据时遇到错误，请导入 Backup 文件夹中的备份。\r\n导入方法：菜单 → 设置 → 导入数据"));
    EXPECT_NE(shown[0].find(data.keptCopy), std::wstring::npos);

    // Saving now writes what could be read; the kept copy still has the rest.
    EXPECT_TRUE(config.SaveGroups(data.groups).written);
    EXPECT_EQ(ReadBytes(data.keptCopy), original);
}

// Damaged data that cannot be kept aside (the copy's name is taken that
// second, the folder takes no file): nothing is written over the file for
// the rest of the run, and the message says so.
TEST(DataLoading, AFileWhoseDataCannotBeKeptIsLeftAlone) {
    ScratchDir scratch;
    const std::wstring configFile = scratch / L"Mivra.cfg";
    const std::string original = "[Config]\r\nVersion=1.3.6\r\n[Data]\r\ng=!!damaged!!,\r\n";
    WriteBytes(configFile, original);
    const CalendarTime now{2026, 12, 10, 12, 0, 0};
    WriteBytes(scratch / UnreadableCopyName(L"Mivra", now), "taken");

    win::FileConfigStorage storage(configFile);
    RecordingNotifier balloons;
    Configuration config(win::SystemCodePage(), storage, balloons);
    std::vector<std::wstring> shown;
    win::StartData data =
        win::LoadDataAtStart(config, configFile, now, [&](const std::wstring& m) { shown.push_back(m); });
    EXPECT_TRUE(data.keptCopy.empty());
    EXPECT_TRUE(data.leftAlone);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].ends_with(win::kFileLeftAloneNote)) << "the message says nothing is written";

    EXPECT_FALSE(config.SaveGroups(data.groups).written);
    EXPECT_FALSE(config.SetConfig(Opt::TopMost, L"0", L"1", WhileLocked::Refuse));
    EXPECT_EQ(ReadBytes(configFile), original);
    EXPECT_TRUE(balloons.balloons.empty()) << "no failure: the user knows";
}

TEST(DataLoading, ReadableDataShowsNothing) {
    ScratchDir scratch;
    const std::wstring configFile = scratch / L"Mivra.cfg";
    WriteBytes(configFile, "[Data]\r\ng=,\r\n");
    win::FileConfigStorage storage(configFile);
    RecordingNotifier balloons;
    Configuration config(win::SystemCodePage(), storage, balloons);
    bool shown = false;
    win::StartData data =
        win::LoadDataAtStart(config, configFile, win::LocalNow(), [&](const std::wstring&) { shown = true; });
    EXPECT_TRUE(data.ok);
    EXPECT_FALSE(shown);
    EXPECT_EQ(data.groups.size(), 1u);
    EXPECT_EQ(FileNames(scratch.path()), std::vector<std::wstring>{L"Mivra.cfg"});
}

}  // namespace
}  // namespace mivra::test
