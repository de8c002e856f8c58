/*
 * Runs one window in one of three roles, chosen by the mode given at construction: the memo pad,
 * the hosts editor or the shutdown time picker. Open registers the class and makes the window. It
 * then creates the mode's controls and, for the two text modes, fills the box through ReadText
 * before anything is shown; a refused file destroys the window again. Each text mode compares the
 * box with shown_ to skip an unchanged save, and with loaded_ to decide whether the system's hosts
 * file must go to the elevated job. Unload saves, may hand over and destroys; SaveQuietly writes
 * without questions and keeps the window.
 */
#include "win/tools/ToolWindow.h"

#include <algorithm>

#include "core/paths/PathNames.h"
#include "win/base/Controls.h"
#include "win/base/Files.h"
#include "win/base/Placement.h"

namespace mivra::win {
namespace {

constexpr wchar_t kToolClass[] = L"MivraTool";
// What Enter and Escape send through the dialog keys.
constexpr int kOkId = IDOK;

HWND MakeControl(HINSTANCE instance, HWND parent, const wchar_t* className, const wchar_t* text, DWORD style,
                 int id = 0) {
    return CreateControl(instance, parent, {className, text, WS_VISIBLE | style, id});
}

void FillList(HWND list, const std::vector<std::wstring>& entries) {
    for (const std::wstring& entry : entries) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    SendMessageW(list, CB_SETCURSEL, 0, 0);
}

}  // namespace

// Reads the whole file into a ToolFile: a missing path gives an empty Missing file, and a failed
// lookup, a file over kMaxToolFileBytes, a directory or a failed read gives Refused after the host
// shows the reason.
ToolFile ReadToolFile(ToolHost& host, const std::wstring& path) {
    ToolFile file;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        // A missing file is an empty text; anything else is not.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return file;
        host.ShowMessage(UnreadableFileMessage(path), MB_ICONERROR);
        file.state = ToolFile::State::Refused;
        return file;
    }
    const unsigned long long size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size > kMaxToolFileBytes) {
        host.ShowMessage(TooLargeFileMessage(path), MB_ICONERROR);
        file.state = ToolFile::State::Refused;
        return file;
    }
    const ReadOutcome outcome = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                                    ? ReadOutcome::Unreadable
                                    : ReadWholeFilePatiently(path, file.bytes);
    if (outcome == ReadOutcome::Unreadable) {
        host.ShowMessage(UnreadableFileMessage(path), MB_ICONERROR);
        file.state = ToolFile::State::Refused;
        return file;
    }
    file.state = outcome == ReadOutcome::Read ? ToolFile::State::Read : ToolFile::State::Missing;
    return file;
}

ToolWindow::ToolWindow(HINSTANCE instance, ToolHost& host, ToolMode mode, std::wstring read, std::wstring written,
                       bool showStaged)
    : instance_(instance),
      host_(host),
      mode_(mode),
      read_(std::move(read)),
      written_(std::move(written)),
      showStaged_(showStaged && mode == ToolMode::HostsEditor) {}

