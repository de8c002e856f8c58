// The item menu and the item editor, in this process, each against the same
// step of a minimal program in the same run, the two taken in turn and in
// alternating order from round to round:
//   item menu    from a right-button release on the first cell of a group to
//                the menu on the screen, painted and waiting for the user
//                (the moment the menu's loop tells its owner WM_ENTERIDLE);
//                the baseline is a plain window whose WM_RBUTTONUP makes a
//                popup menu of the same entries with AppendMenu and tracks it
//                with TrackPopupMenu.
//   large group  the same item menu for a group of 10,000 items among 100
//                groups, against a small group (5 items, 3 groups).
//   editor       from the item menu's edit command to the editor painted (it
//                and its boxes have nothing left to paint, the item's title
//                in its box, its icon in the preview), for two items of
//                different titles and programs in turn. Opened again, the
//                editor is the one kept from its first opening; the baseline
//                is a dialog kept likewise: made once from a template, of
//                the editor's size with as many standard controls of the same
//                kinds, places and captions (its boxes empty), shown again
//                as the editor is (placed, shown, brought to the front, the
//                focus in its first box) and hidden after.
//   first editor the editor's first opening (made, filled, shown, painted) in
//                a panel just started, against that dialog made from its
//                template, shown the same way and painted.
// A menu counts only when it is visible, painted and holds the entries
// expected; an editor only when it holds the item and shows its icon, which
// differs from the other item's.
//   menu_bench [rounds]

#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchClock.h"
#include "FakePanelHost.h"
#include "GroupMakers.h"
#include "MessagePump.h"
#include "core/menus/ItemMenuModel.h"
#include "win/base/Gdi.h"
#include "win/base/System.h"
#include "win/editor/ItemEditor.h"
#include "win/items/SystemIcons.h"
#include "win/look/PanelLook.h"
#include "win/main/MainPanel.h"

namespace {

using namespace mivra;
using bench::Median;
using bench::NowMilliseconds;
using test::HandleWaitingMessages;

constexpr POINT kFirstCell = {63, 23};  // the first cell's centre in the default view
constexpr double kTarget = 1.3;         // each ratio at most

// Why a figure would not measure what it says.
[[noreturn]] void Refuse(const char* why) {
    std::fwprintf(stderr, L"menu_bench: %hs: no figures\n", why);
    std::exit(2);
}

// What the owner's WM_ENTERIDLE saw: the time and whether the menu was whole.
struct MenuSeen {
    double at = 0;
    int items = -1;
    bool painted = false;
};

LRESULT CALLBACK WatchIdle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto& seen = *reinterpret_cast<MenuSeen*>(data);
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && seen.items < 0) {
        seen.at = NowMilliseconds();
        HWND menu = reinterpret_cast<HWND>(lParam);
        seen.painted = menu && IsWindowVisible(menu) && !GetUpdateRect(menu, nullptr, FALSE);
        seen.items = GetMenuItemCount(reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0)));
        EndMenu();
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// The minimal program's menu: the same entries, appended as they come.
HMENU BareMenu(const std::vector<MenuEntry>& entries) {
    std::vector<std::pair<HMENU, const std::wstring*>> levels{{CreatePopupMenu(), nullptr}};
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Command:
            AppendMenuW(levels.back().first, MF_STRING | (entry.greyed ? MF_GRAYED : 0u), entry.id, entry.caption.c_str());
            break;
        case MenuEntry::Kind::Separator: AppendMenuW(levels.back().first, MF_SEPARATOR, 0, nullptr); break;
        case MenuEntry::Kind::Submenu: levels.push_back({CreatePopupMenu(), &entry.caption}); break;
        case MenuEntry::Kind::EndSubmenu: {
            const auto inner = levels.back();
            levels.pop_back();
            AppendMenuW(levels.back().first, MF_POPUP, reinterpret_cast<UINT_PTR>(inner.first), inner.second->c_str());
            break;
        }
        }
    }
    return levels.front().first;
}

