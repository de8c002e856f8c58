#pragma once
// Both ends of the hosts editor's hand-over: the SHA-256 the panel takes of
// the bytes it stages, and the elevated job that installs them. Between the
// panel's save and the user's consent any program of the same user may
// rewrite or relink the staged file, so the job installs only bytes it read
// through one handle from a plain file with one name, and, when the panel
// gave a hash, only the bytes the panel saved.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/CommandLine.h"
#include "core/tools/ToolText.h"

namespace mivra::win {

// Through CNG; nullopt when the system could not hash.
std::optional<Sha256Digest> Sha256Of(std::string_view bytes);

// What the job asks of the staged file it opened.
struct StagedFileFacts {
    bool reparsePoint = false;
    bool directory = false;
    unsigned long links = 1;  // names of the file
};
// The facts of an opened file; nullopt when the system could not tell.
using StagedFileFactsReader = std::function<std::optional<StagedFileFacts>(HANDLE file)>;
std::optional<StagedFileFacts> FactsOfOpenedFile(HANDLE file);

// Puts the bytes of `staged` in place of `target` (its security settings
// kept, its attributes put back afterwards, read-only too) and deletes
// `staged` through the handle it read it by.
HostsJobResult InstallStagedHosts(const std::wstring& staged, const std::wstring& target,
                                  const std::optional<Sha256Digest>& expected,
                                  const StagedFileFactsReader& factsOf = FactsOfOpenedFile);

}  // namespace mivra::win
