/*
 * Opens the benchmark's named events and its shared tick block once, then, message by message,
 * sets each event when the panel reaches that state. The group event comes first and icons only
 * after it. The shown and shadowed pair waits until both are closed, and Taken arms it again each
 * time the panel is seen hidden.
 */
#include "win/app/BenchSignals.h"

#include <string>

#include "win/main/MainPanel.h"

namespace mivra::win {
namespace {

// The name the benchmark gave, or an empty one.
std::wstring SignalsName() {
    wchar_t buffer[128] = {};
    const DWORD n = GetEnvironmentVariableW(L"MIVRA_BENCH_SIGNALS", buffer, 128);
    // A name of 128 characters or more makes GetEnvironmentVariableW return the size it needs
    // instead of copying, so such a name counts as none.
    return n > 0 && n < 128 ? std::wstring(buffer) : std::wstring();
}

HANDLE OpenNamedEvent(const std::wstring& name) { return OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str()); }

}  // namespace

BenchSignals::BenchSignals() {
    const std::wstring name = SignalsName();
    if (name.empty()) return;
    group_.reset(OpenNamedEvent(name + L".group"));
    icons_.reset(OpenNamedEvent(name + L".icons"));
    shown_.reset(OpenNamedEvent(name + L".shown"));
    shadowed_.reset(OpenNamedEvent(name + L".shadowed"));
    ticksBlock_.reset(OpenFileMappingW(FILE_MAP_WRITE, FALSE, (name + L".ticks").c_str()));
    if (ticksBlock_) ticksView_.reset(MapViewOfFile(ticksBlock_.get(), FILE_MAP_WRITE, 0, 0, sizeof(BenchTimerTicks)));
    ticks_ = static_cast<BenchTimerTicks*>(ticksView_.get());
    if (ticks_) InterlockedExchange(&ticks_->attached, 1);
}

void BenchSignals::Settled() {
    const std::wstring name = SignalsName();
    if (name.empty()) return;
    if (const UniqueHandle settled(OpenNamedEvent(name + L".settled")); settled) SetEvent(settled.get());
}

void BenchSignals::Taken(const MSG& msg, const MainPanel* panel) {
    if (ticks_) ticks_->Count(msg);
    if (shown_ && panel && !IsWindowVisible(panel->hwnd())) {
        showing_ = true;
        shadowing_ = false;
    }
}

void BenchSignals::Check(const MainPanel* panel) {
    if ((!group_ && !icons_ && !shown_) || !panel) return;
    if (group_ && panel->GroupPainted(false)) {
        SetEvent(group_.get());
        // Resetting closes the handle, so each of these events is set at most once per run and
        // later checks pass over it.
        group_.reset();
    }
    if (icons_ && !group_ && panel->GroupPainted(true)) {
        SetEvent(icons_.get());
        icons_.reset();
    }
    if (!shown_ || group_ || icons_) return;
    // Summoned, the panel is painted first and its shadow shown after it.
    // Asking whether anything is left to paint costs trips to the window
    // system: only while the answer is awaited.
    if (showing_ && IsWindowVisible(panel->hwnd()) && panel->GroupPainted(true)) {
        showing_ = false;
        shadowing_ = true;
        SetEvent(shown_.get());
    }
    const HWND shadow = panel->Shadow();
    // shadowing_ is set only together with "shown", so the shadow is reported at most once per
    // showing. Without a shadowed event the cycle still ends here.
    if (shadowing_ && shadow && IsWindowVisible(shadow)) {
        shadowing_ = false;
        if (shadowed_) SetEvent(shadowed_.get());
    }
}

}  // namespace mivra::win
