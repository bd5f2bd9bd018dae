// Solid fills of 16-bit bitmaps. 8-bit bitmaps are left alone: a 16-bit colour names no
// palette value. A frame starts from one of these fills, so the pixels go eight to a 16-byte
// store, a colour whose two bytes agree (black) as a byte fill, and rows that follow each
// other without a gap as one run.
#include <cstddef>
#include <cstring>

#include "resources/blit.h"
#include "resources/blit_span.h"

namespace {

void FillPixels(uint16_t* pixel, ptrdiff_t count, uint16_t colour) {
    if (count <= 0)
        return;
    if ((colour >> 8) == (colour & 0xFF)) {
        memset(pixel, colour & 0xFF, static_cast<size_t>(count) * sizeof *pixel);
        return;
    }
    const uint64_t four = colour * uint64_t{0x0001000100010001};
    const uint64_t eight[2] = {four, four};
    for (; count >= 8; count -= 8, pixel += 8)
        memcpy(pixel, eight, sizeof eight);
    for (; count > 0; --count)
        *pixel++ = colour;
}

// Fills columns x rows pixels from the first; rows one row-bytes apart.
void FillBlock(uint8_t* first, int32_t rowBytes, int32_t columns, int32_t rows, uint16_t colour) {
    if (rowBytes == columns * 2) {
        FillPixels(reinterpret_cast<uint16_t*>(first), ptrdiff_t{columns} * rows, colour);
        return;
    }
    for (; rows > 0; --rows, first += rowBytes)
        FillPixels(reinterpret_cast<uint16_t*>(first), columns, colour);
}

} // namespace

void FillBitmap(Bitmap* bitmap, uint16_t colour) {
    if (bitmap == nullptr || bitmap->depth != 16)
        return;
    FillBlock(BitmapPixels(bitmap), bitmap->rowBytes, BitmapWidth(bitmap), BitmapHeight(bitmap),
              colour);
}

void FillRect(Bitmap* bitmap, const Rect* rect, uint16_t colour) {
    if (bitmap == nullptr || bitmap->depth != 16)
        return;
    Rect q;
    if (!RectIntersect(rect, &bitmap->clipRect, &q) || !RectIntersect(&q, &bitmap->bounds, &q))
        return;
    const int32_t left = FixedToInt(q.left);
    const int32_t top = FixedToInt(q.top);
    FillBlock(PixelAt(bitmap, left, top), bitmap->rowBytes, FixedToInt(q.right) - left,
              FixedToInt(q.bottom) - top, colour);
}
