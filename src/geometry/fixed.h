// Fixed is a signed 16.16 number (65,536 = 1.0); its integer part is the upper 16 bits read
// as a signed number, that is the floor. Angle is 65,536 steps to the turn.
#pragma once

#include <cstdint>

using Fixed = int32_t;
using Angle = uint16_t;

constexpr Fixed kFixedOne = 65536;

constexpr Fixed IntToFixed(int32_t value) {
    return static_cast<Fixed>(static_cast<uint32_t>(value) << 16);
}
constexpr int16_t FixedToInt(Fixed value) {
    return static_cast<int16_t>(value >> 16);
}

// Sums and differences wrap modulo 2^32, as 16.16 arithmetic always has, without the
// undefined behaviour of signed overflow when a definition file gives absurd values.
constexpr Fixed FixedAdd(Fixed a, Fixed b) {
    return static_cast<Fixed>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr Fixed FixedSub(Fixed a, Fixed b) {
    return static_cast<Fixed>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
// The midpoint of two values, rounded toward minus infinity; exact over the whole range.
constexpr Fixed FixedMidpoint(Fixed a, Fixed b) {
    return static_cast<Fixed>((static_cast<int64_t>(a) + static_cast<int64_t>(b)) >> 1);
}
