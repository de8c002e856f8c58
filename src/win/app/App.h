#pragma once
// The normal (panel) process: StartUp, the message loop, ShutDown and Restart.
// Each step of StartUp is one named member, called in order from StartUp.

#include <windows.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/app/FileLocations.h"
#include "core/app/FullScreenHide.h"
#include "core/config/Configuration.h"
#include "core/items/ItemLaunch.h"
#include "core/layout/Geometry.h"
#include "win/app/AppBar.h"
#include "win/app/AppWindow.h"
#include "win/app/HotKey.h"
#include "win/app/MouseHook.h"
#include "win/app/SingleInstance.h"
#include "win/app/TrayIcon.h"
#include "win/base/System.h"
#include "win/base/Window.h"
#include "win/config/FileConfigStorage.h"
#include "win/config/SaveRetry.h"
#include "win/items/ShellItemSources.h"
#include "win/items/SystemShellServices.h"
#include "win/look/PanelLook.h"
#include "win/main/PanelHost.h"

namespace mivra::win {

class MainPanel;
class SystemIcons;
class SystemLaunchActions;

class App final : public PanelHost, private AppWindowEvents {
public:
    // The program at `programFile` (this executable when empty): its files
    // are the ones beside it.
    explicit App(HINSTANCE instance, std::wstring programFile = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Starts the panel and runs until it has shut down; the process exit code.
    int Run();

    void ShutDown() override;
    void Restart();
    // Replaces the look in use with the skin of `skinFile` (the program's own
    // look when empty): the panel, its children and the open dialogs are laid
    // out and painted again, no window is made anew. A skin that cannot be
    // read or is no skin leaves the look in use and is told; false then.
    bool ChangeSkin(const std::wstring& skinFile);

    Questions& Asking() override { return questions_; }
    // A message box owned by the main panel, captioned with the application title.
    int ShowMessage(std::wstring_view text, UINT style) override;
    void ShowBalloon(std::wstring_view text) override { tray_.ShowBalloon(text); }

    const FileLocations& Files() const { return files_; }
    const OsVersion& Os() const { return os_; }
    // While set (start-up loads the configuration), option handlers store
    // values but skip their effects, and layout does nothing.
    bool StartingUp() const override { return startingUp_; }

    Configuration& Config() override { return *config_; }
    const AnsiCodePage& CodePage() override;
    std::vector<Group>& Groups() override { return groups_; }
    // Rewrites the groups to the file (nothing while the configuration is locked).
    void SaveData() override;
    void SaveUnsaved() override;
    void OnPanelShowing() override;
    void LoadData() override;
    void OnHandOver() override;
    bool ExitSystem(ExitMode mode) override;
    ShellServices& Shell() override { return *shell_; }
    void OnPanelDestroyed() override;
    void OnTrayCallback(LPARAM event) override;
    void OnTaskbarCreated() override;
    void OnHotKey(int id) override;
    void OnAppBarCallback(WPARAM notification, LPARAM lParam) override;
    void OnDisplayChange() override;
    void OnStartSettled() override;
    std::wstring_view ProgramFile() override { return files_.programFile; }
    bool RunItem(ItemRecord& item, ShowMode show, std::wstring_view verb) override;
    bool AddItem(std::vector<ItemRecord>& items, std::wstring_view title, std::wstring_view path,
                 std::wstring_view icoPath, std::wstring_view argument, std::wstring_view count) override;
    int IconIndexOf(const ItemRecord& item, IconReply reply) override;
    ItemIcons& Icons() override;

    // What tests compare between a live change and a start.
    MainPanel* Panel() { return main_.get(); }
    // The tray icon as the options ask for it (a session without a
    // notification area takes none).
    bool TrayIconShown() const { return tray_.Shown(); }
    bool GestureHookRunning() const { return mouseHook_.Running(); }
    bool HotKeyRegistered() const { return hotKey_.Registered(); }

private:
    // What the application window hears.
    void OnIdleTick() override;
    void OnSaveRetryTimer() override;

    // False when the process is to end without a panel.
    bool StartUp();

    bool RefuseSystemDirectory();
    bool HandOverToRunningInstance();
    void OpenConfiguration();
    bool CreateForms();
    void DiscardForms();
    Box StoredPanelBounds();
    void AcceptDroppedFiles();
    void LoadConfig();
    // Each option's effect on the program's own state, the panel's through
    // MainPanel::ApplyOption; the start applies every stored option so.
    void ApplyOption(Opt option);
    void ApplyStoredOptions();
    void ApplyMouseGestures();
    void ApplyHotKey();
    void ShowPanelAtStart();
    void SetStartingUp(bool startingUp);

    HINSTANCE instance_;
    std::wstring programFile_;
    FileLocations files_;
    OsVersion os_;
    std::unique_ptr<FileConfigStorage> storage_;
    TrayIcon tray_;
    Questions questions_;
    MouseHook mouseHook_;
    HotKey hotKey_;
    AppBar appBar_;
    IdleTicks idleTicks_;
    WindowPtr<AppWindow> appWindow_;  // made with the forms, before the panel
    std::unique_ptr<Configuration> config_;
    std::unique_ptr<SaveRetry> saveRetry_;  // of config_
    std::vector<Group> groups_;
    std::unique_ptr<PanelLook> look_;
    std::unique_ptr<SystemIcons> icons_;
    std::unique_ptr<SystemLaunchActions> launcher_;
    std::unique_ptr<LaunchContext> launchContext_;
    std::unique_ptr<SystemShellServices> shell_;
    ShellItemSources sources_;
    std::optional<SingleInstance> running_;
    WindowPtr<MainPanel> main_;
    // Forms that ShutDown has closed. They are freed by the message loop, not
    // by ShutDown, which may run inside one of their own window procedures.
    std::vector<WindowPtr<MainPanel>> retired_;
    std::vector<std::unique_ptr<PanelLook>> retiredLooks_;
    bool startingUp_ = false;
    bool settled_ = false;  // the first group is on the screen: the tray icon, hotkey and hook may come
    bool groupsUnread_ = false;  // the file could not be read at start: its groups are not in memory
    bool restarting_ = false;
};

}  // namespace mivra::win
