// Turns a face about the view centre. The sine and cosine and each corner's offset from the
// centre are held in single precision, the products in double; so at heading 0 a corner
// within 256 pixels of the centre comes back exactly, and one farther out may move by the
// rounding of its offset.
#include <cmath>

#include "geometry/math_state.h"
#include "geometry/math_tables.h"
#include "raster/draw_face.h"
#include "raster/saturate.h"

namespace {

float PixelOffset(Fixed value, Fixed centre) {
    return static_cast<float>(static_cast<double>(int64_t{value} - centre) / 65536.0);
}

Fixed Turned(Fixed centre, double offset) {
    return FixedAdd(centre, SaturateToInt(std::trunc(65536.0 * offset)));
}

// At heading 0 (sine 0, cosine 1) the turn only rounds each offset to single precision, and
// an offset under 2^24 units (256 pixels) is exact there: such a corner stays as it is.
Fixed Unturned(Fixed value, Fixed centre) {
    constexpr int64_t kExactOffset = int64_t{1} << 24;
    const int64_t offset = int64_t{value} - centre;
    if (offset > -kExactOffset && offset < kExactOffset)
        return value;
    return Turned(centre, PixelOffset(value, centre));
}

} // namespace

void RotateFace(const FaceQuad* source, FaceQuad* destination, Angle heading, Point2 centre) {
    // Before the sine table is built there is no turn to make.
    if (Math().SineTable == nullptr) {
        *destination = *source;
        return;
    }
    const Fixed sine = SinLookup(heading);
    const Fixed cosine = CosLookup(heading);
    if (sine == 0 && cosine == kFixedOne) {
        // Each value depends on itself alone, so the corners go straight into place (a copy
        // through a local costs more than the turn here).
        for (int i = 0; i < 4; ++i) {
            destination->p[i].x = Unturned(source->p[i].x, centre.x);
            destination->p[i].y = Unturned(source->p[i].y, centre.y);
        }
        return;
    }
    const float s = static_cast<float>(sine) / 65536.0f;
    const float c = static_cast<float>(cosine) / 65536.0f;
    FaceQuad turned;
    for (int i = 0; i < 4; ++i) {
        const double dx = PixelOffset(source->p[i].x, centre.x);
        const double dy = PixelOffset(source->p[i].y, centre.y);
        turned.p[i].x = Turned(centre.x, dx * c - dy * s);
        turned.p[i].y = Turned(centre.y, dy * c + dx * s);
    }
    *destination = turned;
}
