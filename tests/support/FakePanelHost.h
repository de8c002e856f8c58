#pragma once
// The program around a main panel made in a test or a benchmark: the
// configuration in memory (or in a given storage), groups that LoadData
// hands over, starts and additions that are recorded, a clock that the test
// moves, and icons from the shell only when asked for.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakePathProbe.h"
#include "MemoryStorage.h"
#include "win/base/WinCodePage.h"
#include "win/items/SystemIcons.h"
#include "win/main/PanelHost.h"

namespace mivra::test {

class FakePanelHost : public win::PanelHost {
public:
    // The configuration is kept in memory, or in `file` when given.
    explicit FakePanelHost(ConfigStorage* file = nullptr) : backing(file ? *file : storage) {}
    // No look-up is left waiting on a shut gate.
    ~FakePanelHost() { probe->Open(); }

    MemoryStorage storage;
    ConfigStorage& backing;
    RecordingNotifier notifier;
    Configuration config{win::SystemCodePage(), backing, notifier};
    std::vector<Group> stored;  // what LoadData finds
    std::vector<Group> groups;
    int saves = 0;
    std::vector<std::wstring> messages;
    std::vector<HWND> askedBy;  // the owner of each message
    std::vector<UINT> styles;   // and its style
    int answer = IDOK;  // to every question
    std::vector<int> answers;  // to the next questions, in order, before `answer`
    // Runs inside the next question, before it is answered, as a user would
    // click elsewhere while the box is up.
    std::function<void()> duringQuestion;
    win::Questions questions{[this](HWND owner, std::wstring_view text, UINT style) {
        return Answer(owner, text, style);
    }};
    std::vector<std::wstring> started;  // titles, in order
    std::vector<std::wstring> startedAs;  // "verb show" of each start
    bool startsFail = false;
    std::vector<std::wstring> addedPaths;
    // What the icons' look-ups ask the file system, and which drives are remote.
    std::shared_ptr<FakePathProbe> probe = std::make_shared<FakePathProbe>();
    win::SystemIcons icons{L"C:\\Mivra\\Mivra.exe", L"C:\\Program Files", probe};
    bool realIcons = false;  // look icons up through the shell
    std::vector<std::wstring> iconsAsked;  // the icon path of each look-up, in order
    std::uint32_t now = 100000;  // the clock of click timing, moved by the tests

    Configuration& Config() override { return config; }
    const AnsiCodePage& CodePage() override { return win::SystemCodePage(); }
    bool StartingUp() const override { return false; }
    std::vector<Group>& Groups() override { return groups; }
    bool storeGroups = false;  // saves write the groups into the configuration's storage
    void SaveData() override {
        ++saves;
        if (storeGroups) config.SaveGroups(groups);
    }
    void LoadData() override { groups = stored; }
    win::Questions& Asking() override { return questions; }
    int ShowMessage(std::wstring_view text, UINT style) override { return questions.Ask(nullptr, text, style); }
    int Answer(HWND owner, std::wstring_view text, UINT style);
    void ShowBalloon(std::wstring_view text) override { notifier.ShowBalloon(text); }
    int shutDowns = 0;
    void ShutDown() override { ++shutDowns; }
    std::vector<ExitMode> exits;  // the system never goes in a test
    std::function<void()> onExit;  // runs as the system is asked to go
    bool exitRefused = false;      // the system's answer
    bool ExitSystem(ExitMode mode) override {
        exits.push_back(mode);
        if (onExit) onExit();
        return !exitRefused;
    }
    LocalTime clock{2026, 12, 10, 12, 0, 0};  // the local clock, set by the tests
    LocalTime Clock() override { return clock; }
    // Records what the item menu asks of the system; the desktop is a set of names.
    struct Shell final : win::ShellServices {
        unsigned osMajor = 10;
        std::vector<std::wstring> opened, copied;
        std::wstring desktop = L"C:\\Desktop";
        std::vector<std::wstring> files;  // full paths that exist
        bool saves = true;
        struct Shortcut {
            std::wstring file, target, arguments, icon;
        };
        std::vector<Shortcut> shortcuts;
        unsigned OsMajor() override { return osMajor; }
        std::wstring Resolve(std::wstring_view stored) override;
        bool OpenFolder(const std::wstring& resolved) override {
            opened.push_back(resolved);
            return true;
        }
        bool clipboardFree = true;
        bool CopyText(HWND, std::wstring_view text) override {
            if (!clipboardFree) return false;
            copied.emplace_back(text);
            return true;
        }
        std::wstring clipboard;
        std::wstring ClipboardText(HWND) override { return clipboard; }
        std::vector<std::wstring> chosenFiles;  // what the file dialogs answer, in order; then cancelled
        std::wstring ChooseFile(HWND) override {
            if (chosenFiles.empty()) return {};
            std::wstring file = chosenFiles.front();
            chosenFiles.erase(chosenFiles.begin());
            return file;
        }
        std::vector<std::pair<std::wstring, POINT>> explorerMenus;  // path and point of each
        bool ShowExplorerMenu(HWND, const std::wstring& resolved, POINT at) override {
            explorerMenus.emplace_back(resolved, at);
            return false;
        }
        std::wstring DesktopFolder() override { return desktop; }
        bool Exists(const std::wstring& path) override;
        bool SaveShortcut(const std::wstring& file, const std::wstring& target, std::wstring_view arguments,
                          const std::wstring& icon) override;
        std::wstring hostsFile = L"C:\\windows\\system32\\drivers\\etc\\hosts";
        std::wstring HostsFile() override { return hostsFile; }
        std::vector<std::wstring> elevated;  // "file arguments" of each elevated start
        unsigned long elevationError = 0;
        // Starts the program for real (unelevated), when set; else nothing runs.
        std::function<win::UniqueHandle(const std::wstring& file, const std::wstring& arguments)> run;
        win::ElevatedStart StartElevated(const std::wstring& file, const std::wstring& arguments) override {
            elevated.push_back(file + L" " + arguments);
            if (elevationError != 0 || !run) return {elevationError, win::UniqueHandle()};
            return {0, run(file, arguments)};
        }
    } shell;
    win::ShellServices& Shell() override { return shell; }
    void OnHandOver() override {}
    void OnTrayCallback(LPARAM) override {}
    void OnTaskbarCreated() override {}
    std::vector<int> hotKeys;
    void OnHotKey(int id) override { hotKeys.push_back(id); }
    void OnAppBarCallback(WPARAM, LPARAM) override {}
    int displayChanges = 0;
    void OnDisplayChange() override { ++displayChanges; }
    void OnStartSettled() override {}
    void OnPanelDestroyed() override {}
    std::wstring programFile = L"C:\\Mivra\\Mivra.exe";
    std::wstring_view ProgramFile() override { return programFile; }
    // Counts the start; an item without a path starts nothing.
    bool RunItem(ItemRecord& item, ShowMode show, std::wstring_view verb) override;
    bool AddItem(std::vector<ItemRecord>& items, std::wstring_view title, std::wstring_view path,
                 std::wstring_view icoPath, std::wstring_view argument, std::wstring_view count) override;
    int IconIndexOf(const ItemRecord& item, win::IconReply reply) override;
    win::SystemIcons& Icons() override { return icons; }
    std::uint32_t TickCount() override { return now; }
};

}  // namespace mivra::test