// The minimal program's window: its WM_RBUTTONUP pops up the menu of the
// entries it was made with (kept in its user data).
LRESULT CALLBACK BaselineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        break;
    case WM_RBUTTONUP: {
        HMENU menu = BareMenu(*reinterpret_cast<const std::vector<MenuEntry>*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window, &at);
        SetForegroundWindow(window);
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window, nullptr);
        DestroyMenu(menu);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(window, &ps);
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

win::UniqueWindow MakeBaselineWindow(int width, int height, const std::vector<MenuEntry>* entries) {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = &BaselineProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"MinimalMenuOwner";
    RegisterClassExW(&wc);
    win::UniqueWindow window(CreateWindowExW(0, wc.lpszClassName, L"minimal", WS_POPUP, 460, 140, width, height,
                                             nullptr, nullptr, wc.hInstance, const_cast<std::vector<MenuEntry>*>(entries)));
    ShowWindow(window.get(), SW_SHOW);
    return window;
}

// Wine's menu loop now and then neither tells its owner WM_ENTERIDLE nor
// takes an EndMenu that came too early: a menu still up after a second is
// ended again, every second, so that a round is lost rather than the run.
void CALLBACK EndMenuAgain(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

int lostMenus = 0;  // rounds whose menu never said it was waiting

// Wine on a display without a window manager now and then never returns
// from hiding a window (a wait on the X side that nothing answers). A round
// that stands still that long ends the run without figures instead of
// hanging it: the watch is told of every round.
std::atomic<long> roundsDone{0};
void WatchForAStandstill() {
    std::thread([] {
        long seen = -1;
        for (;;) {
            Sleep(60000);
            const long now = roundsDone.load();
            if (now == seen) {
                std::fwprintf(stderr, L"menu_bench: no round ended within a minute (Wine stopped answering): no "
                                      L"figures\n");
                ExitProcess(3);
            }
            seen = now;
        }
    }).detach();
}

// One right-button release on `target` at `at`, timed to the menu waiting
// for the user; refused when the menu was not whole. NaN for a round whose
// menu never said it was waiting (not counted; too many refuse the run).
double TimeMenu(HWND target, HWND owner, POINT at, int expectedItems) {
    MenuSeen seen;
    SetWindowSubclass(owner, &WatchIdle, 1, reinterpret_cast<DWORD_PTR>(&seen));
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 1000, &EndMenuAgain);
    SendMessageW(target, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    const double t0 = NowMilliseconds();
    SendMessageW(target, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    KillTimer(nullptr, watchdog);
    RemoveWindowSubclass(owner, &WatchIdle, 1);
    HandleWaitingMessages();
    if (seen.items < 0) {
        if (++lostMenus > 5) Refuse("menus that never said they were waiting, again and again");
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (!seen.painted || seen.items != expectedItems) {
        std::fwprintf(stderr, L"menu not whole: painted %d, %d items of %d\n", seen.painted, seen.items, expectedItems);
        Refuse("a menu was not whole");
    }
    return seen.at - t0;
}

int TopLevelCount(const std::vector<MenuEntry>& entries) {
    int depth = 0, count = 0;
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::EndSubmenu) {
            --depth;
            continue;
        }
        if (depth == 0) ++count;
        if (entry.kind == MenuEntry::Kind::Submenu) ++depth;
    }
    return count;
}

bool WholePainted(HWND window) {
    if (!window || !IsWindowVisible(window) || GetUpdateRect(window, nullptr, FALSE)) return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) return false;
    return true;
}

