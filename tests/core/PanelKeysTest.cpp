/*
 * Tests keyboard handling on the panel. One function maps a key code and modifier mask to a panel
 * action, and another decides which typed characters open the search.
 */
#include "core/app/PanelKeys.h"

#include <gtest/gtest.h>

namespace mivra {
namespace {

TEST(PanelKeys, OnlyExactModifiersMakeAPanelKey) {
    struct Case { unsigned key, modifiers; PanelKey action; };
    const Case cases[] = {
        {27, kNoModifier, PanelKey::Escape},  {27, kShift, PanelKey::None},
        {9, kNoModifier, PanelKey::NextGroup}, {9, kCtrl, PanelKey::PreviousGroup},
        {9, kCtrl | kShift, PanelKey::None},   {9, kAlt, PanelKey::None},
        {69, kAlt, PanelKey::Memo},            {69, kAlt | kCtrl, PanelKey::None},
        {69, kNoModifier, PanelKey::None},     {13, kNoModifier, PanelKey::None},
    };
    // Adding any modifier to a matching combination gives None, so modifiers must match exactly,
    // not merely include the required ones.
    for (const Case& c : cases) EXPECT_EQ(PanelKeyFor(c.key, c.modifiers), c.action) << c.key << "/" << c.modifiers;
}

TEST(PanelKeys, LettersDigitsAndCommandCharactersStartASearch) {
    // The rejected characters sit just outside the accepted ASCII ranges, for example '@' before
    // 'A' and '{' after 'z', along with a space and a non-ASCII character.
    for (wchar_t c : std::wstring_view(L"<>09:AZaz")) EXPECT_TRUE(StartsSearch(c)) << static_cast<int>(c);
    for (wchar_t c : std::wstring_view(L"!;@[`{ \x4e2d")) EXPECT_FALSE(StartsSearch(c)) << static_cast<int>(c);
}

}  // namespace
}  // namespace mivra
