// Floating-point values that become integers: converted with truncation toward zero, held to
// the 32-bit range (out of range, infinite and undefined values included) instead of
// overflowing.
#pragma once

#include <cstdint>
#include <limits>

inline int32_t SaturateToInt(double value) {
    if (!(value > std::numeric_limits<int32_t>::min()))
        return value != value ? 0 : std::numeric_limits<int32_t>::min();
    if (!(value < std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}
