// The memo, the hosts editor and the timed shutdown on a main panel in this
// process: real windows and files, a host that records messages, balloons,
// elevated starts and the system's shutdown, and a clock the tests set.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FakePanelHost.h"
#include "MessagePump.h"
#include "core/menus/MainMenuModel.h"
#include "core/tools/TimedShutdown.h"
#include "core/tools/ToolText.h"
#include "support/TestSupport.h"
#include "win/base/Files.h"
#include "win/base/WinCodePage.h"
#include "win/look/PanelLook.h"
#include "win/main/MainPanel.h"

namespace mivra::test {
namespace {

using namespace std::chrono_literals;

using win::MainPanel;
using win::TextToolWindow;
using win::TimePicker;

// The buffer is the text length plus one for the terminator, then shrunk to the count
// GetWindowTextW copied: "00" gets 3 slots and ends with size 2.
std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Text is converted through the system code page, which is the byte form the tests expect the tool
// files to hold on disk.
std::string Ansi(std::wstring_view text) { return win::SystemCodePage().ToAnsi(text); }

// Contains is true if any string holds part as a substring; an empty list gives false.
bool Contains(const std::vector<std::wstring>& texts, std::wstring_view part) {
    for (const std::wstring& text : texts)
        if (text.find(part) != std::wstring::npos) return true;
    return false;
}

// Each test gets its own scratch folder, and the fake host's program file and hosts file point
// into it. The memo and the staged hosts copy are expected beside the program file in that same
// folder.
class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.programFile = (dir / L"Mivra.exe").wstring();
        host.shell.hostsFile = (dir / L"system-hosts").wstring();
        // The stored settings start as a bare [Config] section, and the options are loaded from it
        // before the panel is built.
        host.storage.bytes = "[Config]\r\n";
        host.config.LoadOptions();
        host.stored = {Group(L"A")};
        panel = win::MakeWindow<MainPanel>(GetModuleHandleW(nullptr), host, look);
        ASSERT_TRUE(panel->Create(Box{100, 100, 354, 400}));
        panel->ArmFirstTick();
        // Pump runs the messages already queued, so creation and the first tick are handled before
        // the test body starts.
        Pump();
    }
    void TearDown() override {
        // panel is null if an ASSERT in SetUp stopped before the panel was made, hence the check.
        if (panel) panel->Close();
        Pump();
    }
    // The program ends and starts again with the same files.
    void StartAgain() {
        // The same host is kept, so the files, settings and recorded calls carry over to the new
        // panel, just as files would after a real restart.
        panel->Close();
        Pump();
        panel = win::MakeWindow<MainPanel>(GetModuleHandleW(nullptr), host, look);
        ASSERT_TRUE(panel->Create(Box{100, 100, 354, 400}));
        panel->ArmFirstTick();
        Pump();
    }
    win::Tools& tools() { return panel->PanelTools(); }
    // The memo or the hosts editor, opened by its menu command.
    TextToolWindow* Open(MainCommand command) {
        panel->RunMainCommand(command);
        // This returns whichever text tool is open after the command, or null when the command
        // opened none, for example when a file could not be read.
        return tools().OpenText();
    }
    TimePicker* OpenPicker() {
        panel->RunMainCommand(MainCommand::Shutdown);
        return tools().OpenPicker();
    }
    // The window's close box.
    template <typename ToolWindow>
    void CloseBox(ToolWindow* window) {
        // WM_CLOSE is sent, as from the close box, so the window's own saving and questions run
        // before SendMessage returns.
        SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    }
    void Tick(LocalTime now) {
        host.clock = now;
        // The fake clock is set first, and then the shutdown timer message is delivered
        // synchronously, so its effects can be seen as soon as Tick returns.
        SendMessageW(panel->hwnd(), WM_TIMER, MainPanel::kShutdownTimer, 0);
    }
    std::filesystem::path Memo() const { return dir / L"Memo.txt"; }
    std::filesystem::path Staged() const { return dir / L"hosts"; }

    // Members are destroyed in reverse order, so the panel goes before the host and the scratch
    // folder goes last.
    ScratchDir dir{L"mivra-tools"};
    FakePanelHost host;
    win::PanelLook look;
    win::WindowPtr<MainPanel> panel;
};

