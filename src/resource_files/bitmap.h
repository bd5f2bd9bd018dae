// The Bitmap: the one pixel-map record (screen, images, font sheets, textures, sprites).
// Pixel (x, y) lies at y * rowBytes + x * depth / 8 in the pixel block; rows carry no padding.
// A bitmap may head a chain of frames linked both ways through nextFrame and previousFrame.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "memory/memory.h"
#include "resource_files/render_flags.h"

// Shade offset of the unshaded palette: tint 0, level 8 of the shade table.
constexpr uint16_t kDefaultShadeOffset = 2048;

struct Bitmap {
    Handle pixels = nullptr;         // reference count = users of the pixels
    uint16_t shadeOffset = 0;        // first shade-table entry for this bitmap's 8-bit values
    int16_t rowBytes = 0;            // width * depth / 8
    int16_t depth = 0;               // 8 (palette values) or 16 (15-bit colours)
    Rect bounds;                     // left and top 0 for bitmaps made by CreateBitmap
    Rect clipRect;                   // drawing into this bitmap stays inside it
    uint16_t renderFlags = 0;        // RenderFlags
    Bitmap* nextFrame = nullptr;     // null at the last frame
    Bitmap* previousFrame = nullptr; // null at the first frame
};

// A new cleared record whose bounds are rect moved to (0, 0), clip = bounds, shade offset
// 2048, flags OPEQUE. Without pixels a block of rowBytes * height bytes (not cleared) is
// made. Null when depth is not 8 or 16, the size is negative, a row does not fit the 16-bit
// row bytes, or the arena cannot hold the pixels.
Bitmap* CreateBitmap(const Rect* rect, int16_t depth, Handle pixels = nullptr);

// One more user of the pixels; returns the bitmap.
Bitmap* RetainBitmap(Bitmap* bitmap);
// One user less; the last release frees pixels and record and returns null.
Bitmap* ReleaseBitmap(Bitmap* bitmap);

// 0 leaves a frame's flags alone; flags without OPEQUE and TRANSPARENT keep the frame's own.
void SetRenderFlags(Bitmap* bitmap, uint16_t flags, bool allFrames);
void SetShadeOffset(Bitmap* bitmap, uint16_t offset, bool allFrames);

// Appends next behind previous in a frame chain (both links).
void LinkFrames(Bitmap* previous, Bitmap* next);
Bitmap* FirstFrame(Bitmap* bitmap);
Bitmap* LastFrame(Bitmap* bitmap);

inline int16_t BitmapWidth(const Bitmap* b) {
    return FixedToInt(b->bounds.right - b->bounds.left);
}
inline int16_t BitmapHeight(const Bitmap* b) {
    return FixedToInt(b->bounds.bottom - b->bounds.top);
}
inline uint8_t* BitmapPixels(const Bitmap* b) {
    return static_cast<uint8_t*>(b->pixels->data);
}
