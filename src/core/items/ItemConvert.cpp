/*
 * Runs each item's path and icon path through MakePortable or MakeAbsolute, writing back only the
 * values that differ, so the return value tells whether anything changed.
 */
#include "core/items/ItemConvert.h"

#include <string>

#include "core/paths/PortablePath.h"

namespace mivra {

bool ConvertItems(std::vector<ItemRecord>& items, ConvertMode mode, std::wstring_view programDir) {
    // Any other value, such as an unlisted int cast to the enum, leaves the items untouched.
    if (mode != ConvertMode::ToPortable && mode != ConvertMode::ToAbsolute) return false;
    bool changed = false;
    for (auto& item : items) {
        for (std::wstring* value : {&item.path, &item.icoPath}) {
            std::wstring converted = mode == ConvertMode::ToPortable ? MakePortable(*value, programDir) : MakeAbsolute(*value, programDir);
            if (converted != *value) {
                *value = std::move(converted);
                changed = true;
            }
        }
    }
    return changed;
}

}  // namespace mivra
