/*
 * Sets up, runs and watches whole-program benchmarks. Test data is built as groups of items,
 * written into a config, and placed with a fresh copy of the program. Signals creates named events
 * and a shared tick block, and Launch passes their common name to the child through its
 * environment. WaitFor, ScreenShot, PanelOnScreen and MinimalWindowSeen then observe the running
 * program through those events and the screen's pixels, on a white Backdrop. CpuMilliseconds reads
 * the host's /proc through drive Z:, and EndAsAUserWould closes the program's windows before it is
 * killed.
 */
#include "ProgramRuns.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "BenchClock.h"
#include "GroupMakers.h"
#include "core/data/DataFile.h"
#include "win/base/WinCodePage.h"

namespace mivra::bench {
namespace {

// Cycled by item number: 49 entries, so item 123 takes index 123 % 49 = 25, "rar".
const wchar_t* const kExtensions[] = {
    L"txt", L"doc", L"docx", L"xls", L"xlsx", L"ppt", L"pptx", L"pdf", L"rtf", L"csv", L"ini", L"log", L"xml",
    L"json", L"html", L"htm", L"css", L"js", L"py", L"c", L"cpp", L"h", L"java", L"md", L"zip", L"rar", L"7z",
    L"gz", L"tar", L"iso", L"jpg", L"png", L"gif", L"bmp", L"ico", L"svg", L"mp3", L"wav", L"flac", L"ogg",
    L"mp4", L"avi", L"mkv", L"mov", L"bat", L"cmd", L"reg", L"url", L"chm"};

// Manual-reset and initially unset, so a set stays visible to every waiter until Signals::Reset.
HANDLE MakeEvent(const std::wstring& name) { return CreateEventW(nullptr, TRUE, FALSE, name.c_str()); }

}  // namespace

fs::path Beside(const wchar_t* name) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return fs::path(self).parent_path() / name;
}

// Missing system folders are skipped through the error_code, so `programs` may be empty.
std::vector<Group> MakeGroups(const fs::path& dir) {
    std::vector<std::wstring> programs;
    for (const wchar_t* folder : {L"C:\\windows", L"C:\\windows\\system32"}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == L".exe") programs.push_back(entry.path().wstring());
    }
    using test::kTitleWords;
    std::vector<Group> groups;
    for (int g = 0; g < 10; ++g) {
        Group group{L"分组" + std::to_wstring(g + 1), {}};
        for (int i = 0; i < 100; ++i) {
            const int n = g * 100 + i;
            std::wstring path;
            // Items 4, 9, 14 and so on take a system program; item 9 takes programs[1]. With no
            // programs found, they become sample files like the rest.
            if (n % 5 == 4 && !programs.empty()) {
                path = programs[(n / 5) % programs.size()];
            } else {
                // A folder per group, as items come from many places.
                const fs::path folder = dir / std::to_wstring(g);
                // Runs for every file; after the first file of a group it finds the folder already
                // there.
                fs::create_directories(folder);
                const fs::path file =
                    folder / (L"file" + std::to_wstring(n) + L"." + kExtensions[n % std::size(kExtensions)]);
                // A small non-empty file, so the item points at something that exists.
                std::ofstream(file) << "sample\r\n";
                path = file.wstring();
            }
            // The path is given twice, and the count field is n % 50.
            group.Items().push_back({std::wstring(kTitleWords[n % 12]) + L" " + std::to_wstring(n), path, path, L"",
                                   std::to_wstring(n % 50)});
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// Takes the groups by value, so the caller's copy keeps its real paths.
std::vector<Group> Unplaced(std::vector<Group> groups) {
    for (Group& group : groups)
        for (ItemRecord& item : group.Items()) item.path = item.icoPath = L"C:\\missing\\" + item.title + L".exe";
    return groups;
}

// `options` is inserted verbatim, so its last line must end in "\r\n" or it runs into "[Data]".
std::string ConfigBytes(const std::vector<Group>& groups, const std::string& options) {
    std::string bytes = "[Config]\r\n" + options + "[Data]\r\n";
    for (const std::string& line : DataSectionLines(win::SystemCodePage(), groups)) bytes += line + "\r\n";
    return bytes;
}

fs::path FreshCopy(const fs::path& root, const std::wstring& name, const fs::path& exe, const std::string* config) {
    const fs::path dir = root / name;
    fs::create_directories(dir);
    const fs::path copy = dir / exe.filename();
    fs::copy_file(exe, copy, fs::copy_options::overwrite_existing);
    // Binary mode keeps the CRLFs as they are. Without a config, any Mivra.cfg left in the folder
    // by an earlier run stays.
    if (config) std::ofstream(dir / L"Mivra.cfg", std::ios::binary) << *config;
    return copy;
}

// The bench's process id and the tag keep the names of concurrent benches and of separate Signals
// apart.
Signals::Signals(const std::wstring& tag)
    : name_(L"Local\\MivraBench." + std::to_wstring(GetCurrentProcessId()) + L"." + tag) {
    group_.reset(MakeEvent(name_ + L".group"));
    icons_.reset(MakeEvent(name_ + L".icons"));
    settled_.reset(MakeEvent(name_ + L".settled"));
    shown_.reset(MakeEvent(name_ + L".shown"));
    shadowed_.reset(MakeEvent(name_ + L".shadowed"));
    // A page-file mapping sized to one BenchTimerTicks. If it fails, the null handle makes the
    // view fail too, and the process exits below.
    ticksBlock_.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                         sizeof(win::BenchTimerTicks), (name_ + L".ticks").c_str()));
    ticksView_.reset(MapViewOfFile(ticksBlock_.get(), FILE_MAP_WRITE, 0, 0, sizeof(win::BenchTimerTicks)));
    if (!ticksView_) {
        std::fprintf(stderr, "bench: no shared memory for the timer ticks\n");
        ExitProcess(1);
    }
}

