// Screen-aligned copies of one bitmap into another and solid fills. Every draw clips its
// rectangles first (destination clip, optional caller clip, both bitmaps' bounds) and then
// walks row pointers; 8-bit sources reach 16-bit targets through the shade table.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "geometry/region.h"
#include "resource_files/bitmap.h"

// Sets every pixel of a 16-bit bitmap, ignoring its clip rectangle.
void FillBitmap(Bitmap* bitmap, uint16_t colour);
// Sets the pixels of a 16-bit bitmap inside rect and its clip rectangle.
void FillRect(Bitmap* bitmap, const Rect* rect, uint16_t colour);

// Draws sourceRect (null: the source's clip rectangle) with its top-left corner at (x, y),
// inside clip (null: none) and the destination's clip rectangle.
void DrawBitmap(const Bitmap* source, Bitmap* destination, const Rect* sourceRect, Fixed x, Fixed y,
                const Rect* clip);
// The same at twice the size, each source pixel a 2 x 2 block; 16-bit destinations only.
void DrawBitmapDoubled(const Bitmap* source, Bitmap* destination, const Rect* sourceRect, Fixed x,
                       Fixed y, const Rect* clip);
// DrawBitmap clipped by a region in destination coordinates (null: no clip).
void DrawBitmapInRegion(const Bitmap* source, Bitmap* destination, const Rect* sourceRect, Fixed x,
                        Fixed y, const Region* clip);
