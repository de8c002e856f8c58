/*
 * Tracks whether ABM_NEW accepted this window, so that Remove and TaskbarCreated talk to the shell
 * only about a registration it actually holds.
 */
#include "win/app/AppBar.h"

namespace mivra::win {

void AppBar::Register(HWND window, UINT callbackMessage) {
    // A repeated Register first drops the earlier registration.
    Remove();
    data_ = {};
    data_.cbSize = sizeof data_;
    data_.hWnd = window;
    data_.uCallbackMessage = callbackMessage;
    registered_ = message_(ABM_NEW, &data_) != 0;
}

void AppBar::Remove() {
    if (!registered_) return;
    message_(ABM_REMOVE, &data_);
    registered_ = false;
}

void AppBar::TaskbarCreated() {
    if (!registered_) return;
    registered_ = message_(ABM_NEW, &data_) != 0;
}

}  // namespace mivra::win
