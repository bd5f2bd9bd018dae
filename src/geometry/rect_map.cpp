// Maps a rectangle given in the frame of one rectangle onto another, keeping proportions.
// The scale is held in single precision; its product with a distance is taken in double, exact
// for distances below 2^29 (24 + 29 bits), so only the scale is rounded. Right and bottom are
// measured back from the target's right and bottom, so mapping the frame itself gives the target
// exactly whatever the ratio.
#include "geometry/rect.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

Fixed ClampToFixed(double value) {
    constexpr double kLowest = std::numeric_limits<Fixed>::min();
    constexpr double kHighest = std::numeric_limits<Fixed>::max();
    if (!(value >= kLowest))
        return std::numeric_limits<Fixed>::min();
    if (value > kHighest)
        return std::numeric_limits<Fixed>::max();
    return static_cast<Fixed>(value);
}

float Scale(Fixed targetLow, Fixed targetHigh, Fixed frameLow, Fixed frameHigh) {
    const auto targetSpan = static_cast<double>(int64_t{targetHigh} - targetLow);
    const auto frameSpan = static_cast<double>(int64_t{frameHigh} - frameLow);
    return static_cast<float>(targetSpan / frameSpan);
}

// base + trunc(scale × distance), held inside the Fixed range for absurd inputs.
Fixed Place(Fixed base, float scale, int64_t distance) {
    const double moved = std::trunc(static_cast<double>(scale) * static_cast<double>(distance));
    return ClampToFixed(static_cast<double>(base) + moved);
}

} // namespace

void RectMap(const Rect* inner, const Rect* outer, const Rect* target, Rect* out) {
    if (RectIsEmpty(outer)) {
        RectClear(out);
        return;
    }
    const float sx = Scale(target->left, target->right, outer->left, outer->right);
    const float sy = Scale(target->top, target->bottom, outer->top, outer->bottom);
    const Rect mapped{Place(target->left, sx, int64_t{inner->left} - outer->left),
                      Place(target->top, sy, int64_t{inner->top} - outer->top),
                      Place(target->right, sx, int64_t{inner->right} - outer->right),
                      Place(target->bottom, sy, int64_t{inner->bottom} - outer->bottom)};
    *out = mapped;
}
