/*
 * Reads a tool's file whole and sorts the result into three states: missing (an empty text), read,
 * or refused once the host has shown the user why.
 */
#include "win/tools/ToolHost.h"

#include "win/base/Files.h"

namespace mivra::win {

ToolFile ReadToolFile(ToolHost& host, const std::wstring& path) {
    ToolFile file;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        // A missing file is an empty text; anything else is not.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return file;
        host.ShowMessage(UnreadableFileMessage(path), MB_ICONERROR);
        file.state = ToolFile::State::Refused;
        return file;
    }
    // The size comes from the attributes before anything is read, so a file over kMaxToolFileBytes
    // is refused without being opened.
    const unsigned long long size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size > kMaxToolFileBytes) {
        host.ShowMessage(TooLargeFileMessage(path), MB_ICONERROR);
        file.state = ToolFile::State::Refused;
        return file;
    }
    // A directory at the path counts as unreadable, not as missing.
    const ReadOutcome outcome = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                                    ? ReadOutcome::Unreadable
                                    : ReadWholeFilePatiently(path, file.bytes);
    if (outcome == ReadOutcome::Unreadable) {
        host.ShowMessage(UnreadableFileMessage(path), MB_ICONERROR);
        file.state = ToolFile::State::Refused;
        return file;
    }
    // Any outcome other than Read or Unreadable leaves the state Missing, so the tool starts from
    // an empty text.
    file.state = outcome == ReadOutcome::Read ? ToolFile::State::Read : ToolFile::State::Missing;
    return file;
}

}  // namespace mivra::win
