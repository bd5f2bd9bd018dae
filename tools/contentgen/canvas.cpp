// Plain pixel drawing on indexed images; everything is clipped to the image.
#include "canvas.h"

#include <cstddef>

IndexedImage BlankImage(int width, int height, uint8_t storedValue) {
    return {
        width, height,
        std::vector<uint8_t>(static_cast<std::size_t>(width) * height, FileIndexOf(storedValue))};
}

void Put(IndexedImage& image, int x, int y, uint8_t storedValue) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return;
    image.indices[static_cast<std::size_t>(y) * image.width + x] = FileIndexOf(storedValue);
}

uint8_t StoredAt(const IndexedImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return kClear;
    // FileIndexOf is its own inverse, 255 - (255 - v) = v, so the same function serves for reading
    // and writing.
    return FileIndexOf(image.indices[static_cast<std::size_t>(y) * image.width + x]);
}

void FillBox(IndexedImage& image, int left, int top, int right, int bottom, uint8_t storedValue) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            Put(image, x, y, storedValue);
}

// Comparing squares avoids a root. The disc is 2 * radius + 1 pixels wide: radius 0 draws one
// pixel, radius 1 a plus of five.
void FillDisc(IndexedImage& image, int centreX, int centreY, int radius, uint8_t storedValue) {
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius)
                Put(image, centreX + x, centreY + y, storedValue);
}

// The ellipse equation is multiplied out to stay in whole numbers, so a zero radius needs no
// special case: radiusX 0 gives a vertical line. At the corners the left side reaches 2 * rx2 *
// ry2, so radiusX * radiusY must not exceed 32767 or the int overflows.
void FillEllipse(IndexedImage& image, int centreX, int centreY, int radiusX, int radiusY,
                 uint8_t storedValue) {
    const int rx2 = radiusX * radiusX;
    const int ry2 = radiusY * radiusY;
    for (int y = -radiusY; y <= radiusY; ++y)
        for (int x = -radiusX; x <= radiusX; ++x)
            if (x * x * ry2 + y * y * rx2 <= rx2 * ry2)
                Put(image, centreX + x, centreY + y, storedValue);
}

// Bresenham's line, with one error term for all directions. From (0, 0) to (3, 1) the error starts
// at 2 and the pixels are (0, 0), (1, 0), (2, 1) and (3, 1). Parts outside the image are walked
// but not drawn.
void DrawLine(IndexedImage& image, int x0, int y0, int x1, int y1, uint8_t storedValue) {
    const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int error = dx - dy;
    for (;;) {
        Put(image, x0, y0, storedValue);
        if (x0 == x1 && y0 == y1)
            return;
        // Taken once for both tests, so the x step does not influence the decision about y. Both
        // steps may happen in one round, which gives a diagonal move.
        const int twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            x0 += stepX;
        }
        if (twice < dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

IndexedImage Transposed(const IndexedImage& image) {
    IndexedImage transposed = BlankImage(image.height, image.width);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            Put(transposed, y, x, StoredAt(image, x, y));
    return transposed;
}

void Stamp(IndexedImage& image, const IndexedImage& source, int x, int y) {
    for (int sy = 0; sy < source.height; ++sy)
        for (int sx = 0; sx < source.width; ++sx)
            if (const uint8_t value = StoredAt(source, sx, sy); value != kClear)
                Put(image, x + sx, y + sy, value);
}

int Grain(int x, int y, int seed) {
    // Unsigned arithmetic makes the overflow of the products well defined and lets negative
    // coordinates wrap. The shifts below bring high bits down into the low byte that is returned.
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(seed) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h & 0xFF);
}

// Call it after the drawing is done, since later pixels could make the corners equal again.
// Changing one corner is enough: 40 becomes 41, while 47 ends its run of 16 and becomes 46.
void KeepOpaque(IndexedImage& image) {
    const int right = image.width - 1;
    const int bottom = image.height - 1;
    const uint8_t corner = StoredAt(image, 0, 0);
    if (StoredAt(image, right, 0) == corner && StoredAt(image, right, bottom) == corner &&
        StoredAt(image, 0, bottom) == corner) {
        // The next value up keeps to the same colour ramp unless the corner ends one.
        const uint8_t nudged = (corner & 15) == 15 ? corner - 1 : corner + 1;
        Put(image, right, bottom, nudged == kClear ? 1 : nudged);
    }
}
