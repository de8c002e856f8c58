#include "win/main/Questions.h"

#include <string>

#include "win/app/AppIdentity.h"
#include "win/app/Messages.h"

namespace mivra::win {
namespace {

// The box of `owner` that is on the screen: a dialog of this thread owned by it.
HWND OpenBoxOf(HWND owner) {
    struct Search {
        HWND owner, found;
    } search{owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (GetWindow(window, GW_OWNER) != s->owner || std::wstring_view(name) != L"#32770" ||
                !IsWindowVisible(window))
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

Questions::Questions()
    : box_([](HWND owner, std::wstring_view text, UINT style) {
          return MessageBoxW(owner, std::wstring(text).c_str(), kAppTitle, style);
      }) {}

int Questions::Ask(HWND owner, std::wstring_view text, UINT style) {
    // Owned, the box disables its owner and stands above it, topmost with a topmost one.
    if (owner && !IsWindow(owner)) owner = nullptr;
    owners_.push_back(owner);
    struct Closed {
        std::vector<HWND>& owners;
        ~Closed() { owners.pop_back(); }
    } closed{owners_};
    return box_(owner, text, style);
}

bool Questions::RefuseWhileOpen() {
    if (owners_.empty()) return false;
    const HWND owner = owners_.back();
    HWND box = owner ? OpenBoxOf(owner) : nullptr;
    if (!box && owner) box = GetLastActivePopup(owner);
    if (box) {
        ShowWindow(box, SW_SHOWNORMAL);
        SetForegroundWindow(box);
    }
    return true;
}

}  // namespace mivra::win