TEST_F(ToolsTest, EachCommandOpensItsFormAndOnlyOneIsOpen) {
    struct {
        MainCommand command;
        ToolMode mode;
        std::wstring_view caption;
        int width, height;
    } const cases[] = {{MainCommand::OpenMemo, ToolMode::Memo, L"Mivra 备忘录", 500, 500},
                       {MainCommand::HostsEditor, ToolMode::HostsEditor, L"Mivra hosts编辑器", 500, 500},
                       {MainCommand::Shutdown, ToolMode::Shutdown, L"Mivra 自动关机", 200, 140}};
    for (const auto& c : cases) {
        // Each command replaces the tool opened before it, so one loop checks both that the form
        // opens and that the earlier one is gone.
        panel->RunMainCommand(c.command);
        const HWND window = tools().OpenWindow();
        ASSERT_TRUE(window);
        if (c.mode == ToolMode::Shutdown) EXPECT_TRUE(tools().OpenPicker());
        else EXPECT_EQ(tools().OpenText()->Mode(), c.mode);
        EXPECT_EQ(TextOf(window), c.caption);
        RECT outer{};
        GetWindowRect(window, &outer);
        // The sizes are those of the outer window rectangle, borders and caption included.
        EXPECT_EQ(outer.right - outer.left, c.width);
        EXPECT_EQ(outer.bottom - outer.top, c.height);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(TopLevelWindowsOf(GetCurrentProcessId(), L"MivraTool").size() +
                      TopLevelWindowsOf(GetCurrentProcessId(), L"MivraTimePicker").size(),
                  1u)
            << "the one before is gone";
    }
    // Shutdown is the last case, so the picker is the tool still open.
    TimePicker* picker = tools().OpenPicker();
    ASSERT_TRUE(picker);
    // There are 24 hours and 12 minute entries in five-minute steps, so index 6 is 30 minutes; the
    // other tests write it as 30 / 5.
    EXPECT_EQ(SendMessageW(picker->HourList(), CB_GETCOUNT, 0, 0), 24);
    EXPECT_EQ(SendMessageW(picker->MinuteList(), CB_GETCOUNT, 0, 0), 12);
    EXPECT_EQ(TextOf(picker->HourList()), L"00");
    EXPECT_EQ(TextOf(picker->MinuteList()), L"00");
}

TEST_F(ToolsTest, TheMemoIsSavedOnCloseAndShownAgain) {
    TextToolWindow* memo = Open(MainCommand::OpenMemo);
    ASSERT_TRUE(memo);
    EXPECT_EQ(TextOf(memo->TextBox()), L"") << "no Memo.txt yet: an empty memo";
    SetWindowTextW(memo->TextBox(), L"买牛奶\r\nline two");
    CloseBox(memo);
    EXPECT_FALSE(tools().OpenWindow());
    // The memo is written in the system code page, not as UTF-16.
    EXPECT_EQ(ReadBytes(Memo()), Ansi(L"买牛奶\r\nline two"));

    memo = Open(MainCommand::OpenMemo);
    ASSERT_TRUE(memo);
    EXPECT_EQ(TextOf(memo->TextBox()), L"买牛奶\r\nline two");
    // Opening another tool unloads the memo, which saves it.
    SetWindowTextW(memo->TextBox(), L"changed");
    // Opening the picker replaces the memo, and that replacement runs the memo's save.
    OpenPicker();
    EXPECT_EQ(ReadBytes(Memo()), "changed");
}

TEST_F(ToolsTest, LoneLineBreaksOfTheFileShowAsLines) {
    WriteBytes(Memo(), "one\ntwo\n");
    TextToolWindow* memo = Open(MainCommand::OpenMemo);
    ASSERT_TRUE(memo);
    // Three lines: two lines of text and an empty one after the final line break.
    EXPECT_EQ(SendMessageW(memo->TextBox(), EM_GETLINECOUNT, 0, 0), 3);
    CloseBox(memo);
    // The file is not rewritten when its text is not changed, so the lone \n breaks stay on disk.
    EXPECT_EQ(ReadBytes(Memo()), "one\ntwo\n") << "unchanged: not written";
}

