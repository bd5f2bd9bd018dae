// The solid textures: masonry, wood and ground. Every tone is a step of one ramp with a little
// grain, so the surfaces read as materials when the world shades them by depth.
#include "level_images.h"
#include "level_palette.h"

namespace {

constexpr int kSize = 64;

// A step of the ramp moved by up to `spread` either way by the grain at (x, y).
uint8_t Grained(Ramp ramp, int step, int spread, int x, int y, int seed) {
    const int span = 2 * spread + 1;
    return Tone(ramp, step + Grain(x, y, seed) % span - spread);
}

void FillGrained(IndexedImage& image, Ramp ramp, int step, int spread, int seed) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            Put(image, x, y, Grained(ramp, step, spread, x, y, seed));
}

// Rows of blocks, every other row shifted by half a block; mortar fills the joints, each
// block has its own tone, a lit top edge and a shaded bottom edge.
void DrawCourses(IndexedImage& image, Ramp ramp, int blockWidth, int blockHeight, uint8_t mortar,
                 int seed) {
    for (int y = 0; y < image.height; ++y) {
        const int row = y / blockHeight;
        const int inY = y % blockHeight;
        const int shift = row % 2 == 0 ? 0 : blockWidth / 2;
        for (int x = 0; x < image.width; ++x) {
            const int column = (x + shift) / blockWidth;
            const int inX = (x + shift) % blockWidth;
            if (inY == blockHeight - 1 || inX == blockWidth - 1) {
                Put(image, x, y, mortar);
                continue;
            }
            int step = 6 + Grain(column, row, seed) % 4;
            if (inY == 0)
                step += 2;
            else if (inY == blockHeight - 2)
                step -= 2;
            Put(image, x, y, Grained(ramp, step, 1, x, y, seed + 1));
        }
    }
}

// Boards running across the image, each with its own tone, a seam below it and grain lines.
void DrawBoards(IndexedImage& image, int left, int top, int right, int bottom, int boardHeight,
                int seed) {
    for (int y = top; y < bottom; ++y) {
        const int board = (y - top) / boardHeight;
        const int inBoard = (y - top) % boardHeight;
        for (int x = left; x < right; ++x) {
            if (inBoard == boardHeight - 1) {
                Put(image, x, y, Tone(Ramp::Wood, 2));
                continue;
            }
            const int streak = (x + Grain(board, 0, seed) + inBoard * 7) / 5 % 6 == 0 ? -2 : 0;
            Put(image, x, y,
                Tone(Ramp::Wood, 8 + Grain(board, 1, seed) % 3 + streak + Grain(x, y, seed) % 2));
        }
    }
}

void DrawFrame(IndexedImage& image, int width, uint8_t storedValue) {
    FillBox(image, 0, 0, image.width, width, storedValue);
    FillBox(image, 0, image.height - width, image.width, image.height, storedValue);
    FillBox(image, 0, 0, width, image.height, storedValue);
    FillBox(image, image.width - width, 0, image.width, image.height, storedValue);
}

void ScatterPebbles(IndexedImage& image, int top, int count, int seed) {
    for (int i = 0; i < count; ++i) {
        const int x = Grain(i, 0, seed) % image.width;
        const int y = top + Grain(i, 1, seed) % (image.height - top);
        FillDisc(image, x, y, 1 + Grain(i, 2, seed) % 2,
                 Tone(Ramp::Stone, 6 + Grain(i, 3, seed) % 5));
        Put(image, x - 1, y - 1, Tone(Ramp::Stone, 13));
    }
}

// Boards inside a frame; the sides carry a diagonal brace, three pixels wide with a lit upper
// edge.
IndexedImage CrateFace(bool brace, int seed) {
    IndexedImage image = BlankImage(kSize, kSize);
    DrawBoards(image, 0, 0, kSize, kSize, 12, seed);
    DrawFrame(image, 7, Tone(Ramp::Wood, 5));
    DrawFrame(image, 1, Tone(Ramp::Wood, 1));
    if (brace)
        for (int offset = -2; offset <= 2; ++offset)
            DrawLine(image, 6, 57 + offset, 57, 6 + offset, Tone(Ramp::Wood, offset < 0 ? 11 : 5));
    KeepOpaque(image);
    return image;
}

} // namespace

