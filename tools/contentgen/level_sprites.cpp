// The sprites that stand in cells: the sign, flowers, the tree, the rug and the torch. Their
// backgrounds are clear, so only the drawing shows.
#include "level_images.h"
#include "level_palette.h"
#include "text_art.h"

namespace {

constexpr int kSize = 64;

void DrawBlossom(IndexedImage& image, int x, int y, Ramp petals) {
    FillDisc(image, x, y, 3, Tone(petals, 10));
    Put(image, x - 1, y - 2, Tone(petals, 14));
    FillDisc(image, x, y, 1, Tone(Ramp::Gold, 14));
}

} // namespace

// Drawn upright, then transposed: an edge-on sprite shows its texture's columns from the top
// of the cell down and its rows along the depth axis, from far to near, so the lettering
// reads from left to right on a sign to the right of the viewer.
IndexedImage SignImage() {
    IndexedImage upright = BlankImage(kSize, kSize);
    FillBox(upright, 29, 34, 35, kSize - 1, Tone(Ramp::Wood, 4));
    FillBox(upright, 29, 34, 31, kSize - 1, Tone(Ramp::Wood, 7));
    for (int y = 6; y < 36; ++y)
        for (int x = 2; x < kSize - 2; ++x)
            Put(upright, x, y, Tone(Ramp::Wood, 9 + Grain(x / 6, y, 97) % 2));
    FillBox(upright, 2, 6, kSize - 2, 7, Tone(Ramp::Wood, 12));
    FillBox(upright, 2, 35, kSize - 2, 36, Tone(Ramp::Wood, 3));
    DrawCentredText(upright, TinyFontDesign(), "WELCOME", 9, 2, Tone(Ramp::Wood, 1));
    DrawCentredText(upright, TinyFontDesign(), "QUARVELIN", 25, 1, Tone(Ramp::Brick, 4));
    return Transposed(upright);
}

IndexedImage FlowersImage() {
    IndexedImage image = BlankImage(kSize, kSize);
    struct Stem {
        int x;
        int top;
        Ramp petals;
    };
    constexpr Stem kStems[] = {{14, 30, Ramp::Cloth},
                               {24, 20, Ramp::Gold},
                               {33, 34, Ramp::Violet},
                               {42, 24, Ramp::Cloth},
                               {51, 32, Ramp::Gold}};
    for (const Stem& stem : kStems) {
        DrawLine(image, stem.x, kSize - 2, stem.x + (stem.x % 3) - 1, stem.top,
                 Tone(Ramp::Leaf, 7));
        FillEllipse(image, stem.x + 3, (stem.top + kSize) / 2 + 4, 3, 1, Tone(Ramp::Leaf, 9));
        DrawBlossom(image, stem.x + (stem.x % 3) - 1, stem.top, stem.petals);
    }
    // Leaves at the foot.
    for (int x = 10; x < 56; x += 5)
        FillEllipse(image, x, kSize - 4, 3, 2, Tone(Ramp::Leaf, 5 + x % 3));
    return image;
}

IndexedImage TreeImage() {
    constexpr int kHeight = 2 * kSize;
    IndexedImage image = BlankImage(kSize, kHeight);
    // The trunk, widening into roots.
    for (int y = 60; y < kHeight - 1; ++y) {
        const int spread = y > kHeight - 10 ? (y - (kHeight - 10)) : 0;
        for (int x = 27 - spread; x < 37 + spread; ++x)
            Put(image, x, y, Tone(Ramp::Bark, (x < 31 ? 10 : 6) + Grain(x, y / 3, 101) % 2));
    }
    DrawLine(image, 32, 76, 16, 56, Tone(Ramp::Bark, 7));
    DrawLine(image, 33, 70, 48, 52, Tone(Ramp::Bark, 6));
    // The crown: clumps of leaves, dark below and lit from the upper left.
    struct Clump {
        int x, y, r;
    };
    constexpr Clump kClumps[] = {{32, 40, 22}, {18, 52, 14}, {46, 50, 14},
                                 {24, 24, 14}, {42, 26, 14}, {32, 14, 11}};
    for (const Clump& c : kClumps)
        FillDisc(image, c.x, c.y, c.r, Tone(Ramp::Leaf, 5));
    for (const Clump& c : kClumps)
        FillDisc(image, c.x - c.r / 4, c.y - c.r / 4, c.r * 2 / 3, Tone(Ramp::Leaf, 8));
    for (const Clump& c : kClumps)
        FillDisc(image, c.x - c.r / 3, c.y - c.r / 3, c.r / 3, Tone(Ramp::Leaf, 11));
    for (int i = 0; i < 60; ++i) {
        const int x = 12 + Grain(i, 0, 103) % 40;
        const int y = 6 + Grain(i, 1, 103) % 56;
        if (StoredAt(image, x, y) != kClear)
            Put(image, x, y, Tone(Ramp::Leaf, 3 + Grain(i, 2, 103) % 10));
    }
    return image;
}

