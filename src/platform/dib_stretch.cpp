// Conversion and stretching loops. Clipping happens on the rectangle before the loops; the
// column map is worked out once per call (a whole multiple of the source width needs none),
// and a destination row that repeats its source row is a copy of the row above it.
#include "platform/dib_stretch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr int kLargestDibSide = 1 << 15;

uint32_t Widen5(uint32_t five) {
    return (five << 3) | (five >> 2);
}

// Nearest source index for destination index d of n, sampling at the pixel's centre.
int SourceIndex(int64_t d, int64_t n, int64_t sourceCount) {
    return int(((2 * d + 1) * sourceCount) / (2 * n));
}

// A destination row across a whole multiple k of the source width: destination column d
// samples source column d / k exactly, so each source pixel lies k times in a row and no
// column map is read. count columns are written, from destination column first on.
void RepeatEachPixel(const uint32_t* from, int first, int k, uint32_t* to, int count) {
    const uint32_t* source = from + first / k;
    int left = k - first % k; // copies of *source still due
    if (k == 2) {
        int i = 0;
        if (left == 1 && count > 0) {
            to[i++] = *source++;
        }
        for (; i + 1 < count; i += 2, ++source) {
            to[i] = *source;
            to[i + 1] = *source;
        }
        if (i < count) {
            to[i] = *source;
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        to[i] = *source;
        if (--left == 0) {
            ++source;
            left = k;
        }
    }
}

} // namespace

const uint32_t* Colour15Table() {
    static const std::array<uint32_t, 32768> table = [] {
        std::array<uint32_t, 32768> built{};
        for (uint32_t colour = 0; colour < built.size(); ++colour) {
            built[colour] = 0xFF000000u | (Widen5((colour >> 10) & 31) << 16) |
                            (Widen5((colour >> 5) & 31) << 8) | Widen5(colour & 31);
        }
        return built;
    }();
    return table.data();
}

bool ConvertDib16(const BITMAPINFOHEADER& header, const void* bits, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, uint32_t* out) {
    const int64_t width = header.biWidth;
    const int64_t height = header.biHeight < 0 ? -int64_t(header.biHeight) : header.biHeight;
    if (bits == nullptr || out == nullptr || header.biSize < sizeof(BITMAPINFOHEADER) ||
        header.biBitCount != 16 || header.biCompression != BI_RGB || header.biPlanes != 1 ||
        width <= 0 || height <= 0 || width > kLargestDibSide || height > kLargestDibSide) {
        return false;
    }
    if (sourceX < 0 || sourceY < 0 || sourceWidth <= 0 || sourceHeight <= 0 ||
        sourceX + int64_t(sourceWidth) > width || sourceY + int64_t(sourceHeight) > height) {
        return false;
    }
    const size_t rowBytes = size_t((width * 16 + 31) / 32) * 4;
    const bool bottomUp = header.biHeight > 0;
    const uint32_t* table = Colour15Table();
    const auto* base = static_cast<const uint8_t*>(bits);
    for (int row = 0; row < sourceHeight; ++row) {
        const int64_t stored = bottomUp ? sourceY + sourceHeight - 1 - row : sourceY + row;
        const uint8_t* in = base + size_t(stored) * rowBytes + size_t(sourceX) * 2;
        uint32_t* to = out + size_t(row) * size_t(sourceWidth);
        for (int x = 0; x < sourceWidth; ++x) {
            uint16_t pixel = 0;
            std::memcpy(&pixel, in + size_t(x) * 2, 2);
            to[x] = table[pixel & 0x7FFF];
        }
    }
    return true;
}

void StretchNearest(const uint32_t* source, int sourceWidth, int sourceHeight,
                    const PixelSurface& target, int destX, int destY, int destWidth,
                    int destHeight) {
    if (source == nullptr || target.pixels == nullptr || sourceWidth <= 0 || sourceHeight <= 0 ||
        destWidth <= 0 || destHeight <= 0) {
        return;
    }
    const int left = std::max(destX, 0);
    const int top = std::max(destY, 0);
    const int right = int(std::min<int64_t>(int64_t(destX) + destWidth, target.width));
    const int bottom = int(std::min<int64_t>(int64_t(destY) + destHeight, target.height));
    if (left >= right || top >= bottom) {
        return;
    }
    const int factor = destWidth % sourceWidth == 0 ? destWidth / sourceWidth : 0;
    // Kept between calls: presenting does not allocate once the window's size has settled.
    static std::vector<int> columns;
    columns.resize(factor != 0 ? 0 : size_t(right - left));
    for (size_t i = 0; i < columns.size(); ++i) {
        columns[i] = SourceIndex(left + int(i) - destX, destWidth, sourceWidth);
    }
    const int count = right - left;
    int previousRow = -1;
    for (int y = top; y < bottom; ++y) {
        uint32_t* to = target.pixels + size_t(y) * size_t(target.stride) + left;
        const int sourceRow = SourceIndex(y - destY, destHeight, sourceHeight);
        if (sourceRow == previousRow) {
            std::memcpy(to, to - target.stride, size_t(count) * sizeof(uint32_t));
            continue;
        }
        const uint32_t* from = source + size_t(sourceRow) * size_t(sourceWidth);
        if (factor != 0) {
            RepeatEachPixel(from, left - destX, factor, to, count);
        } else {
            for (size_t i = 0; i < columns.size(); ++i) {
                to[i] = from[columns[i]];
            }
        }
        previousRow = sourceRow;
    }
}

} // namespace platform
