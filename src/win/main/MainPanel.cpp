/*
 * Runs the program's main panel window. It registers and creates the popup window and places its
 * group bar, its item panel and a search box that is made on first use. It sends every window
 * message to the host, the docking logic, the bounds store, the tools or the editor session.
 * Start-up goes in steps: Create, then a posted first-tick message that loads the groups and
 * selects the stored one, then a one-millisecond timer after the first paint that makes the shadow
 * and tells the host it has settled. The current group is the 1-based currentTab_, where 0 means
 * none; group commands change host_.Groups(), select a tab again and end in SaveData, which also
 * tells the search box. Search mode swaps the group bar and the item panel for the search box, and
 * LayOut places every part from one computed layout.
 */
#include "win/main/MainPanel.h"

#include <commctrl.h>
#include <dbt.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "core/app/HotKeyText.h"
#include "core/app/PanelKeys.h"
#include "core/groups/GroupCommands.h"
#include "core/items/ItemEdits.h"
#include "core/items/ItemSort.h"
#include "core/items/StartRules.h"
#include "core/layout/PanelBounds.h"
#include "core/layout/PanelLayout.h"
#include "core/layout/Reorder.h"
#include "core/text/TextCoder.h"
#include "win/app/AppIdentity.h"
#include "win/app/Messages.h"
#include "win/base/CommonControls.h"
#include "win/base/Gdi.h"
#include "win/base/System.h"
#include "win/editor/ItemEditor.h"
#include "win/groupbar/GroupBar.h"
#include "win/itempanel/ItemPanel.h"
#include "win/items/SystemIcons.h"
#include "win/search/SearchBox.h"
#include "win/shadow/ShadowWindow.h"

