#pragma once
// The timed shutdown's time picker: an hour and a minute list and "确定",
// which hands the chosen time to the program and closes the window.

#include <windows.h>

#include "win/tools/ToolHost.h"
#include "win/tools/ToolWindowFrame.h"

namespace mivra::win {

class TimePicker final : public ToolWindowFrame<TimePicker> {
public:
    TimePicker(HINSTANCE instance, ToolHost& host) : instance_(instance), host_(host) {}

    // Shows the picker in front; false when it could not be made.
    bool Open(HICON icon);
    // Closes the window (nothing to save).
    bool Unload();

    HWND HourList() const { return hours_; }
    HWND MinuteList() const { return minutes_; }
    HWND OkButton() const { return ok_; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class ToolWindowFrame<TimePicker>;
    void CreateControls();
    void Layout();
    HWND FirstControl() const { return hours_; }
    void OnOk();

    HINSTANCE instance_;
    ToolHost& host_;
    HWND hours_ = nullptr, minutes_ = nullptr, colon_ = nullptr, ok_ = nullptr;
};

}  // namespace mivra::win
