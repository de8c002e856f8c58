#pragma once
// The local wall clock, as the calendar fields the program's rules take.

#include "core/config/Backups.h"

namespace mivra::win {

CalendarTime LocalNow();

}  // namespace mivra::win
