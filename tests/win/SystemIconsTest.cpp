// Item icons from the system image lists: no handles per item, however many.

#include <gtest/gtest.h>

#include <map>

#include "support/RemoteFolder.h"
#include "support/TestSupport.h"
#include "win/base/Gdi.h"
#include "win/base/GdiLog.h"
#include "win/base/System.h"
#include "win/items/SystemIcons.h"

namespace mivra::test {
namespace {

// Draws `index` on white and counts the pixels that are no longer white.
int PaintedPixels(win::SystemIcons& icons, int index, win::IconSize size) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 48, -48, 1, 32, BI_RGB};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    win::UniqueGdiObject bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    int painted = 0;
    {
        win::SelectScope select(dc, bitmap.get());
        win::FillSolid(dc, {0, 0, 48, 48}, RGB(255, 255, 255));
        icons.Draw(index, size, dc, 0, 0);
        GdiFlush();
        const auto* pixel = static_cast<const DWORD*>(bits);
        for (int i = 0; i < 48 * 48; ++i) painted += (pixel[i] & 0xFFFFFF) != 0xFFFFFF;
    }
    DeleteDC(dc);
    return painted;
}

TEST(SystemIcons, TenThousandItemsHoldNoHandles) {
    ScratchDir scratch;
    std::vector<std::wstring> files;
    for (int i = 0; i < 50; ++i) {
        const std::filesystem::path file = scratch / (L"file" + std::to_wstring(i) + L".t" + std::to_wstring(i));
        WriteBytes(file, "x");
        files.push_back(file);
    }
    std::filesystem::copy_file(MivraExe(), scratch / L"Mivra.exe");
    files.push_back(scratch / L"Mivra.exe");
    files.push_back(scratch.path());

    win::GdiLog log;
    {
        win::SystemIcons icons(L"C:\\no\\Mivra.exe", PathFromEnvironment(L"ProgramFiles"));
        std::vector<int> indexes;
        for (int item = 0; item < 10000; ++item) {
            const int index = icons.IndexFor(files[item % files.size()], L"");
            indexes.push_back(index);
            PaintedPixels(icons, index, static_cast<win::IconSize>(item % 3));
        }
        for (size_t i = 0; i < indexes.size(); ++i)
            EXPECT_NE(indexes[i], win::SystemIcons::kNoIcon) << files[i % files.size()];
        EXPECT_GT(PaintedPixels(icons, icons.IndexFor(scratch / L"Mivra.exe", L""), win::IconSize::Large48), 100)
            << "the program's own icon is drawn";
        // Icons are copied into one bitmap per size, each with its DC; the
        // pictures they were copied through are gone.
        EXPECT_GT(log.Made().size(), 6u);
        EXPECT_LE(log.Alive(), 6u);
    }
    EXPECT_EQ(log.Alive(), 0u);
}

TEST(SystemIcons, MissingTargetsHaveNoIconAndTheRestDo) {
    win::SystemIcons icons(L"D:\\Mivra\\Mivra.exe", PathFromEnvironment(L"ProgramFiles"));
    EXPECT_EQ(icons.IndexFor(L"", L""), win::SystemIcons::kNoIcon);
    EXPECT_EQ(icons.IndexFor(L"C:\\no\\such\\file.exe", L""), win::SystemIcons::kNoIcon);
    EXPECT_EQ(PaintedPixels(icons, win::SystemIcons::kNoIcon, win::IconSize::Large48), 0);

    const int web = icons.IndexFor(L"https://example.com/", L"");
    EXPECT_NE(web, win::SystemIcons::kNoIcon) << "web items never draw blank";
    EXPECT_GT(PaintedPixels(icons, web, win::IconSize::Medium32), 0);
    for (const wchar_t* keyword : {L"drives", L"Controls", L"bitbucket"})
        EXPECT_NE(icons.IndexFor(L"D:\\Mivra\\Mivra.exe", keyword), win::SystemIcons::kNoIcon) << keyword;
}

// Which paths the user-interface thread never looks at itself: those on a
// share, and those on a drive that is not a fixed one, or not there at all.
TEST(SystemIcons, SharesAndDrivesThatMayWaitAreTold) {
    std::wstring absent;  // a drive letter that names no drive
    for (wchar_t letter = L'D'; letter <= L'Y' && absent.empty(); ++letter)
        if (const wchar_t root[] = {letter, L':', L'\\', 0}; GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR)
            absent = std::wstring(root) + L"tools\\a.exe";
    ASSERT_FALSE(absent.empty());
    struct Case {
        std::wstring path;
        bool mayWait;
    };
    const Case cases[] = {
        {win::SystemDirectory() + L"\\notepad.exe", false},
        {L"notepad.exe", false},  // where the current folder is
        {L"\\\\server\\share\\a.exe", true},
        {L"\\\\?\\UNC\\server\\share\\a.exe", true},
        {absent, true},
    };
    win::SystemPathProbe probe;
    for (const Case& c : cases) EXPECT_EQ(probe.MayWait(c.path), c.mayWait) << c.path;
}

// A look-up that may wait goes to its own thread, once however often it is
// asked meanwhile; every asker gets the answer with its own tag, and the
// answer is known from then on.
TEST(SystemIcons, LookUpsThatMayWaitAnswerEachAskerOnce) {
    auto probe = std::make_shared<FakePathProbe>();
    const RemoteFolder share(*probe);
    const std::wstring program = share.Program(L"Mivra.exe"), gone = share / L"gone.exe";
    const int expected = win::SystemIcons(L"C:\\no\\Mivra.exe", L"C:\\no").IndexFor(program, L"");
    ASSERT_NE(expected, win::SystemIcons::kNoIcon);
    probe->Shut();
    win::SystemIcons icons(L"C:\\no\\Mivra.exe", L"C:\\no", probe);
    win::UniqueWindow window(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    for (WPARAM tag : {1, 2})
        EXPECT_EQ(icons.IndexFor(program, L"", {window.get(), tag}), win::SystemIcons::kAwaited);
    EXPECT_EQ(icons.IndexFor(gone, L"", {window.get(), 3}), win::SystemIcons::kAwaited);
    EXPECT_TRUE(icons.LookingUp());
    probe->Open();

    std::map<WPARAM, int> answers;  // tag -> index
    const auto deadline = GetTickCount64() + 10000;
    while (answers.size() < 3 && GetTickCount64() < deadline) {
        MSG msg;
        if (PeekMessageW(&msg, window.get(), win::IconFoundMessage(), win::IconFoundMessage(), PM_REMOVE))
            answers[msg.wParam] = static_cast<int>(msg.lParam);
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_POSTMESSAGE);
    }
    EXPECT_EQ(answers, (std::map<WPARAM, int>{{1, expected}, {2, expected}, {3, win::SystemIcons::kNoIcon}}));
    EXPECT_FALSE(icons.LookingUp());
    EXPECT_EQ(probe->LookersAt(program).size(), 1u) << "asked twice, looked at once";
    EXPECT_EQ(icons.IndexFor(program, L""), expected) << "known from then on";
    EXPECT_EQ(icons.IndexFor(gone, L""), win::SystemIcons::kNoIcon);
    EXPECT_EQ(probe->LookersAt(program).size() + probe->LookersAt(gone).size(), 2u) << "without looking again";
    for (const std::wstring& path : {program, gone})
        EXPECT_NE(probe->LookersAt(path).front(), GetCurrentThreadId()) << path;
}

}  // namespace
}  // namespace mivra::test
