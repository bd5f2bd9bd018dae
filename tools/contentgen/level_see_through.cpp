// The see-through textures: window glass, darkened glass and the moving water surface.
#include "level_images.h"
#include "level_palette.h"

namespace {

constexpr int kSize = 64;

// The window frame: a border and a cross of bars, light on their upper and left edges. The
// corners stay clear so that the reader finds the image transparent.
void DrawWindowFrame(IndexedImage& image) {
    const uint8_t bar = Tone(Ramp::Stone, 11);
    const uint8_t shade = Tone(Ramp::Stone, 6);
    FillBox(image, 0, 0, kSize, 3, bar);
    FillBox(image, 0, kSize - 3, kSize, kSize, shade);
    FillBox(image, 0, 0, 3, kSize, bar);
    FillBox(image, kSize - 3, 0, kSize, kSize, shade);
    FillBox(image, 31, 0, 33, kSize, bar);
    FillBox(image, 0, 31, kSize, 33, bar);
    Put(image, 0, 0, kClear);
    Put(image, kSize - 1, 0, kClear);
    Put(image, 0, kSize - 1, kClear);
    Put(image, kSize - 1, kSize - 1, kClear);
}

// 0 to 7 and back over 16 steps.
int Triangle(int position) {
    const int t = position & 15;
    return t < 8 ? t : 15 - t;
}

} // namespace

IndexedImage GlassImage() {
    IndexedImage image = BlankImage(kSize, kSize);
    DrawWindowFrame(image);
    // Glints across two of the four panes; the rest of every pane is clear.
    for (int i = 0; i < 3; ++i) {
        DrawLine(image, 7 + i * 4, 26, 26, 7 + i * 4, Tone(Ramp::Glass, 14 - i));
        DrawLine(image, 39 + i * 4, 58, 58, 39 + i * 4, Tone(Ramp::Glass, 13 - i));
    }
    return image;
}

IndexedImage SmokedGlassImage() {
    IndexedImage image = BlankImage(kSize, kSize);
    FillBox(image, 3, 3, kSize - 3, kSize - 3, Tone(Ramp::Glass, 3));
    DrawWindowFrame(image);
    // Clear streaks, where the glass lets the world through undarkened.
    for (int i = 0; i < 2; ++i) {
        DrawLine(image, 8 + i * 5, 26, 26, 8 + i * 5, kClear);
        DrawLine(image, 40 + i * 5, 58, 58, 40 + i * 5, kClear);
    }
    return image;
}

// Two crossing ripples that move a quarter of their period each frame, so the last frame leads
// back into the first; every period divides 64, so neighbouring cells meet seamlessly.
IndexedImage WaterImage(int frame) {
    IndexedImage image = BlankImage(kSize, kSize);
    const int phase = frame * 16 / kWaterFrames;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int a = Triangle(x + y / 2 + phase);
            const int b = Triangle(2 * y - x / 2 + phase);
            const int step = a + b >= 13 ? 13 : 4 + (a + b) / 3;
            Put(image, x, y, Tone(Ramp::Water, step));
        }
    }
    KeepOpaque(image);
    return image;
}
