#include "win/tools/HostsJob.h"

#include <bcrypt.h>

#include <climits>

#include "win/base/Files.h"
#include "win/base/Unique.h"

namespace mivra::win {
namespace {

struct AlgorithmTraits {
    using Type = BCRYPT_ALG_HANDLE;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { BCryptCloseAlgorithmProvider(h, 0); }
};
using UniqueAlgorithm = Unique<AlgorithmTraits>;

// The whole file through its handle; nullopt when it cannot be read or is
// larger than a tool opens.
std::optional<std::string> ReadAllFrom(HANDLE file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > kMaxToolFileBytes)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr))
            return std::nullopt;
        if (read == 0) break;
        done += read;
    }
    // A file that grew meanwhile is not what was judged: no one may write it while we hold it.
    bytes.resize(done);
    return bytes;
}

}  // namespace

std::optional<Sha256Digest> Sha256Of(std::string_view bytes) {
    if (bytes.size() > ULONG_MAX) return std::nullopt;
    UniqueAlgorithm algorithm;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(algorithm.put(), BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
        return std::nullopt;
    Sha256Digest digest{};
    // CNG takes the input as not const, and only reads it.
    auto* input = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
    if (!BCRYPT_SUCCESS(BCryptHash(algorithm.get(), nullptr, 0, input, static_cast<ULONG>(bytes.size()),
                                   digest.data(), static_cast<ULONG>(digest.size()))))
        return std::nullopt;
    return digest;
}

std::optional<StagedFileFacts> FactsOfOpenedFile(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return std::nullopt;
    return StagedFileFacts{(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0,
                           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, info.nNumberOfLinks};
}

HostsJobResult InstallStagedHosts(const std::wstring& staged, const std::wstring& target,
                                  const std::optional<Sha256Digest>& expected, const StagedFileFactsReader& factsOf) {
    // Opened once, the link itself rather than what it points to, and no one
    // may write, rename or delete the file while it is held: every check
    // below and the bytes written are of this one file.
    UniqueFile file(CreateFileW(staged.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? HostsJobResult::NothingStaged
                                                                               : HostsJobResult::Unreadable;
    }
    const std::optional<StagedFileFacts> facts = factsOf(file.get());
    if (!facts || facts->directory) return HostsJobResult::Unreadable;
    // A link would install, and then delete, a file the user never edited.
    if (facts->reparsePoint || facts->links > 1) return HostsJobResult::Linked;
    const std::optional<std::string> bytes = ReadAllFrom(file.get());
    if (!bytes) return HostsJobResult::Unreadable;
    if (expected) {
        const std::optional<Sha256Digest> actual = Sha256Of(*bytes);
        if (!actual) return HostsJobResult::Unreadable;
        if (*actual != *expected) return HostsJobResult::Changed;
    }
    if (!ReplaceFileKeepingItsSettings(target, *bytes)) return HostsJobResult::NotWritten;
    // The copy holds the user's edits: it goes only once they are in place.
    FILE_DISPOSITION_INFO remove{TRUE};
    SetFileInformationByHandle(file.get(), FileDispositionInfo, &remove, sizeof remove);
    return HostsJobResult::Installed;
}

}  // namespace mivra::win
