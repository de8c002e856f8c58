// An option set while the program runs gives the program that a start with
// the configuration file as the change left it gives, and setting it back
// gives the program of a start with the defaults: the same window styles,
// opacity, layout, search mode, item order, tray icon, hook, hotkey and
// pixels of the panel. The program runs in this process; every look at it is
// taken on its own thread, from a timer of the message loop.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FakePanelHost.h"
#include "GroupMakers.h"
#include "win/app/App.h"
#include "win/base/WinCodePage.h"
#include "core/config/Configuration.h"
#include "win/itempanel/ItemPanel.h"
#include "win/main/MainPanel.h"
#include "win/main/SkinLoading.h"
#include "support/TestSupport.h"
#include "core/text/TextCoder.h"

namespace mivra::test {
namespace {

using win::MainPanel;

// What a start or a change leaves on the screen and in the system.
struct ProgramState {
    std::wstring facts;  // one line each
    std::vector<std::uint32_t> pixels;
    int width = 0;
};

bool NothingToPaint(HWND window) {
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (!NothingToPaint(child)) return false;
    return true;
}

// Start-up has settled (the shadow comes with it) and the panel shows all
// it is going to show.
bool Quiet(win::App& app) {
    MainPanel* panel = app.Panel();
    if (!panel || !panel->Loaded() || !panel->Shadow() || !NothingToPaint(panel->hwnd())) return false;
    return panel->SearchVisible() || panel->GroupPainted(true);
}

std::vector<std::uint32_t> PanelPixels(HWND window, int& width) {
    RECT r{};
    GetWindowRect(window, &r);
    width = r.right - r.left;
    const int height = r.bottom - r.top;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HDC screen = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(first, first + static_cast<size_t>(width) * height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

ProgramState Capture(win::App& app) {
    MainPanel& panel = *app.Panel();
    HWND window = panel.hwnd();
    std::wostringstream out;
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    out << L"window text: " << text << L"\ncaption: " << panel.Caption() << std::hex << L"\nstyle: "
        << GetWindowLongPtrW(window, GWL_STYLE) << L"\nextended style: " << exStyle << std::dec;
    BYTE alpha = 255;
    DWORD flags = 0;
    if (exStyle & WS_EX_LAYERED) GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
    out << L"\nalpha: " << alpha << L"\nshadow topmost: "
        << ((GetWindowLongPtrW(panel.Shadow(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) << L"\nshadow shown: "
        << (IsWindowVisible(panel.Shadow()) != FALSE);
    RECT client{};
    GetWindowRect(window, &client);
    // The shown children only: a search box made once and hidden again is no difference.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        RECT r{};
        GetWindowRect(child, &r);
        out << L"\nchild " << name << L": " << r.left - client.left << L"," << r.top - client.top << L" "
            << r.right - r.left << L"x" << r.bottom - r.top;
    }
    out << L"\nsearch mode: " << panel.SearchVisible() << L"\nitems:";
    if (const Group* group = panel.CurrentGroup())
        for (const ItemRecord& item : group->Items()) out << L" " << item.title;
    out << L"\ntray icon: " << app.TrayIconShown() << L"\nmouse hook: " << app.GestureHookRunning()
        << L"\nhotkey: " << app.HotKeyRegistered();
    ProgramState state{out.str()};
    state.pixels = PanelPixels(window, state.width);
    return state;
}

// The item picture of a skin: a 6 x 6 bitmap file, 24 bits per pixel, its
// three frames (normal, hover, pressed) 2 pixels wide each and solid, so
// that a cell drawn again covers what was there.
std::string ItemPictureBitmap() {
    constexpr int kWidth = 6, kHeight = 6, kRow = 20;  // 18 bytes of pixels, padded to 4
    std::string file(54 + kRow * kHeight, '\0');
    const auto put32 = [&](size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, kWidth);
    put32(22, kHeight);
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const char shade = static_cast<char>(40 + 20 * (x / 2));  // blue, green, red alike
            for (int c = 0; c < 3; ++c) file[54 + y * kRow + x * 3 + c] = shade;
        }
    return file;
}

// A skin file's bytes: colours, a border, a taller title band and an item
// picture; the other pictures are the program's own.
std::string SkinFileBytes() {
    const std::wstring text = L"Name=夜色\rBGColor=40,44,52\rFGColor=220,220,220\rBDColor=10,10,10\rBorder=1\r"
                              L"TitleBarHeight=36\rTabBDColor=1,2,3\rTabFGColor=200,100,50\rTabFGColor2=250,250,0\r"
                              L"ItemFGColor=200,201,202\rpicItem=" +
                              Base64(ItemPictureBitmap()) + L"\rpicSearch=\rpicMenu=\rpicMini=\rpicQuit=\rpicTab=\r";
    return win::SystemCodePage().ToAnsi(EncodeText(win::SystemCodePage(), text));
}

// Runs the program on `config` in a folder of its own, with `skin` installed
// there when given. `step` is called on the program's thread whenever the
// panel is quiet, until it returns true.
void RunProgram(std::string config, const std::function<bool(win::App&)>& step, const std::string& skin = {}) {
    ScratchDir scratch;
    if (!skin.empty()) {
        const std::filesystem::path file = scratch / L"Mivra.skin";
        WriteBytes(file, skin);
        const std::wstring check = win::CurrentSkinCheckValue(file.wstring());
        const std::string line = "C7S31=" + std::string(check.begin(), check.end()) + "\r\n";
        const std::string section = "[Config]\r\n";
        if (config.rfind(section, 0) == 0) config.insert(section.size(), line);
        else config = section + line + config;
    }
    WriteBytes(scratch / L"Mivra.cfg", config);
    win::App app(GetModuleHandleW(nullptr), (scratch / L"Mivra.exe").wstring());
    static thread_local std::function<void()> tick;
    bool done = false;
    const DWORD startedAt = GetTickCount();
    tick = [&] {
        if (done) return;
        if (GetTickCount() - startedAt > 30000) {
            ADD_FAILURE() << "the program never became quiet";
            done = true;
        } else if (Quiet(app)) {
            done = step(app);
        }
        if (done) app.ShutDown();
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) { tick(); });
    app.Run();
    KillTimer(nullptr, timer);
    tick = nullptr;
}

ProgramState StartWith(const std::string& config, const std::string& skin = {}) {
    ProgramState state;
    RunProgram(
        config,
        [&](win::App& app) {
            state = Capture(app);
            return true;
        },
        skin);
    return state;
}

std::string Utf8(const std::wstring& text) {
    std::string out(static_cast<size_t>(text.size() * 3), '\0');
    out.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                       out.data(), static_cast<int>(out.size()), nullptr, nullptr)));
    return out;
}

// The first difference, for the message of a mismatch.
std::string Mismatch(const ProgramState& expected, const ProgramState& actual) {
    if (expected.facts != actual.facts) {
        std::wistringstream a(expected.facts), b(actual.facts);
        std::wstring lineA, lineB;
        while (std::getline(a, lineA) && std::getline(b, lineB))
            if (lineA != lineB) return "expected \"" + Utf8(lineA) + "\", got \"" + Utf8(lineB) + "\"";
        return "the facts differ in length";
    }
    if (expected.pixels.size() != actual.pixels.size()) return "the panels differ in size";
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < expected.pixels.size(); ++i)
        if ((expected.pixels[i] & 0xFFFFFF) != (actual.pixels[i] & 0xFFFFFF) && differing++ == 0) first = i;
    if (differing == 0) return {};
    return std::to_string(differing) + " pixels differ, the first at " + std::to_string(first % actual.width) +
           "," + std::to_string(first / actual.width);
}

