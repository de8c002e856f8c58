// The command-line reader on arbitrary text: the program name split, the job
// classification, the --run fields and the --edithosts hash, and the
// writer/reader round trips.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzText.h"
#include "IconvCodePage.h"
#include "core/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const mivra::test::IconvCodePage codePage("CP936");

    const std::wstring line = mivra::test::FuzzText(data, size);

    const std::wstring_view arguments = mivra::ArgumentsOf(line);
    if (arguments.size() > line.size()) std::abort();
    const mivra::CommandLineJob job = mivra::ClassifyCommandLine(arguments);
    const auto hosts = mivra::ReadEditHostsRequest(arguments);
    if (hosts.has_value() != (job == mivra::CommandLineJob::EditHosts)) std::abort();
    if (hosts) {
        // The form the panel writes reads back as the same request.
        const auto again = mivra::ReadEditHostsRequest(mivra::FormatEditHostsArguments(hosts->hash));
        if (!again || again->hash != hosts->hash) std::abort();
        return 0;
    }
    if (job != mivra::CommandLineJob::Run) return 0;

    const mivra::RunRequest request = mivra::ReadRunRequest(codePage, arguments);
    (void)mivra::ShouldLaunch(request);
    (void)mivra::ShowCommandOf(request);
    const std::wstring dir = mivra::WorkingDirectoryFor(request.path);
    if (!dir.empty() && !request.path.starts_with(dir)) std::abort();

    // What the writer makes of a request, the reader gives back as the code
    // page keeps it.
    auto kept = [&](const std::wstring& s) { return codePage.FromAnsi(codePage.ToAnsi(s)); };
    const mivra::RunRequest expected{kept(request.operation), kept(request.path), kept(request.argument),
                                     kept(request.show)};
    const std::wstring written = mivra::FormatRunArguments(codePage, request);
    if (mivra::ReadRunRequest(codePage, written) != expected) std::abort();
    return 0;
}