// The code page cannot hold the text: the user is asked, and "go back" keeps
// the window with its text and leaves the file alone.
TEST_F(ToolsTest, UnsavableCharactersAreAskedAboutBeforeWriting) {
    WriteBytes(Memo(), "old");
    TextToolWindow* memo = Open(MainCommand::OpenMemo);
    ASSERT_TRUE(memo);
    const std::wstring text = L"smile \U0001F600 twice \U0001F600";
    SetWindowTextW(memo->TextBox(), text.c_str());
    // The fake host gives the queued answers to its message boxes in turn. IDCANCEL means "go
    // back" here.
    host.answers = {IDCANCEL};
    CloseBox(memo);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(L"U+1F600"), std::wstring::npos) << "the character is named";
    EXPECT_NE(host.messages[0].find(L"Memo.txt"), std::wstring::npos);
    ASSERT_TRUE(tools().OpenWindow()) << "going back keeps the window";
    EXPECT_EQ(TextOf(memo->TextBox()), text);
    EXPECT_EQ(ReadBytes(Memo()), "old");

    // Asked again on the next close; saved as the code page holds it.
    host.answers = {IDOK};
    CloseBox(memo);
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_FALSE(tools().OpenWindow());
    // Characters the code page cannot hold are written in their converted form, which holds at
    // least one '?', as checked next.
    EXPECT_EQ(ReadBytes(Memo()), Ansi(text));
    EXPECT_NE(ReadBytes(Memo()).find('?'), std::string::npos);
}

// A memo that cannot be written is told; the user may go back to the text or let it go.
TEST_F(ToolsTest, AFailedWriteIsToldAndLeavesTheFile) {
    WriteBytes(Memo(), "kept");
    // The read-only attribute makes the memo's write fail, while reading it still works.
    SetFileAttributesW(Memo().c_str(), FILE_ATTRIBUTE_READONLY);
    TextToolWindow* memo = Open(MainCommand::OpenMemo);
    ASSERT_TRUE(memo);
    SetWindowTextW(memo->TextBox(), L"new text");
    host.answers = {IDCANCEL};
    CloseBox(memo);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(L"无法保存"), std::wstring::npos);
    EXPECT_TRUE(tools().OpenWindow()) << "back to the text";
    host.answers = {IDOK};
    CloseBox(memo);
    EXPECT_FALSE(tools().OpenWindow()) << "let go";
    EXPECT_EQ(ReadBytes(Memo()), "kept");
    // The attribute is cleared so that the scratch folder can delete the file afterwards.
    SetFileAttributesW(Memo().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A file that exists but cannot be read is not an empty memo: nothing opens,
// the user is told, and the file keeps what it holds.
TEST_F(ToolsTest, AFileThatCannotBeReadIsNeverTakenForEmpty) {
    WriteBytes(Memo(), "precious");
    {
        // Share mode 0 opens the file exclusively, so the panel cannot read it while this handle
        // is held.
        win::UniqueHandle held(CreateFileW(Memo().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);
        EXPECT_FALSE(Open(MainCommand::OpenMemo));
    }
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(Memo().wstring()), std::wstring::npos);
    EXPECT_EQ(ReadBytes(Memo()), "precious");

    // The same for the system's hosts file that is a folder.
    std::filesystem::create_directory(host.shell.hostsFile);
    EXPECT_FALSE(Open(MainCommand::HostsEditor));
    EXPECT_EQ(host.messages.size(), 2u);
}

// Someone else's files: a large binary memo opens without a hang and is not
// rewritten when untouched; one beyond the limit is refused and left alone.
TEST_F(ToolsTest, HostileFilesNeitherHangNorGetRewritten) {
    // A quarter of a megabyte of bytes that are no text, few of them line breaks.
    std::string binary(256 * 1024, '\0');
    // Each byte comes from its index times a constant, shifted and truncated, so the bytes vary
    // with few line breaks; the asserts below check that a NUL appears in the first thousand.
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 2654435761u) >> 13);
    WriteBytes(Memo(), binary);
    TextToolWindow* memo = Open(MainCommand::OpenMemo);
    ASSERT_TRUE(memo);
    CloseBox(memo);
    EXPECT_TRUE(ReadBytes(Memo()) == binary) << "untouched: the file is as it was";
    ASSERT_NE(binary.find('\0'), std::string::npos);
    // A NUL this early makes the size check below meaningful: text that stopped at it would come
    // to far less than half the file.
    EXPECT_LT(binary.find('\0'), 1000u);
    // Added to, it is written again: nothing after its first NUL is lost.
    memo = Open(MainCommand::OpenMemo);
    ASSERT_TRUE(memo);
    const LRESULT end = SendMessageW(memo->TextBox(), WM_GETTEXTLENGTH, 0, 0);
    SendMessageW(memo->TextBox(), EM_SETSEL, end, end);
    SendMessageW(memo->TextBox(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"added"));
    // A single fixed answer that covers any question, unlike the answers queue.
    host.answer = IDOK;  // whatever the code page cannot hold
    CloseBox(memo);
    const std::string written = ReadBytes(Memo());
    EXPECT_GT(written.size(), binary.size() / 2);
    EXPECT_EQ(written.substr(written.size() - 5), "added");
    host.messages.clear();

    // This is one byte over the limit, so the file is refused.
    std::string huge(kMaxToolFileBytes + 1, 'x');
    WriteBytes(Memo(), huge);
    EXPECT_FALSE(Open(MainCommand::OpenMemo));
    EXPECT_EQ(host.messages.size(), 1u);
    // The size is unchanged, so the refused file was not truncated or rewritten.
    EXPECT_EQ(std::filesystem::file_size(Memo()), huge.size());
}

