#pragma once
// The program's name on the screen and the class of its main window, by
// which a second start and the tests find it.

namespace mivra::win {

constexpr wchar_t kAppTitle[] = L"Mivra";
constexpr wchar_t kMainPanelClass[] = L"MivraMainPanel";

}  // namespace mivra::win
