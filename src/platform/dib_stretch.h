// Turning a 16-bit device-independent bitmap into 32-bit pixels and stretching them. Rows
// are converted one by one through a 32,768-entry lookup (bits 10-14 red, 5-9 green, 0-4
// blue; bit 15 ignored), always read forwards, whichever way up the bitmap is stored.
// The stretch is nearest-neighbour, each axis on its own, sampling at pixel centres.
#pragma once

#include <cstdint>

#include "platform/windows_api.h"

namespace platform {

// 0xFFRRGGBB for each 15-bit colour; five bits widen by repeating their top bits.
const uint32_t* Colour15Table();

// A block of 32-bit pixels; stride counts pixels.
struct PixelSurface {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Checks the header and the source rectangle (which must lie inside the bitmap; y counts
// from the bottom of a bottom-up bitmap, as the desktop call does) and converts that
// rectangle, top row first, into out (sourceWidth * sourceHeight pixels). False when the
// bitmap is not 16-bit uncompressed or the rectangle does not fit.
bool ConvertDib16(const BITMAPINFOHEADER& header, const void* bits, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, uint32_t* out);

// Stretches a sourceWidth x sourceHeight block over the destination rectangle of target,
// clipped to the target.
void StretchNearest(const uint32_t* source, int sourceWidth, int sourceHeight,
                    const PixelSurface& target, int destX, int destY, int destWidth,
                    int destHeight);

} // namespace platform
