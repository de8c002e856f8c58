// Start-up to the first painted group: Mivra.exe with 1,000 items in 10
// groups against a minimal program that shows one painted window, both
// started by CreateProcess from a fresh copy in a folder of their own, in
// alternating order, and both measured by the same rule:
//   ready    the program says its window has nothing left to paint: Mivra
//            when its panel, group bar and item panel with the first group
//            are painted, the minimal program after its window's WM_PAINT
//            (both set the event "<name>.group" of MIVRA_BENCH_SIGNALS);
//   icons    Mivra: every icon of the cells shown is drawn as well (".icons");
//   settled  start-up has made everything it adds to the system (".settled"):
//            Mivra's shadow, tray icon, application bar, hotkey and mouse
//            hook; the minimal program has nothing to add after its paint.
// Once the last of these has come, the screen is looked at once (Mivra's
// first cell with its icon, the minimal window's text), Mivra's shadow must
// be shown around its panel, and the peak working set is read.
// Mivra is also started with the same items on missing files, which shows
// what looking up and drawing the icons of the first group adds.
//   startup_bench <Mivra.exe> [rounds]

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "ProgramRuns.h"

namespace {

using namespace mivra;
using namespace mivra::bench;

struct Start {
    double readyMs = -1;    // the window painted, as the program said
    double iconsMs = -1;    // every icon shown drawn too (Mivra only)
    double settledMs = -1;  // start-up settled, as the program said
    double peakMb = 0;      // peak working set once all of that was so
    std::string unseen;     // what the screen did not show then
};

// Starts `exe` in its own folder and waits for its events; a start that
// never says it is ready (or ends first) gives readyMs < 0. Mivra's items
// on missing files show no icon.
Start TimeStart(const fs::path& exe, Signals& signals, bool mivra, bool iconsShown = true) {
    Start start;
    signals.Reset();
    Running program = Launch(exe, signals);
    if (!program) return start;
    start.readyMs = WaitFor(program, signals.Group(), program.startedMs);
    if (start.readyMs >= 0 && mivra) start.iconsMs = WaitFor(program, signals.Icons(), program.startedMs);
    if (start.readyMs >= 0 && (!mivra || start.iconsMs >= 0))
        start.settledMs = WaitFor(program, signals.Settled(), program.startedMs);
    if (start.settledMs < 0) {
        start.readyMs = -1;
    } else if (mivra) {
        const HWND panel = WindowOf(program.id, L"MivraMainPanel"), shadow = WindowOf(program.id, L"MivraShadow");
        PanelSeen seen = panel ? PanelOnScreen(panel).Look() : PanelSeen{};
        seen.icon = seen.icon || !iconsShown;
        // Wine puts the shadow's picture on the screen a few milliseconds
        // after it is shown: here it must be made and shown around the panel.
        seen.shadow = shadow && IsWindowVisible(shadow) && GetWindow(shadow, GW_OWNER) == panel;
        start.unseen = panel ? seen.Missing() : "no panel";
    } else {
        const HWND window = WindowOf(program.id, kMinimalWindowClass);
        start.unseen = window && MinimalWindowSeen(window) ? "" : "no minimal window";
    }
    PROCESS_MEMORY_COUNTERS counters{sizeof counters};
    if (GetProcessMemoryInfo(program.process.get(), &counters, sizeof counters))
        start.peakMb = counters.PeakWorkingSetSize / (1024.0 * 1024.0);
    if (!start.unseen.empty()) start.unseen += " (the screen is kept in " + KeepScreen(L"startup_bench.bmp") + ")";
    EndAsAUserWould(program);
    // Wine tidies up after a process for a while (its windows, the X side):
    // let that settle so that it does not land on the next start.
    Sleep(300);
    return start;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_bench <Mivra.exe> [rounds]\n");
        return 2;
    }
    const int rounds = std::max(argc > 2 ? _wtoi(argv[2]) : 15, 10);
    const fs::path mivraExe = argv[1], minimalExe = Beside(L"minimal_window.exe");
    const fs::path root = fs::temp_directory_path() / (L"mivra-startup-bench-" + std::to_wstring(GetCurrentProcessId()));
    fs::create_directories(root / L"files");
    const std::vector<Group> groups = MakeGroups(root / L"files");
    const std::string config = ConfigBytes(groups), unplaced = ConfigBytes(Unplaced(groups));

