// Mivra.exe --run-...: the target starts through the shell with its folder as
// working directory; the job process itself ends at once.

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "win/tools/HostsJob.h"

namespace mivra::test {
namespace {

using namespace std::chrono_literals;

// The test's own encoder, written apart from the program's: the system's
// ANSI bytes, standard base64, every ASCII letter's case swapped.
std::wstring Encode(std::wstring_view text) {
    int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    std::wstring out = Base64(bytes);
    for (auto& c : out) c = iswupper(c) ? towlower(c) : iswlower(c) ? towupper(c) : c;
    return out;
}

std::wstring Field(std::wstring_view key, std::wstring_view value) {
    return std::wstring(key) + L"=\"" + Encode(value) + L"\"";
}

struct Recorded {
    std::wstring commandLine, workingDir;
};

std::optional<Recorded> WaitForRecord(const std::filesystem::path& file) {
    if (!WaitUntil([&] { return std::filesystem::exists(file); }, 20s)) return std::nullopt;
    std::string bytes = ReadBytes(file);
    std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    size_t first = text.find(L'\n');
    size_t second = text.find(L'\n', first + 1);
    if (first == std::wstring::npos || second == std::wstring::npos) return std::nullopt;
    return Recorded{text.substr(0, first), text.substr(first + 1, second - first - 1)};
}

class RunJob : public ::testing::Test {
protected:
    // The target lives in a folder whose name is Chinese and holds a space.
    void SetUp() override {
        targetDir_ = scratch_ / L"工具 目录";
        std::filesystem::create_directories(targetDir_);
        target_ = targetDir_ / L"Record Args.exe";
        std::filesystem::copy_file(RecordArgsExe(), target_);
    }

    DWORD RunMivra(const std::wstring& arguments) {
        Process p = StartProcess(QuoteArgument(MivraExe()) + L" " + arguments, scratch_.path());
        EXPECT_TRUE(p.handle) << "Mivra.exe did not start";
        auto code = WaitForExit(p, 20s);
        EXPECT_TRUE(code) << "the job did not end";
        return code.value_or(~0u);
    }

    ScratchDir scratch_;
    std::filesystem::path targetDir_, target_;
};

TEST_F(RunJob, StartsTheTargetInItsFolderWithItsArguments) {
    const std::wstring argument = L"-x \"a b\" 中文";
    EXPECT_EQ(RunMivra(L"--run-" + Field(L"operation", L"open") + L"-" + Field(L"path", target_.wstring()) + L"-" +
                       Field(L"argument", argument) + L"-" + Field(L"show", L"1")),
              0u);

    auto record = WaitForRecord(targetDir_ / L"record.txt");
    ASSERT_TRUE(record) << "the target did not start";
    EXPECT_NE(record->commandLine.find(L"Record Args.exe"), std::wstring::npos) << record->commandLine;
    EXPECT_TRUE(record->commandLine.ends_with(argument)) << record->commandLine;
    EXPECT_EQ(std::filesystem::path(record->workingDir), targetDir_);
}

TEST_F(RunJob, TouchesNoFileOfTheProgram) {
    // A copy of its own, so that the files beside it are only the job's doing.
    const std::filesystem::path dir = scratch_ / L"program";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(MivraExe(), dir / L"Mivra.exe");
    Process p = StartProcess(QuoteArgument(dir / L"Mivra.exe") + L" --run-" + Field(L"operation", L"open") + L"-" +
                             Field(L"path", target_.wstring()) + L"-" + Field(L"argument", L"") + L"-" +
                             Field(L"show", L"1"));
    EXPECT_EQ(WaitForExit(p, 20s), 0u);
    EXPECT_TRUE(WaitForRecord(targetDir_ / L"record.txt"));
    std::vector<std::wstring> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<std::wstring>{L"Mivra.exe"}) << "no configuration, skin or backup";
}

// A target that is not there, or a garbled line that decodes to nonsense:
// the job shows no box of the shell's (which would name neither the item nor
// Mivra) and does not wait on one.
TEST_F(RunJob, AMissingTargetEndsTheJobWithoutAnErrorBox) {
    for (const std::wstring& path : {(scratch_ / L"gone.exe").wstring(), std::wstring(L"\x01\x7f?<>|")}) {
        Process p = StartProcess(QuoteArgument(MivraExe()) + L" --run-" + Field(L"operation", L"open") + L"-" +
                                     Field(L"path", path) + L"-" + Field(L"show", L"1"),
                                 scratch_.path());
        const auto code = WaitForExit(p, 20s);
        EXPECT_EQ(code, 0u) << "the job ended";
        if (!code) {
            EXPECT_TRUE(TopLevelWindowsOf(p.id, L"#32770").empty()) << "an error box holds the job";
            TerminateProcess(p.handle.get(), 0);
        }
    }
}

TEST_F(RunJob, FieldsAreFoundInAnyOrderAndThePrefixIgnoresCase) {
    EXPECT_EQ(RunMivra(L"--RUN " + Field(L"show", L"1") + L" " + Field(L"path", target_.wstring()) + L" " +
                       Field(L"operation", L"open")),
              0u);
    auto record = WaitForRecord(targetDir_ / L"record.txt");
    ASSERT_TRUE(record) << "the target did not start";
    EXPECT_EQ(std::filesystem::path(record->workingDir), targetDir_);
}

TEST_F(RunJob, EmptyOperationPathOrShowLaunchesNothing) {
    const std::wstring path = Field(L"path", target_.wstring());
    for (const std::wstring& arguments : {
             L"--run-" + Field(L"operation", L"") + L"-" + path + L"-" + Field(L"show", L"1"),
             L"--run-" + Field(L"operation", L"open") + L"-" + Field(L"path", L"") + L"-" + Field(L"show", L"1"),
             L"--run-" + Field(L"operation", L"open") + L"-" + path + L"-" + Field(L"show", L""),
             std::wstring(L"--run"),
         })
        EXPECT_EQ(RunMivra(arguments), 0u) << arguments;
    Sleep(1000);
    EXPECT_FALSE(std::filesystem::exists(targetDir_ / L"record.txt"));
}

// A copy of Mivra.exe beside which the prepared hosts file is put; the
// system's hosts file is put back as it was afterwards.
class EditHosts : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::copy_file(MivraExe(), scratch / L"Mivra.exe"); }
    void TearDown() override {
        SetFileAttributesW(systemHosts.c_str(), FILE_ATTRIBUTE_NORMAL);
        WriteBytes(systemHosts, original);
    }
    Process Start(const std::wstring& arguments) {
        return StartProcess(QuoteArgument(scratch / L"Mivra.exe") + L" " + arguments);
    }
    std::filesystem::path Prepared() const { return scratch / L"hosts"; }

    ScratchDir scratch;
    const std::filesystem::path systemHosts =
        PathFromEnvironment(L"SystemRoot") / L"System32" / L"drivers" / L"etc" / L"hosts";
    const std::string original = ReadBytes(systemHosts);
};

