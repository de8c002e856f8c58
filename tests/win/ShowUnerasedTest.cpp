// A panel shown again is painted whole with its children in one picture:
// showing it must not erase it and each child first, yet it must be told it
// is shown, come up active and still have everything left to paint.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "win/base/ComposedPaint.h"

namespace mivra::test {
namespace {

LRESULT CALLBACK Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* said = reinterpret_cast<std::vector<UINT>*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        said->push_back(message);
    return DefWindowProcW(window, message, wParam, lParam);
}

bool Said(const std::vector<UINT>& said, UINT message) { return std::ranges::find(said, message) != said.end(); }

TEST(ShowUnerased, ShowsAndActivatesAHiddenWindowWithoutErasingItOrItsChildren) {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = Recording;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MivraTestRecording";
    RegisterClassExW(&wc);
    HWND top = CreateWindowExW(WS_EX_APPWINDOW, wc.lpszClassName, L"", WS_POPUP | WS_CLIPCHILDREN, 50, 50, 200, 150,
                               nullptr, nullptr, wc.hInstance, nullptr);
    HWND child = CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, 40, 200, 110, top, nullptr,
                                 wc.hInstance, nullptr);
    ASSERT_TRUE(top && child);
    std::vector<UINT> topSaid, childSaid;
    SetWindowLongPtrW(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&topSaid));
    SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&childSaid));

    win::ShowUnerased(top);

    EXPECT_TRUE(IsWindowVisible(top));
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_TRUE(Said(topSaid, WM_SHOWWINDOW));
    for (const auto* said : {&topSaid, &childSaid}) {
        EXPECT_FALSE(Said(*said, WM_ERASEBKGND));
        EXPECT_FALSE(Said(*said, WM_NCPAINT));
    }
    EXPECT_TRUE(GetUpdateRect(top, nullptr, FALSE));
    EXPECT_TRUE(GetUpdateRect(child, nullptr, FALSE));

    // Shown already, it is only brought up, as ShowWindow would.
    topSaid.clear();
    win::ShowUnerased(top);
    EXPECT_FALSE(Said(topSaid, WM_SHOWWINDOW));
    EXPECT_TRUE(IsWindowVisible(top));
    DestroyWindow(top);
}

}  // namespace
}  // namespace mivra::test