// A group of items in the order of their titles and of rising counts, so that
// a sort by use reverses it and a sort by title brings it back; enough of
// them for the scroll bar.
std::string ConfigFile() {
    MemoryStorage storage;
    RecordingNotifier notifier;
    Configuration config(win::SystemCodePage(), storage, notifier);
    std::vector<Group> groups{MakeGroup(L"工具", 60, [](int i) {
        wchar_t title[16];
        swprintf(title, 16, L"item %02d", i);
        return ItemRecord{title, L"C:\\missing\\a.exe", L"", L"", std::to_wstring(i)};
    })};
    groups.push_back(MakeGroup(L"second", 2));
    config.SaveGroups(groups);
    return *storage.bytes;
}

struct OptionCase {
    const char* name;
    std::function<void(Configuration&)> set;
    std::function<void(Configuration&)> setBack;
};

std::wstring Encoded(std::wstring_view text) { return EncodeText(win::SystemCodePage(), text); }

const std::vector<OptionCase>& Cases() {
    static const std::vector<OptionCase> cases = {
        {"Title", [](Configuration& c) { c.SetText(Opt::Title, Encoded(L"我的面板")); },
         [](Configuration& c) { c.SetText(Opt::Title, Encoded(L"Mivra")); }},
        {"TopMost", [](Configuration& c) { c.SetFlag(Opt::TopMost, false); },
         [](Configuration& c) { c.SetFlag(Opt::TopMost, true); }},
        {"Alpha", [](Configuration& c) { c.SetInt(Opt::Alpha, 90); },
         [](Configuration& c) { c.SetInt(Opt::Alpha, 100); }},
        {"TabBarView", [](Configuration& c) { c.SetInt(Opt::TabBarView, 3); },
         [](Configuration& c) { c.SetInt(Opt::TabBarView, 1); }},
        {"ItemBarView", [](Configuration& c) { c.SetInt(Opt::ItemBarView, 0); },
         [](Configuration& c) { c.SetInt(Opt::ItemBarView, 2); }},
        {"ItemBarIcon", [](Configuration& c) { c.SetInt(Opt::ItemBarIcon, 2); },
         [](Configuration& c) { c.SetInt(Opt::ItemBarIcon, 1); }},
        {"ItemBarText", [](Configuration& c) { c.SetInt(Opt::ItemBarText, 2); },
         [](Configuration& c) { c.SetInt(Opt::ItemBarText, 1); }},
        {"DisplayLogo", [](Configuration& c) { c.SetFlag(Opt::DisplayLogo, false); },
         [](Configuration& c) { c.SetFlag(Opt::DisplayLogo, true); }},
        {"DisplaySearchSwitch", [](Configuration& c) { c.SetFlag(Opt::DisplaySearchSwitch, false); },
         [](Configuration& c) { c.SetFlag(Opt::DisplaySearchSwitch, true); }},
        {"DisplayScrollBar", [](Configuration& c) { c.SetFlag(Opt::DisplayScrollBar, false); },
         [](Configuration& c) { c.SetFlag(Opt::DisplayScrollBar, true); }},
        {"SortByCount", [](Configuration& c) { c.SetFlag(Opt::SortByCount, true); },
         [](Configuration& c) { c.SetFlag(Opt::SortByCount, false); }},
        {"CommandMode", [](Configuration& c) { c.SetFlag(Opt::CommandMode, true); },
         [](Configuration& c) { c.SetFlag(Opt::CommandMode, false); }},
        {"TrayIcon", [](Configuration& c) { c.SetFlag(Opt::TrayIcon, false); },
         [](Configuration& c) { c.SetFlag(Opt::TrayIcon, true); }},
        {"MiddleButton2", [](Configuration& c) { c.SetFlag(Opt::MiddleButton2, true); },
         [](Configuration& c) { c.SetFlag(Opt::MiddleButton2, false); }},
        {"LeftRightButton", [](Configuration& c) { c.SetFlag(Opt::LeftRightButton, true); },
         [](Configuration& c) { c.SetFlag(Opt::LeftRightButton, false); }},
        {"EnableHotKey", [](Configuration& c) { c.SetFlag(Opt::EnableHotKey, true); },
         [](Configuration& c) { c.SetFlag(Opt::EnableHotKey, false); }},
        {"HotKey",
         [](Configuration& c) {
             c.SetFlag(Opt::EnableHotKey, true);
             c.SetText(Opt::HotKey, Encoded(L"Ctrl+Alt+M"));
         },
         [](Configuration& c) {
             c.SetText(Opt::HotKey, Encoded(L"Alt+1"));
             c.SetFlag(Opt::EnableHotKey, false);
         }},
    };
    return cases;
}

