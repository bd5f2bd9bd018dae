// Turns a face about the view centre. The sine and cosine and each corner's offset from the
// centre are held in single precision, the products in double; so at heading 0 a corner
// within 256 pixels of the centre comes back exactly, and one farther out may move by the
// rounding of its offset.
#include <cmath>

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

} // namespace

void RotateFace(const FaceQuad* source, FaceQuad* destination, Angle heading) {
    // Before the sine table is built there is no turn to make.
    if (SineTable == nullptr) {
        *destination = *source;
        return;
    }
    const float s = static_cast<float>(SinLookup(heading)) / 65536.0f;
    const float c = static_cast<float>(CosLookup(heading)) / 65536.0f;
    const Point2 centre = FaceView.viewCentre;
    FaceQuad turned;
    for (int i = 0; i < 4; ++i) {
        const double dx = PixelOffset(source->p[i].x, centre.x);
        const double dy = PixelOffset(source->p[i].y, centre.y);
        turned.p[i].x = Turned(centre.x, dx * c - dy * s);
        turned.p[i].y = Turned(centre.y, dy * c + dx * s);
    }
    *destination = turned;
}
