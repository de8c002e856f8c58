// The process entry: the one-shot jobs of the command line end here without
// any window; everything else is the panel.

#include <windows.h>

#include "core/app/CommandLine.h"
#include "win/app/App.h"
#include "win/app/AppIdentity.h"
#include "win/app/CommandLineJobs.h"
#include "win/app/Messages.h"
#include "win/app/StartFailure.h"
#include "win/base/System.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace mivra;
    // DLLs come from the system directory only: a portable program sits in
    // folders anyone may write to, and a DLL of a delay-loaded name put
    // beside it must never be loaded.
    win::LoadDllsFromSystemOnly();
    const std::wstring_view arguments = ArgumentsOf(GetCommandLineW());
    switch (ClassifyCommandLine(arguments)) {
    case CommandLineJob::Run:
        win::RunLaunchJob(arguments);
        return 0;
    case CommandLineJob::EditHosts:
        return static_cast<int>(
            win::RunEditHostsJob(FileLocations::ForExecutable(win::ExecutablePath()).programDir, arguments));
    case CommandLineJob::Normal:
        break;
    }
    return win::RunTellingFailures([instance] { return win::App(instance).Run(); },
                                   [](const std::wstring& text) {
                                       MessageBoxW(nullptr, text.c_str(), win::kAppTitle, MB_ICONERROR);
                                   });
}
