// The see-through textures: window glass, darkened glass and the moving water surface.
#include "level_images.h"
#include "level_palette.h"

namespace {

constexpr int kSize = 64;

// A window frame: a border `width` pixels wide, lit at the top and left and shaded at the
// bottom and right, and with bars a cross between four panes. The corners stay clear so that
// the reader finds the image transparent.
void DrawWindowFrame(IndexedImage& image, int width, bool bars) {
    const uint8_t lit = Tone(Ramp::Stone, 13);
    const uint8_t shade = Tone(Ramp::Stone, 7);
    FillBox(image, 0, 0, kSize, width, lit);
    FillBox(image, 0, 0, width, kSize, lit);
    FillBox(image, 0, kSize - width, kSize, kSize, shade);
    FillBox(image, kSize - width, 0, kSize, kSize, shade);
    if (bars) {
        FillBox(image, 31, 0, 32, kSize, lit);
        FillBox(image, 32, 0, 33, kSize, shade);
        FillBox(image, 0, 31, kSize, 32, lit);
        FillBox(image, 0, 32, kSize, 33, shade);
    }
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
    DrawWindowFrame(image, 3, true);
    // A glint across the upper left pane; the rest of every pane is clear.
    DrawLine(image, 6, 20, 20, 6, Tone(Ramp::Glass, 14));
    DrawLine(image, 6, 26, 26, 6, Tone(Ramp::Glass, 12));
    return image;
}

IndexedImage CaseGlassImage() {
    IndexedImage image = BlankImage(kSize, kSize);
    DrawWindowFrame(image, 3, false);
    DrawLine(image, 8, 24, 24, 8, Tone(Ramp::Glass, 13));
    return image;
}

IndexedImage SmokedGlassImage() {
    IndexedImage image = BlankImage(kSize, kSize);
    FillBox(image, 1, 1, kSize - 1, kSize - 1, Tone(Ramp::Glass, 3));
    DrawWindowFrame(image, 3, true);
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
