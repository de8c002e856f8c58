#pragma once
// The memo pad and the hosts editor: a window of one text. It saves when it
// goes (its close box, or another tool opening); a text the code page
// cannot hold is asked about first, and the user may go back to it. The
// hosts editor saves to a staged copy beside the program and hands a text
// that differs from the system's file to the elevated job; saved quietly
// (the session ends), the copy is only staged.

#include <windows.h>

#include <string>
#include <string_view>

#include "win/tools/ToolHost.h"
#include "win/tools/ToolWindowFrame.h"

namespace mivra::win {

class TextToolWindow final : public ToolWindowFrame<TextToolWindow> {
public:
    // The memo reads and writes `written`; the hosts editor reads `read`
    // (the system's file) and writes `written` (the copy beside the
    // program), and with `showStaged` starts from the copy left there.
    TextToolWindow(HINSTANCE instance, ToolHost& host, ToolMode mode, std::wstring read, std::wstring written,
                   bool showStaged = false);

    // Reads the file and shows the window in front; false when the file
    // exists but could not be read or is too large (the user is told), and
    // then there is no window.
    bool Open(HICON icon);
    // Saves what is to be saved and closes the window; false when the user
    // chose to go back to the text (the window stays).
    bool Unload();
    // The text, written now without questions and without elevation (the
    // session ends, or the timed shutdown acts); the window stays.
    void SaveQuietly();

    ToolMode Mode() const { return mode_; }
    HWND TextBox() const { return text_; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class ToolWindowFrame<TextToolWindow>;
    void CreateControls();
    void Layout();
    HWND FirstControl() const { return text_; }

    enum class ReadResult { Read, Refused };
    // Unchanged: nothing written; Abandoned: it could not be written and
    // the user let it go; GoBack: the window stays with the text.
    enum class Saved { Unchanged, Written, Abandoned, GoBack };
    ReadResult ReadText();
    std::wstring CurrentText() const;
    // Asking, the user answers questions first (characters the file cannot
    // keep); quietly, nothing is asked. Always writes an unchanged text too.
    enum class Asking { Quietly, User };
    enum class Unchanged { Skip, Write };
    // Writes the text as said; `bytes` receives what was written.
    Saved SaveText(Asking asking, Unchanged unchanged = Unchanged::Skip, std::string* bytes = nullptr);
    void HandOverHosts(std::string_view stagedBytes);

    HINSTANCE instance_;
    ToolHost& host_;
    ToolMode mode_;
    std::wstring read_, written_;
    bool showStaged_;
    std::wstring shown_;   // the text as the box held it after loading or the last save
    std::wstring loaded_;  // the file read (the system's, for the hosts editor) as the box held it
    HWND text_ = nullptr;
};

}  // namespace mivra::win
