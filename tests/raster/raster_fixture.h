// A fresh arena, a shade table whose entries all differ, a sine table and a small drawing
// target for every raster test. The target's one-pixel border lies outside its clip
// rectangle and holds a sentinel, so a stray write shows; textures are built in the tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "geometry/math_state.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "pixels/pixel_state.h"
#include "pixels/shade_table.h"
#include "raster/draw_face.h"
#include "resource_files/bitmap.h"

constexpr uint16_t kSentinel = 0x2A5A;

// Shade entry e is (5e + 1) mod 32768: all different, so a wrong offset or texel shows.
inline uint16_t ShadeEntryFor(int e) {
    return static_cast<uint16_t>((e * 5 + 1) & 0x7FFF);
}

// Each 5-bit channel on its own, as a user of the colours would see it.
inline uint16_t Channels(int r, int g, int b) {
    return static_cast<uint16_t>(r << 10 | g << 5 | b);
}
inline uint16_t ChannelsDividedBy(uint16_t c, int by) {
    return Channels(((c >> 10) & 31) / by, ((c >> 5) & 31) / by, (c & 31) / by);
}

// Corners and rectangles in pixels, fractions allowed.
inline Point2 At(double x, double y) {
    return Point2{static_cast<Fixed>(x * 65536), static_cast<Fixed>(y * 65536)};
}
inline Rect Pixels(double left, double top, double right, double bottom) {
    return Rect{static_cast<Fixed>(left * 65536), static_cast<Fixed>(top * 65536),
                static_cast<Fixed>(right * 65536), static_cast<Fixed>(bottom * 65536)};
}
inline FaceQuad Quad(Point2 p0, Point2 p1, Point2 p2, Point2 p3) {
    return FaceQuad{{p0, p1, p2, p3}};
}
// A rectangle face from (left, top) to (right, bottom), the texture upright.
inline FaceQuad Box(double left, double top, double right, double bottom) {
    return Quad(At(left, top), At(right, top), At(right, bottom), At(left, bottom));
}

class RasterTest : public testing::Test {
  protected:
    void SetUp() override {
        InitMemory();
        shades.assign(kShadeTableHeaderWords + 32768, 0);
        shades[0] = 32768;
        for (int e = 0; e < 32768; ++e)
            shades[kShadeTableHeaderWords + e] = ShadeEntryFor(e);
        Pixels().ShadeTable = shades.data();
        sines.assign(kSineEntries, 0);
        BuildSineTable(sines.data());
        Math().SineTable = sines.data();
    }

    // A (width + 2) x (height + 2) 16-bit target full of fill (the border of the sentinel),
    // clipped to its interior, which runs from (1, 1) to (width, height).
    static Bitmap* Target(int width, int height, uint16_t fill = kSentinel) {
        Rect r;
        RectSet(&r, 0, 0, static_cast<int16_t>(width + 2), static_cast<int16_t>(height + 2));
        Bitmap* b = CreateBitmap(&r, 16);
        for (int y = 0; y < height + 2; ++y)
            for (int x = 0; x < width + 2; ++x) {
                const bool border = x == 0 || y == 0 || x == width + 1 || y == height + 1;
                Pixel(b, x, y) = border ? kSentinel : fill;
            }
        RectSet(&b->clipRect, 1, 1, static_cast<int16_t>(width + 1),
                static_cast<int16_t>(height + 1));
        return b;
    }

    // The target as the drawers take it, limited by its clip rectangle as it stands.
    static FaceTarget Into(Bitmap* target) { return FaceTarget{target, target->clipRect}; }

    // An 8-bit texture whose texel (x, y) is texel(x, y).
    static Bitmap* Texture(int width, int height, const std::function<int(int, int)>& texel) {
        Rect r;
        RectSet(&r, 0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
        Bitmap* b = CreateBitmap(&r, 8);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Texel(b, x, y) = static_cast<uint8_t>(texel(x, y));
        return b;
    }
    // Texel values that name their place: never 0, different along each row and column.
    static int Numbered(int x, int y) { return (y * 37 + x * 11) % 255 + 1; }

    static uint16_t& Pixel(Bitmap* b, int x, int y) {
        return reinterpret_cast<uint16_t*>(BitmapPixels(b) + y * b->rowBytes)[x];
    }
    static uint8_t& Texel(Bitmap* b, int x, int y) { return BitmapPixels(b)[y * b->rowBytes + x]; }
    // The screen colour of texel (x, y) of the texture at its present shade offset.
    static uint16_t Colour(Bitmap* texture, int x, int y) {
        return ShadeEntryFor(texture->shadeOffset + Texel(texture, x, y));
    }

    // Every pixel of the target against an expectation: a colour, or -1 for "as filled".
    template <typename Expect>
    static void ExpectPixels(Bitmap* target, uint16_t fill, Expect expect) {
        int wrong = 0;
        const int width = BitmapWidth(target);
        const int height = BitmapHeight(target);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                const int want = border ? -1 : expect(x, y);
                const uint16_t need = want >= 0 ? static_cast<uint16_t>(want)
                                      : border  ? kSentinel
                                                : fill;
                if (Pixel(target, x, y) != need && wrong++ < 4)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                                  << Pixel(target, x, y) << ", expected " << need;
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    // Two targets hold the same pixels.
    static bool SameFrame(Bitmap* a, Bitmap* b) {
        const size_t bytes = static_cast<size_t>(a->rowBytes) * BitmapHeight(a);
        return bytes == static_cast<size_t>(b->rowBytes) * BitmapHeight(b) &&
               std::equal(BitmapPixels(a), BitmapPixels(a) + bytes, BitmapPixels(b));
    }

  private:
    std::vector<uint16_t> shades;
    std::vector<Fixed> sines;
};
