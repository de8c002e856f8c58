#include "MessagePump.h"

namespace mivra::test {
namespace {

// Handles what is waiting; `handled` sees each message after it is handled.
void HandleWaiting(const std::function<void(const MSG&)>& handled) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if (handled) handled(msg);
    }
}

}  // namespace

void HandleWaitingMessages() { HandleWaiting(nullptr); }

void Pump() {
    for (int round = 0; round < 5; ++round) {
        HandleWaitingMessages();
        // Lets other threads (the window manager's, Wine's) post what follows.
        Sleep(5);
    }
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (true) {
        Pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
    }
}

bool PumpTimerTicks(HWND window, UINT_PTR timer, int ticks, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    int seen = 0;
    const auto count = [&](const MSG& msg) {
        if (msg.message == WM_TIMER && msg.hwnd == window && msg.wParam == timer) ++seen;
    };
    HandleWaiting(count);
    while (seen < ticks) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // Wakes for the next message, the ticks among them.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
        HandleWaiting(count);
    }
    return true;
}

}  // namespace mivra::test
