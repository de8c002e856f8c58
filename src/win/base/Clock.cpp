/*
 * Reads the local date and time to the second; milliseconds are dropped.
 */
#include "win/base/Clock.h"

#include <windows.h>

namespace mivra::win {

CalendarTime LocalNow() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

}  // namespace mivra::win
