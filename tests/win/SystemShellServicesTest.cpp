// What the item menu and the editor ask of the real system: a desktop
// shortcut written into a Desktop of the test's own, Unicode text through
// the clipboard, and the system's hosts file.

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include "support/TestSupport.h"
#include "win/base/ComPtr.h"
#include "win/base/System.h"
#include "win/items/SystemShellServices.h"

namespace mivra::test {
namespace {

// Services builds the system services rooted at C:\Mivra, with a callback that returns an empty
// optional for every string it is given and with the running system's version.
win::SystemShellServices Services() {
    return win::SystemShellServices(L"C:\\Mivra", [](std::wstring_view) { return std::optional<std::wstring>(); },
                                    win::ReadOsVersion());
}

TEST(SystemShellServices, AShortcutOnADesktopOfItsOwnPointsAtTheTarget) {
    ScratchDir desktop(L"mivra-desktop");
    auto shell = Services();
    // The name holds an ampersand, spaces and parentheses, so the save is checked with characters
    // other than letters and digits in the file name.
    const std::wstring file = (desktop / L"Tom & Jerry (2).lnk").wstring();
    wchar_t system[MAX_PATH] = L"";
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring target = std::wstring(system) + L"\\notepad.exe";
    // The arguments hold a quoted part with a space inside; they are read back below to check that
    // they are stored exactly as given.
    ASSERT_TRUE(shell.SaveShortcut(file, target, L"-a \"b c\"", target));
    EXPECT_TRUE(shell.Exists(file));

    // Shell links are COM objects, so COM has to be set up on this thread before CoCreateInstance
    // can make one.
    ASSERT_TRUE(win::EnsureComOnThisThread());
    win::ComPtr<IShellLinkW> link;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                           reinterpret_cast<void**>(link.put()))));
    // The shortcut is loaded through the shell's own IPersistFile and not through the services, so
    // what they wrote is checked by a separate reader.
    ASSERT_TRUE(SUCCEEDED(link.As<IPersistFile>()->Load(file.c_str(), STGM_READ)));
    wchar_t read[MAX_PATH] = L"";
    link->GetArguments(read, MAX_PATH);
    EXPECT_STREQ(read, L"-a \"b c\"");
    link->GetPath(read, MAX_PATH, nullptr, 0);
    // The path is compared ignoring case, because Windows file names are not case-sensitive and
    // GetPath need not keep the case it was given.
    EXPECT_EQ(_wcsicmp(read, target.c_str()), 0) << read;

    // The parent folder does not exist, so the save cannot create the file and must return false.
    EXPECT_FALSE(shell.SaveShortcut((desktop / L"no such folder" / L"x.lnk").wstring(), target, L"", L""))
        << "a failure is answered, not hidden";
}

TEST(SystemShellServices, UnicodeTextGoesThroughTheClipboardAndTheHostsFileIsTheSystems) {
    auto shell = Services();
    // A 1x1 popup without WS_VISIBLE stays hidden; the built-in STATIC class needs no registration
    // to serve as the clipboard's owner.
    win::UniqueWindow owner(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                            GetModuleHandleW(nullptr), nullptr));
    // The text mixes CJK characters with an emoji outside the Basic Multilingual Plane, which
    // takes a surrogate pair in UTF-16, so the round trip checks that whole wide strings survive.
    const std::wstring text = L"C:\\路径\\\U0001F600 报告.txt";
    ASSERT_TRUE(shell.CopyText(owner.get(), text));
    EXPECT_EQ(GetClipboardOwner(), owner.get()) << "the clipboard is opened by the window that copies";
    EXPECT_EQ(shell.ClipboardText(owner.get()), text);

    wchar_t system[MAX_PATH] = L"";
    GetSystemDirectoryW(system, MAX_PATH);
    // The expected path is built from the system directory: for example, C:\Windows\System32 gives
    // C:\Windows\System32\drivers\etc\hosts.
    EXPECT_EQ(shell.HostsFile(), std::wstring(system) + L"\\drivers\\etc\\hosts");
}

// Another program holds the clipboard open: copying waits a moment for it,
// and says so when it stays held.
TEST(SystemShellServices, CopyingWaitsBrieflyForAClipboardHeldElsewhere) {
    auto shell = Services();
    // Holder is shared with the holding thread. Both events are manual-reset, so they stay
    // signalled until the ResetEvent calls at the start of each round.
    struct Holder {
        win::UniqueHandle held{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        win::UniqueHandle release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        DWORD holdMs = 0;  // then it lets go by itself; 0: when released
    } holder;
    // A lambda with no captures converts to the plain function pointer that CreateThread takes;
    // the Holder arrives through the context pointer.
    const auto hold = [](void* context) -> DWORD {
        auto* h = static_cast<Holder*>(context);
        // As another program's window would hold it.
        const win::UniqueWindow window(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                                       GetModuleHandleW(nullptr), nullptr));
        // If the clipboard cannot be opened, the thread ends without setting held, so the
        // five-second wait below fails the test rather than hanging.
        if (!OpenClipboard(window.get())) return 1;
        SetEvent(h->held.get());
        // With holdMs 15 the wait times out after 15 ms, because release is not set yet, and the
        // clipboard is let go. With 0 it is held until release is set after CopyText returns.
        WaitForSingleObject(h->release.get(), h->holdMs ? h->holdMs : INFINITE);
        CloseClipboard();
        return 0;
    };
    // Round one holds the clipboard for 15 ms, which copying should wait out. Round two holds it
    // until copying has already returned.
    for (const DWORD holdMs : {DWORD{15}, DWORD{0}}) {
        holder.holdMs = holdMs;
        ResetEvent(holder.held.get());
        ResetEvent(holder.release.get());
        win::UniqueHandle thread(CreateThread(nullptr, 0, hold, &holder, 0, nullptr));
        ASSERT_EQ(WaitForSingleObject(holder.held.get(), 5000), WAIT_OBJECT_0);
        // A null owner is passed here, so the result comes only from whether the clipboard could
        // be opened while the other thread held it.
        const bool copied = shell.CopyText(nullptr, L"C:\\held.txt");
        // Release is set only after CopyText has returned, so in the second round the clipboard
        // stays held for the whole attempt.
        SetEvent(holder.release.get());
        // The thread is joined so that its CloseClipboard is done before the clipboard is read or
        // the next round resets the events.
        WaitForSingleObject(thread.get(), 5000);
        if (holdMs) {
            EXPECT_TRUE(copied) << "held for a moment, the clipboard is waited for";
            EXPECT_EQ(shell.ClipboardText(nullptr), L"C:\\held.txt");
        } else {
            EXPECT_FALSE(copied) << "held for good, copying fails and says so";
        }
    }
}

}  // namespace
}  // namespace mivra::test
