/*
 * Registers one system-wide hot key for a window from its text form, dropping any earlier
 * registration first; Unregister uses the window remembered when it succeeded.
 */
#include "win/app/HotKey.h"

#include "core/app/HotKeyText.h"

namespace mivra::win {

bool HotKey::Register(HWND window, std::wstring_view text) {
    Unregister();
    const std::optional<HotKeyCombination> combination = ParseHotKeyText(text);
    if (!combination) return false;
    // MOD_NOREPEAT: keys held down fire once, not again with each auto-repeat.
    registered_ = RegisterHotKey(window, kHotKeyId, combination->modifiers | MOD_NOREPEAT, combination->key) != FALSE;
    if (registered_) window_ = window;
    return registered_;
}

void HotKey::Unregister() {
    if (!registered_) return;
    UnregisterHotKey(window_, kHotKeyId);
    registered_ = false;
}

}  // namespace mivra::win
