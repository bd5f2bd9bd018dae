// The texel index of the general quad, uw / w truncated toward zero, from one reciprocal of
// w shared by both coordinates instead of two integer divisions. Exact, not approximate: w is
// a positive whole number of at most 2^24, so a quotient that is not whole lies at least
// 2^-24 below the next whole number. The reciprocal is lifted by a factor of 1 + 2^-40, which
// outweighs the roundings of the reciprocal and the product (3 * 2^-53 together), so a whole
// quotient never comes out just below itself; for quotients below 2^15 (every texel of a
// texture) the lift adds less than 2^-25, so no other quotient reaches the next whole number.
#pragma once

#include <algorithm>
#include <cstdint>

constexpr double kTexelQuotientLift = 1.0 + 1.0 / (int64_t{1} << 40);

// The reciprocal of w that the quotients below take.
inline double LiftedReciprocal(double w) {
    return 1.0 / w * kTexelQuotientLift;
}

// uw comes as a double: the interpolants are whole numbers far below 2^53, so they are exact
// there. For quotients above -1 and below 2^15.
inline int32_t TexelQuotient(double uw, double liftedReciprocal) {
    return static_cast<int32_t>(uw * liftedReciprocal);
}

// The same for quotients that may lie outside the texture or outside int32_t: truncated
// toward zero as above on either side of 0 while their size stays below 2^15, held to
// -2^15..2^15 beyond.
inline int32_t BoundedTexelQuotient(double uw, double liftedReciprocal) {
    const double q = uw * liftedReciprocal;
    return static_cast<int32_t>(std::min(std::max(q, -32768.0), 32768.0));
}
