// The application object around the panel: how it ends when start-up fails
// after the panel exists, and what an escaping exception turns into.

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "FakePanelHost.h"
#include "MessagePump.h"
#include "core/menus/MainMenuModel.h"
#include "support/TestSupport.h"
#include "win/app/App.h"
#include "win/app/AppIdentity.h"
#include "win/app/AppWindow.h"
#include "win/app/Messages.h"
#include "win/app/StartFailure.h"
#include "win/base/GdiLog.h"
#include "win/base/System.h"
#include "win/config/SaveRetry.h"
#include "win/look/PanelLook.h"
#include "win/main/MainPanel.h"

namespace mivra::test {
namespace {

using win::MainPanel;
using win::TimePicker;

// Registers the class of one of the panel's children so that making a
// window of it fails, as a system out of resources would.
class FailingChildClass {
public:
    explicit FailingChildClass(const wchar_t* name) : name_(name) {
        WNDCLASSEXW wc{sizeof wc};
        wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            return message == WM_NCCREATE ? FALSE : DefWindowProcW(hwnd, message, wParam, lParam);
        };
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = name;
        RegisterClassExW(&wc);
    }
    ~FailingChildClass() { UnregisterClassW(name_, GetModuleHandleW(nullptr)); }

private:
    const wchar_t* name_;
};

// The panel exists and its group bar too when its item panel cannot be
// made: the start gives up, and everything the panel's last messages reach
// is still there while it goes.
TEST(App, AStartThatFailsAfterThePanelExistsEndsCleanly) {
    ScratchDir scratch;
    const FailingChildClass failing(L"MivraItemPanel");
    win::GdiLog log;
    {
        win::App app(GetModuleHandleW(nullptr), (scratch / L"Mivra.exe").wstring());
        EXPECT_EQ(app.Run(), 0);
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_FALSE(FindWindowW(L"MivraMainPanel", nullptr)) << "no panel is left behind";
    // The look (its font, its pictures) went with the panel, not into a list
    // that was already gone.
    EXPECT_GT(log.Made().size(), 0u);
    EXPECT_EQ(log.Alive(), 0u);
}

TEST(App, AnEscapingExceptionEndsWithAMessage) {
    std::wstring told;
    const auto tell = [&](const std::wstring& text) { told = text; };
    EXPECT_EQ(win::RunTellingFailures([]() -> int { throw std::runtime_error("disk full"); }, tell), 1);
    EXPECT_EQ(told, L"Mivra 遇到错误，无法继续运行：\r\ndisk full");
    told.clear();
    EXPECT_EQ(win::RunTellingFailures([] { return 7; }, tell), 7);
    EXPECT_TRUE(told.empty());
}

// A host whose unsaved changes are written as the program's are, and that
// tries them again from the application window's timer.
class SavingHost final : public FakePanelHost, private win::AppWindowEvents {
public:
    SavingHost() {
        storage.bytes = "[Config]\r\n[Data]\r\ng=,\r\n";
        config.LoadOptions();
        stored = config.LoadGroups()->groups;
        storeGroups = true;
    }
    void SaveUnsaved() override { config.SaveUnsaved(); }
    win::SaveRetry retry{config};
    win::WindowPtr<win::AppWindow> window = win::MakeWindow<win::AppWindow>(static_cast<win::AppWindowEvents&>(*this));

private:
    void OnIdleTick() override {}
    void OnSaveRetryTimer() override { retry.OnTimer(); }
};

class SaveMoments : public ::testing::Test {
protected:
    void SetUp() override {
        panel = win::MakeWindow<MainPanel>(GetModuleHandleW(nullptr), host, look);
        ASSERT_TRUE(panel->Create(Box{100, 100, 354, 400}));
        ASSERT_TRUE(host.window->Create(GetModuleHandleW(nullptr)));
        host.retry.Attach(host.window->hwnd(), win::AppWindow::kSaveRetryTimer);
        panel->ArmFirstTick();
        ASSERT_TRUE(PumpUntil([&] { return panel->Loaded(); }));
        // A change of the groups whose save fails.
        host.storage.failWrites = true;
        panel->NewGroup();
        ASSERT_TRUE(host.config.Unsaved());
        host.storage.failWrites = false;
    }
    void TearDown() override {
        if (panel) panel->Close();
        Pump();
    }
    bool Saved() const {
        return host.storage.writes == 1 && LoadData(win::SystemCodePage(), *host.storage.bytes).groups.size() == 2;
    }

    SavingHost host;
    win::PanelLook look = win::PanelLook::BuiltIn();
    win::WindowPtr<MainPanel> panel;
};

// Every moment the program or the system may end writes what is unsaved,
// with nothing else changed: the panel closed, the session ending, the
// timed shutdown due.
TEST_F(SaveMoments, TheClosedPanelWritesWhatIsUnsaved) {
    SendMessageW(panel->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(Saved());
    EXPECT_EQ(host.shutDowns, 1);
}

TEST_F(SaveMoments, TheEndingSessionWritesWhatIsUnsaved) {
    EXPECT_TRUE(SendMessageW(panel->hwnd(), WM_QUERYENDSESSION, 0, 0));
    EXPECT_TRUE(Saved());
    host.storage.failWrites = true;
    panel->NewGroup();
    host.storage.failWrites = false;
    SendMessageW(panel->hwnd(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(host.storage.writes, 2);
    EXPECT_FALSE(host.config.Unsaved());
}

TEST_F(SaveMoments, TheTimedShutdownWritesWhatIsUnsavedFirst) {
    host.clock = {2026, 12, 31, 23, 59, 50};
    panel->RunMainCommand(MainCommand::Shutdown);
    TimePicker* picker = panel->PanelTools().OpenPicker();
    ASSERT_TRUE(picker);
    SendMessageW(picker->HourList(), CB_SETCURSEL, 0, 0);
    SendMessageW(picker->MinuteList(), CB_SETCURSEL, 0, 0);
    SendMessageW(picker->hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(picker->OkButton()), BN_CLICKED),
                 reinterpret_cast<LPARAM>(picker->OkButton()));
    bool savedFirst = false;
    host.onExit = [&] { savedFirst = Saved(); };
    host.clock = {2027, 1, 1, 0, 0, 5};
    SendMessageW(panel->hwnd(), WM_TIMER, MainPanel::kShutdownTimer, 0);
    ASSERT_EQ(host.exits.size(), 1u);
    EXPECT_TRUE(savedFirst);
}

// The retry runs from its timer while something is unsaved, and
// stops once it is written.
TEST_F(SaveMoments, TheRetryWritesOnItsOwnAndThenStops) {
    EXPECT_TRUE(host.retry.Armed());
    EXPECT_TRUE(PumpUntil([&] { return Saved(); }, std::chrono::seconds(30)));
    EXPECT_FALSE(host.retry.Armed());
    EXPECT_EQ(host.notifier.balloons, std::vector<std::wstring>{kGroupsSaveFailedBalloon}) << "told once, at the failure";
}

// The program itself on a real file, in this process. Writes that failed at
// start (the folder took no file) are made by the retry once they can be,
// with nothing else changing; groups that another program wrote meanwhile
// are read again when the panel is summoned; what an ended process left
// half written is cleared.
TEST(App, FailedWritesAreRetriedAndGroupsWrittenElsewhereAreReadAgain) {
    ScratchDir scratch;
    const std::filesystem::path cfg = scratch / L"Mivra.cfg";
    WriteBytes(cfg, "[Config]\r\n[Data]\r\nmine=,\r\n");
    const std::filesystem::path staged = cfg.wstring() + L"." + std::to_wstring(GetCurrentProcessId()) + L".new";
    std::filesystem::create_directory(staged);
    // Left by a write of a process that ended long ago (no process has this id).
    const std::filesystem::path stale = cfg.wstring() + L".4294967292.new";
    WriteBytes(stale, "half");

    win::App app(GetModuleHandleW(nullptr), (scratch / L"Mivra.exe").wstring());
    const DWORD appThread = GetCurrentThreadId();
    bool started = false, failedAtStart = false, retried = false;
    std::thread user([&] {
        HWND panel = nullptr;
        started = WaitUntil(
            [&] {
                const auto panels = TopLevelWindowsOf(GetCurrentProcessId(), win::kMainPanelClass);
                panel = panels.empty() ? nullptr : panels.front();
                HWND items = panel ? FindWindowExW(panel, nullptr, L"MivraItemPanel", nullptr) : nullptr;
                return items && IsWindowVisible(items);
            },
            std::chrono::seconds(20));
        if (!started) {
            PostThreadMessageW(appThread, WM_QUIT, 0, 0);
            return;
        }
        failedAtStart = ReadBytes(cfg).find("Handle=") == std::string::npos;
        std::filesystem::remove(staged);
        retried = WaitUntil([&] { return ReadBytes(cfg).find("Handle=") != std::string::npos; },
                            std::chrono::seconds(30));
        WriteBytes(cfg, ReadBytes(cfg) + "theirs=,\r\n");
        SendMessageW(panel, win::kShowPanelMessage, 0, 0);
        PostMessageW(panel, WM_CLOSE, 0, 0);
    });
    app.Run();
    user.join();
    ASSERT_TRUE(started);
    EXPECT_TRUE(failedAtStart);
    EXPECT_TRUE(retried) << "the start's writes were never made";
    std::vector<std::wstring> titles;
    for (const Group& group : app.Groups()) titles.push_back(group.title);
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"mine", L"theirs"}));
    EXPECT_EQ(ReadBytes(cfg).find("Handle="), std::string::npos) << "removed at exit";
    EXPECT_FALSE(std::filesystem::exists(stale)) << "cleared at start";
}

}  // namespace
}  // namespace mivra::test
