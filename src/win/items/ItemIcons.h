#pragma once
// What the windows that show items ask of the icons: drawing an item's icon
// by the index its look-up gave, and looking again at paths that had
// nothing there. The program's are the shell's (SystemIcons); a test may
// draw its own.

#include <windows.h>

namespace mivra::win {

enum class IconSize { Large48, Medium32, Small16 };

class ItemIcons {
public:
    // Indexes that are no icon: none there, and not known yet (the look-up
    // went to its thread, and the answer comes to the reply's window as
    // IconFoundMessage).
    static constexpr int kNoIcon = -1;
    static constexpr int kAwaited = -4;

    // Paths that had nothing there are looked at again on their next
    // look-up: a drive was plugged in, a program installed.
    virtual void ForgetMissing() = 0;
    // Draws the icon of `index` at (x, y); nothing for an index of no icon.
    virtual void Draw(int index, IconSize size, HDC dc, int x, int y) = 0;

protected:
    ~ItemIcons() = default;
};

}  // namespace mivra::win
