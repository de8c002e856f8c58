/*
 * Reads and writes the process's command line. ArgumentsOf strips the program name, and
 * ClassifyCommandLine picks the job from what remains. The Read/Format pairs then turn a launch
 * request or a hosts hand-over into text and back. A launch is recognised by its prefix alone,
 * while ReadEditHostsRequest checks the whole text. Launch values pass through EncodeText and
 * DecodeText with the code page, so a written value holds no quote that would end its field early.
 */
#include "core/app/CommandLine.h"

#include <climits>

#include "core/text/Strings.h"
#include "core/text/TextCoder.h"

namespace mivra {
namespace {

constexpr std::wstring_view kRunPrefix = L"--run";
constexpr std::wstring_view kEditHosts = L"--edithosts";

// Each key includes its opening quote, and a value runs up to the next quote.
constexpr std::wstring_view kOperationKey = L"operation=\"";
constexpr std::wstring_view kPathKey = L"path=\"";
constexpr std::wstring_view kArgumentKey = L"argument=\"";
constexpr std::wstring_view kShowKey = L"show=\"";

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view TrimBlanks(std::wstring_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The -1 marks a character that is not a hexadecimal digit, which makes the caller refuse the
// whole hash.
int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    const wchar_t lower = AsciiLower(c);
    return lower >= L'a' && lower <= L'f' ? lower - L'a' + 10 : -1;
}

std::wstring ReadField(const AnsiCodePage& codePage, std::wstring_view arguments, std::wstring_view key) {
    return DecodeText(codePage, GetBetween(arguments, key, L"\""));
}

}  // namespace

std::wstring_view ArgumentsOf(std::wstring_view commandLine) {
    size_t i = 0;
    // The program name ends at the closing quote when it is quoted, else at
    // the first blank (the rule Windows itself uses for argv[0]).
    if (!commandLine.empty() && commandLine[0] == L'"') {
        size_t close = commandLine.find(L'"', 1);
        i = close == std::wstring_view::npos ? commandLine.size() : close + 1;
    } else {
        while (i < commandLine.size() && !IsBlank(commandLine[i])) ++i;
    }
    while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
    return commandLine.substr(i);
}

CommandLineJob ClassifyCommandLine(std::wstring_view arguments) {
    // Only the prefix is tested, so "--running" is a Run too.
    if (StartsWithNoCase(arguments, kRunPrefix)) return CommandLineJob::Run;
    if (ReadEditHostsRequest(arguments)) return CommandLineJob::EditHosts;
    return CommandLineJob::Normal;
}

RunRequest ReadRunRequest(const AnsiCodePage& codePage, std::wstring_view arguments) {
    return RunRequest{
        ReadField(codePage, arguments, kOperationKey),
        ReadField(codePage, arguments, kPathKey),
        ReadField(codePage, arguments, kArgumentKey),
        ReadField(codePage, arguments, kShowKey),
    };
}

std::wstring FormatRunArguments(const AnsiCodePage& codePage, const RunRequest& request) {
    // The "--run-" prefix and the "-" separators are never read back, since the reader finds each
    // key by searching for it.
    std::wstring out(L"--run-");
    auto field = [&](std::wstring_view key, std::wstring_view value) {
        out.append(key).append(EncodeText(codePage, value)).append(L"\"");
    };
    field(kOperationKey, request.operation);
    out.append(L"-");
    field(kPathKey, request.path);
    out.append(L"-");
    field(kArgumentKey, request.argument);
    out.append(L"-");
    field(kShowKey, request.show);
    return out;
}

std::optional<EditHostsRequest> ReadEditHostsRequest(std::wstring_view arguments) {
    arguments = TrimBlanks(arguments);
    if (!StartsWithNoCase(arguments, kEditHosts)) return std::nullopt;
    std::wstring_view rest = arguments.substr(kEditHosts.size());
    if (rest.empty()) return EditHostsRequest{};
    Sha256Digest hash{};
    // The switch must be followed by exactly one space and 64 digits: two spaces or 63 digits give
    // nullopt rather than a partial hash.
    if (rest.size() != 1 + 2 * hash.size() || rest[0] != L' ') return std::nullopt;
    rest.remove_prefix(1);
    for (size_t i = 0; i < hash.size(); ++i) {
        const int high = HexValue(rest[2 * i]), low = HexValue(rest[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Two digits make one byte, high digit first: "3f" gives 3*16+15 = 63.
        hash[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return EditHostsRequest{hash};
}

std::wstring FormatEditHostsArguments(const std::optional<Sha256Digest>& hash) {
    constexpr wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring out(kEditHosts);
    if (!hash) return out;
    out += L' ';
    for (const std::uint8_t byte : *hash) {
        // The high nibble is written first, matching the reader, so a hash round-trips: byte 0xA5
        // becomes "a5".
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

bool ShouldLaunch(const RunRequest& request) {
    // The argument may be empty.
    return !request.operation.empty() && !request.path.empty() && !request.show.empty();
}

int ShowCommandOf(const RunRequest& request) {
    // The value is clamped to the int range, so "99999999999" gives INT_MAX instead of wrapping.
    long long value = LeadingInteger(request.show);
    if (value < INT_MIN) return INT_MIN;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

std::wstring WorkingDirectoryFor(std::wstring_view path) {
    // For example, "C:\Tools\a.exe" gives "C:\Tools\", while "a.exe" gives an empty folder.
    if (path.find(L'/') != std::wstring_view::npos || path.starts_with(L"\\\\")) return {};
    size_t lastSlash = path.rfind(L'\\');
    if (lastSlash == std::wstring_view::npos) return {};
    return std::wstring(path.substr(0, lastSlash + 1));
}

}  // namespace mivra
