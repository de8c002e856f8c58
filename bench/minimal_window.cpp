// The baseline of the start-up and summoning benchmarks: the least a Win32
// program does to put one painted window on the screen and to show it again
// when asked. It registers a class, shows the window, paints it at once and
// says so as Mivra does, through what the benchmark made under the name in
// MIVRA_BENCH_SIGNALS, opened once at the start and kept open:
// "<name>.group" and "<name>.settled" once its window has nothing left to
// paint, "<name>.shown" after every paint; a posted WM_HOTKEY hides a shown
// window and shows a hidden one; its loop counts timer ticks into
// "<name>.ticks" as Mivra's does (it has no timers of its own). The window
// is topmost, as Mivra's panel is by default.
#include <windows.h>

#include <string>

#include "win/app/BenchTimerTicks.h"

namespace {

constexpr wchar_t kClassName[] = L"MivraBenchMinimalWindow";

// The events it sets, open for its whole run; the window keeps them in its
// user data.
struct Events {
    HANDLE group = nullptr, settled = nullptr, shown = nullptr;
};

void Set(HANDLE event) {
    if (event) SetEvent(event);
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    switch (message) {
    case WM_PAINT: {
        const Events& events = *reinterpret_cast<const Events*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        FillRect(dc, &ps.rcPaint, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        TextOutW(dc, 10, 10, L"painted", 7);
        EndPaint(hwnd, &ps);
        // Wine puts the picture on the screen when the thread next looks at
        // an empty queue: looked at now, it is there before anyone is told.
        MSG next;
        PeekMessageW(&next, nullptr, 0, 0, PM_NOREMOVE);
        Set(events.group);
        Set(events.settled);
        Set(events.shown);
        return 0;
    }
    case WM_HOTKEY:
        if (IsWindowVisible(hwnd)) {
            ShowWindow(hwnd, SW_HIDE);
        } else {
            ShowWindow(hwnd, SW_SHOW);
            SetForegroundWindow(hwnd);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = Procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc)) return 1;
    Events events;
    mivra::win::BenchTimerTicks* ticks = nullptr;
    wchar_t buffer[128] = {};
    const DWORD n = GetEnvironmentVariableW(L"MIVRA_BENCH_SIGNALS", buffer, 128);
    if (n > 0 && n < 128) {
        const std::wstring name = buffer;
        const auto open = [&](const wchar_t* which) {
            return OpenEventW(EVENT_MODIFY_STATE, FALSE, (name + which).c_str());
        };
        events = {open(L".group"), open(L".settled"), open(L".shown")};
        if (HANDLE block = OpenFileMappingW(FILE_MAP_WRITE, FALSE, (name + L".ticks").c_str()))
            ticks = static_cast<mivra::win::BenchTimerTicks*>(MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, 0));
        if (ticks) InterlockedExchange(&ticks->attached, 1);
    }
    HWND hwnd = CreateWindowExW(WS_EX_APPWINDOW | WS_EX_TOPMOST, kClassName, L"Minimal", WS_POPUP, 100, 100, 354,
                                400, nullptr, nullptr, instance, &events);
    if (!hwnd) return 1;

    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (ticks) ticks->Count(msg);
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
