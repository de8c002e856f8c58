#pragma once
// Rewriting the stored paths of items between absolute and portable forms.

#include <string_view>
#include <vector>

#include "core/data/Group.h"

namespace mivra {

// ToPortable makes paths on the program's drive portable ("%rp%\..." or
// "%rr%\..."); ToAbsolute turns a path starting with "%rp%" or "%rr%" (any
// case) back into an absolute one.
enum class ConvertMode : int { ToPortable = 1, ToAbsolute = 2 };

// On the path and then the icon path of every item; any other mode does
// nothing. Returns whether any value changed.
bool ConvertItems(std::vector<ItemRecord>& items, ConvertMode mode, std::wstring_view programDir);

}  // namespace mivra