bool ToolWindow::Open(HICON icon) {
    WNDCLASSEXW wc{};
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kToolClass;
    // The class is registered once per instance; if that fails, no window is made.
    if (!RegisterClassOnce(instance_, wc)) return false;

    const ToolFrame frame = FrameOf(mode_);
    const POINT at = CentredOnMonitorOf(nullptr, frame.width, frame.height);
    // The picker gets a fixed frame with no sizing border or maximise box; the text modes can be
    // resized.
    const DWORD style = mode_ == ToolMode::Shutdown ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX
                                                    : WS_OVERLAPPEDWINDOW;
    if (!CreateAs(0, kToolClass, std::wstring(frame.caption).c_str(), style | WS_CLIPCHILDREN, at.x, at.y, frame.width,
                  frame.height, nullptr, instance_))
        return false;
    if (icon) {
        SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    // The font is made before the controls because CreateControls hands it to each of them.
    font_ = CreateUiFont(-13, FW_NORMAL);
    CreateControls();
    // ReadText writes into the box, so it needs the controls to exist already; a refused file
    // takes the window down and Open reports false.
    if (mode_ != ToolMode::Shutdown && ReadText() == ReadResult::Refused) {
        DestroyWindow(hwnd());
        return false;
    }
    // Layout and showing come after the read, so the window first appears already holding its
    // text.
    Layout();
    ShowWindow(hwnd(), SW_SHOWNORMAL);
    SetForegroundWindow(hwnd());
    SetFocus(mode_ == ToolMode::Shutdown ? hours_ : text_);
    return true;
}

void ToolWindow::CreateControls() {
    if (mode_ == ToolMode::Shutdown) {
        hours_ = MakeControl(instance_, hwnd(), L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        colon_ = MakeControl(instance_, hwnd(), L"STATIC", L"：", SS_CENTER);
        minutes_ = MakeControl(instance_, hwnd(), L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        ok_ = MakeControl(instance_, hwnd(), L"BUTTON", L"确定", BS_DEFPUSHBUTTON | WS_TABSTOP, kOkId);
        FillList(hours_, ShutdownHours());
        FillList(minutes_, ShutdownMinutes());
    } else {
        text_ = MakeControl(instance_, hwnd(), L"EDIT", L"",
                            ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL | WS_VSCROLL);
        // The box holds whatever the file holds, not the 32K an edit box takes by default.
        SendMessageW(text_, EM_SETLIMITTEXT, 0, 0);
    }
    // Handles the mode did not create are still null and are skipped.
    for (HWND control : {text_, hours_, colon_, minutes_, ok_})
        if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

ToolWindow::ReadResult ToolWindow::ReadText() {
    // The memo reads the file it also writes; the hosts editor reads the system's file.
    const ToolFile file = ReadToolFile(host_, mode_ == ToolMode::Memo ? written_ : read_);
    if (file.state == ToolFile::State::Refused) return ReadResult::Refused;
    // The bytes are decoded with the host's code page and passed through TextForEditBox before
    // they go into the box.
    SetWindowTextW(text_, TextForEditBox(host_.CodePage().FromAnsi(file.bytes)).c_str());
    // What the box really holds is what later counts as unchanged.
    shown_ = loaded_ = CurrentText();
    // With showStaged_, loaded_ keeps the system's text while the box and shown_ take the staged
    // copy. Closing without edits therefore still differs from loaded_, and Unload hands the copy
    // over.
    if (showStaged_) {
        const ToolFile staged = ReadToolFile(host_, written_);
        if (staged.state == ToolFile::State::Refused) return ReadResult::Refused;
        // A staged copy that has gone missing since it was offered leaves the system's text in the
        // box.
        if (staged.state == ToolFile::State::Read) {
            SetWindowTextW(text_, TextForEditBox(host_.CodePage().FromAnsi(staged.bytes)).c_str());
            shown_ = CurrentText();
        }
    }
    return ReadResult::Read;
}

void ToolWindow::Layout() {
    RECT client{};
    GetClientRect(hwnd(), &client);
    // In the text modes the box fills the whole client area and there is nothing else to place.
    if (text_) {
        MoveWindow(text_, 0, 0, client.right, client.bottom, TRUE);
        return;
    }
    // The picker in the middle: hour, colon, minute; the button below.
    const int listWidth = 56, colonWidth = 16, row = 24;
    // Same centring as the picker's: for a client 300 wide the row starts at (300 - 128) / 2 = 86,
    // and a narrower client clamps to 0.
    const int left = std::max(0, static_cast<int>(client.right) - (2 * listWidth + colonWidth)) / 2;
    const int top = std::max(0, static_cast<int>(client.bottom) - (2 * row + 14)) / 2;
    MoveWindow(hours_, left, top, listWidth, 240, TRUE);
    MoveWindow(colon_, left + listWidth, top + 3, colonWidth, row - 4, TRUE);
    MoveWindow(minutes_, left + listWidth + colonWidth, top, listWidth, 240, TRUE);
    MoveWindow(ok_, (client.right - 72) / 2, top + row + 14, 72, row + 2, TRUE);
}

std::wstring ToolWindow::CurrentText() const { return WindowText(text_); }

ToolWindow::Saved ToolWindow::SaveText(Asking asking, Unchanged unchanged, std::string* bytes) {
    const std::wstring text = CurrentText();
    // An unchanged text is skipped unless the caller passes Write, as Unload does when the hosts
    // text is to be handed over and needs freshly written bytes.
    if (unchanged == Unchanged::Skip && text == shown_) return Saved::Unchanged;
    const AnsiCodePage& codePage = host_.CodePage();
    if (asking == Asking::User) {
        // The question comes only when the code page cannot hold some characters: OK goes on and
        // writes what ToAnsi makes of them, any other answer returns to the text.
        const std::wstring unsavable = UnsavableCharacters(codePage, text);
        if (!unsavable.empty() &&
            host_.ShowMessage(UnsavableQuestion(FileNameOf(written_), unsavable), MB_OKCANCEL | MB_ICONINFORMATION) !=
                IDOK)
            return Saved::GoBack;
    }
    std::string ansi = codePage.ToAnsi(text);
    if (!WriteFileAtomically(written_, ansi)) {
        // Quietly, a failed write is given up without a question.
        if (asking == Asking::Quietly) return Saved::Abandoned;
        // When asking, OK lets the text go (Abandoned) and Cancel keeps the window (GoBack).
        return host_.ShowMessage(UnwritableFileMessage(written_), MB_OKCANCEL | MB_ICONERROR) == IDOK
                   ? Saved::Abandoned
                   : Saved::GoBack;
    }
    // shown_ moves only after a successful write, so a failed or abandoned save still counts as
    // changed the next time.
    shown_ = text;
    // The bytes are handed out only on success; for any other result `bytes` is left untouched.
    if (bytes) *bytes = std::move(ansi);
    return Saved::Written;
}

void ToolWindow::HandOverHosts(std::string_view stagedBytes) {
    // ERROR_CANCELLED gets its own informational message, any other nonzero error is shown with
    // its code, and 0 shows nothing.
    const unsigned long error = host_.StartHostsJob(stagedBytes);
    if (error == ERROR_CANCELLED)
        host_.ShowMessage(kElevationDeclinedMessage, MB_ICONINFORMATION);
    else if (error != 0)
        host_.ShowMessage(HostsJobFailedMessage(error), MB_ICONERROR);
}

bool ToolWindow::Unload() {
    // With no window there is nothing to save, and closing counts as done.
    if (!hwnd()) return true;
    if (mode_ != ToolMode::Shutdown) {
        // The system's file is only touched for a text that differs from it,
        // and from a copy written beside the program now (one staged before
        // may have been changed since).
        const bool handOver = mode_ == ToolMode::HostsEditor && CurrentText() != loaded_;
        std::string staged;
        // When handing over, the text is written even if unchanged since the last save, so
        // `staged` holds exactly the bytes now in the copy.
        const Saved saved = SaveText(Asking::User, handOver ? Unchanged::Write : Unchanged::Skip, &staged);
        // GoBack keeps the window and puts the user back in the box; the false result tells the
        // caller the window stays.
        if (saved == Saved::GoBack) {
            SetForegroundWindow(hwnd());
            SetFocus(text_);
            return false;
        }
        // An abandoned save is not handed to the elevated job, but the window still closes.
        if (handOver && saved == Saved::Written) HandOverHosts(staged);
    }
    DestroyWindow(hwnd());
    return true;
}

void ToolWindow::SaveQuietly() {
    // The picker has nothing to save; the text is written only if it changed since shown_, and
    // nothing is handed to the elevated job.
    if (hwnd() && mode_ != ToolMode::Shutdown) SaveText(Asking::Quietly);
}

void ToolWindow::OnOk() {
    const auto at = ParseClockTime(WindowText(hours_), WindowText(minutes_));
    // An unparsable time leaves the picker open.
    if (!at) return;
    host_.ShutdownTimeChosen(*at);
    // In the picker's mode Unload saves nothing and only destroys the window.
    Unload();
}

LRESULT ToolWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_SETFOCUS:
        SetFocus(mode_ == ToolMode::Shutdown ? hours_ : text_);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kOkId && HIWORD(wParam) == BN_CLICKED) OnOk();
        // IDCANCEL closes through Unload just like the close box, so a text is saved or kept the
        // same way.
        if (LOWORD(wParam) == IDCANCEL) Unload();
        return 0;
    case WM_CLOSE:
        // The close box is not passed on to the default handling: Unload decides, and after a
        // GoBack the window stays open.
        Unload();
        return 0;
    // The session ends: the memo is on the disk before the system goes.
    case WM_QUERYENDSESSION:
        // The text is already saved at the query, and TRUE lets the session end.
        SaveQuietly();
        return TRUE;
    case WM_ENDSESSION:
        // Only when the session really ends (wParam nonzero) is it saved again, which writes only
        // what changed since the query.
        if (wParam) SaveQuietly();
        return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace mivra::win