namespace mivra::win {
namespace {

// Posted by ArmFirstTick and handled at most once, because OnFirstTick clears firstTickArmed_ and
// returns when the flag was not set.
constexpr UINT kFirstTickMessage = WM_APP + 1;
// Posted at the end of the paint that follows the panel coming back, so the shadow is shown only
// after the panel's picture.
constexpr UINT kShowShadowMessage = WM_APP + 2;
// Shown as a tray balloon, followed by each refused path on a line of its own.
constexpr wchar_t kUnstorableItemsBalloon[] = L"以下文件的目标或参数含有无法保存的内容（引号后紧跟逗号等），未添加：";

}  // namespace

// The rectangle used when none is stored: DefaultBounds computes it from the primary screen's
// width and height in pixels.
Box DefaultPanelBounds() {
    return DefaultBounds(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

// The docking logic gets callbacks into ShowPanel and HidePanel, and the editor session gets this
// panel as its owner. The tools get a callback that first writes the pending rectangle and then
// whatever the host has not saved yet.
MainPanel::MainPanel(HINSTANCE instance, PanelHost& host, const PanelLook& look)
    : instance_(instance),
      host_(host),
      look_(look),
      children_{instance, look, host.Config(), host.Groups(), host},
      title_(look),
      tips_(instance),
      docking_(host.Config(), {[this] { ShowPanel(); }, [this](HideMode mode) { HidePanel(mode); }}),
      editing_(instance, host, *this),
      bounds_(host.Config()),
      tools_(instance, host, [this] {
          bounds_.Flush();
          host_.SaveUnsaved();
      }) {}

MainPanel::~MainPanel() = default;

// nullptr until OnSettled has made a shadow, and also when making the shadow failed.
HWND MainPanel::Shadow() const { return shadow_ ? shadow_->hwnd() : nullptr; }

ItemEditor* MainPanel::Editor() { return editing_.Editor(); }

void MainPanel::OpenItemEditor(std::optional<ItemPlace> item) { editing_.Open(item); }

// The editor window is owned by the shadow when there is one, and by the panel itself otherwise.
HWND MainPanel::EditorOwnerWindow() { return shadow_ ? shadow_->hwnd() : hwnd(); }

// Registers the class once, creates the popup window at `bounds`, gives the helpers the panel's
// handle and their timer ids, and makes the two child windows. Returns false as soon as any step
// fails.
bool MainPanel::Create(const Box& bounds) {
    WNDCLASSEXW wc{};
    // With this style, double clicks reach the window as WM_LBUTTONDBLCLK.
    wc.style = CS_DBLCLKS;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
    wc.lpszClassName = kMainPanelClass;
    if (!RegisterClassOnce(instance_, wc)) return false;

    // The title, the z-order and the opacity come from the options once they
    // are loaded (App::ApplyStoredOptions); until then the panel is hidden.
    if (!CreateAs(WS_EX_APPWINDOW, kMainPanelClass, kAppTitle, WS_POPUP | WS_CLIPCHILDREN, bounds.left,
                  bounds.top, bounds.width, bounds.height, nullptr, instance_))
        return false;
    // The caption starts as the program title; SetCaption later puts the configured title in its
    // place.
    title_.SetCaption(kAppTitle);
    tips_.SetOwner(hwnd());
    // Each helper is given its own timer id. WM_TIMER passes every id to docking_ and tools_, but
    // passes only its own id to bounds_.
    bounds_.Attach(hwnd(), kStoreBoundsTimer);
    docking_.Attach(hwnd(), kDockStepTimer, kSlideTimer);
    tools_.Attach(hwnd(), kShutdownTimer);

    // Both children read shared data through children_ and report back to this panel through its
    // event interfaces.
    groupBar_ = MakeWindow<GroupBar>(children_, static_cast<GroupBarEvents&>(*this));
    itemPanel_ = MakeWindow<ItemPanel>(children_, static_cast<ItemPanelEvents&>(*this));
    // The && short-circuits, so the item panel is not created when the group bar fails.
    return groupBar_->Create(hwnd()) && itemPanel_->Create(hwnd());
}

// The start-up finishes from the message loop, as soon as the panel is on
// the screen: a posted message comes before the first paint, so the panel
// appears with its group.
void MainPanel::ArmFirstTick() {
    // OnFirstTick acts only while this flag is set, so a second kFirstTickMessage does nothing.
    firstTickArmed_ = true;
    PostMessageW(hwnd(), kFirstTickMessage, 0, 0);
}

// The stored title is decoded with the host's code page.
std::wstring MainPanel::ConfiguredTitle() {
    return DecodeText(host_.CodePage(), Config().Text(Opt::Title));
}

// True once the data is loaded and the panel and its item panel are visible, no visible part has
// an update region left, and, when `withIcons` is set, the item panel has no icons pending. LayOut
// invalidates the panel, so this stays false until the WM_PAINT that follows it has run.
bool MainPanel::GroupPainted(bool withIcons) const {
    if (!loaded_ || !IsWindowVisible(hwnd()) || !IsWindowVisible(itemPanel_->hwnd())) return false;
    for (HWND window : {hwnd(), groupBar_->hwnd(), itemPanel_->hwnd()})
        if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) return false;
    return !withIcons || !itemPanel_->IconsPending();
}

Group* MainPanel::CurrentGroup() {
    auto& groups = host_.Groups();
    // Positions are 1-based: tab 3 of 3 groups is groups[2]. Tab 0, or a tab past the end after
    // groups were removed, gives nullptr.
    if (!loaded_ || currentTab_ < 1 || currentTab_ > static_cast<int>(groups.size())) return nullptr;
    return &groups[currentTab_ - 1];
}

// The first tick after start-up: the data is loaded and the stored group
// selected while the panel is already on the screen.
void MainPanel::OnFirstTick() {
    if (!std::exchange(firstTickArmed_, false)) return;
    host_.LoadData();
    auto& groups = host_.Groups();
    // An empty list gets one untitled group, so SelTab below has a group to select.
    if (groups.empty()) AddGroup(groups, L"");
    loaded_ = true;
    // With ShowFirstGroup set, the stored tab is ignored. A stored tab that is out of range, say 5
    // with 3 groups, falls back to 1.
    int start = Config().Flag(Opt::ShowFirstGroup) ? 1 : Config().GetConfigInt(Opt::ActivatedTab, 1);
    if (start < 1 || start > static_cast<int>(groups.size())) start = 1;
    SelTab(start);
    // SW_SHOWNA shows the item panel without activating it.
    ShowWindow(itemPanel_->hwnd(), SW_SHOWNA);
    // Command mode: the panel stays in search mode.
    if (Config().Flag(Opt::CommandMode) && !searchMode_) SwitchSearch();
    // A timer comes after the paint: what is not needed for the first group
    // waits until the group is on the screen.
    SetTimer(hwnd(), kSettledTimer, 1, nullptr);
}

// The first group is on the screen: the shadow, and what the program adds to
// the system (tray icon, application bar, hotkey, mouse hook).
void MainPanel::OnSettled() {
    // A timer repeats until it is killed, so it is killed first; together with the shadow_ check,
    // this means the shadow is made only once.
    KillTimer(hwnd(), kSettledTimer);
    if (!shadow_) {
        // The shadow may resize the panel only while LockSize is off, and docking_ is held from
        // the start of such a resize until its end.
        shadow_ = MakeWindow<ShadowWindow>(ShadowWindow::Resizing{
            [this] { return !Config().Flag(Opt::LockSize); },
            [this](bool resizing) { resizing ? docking_.Hold() : docking_.Release(); }});
        if (!shadow_->Create(instance_, hwnd())) shadow_.reset();  // a panel without a shadow still works
        // The shadow is shown at once only if the panel is already visible; otherwise
        // WM_SHOWWINDOW sets shadowPending_, and OnPaint later posts the show.
        if (shadow_ && IsWindowVisible(hwnd())) shadow_->Show(true);
    }
    host_.OnStartSettled();
}

// Ignored in search mode, before the data is loaded, and for a position outside 1 to the group
// count. A rename in progress is committed before currentTab_ changes.
void MainPanel::SelTab(int position) {
    if (SearchVisible() || !loaded_) return;
    if (position < 1 || position > static_cast<int>(host_.Groups().size())) return;
    groupBar_->CommitRename();
    currentTab_ = position;
    groupBar_->SetCurrentTab(position);
    itemPanel_->ShowGroup(position);
    LayOut();
}

// Leaves no group current (0) until the SelTab that follows; between the two calls, CurrentGroup
// returns nullptr.
void MainPanel::ClearSelection() {
    currentTab_ = 0;
    groupBar_->SetCurrentTab(0);
}

// Skipped while the host is starting up and before the window exists. Gathers the client size, the
// update band, the search state and the group bar's own geometry into one input for LayOutPanel,
// then moves each part that the layout returns a box for.
void MainPanel::LayOut(RedrawMode itemScroll) {
    if (host_.StartingUp() || !hwnd()) return;
    RECT client{};
    GetClientRect(hwnd(), &client);

    PanelLayoutInput input;
    input.width = client.right;
    input.height = client.bottom;
    input.border = look_.border;
    input.titleBarHeight = look_.titleBarHeight;
    input.updateBarHeight = kUpdateBarHeight;
    input.updateMode = updateBar_.Shown();
    input.searchVisible = SearchVisible();
    input.tabCount = static_cast<int>(host_.Groups().size());
    input.tabBar = groupBar_->Geometry();
    input.tabBar.view = TabBarViewOf(Config().Int(Opt::TabBarView));
    // The group bar's current top in panel client coordinates: its screen rectangle is mapped into
    // the panel as two points, its two corners.
    RECT barRect{};
    GetWindowRect(groupBar_->hwnd(), &barRect);
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&barRect), 2);
    input.tabBarTop = barRect.top;
    const PanelLayoutResult layout = LayOutPanel(input);

