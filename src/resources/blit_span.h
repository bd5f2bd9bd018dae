// What the blit loops need once clipping is over: first source and destination pixels in
// whole pixels and the size of the block. Clipping keeps both inside their bitmaps' bounds,
// so the loops never check a pixel position.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "pixels/shade_table.h"
#include "resource_files/bitmap.h"

struct BlitSpan {
    int32_t sourceX = 0;
    int32_t sourceY = 0;
    int32_t destinationX = 0;
    int32_t destinationY = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    bool oddColumn = false; // doubled draws: the first column is the right half of a pixel
    bool oddRow = false;    // doubled draws: the first row is the lower half of a pixel
};

// Clips a draw of sourceRect (null: the source's clip rectangle) at (x, y), scale 1 or 2,
// against clip (null: none), the destination's clip rectangle and bounds, and the source's
// bounds. False when nothing is left to draw.
bool ClipBlit(const Bitmap* source, const Bitmap* destination, const Rect* sourceRect, Fixed x,
              Fixed y, const Rect* clip, int scale, BlitSpan* span);

inline uint8_t* PixelAt(const Bitmap* bitmap, int32_t x, int32_t y) {
    return BitmapPixels(bitmap) + static_cast<intptr_t>(y) * bitmap->rowBytes +
           static_cast<intptr_t>(x) * (bitmap->depth / 8);
}
