// The sine table: 512 steps to the turn, built once in double precision; at run time a sine
// or cosine is one table read, with no interpolation between entries.
#include "geometry/math_state.h"
#include "geometry/math_tables.h"

#include <cmath>

namespace {

// 2π rounded to double precision; the entries are defined by this value.
constexpr double kTurn = 6.283185307179586;
constexpr int kAngleToIndexShift = 7; // the top nine bits of a 16-bit angle
constexpr Angle kQuarterTurn = 16384;

} // namespace

void BuildSineTable(Fixed* table) {
    for (int i = 0; i < kSineEntries; ++i) {
        const double radians = kTurn * i / kSineEntries;
        table[i] = static_cast<Fixed>(std::trunc(std::sin(radians) * kFixedOne));
    }
}

Fixed SinLookup(Angle angle) {
    return Math().SineTable[angle >> kAngleToIndexShift];
}

Fixed CosLookup(Angle angle) {
    return SinLookup(static_cast<Angle>(angle + kQuarterTurn));
}
