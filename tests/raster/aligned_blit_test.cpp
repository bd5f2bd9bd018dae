// The aligned blits drawn into small targets: scaling, clipping, mirroring, the pixel
// operations and the choice of blit, each checked pixel by pixel against hand-worked
// placements.
#include "raster/aligned_blit.h"

#include "raster_fixture.h"
#include "resource_files/render_flags.h"

namespace {

using AlignedBlitTest = RasterTest;

TEST_F(AlignedBlitTest, ScalingRepeatsOrDropsTexelsFromHalfAStepIn) {
    struct Case {
        const char* name;
        int size;                  // destination width and height
        int (*texelOf)(int pixel); // source texel shown by destination pixel 0, 1, ...
    };
    const Case cases[] = {
        {"64 into 128: each texel a 2 x 2 block", 128, [](int i) { return i / 2; }},
        {"64 into 32: the odd texels", 32, [](int i) { return 2 * i + 1; }},
        {"64 into 64: one to one", 64, [](int i) { return i; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* texture = Texture(64, 64, Numbered);
        Bitmap* target = Target(c.size, c.size, 0);
        const Rect destination = Pixels(1, 1, c.size + 1, c.size + 1);
        BlitAlignedFace(texture, Into(target), nullptr, &destination, OPEQUE);
        ExpectPixels(target, 0, [&](int x, int y) {
            return Colour(texture, c.texelOf(x - 1), c.texelOf(y - 1));
        });
    }
}

TEST_F(AlignedBlitTest, ClippingShowsThePartOfTheSourceUnderTheVisiblePart) {
    struct Case {
        const char* name;
        Rect destination; // 16 x 16 of a 16 x 16 source, partly outside the 8 x 8 clip
        uint16_t flags;
        int (*columnOf)(int x);
        int (*rowOf)(int y);
    };
    const Case cases[] = {
        {"cut on the left", Pixels(-7, 1, 9, 17), OPEQUE, [](int x) { return x + 7; },
         [](int y) { return y - 1; }},
        {"cut at the top", Pixels(1, -7, 17, 9), OPEQUE, [](int x) { return x - 1; },
         [](int y) { return y + 7; }},
        // Mirrored faces show the texels that belong where the visible part lies: the rows
        // cut off at the top are the ones the flip put there, the source's last rows.
        {"flipped rows cut at the top", Pixels(1, -7, 17, 9), OPEQUE | FLIPV,
         [](int x) { return x - 1; }, [](int y) { return 8 - y; }},
        {"flipped rows cut at the bottom", Pixels(1, 1, 17, 17), OPEQUE | FLIPV,
         [](int x) { return x - 1; }, [](int y) { return 16 - y; }},
        {"mirrored columns cut on the left", Pixels(-7, 1, 9, 17), OPEQUE | FLIPH,
         [](int x) { return 8 - x; }, [](int y) { return y - 1; }},
        {"mirrored columns cut on the right", Pixels(1, 1, 17, 17), OPEQUE | FLIPH,
         [](int x) { return 16 - x; }, [](int y) { return y - 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* texture = Texture(16, 16, Numbered);
        Bitmap* target = Target(8, 8, 0);
        BlitAlignedFace(texture, Into(target), nullptr, &c.destination, c.flags);
        ExpectPixels(target, 0,
                     [&](int x, int y) { return Colour(texture, c.columnOf(x), c.rowOf(y)); });
    }
}

TEST_F(AlignedBlitTest, FlipsPutTheFirstRowAtTheBottomAndTheFirstColumnAtTheRight) {
    Bitmap* texture = Texture(8, 8, Numbered);
    Bitmap* target = Target(8, 8, 0);
    const Rect destination = Pixels(1, 1, 9, 9);
    BlitAlignedFace(texture, Into(target), nullptr, &destination, OPEQUE | FLIPV | FLIPH);
    ExpectPixels(target, 0, [&](int x, int y) { return Colour(texture, 8 - x, 8 - y); });
}

TEST_F(AlignedBlitTest, FractionalEdgesCoverTheRowsAndColumnsOfTheirIntegerParts) {
    Bitmap* texture = Texture(8, 8, Numbered);
    Bitmap* target = Target(12, 12, 0);
    // Columns 1 to 8 and rows 2 to 9: 8 x 8, so one texel a pixel.
    const Rect destination = Pixels(1.5, 2.25, 9.75, 10.9);
    BlitAlignedFace(texture, Into(target), nullptr, &destination, OPEQUE);
    ExpectPixels(target, 0, [&](int x, int y) {
        return x >= 1 && x <= 8 && y >= 2 && y <= 9 ? Colour(texture, x - 1, y - 2) : -1;
    });
}

TEST_F(AlignedBlitTest, SourcesNearTheLargestSizeShrinkWithoutTheirStepsOverflowing) {
    // 30,000 texels onto 4 pixels: the samples lie at 3,750, 11,250, 18,750 and 26,250, and
    // the step after the last one passes 2^31.
    struct Case {
        const char* name;
        int width, height;
        int (*texel)(int, int);
    };
    const Case cases[] = {
        {"a tall source", 1, 30000, [](int, int y) { return y / 3750 + 1; }},
        {"a wide source", 30000, 1, [](int x, int) { return x / 3750 + 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* texture = Texture(c.width, c.height, c.texel);
        Bitmap* target = Target(4, 4, 0);
        const Rect destination = Pixels(1, 1, 5, 5);
        BlitAlignedFace(texture, Into(target), nullptr, &destination, OPEQUE);
        const bool tall = c.height > 1;
        ExpectPixels(target, 0, [&](int x, int y) {
            const int sample = ((tall ? y : x) - 1) * 7500 + 3750;
            return tall ? Colour(texture, 0, sample) : Colour(texture, sample, 0);
        });
    }
}

TEST_F(AlignedBlitTest, SourceRectanglePicksThePartOfTheTexture) {
    Bitmap* texture = Texture(16, 16, Numbered);
    Bitmap* target = Target(4, 4, 0);
    const Rect source = Pixels(5, 9, 9, 13);
    const Rect destination = Pixels(1, 1, 5, 5);
    BlitAlignedFace(texture, Into(target), &source, &destination, OPEQUE);
    ExpectPixels(target, 0, [&](int x, int y) { return Colour(texture, x + 4, y + 8); });
}

TEST_F(AlignedBlitTest, EachBlitAppliesItsOperationAndTransparentOnesSkipTexelZero) {
    // Channels 22, 13, 7 in the target; texels alternate 0 and a numbered value.
    const uint16_t fill = Channels(22, 13, 7);
    const auto half = [](uint16_t c) { return ChannelsDividedBy(c, 2); };
    const auto lighten = [](uint16_t c) {
        const int r = (c >> 10) & 31, g = (c >> 5) & 31, b = c & 31;
        return Channels(r | (r & 15) << 1, g | (g & 15) << 1, b | (b & 15) << 1);
    };
    struct Case {
        const char* name;
        uint16_t flags;
        bool skipsZero;
        int operation; // 0 copy, 1 darken, 2 blend, 3 lighten
    };
    const Case cases[] = {
        {"opaque copy", OPEQUE, false, 0},
        {"opaque darken", OPEQUE | DARKEN, false, 1},
        {"opaque blend", OPEQUE | BLEND, false, 2},
        {"opaque lighten", OPEQUE | LIGHTEN, false, 3},
        {"transparent copy", TRANSPARENT, true, 0},
        {"transparent darken", TRANSPARENT | DARKEN, true, 1},
        {"transparent blend", TRANSPARENT | BLEND, true, 2},
        {"transparent lighten", TRANSPARENT | LIGHTEN, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* texture =
            Texture(4, 4, [](int x, int y) { return (x + y) % 2 ? 0 : x * 50 + y + 3; });
        Bitmap* target = Target(4, 4, fill);
        const Rect destination = Pixels(1, 1, 5, 5);
        BlitAlignedFace(texture, Into(target), nullptr, &destination, c.flags);
        ExpectPixels(target, fill, [&](int x, int y) -> int {
            if (c.skipsZero && Texel(texture, x - 1, y - 1) == 0)
                return -1;
            const uint16_t colour = Colour(texture, x - 1, y - 1);
            switch (c.operation) {
            case 0:
                return colour;
            case 1:
                return half(fill);
            case 2:
                return half(colour) + half(fill);
            default:
                return lighten(fill);
            }
        });
    }
}

TEST_F(AlignedBlitTest, ChoiceTableNamesOneBlitForEveryFlagCombination) {
    struct Case {
        uint16_t flags;
        AlignedBlit blit;
    };
    // OPEQUE picks the opaque family even beside TRANSPARENT, and without it the transparent
    // family is used. Within a family DARKEN wins over BLEND, and BLEND over LIGHTEN. Some extra
    // bits, such as DISOLVE, still leave a plain copy, while others, such as DITR, fall through to
    // lighten, as does FLIPH on its own.
    const Case cases[] = {
        {OPEQUE, AlignedBlit::OpaqueCopy},
        {OPEQUE | DISOLVE | AUTOTRANS | FLIPV, AlignedBlit::OpaqueCopy},
        {OPEQUE | DARKEN | BLEND, AlignedBlit::OpaqueDarken},
        {OPEQUE | DARKEN | LIGHTEN, AlignedBlit::OpaqueDarken},
        {OPEQUE | BLEND, AlignedBlit::OpaqueBlend},
        {OPEQUE | BLEND | DITR, AlignedBlit::OpaqueBlend},
        {OPEQUE | TRANSPARENT, AlignedBlit::OpaqueLighten},
        {OPEQUE | LIGHTEN, AlignedBlit::OpaqueLighten},
        {OPEQUE | DITR, AlignedBlit::OpaqueLighten},
        {TRANSPARENT, AlignedBlit::TransparentCopy},
        {TRANSPARENT | DISOLVE, AlignedBlit::TransparentCopy},
        {TRANSPARENT | DARKEN | BLEND, AlignedBlit::TransparentDarken},
        {DARKEN, AlignedBlit::TransparentDarken},
        {TRANSPARENT | BLEND, AlignedBlit::TransparentBlend},
        {BLEND | LIGHTEN, AlignedBlit::TransparentBlend},
        {TRANSPARENT | LIGHTEN, AlignedBlit::TransparentLighten},
        {TRANSPARENT | DITR, AlignedBlit::TransparentLighten},
        {FLIPH, AlignedBlit::TransparentLighten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(ChooseAlignedBlit(c.flags), c.blit);
    }
}

TEST_F(AlignedBlitTest, FlagsWithoutTransparencyBitsTakeTheTexturesOwn) {
    const uint16_t fill = Channels(20, 10, 4);
    Bitmap* texture = Texture(4, 4, [](int x, int) { return x % 2 ? 0 : 9; });
    texture->renderFlags = TRANSPARENT;
    Bitmap* target = Target(4, 4, fill);
    const Rect destination = Pixels(1, 1, 5, 5);
    // BLEND alone becomes TRANSPARENT | BLEND: texel 0 leaves the target alone.
    BlitAlignedFace(texture, Into(target), nullptr, &destination, BLEND);
    ExpectPixels(target, fill, [&](int x, int y) -> int {
        if (Texel(texture, x - 1, y - 1) == 0)
            return -1;
        return ChannelsDividedBy(Colour(texture, x - 1, y - 1), 2) + ChannelsDividedBy(fill, 2);
    });
}

TEST_F(AlignedBlitTest, NothingOutsideTheClipOrBelowOnePixelIsDrawn) {
    const Rect destinations[] = {
        Pixels(9, 1, 20, 8),     // right of the clip
        Pixels(-10, -10, 1, 1),  // above and left, touching its corner
        Pixels(2.1, 2, 2.9, 6),  // less than a whole column
        Pixels(2, 3.5, 6, 3.75), // less than a whole row
    };
    for (const Rect& d : destinations) {
        Bitmap* texture = Texture(4, 4, Numbered);
        Bitmap* target = Target(8, 8, 0);
        BlitAlignedFace(texture, Into(target), nullptr, &d, OPEQUE);
        ExpectPixels(target, 0, [](int, int) { return -1; });
    }
}

} // namespace
