// The shuffled random table: a fixed permutation of 0 to 8,191 made by swapping pairs drawn
// from a linear congruential generator, and the one running index every user draws through.
#include "geometry/math_state.h"
#include "geometry/math_tables.h"

#include <utility>

namespace {

constexpr uint32_t kMultiplier = 1103515245u;
constexpr uint32_t kIncrement = 12345u;
constexpr int kIndexMask = kRandomEntries - 1;
static_assert((kRandomEntries & kIndexMask) == 0, "the table is indexed by a mask");

} // namespace

int16_t DrawRandomNumber(RandomGenerator* generator) {
    generator->state = generator->state * kMultiplier + kIncrement;
    return static_cast<int16_t>((generator->state >> 16) & 32767u);
}

void BuildRandomTable(int16_t* table) {
    for (int i = 0; i < kRandomEntries; ++i)
        table[i] = static_cast<int16_t>(i);
    RandomGenerator generator;
    for (int swap = 0; swap < kRandomEntries; ++swap) {
        const int first = DrawRandomNumber(&generator) & kIndexMask;
        const int second = DrawRandomNumber(&generator) & kIndexMask;
        std::swap(table[first], table[second]);
    }
}

// The index moves on before the read, so the first entry drawn is entry 1. It wraps rather
// than overflowing after 2^31 draws.
int16_t NextRandomEntry() {
    Math().RandomIndex = static_cast<int32_t>(static_cast<uint32_t>(Math().RandomIndex) + 1u);
    return Math().RandomTable[Math().RandomIndex & kIndexMask];
}
