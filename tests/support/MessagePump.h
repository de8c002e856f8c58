#pragma once
// Handling this thread's messages in tests and benchmarks, as the program's
// message loop would.

#include <windows.h>

#include <chrono>
#include <functional>

namespace mivra::test {

// Handles what is waiting, as the message loop would, without waiting itself.
void HandleWaitingMessages();

// Handles every message that is waiting, a few rounds, so that messages
// posted while handling are handled too.
void Pump();

// Handles messages until `done` holds; false if it still does not after `timeout`.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Handles messages until the timer `timer` of `window` has ticked `ticks`
// times; false if it has not after `timeout`. A test that asserts that a
// periodic step changed nothing first makes sure the step ran.
bool PumpTimerTicks(HWND window, UINT_PTR timer, int ticks,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace mivra::test
