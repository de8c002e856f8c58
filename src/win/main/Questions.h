#pragma once
// The program's message boxes and questions. Each belongs to the window that
// asks it: that window is disabled while the box is up, and the box stands
// above it even when it is topmost. While a box runs, messages still arrive
// (the tray, the hotkey, the program's other windows): whoever would close,
// replace or re-fill a window asks RefuseWhileOpen first, so that no command
// pulls the ground from under a question that is waiting for its answer.

#include <windows.h>

#include <functional>
#include <string_view>
#include <vector>

namespace mivra::win {

class Questions {
public:
    // Shows the box and returns the button pressed (0 when no box could be shown).
    using Box = std::function<int(HWND owner, std::wstring_view text, UINT style)>;

    // The system's message box, captioned with the application title.
    Questions();
    explicit Questions(Box box) : box_(std::move(box)) {}
    Questions(const Questions&) = delete;
    Questions& operator=(const Questions&) = delete;

    // A box owned by `owner` (none when null); the button pressed, 0 when
    // the box failed. Only IDOK and IDYES are ever an agreement.
    int Ask(HWND owner, std::wstring_view text, UINT style);
    // Whether a box of the program is on the screen.
    bool Open() const { return !owners_.empty(); }
    // While a box is open: brings it to the front and returns true, and the
    // caller leaves its command undone.
    bool RefuseWhileOpen();

private:
    Box box_;
    std::vector<HWND> owners_;  // of the open boxes, the innermost last
};

}  // namespace mivra::win