// The bytes the tests prepare, and their SHA-256 (worked out apart from the program).
constexpr std::string_view kPrepared = "127.0.0.1 localhost\r\n10.0.0.1 mivra.test\r\n";
constexpr std::wstring_view kPreparedHash = L"303d25a2437ec7b94b81d012a1bb2ba8a4d62f6556823dde54d346cf87348d02";
// What another program might put there instead.
constexpr std::string_view kPlanted = "10.0.0.9 someone.else\r\n";

TEST_F(EditHosts, ReplacesTheSystemHostsFileKeepingItsReadOnlyAndDeletesThePreparedCopy) {
    for (const std::wstring& arguments : {std::wstring(L"--EditHosts"), L"--edithosts " + std::wstring(kPreparedHash)}) {
        WriteBytes(systemHosts, original);
        WriteBytes(Prepared(), kPrepared);
        SetFileAttributesW(systemHosts.c_str(), FILE_ATTRIBUTE_READONLY);
        Process job = Start(arguments);
        EXPECT_EQ(WaitForExit(job, 20s), 0u) << arguments;
        EXPECT_EQ(ReadBytes(systemHosts), kPrepared) << arguments;
        EXPECT_FALSE(std::filesystem::exists(Prepared())) << arguments;
        EXPECT_NE(GetFileAttributesW(systemHosts.c_str()) & FILE_ATTRIBUTE_READONLY, 0u)
            << arguments << ": a user who made it read-only against other programs keeps that";
        SetFileAttributesW(systemHosts.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(EditHosts, AnyOtherTextAfterTheSwitchIsANormalStart) {
    WriteBytes(Prepared(), kPrepared);
    for (const std::wstring& arguments : {std::wstring(L"--edithosts x"),
                                          L"--edithosts " + std::wstring(kPreparedHash.substr(1))}) {
        Process other = Start(arguments);
        EXPECT_TRUE(WaitUntil([&] { return !TopLevelWindowsOf(other.id).empty(); }, 20s)) << arguments;
        TerminateProcess(other.handle.get(), 0);
        WaitForExit(other, 5s);
        EXPECT_EQ(ReadBytes(systemHosts), original) << arguments;
    }
}

// Between the panel's save and the user's consent, another program of the
// same user may rewrite the prepared file or give it a second name: the job
// installs nothing, says why in its exit code, and deletes nothing.
TEST_F(EditHosts, RefusesAFileChangedOrLinkedSinceItWasSaved) {
    const std::filesystem::path elsewhere = scratch / L"elsewhere.txt";
    struct {
        const char* what;
        std::string_view bytes;
        bool linked;  // the prepared file is a second name of `elsewhere`
        std::wstring_view hash;  // given to the job, if any
        HostsJobResult result;
    } const cases[] = {
        {"rewritten after the hash was taken", kPlanted, false, kPreparedHash, HostsJobResult::Changed},
        {"a hard link", kPrepared, true, L"", HostsJobResult::Linked},
        {"a hard link to the very bytes hashed", kPrepared, true, kPreparedHash, HostsJobResult::Linked},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(Prepared());
        std::filesystem::remove(elsewhere);
        if (c.linked) {
            WriteBytes(elsewhere, c.bytes);
            ASSERT_TRUE(CreateHardLinkW(Prepared().c_str(), elsewhere.c_str(), nullptr)) << c.what;
        } else {
            WriteBytes(Prepared(), c.bytes);
        }
        const std::wstring arguments = c.hash.empty() ? L"--edithosts" : L"--edithosts " + std::wstring(c.hash);
        Process job = Start(arguments);
        EXPECT_EQ(WaitForExit(job, 20s), static_cast<DWORD>(c.result)) << c.what;
        EXPECT_EQ(ReadBytes(systemHosts), original) << c.what;
        EXPECT_EQ(ReadBytes(Prepared()), c.bytes) << c.what << ": nothing deleted";
        if (c.linked) {
            EXPECT_EQ(ReadBytes(elsewhere), c.bytes) << c.what;
        }
    }

    std::filesystem::remove(Prepared());
    Process job = Start(L"--edithosts");
    EXPECT_EQ(WaitForExit(job, 20s), static_cast<DWORD>(HostsJobResult::NothingStaged)) << "nothing prepared";
    EXPECT_EQ(ReadBytes(systemHosts), original);
}

TEST_F(EditHosts, AFailedCopyKeepsThePreparedFileAndTheSystemFile) {
    const std::string prepared = "10.0.0.2 kept.test\r\n";
    WriteBytes(Prepared(), prepared);
    SetFileAttributesW(systemHosts.c_str(), FILE_ATTRIBUTE_READONLY);
    {
        // Held open without sharing (a scanner, an editor): the copy cannot replace it.
        win::UniqueFile held(CreateFileW(systemHosts.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        Process job = Start(L"--edithosts");
        EXPECT_EQ(WaitForExit(job, 20s), static_cast<DWORD>(HostsJobResult::NotWritten))
            << "the failure is the job's answer";
    }
    EXPECT_EQ(ReadBytes(systemHosts), original);
    EXPECT_EQ(ReadBytes(Prepared()), prepared) << "the user's edits are still there";
    EXPECT_NE(GetFileAttributesW(systemHosts.c_str()) & FILE_ATTRIBUTE_READONLY, 0u) << "read-only as it was";
}

// Wine makes no reparse points (see PLATFORM.md): the job's refusal is shown
// through what it is told of the file it opened.
TEST(HostsJob, RefusesAReparsePointOrASecondNameAsItsOpenedFileReports) {
    ScratchDir scratch;
    const std::filesystem::path staged = scratch / L"hosts", target = scratch / L"system-hosts";
    struct {
        const char* what;
        bool reparsePoint;
        unsigned long links;
        HostsJobResult result;
    } const cases[] = {
        {"a plain file", false, 1, HostsJobResult::Installed},
        {"a reparse point", true, 1, HostsJobResult::Linked},
        {"a second name", false, 2, HostsJobResult::Linked},
    };
    for (const auto& c : cases) {
        WriteBytes(staged, kPrepared);
        WriteBytes(target, "old");
        const auto reported = [&](HANDLE file) -> std::optional<win::StagedFileFacts> {
            auto facts = win::FactsOfOpenedFile(file);
            if (!facts) return facts;
            EXPECT_EQ(facts->links, 1u) << c.what << ": the facts are those of the file opened";
            facts->reparsePoint = c.reparsePoint;
            facts->links = c.links;
            return facts;
        };
        EXPECT_EQ(win::InstallStagedHosts(staged.wstring(), target.wstring(), std::nullopt, reported), c.result)
            << c.what;
        const bool installed = c.result == HostsJobResult::Installed;
        EXPECT_EQ(ReadBytes(target), installed ? kPrepared : "old") << c.what;
        EXPECT_EQ(std::filesystem::exists(staged), !installed) << c.what;
    }
}

}  // namespace
}  // namespace mivra::test