TEST_F(ToolsTest, TheHostsEditorHandsOverOnlyAChangeAndAlwaysElevated) {
    WriteBytes(host.shell.hostsFile, "127.0.0.1 localhost\r\n");
    // The hashes of the typed texts' bytes, worked out apart from the program.
    struct {
        const char* what;
        std::wstring typed;  // empty: left as it was
        unsigned long elevationError;
        bool handedOver;
        std::wstring_view told;  // a part of the message, or nothing
        std::wstring_view hash;
    } const cases[] = {
        {"unchanged", L"", 0, false, L"", L""},
        {"changed", L"127.0.0.1 localhost\r\n10.0.0.1 box\r\n", 0, true, L"",
         L"98f738f632478172c837c7a999483eb7560e391eecc7e0b9d5aec866df212353"},
        {"declined", L"10.0.0.2 other\r\n", ERROR_CANCELLED, true, L"未获得管理员权限",
         L"17857477fa9360780c0c6c70efc069e09b577168848683cdf75a245db691e418"},
        {"failed", L"10.0.0.3 third\r\n", ERROR_FILE_NOT_FOUND, true, L"错误 2",
         L"14321c94afe78f6ae09ef6a792712de5595a7cad7965d5492027798230b84993"},
    };
    for (const auto& c : cases) {
        // The staged copy, the recorded elevations and the messages are cleared so that each case
        // starts alone.
        std::filesystem::remove(Staged());
        host.shell.elevated.clear();
        host.messages.clear();
        host.shell.elevationError = c.elevationError;
        TextToolWindow* editor = Open(MainCommand::HostsEditor);
        ASSERT_TRUE(editor) << c.what;
        EXPECT_EQ(TextOf(editor->TextBox()), L"127.0.0.1 localhost\r\n") << c.what << ": the system's file";
        // An empty typed text leaves the box as loaded, so the "unchanged" case changes nothing.
        if (!c.typed.empty()) SetWindowTextW(editor->TextBox(), c.typed.c_str());
        CloseBox(editor);
        EXPECT_FALSE(tools().OpenWindow()) << c.what;
        if (!c.handedOver) {
            EXPECT_TRUE(host.shell.elevated.empty()) << c.what;
            EXPECT_FALSE(std::filesystem::exists(Staged())) << c.what;
        } else {
            ASSERT_EQ(host.shell.elevated.size(), 1u) << c.what;
            // The elevated command line is the program file, then --edithosts, then the hash that
            // the case worked out for the staged bytes.
            EXPECT_EQ(host.shell.elevated[0], host.programFile + L" --edithosts " + std::wstring(c.hash))
                << c.what << ": the job is told the hash of the bytes staged";
            EXPECT_EQ(ReadBytes(Staged()), Ansi(c.typed)) << c.what << ": the copy stays ready";
        }
        if (c.told.empty())
            EXPECT_TRUE(host.messages.empty()) << c.what;
        else
            EXPECT_TRUE(Contains(host.messages, c.told)) << c.what;
    }
    // Only the elevated job may write the system's file. With the fake shell none runs, so the
    // file keeps its first content.
    EXPECT_EQ(ReadBytes(host.shell.hostsFile), "127.0.0.1 localhost\r\n") << "never written by the panel";
}

// The system's hosts file of the test's Wine prefix, put back as it was.
class RealHostsFile {
public:
    // path is declared before original_, so it is already built when the constructor reads the
    // file.
    RealHostsFile() : original_(ReadBytes(path)) {}
    ~RealHostsFile() {
        // The attribute is cleared first so that a read-only flag set during a test does not stop
        // the content from being restored.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        WriteBytes(path, original_);
    }
    const std::string& Original() const { return original_; }

