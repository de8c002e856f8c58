/*
 * Runs a text tool as a window over one multiline edit box. The file is read through the host and
 * converted from the host's ANSI code page; saves convert it back and go through
 * WriteFileAtomically. Two texts are remembered: loaded_, what the read file held, and shown_,
 * what the box last showed or wrote, which decides whether a save is needed. In hosts-editor mode,
 * edits are written to a copy, and on closing a text that differs from loaded_ is handed to the
 * host's hosts job. Unload and SaveQuietly do nothing once the window is gone.
 */
#include "win/tools/TextToolWindow.h"

#include "core/paths/PathNames.h"
#include "win/base/Controls.h"
#include "win/base/Files.h"

namespace mivra::win {
namespace {

constexpr wchar_t kTextToolClass[] = L"MivraTool";

}  // namespace

// Only the hosts editor ever looks at an earlier staged copy; the flag is cleared for every other
// mode.
TextToolWindow::TextToolWindow(HINSTANCE instance, ToolHost& host, ToolMode mode, std::wstring read,
                               std::wstring written, bool showStaged)
    : instance_(instance),
      host_(host),
      mode_(mode),
      read_(std::move(read)),
      written_(std::move(written)),
      showStaged_(showStaged && mode == ToolMode::HostsEditor) {}

bool TextToolWindow::Open(HICON icon) {
    if (!CreateFrame(instance_, kTextToolClass, mode_, WS_OVERLAPPEDWINDOW, icon)) return false;
    CreateControls();
    // Only a refused read stops the opening, and the half-made window is destroyed with it.
    if (ReadText() == ReadResult::Refused) {
        DestroyWindow(hwnd());
        return false;
    }
    ShowInFront();
    return true;
}

void TextToolWindow::CreateControls() {
    text_ = CreateControl(instance_, hwnd(),
                          {L"EDIT", L"",
                           WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL | WS_VSCROLL},
                          Font());
    // The box holds whatever the file holds, not the 32K an edit box takes by default.
    SendMessageW(text_, EM_SETLIMITTEXT, 0, 0);
}

TextToolWindow::ReadResult TextToolWindow::ReadText() {
    // A memo reads and writes the same file; the other modes read read_ and write written_.
    const ToolFile file = ReadToolFile(host_, mode_ == ToolMode::Memo ? written_ : read_);
    if (file.state == ToolFile::State::Refused) return ReadResult::Refused;
    SetWindowTextW(text_, TextForEditBox(host_.CodePage().FromAnsi(file.bytes)).c_str());
    // What the box really holds is what later counts as unchanged.
    shown_ = loaded_ = CurrentText();
    // The staged copy replaces the box text and shown_, so closing it unedited does not count as a
    // change, while loaded_ keeps the system file's text; a staged copy that differs from it is
    // therefore still handed over on Unload.
    if (showStaged_) {
        const ToolFile staged = ReadToolFile(host_, written_);
        // A refused staged read refuses the whole opening; any state other than Read or Refused
        // just leaves the file's own text in the box.
        if (staged.state == ToolFile::State::Refused) return ReadResult::Refused;
        if (staged.state == ToolFile::State::Read) {
            SetWindowTextW(text_, TextForEditBox(host_.CodePage().FromAnsi(staged.bytes)).c_str());
            shown_ = CurrentText();
        }
    }
    return ReadResult::Read;
}

void TextToolWindow::Layout() {
    RECT client{};
    GetClientRect(hwnd(), &client);
    MoveWindow(text_, 0, 0, client.right, client.bottom, TRUE);
}

std::wstring TextToolWindow::CurrentText() const { return WindowText(text_); }

// Returns Written (bytes then receives the ANSI bytes), Unchanged, GoBack when the user returns to
// the editor, or Abandoned when the write failed and was given up.
TextToolWindow::Saved TextToolWindow::SaveText(Asking asking, Unchanged unchanged, std::string* bytes) {
    const std::wstring text = CurrentText();
    if (unchanged == Unchanged::Skip && text == shown_) return Saved::Unchanged;
    const AnsiCodePage& codePage = host_.CodePage();
    if (asking == Asking::User) {
        // Characters the code page cannot hold; OK saves anyway, and any other answer goes back to
        // the editor.
        const std::wstring unsavable = UnsavableCharacters(codePage, text);
        if (!unsavable.empty() &&
            host_.ShowMessage(UnsavableQuestion(FileNameOf(written_), unsavable), MB_OKCANCEL | MB_ICONINFORMATION) !=
                IDOK)
            return Saved::GoBack;
    }
    std::string ansi = codePage.ToAnsi(text);
    if (!WriteFileAtomically(written_, ansi)) {
        // Quiet saves, at session end, never ask.
        if (asking == Asking::Quietly) return Saved::Abandoned;
        return host_.ShowMessage(UnwritableFileMessage(written_), MB_OKCANCEL | MB_ICONERROR) == IDOK
                   ? Saved::Abandoned
                   : Saved::GoBack;
    }
    // shown_ moves only on a written save, so an abandoned text still counts as changed the next
    // time.
    shown_ = text;
    if (bytes) *bytes = std::move(ansi);
    return Saved::Written;
}

void TextToolWindow::HandOverHosts(std::string_view stagedBytes) {
    // 0 means the job started; ERROR_CANCELLED, the user declining elevation, gets a notice rather
    // than an error.
    const unsigned long error = host_.StartHostsJob(stagedBytes);
    if (error == ERROR_CANCELLED)
        host_.ShowMessage(kElevationDeclinedMessage, MB_ICONINFORMATION);
    else if (error != 0)
        host_.ShowMessage(HostsJobFailedMessage(error), MB_ICONERROR);
}

bool TextToolWindow::Unload() {
    if (!hwnd()) return true;
    // The system's file is only touched for a text that differs from it,
    // and from a copy written beside the program now (one staged before may
    // have been changed since).
    const bool handOver = mode_ == ToolMode::HostsEditor && CurrentText() != loaded_;
    std::string staged;
    // Unchanged::Write forces a fresh copy even when the box equals shown_, such as an unedited
    // staged copy, so the handed-over bytes are the ones just written.
    const Saved saved = SaveText(Asking::User, handOver ? Unchanged::Write : Unchanged::Skip, &staged);
    if (saved == Saved::GoBack) {
        SetForegroundWindow(hwnd());
        SetFocus(text_);
        return false;
    }
    // Only bytes written now reach the job; an abandoned save closes the window without touching
    // the system file.
    if (handOver && saved == Saved::Written) HandOverHosts(staged);
    DestroyWindow(hwnd());
    return true;
}

void TextToolWindow::SaveQuietly() {
    if (hwnd()) SaveText(Asking::Quietly);
}

LRESULT TextToolWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages the frame has handled stop here with 0.
    if (HandleFrameMessage(message, wParam)) return 0;
    switch (message) {
    // The session ends: the text is on the disk before the system goes.
    case WM_QUERYENDSESSION:
        SaveQuietly();
        return TRUE;
    case WM_ENDSESSION:
        // A nonzero wParam means the session really ends; otherwise the earlier quiet save is
        // enough.
        if (wParam) SaveQuietly();
        return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace mivra::win
