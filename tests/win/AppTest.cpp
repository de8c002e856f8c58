// The application object around the panel: how it ends when start-up fails
// after the panel exists, and what an escaping exception turns into.

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/App.h"
#include "app/StartFailure.h"
#include "base/GdiLog.h"
#include "support/TestSupport.h"

namespace mivra::test {
namespace {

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

}  // namespace
}  // namespace mivra::test
