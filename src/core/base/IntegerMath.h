#pragma once
// Integer arithmetic that layout and clock code share: wide sums brought
// back into `int`, and division that rounds towards minus infinity.

#include <algorithm>
#include <climits>

namespace mivra {

// `value` clamped into the range of int.
constexpr int Saturate(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// n / d rounded down (C++ rounds towards zero): -1 / 2 is -1. `d` is not 0.
constexpr long long FloorDiv(long long n, long long d) {
    return n / d - ((n % d != 0) && ((n < 0) != (d < 0)));
}

}  // namespace mivra
