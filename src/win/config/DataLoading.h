#pragma once
// Loading the groups at start, with what the user must be told when the data
// cannot be read. Nothing is lost: before anything is written, a file whose
// data could not be read whole is copied beside itself under a dated name.

#include <functional>
#include <string>
#include <vector>

#include "core/config/Backups.h"
#include "core/config/Configuration.h"

namespace mivra::win {

struct StartData {
    std::vector<Group> groups;
    bool ok = true;
    // The file exists but could not be read at all (held by another program):
    // no groups came from it, so none may be written back to it.
    bool unreadable = false;
    std::wstring keptCopy;  // where the unreadable file was copied to, if it was
    // It could not be copied: nothing is written to it for the rest of the
    // run, so nothing it holds is lost.
    bool leftAlone = false;
};

// `showError` puts the message in front of the user (a critical message box);
// `now` dates the copy of a file whose data could not be read.
StartData LoadDataAtStart(Configuration& config, const std::wstring& configFile, const CalendarTime& now,
                          const std::function<void(const std::wstring&)>& showError);

inline constexpr wchar_t kFileLeftAloneNote[] =
    L"\r\n\r\n原文件无法另存。为免丢失其中的数据，本次运行不会写入配置文件，对设置和分组的更改都不会保存。";

// The message for data that could not be read; `keptCopy` may be empty.
std::wstring DataLoadErrorMessage(const std::wstring& keptCopy, bool leftAlone);

}  // namespace mivra::win
