#include "win/config/DataLoading.h"

#include "win/base/Files.h"
#include "win/config/BackupFiles.h"

namespace mivra::win {

std::wstring DataLoadErrorMessage(const std::wstring& keptCopy, bool leftAlone) {
    std::wstring text = L"加载数据时遇到错误，请导入 Backup 文件夹中的备份。\r\n导入方法：菜单 → 设置 → 导入数据";
    if (!keptCopy.empty()) text += L"\r\n\r\n原文件已另存为：\r\n" + keptCopy;
    if (leftAlone) text += kFileLeftAloneNote;
    return text;
}

StartData LoadDataAtStart(Configuration& config, const std::wstring& configFile, const CalendarTime& now,
                          const std::function<void(const std::wstring&)>& showError) {
    StartData data;
    std::optional<LoadedData> loaded = config.LoadGroups();
    if (!loaded && config.Unreadable()) {
        // Not damaged, only out of reach: nothing to keep, nothing to report
        // beyond what the configuration told the user.
        data.ok = false;
        data.unreadable = true;
        return data;
    }
    if (loaded) data.groups = std::move(loaded->groups);
    data.ok = loaded && loaded->errors.empty();
    if (data.ok) return data;

    // The next save writes only what could be read: keep the whole file
    // first, or, if it cannot be kept, write nothing over it.
    if (FileExists(configFile)) {
        data.keptCopy = KeepUnreadableCopy(configFile, now);
        data.leftAlone = data.keptCopy.empty();
    }
    if (data.leftAlone) config.LeaveFileAlone();
    showError(DataLoadErrorMessage(data.keptCopy, data.leftAlone));
    return data;
}

}  // namespace mivra::win
