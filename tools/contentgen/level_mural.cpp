// The mural: one picture across four by two cells of a wall, so each cell shows a 32 x 32
// piece of it. A stone frame runs round the whole picture, not round each piece.
#include "level_images.h"
#include "level_palette.h"
#include "text_art.h"

namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 64;

} // namespace

IndexedImage MuralImage() {
    IndexedImage image = BlankImage(kWidth, kHeight);
    // Sky, darker at the top.
    for (int y = 0; y < kHeight; ++y)
        FillBox(image, 0, y, kWidth, y + 1, Tone(Ramp::Sky, 3 + y / 4));
    // The sun behind the hills, with its rays.
    for (int ray = 0; ray < 9; ++ray)
        DrawLine(image, 88, 40, 88 + (ray - 4) * 14, 4, Tone(Ramp::Gold, 12));
    FillDisc(image, 88, 40, 14, Tone(Ramp::Flame, 11));
    FillDisc(image, 88, 40, 10, Tone(Ramp::Gold, 14));
    // Two ranges of hills, the nearer one darker.
    for (int x = 0; x < kWidth; ++x) {
        const int far = 36 + ((x * 5 / 8) % 24 < 12 ? (x * 5 / 8) % 12 : 11 - (x * 5 / 8) % 12) / 2;
        FillBox(image, x, far, x + 1, kHeight, Tone(Ramp::Leaf, 9));
        const int nearHill = 44 + ((x + 20) % 40 < 20 ? (x + 20) % 20 : 19 - (x + 20) % 20) / 3;
        FillBox(image, x, nearHill, x + 1, kHeight, Tone(Ramp::Leaf, 5 + Grain(x, 0, 89) % 2));
    }
    // The lake at the foot of the hills.
    for (int y = 54; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            Put(image, x, y, Tone(Ramp::Water, (x + y * 3) / 6 % 5 == 0 ? 12 : 7));
    DrawCentredText(image, MainFontDesign(), "QUARVELIN", 6, 1, Tone(Ramp::Gold, 15),
                    Tone(Ramp::Brick, 2));
    // The frame.
    FillBox(image, 0, 0, kWidth, 3, Tone(Ramp::Stone, 12));
    FillBox(image, 0, kHeight - 3, kWidth, kHeight, Tone(Ramp::Stone, 5));
    FillBox(image, 0, 0, 3, kHeight, Tone(Ramp::Stone, 11));
    FillBox(image, kWidth - 3, 0, kWidth, kHeight, Tone(Ramp::Stone, 6));
    KeepOpaque(image);
    return image;
}