    const std::filesystem::path path =
        PathFromEnvironment(L"SystemRoot") / L"System32" / L"drivers" / L"etc" / L"hosts";

private:
    std::string original_;
};

// The real job (unelevated, as the test may write the prefix's hosts file)
// started by the panel: its end reaches the panel through a posted message,
// a failure is told in a balloon, and success is not.
TEST_F(ToolsTest, TheJobsEndReachesThePanelAndAFailureIsTold) {
    RealHostsFile system;
    // The real executable is copied in as the program file, so the job started by the run hook is
    // the real one.
    std::filesystem::copy_file(MivraExe(), host.programFile);
    host.shell.hostsFile = system.path.wstring();
    const std::filesystem::path elsewhere = dir / L"elsewhere.txt";
    std::function<void()> meddle;  // another program, between the save and the consent
    // The run hook lets a case meddle before the process starts, as another program could between
    // staging and consent, and then it starts the job unelevated and returns its handle.
    host.shell.run = [&](const std::wstring& file, const std::wstring& arguments) {
        if (meddle) meddle();
        return StartProcess(QuoteArgument(file) + L" " + arguments).handle;
    };
    struct {
        const char* what;
        std::function<void()> meddle;
        HostsJobResult result;
    } const cases[] = {
        {"left alone", nullptr, HostsJobResult::Installed},
        {"rewritten", [&] { WriteBytes(Staged(), "10.0.0.9 someone.else\r\n"); }, HostsJobResult::Changed},
        {"given a second name",
         [&] {
             std::filesystem::rename(Staged(), elsewhere);
             CreateHardLinkW(Staged().c_str(), elsewhere.c_str(), nullptr);
         },
         HostsJobResult::Linked},
    };
    for (const auto& c : cases) {
        // The system's file is restored for each case, so every case starts from the original
        // content.
        WriteBytes(system.path, system.Original());
        std::filesystem::remove(Staged());
        std::filesystem::remove(elsewhere);
        host.notifier.balloons.clear();
        meddle = c.meddle;
        TextToolWindow* editor = Open(MainCommand::HostsEditor);
        ASSERT_TRUE(editor) << c.what;
        const std::wstring typed = L"10.0.0.1 box" + std::to_wstring(&c - cases) + L"\r\n";
        SetWindowTextW(editor->TextBox(), typed.c_str());
        CloseBox(editor);
        // The job's end arrives as a posted message, so messages are pumped until the panel no
        // longer has a job pending, for up to 20 seconds.
        ASSERT_TRUE(PumpUntil([&] { return !tools().HostsJobPending(); }, 20s)) << c.what << ": the end was heard";
        if (c.result == HostsJobResult::Installed) {
            EXPECT_EQ(ReadBytes(system.path), Ansi(typed)) << c.what;
            EXPECT_TRUE(host.notifier.balloons.empty()) << c.what;
        } else {
            EXPECT_EQ(ReadBytes(system.path), system.Original()) << c.what;
            // A failing case shows one balloon, whose text is the text for the case's result code.
            EXPECT_EQ(host.notifier.balloons, std::vector<std::wstring>{HostsJobResultText(static_cast<unsigned long>(c.result))})
                << c.what;
        }
    }
}

TEST_F(ToolsTest, AMissingHostsFileOpensEmpty) {
    // No file has been written at the hosts path in the scratch folder, so this is the
    // missing-file case.
    TextToolWindow* editor = Open(MainCommand::HostsEditor);
    ASSERT_TRUE(editor);
    EXPECT_EQ(TextOf(editor->TextBox()), L"");
    EXPECT_TRUE(host.messages.empty());
}

// Picks a time in the picker and presses "确定".
void Arm(TimePicker* picker, int hourIndex, int minuteIndex) {
    // The picker's lists are set to the given indexes, and then a BN_CLICKED WM_COMMAND is sent
    // just as the OK button would send it.
    SendMessageW(picker->HourList(), CB_SETCURSEL, hourIndex, 0);
    SendMessageW(picker->MinuteList(), CB_SETCURSEL, minuteIndex, 0);
    SendMessageW(picker->hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(picker->OkButton()), BN_CLICKED),
                 reinterpret_cast<LPARAM>(picker->OkButton()));
}

