/*
 * Ties a window timer to the configuration's unsaved state. The unsaved-changed callback arms or
 * kills the timer, and each tick retries the save without waiting. The destructor clears the
 * callback so that it never calls this object.
 */
#include "win/config/SaveRetry.h"

namespace mivra::win {

SaveRetry::SaveRetry(Configuration& config) : config_(config) {
    config_.OnUnsavedChanged([this](bool unsaved) { Arm(unsaved); });
}

SaveRetry::~SaveRetry() {
    Detach();
    config_.OnUnsavedChanged(nullptr);
}

void SaveRetry::Attach(HWND window, UINT_PTR timerId) {
    Detach();
    window_ = window;
    timerId_ = timerId;
    Arm(config_.Unsaved());
}

void SaveRetry::Detach() {
    if (armed_ && window_) KillTimer(window_, timerId_);
    armed_ = false;
    window_ = nullptr;
}

void SaveRetry::OnTimer() { config_.SaveUnsaved(Patience::DoNotWait); }

void SaveRetry::Arm(bool unsaved) {
    // Comparing with armed_ avoids setting or killing the timer twice. With no window attached,
    // nothing is armed.
    if (!window_ || unsaved == armed_) return;
    armed_ = unsaved;
    if (unsaved)
        SetTimer(window_, timerId_, kRetryMs, nullptr);
    else
        KillTimer(window_, timerId_);
}

}  // namespace mivra::win