IndexedImage RugImage() {
    IndexedImage image = BlankImage(kSize, kSize);
    FillBox(image, 4, 6, kSize - 4, kSize - 6, Tone(Ramp::Cloth, 6));
    FillBox(image, 7, 9, kSize - 7, kSize - 9, Tone(Ramp::Gold, 11));
    FillBox(image, 9, 11, kSize - 9, kSize - 11, Tone(Ramp::Cloth, 8));
    // A diamond in the middle, and smaller ones towards the ends.
    for (int y = -14; y <= 14; ++y) {
        const int half = 14 - (y < 0 ? -y : y);
        FillBox(image, 32 - half, 32 + y, 33 + half, 33 + y, Tone(Ramp::Violet, 9));
    }
    for (const int cx : {18, 46})
        for (int y = -6; y <= 6; ++y) {
            const int half = 6 - (y < 0 ? -y : y);
            FillBox(image, cx - half, 32 + y, cx + half + 1, 33 + y, Tone(Ramp::Gold, 13));
        }
    // Fringe at both ends.
    for (int y = 7; y < kSize - 7; y += 2) {
        FillBox(image, 0, y, 4, y + 1, Tone(Ramp::Stone, 14));
        FillBox(image, kSize - 4, y, kSize, y + 1, Tone(Ramp::Stone, 14));
    }
    return image;
}

// A brazier on a pole; the flame's tongues rise and sway from frame to frame.
IndexedImage TorchImage(int frame) {
    IndexedImage image = BlankImage(kSize, kSize);
    FillBox(image, 30, 34, 34, kSize - 1, Tone(Ramp::Bark, 5));
    FillBox(image, 30, 34, 31, kSize - 1, Tone(Ramp::Bark, 9));
    FillBox(image, 26, kSize - 3, 38, kSize - 1, Tone(Ramp::Stone, 5));
    FillEllipse(image, 32, 32, 10, 4, Tone(Ramp::Stone, 7));
    FillBox(image, 22, 28, 43, 32, Tone(Ramp::Stone, 9));
    // Tongues of flame: slices that narrow towards the tip and lean further the higher they
    // are, red outside, yellow within, white at the heart.
    constexpr int kLean[kFlameFrames] = {0, 3, 1, -3};
    constexpr int kHeight[kFlameFrames] = {22, 25, 20, 24};
    const int lean = kLean[frame % kFlameFrames];
    const int height = kHeight[frame % kFlameFrames];
    constexpr int kBase = 29;
    for (int up = 0; up < height; ++up) {
        const int y = kBase - up;
        const int centre = 32 + lean * up / height;
        const int half = 9 * (height - up) / height + (up < 4 ? up / 2 : 2) - 1;
        for (int x = centre - half; x <= centre + half; ++x) {
            const int inward = half - (x < centre ? centre - x : x - centre);
            const int step = inward >= 5 && up < height * 2 / 3 ? 14 : (inward >= 2 ? 10 : 6);
            Put(image, x, y, Tone(Ramp::Flame, step));
        }
    }
    return image;
}
