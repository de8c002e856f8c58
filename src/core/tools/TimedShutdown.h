#pragma once
// The timed shutdown's rules: the hours and minutes it offers, its texts,
// and when it warns and when it acts. The main panel's 15-second timer asks
// `Check` and carries out what it answers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/Backups.h"

namespace mivra {

// A reading of the local clock.
using LocalTime = CalendarTime;

// A time of day to shut down at.
struct ClockTime {
    int hour = 0, minute = 0;
    bool operator==(const ClockTime&) const = default;
};

// "00".."23", and "00".."55" in steps of five: the lists of the window.
std::vector<std::wstring> ShutdownHours();
std::vector<std::wstring> ShutdownMinutes();
// "HH:MM"; the parse of the two list texts, nullopt for anything else.
std::wstring ClockText(ClockTime at);
std::optional<ClockTime> ParseClockTime(std::wstring_view hour, std::wstring_view minute);

std::wstring ShutdownArmedBalloon(ClockTime at);
inline constexpr std::wstring_view kShutdownWarningBalloon =
    L"系统将在 1 分钟后自动关机。可在主菜单“更多工具”中取消。";
inline constexpr unsigned kShutdownCheckMs = 15000;
// The schedule is disarmed after either: the user arms it again if wanted.
inline constexpr std::wstring_view kShutdownRefusedBalloon = L"系统拒绝了关机请求，已取消自动关机计划。";
inline constexpr std::wstring_view kShutdownVetoedBalloon =
    L"系统没有关机，可能被其他程序阻止，已取消自动关机计划。";

// What a check asks for. Vetoed: the system was asked a minute ago and the
// program still runs (another program said no); the schedule is disarmed.
enum class ShutdownStep { Wait, Warn, ShutDown, Vetoed };

// The armed time as a moment of the local clock: the next one that matches,
// today or tomorrow. The warning comes in the minute before it, and the
// shutdown only after the warning, within the armed minute. The system is
// asked once; a refusal (the caller Cancels) or a veto ends the schedule
// rather than moving it to the next day.
class ShutdownSchedule {
public:
    // Arms `at`; a time of day that has begun already (this very minute too)
    // comes tomorrow.
    void Arm(ClockTime at, const LocalTime& now);
    void Cancel() {
        armed_.reset();
        requestedAt_.reset();
    }
    bool Armed() const { return armed_.has_value(); }
    // The armed time; meaningful only while armed.
    ClockTime At() const { return armed_.value_or(ClockTime{}); }

    // What to do at a check. After ShutDown the checks wait for the system;
    // one that comes a minute or more later answers Vetoed and disarms.
    ShutdownStep Check(const LocalTime& now);

private:
    // The next moment > `now` (seconds of the local clock) at the armed time of day.
    long long NextAfter(long long now) const;

    std::optional<ClockTime> armed_;
    long long target_ = 0;  // seconds of the local clock
    bool warned_ = false;
    std::optional<long long> requestedAt_;  // when ShutDown was answered
};

// Seconds of the local clock since 1970-01-01 00:00 (no time zone: the
// arithmetic of the wall clock, days of the proleptic Gregorian calendar).
long long LocalSeconds(const LocalTime& time);

}  // namespace mivra
