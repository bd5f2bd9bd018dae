// The Bitmap record: creation from a placed rectangle, refusals, sharing of pixels between
// users, render flags and shade offsets on one frame or a chain.
#include "resource_files/bitmap.h"

#include <gtest/gtest.h>

namespace {

// Exercises the life of a Bitmap record in a fresh arena: creation, reference counting of its
// pixels, and the settings that can go to one frame or along a chain. Make builds a bitmap from
// whole-pixel edges and passes on whatever CreateBitmap returns, so the refusal cases can look for
// nullptr. Tests that link frames do so with LinkFrames before they apply any chain setting.
class BitmapTest : public testing::Test {
  protected:
    void SetUp() override { InitMemory(); }

    static Bitmap* Make(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t depth) {
        Rect r;
        RectSet(&r, left, top, right, bottom);
        return CreateBitmap(&r, depth);
    }
};

TEST_F(BitmapTest, CreateMovesThePlacedRectangleToTheOrigin) {
    Bitmap* b = Make(5, 7, 69, 39, 8);
    ASSERT_NE(b, nullptr);
    Rect expected;
    // 69 - 5 = 64 wide and 39 - 7 = 32 high; the placement itself is dropped from both bounds and
    // clipRect.
    RectSet(&expected, 0, 0, 64, 32);
    EXPECT_TRUE(RectEqual(&b->bounds, &expected));
    EXPECT_TRUE(RectEqual(&b->clipRect, &expected));
    EXPECT_EQ(b->rowBytes, 64);
    EXPECT_EQ(b->depth, 8);
    EXPECT_EQ(b->shadeOffset, 2048);
    EXPECT_EQ(b->renderFlags, OPEQUE);
    EXPECT_EQ(b->nextFrame, nullptr);
    EXPECT_EQ(b->previousFrame, nullptr);
    ASSERT_NE(b->pixels, nullptr);
    // The handle may be larger than the pixels need, so only the lower limit is checked.
    EXPECT_GE(HandleSize(b->pixels), 64 * 32);
    EXPECT_NE(ArenaRef(b), 0u); // the record lives in the arena, so names can carry it
}

TEST_F(BitmapTest, SixteenBitRowsHoldTwoBytesAPixel) {
    Bitmap* b = Make(0, 0, 33, 3, 16);
    ASSERT_NE(b, nullptr);
    // 33 pixels of two bytes make 66; an odd width adds no padding to the row.
    EXPECT_EQ(b->rowBytes, 66);
    EXPECT_GE(HandleSize(b->pixels), 66 * 3);
}

TEST_F(BitmapTest, UsesAGivenPixelHandle) {
    // 16 bytes are exactly what 4 x 4 pixels of 8 bits need.
    Handle pixels = AllocHandle(16, kBlockCleared);
    Rect r;
    RectSet(&r, 0, 0, 4, 4);
    Bitmap* b = CreateBitmap(&r, 8, pixels);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pixels, pixels);
}

TEST_F(BitmapTest, RefusesWhatCannotBeAPixelMap) {
    struct Case {
        const char* name;
        // Edges of a bitmap placed at the origin, so right and bottom are its width and height.
        // 20000 pixels of two bytes would need rows of 40000 bytes, more than a signed 16-bit
        // number holds.
        int16_t right, bottom, depth;
    };
    const Case cases[] = {
        {"depth 12", 8, 8, 12},
        {"negative width", -3, 8, 8},
        {"row too wide for 16-bit row bytes", 20000, 1, 16},
        {"pixels larger than the arena", 30000, 30000, 8},
        {"pixels larger than its free space", 1999, 1000, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Make(0, 0, c.right, c.bottom, c.depth), nullptr);
        // The arena is checked after each refusal, so damage is reported under the case that
        // caused it.
        EXPECT_EQ(CheckArena(), nullptr);
    }
    EXPECT_NE(Make(0, 0, 1000, 1000, 8), nullptr); // the refusals left the space free
}

TEST_F(BitmapTest, ReleaseFreesOnlyWithTheLastUser) {
    Bitmap* b = Make(0, 0, 8, 8, 8);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(RetainBitmap(b), b);
    EXPECT_EQ(b->pixels->references, 2);
    // Release returns the bitmap while a user remains and nullptr once the last one is gone.
    EXPECT_EQ(ReleaseBitmap(b), b);
    EXPECT_EQ(b->pixels->references, 1);
    EXPECT_NE(b->pixels->flags, 0); // pixels still held
    // The handle is kept aside because the record must not be read after its last release.
    Handle pixels = b->pixels;
    EXPECT_EQ(ReleaseBitmap(b), nullptr);
    EXPECT_EQ(pixels->flags, 0); // entry given back
    EXPECT_EQ(CheckArena(), nullptr);
    EXPECT_EQ(ReleaseBitmap(nullptr), nullptr);
}

TEST_F(BitmapTest, SetRenderFlagsKeepsTheFramesOwnOpacityUnlessTold) {
    struct Case {
        const char* name;
        // A request naming OPEQUE or TRANSPARENT replaces all flags, so DARKEN is lost in the
        // third case. Other requests keep only the frame's opacity, and 0 keeps everything.
        uint16_t own, requested, result;
    };
    const Case cases[] = {
        {"blend on transparent", TRANSPARENT, BLEND, BLEND | TRANSPARENT},
        {"blend on opaque", OPEQUE, BLEND, BLEND | OPEQUE},
        {"opaque overrides", TRANSPARENT | DARKEN, OPEQUE, OPEQUE},
        {"transparent overrides", OPEQUE, TRANSPARENT | FLIPH, TRANSPARENT | FLIPH},
        {"zero changes nothing", TRANSPARENT | LIGHTEN, 0, TRANSPARENT | LIGHTEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* b = Make(0, 0, 2, 2, 8);
        b->renderFlags = c.own;
        SetRenderFlags(b, c.requested, false);
        EXPECT_EQ(b->renderFlags, c.result);
    }
}

TEST_F(BitmapTest, ChainSettingsReachEveryFrameOnlyWhenAsked) {
    Bitmap* first = Make(0, 0, 2, 2, 8);
    Bitmap* second = Make(0, 0, 2, 2, 8);
    Bitmap* third = Make(0, 0, 2, 2, 8);
    LinkFrames(first, second);
    LinkFrames(second, third);
    // One frame differs in opacity, so the chain-wide call below can show that each frame keeps
    // its own.
    second->renderFlags = TRANSPARENT;
    EXPECT_EQ(FirstFrame(third), first);
    EXPECT_EQ(LastFrame(first), third);
    EXPECT_EQ(third->previousFrame, second);

    // The middle frame is changed, so a setting that leaked in either direction along the chain
    // would show.
    SetShadeOffset(second, 512, false);
    SetRenderFlags(second, BLEND, false);
    EXPECT_EQ(first->shadeOffset, 2048);
    EXPECT_EQ(second->shadeOffset, 512);
    EXPECT_EQ(third->shadeOffset, 2048);
    EXPECT_EQ(third->renderFlags, OPEQUE);

    SetShadeOffset(first, 1024, true);
    SetRenderFlags(first, DARKEN, true);
    for (Bitmap* frame : {first, second, third})
        EXPECT_EQ(frame->shadeOffset, 1024);
    EXPECT_EQ(first->renderFlags, DARKEN | OPEQUE);
    // The earlier BLEND is gone: a new mode replaces the old one and only the opacity stays.
    EXPECT_EQ(second->renderFlags, DARKEN | TRANSPARENT);
    EXPECT_EQ(third->renderFlags, DARKEN | OPEQUE);
}

} // namespace
