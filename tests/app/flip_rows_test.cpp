// The row flip around each presentation: every pixel lands in the mirrored row and stays in
// its column, whatever the row length and the number of rows.
#include <gtest/gtest.h>

#include "memory/memory.h"
#include "shell/screen.h"

namespace {

// Pixel (x, y) of the pattern: all different within the sizes used here.
uint16_t Pattern(int x, int y) {
    return static_cast<uint16_t>(y * 1000 + x);
}

uint16_t* Row(const Bitmap* bitmap, int y) {
    return reinterpret_cast<uint16_t*>(BitmapPixels(bitmap) + y * bitmap->rowBytes);
}

TEST(FlipBitmapRows, EveryPixelMovesToTheMirroredRow) {
    struct Case {
        int16_t width;
        int16_t height;
    };
    // The screen itself; rows longer than the exchange's block, with a remainder; an odd
    // number of rows, whose middle row stays; a single row.
    const Case cases[] = {{320, 224}, {700, 6}, {3, 5}, {9, 1}};
    InitMemory();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Rect bounds;
        RectSet(&bounds, 0, 0, c.width, c.height);
        Bitmap* bitmap = CreateBitmap(&bounds, 16);
        ASSERT_NE(bitmap, nullptr);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                Row(bitmap, y)[x] = Pattern(x, y);
        FlipBitmapRows(bitmap);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (Row(bitmap, y)[x] != Pattern(x, c.height - 1 - y) && wrong++ < 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << Row(bitmap, y)[x];
    }
}

} // namespace