    // The whole panel is invalidated without erasing, because WM_ERASEBKGND is answered without
    // painting and OnPaint draws through a buffer.
    InvalidateRect(hwnd(), nullptr, FALSE);
    // The bar is shown only after loading and only when the layout gives it a box. ShowWindow is
    // called only when the bar's visibility has to change.
    const bool showBar = loaded_ && layout.groupBar.has_value();
    if (layout.groupBar) {
        const Box& bar = *layout.groupBar;
        groupBar_->SetGeometry(layout.tabBar);
        MoveWindow(groupBar_->hwnd(), bar.left, bar.top, bar.width, bar.height, TRUE);
    }
    if (showBar != (IsWindowVisible(groupBar_->hwnd()) != FALSE))
        ShowWindow(groupBar_->hwnd(), showBar ? SW_SHOWNA : SW_HIDE);
    groupBar_->Redraw();
    if (layout.search && search_) {
        const Box& box = *layout.search;
        // Moved without a repaint of its own; Redraw follows.
        MoveWindow(search_->hwnd(), box.left, box.top, box.width, box.height, FALSE);
        search_->Redraw();
    }
    // The item panel is placed only while a group is current, so after ClearSelection it keeps its
    // old box until a tab is selected.
    if (layout.items && CurrentGroup()) {
        const Box& items = *layout.items;
        MoveWindow(itemPanel_->hwnd(), items.left, items.top, items.width, items.height, FALSE);
        itemPanel_->Redraw(itemScroll);
    }
}

