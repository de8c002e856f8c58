#pragma once
// What the tool windows (the memo and the hosts editor, the time picker)
// need of the program, and the tools' files as they are on the disk.

#include <windows.h>

#include <string>
#include <string_view>

#include "core/text/AnsiCodePage.h"
#include "core/tools/TimedShutdown.h"
#include "core/tools/ToolText.h"

namespace mivra::win {

// What the tool windows need of the program.
class ToolHost {
public:
    virtual const AnsiCodePage& CodePage() = 0;
    // A message box or question (MB_OKCANCEL: IDOK or IDCANCEL).
    virtual int ShowMessage(std::wstring_view text, UINT style) = 0;
    // Starts the program elevated with "--edithosts" for the staged bytes;
    // 0, or the system's error.
    virtual unsigned long StartHostsJob(std::string_view stagedBytes) = 0;
    // The time picker's "确定".
    virtual void ShutdownTimeChosen(ClockTime at) = 0;

protected:
    ~ToolHost() = default;
};

// A tool's file as it is on the disk. Refused: it exists but could not be
// read or is too large (the user was told), and nothing may be written over it.
struct ToolFile {
    enum class State { Missing, Read, Refused } state = State::Missing;
    std::string bytes;
};
ToolFile ReadToolFile(ToolHost& host, const std::wstring& path);

}  // namespace mivra::win
