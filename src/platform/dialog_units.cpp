// Conversions round to the nearest pixel, halves away from zero.
#include "platform/dialog_units.h"

#include <cstdint>

namespace platform {
namespace {

int MulDivRounded(int value, int numerator, int denominator) {
    const int64_t product = int64_t(value) * numerator;
    const int64_t half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

int AverageCharWidthFromExtent(int extent) {
    return (extent / 26 + 1) / 2;
}

int DialogXToPixels(const DialogBaseUnits& units, int x) {
    return MulDivRounded(x, units.averageCharWidth, 4);
}

int DialogYToPixels(const DialogBaseUnits& units, int y) {
    return MulDivRounded(y, units.charHeight, 8);
}

RECT DialogRectToPixels(const DialogBaseUnits& units, const RECT& rect) {
    return RECT{DialogXToPixels(units, rect.left), DialogYToPixels(units, rect.top),
                DialogXToPixels(units, rect.right), DialogYToPixels(units, rect.bottom)};
}

} // namespace platform
