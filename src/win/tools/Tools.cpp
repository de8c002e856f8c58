/*
 * Keeps one tool window at a time, either a text window or the time picker, and owns the timed
 * shutdown and the elevated hosts jobs. Open first closes the current tool through its own Unload,
 * which may refuse. It then builds the file paths beside the program and, for the hosts editor,
 * asks about a copy left staged there. Tools serves as the windows' ToolHost, passing questions,
 * balloons and the elevated start on to the program's host. A timer on the attached panel drives
 * CheckShutdown, and hosts jobs that end come back as a panel message matched by id.
 */
#include "win/tools/Tools.h"

#include <algorithm>

#include "core/app/FileLocations.h"
#include "core/menus/MainMenuModel.h"
#include "core/paths/PortablePath.h"
#include "win/app/Messages.h"
#include "win/tools/HostsJob.h"

namespace mivra::win {

Tools::Tools(HINSTANCE instance, ToolsHost& host, std::function<void()> beforeShutdown)
    : instance_(instance), host_(host), beforeShutdown_(std::move(beforeShutdown)) {}

// Destruction acts like the session ending: the text is saved quietly, and the timer and job
// watches stop.
Tools::~Tools() { CloseQuietly(); }

HWND Tools::OpenWindow() const {
    if (const TextToolWindow* text = OpenText()) return text->hwnd();
    if (const TimePicker* picker = OpenPicker()) return picker->hwnd();
    return nullptr;
}

void Tools::CloseQuietly() {
    // gone_ lets an Open that is still waiting on the staged-copy question see that the panel has
    // gone.
    gone_ = true;
    if (OpenText()) text_->SaveQuietly();
    text_.reset();
    picker_.reset();
    schedule_.Cancel();
    if (panel_) KillTimer(panel_, timerId_);
    panel_ = nullptr;
    hostsJobs_.clear();
}

void Tools::Attach(HWND panel, UINT_PTR timerId) {
    panel_ = panel;
    timerId_ = timerId;
}

std::wstring Tools::ProgramDir() const {
    return FileLocations::ForExecutable(host_.ProgramFile()).programDir;
}

bool Tools::Close() {
    // The text window may stay when its user goes back to it; then nothing is closed, and the
    // false result stops the next tool from opening.
    if (OpenText() && !text_->Unload()) return false;
    text_.reset();
    picker_.reset();
    return true;
}

void Tools::Open(ToolMode mode) {
    // The open window's own save question may be the one waiting: the
    // window must outlive it.
    if (host_.Asking().RefuseWhileOpen() || !Close()) return;
    const std::wstring dir = ProgramDir();
    std::wstring read, written;
    bool showStaged = false;
    if (mode == ToolMode::Memo) written = CleanPath(dir + L"\\" + std::wstring(kMemoFileName));
    if (mode == ToolMode::HostsEditor) {
        read = host_.Shell().HostsFile();
        written = CleanPath(dir + L"\\" + std::wstring(kStagedHostsFileName));
        // nullopt, from a refused file or a closed question, stops the opening; false starts the
        // editor from the system's file.
        const std::optional<bool> offered = OfferStagedHosts(read, written);
        // The panel may have gone while the question waited.
        if (!offered || gone_) return;
        showStaged = *offered;
    }
    // The windows take the panel's class icon; with no panel attached they get none.
    const HICON icon = panel_ ? reinterpret_cast<HICON>(GetClassLongPtrW(panel_, GCLP_HICON)) : nullptr;
    if (mode == ToolMode::Shutdown) {
        picker_ = MakeWindow<TimePicker>(instance_, static_cast<ToolHost&>(*this));
        // A failed Open leaves no window, so the pointer is dropped as well.
        if (!picker_->Open(icon)) picker_.reset();
        return;
    }
    text_ = MakeWindow<TextToolWindow>(instance_, static_cast<ToolHost&>(*this), mode, std::move(read),
                                       std::move(written), showStaged);
    if (!text_->Open(icon)) text_.reset();
}

std::optional<bool> Tools::OfferStagedHosts(const std::wstring& system, const std::wstring& staged) {
    ToolHost& self = *this;
    const ToolFile left = ReadToolFile(self, staged);
    // A staged copy that exists but cannot be read stops the hosts editor from opening, since
    // nothing may be written over it.
    if (left.state == ToolFile::State::Refused) return std::nullopt;
    if (left.state == ToolFile::State::Missing) return false;
    const ToolFile current = ReadToolFile(self, system);
    if (current.state == ToolFile::State::Refused) return std::nullopt;
    // A copy the job installed but could not delete offers nothing.
    if (current.bytes == left.bytes) return false;
    const int answer = ShowMessage(kStagedHostsQuestion, MB_OKCANCEL | MB_ICONINFORMATION);
    // IDYES counts as consent as well as IDOK, whatever the asking service returns for this style.
    return answer == IDOK || answer == IDYES;
}

bool Tools::PreviewMessage(const MSG& msg) {
    // Not the memo's: its box takes Tab and Enter as text.
    const TimePicker* picker = OpenPicker();
    if (!picker) return false;
    // Only messages for the picker or its controls go through the dialog keys, so Tab moves
    // between the lists and Enter presses 确定.
    if (msg.hwnd != picker->hwnd() && !IsChild(picker->hwnd(), msg.hwnd)) return false;
    // IsDialogMessage only reads the message, whatever its signature says.
    return IsDialogMessageW(picker->hwnd(), const_cast<MSG*>(&msg)) != FALSE;
}

void Tools::ShutdownCommand() {
    // The same command arms and disarms: with a shutdown armed it cancels it instead of opening
    // the picker.
    if (!schedule_.Armed()) return Open(ToolMode::Shutdown);
    Disarm(kShutdownCancelledBalloon);
}

void Tools::Disarm(std::wstring_view told) {
    schedule_.Cancel();
    if (panel_) KillTimer(panel_, timerId_);
    host_.ShowBalloon(told);
}

std::wstring Tools::ShutdownAt() const { return schedule_.Armed() ? ClockText(schedule_.At()) : std::wstring(); }

void Tools::ShutdownTimeChosen(ClockTime at) {
    host_.ShowBalloon(ShutdownArmedBalloon(at));
    schedule_.Arm(at, host_.Clock());
    if (panel_) SetTimer(panel_, timerId_, kShutdownCheckMs, nullptr);
    // The new schedule is checked once straight away rather than waiting for the first timer tick.
    CheckShutdown();
}

void Tools::OnTimer(UINT_PTR id) {
    if (id == timerId_) CheckShutdown();
}

void Tools::CheckShutdown() {
    switch (schedule_.Check(host_.Clock())) {
    case ShutdownStep::Wait:
        // The timer stops once the schedule no longer reports itself armed.
        if (!schedule_.Armed() && panel_) KillTimer(panel_, timerId_);
        return;
    case ShutdownStep::Warn:
        host_.ShowBalloon(kShutdownWarningBalloon);
        return;
    case ShutdownStep::ShutDown:
        // Nothing typed may be lost when the system goes.
        if (beforeShutdown_) beforeShutdown_();
        // beforeShutdown_ and the open text's quiet save both run before the system is asked to
        // shut down; a refusal disarms the schedule and tells the user.
        SessionEnding();
        if (!host_.ExitSystem(ExitMode::ShutDown)) Disarm(kShutdownRefusedBalloon);
        return;
    case ShutdownStep::Vetoed:
        Disarm(kShutdownVetoedBalloon);
        return;
    }
}

void Tools::SessionEnding() {
    if (OpenText()) text_->SaveQuietly();
}

// The tool's questions are its window's own once it is on the screen.
int Tools::ShowMessage(std::wstring_view text, UINT style) {
    const HWND window = OpenWindow();
    // A window not yet visible, as while Open is still reading its file, falls back to the panel
    // as owner.
    const HWND owner = window && IsWindowVisible(window) ? window : panel_;
    return host_.Asking().Ask(owner, text, style);
}

unsigned long Tools::StartHostsJob(std::string_view stagedBytes) {
    // Always elevated: only an administrator may write the system's hosts
    // file. The hash lets the job refuse bytes someone else put there since.
    ElevatedStart started = host_.Shell().StartElevated(std::wstring(host_.ProgramFile()),
                                                        FormatEditHostsArguments(Sha256Of(stagedBytes)));
    // A failed start returns its error, and nothing is watched.
    if (started.error != 0) return started.error;
    if (panel_ && started.process) {
        auto watch = std::make_unique<ProcessWatch>(std::move(started.process), panel_, kHostsJobEndedMessage,
                                                    ++lastHostsJob_);
        // A job that cannot be watched still counts as started; its result is never shown.
        if (watch->Watching()) hostsJobs_.push_back(std::move(watch));
    }
    return 0;
}

void Tools::OnHostsJobEnded(WPARAM id) {
    const auto job = std::find_if(hostsJobs_.begin(), hostsJobs_.end(),
                                  [id](const std::unique_ptr<ProcessWatch>& watch) { return watch->Id() == id; });
    // An unknown id, such as one arriving after CloseQuietly cleared the list, is ignored.
    if (job == hostsJobs_.end()) return;
    const std::optional<unsigned long> exitCode = (*job)->ExitCode();
    hostsJobs_.erase(job);
    // A job whose exit code cannot be read is dropped silently, and a code whose result text is
    // empty shows no balloon.
    if (!exitCode) return;
    const std::wstring text = HostsJobResultText(*exitCode);
    if (!text.empty()) host_.ShowBalloon(text);
}

}  // namespace mivra::win