class LiveOptions : public ::testing::TestWithParam<size_t> {
protected:
    static void SetUpTestSuite() {
        // The pointer stays off the panel: no item is hot in any picture.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) - 40);
        config_ = ConfigFile();
        defaults_ = StartWith(config_);
    }
    static std::string config_;
    static ProgramState defaults_;
};
std::string LiveOptions::config_;
ProgramState LiveOptions::defaults_;

TEST_P(LiveOptions, SetWhileRunningActsAsAStartWithItStored) {
    const OptionCase& option = Cases()[GetParam()];
    ProgramState live, setBack;
    std::string leftInFile;
    int stage = 0;
    RunProgram(config_, [&](win::App& app) {
        switch (stage++) {
        case 0: option.set(app.Config()); return false;
        case 1:
            live = Capture(app);
            leftInFile = ReadBytes(std::filesystem::path(app.Files().configFile));
            option.setBack(app.Config());
            return false;
        default: setBack = Capture(app); return true;
        }
    });
    ASSERT_FALSE(live.facts.empty());
    EXPECT_NE(leftInFile.find(option.name), std::string::npos) << option.name << ": the change was not stored";
    const ProgramState started = StartWith(leftInFile);
    EXPECT_EQ(Mismatch(started, live), "") << option.name << " set while running";
    EXPECT_EQ(Mismatch(defaults_, setBack), "") << option.name << " set back";
    EXPECT_NE(Mismatch(defaults_, live), "") << option.name << " changed nothing that is looked at:\n"
                                             << Utf8(live.facts);
}

