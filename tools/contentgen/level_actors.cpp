// The actors' pictures, and the sky behind the world.
#include "level_images.h"
#include "level_palette.h"

namespace {

int Square(int v) {
    return v * v;
}

} // namespace

// A glass marble lit from the upper left: the tone falls off with the distance from the light.
IndexedImage BallImage() {
    constexpr int kSize = 32;
    IndexedImage image = BlankImage(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (Square(x - 16) + Square(y - 16) > Square(14))
                continue;
            const int fromLight = Square(x - 11) + Square(y - 10);
            int step = 15;
            while (step > 3 && fromLight > Square(16 - step) * 3)
                --step;
            Put(image, x, y, Tone(Ramp::Glass, step));
        }
    return image;
}

IndexedImage StatueImage() {
    constexpr int kSize = 64;
    IndexedImage image = BlankImage(kSize, kSize);
    const uint8_t lit = Tone(Ramp::Stone, 12);
    const uint8_t body = Tone(Ramp::Stone, 9);
    const uint8_t dark = Tone(Ramp::Stone, 5);
    FillBox(image, 18, 56, 46, 63, dark);
    FillBox(image, 20, 54, 44, 57, body);
    // Legs, robe, shoulders and head.
    FillBox(image, 26, 40, 31, 55, body);
    FillBox(image, 33, 40, 38, 55, dark);
    FillEllipse(image, 32, 34, 10, 13, body);
    FillEllipse(image, 29, 31, 5, 9, lit);
    FillDisc(image, 32, 13, 6, body);
    FillDisc(image, 30, 11, 3, lit);
    // One arm raised with a torch, the other at the side.
    for (int w = 0; w < 3; ++w) {
        DrawLine(image, 24 + w, 26, 16 + w, 8, lit);
        DrawLine(image, 40 + w, 26, 43 + w, 44, dark);
    }
    FillEllipse(image, 17, 5, 3, 4, Tone(Ramp::Gold, 13));
    return image;
}

// Seen from the side: shell, head, legs and feelers.
IndexedImage BeetleImage() {
    constexpr int kSize = 32;
    IndexedImage image = BlankImage(kSize, kSize);
    for (int leg = 0; leg < 3; ++leg) {
        DrawLine(image, 9 + leg * 6, 22, 6 + leg * 7, 29, Tone(Ramp::Violet, 2));
        DrawLine(image, 6 + leg * 7, 29, 8 + leg * 7, 30, Tone(Ramp::Violet, 2));
    }
    FillEllipse(image, 15, 18, 11, 7, Tone(Ramp::Violet, 6));
    FillEllipse(image, 12, 15, 7, 3, Tone(Ramp::Violet, 11));
    DrawLine(image, 15, 11, 15, 24, Tone(Ramp::Violet, 2));
    FillDisc(image, 26, 19, 4, Tone(Ramp::Violet, 3));
    Put(image, 27, 18, Tone(Ramp::Gold, 15));
    DrawLine(image, 27, 15, 30, 9, Tone(Ramp::Violet, 4));
    DrawLine(image, 28, 16, 31, 12, Tone(Ramp::Violet, 4));
    for (const int x : {8, 14, 20})
        FillDisc(image, x, 19, 1, Tone(Ramp::Gold, 12));
    return image;
}

// Only whether a pixel is clear matters when the world lightens through it: a soft glow, with
// the brightest core in the middle.
IndexedImage FireflyImage() {
    constexpr int kSize = 16;
    IndexedImage image = BlankImage(kSize, kSize);
    FillDisc(image, 8, 8, 5, Tone(Ramp::Gold, 9));
    FillDisc(image, 8, 8, 3, Tone(Ramp::Gold, 13));
    FillDisc(image, 8, 8, 1, Tone(Ramp::Gold, 15));
    return image;
}

// Sky from deep blue at the top to pale at the horizon, clouds, far mountains and green land
// below, where the world mostly covers it.
IndexedImage SkyImage() {
    constexpr int kWidth = 160;
    constexpr int kHeight = 112;
    constexpr int kHorizon = 40;
    IndexedImage image = BlankImage(kWidth, kHeight);
    for (int y = 0; y < kHorizon; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // A two-level dither between neighbouring steps keeps the gradient smooth.
            const int scaled = 2 + y * 12 * 2 / kHorizon;
            const int step = scaled / 2 + ((scaled & 1) != 0 && ((x + y) & 1) != 0 ? 1 : 0);
            Put(image, x, y, Tone(Ramp::Sky, step));
        }
    struct Cloud {
        int x, y, size;
    };
    constexpr Cloud kClouds[] = {{22, 12, 7}, {70, 6, 5}, {118, 15, 8}, {150, 8, 4}};
    for (const Cloud& c : kClouds) {
        FillEllipse(image, c.x, c.y + 1, c.size * 2, c.size / 2 + 1, Tone(Ramp::Sky, 12));
        FillEllipse(image, c.x - c.size / 2, c.y, c.size, c.size / 2 + 1, Tone(Ramp::Sky, 15));
        FillEllipse(image, c.x + c.size / 2, c.y - 1, c.size, c.size / 2 + 2, Tone(Ramp::Sky, 15));
    }
    for (int x = 0; x < kWidth; ++x) {
        const int peak = (x * 3) % 70;
        const int mountain = kHorizon - 10 + (peak < 35 ? 35 - peak : peak - 35) / 4;
        for (int y = mountain; y < kHeight; ++y)
            Put(image, x, y, Tone(Ramp::Violet, y - mountain < 2 ? 12 : 8));
        const int hill =
            kHorizon - 2 + ((x + 17) % 50 < 25 ? (x + 17) % 25 : 24 - (x + 17) % 25) / 5;
        for (int y = hill; y < kHeight; ++y)
            Put(image, x, y, Tone(Ramp::Leaf, 6 + Grain(x, y, 107) % 2));
    }
    for (int y = kHorizon + 8; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            Put(image, x, y, Tone(Ramp::Grass, 4 + Grain(x, y, 109) % 2));
    KeepOpaque(image);
    return image;
}
