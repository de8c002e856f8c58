#pragma once
// The panel's opacity: a percentage of the option, as the constant alpha of
// a layered window.

namespace mivra {

// percent / 100 × 255, rounded to the nearest integer with halves to even
// (90 gives 230, 85 gives 217).
constexpr int LayeredAlphaOf(int percent) {
    const int scaled = percent * 255;
    int alpha = scaled / 100;
    const int rest = scaled % 100;
    if (rest > 50 || (rest == 50 && alpha % 2 == 1)) ++alpha;
    return alpha;
}

}  // namespace mivra
