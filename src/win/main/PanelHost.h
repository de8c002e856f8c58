#pragma once
// What the main panel needs from the program around it: the configuration,
// the groups and their file, messages, the item services, and the system
// messages that belong to the application (the panel's window receives them
// and hands each on in one line).

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/config/Configuration.h"
#include "core/data/Group.h"
#include "win/items/ItemServices.h"
#include "win/tools/ToolsHost.h"

namespace mivra::win {

// With what the tools need (ToolsHost: the code page, questions, balloons,
// the system's exit and services, the clock).
class PanelHost : public ItemServices, public ToolsHost {
public:
    virtual ~PanelHost() = default;
    // Both bases ask for it; one answer serves both.
    using ItemServices::ProgramFile;

    virtual Configuration& Config() = 0;
    // While set (start-up loads the configuration), layout does nothing.
    virtual bool StartingUp() const = 0;
    // The groups in tab order.
    virtual std::vector<Group>& Groups() = 0;
    // Rewrites the groups to the file.
    virtual void SaveData() = 0;
    // Writes what an earlier write could not, waiting a moment for the file:
    // the panel closes, the session ends, the timed shutdown is due.
    virtual void SaveUnsaved() {}
    // The panel is about to be shown: groups that another program changed in
    // the file are read again (and the panel told, GroupsReplaced).
    virtual void OnPanelShowing() {}
    // Reads the groups from the file (the first tick after start-up).
    virtual void LoadData() = 0;
    // A message box or question owned by the main panel.
    virtual int ShowMessage(std::wstring_view text, UINT style) = 0;
    // Ends the program.
    virtual void ShutDown() = 0;

    // --- What the system sends to the application through the panel's window.
    // A second start handed its start over: the panel is to be shown.
    virtual void OnHandOver() = 0;
    virtual void OnTrayCallback(LPARAM event) = 0;
    // WM_HOTKEY with this id; a mouse gesture acts as hotkey kHotKeyId.
    virtual void OnHotKey(int id) = 0;
    // The application bar's notification (message 1026).
    virtual void OnAppBarCallback(WPARAM notification, LPARAM lParam) = 0;
    virtual void OnDisplayChange() = 0;
    // The first group is on the screen: what start-up left for later.
    virtual void OnStartSettled() = 0;
    // Explorer started again: the tray icon is to be added again.
    virtual void OnTaskbarCreated() = 0;
    // The panel's window is gone.
    virtual void OnPanelDestroyed() = 0;
};

}  // namespace mivra::win
