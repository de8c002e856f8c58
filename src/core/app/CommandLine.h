#pragma once
// What a command line asks of the process: a one-shot launch ("--run"), the
// hosts-file hand-over ("--edithosts", bare or with the SHA-256 of the
// staged bytes: "--edithosts " + 64 hexadecimal digits), or the normal panel.
//
// A launch request carries four values, each encoded with EncodeText so that
// it holds no quote or space:
//   --run-operation="..."-path="..."-argument="..."-show="..."
// The reader only checks the prefix and then finds each key wherever it is.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/AnsiCodePage.h"

namespace mivra {

enum class CommandLineJob { Normal, Run, EditHosts };

struct RunRequest {
    std::wstring operation;  // shell verb, e.g. "open" or "runas"
    std::wstring path;
    std::wstring argument;
    std::wstring show;       // decimal show-window number, as text

    bool operator==(const RunRequest&) const = default;
};

using Sha256Digest = std::array<std::uint8_t, 32>;

struct EditHostsRequest {
    // The staged bytes' hash; none for the bare switch, which installs
    // whatever is staged.
    std::optional<Sha256Digest> hash;
};

// The text after the program name of a full command line (as the process
// receives it), without the blanks that separate it from the name.
std::wstring_view ArgumentsOf(std::wstring_view commandLine);

// `arguments` is the text after the program name.
CommandLineJob ClassifyCommandLine(std::wstring_view arguments);

// Reads and decodes the four values; a missing key gives an empty value.
RunRequest ReadRunRequest(const AnsiCodePage& codePage, std::wstring_view arguments);

// The inverse of ReadRunRequest, as the item launcher writes it.
std::wstring FormatRunArguments(const AnsiCodePage& codePage, const RunRequest& request);

// "--edithosts" alone, or followed by one space and 64 hexadecimal digits
// (either case), compared without case and with blanks around it ignored;
// nullopt for anything else.
std::optional<EditHostsRequest> ReadEditHostsRequest(std::wstring_view arguments);
// "--edithosts", and a space and the hash in lower-case hexadecimal when there is one.
std::wstring FormatEditHostsArguments(const std::optional<Sha256Digest>& hash);

// An empty operation, path or show value launches nothing.
bool ShouldLaunch(const RunRequest& request);

// The show value as a number (leading digits; 0 when there are none).
int ShowCommandOf(const RunRequest& request);

// The folder of the target, with its final backslash; empty for a web
// address (holds "/") or a network path (starts with "\\").
std::wstring WorkingDirectoryFor(std::wstring_view path);

}  // namespace mivra