    struct Runs {
        std::vector<double> ready, icons, settled, peak;
        void Add(const Start& r) {
            ready.push_back(r.readyMs);
            icons.push_back(r.iconsMs);
            settled.push_back(r.settledMs);
            peak.push_back(r.peakMb);
        }
    } mivra, minimal, noIcons;
    const double roundTrip = bench::ServerRoundTripMicroseconds();
    Signals signals(L"start");
    for (int i = -2; i < rounds; ++i) {  // two warm-up rounds
        const std::wstring n = std::to_wstring(i + 2);
        // Which program starts first alternates from round to round.
        Start a, b, c;
        const auto startMivra = [&] {
            a = TimeStart(FreshCopy(root, L"mivra" + n, mivraExe, &config), signals, true);
            c = TimeStart(FreshCopy(root, L"unplaced" + n, mivraExe, &unplaced), signals, true, false);
        };
        const auto startMinimal = [&] { b = TimeStart(FreshCopy(root, L"minimal" + n, minimalExe, nullptr), signals, false); };
        if (i % 2 == 0) {
            startMivra();
            startMinimal();
        } else {
            startMinimal();
            startMivra();
        }
        if (a.readyMs < 0 || b.readyMs < 0 || c.readyMs < 0) {
            std::fprintf(stderr, "startup_bench: a start never said it was painted and settled (%.0f, %.0f, %.0f ms): "
                         "no figures\n",
                         a.readyMs, b.readyMs, c.readyMs);
            return 1;
        }
        for (const Start* start : {&a, &b, &c})
            if (!start->unseen.empty()) {
                std::fprintf(stderr, "startup_bench: a program said it had settled, but the screen showed %s: no figures\n",
                             start->unseen.c_str());
                return 1;
            }
        if (i < 0) continue;
        mivra.Add(a);
        minimal.Add(b);
        noIcons.Add(c);
    }

    using bench::Median;
    std::printf("start-up to the first painted group, %zu groups with 1,000 items (%zu bytes); medians of %d rounds, "
                "the programs started in alternating order\n",
                groups.size(), config.size(), rounds);
    std::printf("  (ready: the program says its windows have nothing left to paint, Mivra's with the first group; "
                "a Wine server round trip %.1f us)\n",
                roundTrip);
    std::printf("  %-34s ready %8.2f ms   icons complete %8.2f ms   settled %8.2f ms\n", "Mivra.exe",
                Median(mivra.ready), Median(mivra.icons), Median(mivra.settled));
    std::printf("  %-34s ready %8.2f ms\n", "minimal window", Median(minimal.ready));
    std::printf("  %-34s %8.3f (target: at most 1.5)\n", "ratio (ready)", Median(mivra.ready) / Median(minimal.ready));
    std::printf("  %-34s ready %8.2f ms   icons complete %8.2f ms   settled %8.2f ms\n",
                "Mivra.exe, items on missing files", Median(noIcons.ready), Median(noIcons.icons),
                Median(noIcons.settled));
    const double mp = Median(mivra.peak), np = Median(minimal.peak);
    std::printf("peak working set once start-up has settled (Mivra: with every icon shown drawn), medians\n");
    std::printf("  %-34s %8.2f MB\n", "Mivra.exe", mp);
    std::printf("  %-34s %8.2f MB\n", "minimal window", np);
    std::printf("  %-34s %8.2f MB (target: at most 15)\n", "difference", mp - np);
    std::printf("  %-34s %8.2f MB\n", "Mivra.exe, items on missing files", Median(noIcons.peak));

    std::error_code error;
    fs::remove_all(root, error);
    return 0;
}
