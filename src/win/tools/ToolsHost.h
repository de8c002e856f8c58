#pragma once
// What the memo, the hosts editor and the timed shutdown need of the
// program around them.

#include <windows.h>

#include <string_view>

#include "core/items/ItemLaunch.h"
#include "core/text/AnsiCodePage.h"
#include "core/tools/TimedShutdown.h"
#include "win/base/Clock.h"
#include "win/items/ShellServices.h"
#include "win/main/Questions.h"

namespace mivra::win {

class ToolsHost {
public:
    virtual const AnsiCodePage& CodePage() = 0;
    // The program's own file: the tools' files are beside it, the hosts job is a start of it.
    virtual std::wstring_view ProgramFile() = 0;
    // The program's message boxes and questions, each owned by the window that asks.
    virtual Questions& Asking() = 0;
    // Tells the user something in a tray balloon.
    virtual void ShowBalloon(std::wstring_view text) = 0;
    // Logs off, shuts the system down or restarts it (nothing forced);
    // false when the system refused.
    virtual bool ExitSystem(ExitMode mode) = 0;
    // The local clock: what the timed shutdown compares with.
    virtual LocalTime Clock() { return LocalNow(); }
    // The system services: the hosts file, the elevated start.
    virtual ShellServices& Shell() = 0;

protected:
    ~ToolsHost() = default;
};

}  // namespace mivra::win