INSTANTIATE_TEST_SUITE_P(EveryOptionWithAnEffect, LiveOptions, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(Cases()[info.param].name);
                         });

// A skin swapped in while the program runs gives the panel a start with it
// installed gives, in the same windows, the items where they were scrolled
// to; the program's own look swapped back gives the default start. A skin
// that cannot be read leaves the look in use.
TEST_F(LiveOptions, ASkinSwappedInActsAsAStartWithItInstalled) {
    ScratchDir skins;
    const std::filesystem::path skin = skins / L"night.skin", broken = skins / L"broken.skin";
    WriteBytes(skin, SkinFileBytes());
    WriteBytes(broken, "no skin at all");
    ProgramState swapped, back, afterBroken;
    std::vector<HWND> windowsBefore, windowsAfter;
    int scrolledRow = -1, rowAfterSwap = -2;
    const auto windowsOf = [](HWND panel) {
        std::vector<HWND> windows{panel};
        for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            windows.push_back(child);
        return windows;
    };
    const auto itemPanel = [](win::App& app) {
        return win::ItemPanel::FromHandle(FindWindowExW(app.Panel()->hwnd(), nullptr, L"MivraItemPanel", nullptr));
    };
    int stage = 0;
    RunProgram(config_, [&](win::App& app) {
        switch (stage++) {
        case 0:
            windowsBefore = windowsOf(app.Panel()->hwnd());
            EXPECT_TRUE(app.ChangeSkin(skin.wstring()));
            return false;
        case 1:
            swapped = Capture(app);
            windowsAfter = windowsOf(app.Panel()->hwnd());
            EXPECT_FALSE(app.ChangeSkin(broken.wstring()));
            return false;
        case 2:
            afterBroken = Capture(app);
            EXPECT_TRUE(app.ChangeSkin(L""));
            return false;
        case 3:
            back = Capture(app);
            SendMessageW(app.Panel()->hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
            return false;
        case 4:
            scrolledRow = itemPanel(app)->Grid().scrollRow;
            app.ChangeSkin(skin.wstring());
            return false;
        default: rowAfterSwap = itemPanel(app)->Grid().scrollRow; return true;
        }
    });
    ASSERT_FALSE(back.facts.empty());
    const ProgramState startedSkin = StartWith(config_, SkinFileBytes());
    EXPECT_EQ(Mismatch(startedSkin, swapped), "") << "swapped in";
    EXPECT_NE(Mismatch(defaults_, swapped), "") << "the skin changed nothing";
    EXPECT_EQ(windowsAfter, windowsBefore) << "no window is made anew";
    EXPECT_EQ(Mismatch(swapped, afterBroken), "") << "a skin that failed changed the look";
    EXPECT_EQ(Mismatch(defaults_, back), "") << "the program's own look back";
    EXPECT_GT(scrolledRow, 0);
    EXPECT_EQ(rowAfterSwap, scrolledRow) << "the scroll position stays";
}

}  // namespace
}  // namespace mivra::test
