// The texel index of the general quad, uw / w truncated toward zero, from one reciprocal of
// w shared by both coordinates instead of two integer divisions. Exact, not approximate: w is
// a positive whole number of at most 2^24, so a quotient that is not whole lies at least
// 2^-24 from the next whole number, while the reciprocal and the product are off by less
// than 2^-31 for quotients below 2^20. The bias of 2^-30 lifts a whole quotient clear of that
// error and stays too small to reach the next whole number.
#pragma once

#include <algorithm>
#include <cstdint>

constexpr double kTexelQuotientBias = 1.0 / (1 << 30);

// uw and the reciprocal of w come as doubles: the interpolants are whole numbers far below
// 2^53, so they are exact there. For quotients above -1 and below 2^20.
inline int32_t TexelQuotient(double uw, double reciprocalW) {
    return static_cast<int32_t>(uw * reciprocalW + kTexelQuotientBias);
}
// The same held inside 0..last, for quotients that may lie outside the texture or outside
// int32_t. Negative quotients truncate to 0 or below and so clamp to 0 either way, and
// quotients from 2^20 up clamp to last either way (textures are narrower than 2^15).
inline int32_t ClampedTexelQuotient(double uw, double reciprocalW, double last) {
    const double q = uw * reciprocalW + kTexelQuotientBias;
    return static_cast<int32_t>(std::min(std::max(q, 0.0), last));
}
