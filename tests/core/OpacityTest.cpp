/*
 * Checks that LayeredAlphaOf turns an opacity percent into an 8-bit alpha, percent × 255 / 100
 * rounded to nearest with halves to even, so 30 gives 76.5 → 76.
 */
#include "core/look/Opacity.h"

#include <gtest/gtest.h>

namespace mivra {
namespace {

TEST(OpacityTest, EveryListEntryGivesItsAlphaWithHalvesToEven) {
    struct Case { int percent, alpha; };
    for (auto [percent, alpha] : {Case{75, 191}, Case{80, 204}, Case{85, 217}, Case{90, 230}, Case{95, 242},
                                  Case{100, 255}, Case{10, 26} /* 25.5 rounds to even 26 */, Case{30, 76}})
        EXPECT_EQ(LayeredAlphaOf(percent), alpha) << percent;
}

}  // namespace
}  // namespace mivra