// Handles messages until `window()` is painted; the time it took, refused
// after 5 seconds. The time is taken before each look: nothing paints while
// this thread looks, and looking at a window of many boxes takes longer
// than at an empty one, which is not the window's own time.
template <typename Window>
double UntilPainted(double t0, Window window) {
    const double deadline = t0 + 5000;
    // One message at a time: what follows the paint (the shadow) is not the paint's.
    MSG msg;
    for (double now = NowMilliseconds(); now < deadline; now = NowMilliseconds()) {
        if (WholePainted(window())) return now - t0;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    Refuse("a window was never painted whole");
}

// --- The baseline dialog ---------------------------------------------------------

// A dialog template in memory: the header and then each control, each
// starting on a DWORD boundary, with its class and caption by name.
class DialogTemplate {
public:
    DialogTemplate(DWORD style, short cx, short cy, WORD pointSize, const std::wstring& face) {
        Add32(style);
        Add32(0);
        words_.push_back(0);  // the number of controls, counted by AddControl
        for (short v : {short{0}, short{0}, cx, cy}) words_.push_back(static_cast<WORD>(v));
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the default class
        words_.push_back(0);  // no title
        words_.push_back(pointSize);
        AddText(face);
    }
    void AddControl(DWORD style, const RECT& box, WORD id, const std::wstring& className, const std::wstring& caption) {
        if (words_.size() % 2) words_.push_back(0);
        Add32(style);
        Add32(0);
        for (LONG v : {box.left, box.top, box.right - box.left, box.bottom - box.top})
            words_.push_back(static_cast<WORD>(static_cast<short>(v)));
        words_.push_back(id);
        AddText(className);
        AddText(caption);
        words_.push_back(0);  // no creation data
        ++words_[4];
    }
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Add32(DWORD value) {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void AddText(const std::wstring& text) {
        words_.insert(words_.end(), text.begin(), text.end());
        words_.push_back(0);
    }
    std::vector<WORD> words_;  // WORD-sized, so DWORD-aligned from its start
};

struct DialogSize {
    int width, height;
};

// A dialog sizes itself to the pixels it was made for (its template gives
// dialog units, which do not always come out at them exactly).
INT_PTR CALLBACK BaselineDialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    const auto& size = *reinterpret_cast<const DialogSize*>(lParam);
    SetWindowPos(dialog, nullptr, 0, 0, size.width, size.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    return TRUE;
}

// The editor's size and its controls' kinds, styles, places and captions
// (its boxes left empty) as a dialog template with the dialog font.
class BaselineDialog {
public:
    explicit BaselineDialog(HWND editor) {
        RECT frame{};
        GetWindowRect(editor, &frame);
        size_ = {frame.right - frame.left, frame.bottom - frame.top};
        // The font's dialog units, as a dialog made with it measures them.
        DialogTemplate probe(kStyle, 10, 10, kPoints, kFace);
        win::UniqueWindow measure(CreateDialogIndirectParamW(GetModuleHandleW(nullptr), probe.get(), nullptr,
                                                             &BaselineDialogProc, reinterpret_cast<LPARAM>(&size_)));
        RECT units{0, 0, 400, 800};
        MapDialogRect(measure.get(), &units);
        const auto across = [&](LONG pixels) { return static_cast<short>(MulDiv(pixels, 400, units.right)); };
        const auto down = [&](LONG pixels) { return static_cast<short>(MulDiv(pixels, 800, units.bottom)); };
        template_.emplace(kStyle, across(size_.width), down(size_.height), kPoints, kFace);
        for (HWND control = GetWindow(editor, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
            wchar_t className[64] = L"";
            GetClassNameW(control, className, 64);
            std::wstring caption;
            if (_wcsicmp(className, L"Button") == 0) {
                caption.resize(static_cast<size_t>(GetWindowTextLengthW(control)) + 1);
                caption.resize(static_cast<size_t>(GetWindowTextW(control, caption.data(), static_cast<int>(caption.size()))));
            }
            RECT box{};
            GetWindowRect(control, &box);
            MapWindowPoints(nullptr, editor, reinterpret_cast<POINT*>(&box), 2);
            const RECT inUnits{across(box.left), down(box.top), across(box.right), down(box.bottom)};
            const DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & ~DWORD{WS_DISABLED};
            template_->AddControl(style, inUnits, static_cast<WORD>(GetDlgCtrlID(control)), className, caption);
        }
    }
    // Made hidden, owned by `owner`.
    HWND Make(HWND owner) const {
        return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), template_->get(), owner, &BaselineDialogProc,
                                          reinterpret_cast<LPARAM>(&size_));
    }

private:
    static constexpr DWORD kStyle = WS_POPUP | DS_SETFONT;
    static constexpr WORD kPoints = 9;  // the editor's 12 pixels at 96 dots an inch
    static inline const std::wstring kFace = L"微软雅黑";
    DialogSize size_{};
    std::optional<DialogTemplate> template_;
};

// As the editor shows itself: in front, centred on its owner's monitor, then
// activated with the focus in its first box.
void ShowAsTheEditorIs(HWND dialog) {
    RECT frame{};
    GetWindowRect(dialog, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(GetWindow(dialog, GW_OWNER), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    SetWindowPos(dialog, HWND_TOP, work.left + (work.right - work.left - (frame.right - frame.left)) / 2,
                 work.top + (work.bottom - work.top - (frame.bottom - frame.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(dialog);
    SetFocus(GetNextDlgTabItem(dialog, nullptr, FALSE));
}

// A window's controls; `shown`, only those that show with it.
int Controls(HWND window, bool shown) {
    int count = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        count += !shown || (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0;
    return count;
}

// --- The panels ------------------------------------------------------------------

// The editor's preview, as its window shows it: 48 x 48 pixels at 264, 24.
std::vector<std::uint32_t> PreviewOf(HWND editor) {
    constexpr int kSize = 48;
    win::Dib copy = win::CreateDib(kSize, kSize);
    std::vector<std::uint32_t> pixels;
    if (!copy) return pixels;
    {
        const win::BitmapDc dc(static_cast<HBITMAP>(copy.bitmap.get()));
        const win::WindowDc window(editor);
        BitBlt(dc.get(), 0, 0, kSize, kSize, window.get(), 264, 24, SRCCOPY);
        GdiFlush();
    }
    for (int i = 0; i < kSize * kSize; ++i) pixels.push_back(copy.bits[i] & 0xFFFFFF);
    return pixels;
}

struct Scene {
    test::FakePanelHost host;
    win::PanelLook look = win::PanelLook::BuiltIn();
    win::WindowPtr<win::MainPanel> panel;
    HWND items = nullptr;

    // Started, shown and settled: the first group painted with its icons, the shadow made.
    bool Start(std::vector<Group> groups) {
        host.realIcons = true;
        host.storage.bytes = "[Config]\r\n";
        host.config.LoadOptions();
        host.stored = std::move(groups);
        panel = win::MakeWindow<win::MainPanel>(GetModuleHandleW(nullptr), host, look);
        // Wide enough that a hundred tabs leave most of it to the items.
        if (!panel->Create(Box{60, 40, 1000, 700})) return false;
        ShowWindow(panel->hwnd(), SW_SHOW);
        panel->LayOut();
        panel->ArmFirstTick();
        test::PumpUntil([&] { return panel->Loaded() && panel->GroupPainted(true) && panel->Shadow(); });
        items = FindWindowExW(panel->hwnd(), nullptr, L"MivraItemPanel", nullptr);
        return panel->Loaded() && panel->Shadow() && items;
    }
    std::vector<MenuEntry> MenuOfFirstItem() {
        std::vector<std::wstring> titles;
        for (const Group& g : host.groups) titles.push_back(g.title);
        const ItemMenuState state{host.shell.Resolve(host.groups[0].Items()[0].path), 10, titles, 1};
        return ItemMenuEntries(state);
    }
    // The edit command for item `item` of the first group, timed to the
    // editor painted; refused unless it shows that item and its icon, and
    // unless that icon differs from the one last seen for the other item.
    double TimeEditor(int item, std::vector<std::uint32_t> (&previews)[2]) {
        const double t0 = NowMilliseconds();
        panel->RunItemCommand(ItemCommand::Edit, 1, item);
        const double opened = UntilPainted(t0, [&] { return panel->Editor() ? panel->Editor()->hwnd() : nullptr; });
        win::ItemEditor* open = panel->Editor();
        if (!open || open->Texts().title != host.groups[0].Items()[item - 1].title ||
            open->PreviewIcon() == win::SystemIcons::kNoIcon)
            Refuse("the editor does not show its item");
        std::vector<std::uint32_t> preview = PreviewOf(open->hwnd());
        std::vector<std::uint32_t> sorted = preview;
        std::sort(sorted.begin(), sorted.end());
        if (std::unique(sorted.begin(), sorted.end()) - sorted.begin() < 4) Refuse("the editor's preview shows no icon");
        const auto& other = previews[item % 2];  // item 1's is previews[0], item 2's previews[1]
        if (!other.empty() && other == preview) Refuse("the editor's preview is the same for both items");
        previews[item - 1] = std::move(preview);
        open->Cancel();
        HandleWaitingMessages();
        return opened;
    }
};

// A file in the system folder, or the folder itself for an empty name.
std::wstring SystemFile(const wchar_t* name) {
    wchar_t dir[MAX_PATH] = L"";
    GetSystemDirectoryW(dir, MAX_PATH);
    return *name ? std::wstring(dir) + L"\\" + name : std::wstring(dir);
}

// Items of a program and of a folder in turn, so that the editor opened for
// one item and then the next has every text and its icon to change.
std::vector<Group> Groups(int groups, int items) {
    const std::wstring programs[] = {SystemFile(L"notepad.exe"), SystemFile(L"")};
    const wchar_t* titles[] = {L"记事本 ", L"系统文件夹 "};
    std::vector<Group> made;
    for (int g = 0; g < groups; ++g)
        made.push_back(test::MakeGroup(L"分组" + std::to_wstring(g + 1), g == 0 ? items : 5, [&](int i) {
            const std::wstring& program = programs[i % 2];
            return ItemRecord{titles[i % 2] + std::to_wstring(i), program, program, L"", L"0"};
        }));
    return made;
}

// Runs `a` and `b`, `a` first or second.
template <typename A, typename B>
void InTurn(bool aFirst, A a, B b) {
    if (aFirst) {
        a();
        b();
    } else {
        b();
        a();
    }
}

void Report(const wchar_t* label, const std::vector<double>& ours, const wchar_t* baseLabel,
            const std::vector<double>& base) {
    const double a = Median(ours), b = Median(base);
    std::wprintf(L"%-36ls %8.3f ms   %-34ls %8.3f ms   ratio %.2f (target: at most %g)\n", label, a, baseLabel, b,
                 b > 0 ? a / b : 0, kTarget);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int rounds = argc > 1 ? std::max(3, _wtoi(argv[1])) : 30;
    constexpr int kWarmUp = 3;

    Scene small, large;
    if (!small.Start(Groups(3, 5)) || !large.Start(Groups(100, 10000))) Refuse("the panels did not start");
    ShowWindow(large.panel->hwnd(), SW_HIDE);
    const std::vector<MenuEntry> smallMenu = small.MenuOfFirstItem(), largeMenu = large.MenuOfFirstItem();
    if (large.host.groups[0].Items().size() != 10000 || large.host.groups.size() != 100)
        Refuse("the large panel does not hold 10,000 items in 100 groups");
    WatchForAStandstill();
    const win::UniqueWindow baseline = MakeBaselineWindow(1000, 700, &smallMenu);
    ShowWindow(small.panel->hwnd(), SW_SHOW);
    HandleWaitingMessages();

    // The editor made (its first opening), so that the baseline dialog can
    // copy it; the kept dialog is owned as the kept editor is.
    std::vector<std::uint32_t> previews[2];
    small.TimeEditor(2, previews);
    HWND editorWindow = FindWindowExW(nullptr, nullptr, L"MivraItemEditor", nullptr);
    if (!editorWindow) Refuse("the editor was not kept");
    const BaselineDialog baselineDialog(editorWindow);
    const win::UniqueWindow keptDialog(baselineDialog.Make(GetWindow(editorWindow, GW_OWNER)));
    if (!keptDialog || Controls(keptDialog.get(), false) != Controls(editorWindow, false))
        Refuse("the baseline dialog does not have the editor's controls");

    std::vector<double> ourMenu, bareMenu, largeOpen, smallOpen, editor, dialogAgain, firstEditor, dialogMade;
    const auto showOnly = [](Scene& shown, Scene& hidden) {
        ShowWindow(hidden.panel->hwnd(), SW_HIDE);
        ShowWindow(shown.panel->hwnd(), SW_SHOW);
        HandleWaitingMessages();
    };
    for (int round = 0; round < kWarmUp + rounds; ++round) {
        const bool keep = round >= kWarmUp, oursFirst = round % 2 == 0;
        const int item = 1 + round % 2;
        const auto add = [&](std::vector<double>& list, double ms) {
            if (keep && !std::isnan(ms)) list.push_back(ms);
        };
        // The small group's menu against the bare one.
        InTurn(
            oursFirst,
            [&] { add(ourMenu, TimeMenu(small.items, small.panel->hwnd(), kFirstCell, TopLevelCount(smallMenu))); },
            [&] { add(bareMenu, TimeMenu(baseline.get(), baseline.get(), kFirstCell, TopLevelCount(smallMenu))); });

        // The large group's menu against the small group's, one panel shown at a time.
        InTurn(
            oursFirst,
            [&] {
                showOnly(large, small);
                add(largeOpen, TimeMenu(large.items, large.panel->hwnd(), kFirstCell, TopLevelCount(largeMenu)));
            },
            [&] {
                showOnly(small, large);
                add(smallOpen, TimeMenu(small.items, small.panel->hwnd(), kFirstCell, TopLevelCount(smallMenu)));
            });
        showOnly(small, large);

        // The kept editor opened again against the kept dialog shown again.
        InTurn(
            oursFirst, [&] { add(editor, small.TimeEditor(item, previews)); },
            [&] {
                const double t0 = NowMilliseconds();
                ShowAsTheEditorIs(keptDialog.get());
                add(dialogAgain, UntilPainted(t0, [&] { return keptDialog.get(); }));
                if (Controls(keptDialog.get(), true) != Controls(editorWindow, true))
                    Refuse("the kept dialog does not show as many controls as the editor");
                // Put away as the editor goes, the panel in front again first.
                SetForegroundWindow(small.panel->hwnd());
                SetWindowPos(keptDialog.get(), nullptr, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                HandleWaitingMessages();
            });

        // The editor's first opening, in a panel just started, against the
        // dialog made from its template.
        Scene fresh;
        if (!fresh.Start(Groups(3, 5))) Refuse("a panel did not start");
        HandleWaitingMessages();
        HWND freshOwner = fresh.panel->Shadow();
        InTurn(
            oursFirst, [&] { add(firstEditor, fresh.TimeEditor(item, previews)); },
            [&] {
                const double t0 = NowMilliseconds();
                const win::UniqueWindow made(baselineDialog.Make(freshOwner));
                ShowAsTheEditorIs(made.get());
                add(dialogMade, UntilPainted(t0, [&] { return made.get(); }));
            });
        HandleWaitingMessages();
        ++roundsDone;
    }

    std::wprintf(L"menu_bench: %d rounds (after %d warm-up), medians; each pair in turn, which goes first "
                 L"alternating; %d menu rounds lost (Wine told no WM_ENTERIDLE)\n",
                 rounds, kWarmUp, lostMenus);
    Report(L"item menu, release to waiting", ourMenu, L"bare TrackPopupMenu", bareMenu);
    Report(L"item menu, 10,000 items/100 groups", largeOpen, L"small group (5 items/3)", smallOpen);
    Report(L"kept editor opened again, painted", editor, L"kept dialog shown again", dialogAgain);
    Report(L"editor's first opening, painted", firstEditor, L"dialog made from its template", dialogMade);
    return 0;
}
