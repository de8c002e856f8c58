// The panel as an application bar, as the shell sees it.

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "win/app/AppBar.h"

namespace mivra::test {
namespace {

std::vector<DWORD> messages;

UINT_PTR Record(DWORD message, PAPPBARDATA data) {
    EXPECT_EQ(data->hWnd, reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(data->uCallbackMessage, 1026u);
    messages.push_back(message);
    return TRUE;
}

TEST(AppBar, ANewTaskbarIsToldOfTheBarAgain) {
    messages.clear();
    {
        win::AppBar bar(&Record);
        bar.TaskbarCreated();
        EXPECT_TRUE(messages.empty()) << "a bar never registered stays so";
        bar.Register(reinterpret_cast<HWND>(0x1234), 1026);
        // Explorer restarted: the old registration went with the old taskbar.
        bar.TaskbarCreated();
        EXPECT_EQ(messages, (std::vector<DWORD>{ABM_NEW, ABM_NEW}));
    }
    EXPECT_EQ(messages, (std::vector<DWORD>{ABM_NEW, ABM_NEW, ABM_REMOVE})) << "removed once when it goes";
}

}  // namespace
}  // namespace mivra::test
