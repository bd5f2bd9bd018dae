// Images of the bundled content while they are drawn: 8-bit pictures kept as the file
// indices a PCX writer puts down, drawn through stored values (the values the program holds
// once it has read the file, since the reader stores file index i as 255 - i).
#pragma once

#include <cstdint>
#include <vector>

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
};

// What a writer of PCX files puts into the image for a stored value.
constexpr uint8_t FileIndexOf(uint8_t storedValue) {
    return static_cast<uint8_t>(255 - storedValue);
}

// Stored value 0 is the value that transparent drawing skips.
constexpr uint8_t kClear = 0;

IndexedImage BlankImage(int width, int height, uint8_t storedValue = kClear);

// Pixels outside the image are ignored on writing and read as kClear.
void Put(IndexedImage& image, int x, int y, uint8_t storedValue);
uint8_t StoredAt(const IndexedImage& image, int x, int y);

// Right and bottom exclusive.
void FillBox(IndexedImage& image, int left, int top, int right, int bottom, uint8_t storedValue);
void FillDisc(IndexedImage& image, int centreX, int centreY, int radius, uint8_t storedValue);

void FillEllipse(IndexedImage& image, int centreX, int centreY, int radiusX, int radiusY,
                 uint8_t storedValue);
// Both ends included.
void DrawLine(IndexedImage& image, int x0, int y0, int x1, int y1, uint8_t storedValue);

// Copies every pixel of the source that is not kClear, with its top-left corner at (x, y).
void Stamp(IndexedImage& image, const IndexedImage& source, int x, int y);

// The image mirrored about its top-left to bottom-right diagonal: rows become columns.
IndexedImage Transposed(const IndexedImage& image);

// A repeatable pseudo-random number from 0 to 255 for a position and a seed: the grain of
// the hand-made textures.
int Grain(int x, int y, int seed);

// The reader makes an image whose four corners share one value transparent, and turns that
// value into kClear everywhere. An image meant to be solid gets a corner that differs, so
// the reader keeps it opaque.
void KeepOpaque(IndexedImage& image);