// Needed between runs: events are manual-reset, so a set left from the last run would end the next
// WaitFor at once.
void Signals::Reset() {
    for (HANDLE event : {Group(), Icons(), Settled(), Shown(), Shadowed()}) ResetEvent(event);
}

Running Launch(const fs::path& exe, const Signals& signals) {
    Running program;
    // Set in this process and inherited by the child, since CreateProcessW gets no environment
    // block; later children inherit it too.
    SetEnvironmentVariableW(L"MIVRA_BENCH_SIGNALS", signals.Name().c_str());
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    const std::wstring folder = exe.parent_path().wstring();
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    program.exe = exe;
    program.startedMs = NowMilliseconds();
    // On failure the returned Running has no process, so it tests false, while exe and startedMs
    // are still filled in.
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                        &pi))
        return program;
    program.process.reset(pi.hProcess);
    program.thread.reset(pi.hThread);
    program.id = pi.dwProcessId;
    return program;
}

// Only the event is WAIT_OBJECT_0. If both are signalled, the event wins by its lower index.
// Process exit, timeout or failure give -1.
double WaitFor(const Running& program, HANDLE event, double since, DWORD timeoutMs) {
    HANDLE both[] = {event, program.process.get()};
    return WaitForMultipleObjects(2, both, FALSE, timeoutMs) == WAIT_OBJECT_0 ? NowMilliseconds() - since : -1.0;
}

// Walks every top-level window of the class and returns the first whose owning process matches.
HWND WindowOf(DWORD processId, const wchar_t* className) {
    for (HWND w = FindWindowExW(nullptr, nullptr, className, nullptr); w; w = FindWindowExW(nullptr, w, className, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == processId) return w;
    }
    return nullptr;
}

// BitBlt copies from the screen DC, and GdiFlush makes sure the copied bits are in memory before
// At reads them. A failed copy empties picture_, so the shot tests false.
ScreenShot::ScreenShot(RECT area)
    : area_(area), width_(area.right - area.left), height_(area.bottom - area.top) {
    picture_ = win::CreateDib(width_, height_);
    if (!picture_) return;
    const win::BitmapDc copy(static_cast<HBITMAP>(picture_.bitmap.get()));
    HDC screen = GetDC(nullptr);
    const bool copied = BitBlt(copy.get(), 0, 0, width_, height_, screen, area.left, area.top, SRCCOPY) != FALSE;
    ReleaseDC(nullptr, screen);
    GdiFlush();
    if (!copied) picture_ = {};
}

