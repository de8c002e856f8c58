// Registering the panel's hotkey from its stored text.

#include <gtest/gtest.h>
#include <windows.h>

#include "win/app/HotKey.h"

namespace mivra::test {
namespace {

// A small hidden popup window, only there to own a hotkey; no window class of its own is needed.
HWND MakeWindow() {
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

TEST(HotKey, OnlyAFreeCombinationThatTypesNothingIsRegistered) {
    HWND mine = MakeWindow(), other = MakeWindow();
    ASSERT_TRUE(mine && other);
    win::HotKey hotKey;
    EXPECT_TRUE(hotKey.Register(mine, L"Ctrl+Alt+F9"));
    EXPECT_TRUE(hotKey.Registered());

    win::HotKey another;
    // While the first window holds Ctrl+Alt+F9, the same text from a second window fails.
    EXPECT_FALSE(another.Register(other, L"Ctrl+Alt+F9")) << "held by another window";
    EXPECT_FALSE(another.Register(other, L"Shift+A")) << "would take a typed character";
    EXPECT_FALSE(another.Register(other, L"Alt+F1x")) << "no combination";

    // Once unregistered, the same combination is free for the other window.
    hotKey.Unregister();
    EXPECT_TRUE(another.Register(other, L"Ctrl+Alt+F9")) << "free again";
    DestroyWindow(mine);
    DestroyWindow(other);
}

}  // namespace
}  // namespace mivra::test
