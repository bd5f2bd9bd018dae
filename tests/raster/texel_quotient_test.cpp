// The reciprocal quotient against the plain integer division it stands for: whole quotients,
// quotients just under (or, negative, just over) a whole number, the 1/z values of the nearest
// and farthest depths, negative and huge numerators.
#include "raster/texel_quotient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

int32_t DividedAndBounded(int64_t uw, int64_t w) {
    return static_cast<int32_t>(std::clamp<int64_t>(uw / w, -32768, 32768));
}

// The bounded form everywhere, the plain one where the quotient lies inside the texture.
void ExpectSame(int64_t uw, int64_t w, int32_t last) {
    const double reciprocal = LiftedReciprocal(static_cast<double>(w));
    ASSERT_EQ(BoundedTexelQuotient(static_cast<double>(uw), reciprocal), DividedAndBounded(uw, w))
        << uw << " / " << w;
    if (uw / w >= 0 && uw / w <= last) {
        ASSERT_EQ(TexelQuotient(static_cast<double>(uw), reciprocal), uw / w) << uw << " / " << w;
    }
}

TEST(TexelQuotientTest, WholeAndNearlyWholeQuotientsTruncateAsIntegerDivision) {
    const int64_t depths[] = {1, 2, 3, 7, 100, 255, 256, 1000, 4097, 32767};
    for (const int64_t z : depths) {
        for (const int64_t w : {(int64_t{1} << 24) / z, (int64_t{1} << 24) / z - 1}) {
            if (w < 1)
                continue;
            for (int64_t k = 0; k < 40000; k += 37) {
                ExpectSame(k * w, w, 32766);
                ExpectSame(k * w - 1, w, 32766);
                ExpectSame(k * w + 1, w, 32766);
                ExpectSame(k * w + w - 1, w, 32766);
                ExpectSame(-k * w, w, 32766);
                ExpectSame(-k * w - 1, w, 32766);
                ExpectSame(-k * w + 1, w, 32766);
                ExpectSame(-k * w - w + 1, w, 32766);
            }
        }
    }
}

TEST(TexelQuotientTest, AnyNumeratorIsBoundedAsIntegerDivisionIs) {
    std::mt19937_64 random(12345);
    std::uniform_int_distribution<int64_t> numerators(-(int64_t{1} << 40), int64_t{1} << 40);
    std::uniform_int_distribution<int64_t> ws(1, int64_t{1} << 24);
    for (int i = 0; i < 200000; ++i) {
        const int64_t w = ws(random);
        ExpectSame(numerators(random), w, 63);
        ExpectSame(numerators(random) % (w * 40000), w, 32766);
    }
}

} // namespace
