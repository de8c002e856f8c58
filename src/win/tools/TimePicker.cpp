/*
 * Shows the timed shutdown's time picker: an hour list and a minute list filled from ShutdownHours
 * and ShutdownMinutes, a colon between them and a default 确定 button. Open first makes the frame
 * hidden through CreateFrame, then creates the controls, and only then calls ShowInFront, which
 * lays them out and focuses the hour list. HandleMessage lets the frame's messages go first (size,
 * focus, close box, Escape). A button click reaches OnOk, which parses the two lists' text, gives
 * the time to the host and closes the window.
 */
#include "win/tools/TimePicker.h"

#include <algorithm>
#include <string>
#include <vector>

#include "win/base/Controls.h"

namespace mivra::win {
namespace {

constexpr wchar_t kTimePickerClass[] = L"MivraTimePicker";
// What Enter sends through the dialog keys.
constexpr int kOkId = IDOK;

// Adds the entries in their given order and selects the first, so each list shows a value from the
// start and OnOk always has text to parse; an empty vector leaves nothing selected.
void FillList(HWND list, const std::vector<std::wstring>& entries) {
    for (const std::wstring& entry : entries) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    SendMessageW(list, CB_SETCURSEL, 0, 0);
}

}  // namespace

bool TimePicker::Open(HICON icon) {
    if (!CreateFrame(instance_, kTimePickerClass, ToolMode::Shutdown,
                     WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, icon))
        return false;
    CreateControls();
    ShowInFront();
    return true;
}

void TimePicker::CreateControls() {
    // Every control is a visible child of the picker and takes the frame's UI font; only the
    // button gets an id, the one the command check looks for.
    const auto make = [&](const wchar_t* className, const wchar_t* text, DWORD style, int id = 0) {
        return CreateControl(instance_, hwnd(), {className, text, WS_VISIBLE | style, id}, Font());
    };
    hours_ = make(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    colon_ = make(L"STATIC", L"：", SS_CENTER);
    minutes_ = make(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    ok_ = make(L"BUTTON", L"确定", BS_DEFPUSHBUTTON | WS_TABSTOP, kOkId);
    FillList(hours_, ShutdownHours());
    FillList(minutes_, ShutdownMinutes());
}

// The picker in the middle: hour, colon, minute; the button below.
void TimePicker::Layout() {
    RECT client{};
    GetClientRect(hwnd(), &client);
    const int listWidth = 56, colonWidth = 16, row = 24;
    // Centres the 128-pixel row of hour, colon and minute: for a client 300 wide, (300 - 128) / 2
    // = 86; a client narrower than 128 clamps to 0 instead of going off the left edge.
    const int left = std::max(0, static_cast<int>(client.right) - (2 * listWidth + colonWidth)) / 2;
    // The block is two rows plus a 14-pixel gap, 62 high, and is centred vertically the same way.
    const int top = std::max(0, static_cast<int>(client.bottom) - (2 * row + 14)) / 2;
    // The 240 height includes the dropped-down list of a drop-down combo box, not only the row it
    // shows.
    MoveWindow(hours_, left, top, listWidth, 240, TRUE);
    MoveWindow(colon_, left + listWidth, top + 3, colonWidth, row - 4, TRUE);
    MoveWindow(minutes_, left + listWidth + colonWidth, top, listWidth, 240, TRUE);
    // The 72-wide button is centred on the client rather than on the lists, one row and the
    // 14-pixel gap below them.
    MoveWindow(ok_, (client.right - 72) / 2, top + row + 14, 72, row + 2, TRUE);
}

bool TimePicker::Unload() {
    // Nothing is saved, so closing never fails; with no window it simply returns true.
    if (hwnd()) DestroyWindow(hwnd());
    return true;
}

void TimePicker::OnOk() {
    const auto at = ParseClockTime(WindowText(hours_), WindowText(minutes_));
    // A time that does not parse leaves the picker open and tells the host nothing.
    if (!at) return;
    host_.ShutdownTimeChosen(*at);
    Unload();
}

LRESULT TimePicker::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleFrameMessage(message, wParam)) return 0;
    if (message == WM_COMMAND && LOWORD(wParam) == kOkId && HIWORD(wParam) == BN_CLICKED) {
        OnOk();
        return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace mivra::win
