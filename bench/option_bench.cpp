// An option that re-lays the panel, set while the program runs, against the
// relayout a resize gives, on the same panel in the same run: a panel of
// about 1200 x 760 showing a group of 1,000 items, made in this process with
// its option listener wired as the program wires it.
//   item view    Configuration::SetInt(ItemBarView) between many columns and
//                two columns, to the panel painted
//   bar position Configuration::SetInt(TabBarView) between top and left
//   resize       SetWindowPos one pixel narrower or wider (WM_SIZE), to the
//                panel painted
// The rounds alternate the three. After each write the cells must have the
// width of the new view, after each resize the panel the new width, and
// nothing may be left to paint; otherwise no figure is printed.
//   option_bench [rounds]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchClock.h"
#include "FakePanelHost.h"
#include "GroupMakers.h"
#include "MessagePump.h"
#include "win/itempanel/ItemPanel.h"
#include "win/main/MainPanel.h"
#include "win/main/PanelLook.h"

namespace {

using namespace mivra;

constexpr double kTarget = 1.2;

[[noreturn]] void Refuse(const char* why) {
    std::fwprintf(stderr, L"option_bench: %hs: no figures\n", why);
    std::exit(2);
}

bool NothingToPaint(HWND window) {
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (!NothingToPaint(child)) return false;
    return true;
}

class Bench {
public:
    bool Start() {
        host_.storage.bytes = "[Config]\r\n";
        host_.config.LoadOptions();
        host_.stored = {test::MakeGroup(L"items", 1000), test::MakeGroup(L"second", 3)};
        host_.config.OnOptionChanged([this](Opt option) {
            if (panel_) panel_->ApplyOption(option);
        });
        panel_ = win::MakeWindow<win::MainPanel>(GetModuleHandleW(nullptr), host_, look_);
        if (!panel_->Create(Box{20, 10, 1200, 760})) return false;
        ShowWindow(panel_->hwnd(), SW_SHOWNA);
        panel_->LayOut();
        panel_->ArmFirstTick();
        if (!test::PumpUntil([&] { return panel_->Loaded() && panel_->GroupPainted(false); })) return false;
        items_ = win::ItemPanel::FromHandle(FindWindowExW(panel_->hwnd(), nullptr, L"MivraItemPanel", nullptr));
        return items_ != nullptr;
    }
    ~Bench() {
        if (panel_) panel_->Close();
        test::HandleWaitingMessages();
    }

    // From the change to nothing left to paint, in milliseconds.
    template <typename Change>
    double Time(Change change) {
        const double t0 = bench::NowMilliseconds();
        change();
        MSG msg;
        while (!NothingToPaint(panel_->hwnd()) || PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
            if (bench::NowMilliseconds() - t0 > 5000) Refuse("the panel was never painted");
            if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        return bench::NowMilliseconds() - t0;
    }

    double ItemView(bool twoColumns) {
        const double ms = Time([&] { host_.config.SetInt(Opt::ItemBarView, twoColumns ? 1 : 2); });
        const ItemGrid& grid = items_->Grid();
        const bool halves = grid.cellW == grid.innerWidth / 2;
        if (twoColumns != halves) Refuse("the item view did not change the cells");
        return ms;
    }
    double BarPosition(bool left) {
        RECT before{};
        GetWindowRect(items_->hwnd(), &before);
        const double ms = Time([&] { host_.config.SetInt(Opt::TabBarView, left ? 3 : 1); });
        RECT after{};
        GetWindowRect(items_->hwnd(), &after);
        if (before.left == after.left && before.top == after.top) Refuse("the bar position did not move the items");
        return ms;
    }
    double Resize(bool narrower) {
        const int width = narrower ? 1199 : 1200;
        const double ms = Time([&] {
            SetWindowPos(panel_->hwnd(), nullptr, 0, 0, width, 760, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        });
        RECT frame{};
        GetWindowRect(panel_->hwnd(), &frame);
        if (frame.right - frame.left != width) Refuse("the panel was not resized");
        return ms;
    }

private:
    test::FakePanelHost host_;
    win::PanelLook look_ = win::PanelLook::BuiltIn();
    win::WindowPtr<win::MainPanel> panel_;
    win::ItemPanel* items_ = nullptr;
};

void Report(const wchar_t* label, double option, double resize) {
    std::wprintf(L"%-42ls %7.2f ms vs resize %7.2f ms: ratio %.2f (target: at most %.1f)\n", label, option, resize,
                 option / resize, kTarget);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int rounds = argc > 1 ? std::max(4, _wtoi(argv[1])) : 40;
    Bench bench;
    if (!bench.Start()) Refuse("the panel did not start");
    std::vector<double> view, bar, resize;
    for (int round = 0; round < rounds; ++round) {
        const bool odd = round % 2 == 1;
        // Each change in turn, so that the machine's moods fall on all three alike.
        resize.push_back(bench.Resize(!odd));
        view.push_back(bench.ItemView(!odd));
        bar.push_back(bench.BarPosition(!odd));
    }
    std::wprintf(L"option relayout, 1,000 items shown, %d rounds (medians)\n", rounds);
    const double resized = bench::Median(resize);
    Report(L"item view set, to the panel painted", bench::Median(view), resized);
    Report(L"bar position set, to the panel painted", bench::Median(bar), resized);
    return 0;
}
