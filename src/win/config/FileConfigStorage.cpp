/*
 * Implements ConfigStorage over the single file at path_, using the shared file helpers.
 * WaitBriefly patience becomes their wait flag. KeepCopy stores bytes beside the file under a name
 * dated by local time.
 */
#include "win/config/FileConfigStorage.h"

#include "win/base/Clock.h"
#include "win/base/Files.h"
#include "win/config/BackupFiles.h"

namespace mivra::win {

StoredFile FileConfigStorage::Read(Patience patience) {
    StoredFile stored;
    switch (ReadWholeFilePatiently(path_, stored.bytes, patience == Patience::WaitBriefly)) {
    case ReadOutcome::Read: stored.state = StoredFile::State::Read; break;
    case ReadOutcome::Missing: stored.state = StoredFile::State::Missing; break;
    case ReadOutcome::Unreadable: stored.state = StoredFile::State::Unreadable; break;
    }
    return stored;
}
std::uint64_t FileConfigStorage::Stamp() { return FileStamp(path_); }
bool FileConfigStorage::Write(std::string_view bytes, Patience patience) {
    return WriteFileAtomically(path_, bytes, patience == Patience::WaitBriefly);
}
std::wstring FileConfigStorage::KeepCopy(std::string_view bytes) { return KeepChangedCopy(path_, bytes, LocalNow()); }

}  // namespace mivra::win