std::uint32_t ScreenShot::At(int x, int y) const {
    x -= area_.left;
    y -= area_.top;
    if (!picture_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows are read top row first, matching Save's negative height. The mask drops the top byte.
    return picture_.bits[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF;
}

bool ScreenShot::Save(const fs::path& file) const {
    if (!picture_) return false;
    // For 100×50 pixels: 20000 bytes of pixels, an offset of 14 + 40 = 54, and a file of 20054
    // bytes.
    const DWORD size = static_cast<DWORD>(width_) * height_ * 4;
    BITMAPINFOHEADER info{sizeof info, width_, -height_, 1, 32, BI_RGB};
    BITMAPFILEHEADER header{0x4D42, static_cast<DWORD>(sizeof header + sizeof info + size), 0, 0,
                            static_cast<DWORD>(sizeof header + sizeof info)};
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(reinterpret_cast<const char*>(picture_.bits), size);
    return static_cast<bool>(out);
}

Backdrop::Backdrop() {
    const win::UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // The window is made, bottom-placed and pumped on its own thread. UniqueWindow destroys it on
    // that same thread when the loop ends.
    thread_ = std::thread([this, event = ready.get()] {
        WNDCLASSEXW wc{sizeof wc};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = L"MivraBenchBackdrop";
        RegisterClassExW(&wc);
        const win::UniqueWindow window(CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, L"",
                                                       WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                                       GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                                       wc.hInstance, nullptr));
        SetWindowPos(window.get(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        UpdateWindow(window.get());
        threadId_ = GetCurrentThreadId();
        SetEvent(event);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    });
    // Waiting here guarantees threadId_ is set before the destructor can post to it.
    WaitForSingleObject(ready.get(), INFINITE);
}

Backdrop::~Backdrop() {
    // WM_QUIT makes GetMessageW return 0, which ends the loop so join can return.
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
}

namespace {

// Sum of the three channels, 0 to 765. The thresholds below compare it with three times a
// per-channel level.
int Brightness(std::uint32_t pixel) { return (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF); }

}  // namespace

std::string PanelSeen::Missing() const {
    // Names only the first missing part, checked in the order cell, icon, shadow.
    return !cell ? "no item cell" : !icon ? "no icon in the first cell" : !shadow ? "no shadow" : "";
}

PanelOnScreen::PanelOnScreen(HWND panel) {
    HWND items = FindWindowExW(panel, nullptr, L"MivraItemPanel", nullptr);
    // If any lookup fails, both rectangles are cleared, and Look then reports nothing seen.
    if (!items || !GetWindowRect(panel, &outline_) || !GetWindowRect(items, &items_)) outline_ = items_ = {};
}

PanelSeen PanelOnScreen::Look() const {
    PanelSeen seen;
    if (IsRectEmpty(&items_)) return seen;
    constexpr int kWidth = 120, kHeight = 46, kReach = 12;
    // Runs from kReach outside the panel's corner to 120×46 pixels into the item panel.
    const ScreenShot corner({outline_.left - kReach, outline_.top - kReach, items_.left + kWidth, items_.top + kHeight});
    const ScreenShot opposite({outline_.right - 2 * kReach, outline_.bottom - 2 * kReach, outline_.right + kReach,
                               outline_.bottom + kReach});
    if (!corner || !opposite) return seen;
    const auto cell = [&](int x, int y) { return corner.At(items_.left + x, items_.top + y); };
    int light = 0, dark = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 46; x < kWidth; ++x) {
            const int b = Brightness(cell(x, y));
            light += b > 3 * 200;
            dark += b < 3 * 120;
        }
    seen.cell = light > (kWidth - 46) * kHeight / 2 && dark > 10;
    std::vector<std::uint32_t> icon;
    // The 32×32 icon square at offset 7. More than 3 distinct colours counts as an icon drawn
    // rather than a flat face.
    for (int y = 7; y < 39; ++y)
        for (int x = 7; x < 39; ++x) icon.push_back(cell(x, y));
    std::sort(icon.begin(), icon.end());
    seen.icon = std::unique(icon.begin(), icon.end()) - icon.begin() > 3;
    // On each side, the pixel just outside the panel is darker than the one
    // beyond the shadow's reach.
    const auto darker = [](const ScreenShot& shot, POINT ring, POINT beyond) {
        return Brightness(shot.At(ring.x, ring.y)) + 60 < Brightness(shot.At(beyond.x, beyond.y));
    };
    // RECT right and bottom are exclusive, so outline_.right and outline_.bottom are already the
    // first pixels outside the panel.
    const int rowY = items_.top + kHeight / 2, columnX = outline_.left + kReach;
    const int backX = outline_.right - kReach, backY = outline_.bottom - kReach;
    // The shadow must show on all four sides. Each pixel just outside must be darker by more than
    // 60 in summed brightness.
    seen.shadow = darker(corner, {outline_.left - 1, rowY}, {outline_.left - kReach, rowY}) &&
                  darker(corner, {columnX, outline_.top - 1}, {columnX, outline_.top - kReach}) &&
                  darker(opposite, {outline_.right, backY}, {outline_.right + kReach - 1, backY}) &&
                  darker(opposite, {backX, outline_.bottom}, {backX, outline_.bottom + kReach - 1});
    return seen;
}

bool MinimalWindowSeen(HWND window) {
    RECT box{};
    // A 50×16 region at offset 10,10. More than 20 dark pixels count as the text. A failed capture
    // counts none, so the result is false.
    if (!GetWindowRect(window, &box)) return false;
    // "painted" in the system font at 10, 10.
    const ScreenShot text({box.left + 10, box.top + 10, box.left + 60, box.top + 26});
    int dark = 0;
    for (int y = box.top + 10; y < box.top + 26; ++y)
        for (int x = box.left + 10; x < box.left + 60; ++x) dark += text && Brightness(text.At(x, y)) < 3 * 120;
    return dark > 20;
}

std::string KeepScreen(const wchar_t* name) {
    const fs::path kept = Beside(name);
    // Returns the file's narrow path, or a text saying it could not be kept.
    return ScreenShot().Save(kept) ? kept.string() : "nowhere: the screen could not be copied";
}

namespace {

std::string ReadHostFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The host process whose command line names `exe` (Wine shows a program's
// Windows path there), or 0 when there is not exactly one.
int HostProcessOf(const fs::path& exe) {
    // Directories with all-digit names are processes. cmdline holds NUL-separated arguments, so a
    // match needs a NUL or the end right after `wanted`. The comparison ignores case.
    const std::string wanted = exe.string();
    int found = 0, count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(L"Z:\\proc", error)) {
        const std::wstring name = entry.path().filename().wstring();
        if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
        const std::string line = ReadHostFile(entry.path() / L"cmdline");
        if (_strnicmp(line.c_str(), wanted.c_str(), wanted.size()) == 0 &&
            (line.size() == wanted.size() || line[wanted.size()] == '\0')) {
            found = _wtoi(name.c_str());
            ++count;
        }
    }
    return count == 1 ? found : 0;
}

}  // namespace

double CpuMilliseconds(Running& program) {
    // The host pid is looked up once and cached in `program`; 0 means none was found yet.
    if (!program.hostProcess) program.hostProcess = HostProcessOf(program.exe);
    if (!program.hostProcess) return -1;
    // After the command in parentheses: state, then 10 fields, then utime and stime in clock ticks.
    const std::string stat = ReadHostFile(fs::path(L"Z:\\proc") / std::to_wstring(program.hostProcess) / L"stat");
    // Searching for the last ')' skips a command name that holds spaces or parentheses. end + 2
    // skips ") ".
    const size_t end = stat.rfind(')');
    if (end == std::string::npos) return -1;
    std::istringstream fields(stat.substr(end + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 0; i < 11 && fields >> field; ++i) {}
    if (!(fields >> utime >> stime)) return -1;
    constexpr double kMillisecondsPerTick = 10.0;  // the host's USER_HZ
    // For example, utime 150 and stime 30 give 1800 ms.
    return (utime + stime) * kMillisecondsPerTick;
}

void EndAsAUserWould(Running& program) {
    if (!program) return;
    struct Search {
        DWORD processId;
    } search{program.id};
    // The callback cannot capture, so the process id travels through LPARAM. Only unowned
    // top-level windows are sent WM_CLOSE.
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == reinterpret_cast<Search*>(context)->processId && GetWindow(window, GW_OWNER) == nullptr)
                PostMessageW(window, WM_CLOSE, 0, 0);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    // Ten seconds to exit after the close, then termination and another wait of up to ten seconds.
    if (WaitForSingleObject(program.process.get(), 10000) != WAIT_OBJECT_0) {
        TerminateProcess(program.process.get(), 0);
        WaitForSingleObject(program.process.get(), 10000);
    }
}

}  // namespace mivra::bench
