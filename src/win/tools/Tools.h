#pragma once
// The main panel's tools: the one tool window (memo, hosts editor, time
// picker) at a time, the elevated hosts jobs it started until they end, and
// the timed shutdown with its 15-second check on the panel's timer. The
// panel hands it the menu's commands, its timer ticks, the end of the
// session and the hosts jobs' ends (kHostsJobEndedMessage).

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/tools/TimedShutdown.h"
#include "win/base/Window.h"
#include "win/tools/ToolsHost.h"
#include "win/tools/TextToolWindow.h"
#include "win/tools/TimePicker.h"

namespace mivra::win {

class Tools final : private ToolHost {
public:
    // `beforeShutdown` runs right before the timed shutdown asks the system
    // to shut down (the panel stores what it has pending).
    Tools(HINSTANCE instance, ToolsHost& host, std::function<void()> beforeShutdown);
    ~Tools();
    Tools(const Tools&) = delete;
    Tools& operator=(const Tools&) = delete;

    // The panel whose icon the window takes and whose timer `timerId` checks the shutdown time.
    void Attach(HWND panel, UINT_PTR timerId);

    // Closes the open tool (saving it) and opens `mode`; when the user goes
    // back to the open one instead, that one stays and nothing opens.
    // Refused while a question of the program is open. The hosts editor
    // offers a staged copy that was never installed before the system's file.
    void Open(ToolMode mode);
    // Closes the open tool, saving it; false when the user chose to stay.
    bool Close();
    // The menu entry "自动关机": the time picker, or the armed shutdown cancelled.
    void ShutdownCommand();
    // "HH:MM" of the armed shutdown, empty when none: the menu's caption.
    std::wstring ShutdownAt() const;
    void OnTimer(UINT_PTR id);
    // The panel goes: the memo or the hosts editor's staged copy is written
    // as the code page holds it (no one is left to ask), the window closes,
    // the armed shutdown ends and the hosts jobs are no longer waited for.
    void CloseQuietly();
    // The session ends: the memo or the staged copy is written now, no
    // questions, nothing elevated (the window also does this itself on the
    // session's messages).
    void SessionEnding();
    // A hosts job's end, posted from the pool thread that saw it: a failure is told.
    void OnHostsJobEnded(WPARAM id);
    // Whether a hosts job started here has not been heard from yet.
    bool HostsJobPending() const { return !hostsJobs_.empty(); }

    // The message loop's look at a message first: the time picker's keys
    // (Tab, Enter, Escape) work as in a dialog. Whether it was handled.
    bool PreviewMessage(const MSG& msg);

    // The open tool window: the memo or the hosts editor, or the time
    // picker; nullptr when none.
    TextToolWindow* OpenText() const { return text_ && text_->hwnd() ? text_.get() : nullptr; }
    TimePicker* OpenPicker() const { return picker_ && picker_->hwnd() ? picker_.get() : nullptr; }
    // The window of whichever is open; nullptr when none.
    HWND OpenWindow() const;

private:
    const AnsiCodePage& CodePage() override { return host_.CodePage(); }
    int ShowMessage(std::wstring_view text, UINT style) override;
    unsigned long StartHostsJob(std::string_view stagedBytes) override;
    void ShutdownTimeChosen(ClockTime at) override;
    void CheckShutdown();
    // The shutdown unarmed, the timer stopped, and `told` in a balloon.
    void Disarm(std::wstring_view told);
    // Whether the hosts editor starts from the staged copy `staged` (asked
    // when it differs from the system's file `system`); nullopt when a file
    // could not be read (the user was told).
    std::optional<bool> OfferStagedHosts(const std::wstring& system, const std::wstring& staged);
    std::wstring ProgramDir() const;

    HINSTANCE instance_;
    ToolsHost& host_;
    std::function<void()> beforeShutdown_;
    HWND panel_ = nullptr;
    UINT_PTR timerId_ = 0;
    bool gone_ = false;  // CloseQuietly ran: the panel is going
    // At most one of the two is open.
    WindowPtr<TextToolWindow> text_;
    WindowPtr<TimePicker> picker_;
    ShutdownSchedule schedule_;
    std::vector<std::unique_ptr<ProcessWatch>> hostsJobs_;
    WPARAM lastHostsJob_ = 0;
};

}  // namespace mivra::win