// Through the program's message loop the picker takes keys as a dialog does.
TEST_F(ToolsTest, ThePickerTakesTabEnterAndEscape) {
    const auto deliver = [&](HWND to, WPARAM key) {
        // The key is posted, and the queue is then drained the way the program's loop does:
        // PreviewMessage sees each message first, and the messages it takes are not translated or
        // dispatched.
        PostMessageW(to, WM_KEYDOWN, key, 0);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!panel->PreviewMessage(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
    };
    TimePicker* picker = OpenPicker();
    ASSERT_TRUE(picker);
    deliver(GetFocus(), VK_ESCAPE);
    EXPECT_FALSE(tools().OpenWindow()) << "Escape closes it";
    EXPECT_EQ(tools().ShutdownAt(), L"");

    picker = OpenPicker();
    ASSERT_TRUE(picker);
    // Index 7 selects 07, and the minutes stay at 00, so the shutdown is armed for 07:00.
    SendMessageW(picker->HourList(), CB_SETCURSEL, 7, 0);
    SetFocus(picker->HourList());
    deliver(picker->HourList(), VK_TAB);
    EXPECT_EQ(GetFocus(), picker->MinuteList()) << "Tab goes to the minutes";
    deliver(picker->MinuteList(), VK_RETURN);
    EXPECT_FALSE(tools().OpenWindow()) << "Enter arms";
    EXPECT_EQ(tools().ShutdownAt(), L"07:00");
}

TEST_F(ToolsTest, MidnightArmedAt235950WarnsAtOnceAndActsInTheFirstSecondsSavingTheMemoFirst) {
    // At 23:59:50 on the year's last day, the next 00:00 is 10 seconds away, inside the warning
    // minute, so arming shows the warning at once.
    host.clock = {2026, 12, 31, 23, 59, 50};
    Arm(OpenPicker(), 0, 0);
    EXPECT_FALSE(tools().OpenWindow()) << "the picker closes";
    EXPECT_EQ(tools().ShutdownAt(), L"00:00") << "the menu entry's caption";
    const auto& balloons = host.notifier.balloons;
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_EQ(balloons[0], L"系统将在下一个 00:00 自动关机。");
    EXPECT_EQ(balloons[1], kShutdownWarningBalloon) << "inside the minute before: warned at once";

    TextToolWindow* memo = Open(MainCommand::OpenMemo);
    ASSERT_TRUE(memo);
    SetWindowTextW(memo->TextBox(), L"typed before midnight");
    std::string memoAtExit;
    host.onExit = [&] { memoAtExit = ReadBytes(Memo()); };
    // 23:59:59 is still before the target, so there is no exit yet.
    Tick({2026, 12, 31, 23, 59, 59});
    EXPECT_TRUE(host.exits.empty());
    // Five seconds past midnight, in the next year, the shutdown acts; the memo must already be on
    // disk when onExit runs.
    Tick({2027, 1, 1, 0, 0, 5});
    ASSERT_EQ(host.exits.size(), 1u);
    EXPECT_EQ(host.exits[0], ExitMode::ShutDown);
    EXPECT_EQ(memoAtExit, "typed before midnight") << "saved before the system is asked";
    EXPECT_TRUE(tools().OpenWindow()) << "the memo stays open";
    EXPECT_EQ(balloons.size(), 2u);
}

TEST_F(ToolsTest, WarnsAMinuteBeforeAndCanStillBeCancelledThen) {
    host.clock = {2026, 12, 10, 18, 0, 0};
    Arm(OpenPicker(), 18, 30 / 5);
    EXPECT_EQ(tools().ShutdownAt(), L"18:30");
    // 18:28:55 is 65 seconds before 18:30 and outside the warning minute; 18:29:10 is 50 seconds
    // before and inside it.
    Tick({2026, 12, 10, 18, 28, 55});
    EXPECT_EQ(host.notifier.balloons.size(), 1u) << "no warning yet";
    Tick({2026, 12, 10, 18, 29, 10});
    ASSERT_EQ(host.notifier.balloons.size(), 2u);
    EXPECT_EQ(host.notifier.balloons[1], kShutdownWarningBalloon);

    // Running the Shutdown command while a shutdown is armed cancels it instead of opening the
    // picker.
    panel->RunMainCommand(MainCommand::Shutdown);
    EXPECT_EQ(host.notifier.balloons.back(), L"已取消自动关机计划。");
    EXPECT_EQ(tools().ShutdownAt(), L"");
    EXPECT_FALSE(tools().OpenWindow()) << "cancelling opens nothing";
    Tick({2026, 12, 10, 18, 30, 5});
    EXPECT_TRUE(host.exits.empty());
}

TEST_F(ToolsTest, ATimeJustPassedWaitsForTheNextDay) {
    host.clock = {2026, 12, 10, 18, 31, 0};
    // 18:30 has already passed at 18:31, so the shutdown is armed for the next day. The same-day
    // ticks do nothing, and 18:30:05 on the 11th acts.
    Arm(OpenPicker(), 18, 30 / 5);
    Tick({2026, 12, 10, 18, 31, 15});
    Tick({2026, 12, 10, 18, 35, 0});
    EXPECT_TRUE(host.exits.empty());
    Tick({2026, 12, 11, 18, 29, 5});
    Tick({2026, 12, 11, 18, 30, 5});
    EXPECT_EQ(host.exits.size(), 1u);
}

// A copy that never reached the system stays beside the program; the next
// hosts editor offers it instead of writing over it.
TEST_F(ToolsTest, AStagedCopyLeftBehindIsOfferedWhenTheEditorOpensAgain) {
    const std::string system = "127.0.0.1 localhost\r\n";
    const std::wstring typed = L"127.0.0.1 localhost\r\n10.0.0.7 kept\r\n";
    struct {
        const char* what;
        bool armed;  // a shutdown at 18:30, with the clock at 18:29:50
        std::function<void(TextToolWindow*)> leave;  // with `typed` in the editor
        size_t elevated;
    } const cases[] = {
        {"the prompt was declined", false,
         [&](TextToolWindow* editor) {
             host.shell.elevationError = ERROR_CANCELLED;
             CloseBox(editor);
         },
         1},
        {"the session ended", false,
         [&](TextToolWindow* editor) {
             // Ending the session leaves the staged copy without asking for elevation; the restart
             // then checks that it is offered.
             EXPECT_TRUE(SendMessageW(editor->hwnd(), WM_QUERYENDSESSION, 0, 0));
             StartAgain();
         },
         0},
        {"the timed shutdown came", true,
         [&](TextToolWindow*) {
             const size_t exits = host.exits.size();
             // With the shutdown armed for 18:30, this tick makes the exit happen while the editor
             // is still open with unsaved typing.
             Tick({2026, 12, 10, 18, 30, 5});
             EXPECT_EQ(host.exits.size(), exits + 1);
             StartAgain();
         },
         0},
    };
    for (const auto& c : cases) {
        WriteBytes(host.shell.hostsFile, system);
        std::filesystem::remove(Staged());
        host.clock = {2026, 12, 10, 18, 29, 50};
        if (c.armed) Arm(OpenPicker(), 18, 30 / 5);
        TextToolWindow* editor = Open(MainCommand::HostsEditor);
        ASSERT_TRUE(editor) << c.what;
        SetWindowTextW(editor->TextBox(), typed.c_str());
        host.shell.elevated.clear();
        c.leave(editor);
        // Only a close through the close box hands the copy over for elevation; ending the session
        // or shutting down does not.
        EXPECT_EQ(host.shell.elevated.size(), c.elevated) << c.what << ": elevated only from the close box";
        ASSERT_EQ(ReadBytes(Staged()), Ansi(typed)) << c.what << ": the copy is left";
        host.shell.elevationError = 0;
        host.shell.elevated.clear();
        host.messages.clear();

        // Cancel: the system's file, and the copy stays as it is.
        host.answers = {IDCANCEL};
        editor = Open(MainCommand::HostsEditor);
        ASSERT_TRUE(editor) << c.what;
        EXPECT_EQ(host.messages, std::vector<std::wstring>{std::wstring(kStagedHostsQuestion)}) << c.what;
        EXPECT_EQ(TextOf(editor->TextBox()), L"127.0.0.1 localhost\r\n") << c.what;
        CloseBox(editor);
        EXPECT_TRUE(host.shell.elevated.empty()) << c.what;
        EXPECT_EQ(ReadBytes(Staged()), Ansi(typed)) << c.what;

        // OK: the copy, handed over when the editor closes, even untouched.
        host.answers = {IDOK};
        editor = Open(MainCommand::HostsEditor);
        ASSERT_TRUE(editor) << c.what;
        EXPECT_EQ(host.messages.size(), 2u) << c.what;
        EXPECT_EQ(TextOf(editor->TextBox()), typed) << c.what;
        CloseBox(editor);
        EXPECT_EQ(host.shell.elevated.size(), 1u) << c.what;
        EXPECT_EQ(ReadBytes(Staged()), Ansi(typed)) << c.what;
    }
}

// The system refused to shut down, or shut nothing down a minute after it
// was asked: told, and disarmed (the menu reads "自动关机" again) rather than
// armed for the next day.
TEST_F(ToolsTest, ARefusedOrVetoedShutdownIsToldAndDisarmed) {
    struct {
        const char* what;
        bool refused;
        std::wstring_view told;
        LocalTime toldAt;
    } const cases[] = {
        {"refused", true, kShutdownRefusedBalloon, {2026, 12, 10, 18, 30, 5}},
        {"vetoed", false, kShutdownVetoedBalloon, {2026, 12, 10, 18, 31, 5}},
    };
    for (const auto& c : cases) {
        host.exits.clear();
        host.notifier.balloons.clear();
        host.exitRefused = c.refused;
        host.clock = {2026, 12, 10, 18, 29, 50};
        Arm(OpenPicker(), 18, 30 / 5);
        ASSERT_EQ(host.notifier.balloons.size(), 2u) << c.what << ": armed and warned";
        for (const LocalTime now : {LocalTime{2026, 12, 10, 18, 30, 5}, LocalTime{2026, 12, 10, 18, 30, 50},
                                    LocalTime{2026, 12, 10, 18, 31, 5}}) {
            Tick(now);
            EXPECT_EQ(host.exits.size(), 1u) << c.what << ": the system is asked once";
            // Balloon three is expected only from the case's toldAt on; before that, the shutdown
            // still reads as armed for 18:30.
            const bool told = LocalSeconds(now) >= LocalSeconds(c.toldAt);
            EXPECT_EQ(host.notifier.balloons.size(), told ? 3u : 2u) << c.what << " at " << now.minute << ":" << now.second;
            EXPECT_EQ(tools().ShutdownAt(), told ? L"" : L"18:30") << c.what;
        }
        EXPECT_EQ(host.notifier.balloons.back(), c.told) << c.what;
        // Ticks on the next day around 18:30 must not act again, which shows the shutdown was
        // disarmed and not moved to the next day.
        Tick({2026, 12, 11, 18, 29, 10});
        Tick({2026, 12, 11, 18, 30, 5});
        EXPECT_EQ(host.exits.size(), 1u) << c.what << ": not armed for the next day";
        EXPECT_EQ(host.notifier.balloons.size(), 3u) << c.what;
    }
}

TEST_F(ToolsTest, TheMemoIsSavedWhenTheSessionEnds) {
    TextToolWindow* memo = Open(MainCommand::OpenMemo);
    ASSERT_TRUE(memo);
    SetWindowTextW(memo->TextBox(), L"before log-off");
    // WM_QUERYENDSESSION saves the memo and returns TRUE; WM_ENDSESSION with TRUE saves the newer
    // text again, and neither asks any question.
    EXPECT_TRUE(SendMessageW(memo->hwnd(), WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(ReadBytes(Memo()), "before log-off");
    SetWindowTextW(memo->TextBox(), L"at log-off");
    SendMessageW(memo->hwnd(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(ReadBytes(Memo()), "at log-off");
    EXPECT_TRUE(host.messages.empty()) << "no questions while the session ends";
}

TEST_F(ToolsTest, GoingBackToTheMemoKeepsTheProgramRunning) {
    TextToolWindow* memo = Open(MainCommand::OpenMemo);
    ASSERT_TRUE(memo);
    // The emoji does not fit the code page, so exiting asks first. IDCANCEL goes back to the memo
    // and keeps the program running, and IDOK then lets it exit.
    SetWindowTextW(memo->TextBox(), L"\U0001F600");
    host.answers = {IDCANCEL};
    panel->RunMainCommand(MainCommand::Exit);
    EXPECT_EQ(host.shutDowns, 0);
    EXPECT_TRUE(tools().OpenWindow());
    host.answers = {IDOK};
    panel->RunMainCommand(MainCommand::Exit);
    EXPECT_EQ(host.shutDowns, 1);
}

}  // namespace
}  // namespace mivra::test
