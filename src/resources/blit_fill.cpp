// Solid fills of 16-bit bitmaps, two pixels per 32-bit store. 8-bit bitmaps are left alone:
// a 16-bit colour names no palette value.
#include <cstring>

#include "resources/blit.h"
#include "resources/blit_span.h"

namespace {

void FillPixels(uint16_t* pixel, int32_t count, uint16_t colour) {
    if (count > 0 && (reinterpret_cast<uintptr_t>(pixel) & 2) != 0) {
        *pixel++ = colour;
        --count;
    }
    const uint32_t pair = colour | (uint32_t{colour} << 16);
    for (; count >= 2; count -= 2, pixel += 2)
        memcpy(pixel, &pair, sizeof pair);
    if (count > 0)
        *pixel = colour;
}

} // namespace

void FillBitmap(Bitmap* bitmap, uint16_t colour) {
    if (bitmap == nullptr || bitmap->depth != 16)
        return;
    uint8_t* row = BitmapPixels(bitmap);
    const int32_t width = BitmapWidth(bitmap);
    for (int32_t y = BitmapHeight(bitmap); y > 0; --y, row += bitmap->rowBytes)
        FillPixels(reinterpret_cast<uint16_t*>(row), width, colour);
}

void FillRect(Bitmap* bitmap, const Rect* rect, uint16_t colour) {
    if (bitmap == nullptr || bitmap->depth != 16)
        return;
    Rect q;
    if (!RectIntersect(rect, &bitmap->clipRect, &q) || !RectIntersect(&q, &bitmap->bounds, &q))
        return;
    const int32_t left = FixedToInt(q.left);
    const int32_t top = FixedToInt(q.top);
    const int32_t columns = FixedToInt(q.right) - left;
    uint8_t* row = PixelAt(bitmap, left, top);
    for (int32_t y = FixedToInt(q.bottom) - top; y > 0; --y, row += bitmap->rowBytes)
        FillPixels(reinterpret_cast<uint16_t*>(row), columns, colour);
}
