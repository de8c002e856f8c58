#pragma once
// The panel registered as an application bar: the shell then tells it
// (message 1026) when a full-screen program appears and goes away. It
// takes no screen space. Removed again when this object goes.

#include <windows.h>
#include <shellapi.h>

namespace mivra::win {

class AppBar {
public:
    // What talks to the shell: SHAppBarMessage, or a recorder in tests.
    using MessageFunction = UINT_PTR (*)(DWORD message, PAPPBARDATA data);

    explicit AppBar(MessageFunction message = &SHAppBarMessage) : message_(message) {}
    ~AppBar() { Remove(); }
    AppBar(const AppBar&) = delete;
    AppBar& operator=(const AppBar&) = delete;

    void Register(HWND window, UINT callbackMessage);
    void Remove();
    // The taskbar was made again (Explorer restarted): the new one knows
    // nothing of us, and is told again.
    void TaskbarCreated();

private:
    MessageFunction message_;
    APPBARDATA data_{};
    bool registered_ = false;
};

}  // namespace mivra::win
