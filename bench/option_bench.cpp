// An option that re-lays the panel, set while the program runs, against the
// relayout a resize gives, on the same panel in the same run: a panel of
// about 1200 x 760 showing a group of 1,000 items, made in this process with
// its option listener wired as the program wires it.
//   item view    Configuration::SetInt(ItemBarView) between many columns and
//                two columns, to the panel painted
//   bar position Configuration::SetInt(TabBarView) between top and left
//   WM_SIZE      the panel's relayout on WM_SIZE (sent with its size), to the
//                panel painted. A real resize is not timed: Wine's resize of
//                the X window costs some twenty times the relayout and would
//                hide it (about 80 ms here).
//   skin swap    the look replaced by a skin file's (pictures of the
//                program's own kind, as PNG files), to the panel painted,
//                against decoding that skin's pictures alone (the file read,
//                parsed and its pictures decoded into a look)
// The rounds alternate them. After each write the cells must have the width
// of the new view, after each swap the title band the skin's colour; every
// change must leave something to paint and then nothing; otherwise no
// figure is printed.
//   option_bench [rounds]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Base64.h"
#include "BenchClock.h"
#include "FakePanelHost.h"
#include "GroupMakers.h"
#include "MessagePump.h"
#include "core/text/TextCoder.h"
#include "win/base/Files.h"
#include "win/base/System.h"
#include "win/base/WinCodePage.h"
#include "win/itempanel/ItemPanel.h"
#include "win/look/PanelLook.h"
#include "win/main/MainPanel.h"
#include "win/main/SkinLoading.h"

namespace {

using namespace mivra;

constexpr double kTarget = 1.2;      // an option's relayout against a resize
constexpr double kSkinTarget = 1.5;  // a skin swap against decoding the skin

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

constexpr COLORREF kSkinBackground = RGB(40, 44, 52);

// A skin file beside the benchmark made of the program's own pictures.
std::wstring WriteSkinFile() {
    const std::wstring pictures = MIVRA_LOOK_DIR;
    const auto picture = [&](const wchar_t* name) {
        std::string bytes;
        if (win::ReadWholeFilePatiently(pictures + L"\\" + name, bytes, false) != win::ReadOutcome::Read)
            Refuse("a picture of the look folder could not be read");
        return test::Base64(bytes);
    };
    const std::wstring text = L"Name=bench\rBGColor=40,44,52\rFGColor=220,220,220\rBDColor=20,20,20\rBorder=1\r"
                              L"TitleBarHeight=30\rTabBDColor=30,33,40\rTabFGColor=170,175,185\r"
                              L"TabFGColor2=255,255,255\rItemFGColor=230,230,230\rpicItem=" +
                              picture(L"ItemCell.png") + L"\rpicSearch=" + picture(L"SearchButton.png") +
                              L"\rpicMenu=" + picture(L"MenuButton.png") + L"\rpicMini=" +
                              picture(L"MinimizeButton.png") + L"\rpicQuit=" + picture(L"QuitButton.png") +
                              L"\rpicTab=" + picture(L"Tab.png") + L"\r";
    const std::wstring self = win::ExecutablePath();
    const std::wstring file = self.substr(0, self.rfind(L'\\')) + L"\\option_bench.skin";
    const std::string bytes = win::SystemCodePage().ToAnsi(EncodeText(win::SystemCodePage(), text));
    if (!win::WriteFileAtomically(file, bytes)) Refuse("the skin file could not be written");
    return file;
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
        if (NothingToPaint(panel_->hwnd())) Refuse("a change left nothing to paint");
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
    double SizeRelayout() {
        RECT client{};
        GetClientRect(panel_->hwnd(), &client);
        return Time([&] {
            SendMessageW(panel_->hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        });
    }
    // Decoding the skin alone: read, parsed, its pictures made into a look.
    double DecodeSkin(const std::wstring& file) {
        const double t0 = bench::NowMilliseconds();
        std::optional<win::PanelLook> look = win::LookOfSkinFile(file, win::SystemCodePage());
        const double ms = bench::NowMilliseconds() - t0;
        if (!look || !look->item || look->bgColor != kSkinBackground) Refuse("the skin did not decode");
        return ms;
    }
    // The look replaced by the skin's (or the program's own), to the panel painted.
    double SwapSkin(const std::wstring& file, bool skin) {
        const double ms = Time([&] {
            std::optional<win::PanelLook> next = skin ? win::LookOfSkinFile(file, win::SystemCodePage())
                                                      : std::optional<win::PanelLook>(win::PanelLook::BuiltIn());
            if (!next) Refuse("the skin did not decode");
            look_.ReplaceWith(std::move(*next));
            panel_->LookChanged();
        });
        if ((TitleColour() == kSkinBackground) != skin) Refuse("the panel did not take the look");
        return ms;
    }

private:
    COLORREF TitleColour() {
        HDC dc = GetDC(panel_->hwnd());
        const COLORREF colour = GetPixel(dc, 3, 3);
        ReleaseDC(panel_->hwnd(), dc);
        return colour;
    }

    test::FakePanelHost host_;
    win::PanelLook look_ = win::PanelLook::BuiltIn();
    win::WindowPtr<win::MainPanel> panel_;
    win::ItemPanel* items_ = nullptr;
};

void Report(const wchar_t* label, double option, double resize) {
    std::wprintf(L"%-42ls %7.2f ms vs WM_SIZE %7.2f ms: ratio %.2f (target: at most %.1f)\n", label, option, resize,
                 option / resize, kTarget);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int rounds = argc > 1 ? std::max(4, _wtoi(argv[1])) : 40;
    Bench bench;
    if (!bench.Start()) Refuse("the panel did not start");
    const std::wstring skin = WriteSkinFile();
    std::vector<double> view, bar, resize, swap, decode;
    for (int round = 0; round < rounds; ++round) {
        const bool odd = round % 2 == 1;
        // Each change in turn, so that the machine's moods fall on all alike.
        resize.push_back(bench.SizeRelayout());
        view.push_back(bench.ItemView(!odd));
        bar.push_back(bench.BarPosition(!odd));
        decode.push_back(bench.DecodeSkin(skin));
        // Timed into the skin; the swap back to the program's own look is not.
        if (!odd) swap.push_back(bench.SwapSkin(skin, true));
        else bench.SwapSkin(skin, false);
    }
    DeleteFileW(skin.c_str());
    std::wprintf(L"option relayout, 1,000 items shown, %d rounds (medians)\n", rounds);
    const double resized = bench::Median(resize);
    Report(L"item view set, to the panel painted", bench::Median(view), resized);
    Report(L"bar position set, to the panel painted", bench::Median(bar), resized);
    const double swapped = bench::Median(swap), decoded = bench::Median(decode);
    std::wprintf(L"%-42ls %7.2f ms vs decoding it %7.2f ms: ratio %.2f (target: at most %.1f)\n",
                 L"skin swapped in, to the panel painted", swapped, decoded, swapped / decoded, kSkinTarget);
    return 0;
}
