// The item menu's commands, as the panel carries them out on one item of a group.

#include "core/groups/GroupCommands.h"
#include "core/groups/ItemCommands.h"
#include "win/editor/ItemEditor.h"
#include "win/itempanel/ItemPanel.h"
#include "win/main/MainPanel.h"

namespace mivra::win {
namespace {

constexpr wchar_t kShortcutFailed[] = L"无法在桌面创建快捷方式：";
constexpr wchar_t kMoveRefused[] = L"该项目无法移动到目标分组。";
constexpr wchar_t kCopyFailed[] = L"无法复制路径：剪贴板正被其他程序占用，请稍后再试。";

}  // namespace

// Both indices are 1-based and the lookup goes through the host's groups each time, so the
// commands below find the item again after a menu rather than keeping a pointer from before it.
ItemRecord* MainPanel::GroupItem(size_t group, size_t item) { return ItemAt(host_.Groups(), group, item); }

// The lambda captures the panel, so the appender must not outlive it. It passes the item's own
// count on, so a moved item keeps its start count, unlike items added from the main menu, which
// start at "0".
ItemAppender MainPanel::Appender() {
    return [this](std::vector<ItemRecord>& items, const ItemRecord& item) {
        return host_.AddItem(items, item.title, item.path, item.icoPath, item.argument, item.count);
    };
}

// Hold keeps the docking from parking the panel while the modal menu runs, and Release follows
// once it returns. The panel is brought to the foreground first so that a click elsewhere closes a
// Win32 popup menu.
unsigned MainPanel::TrackPanelMenu(const std::vector<MenuEntry>& entries) {
    POINT at{};
    GetCursorPos(&at);
    docking_.Hold();
    SetForegroundWindow(hwnd());
    const unsigned chosen = TrackPopup(hwnd(), entries, at);
    docking_.Release();
    return chosen;
}

// The menu state carries the resolved path, the system's major version, every group title for the
// move entries and the group the item is in.
void MainPanel::ShowItemMenu(size_t group, size_t item) {
    const ItemRecord* record = GroupItem(group, item);
    if (!record) return;
    std::vector<std::wstring> titles;
    for (const Group& g : host_.Groups()) titles.push_back(g.title);
    ShellServices& shell = host_.Shell();
    const ItemMenuState state{shell.Resolve(record->path), static_cast<int>(shell.OsMajor()), titles, group};
    // Kept so that the Explorer menu can later open at the same spot as this one.
    GetCursorPos(&itemMenuAt_);
    RunItemCommand(static_cast<ItemCommand>(TrackPanelMenu(ItemMenuEntries(state))), group, item);
}

void MainPanel::RunItemCommand(ItemCommand command, size_t group, size_t item) {
    ItemRecord* found = GroupItem(group, item);
    if (!found) return;
    ItemRecord& record = *found;
    ShellServices& shell = host_.Shell();
    // MoveToIndex gives a 0-based group index for the move commands and a negative value for the
    // rest, so index 2 moves the item to group 3.
    if (const int to = MoveToIndex(command); to >= 0) return MoveItem(group, item, static_cast<size_t>(to) + 1);
    switch (command) {
    case ItemCommand::Edit: return OpenItemEditor(ItemPlace{group, item});
    case ItemCommand::RunAsAdministrator: return RunGroupItem(group, item, ShowMode::Normal, L"runas");
    case ItemCommand::RunMinimized: return RunGroupItem(group, item, ShowMode::Minimized, L"open");
    case ItemCommand::OpenFolder: shell.OpenFolder(shell.Resolve(record.path)); return;
    case ItemCommand::Delete:
        // The rows below close up, so the panel starts again from the top.
        DeleteItem(host_.Groups(), group, item);
        return GroupEdited(group, RedrawMode::ToTop);
    case ItemCommand::ReplaceWithBlank:
        // The item keeps its place as a blank, so the scroll position stays.
        BlankItem(host_.Groups(), group, item);
        return GroupEdited(group);
    case ItemCommand::ExplorerMenu:
        // Where the item menu was: Explorer's menu stands in for it.
        docking_.Hold();
        // Held like the panel's own menus, so the panel stays shown while Explorer's menu is open.
        shell.ShowExplorerMenu(hwnd(), shell.Resolve(record.path), itemMenuAt_);
        docking_.Release();
        return;
    case ItemCommand::CopyPath:
        if (!shell.CopyText(hwnd(), shell.Resolve(record.path))) host_.ShowBalloon(kCopyFailed);
        return;
    case ItemCommand::CreateLink: return CreateDesktopShortcut(record);
    case ItemCommand::DeleteAll: {
        // The group asked about, found again by its title after the question
        // (the groups may have moved meanwhile). Only an OK empties it: a box
        // that failed or went with its owner is no yes.
        const std::wstring title = host_.Groups()[group - 1].title;
        if (host_.ShowMessage(kDeleteAllQuestion, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return;
        const int position = PositionOfGroup(host_.Groups(), title);
        // Nothing is saved when the group was removed meanwhile (position below 1) or ClearGroup
        // reports no change.
        if (position < 1 || !ClearGroup(host_.Groups(), static_cast<size_t>(position))) return;
        return GroupEdited(static_cast<size_t>(position), RedrawMode::ToTop);
    }
    default: return;
    }
}

void MainPanel::MoveItem(size_t group, size_t item, size_t toGroup) {
    switch (mivra::MoveItem(host_.Groups(), group, item, toGroup, Appender())) {
    // GroupEdited redraws only the source group, while its SaveData writes both groups.
    case MoveResult::Moved: return GroupEdited(group, RedrawMode::ToTop);  // one save for both groups
    case MoveResult::Refused: return host_.ShowBalloon(kMoveRefused);
    case MoveResult::Nothing: return;
    }
}

void MainPanel::CreateDesktopShortcut(const ItemRecord& item) {
    ShellServices& shell = host_.Shell();
    const std::wstring desktop = shell.DesktopFolder();
    // The base name is also what the failure notice shows when no file name could be found.
    const std::wstring base = ShortcutBaseName(item.title);
    // One file name on the Desktop itself, never over a file already there.
    const auto taken = [&](const std::wstring& candidate) { return shell.Exists(desktop + L"\\" + candidate); };
    // With no Desktop folder there is no name, so nothing is saved and the notice follows.
    const std::wstring name = desktop.empty() ? std::wstring() : FreeShortcutFileName(base, taken);
    const std::wstring file = desktop + L"\\" + name;
    const bool saved =
        !name.empty() && shell.SaveShortcut(file, shell.Resolve(item.path), item.argument, shell.Resolve(item.icoPath));
    if (!saved) host_.ShowBalloon(kShortcutFailed + (name.empty() ? base : file));
}

void MainPanel::GroupEdited(size_t group, RedrawMode mode) {
    // currentTab_ is the 1-based position, so it compares directly with the group index. The item
    // panel is refreshed only when it shows this group and search does not cover it, but the data
    // is saved either way.
    if (static_cast<int>(group) == currentTab_ && !searchMode_) itemPanel_->ItemsChanged(mode);
    SaveData();
}

}  // namespace mivra::win
