// The main menu's commands, as the panel carries them out.

#include "core/app/FileLocations.h"
#include "core/items/ItemConvert.h"
#include "core/paths/PathNames.h"
#include "win/itempanel/ItemPanel.h"
#include "win/main/MainPanel.h"
#include "win/search/SearchBox.h"

namespace mivra::win {
namespace {

// Entries whose windows and services are not part of this build yet.
// LATER: settings, sync and update check.
constexpr MainCommand kNotYetHere[] = {MainCommand::Setup, MainCommand::SyncUpload, MainCommand::SyncDownload,
                                       MainCommand::SyncClear, MainCommand::CheckUpdate};

}  // namespace

// The state gives the menu the current modes and flags to mark, and the time of a pending timed
// shutdown.
void MainPanel::ShowMainMenu(MainMenuForm form) {
    MainMenuState state;
    state.form = form;
    state.searchShown = searchMode_;
    state.commandMode = Config().Flag(Opt::CommandMode);
    state.lockAutoHide = docking_.LockAutoHide();
    state.lockConfig = Config().Flag(Opt::LockConfig);
    state.sortByCount = Config().Flag(Opt::SortByCount);
    state.shutdownAt = tools_.ShutdownAt();
    state.unavailable = kNotYetHere;
    // The chosen id is cast straight to a MainCommand; an id that matches no case below does
    // nothing.
    RunMainCommand(static_cast<MainCommand>(TrackPanelMenu(MainMenuEntries(state))));
}

void MainPanel::RunMainCommand(MainCommand command) {
    // A non-negative index means the command is one of the built-in function or tool entries,
    // which become items added to the group shown. A function item is also given the file name of
    // the running program.
    if (const int function = SystemFunctionIndex(command); function >= 0)
        return AddToCurrentGroup(SystemFunctionItem(function, FileNameOf(host_.ProgramFile())));
    if (const int tool = SystemToolIndex(command); tool >= 0) return AddToCurrentGroup(SystemToolItem(tool));
    switch (command) {
    case MainCommand::CustomItem: return OpenItemEditor(std::nullopt);
    // A default ItemRecord goes in, which gives a blank slot.
    case MainCommand::EmptyItem: return AddToCurrentGroup({});
    case MainCommand::SortByTitle:
        if (SortCurrentGroup(SortMode::ByTitle)) host_.ShowBalloon(kSortedBalloon);
        return;
    case MainCommand::SortByPath:
        if (SortCurrentGroup(SortMode::ByPath)) host_.ShowBalloon(kSortedBalloon);
        return;
    case MainCommand::ToPortable: return ConvertCurrentGroup(ConvertMode::ToPortable);
    case MainCommand::ToAbsolute: return ConvertCurrentGroup(ConvertMode::ToAbsolute);
    // Each toggle flips the current value, whatever the menu showed.
    case MainCommand::SwitchMode: return Config().SetFlag(Opt::CommandMode, !Config().Flag(Opt::CommandMode));
    case MainCommand::LockAutoHide: return docking_.SetLockAutoHide(!docking_.LockAutoHide());
    case MainCommand::LockConfig: return SetLockConfig(!Config().Flag(Opt::LockConfig));
    case MainCommand::OpenMemo: return tools_.Open(ToolMode::Memo);
    case MainCommand::HostsEditor: return tools_.Open(ToolMode::HostsEditor);
    case MainCommand::Shutdown: return tools_.ShutdownCommand();
    case MainCommand::Exit: return Quit();
    default: return;  // LATER: the commands of kNotYetHere
    }
}

void MainPanel::Quit() {
    // Ending now would take away the window a question waits in.
    if (host_.Asking().RefuseWhileOpen()) return;
    if (tools_.Close()) host_.ShutDown();
}

void MainPanel::AddToCurrentGroup(const ItemRecord& item) {
    Group* group = CurrentGroup();
    // In search mode the item panel is not showing the group, so nothing is added.
    if (!group || searchMode_) return;
    host_.AddItem(group->Items(), item.title, item.path, item.icoPath, item.argument, L"0");
    itemPanel_->ItemsChanged();
    SaveData();
}

bool MainPanel::SortCurrentGroup(SortMode mode) {
    Group* group = CurrentGroup();
    if (!group || searchMode_) return false;
    // The sort-by-count setting is handed on to SortItems; a false result means the order did not
    // change, so there is no redraw and no save.
    if (!SortItems(group->Items(), mode, Config().Flag(Opt::SortByCount))) return false;
    itemPanel_->ItemsChanged();
    SaveData();
    return true;
}

void MainPanel::ConvertCurrentGroup(ConvertMode mode) {
    Group* group = CurrentGroup();
    if (!group || searchMode_) return;
    // Portable paths are made relative to the program's folder. The notice is shown even when no
    // item changed.
    if (ConvertItems(group->Items(), mode, FileLocations::ForExecutable(host_.ProgramFile()).programDir)) {
        itemPanel_->ItemsChanged();
        SaveData();
    }
    host_.ShowBalloon(kConvertedBalloon);
}

void MainPanel::SetLockConfig(bool on) {
    // The lock's own switch is written even while the lock holds.
    Config().SetFlag(Opt::LockConfig, on);
    if (on) host_.ShowBalloon(kConfigLockedBalloon);
}

}  // namespace mivra::win
