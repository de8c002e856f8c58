#include "win/app/CommandLineJobs.h"

#include <windows.h>
#include <shellapi.h>
#include <objbase.h>

#include "core/app/CommandLine.h"
#include "core/app/FileLocations.h"
#include "win/base/System.h"
#include "win/base/WinCodePage.h"
#include "win/tools/HostsJob.h"

namespace mivra::win {
namespace {

void Launch(const RunRequest& request) {
    std::wstring directory = WorkingDirectoryFor(request.path);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // The process ends right after this call: let the shell finish its work
    // (DDE, shell extensions) before it returns. No error box of the shell's:
    // it would name neither the item nor Mivra, and the job would wait on it
    // (the panel tells a missing target itself before it hands the start over).
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = request.operation.c_str();
    info.lpFile = request.path.c_str();
    info.lpParameters = request.argument.empty() ? nullptr : request.argument.c_str();
    info.lpDirectory = directory.empty() ? nullptr : directory.c_str();
    info.nShow = ShowCommandOf(request);
    ShellExecuteExW(&info);
}

}  // namespace

void RunLaunchJob(std::wstring_view arguments) {
    RunRequest request = ReadRunRequest(SystemCodePage(), arguments);
    if (!ShouldLaunch(request)) return;

    // ShellExecuteEx may hand the start to shell extensions, which need COM
    // on the calling thread, as its documentation asks of every caller.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    if (ReadOsVersion().IsVistaOrLater()) {
        FsRedirectionOff redirectionOff;
        Launch(request);
    } else {
        Launch(request);
    }
    if (SUCCEEDED(com)) CoUninitialize();
}

unsigned long RunEditHostsJob(std::wstring_view programDir, std::wstring_view arguments) {
    const std::optional<EditHostsRequest> request = ReadEditHostsRequest(arguments);
    const std::wstring systemDir = SystemDirectory();
    if (!request || systemDir.empty()) return static_cast<unsigned long>(HostsJobResult::NotWritten);
    return static_cast<unsigned long>(InstallStagedHosts(CleanPath(std::wstring(programDir) + L"\\hosts"),
                                                         systemDir + L"\\drivers\\etc\\hosts", request->hash));
}

}  // namespace mivra::win