void MainPanel::LookChanged() {
    itemPanel_->LookChanged();
    if (search_) search_->LookChanged();
    // Laid out again (the title band may have another height), each part
    // drawn once in the new look.
    LayOut(RedrawMode::KeepScroll);
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void MainPanel::ShowPanel() {
    host_.OnPanelShowing();
    // Each showing starts on group 1 when ShowFirstGroup is set, but not in command mode, where
    // the search box stays up.
    if (Config().Flag(Opt::ShowFirstGroup) && !Config().Flag(Opt::CommandMode)) SelTab(1);
    docking_.Show();
}

void MainPanel::FullScreenChanged(bool appeared) {
    // The full-screen logic decides from whether a full-screen window appeared, the FullScreenHide
    // option and the panel's visibility; this method only carries out Hide or Show.
    switch (docking_.FullScreen().OnFullScreen(appeared, Config().Flag(Opt::FullScreenHide), IsWindowVisible(hwnd()) != FALSE)) {
    case FullScreenHide::Action::Hide: ShowWindow(hwnd(), SW_HIDE); break;
    case FullScreenHide::Action::Show: ShowWindow(hwnd(), SW_SHOWNOACTIVATE); break;
    case FullScreenHide::Action::None: break;
    }
}

void MainPanel::ToggleByHotKey() {
    if (!IsWindowVisible(hwnd())) return ShowPanel();
    // A panel parked at an edge, or partly beyond one, comes out; a panel on the screen goes.
    if (Config().Flag(Opt::AutoHide) && !docking_.WhollyOnScreen()) return ShowPanel();
    HidePanel(HideMode::OnRequest);
}

void MainPanel::HidePanel(HideMode mode) {
    // While docking locks auto-hide, nothing is hidden and search mode is kept.
    if (docking_.LockAutoHide()) return;
    // Outside command mode, hiding ends search mode, so the panel comes back showing its group.
    if (!Config().Flag(Opt::CommandMode) && searchMode_) SwitchSearch();
    docking_.Hide(mode);
}

void MainPanel::Close() {
    if (hwnd()) DestroyWindow(hwnd());
}

void MainPanel::SetCaption(const std::wstring& caption) {
    // An empty caption stands for the configured title, and a caption equal to the current one
    // repaints nothing.
    const std::wstring text = caption.empty() ? ConfiguredTitle() : caption;
    if (text == title_.Caption()) return;
    title_.SetCaption(text);
    RECT band{};
    GetClientRect(hwnd(), &band);
    // Only the title band is repainted, from the top to 30 pixels below the border: with a border
    // of 4, that is rows 0 to 33.
    band.bottom = look_.border + 30;
    InvalidateRect(hwnd(), &band, FALSE);
}

void MainPanel::ShowUpdateBar(std::wstring text) {
    updateBar_.Show(std::move(text));
    LayOut();
}

// --- Group commands -----------------------------------------------------------

void MainPanel::NewGroup() {
    AddGroup(host_.Groups(), L"");
    LayOut();
    SaveData();
}

void MainPanel::RenameGroup() { groupBar_->BeginRename(); }

void MainPanel::GroupCommandChosen(GroupCommand command) {
    switch (command) {
    case GroupCommand::New: NewGroup(); break;
    case GroupCommand::Rename: RenameGroup(); break;
    case GroupCommand::Delete: DeleteGroup(); break;
    case GroupCommand::DeleteAll: DeleteAllGroups(); break;
    }
}

// mivra::RenameGroup returns false when nothing was renamed; then nothing is redrawn or saved.
void MainPanel::CommitGroupTitle(std::wstring_view typed) {
    if (!mivra::RenameGroup(host_.Groups(), currentTab_, typed)) return;
    groupBar_->Redraw();
    SaveData();
}

void MainPanel::DeleteGroup() {
    auto& groups = host_.Groups();
    int position = currentTab_;
    // The last remaining group is never deleted, and a position outside 1 to the group count does
    // nothing.
    if (groups.size() < 2 || position < 1 || position > static_cast<int>(groups.size())) return;
    if (!groups[position - 1].Items().empty()) {
        // Copied, not referenced: the list may change while the question is up.
        const std::wstring title = groups[position - 1].title;
        const std::wstring& defaultTitle = groups[DefaultGroupPosition(position) - 1].title;
        if (host_.ShowMessage(DeleteGroupQuestion(defaultTitle), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return;
        // The group asked about, wherever it went while the question was up.
        position = PositionOfGroup(groups, title);
        // A position below 1 means that no group has that title any more.
        if (position < 1) return;
    }
    // DeleteGroup returns the tab to select next. ClearSelection runs first so that currentTab_
    // never names a position that has shifted.
    const int next = mivra::DeleteGroup(groups, position);
    ClearSelection();
    SelTab(next);
    SaveData();
}

void MainPanel::DeleteAllGroups() {
    if (host_.ShowMessage(kDeleteAllGroupsQuestion, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return;
    mivra::DeleteAllGroups(host_.Groups());
    ClearSelection();
    SelTab(1);
    SaveData();
}

void MainPanel::MoveTab(int from, int to) {
    auto& groups = host_.Groups();
    const size_t moved = MoveBefore(groups, static_cast<size_t>(from), static_cast<size_t>(to));
    // MoveBefore returns where the moved group ended up; a result equal to `from` means nothing
    // moved, so nothing is selected or saved.
    if (static_cast<int>(moved) == from) return;
    ClearSelection();
    SelTab(static_cast<int>(moved));
    SaveData();
}

void MainPanel::AddDroppedFiles(const std::vector<std::wstring>& paths) {
    Group* group = CurrentGroup();
    // Ignored in search mode, when no group is current, and when there are no paths.
    if (SearchVisible() || !group || paths.empty()) return;
    const auto itemFor = [](const std::wstring& path) {
        // Each file becomes an item whose title comes from DroppedFileTitle, whose path and icon
        // path are both the file's path, and whose argument is empty.
        return ItemRecord{DroppedFileTitle(path), path, path, L"", L"0"};
    };
    // Refused paths are gathered into one balloon; the items that were accepted are still shown
    // and saved.
    const std::vector<std::wstring> refused = AddPaths(group->Items(), paths, itemFor, Appender());
    if (!refused.empty()) {
        std::wstring names;
        for (const std::wstring& path : refused) names += L"\r\n" + path;
        host_.ShowBalloon(kUnstorableItemsBalloon + names);
    }
    itemPanel_->ItemsChanged();
    SaveData();
}

// --- Search mode ------------------------------------------------------------

void MainPanel::SwitchSearch() {
    // The search box is made on first use; when making it fails, the mode stays as it was.
    if (!search_) {
        search_ = MakeWindow<SearchBox>(children_, static_cast<SearchBoxEvents&>(*this));
        if (!search_->Create(hwnd())) {
            search_.reset();
            return;
        }
    }
    searchMode_ = !searchMode_;
    InvalidateRect(hwnd(), nullptr, FALSE);  // the switch's frame
    if (!searchMode_) {
        ShowWindow(search_->hwnd(), SW_HIDE);
        search_->SetText(L"");
        // Before loading there is no group to select, so the panel is only laid out again.
        if (!loaded_) {
            LayOut();
            return;
        }
        ShowWindow(itemPanel_->hwnd(), SW_SHOWNA);
        // Goes back to the last tab, or to tab 1 when none was current.
        SelTab(currentTab_ < 1 ? 1 : currentTab_);  // lays the panel out
        return;
    }
    ShowWindow(groupBar_->hwnd(), SW_HIDE);
    ShowWindow(itemPanel_->hwnd(), SW_HIDE);
    ShowWindow(search_->hwnd(), SW_SHOWNA);
    LayOut();
    // The query takes the focus only when the panel is visible.
    if (IsWindowVisible(hwnd())) search_->Focus();
}

void MainPanel::SaveData() {
    // Every change to the groups ends in a save: the search keys are looked at again.
    if (search_) search_->GroupsChanged();
    host_.SaveData();
}

// After the whole group list was replaced, the old tab is kept when it still exists and the last
// group is taken otherwise: tab 5 with 3 groups selects 3. With 0 groups the result is 1, and
// SelTab then does nothing.
void MainPanel::GroupsReplaced() {
    if (search_) search_->GroupsChanged();
    const int tab = std::min(currentTab_, static_cast<int>(host_.Groups().size()));
    ClearSelection();
    SelTab(std::max(tab, 1));
}

void MainPanel::RunGroupItem(size_t group, size_t item, ShowMode show, std::wstring_view verb) {
    auto& groups = host_.Groups();
    // Group and item are 1-based; any index out of range is ignored.
    if (group < 1 || group > groups.size() || item < 1 || item > groups[group - 1].Items().size()) return;
    // The steps reach the group's items through a reference taken once, and they live only for the
    // StartWithRules call below, which decides from ExecuteHide, search mode, SortByCount and
    // CommandMode which steps run.
    class GroupItemStart final : public StartSteps {
    public:
        GroupItemStart(MainPanel& panel, size_t group, size_t item, ShowMode show, std::wstring_view verb)
            : panel_(panel), group_(group), items_(panel.host_.Groups()[group - 1].Items()), item_(item),
              show_(show), verb_(verb) {}
        void HidePanel() override { panel_.HidePanel(HideMode::OnRequest); }
        bool Start() override { return panel_.host_.RunItem(items_[item_ - 1], show_, verb_); }
        // Remembers whether sorting changed the order, for Save.
        bool SortByCount() override { return sorted_ = SortItems(items_, SortMode::ByCount, true); }
        void Save() override {
            // The group's own panel hears of the start first: its click timing, its new order.
            if (static_cast<int>(group_) == panel_.currentTab_) panel_.itemPanel_->NoteRun(sorted_ && !panel_.searchMode_);
            panel_.SaveData();
        }

    private:
        MainPanel& panel_;
        size_t group_;
        std::vector<ItemRecord>& items_;
        size_t item_;
        ShowMode show_;
        // A view of the caller's verb, used only during this call.
        std::wstring_view verb_;
        bool sorted_ = false;
    } steps(*this, group, item, show, verb);
    const Configuration& config = Config();
    StartWithRules({config.Flag(Opt::ExecuteHide), searchMode_, config.Flag(Opt::SortByCount),
                    config.Flag(Opt::CommandMode)},
                   steps);
}

// In command mode the query is cleared and search mode stays, with ExecuteHide2 deciding whether
// to hide. Otherwise search mode ends and ExecuteHide decides.
void MainPanel::AfterSearchRun() {
    if (!search_) return;
    if (Config().Flag(Opt::CommandMode)) {
        search_->SetText(L"");
        if (Config().Flag(Opt::ExecuteHide2)) HidePanel(HideMode::OnRequest);
    } else {
        if (searchMode_) SwitchSearch();
        if (Config().Flag(Opt::ExecuteHide)) HidePanel(HideMode::OnRequest);
    }
}

bool MainPanel::KeyDown(UINT code) {
    unsigned modifiers = kNoModifier;
    // GetKeyState is negative while the key is down, as the key state stood when the message being
    // handled was posted.
    if (GetKeyState(VK_SHIFT) < 0) modifiers |= kShift;
    if (GetKeyState(VK_CONTROL) < 0) modifiers |= kCtrl;
    if (GetKeyState(VK_MENU) < 0) modifiers |= kAlt;
    const int groupCount = static_cast<int>(host_.Groups().size());
    switch (PanelKeyFor(code, modifiers)) {
    // Outside search mode Escape hides the panel; in command mode it hides the panel and clears
    // the query; otherwise it only leaves search mode.
    case PanelKey::Escape:
        if (!searchMode_) {
            HidePanel(HideMode::OnRequest);
        } else if (Config().Flag(Opt::CommandMode)) {
            HidePanel(HideMode::OnRequest);
            search_->SetText(L"");
        } else {
            SwitchSearch();
        }
        return true;
    case PanelKey::NextGroup:
        // Wraps from the last group to 1; with no group current (0), it goes to 1.
        if (groupCount > 0) SelTab(currentTab_ >= groupCount ? 1 : currentTab_ + 1);
        return true;
    case PanelKey::PreviousGroup:
        // Wraps from group 1, or from no group, to the last group.
        if (groupCount > 0) SelTab(currentTab_ <= 1 ? groupCount : currentTab_ - 1);
        return true;
    case PanelKey::Memo:
        tools_.Open(ToolMode::Memo);
        return true;
    case PanelKey::None:
        break;
    }
    return false;
}

bool MainPanel::OnChar(wchar_t character) {
    // A character starts a search only outside command mode, renaming and search mode, and only
    // when StartsSearch accepts it; it then becomes the query's first text.
    if (Config().Flag(Opt::CommandMode) || groupBar_->Renaming() || searchMode_) return false;
    if (!StartsSearch(character)) return false;
    SwitchSearch();
    // search_ is still null when SwitchSearch could not make the box.
    if (search_) search_->SetText(std::wstring_view(&character, 1));
    return true;
}

bool MainPanel::PreviewMessage(const MSG& msg) {
    // The tooltips see every message. The editor and then the tools get the first claim, and only
    // key and character messages aimed at the panel or its children are handled here.
    tips_.Relay(msg);
    if (editing_.PreviewMessage(msg)) return true;
    if (tools_.PreviewMessage(msg)) return true;
    const bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if ((!key && msg.message != WM_CHAR) || !hwnd()) return false;
    if (msg.hwnd != hwnd() && !IsChild(hwnd(), msg.hwnd)) return false;
    // The rename box keeps its keys: Enter, Escape and Tab end or cancel the rename there.
    if (groupBar_->Renaming()) return false;
    if (key) return KeyDown(static_cast<UINT>(msg.wParam));
    // Typed into the query, a character is the query's.
    if (search_ && (msg.hwnd == search_->QueryWindow())) return false;
    return OnChar(static_cast<wchar_t>(msg.wParam));
}

// --- Messages -----------------------------------------------------------------

TitleBarState MainPanel::TitleState() const {
    TitleBarState state;
    state.displayLogo = host_.Config().Flag(Opt::DisplayLogo);
    state.displaySearchSwitch = host_.Config().Flag(Opt::DisplaySearchSwitch);
    state.searchMode = SearchVisible();
    state.updateMode = updateBar_.Shown();
    state.updateText = updateBar_.Text();
    state.hot = hot_;
    state.pressed = pressed_;
    return state;
}

void MainPanel::OnPaint() {
    RECT client{};
    GetClientRect(hwnd(), &client);
    const auto paintTitle = [&](HDC dc, const RECT&) { title_.Paint(dc, client.right, client.bottom, TitleState()); };
    // What was summoned comes first: the panel and its parts in one picture
    // now, and the shadow with the next message.
    const bool summoned = std::exchange(shadowPending_, false);
    // A summoned panel is first tried as one composed picture. When the panel was not summoned, or
    // composing fails, the title band is painted through a buffer.
    if (!summoned || !composed_.Paint(hwnd(), buffer_, paintTitle)) {
        {
            PaintScope paint(hwnd());
            BufferedDc buffer(paint.dc(), paint.Area(), buffer_, client);
            paintTitle(buffer.dc(), client);
        }
        // The children are made to paint at once, so the panel is whole before the shadow's show
        // is posted.
        if (summoned) RedrawWindow(hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    if (summoned) PostMessageW(hwnd(), kShowShadowMessage, 0, 0);
}

void MainPanel::OnMouse(UINT message, int x, int y) {
    RECT client{};
    GetClientRect(hwnd(), &client);
    const bool searchSwitch = Config().Flag(Opt::DisplaySearchSwitch);
    const TitleButton hit = title_.HitTest(x, y, client.right, searchSwitch);
    // The old states are kept so that only buttons whose look changed are repainted.
    const TitleButton oldHot = hot_, oldPressed = pressed_;
    switch (message) {
    case WM_MOUSEMOVE:
        hot_ = hit;
        leave_.Track(hwnd());
        break;
    case WM_MOUSELEAVE:
        leave_.Left();
        hot_ = TitleButton::None;
        break;
    case WM_LBUTTONDOWN:
        if (updateBar_.Shown() && title_.UpdateCloseBox(client.right).Contains(x, y)) {
            updateBar_.Close();
            LayOut();
        } else if (updateBar_.Shown() && title_.UpdateTextBox(client.right).Contains(x, y)) {
            // LATER: taking the update (the update check).
        } else if (hit == TitleButton::Search) {
            SwitchSearch();
        } else if (hit != TitleButton::None) {
            pressed_ = hit;
            // The mouse is captured so the release is seen even outside the panel.
            SetCapture(hwnd());
        } else {
            docking_.Drag();
        }
        break;
    case WM_LBUTTONUP: {
        const TitleButton released = pressed_;
        pressed_ = TitleButton::None;
        if (GetCapture() == hwnd()) ReleaseCapture();
        // A click counts only when the mouse is released over the same button it was pressed on.
        if (released != TitleButton::None && released == hit) {
            InvalidateRect(hwnd(), nullptr, FALSE);
            // Returns at once: the whole panel was just invalidated, so the per-button repaint
            // below is not needed.
            OnButtonReleased(released);
            return;
        }
        break;
    }
    }
    if (hot_ != oldHot || pressed_ != oldPressed) {
        // Up to four boxes are repainted: the old and new hot buttons and the old and new pressed
        // ones.
        for (TitleButton button : {oldHot, hot_, oldPressed, pressed_}) {
            const RECT area = ToRect(title_.ButtonBox(button, client.right, searchSwitch));
            InvalidateRect(hwnd(), &area, FALSE);
        }
    }
}

void MainPanel::OnButtonReleased(TitleButton button) {
    switch (button) {
    case TitleButton::Menu:
        ShowMainMenu(MainMenuForm::Panel);
        break;
    case TitleButton::Minimize:
        ShowWindow(hwnd(), SW_HIDE);
        break;
    case TitleButton::Quit:
        if (Config().Flag(Opt::CloseToTray))
            ShowWindow(hwnd(), SW_HIDE);
        else
            Quit();
        break;
    default:
        break;
    }
}

void MainPanel::OnDropFiles(HDROP drop) {
    std::vector<std::wstring> paths;
    if (!SearchVisible()) {
        // An index of 0xFFFFFFFF asks for the number of dropped files.
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // The whole path, however long: a cut path would name another file.
            std::wstring path(DragQueryFileW(drop, i, nullptr, 0), L'\0');
            // The size passed counts the terminating null, which std::wstring keeps just past
            // size().
            DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
            if (!path.empty()) paths.push_back(std::move(path));
        }
    }
    // DragFinish runs for every drop, also in search mode, where no path is read.
    DragFinish(drop);
    AddDroppedFiles(paths);
}

void MainPanel::OnMouseWheel(int delta) {
    if (searchMode_) {
        // Any positive delta scrolls one step up, and any other delta, 0 included, one step down,
        // whatever its size.
        search_->SetScrollValue(delta > 0 ? ScrollStep::Up : ScrollStep::Down);
        return;
    }
    if (!CurrentGroup()) return;
    itemPanel_->SetScrollValue(delta > 0 ? ScrollStep::Up : ScrollStep::Down);
}

void MainPanel::LookAgainForMissingIcons() {
    host_.Icons().ForgetMissing();
    itemPanel_->LookAgainForMissingIcons();
}


LRESULT MainPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A registered message has no fixed number for a case label.
    if (message == taskbarCreated_ && message != 0) {
        host_.OnTaskbarCreated();
        return 0;
    }
    switch (message) {
    // The application's messages.
    case kShowPanelMessage:
        host_.OnHandOver();
        return 1;
    case kTrayCallbackMessage:
        host_.OnTrayCallback(lParam);
        return 0;
    case WM_HOTKEY:
        host_.OnHotKey(static_cast<int>(wParam));
        return 0;
    case kMouseGestureMessage:
        host_.OnHotKey(kHotKeyId);
        return 0;
    case kAppBarCallbackMessage:
        host_.OnAppBarCallback(wParam, lParam);
        return 0;
    case kHostsJobEndedMessage:
        tools_.OnHostsJobEnded(wParam);
        return 0;
    case WM_DISPLAYCHANGE:
        host_.OnDisplayChange();
        // Not returned, so Default also sees WM_DISPLAYCHANGE.
        break;
    case WM_ACTIVATE:
        // Only deactivation matters; lParam then names the window that is being activated.
        if (LOWORD(wParam) == WA_INACTIVE) docking_.Deactivated(reinterpret_cast<HWND>(lParam));
        break;
    case kFirstTickMessage:
        OnFirstTick();
        return 0;
    case kShowShadowMessage: {
        // The panel's picture goes out before the shadow's work: an empty
        // queue looked at is where the system puts what was painted on the
        // screen (Wine holds it back until then).
        MSG next;
        PeekMessageW(&next, nullptr, 0, 0, PM_NOREMOVE);
        if (shadow_ && IsWindowVisible(hwnd())) shadow_->Show(true);
        return 0;
    }
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // The background is never erased on its own, because OnPaint draws the panel through a
        // buffer.
        return 1;
    case WM_SHOWWINDOW:
        docking_.Shown(wParam != 0);
        // Each showing looks again for icons that were missing.
        if (wParam) LookAgainForMissingIcons();
        // Coming back, the shadow waits until the panel is painted (OnPaint).
        shadowPending_ = wParam && shadow_;
        if (shadow_ && !wParam) shadow_->Show(false);
        break;
    case WM_DEVICECHANGE:
        // A drive came or went: targets that were missing may be there now.
        if (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVNODES_CHANGED) LookAgainForMissingIcons();
        // TRUE grants any device change request.
        return TRUE;
    case WM_SIZE:
        // Laid out first, then the shadow follows the new box, then the bounds store gathers the
        // change.
        LayOut();
        if (shadow_) shadow_->Follow();
        bounds_.Moved();
        return 0;
    case WM_MOVE:
        if (shadow_) shadow_->Follow();
        bounds_.Moved();
        return 0;
    case WM_ENTERSIZEMOVE:
        bounds_.GestureBegan();
        return 0;
    case WM_EXITSIZEMOVE:
        bounds_.GestureEnded();
        return 0;
    case WM_TIMER:
        // The store gets only its own id, while docking_ and tools_ get every id and pick out
        // their own.
        if (wParam == kStoreBoundsTimer) bounds_.OnTimer();
        if (wParam == kSettledTimer) OnSettled();
        docking_.OnTimer(wParam);
        tools_.OnTimer(wParam);
        return 0;
    case WM_QUERYENDSESSION:
        // Only the host's data is saved here; the rectangle is written at WM_ENDSESSION, once the
        // end is confirmed.
        host_.SaveUnsaved();
        return TRUE;
    case WM_ENDSESSION:
        // A nonzero wParam means the session really ends.
        if (wParam) bounds_.Flush();
        if (wParam) host_.SaveUnsaved();
        return 0;
    case WM_DESTROY:
        // The pending rectangle is written before the window goes.
        bounds_.Flush();
        tools_.CloseQuietly();
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // The panel can never be dragged smaller than 160 by 110, nor to within 40 pixels of the
        // primary screen's size.
        info->ptMinTrackSize = {160, 110};
        info->ptMaxTrackSize = {GetSystemMetrics(SM_CXSCREEN) - 40, GetSystemMetrics(SM_CYSCREEN) - 40};
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        OnMouse(message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEWHEEL:
        OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (KeyDown(static_cast<UINT>(wParam))) return 0;
        break;
    case WM_CHAR:
        OnChar(static_cast<wchar_t>(wParam));
        return 0;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_CLOSE:
        // WM_CLOSE never reaches Default: the host saves and Quit runs in place of the default
        // handling.
        host_.SaveUnsaved();
        Quit();
        return 0;
    case WM_NCDESTROY:
        host_.OnPanelDestroyed();
        return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace mivra::win
