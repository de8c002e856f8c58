#pragma once
// Changes whose write failed are tried again from a timer of the panel's,
// every few seconds while something is unsaved, and never otherwise. The
// tries do not wait for a file that another program holds: the panel's
// thread never sleeps for them.

#include <windows.h>

#include "core/config/Configuration.h"

namespace mivra::win {

class SaveRetry {
public:
    explicit SaveRetry(Configuration& config);
    ~SaveRetry();
    SaveRetry(const SaveRetry&) = delete;
    SaveRetry& operator=(const SaveRetry&) = delete;

    // `window`'s timer `timerId` is the retry's; it runs while anything is unsaved.
    void Attach(HWND window, UINT_PTR timerId);
    void Detach();
    // The timer ticked.
    void OnTimer();
    bool Armed() const { return armed_; }

    static constexpr UINT kRetryMs = 3000;

private:
    void Arm(bool unsaved);

    Configuration& config_;
    HWND window_ = nullptr;
    UINT_PTR timerId_ = 0;
    bool armed_ = false;
};

}  // namespace mivra::win
