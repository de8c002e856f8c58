// The tray icon as the shell sees it: what is added, modified and deleted,
// and what the callbacks mean.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "win/app/AppIdentity.h"
#include "win/app/Messages.h"
#include "win/app/TrayIcon.h"

namespace mivra::test {
namespace {

// One recorded notify call, with the strings copied out of the structure so that later checks read
// what was passed at the time of the call.
struct Call {
    DWORD message;
    HWND window;
    UINT id;
    UINT flags;
    std::wstring tip, info;
};
// Shared by every test and cleared in SetUp; the unattached icon in the third test also writes
// here once it is attached.
std::vector<Call> calls;

// Has the shape of Shell_NotifyIconW and always reports success, so the icon never sees a failed
// add or modify.
BOOL Record(DWORD message, PNOTIFYICONDATAW data) {
    calls.push_back({message, data->hWnd, data->uID, data->uFlags, data->szTip, data->szInfo});
    return TRUE;
}

// Only the message codes, in call order, for comparing whole sequences.
std::vector<DWORD> Messages() {
    std::vector<DWORD> messages;
    for (const Call& call : calls) messages.push_back(call.message);
    return messages;
}

class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        icon.Attach(window, LoadIconW(nullptr, IDI_APPLICATION), &Record);
    }
    // A handle no window owns; the tests only compare it with what reaches Record.
    HWND window = reinterpret_cast<HWND>(0x1234);
    win::TrayIcon icon;
};

TEST_F(TrayIconTest, AShownIconIsTheWindowsOwnAndComesBackWithTheTaskbar) {
    icon.SetShown(true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(calls[0].window, window);
    EXPECT_EQ(calls[0].id, 0u);
    EXPECT_EQ(calls[0].flags & NIF_GUID, 0u) << "no GUID: a moved copy never clashes";
    EXPECT_EQ(calls[0].tip, win::kAppTitle);
    EXPECT_EQ(icon.OnCallback(WM_LBUTTONUP), win::TrayIcon::Click::Left);
    EXPECT_EQ(icon.OnCallback(WM_RBUTTONUP), win::TrayIcon::Click::Right);
    EXPECT_EQ(icon.OnCallback(WM_MOUSEMOVE), win::TrayIcon::Click::None);

    // A shown icon is added again here (the second NIM_ADD), the balloon then modifies it
    // (calls[2]), and Remove deletes it.
    icon.TaskbarCreated();
    icon.ShowBalloon(L"note");
    icon.Remove();
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_ADD, NIM_MODIFY, NIM_DELETE}));
    EXPECT_EQ(calls[2].info, L"note");
}

TEST_F(TrayIconTest, WithoutTheOptionAnIconComesOnlyForABalloon) {
    icon.SetShown(false);
    icon.TaskbarCreated();
    EXPECT_TRUE(calls.empty()) << "nothing to add again";
    icon.ShowBalloon(L"note");
    // The icon exists only for the balloon, so a click on it means nothing.
    EXPECT_EQ(icon.OnCallback(WM_LBUTTONUP), win::TrayIcon::Click::None) << "the balloon's icon is not the tray icon";
    icon.OnCallback(NIN_BALLOONTIMEOUT);
    ASSERT_GE(calls.size(), 2u);
    // Only the last two calls are pinned: an add carrying the note, then the delete once the
    // balloon times out.
    EXPECT_EQ(calls[calls.size() - 2].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(calls[calls.size() - 2].info, L"note");
    EXPECT_EQ(calls.back().message, static_cast<DWORD>(NIM_DELETE)) << "removed when the balloon closes";
}

// What the program tells before its window exists (a configuration it cannot
// read) is shown once the window does, and a balloon's own icon stays while
// any balloon of it shows, whatever start-up decides about the tray icon.
TEST_F(TrayIconTest, EarlyBalloonsWaitForTheWindowAndKeepTheirIcon) {
    win::TrayIcon early;
    // Not yet attached: both balloons are held back and nothing reaches Record.
    early.ShowBalloon(L"first");
    early.ShowBalloon(L"second");
    EXPECT_TRUE(calls.empty());
    early.Attach(window, LoadIconW(nullptr, IDI_APPLICATION), &Record);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(calls[0].info, L"first");
    EXPECT_EQ(calls[1].message, static_cast<DWORD>(NIM_MODIFY)) << "the first balloon is not taken away";
    EXPECT_EQ(calls[1].info, L"second");

    early.SetShown(false);  // start-up settles with the option off
    // The second balloon still shows, so the hide of the first one deletes nothing.
    early.OnCallback(NIN_BALLOONHIDE);  // the first one makes way
    EXPECT_EQ(calls.size(), 2u) << "removed while a balloon still shows";
    early.OnCallback(NIN_BALLOONTIMEOUT);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.back().message, static_cast<DWORD>(NIM_DELETE));
}

TEST_F(TrayIconTest, ALongListIsShownAsItsFirstNamesAndACount) {
    // A heading followed by 50 paths; the balloon is expected to keep the heading and the first
    // paths and to end with the count 50.
    std::wstring text = L"以下文件未添加：";
    for (int i = 0; i < 50; ++i) text += L"\r\nC:\\Tools\\程序" + std::to_wstring(i) + L".exe";
    icon.ShowBalloon(text);
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(calls.back().info.starts_with(L"以下文件未添加：\r\nC:\\Tools\\程序0.exe\r\n"));
    EXPECT_TRUE(calls.back().info.ends_with(L"共 50 项")) << calls.back().info;
}

}  // namespace
}  // namespace mivra::test