IndexedImage BrickImage() {
    IndexedImage image = BlankImage(kSize, kSize);
    DrawCourses(image, Ramp::Brick, 16, 8, Tone(Ramp::Stone, 10), 11);
    KeepOpaque(image);
    return image;
}

IndexedImage StoneImage() {
    IndexedImage image = BlankImage(kSize, kSize);
    DrawCourses(image, Ramp::Stone, 32, 16, Tone(Ramp::Stone, 3), 23);
    // Moss in some joints.
    for (int x = 0; x < kSize; ++x)
        if (Grain(x, 0, 29) % 5 == 0)
            Put(image, x, 15 + 16 * (x / 16 % 4), Tone(Ramp::Leaf, 8));
    KeepOpaque(image);
    return image;
}

IndexedImage PlanksImage() {
    IndexedImage image = BlankImage(kSize, kSize);
    DrawBoards(image, 0, 0, kSize, kSize, 16, 31);
    // Nail heads at both ends of every board.
    for (int board = 0; board < 4; ++board) {
        Put(image, 3, board * 16 + 7, Tone(Ramp::Stone, 3));
        Put(image, kSize - 4, board * 16 + 7, Tone(Ramp::Stone, 3));
    }
    KeepOpaque(image);
    return image;
}

IndexedImage CrateSideImage() {
    return CrateFace(true, 37);
}

IndexedImage CrateTopImage() {
    return CrateFace(false, 41);
}

IndexedImage GrassTopImage() {
    IndexedImage image = BlankImage(kSize, kSize);
    FillGrained(image, Ramp::Grass, 6, 1, 43);
    // Blades: short strokes of lighter green leaning the same way.
    for (int i = 0; i < 90; ++i) {
        const int x = Grain(i, 0, 47) % kSize;
        const int y = Grain(i, 1, 47) % kSize;
        DrawLine(image, x, y, x + 1, y - 2, Tone(Ramp::Grass, 9 + Grain(i, 2, 47) % 3));
    }
    // A few daisies.
    for (int i = 0; i < 5; ++i) {
        const int x = 4 + Grain(i, 3, 53) % (kSize - 8);
        const int y = 4 + Grain(i, 4, 53) % (kSize - 8);
        FillDisc(image, x, y, 1, Tone(Ramp::Stone, 15));
        Put(image, x, y, Tone(Ramp::Gold, 12));
    }
    KeepOpaque(image);
    return image;
}

IndexedImage GrassSideImage() {
    IndexedImage image = BlankImage(kSize, kSize);
    FillGrained(image, Ramp::Earth, 6, 1, 59);
    ScatterPebbles(image, 16, 14, 61);
    // The turf: a green band whose lower edge hangs down in tufts.
    for (int x = 0; x < kSize; ++x) {
        const int depth = 8 + Grain(x / 3, 0, 67) % 6;
        for (int y = 0; y < depth; ++y)
            Put(image, x, y, Grained(Ramp::Grass, y == 0 ? 9 : 6, 1, x, y, 71));
    }
    KeepOpaque(image);
    return image;
}

IndexedImage EarthImage() {
    IndexedImage image = BlankImage(kSize, kSize);
    FillGrained(image, Ramp::Earth, 5, 1, 73);
    ScatterPebbles(image, 0, 18, 79);
    KeepOpaque(image);
    return image;
}

IndexedImage SandImage() {
    IndexedImage image = BlankImage(kSize, kSize);
    FillGrained(image, Ramp::Earth, 11, 1, 83);
    // Ripples left by the water.
    for (int y = 4; y < kSize; y += 9)
        for (int x = 0; x < kSize; ++x)
            Put(image, x, y + (x / 8 % 2), Tone(Ramp::Earth, 9));
    KeepOpaque(image);
    return image;
}
