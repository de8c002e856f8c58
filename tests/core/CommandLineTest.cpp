/*
 * Tests command-line handling. It splits the arguments from the program name and sorts them into
 * run, hosts-edit and normal jobs. It also parses the hosts job's 64-digit hash and round-trips
 * run requests through their writer and reader in the GBK code page. Last, it derives the launch
 * decision, the show value and the working directory from a request.
 */
#include "core/app/CommandLine.h"

#include <gtest/gtest.h>

#include "IconvCodePage.h"
#include "core/text/Strings.h"
#include "core/text/TextCoder.h"

namespace mivra {
namespace {

// CP936 through iconv: the code page that run requests are encoded and decoded with.
const test::IconvCodePage gbk("CP936");

// SHA-256 of "abc".
const std::wstring kHash = L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// Uppercases ASCII letters only; used to show that the hash and the switch are matched regardless
// of case.
std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text) c = AsciiUpper(c);
    return text;
}

TEST(CommandLine, ArgumentsFollowTheProgramName) {
    struct Case { std::wstring_view line, arguments; };
    // A quoted program path may be followed directly by its arguments. An unclosed quote, or an
    // empty line, leaves no arguments.
    for (auto [line, arguments] : {
             Case{L"Mivra.exe", L""},
             Case{L"Mivra.exe --run-x", L"--run-x"},
             Case{L"\"C:\\My Tools\\Mivra.exe\"   --edithosts", L"--edithosts"},
             Case{L"\"C:\\My Tools\\Mivra.exe\"--run", L"--run"},
             Case{L"\"unterminated --run", L""},
             Case{L"", L""},
         })
        EXPECT_EQ(ArgumentsOf(line), arguments) << std::wstring(line);
}

TEST(CommandLine, ClassifiesJobs) {
    struct Case { std::wstring arguments; CommandLineJob job; };
    for (const auto& [arguments, job] : {
             // The switch needs exactly one space before a 64-digit hex hash. A trailing space is
             // allowed. Two spaces, a tab, 63 or 65 digits, or a non-hex digit make the line
             // Normal.
             Case{L"--run-operation=\"\"", CommandLineJob::Run},
             Case{L"--RUN", CommandLineJob::Run},
             Case{L"--Runaway", CommandLineJob::Run},  // only the first five characters count
             Case{L"-run", CommandLineJob::Normal},
             Case{L"--edithosts", CommandLineJob::EditHosts},
             Case{L"--EditHosts", CommandLineJob::EditHosts},
             Case{L"--edithosts now", CommandLineJob::Normal},
             Case{L"--edithosts " + kHash, CommandLineJob::EditHosts},
             Case{L"--EDITHOSTS " + Upper(kHash) + L" ", CommandLineJob::EditHosts},
             Case{L"--edithosts " + kHash.substr(1), CommandLineJob::Normal},
             Case{L"--edithosts " + kHash + L"0", CommandLineJob::Normal},
             Case{L"--edithosts  " + kHash, CommandLineJob::Normal},
             Case{L"--edithosts " + kHash.substr(1) + L"g", CommandLineJob::Normal},
             Case{L"--edithosts\t" + kHash, CommandLineJob::Normal},
             Case{L"x --edithosts", CommandLineJob::Normal},
             Case{L"autostart", CommandLineJob::Normal},
             Case{L"", CommandLineJob::Normal},
         })
        EXPECT_EQ(ClassifyCommandLine(arguments), job) << std::wstring(arguments);
}

TEST(CommandLine, TheHostsJobCarriesTheHashOfTheStagedBytes) {
    // Hex pairs become bytes: "BA" is the first byte and "AD" the 32nd. Formatting writes the hash
    // back in lowercase.
    const auto request = ReadEditHostsRequest(L"--edithosts " + Upper(kHash));
    ASSERT_TRUE(request && request->hash);
    EXPECT_EQ((*request->hash)[0], 0xBA);
    EXPECT_EQ((*request->hash)[31], 0xAD);
    EXPECT_EQ(FormatEditHostsArguments(*request->hash), L"--edithosts " + kHash);

    const auto bare = ReadEditHostsRequest(L" --EditHosts ");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->hash) << "the bare switch installs whatever is staged";
    EXPECT_FALSE(ReadEditHostsRequest(L"--edithosts x"));
}

TEST(CommandLine, RunRequestRoundTripsThroughTheWriter) {
    // Spaces, quotes and Chinese in the fields must survive, yet the written form holds no space,
    // so it stays one argument.
    RunRequest request{L"open", L"D:\\工具 目录\\a \"b\".exe", L"-x \"y z\"", L"1"};
    std::wstring written = FormatRunArguments(gbk, request);
    EXPECT_TRUE(written.starts_with(L"--run-operation=\""));
    EXPECT_EQ(written.find(L' '), std::wstring::npos);
    EXPECT_EQ(ClassifyCommandLine(written), CommandLineJob::Run);
    EXPECT_EQ(ReadRunRequest(gbk, written), request);
}

TEST(CommandLine, ReaderFindsFieldsByKeyInAnyOrder) {
    auto enc = [](std::wstring_view s) { return EncodeText(gbk, s); };
    // The fields are read by key: a missing space before "operation=" and an empty argument field
    // still parse.
    std::wstring line = L"--Run show=\"" + enc(L"7") + L"\" argument=\"\" path=\"" + enc(L"C:\\a.exe") +
                        L"\"operation=\"" + enc(L"runas") + L"\"";
    RunRequest r = ReadRunRequest(gbk, line);
    EXPECT_EQ(r, (RunRequest{L"runas", L"C:\\a.exe", L"", L"7"}));
    EXPECT_TRUE(ShouldLaunch(r));
    EXPECT_EQ(ShowCommandOf(r), 7);
}

TEST(CommandLine, EmptyOperationPathOrShowLaunchesNothing) {
    // Only an empty show value refuses; "0" still launches.
    EXPECT_FALSE(ShouldLaunch({L"", L"a.exe", L"", L"1"}));
    EXPECT_FALSE(ShouldLaunch({L"open", L"", L"", L"1"}));
    EXPECT_FALSE(ShouldLaunch({L"open", L"a.exe", L"", L""}));
    EXPECT_TRUE(ShouldLaunch({L"open", L"a.exe", L"", L"0"}));
    EXPECT_FALSE(ShouldLaunch(ReadRunRequest(gbk, L"--run")));
}

TEST(CommandLine, ShowValueIsReadLeniently) {
    EXPECT_EQ(ShowCommandOf({.show = L"3"}), 3);
    EXPECT_EQ(ShowCommandOf({.show = L"abc"}), 0);
    // Non-digits read as 0; a value past int's range clamps to INT_MAX.
    EXPECT_EQ(ShowCommandOf({.show = L"99999999999999999999"}), INT_MAX);
}

TEST(CommandLine, WorkingDirectoryIsTheTargetsFolder) {
    struct Case { std::wstring_view path, dir; };
    for (auto [path, dir] : {
             // Only a drive path yields its folder with the trailing backslash; a bare name, a URL
             // or a UNC path give none.
             Case{L"C:\\Tools\\a.exe", L"C:\\Tools\\"},
             Case{L"C:\\a.exe", L"C:\\"},
             Case{L"notepad.exe", L""},
             Case{L"http://example.com/a\\b", L""},
             Case{L"\\\\server\\share\\e.doc", L""},
             Case{L"D:\\工具 目录\\x.exe", L"D:\\工具 目录\\"},
         })
        EXPECT_EQ(WorkingDirectoryFor(path), dir) << std::wstring(path);
}

}  // namespace
}  // namespace mivra
