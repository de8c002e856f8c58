#pragma once
// Which frame of a three-frame picture (a tab, an item cell, a button)
// stands for which state.

namespace mivra {

// Item cells. Hover is also the keyboard's selection; the scroll thumb is
// drawn as a pressed cell.
enum class CellState : int { Normal = 0, Hover = 1, Pressed = 2 };

// The group bar's tabs.
enum class TabState : int { Normal = 0, Hover = 1, Selected = 2 };

}  // namespace mivra
