// Values from definition files become bitmaps only when they name a sound bitmap record.
#include "resource_files/bitmap_ref.h"

#include <gtest/gtest.h>

namespace {

// Turns pointers into arena references with ArenaRef and checks what BitmapFromRef makes of them.
// A sound record must come back as the very same pointer, and everything else as nullptr: stray
// numbers, other blocks, and records whose fields or frame links were altered after creation. Each
// test starts from a freshly initialised arena.
class BitmapRefTest : public testing::Test {
  protected:
    void SetUp() override { InitMemory(); }

    static Bitmap* Make(int16_t width, int16_t height) {
        Rect r;
        RectSet(&r, 0, 0, width, height);
        return CreateBitmap(&r, 8);
    }
};

TEST_F(BitmapRefTest, ABitmapAndEachOfItsFramesComeBack) {
    Bitmap* first = Make(4, 4);
    Bitmap* second = Make(4, 4);
    LinkFrames(first, second);
    EXPECT_EQ(BitmapFromRef(ArenaRef(first)), first);
    // A later frame is returned as itself, not replaced by the head of its chain.
    EXPECT_EQ(BitmapFromRef(ArenaRef(second)), second);
}

TEST_F(BitmapRefTest, NumbersThatNameNoSoundBitmapAreRefused) {
    Bitmap* bitmap = Make(4, 4);
    const uint32_t ref = ArenaRef(bitmap);
    // This block has the size of a Bitmap but only zeros in it, so a matching size alone cannot be
    // enough.
    void* otherBlock = AllocBlock(sizeof(Bitmap), kBlockCleared);

    EXPECT_EQ(BitmapFromRef(0), nullptr);
    EXPECT_EQ(BitmapFromRef(258), nullptr) << "a render mode, not a reference";
    EXPECT_EQ(BitmapFromRef(ref + 8), nullptr) << "inside the record";
    EXPECT_EQ(BitmapFromRef(0xFFFFFFF0u), nullptr) << "past the arena";
    EXPECT_EQ(BitmapFromRef(ArenaRef(otherBlock)), nullptr) << "a cleared block of that size";
    EXPECT_EQ(BitmapFromRef(ArenaRef(bitmap->pixels->data)), nullptr) << "its pixels";
}

TEST_F(BitmapRefTest, DamagedRecordsAndChainsAreRefused) {
    const struct {
        const char* name;
        // Each function gets both frames, since some cases break the second while the reference
        // asked for names the first.
        void (*damage)(Bitmap* bitmap, Bitmap* frame);
    } cases[] = {
        {"depth", [](Bitmap* b, Bitmap*) { b->depth = 24; }},
        {"row bytes", [](Bitmap* b, Bitmap*) { b->rowBytes = 400; }},
        {"height beyond the pixels",
         [](Bitmap* b, Bitmap*) { b->bounds.bottom = IntToFixed(900); }},
        {"pixels freed", [](Bitmap* b, Bitmap*) { FreeHandle(b->pixels); }},
        {"next frame not a bitmap",
         [](Bitmap* b, Bitmap*) { b->nextFrame = static_cast<Bitmap*>(AllocBlock(64, 0xC1)); }},
        {"links disagree", [](Bitmap*, Bitmap* f) { f->previousFrame = nullptr; }},
        {"a frame linked to itself", [](Bitmap*, Bitmap* f) { f->nextFrame = f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new arena for each case keeps a freed handle or a broken link from reaching the next
        // one.
        InitMemory();
        Bitmap* bitmap = Make(4, 4);
        Bitmap* frame = Make(4, 4);
        LinkFrames(bitmap, frame);
        c.damage(bitmap, frame);
        // The last cases can only be refused by following the chain. A frame linked to itself must
        // not loop forever; its previousFrame still names the first bitmap, so its links disagree.
        EXPECT_EQ(BitmapFromRef(ArenaRef(bitmap)), nullptr);
    }
}

} // namespace
