/*
 * Maps key codes with exact modifier sets to panel commands, and tells which typed characters
 * start a search.
 */
#include "core/app/PanelKeys.h"

namespace mivra {
namespace {

constexpr unsigned kTabKey = 9, kEscapeKey = 27, kEKey = 69;

}  // namespace

PanelKey PanelKeyFor(unsigned keyCode, unsigned modifiers) {
    if (keyCode == kEscapeKey && modifiers == kNoModifier) return PanelKey::Escape;
    if (keyCode == kTabKey && modifiers == kNoModifier) return PanelKey::NextGroup;
    // Modifiers are compared whole, so Tab with any other modifier set gives None.
    if (keyCode == kTabKey && modifiers == kCtrl) return PanelKey::PreviousGroup;
    if (keyCode == kEKey && modifiers == kAlt) return PanelKey::Memo;
    return PanelKey::None;
}

bool StartsSearch(wchar_t c) {
    // L':' follows L'9', so a colon also starts a search; '<' and '>' are the only other
    // punctuation.
    return c == L'<' || c == L'>' || (c >= L'0' && c <= L':') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

}  // namespace mivra
