// The corner-colour transparency test that every image read from a PCX file goes through:
// four corners of one colour make that colour the transparent value 0.
#include "resource_files/pcx_reader.h"

namespace {

template <typename Pixel> void TestCorners(Bitmap* bitmap, int32_t width, int32_t height) {
    Pixel* pixels = reinterpret_cast<Pixel*>(BitmapPixels(bitmap));
    const size_t last = static_cast<size_t>(height - 1) * width;
    const Pixel corner = pixels[0];
    // Top-right, bottom-right, bottom-left, compared with the top-left.
    if (pixels[width - 1] != corner || pixels[last + width - 1] != corner ||
        pixels[last] != corner) {
        bitmap->renderFlags = OPEQUE;
        return;
    }
    bitmap->renderFlags = TRANSPARENT;
    if (corner == 0)
        return;
    const size_t count = last + width;
    for (size_t i = 0; i < count; ++i) {
        if (pixels[i] == corner)
            pixels[i] = 0;
    }
}

} // namespace

void ApplyCornerTransparency(Bitmap* bitmap) {
    const int32_t width = BitmapWidth(bitmap);
    const int32_t height = BitmapHeight(bitmap);
    if (width <= 0 || height <= 0)
        return;
    if (bitmap->depth == 8)
        TestCorners<uint8_t>(bitmap, width, height);
    else if (bitmap->depth == 16)
        TestCorners<uint16_t>(bitmap, width, height);
}
