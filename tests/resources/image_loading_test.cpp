// LoadBitmap and LoadFrameSequence on small content trees: the stand-in image, the built-in
// checker when the stand-in cannot be read, and where numbered sequences end.
#include "pixels/pixel_state.h"
#include "resources/image_loading.h"
#include "shell/engine_context.h"

#include <string>

#include "image_loading_fixture.h"

namespace {

// Negative, so it can't collide with a real marker, which is a file index from 0 to 255.
constexpr int kBuiltIn = -1; // the built-in checker instead of a marked image

// The marker is an int so that it can also hold kUnreadable, which no uint8_t could.
struct FixtureFile {
    const char* name;
    int marker; // file index at (0, 0); kUnreadable for a file the reader refuses
};
constexpr int kUnreadable = -2;

class LoadingTest : public ImageLoadingTest {
  protected:
    // kUnreadable has to be tested before the cast: -2 as a uint8_t is 254, which would write a
    // readable image with that marker.
    static void WriteFiles(ImageContentTree& into, const std::vector<FixtureFile>& files) {
        for (const FixtureFile& file : files) {
            if (file.marker == kUnreadable) {
                into.WriteUnreadable(file.name);
            } else {
                into.WriteMarked(file.name, static_cast<uint8_t>(file.marker));
            }
        }
    }

    // The two size checks come first because they return on failure, keeping the index y * 8 + x
    // inside the 64 values.
    static void ExpectBuiltIn(const Bitmap* bitmap) {
        ASSERT_EQ(BitmapWidth(bitmap), 8);
        ASSERT_EQ(BitmapHeight(bitmap), 8);
        EXPECT_EQ(bitmap->depth, 8);
        EXPECT_EQ(bitmap->renderFlags, OPEQUE);
        std::vector<uint8_t> pixels = Pixels(bitmap);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Squares of four pixels: (1, 1) and (5, 5) lie on the same side of both middles
                // and give 255, while (5, 1) gives 128.
                uint8_t expected = ((x < 4) == (y < 4)) ? 255 : 128;
                ASSERT_EQ(pixels[y * 8 + x], expected) << x << ", " << y;
            }
        }
    }

    // Walks the chain from the first frame, checking both links of every frame.
    static void ExpectFrames(const Bitmap* first, const std::vector<int>& markers) {
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->previousFrame, nullptr);
        const Bitmap* frame = first;
        for (size_t i = 0; i < markers.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            ASSERT_NE(frame, nullptr);
            if (markers[i] == kBuiltIn) {
                ExpectBuiltIn(frame);
            } else {
                // Width 2 tells a marked image from the checker, which is 8 wide. Marker 201 is
                // then stored as 255 - 201 = 54.
                ASSERT_EQ(BitmapWidth(frame), 2);
                EXPECT_EQ(Pixels(frame)[0], 255 - markers[i]);
            }
            if (frame->nextFrame != nullptr) {
                EXPECT_EQ(frame->nextFrame->previousFrame, frame);
            }
            frame = frame->nextFrame;
        }
        // A chain that is too short fails inside the loop; one that is too long still has a frame
        // here, so the length of markers is the exact length required.
        EXPECT_EQ(frame, nullptr) << "more frames than expected";
    }
};

TEST_F(LoadingTest, LoadBitmapFallsBackToTheStandInAndThenToTheBuiltInImage) {
    struct Case {
        const char* name;
        std::vector<FixtureFile> files;
        const char* request;
        int marker;
    };
    const Case cases[] = {
        {"present", {{"Wall:Brick", 7}, {"System:Basic01", 201}}, "Wall:Brick", 7},
        {"missing", {{"System:Basic01", 201}}, "Wall:Brick", 201},
        {"unreadable", {{"Wall:Brick", kUnreadable}, {"System:Basic01", 201}}, "Wall:Brick", 201},
        {"stand-in missing too", {}, "Wall:Brick", kBuiltIn},
        {"stand-in unreadable too", {{"System:Basic01", kUnreadable}}, "Wall:Brick", kBuiltIn},
        {"stand-in itself missing", {}, "System:Basic01", kBuiltIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The suffix must not be empty: the fixture's own tree is still alive under the empty
        // suffix, and the constructor clears the folder it takes. It also makes its folder the
        // content directory, so the fixture's files are out of reach.
        ImageContentTree caseTree(c.name); // the colours are built; each case starts empty
        WriteFiles(caseTree, c.files);
        ExpectFrames(LoadBitmap(c.request, false), {c.marker});
    }
}

TEST_F(LoadingTest, SequencesRunUpToTheFirstMissingOrUnreadableNumber) {
    struct Case {
        const char* name;
        std::vector<FixtureFile> files;
        const char* request;
        std::vector<int> markers;
    };
    const Case cases[] = {
        {"ends at a gap",
         {{"Fx:Fire01", 1}, {"Fx:Fire02", 2}, {"Fx:Fire03", 3}, {"Fx:Fire05", 5}},
         "Fx:Fire01",
         {1, 2, 3}},
        {"ends at an unreadable file",
         {{"Fx:Fire01", 1}, {"Fx:Fire02", 2}, {"Fx:Fire03", kUnreadable}, {"Fx:Fire04", 4}},
         "Fx:Fire01",
         {1, 2}},
        {"starts anywhere", {{"Fx:Fire02", 2}, {"Fx:Fire03", 3}}, "Fx:Fire02", {2, 3}},
        {"never beyond 99",
         {{"Fx:Fire98", 98}, {"Fx:Fire99", 99}, {"Fx:Fire100", 100}},
         "Fx:Fire98",
         {98, 99}},
        {"one digit stops after 9", {{"Fx:Anim9", 9}, {"Fx:Anim10", 10}}, "Fx:Anim9", {9}},
        {"zero padding", {{"Fx:Glow0009", 9}, {"Fx:Glow0010", 10}}, "Fx:Glow0009", {9, 10}},
        {"no final digits", {{"Fx:Smoke", 50}, {"Fx:Smoke1", 51}}, "Fx:Smoke", {50}},
        {"bare name", {{"Wave01", 1}, {"Wave02", 2}}, "Wave01", {1, 2}},
        {"missing name gives the stand-in's sequence",
         {{"System:Basic01", 201}, {"System:Basic02", 202}},
         "Fx:Fire01",
         {201, 202}},
        {"unreadable first frame, the name's numbers follow",
         {{"System:Basic01", 201},
          {"System:Basic02", 202},
          {"Fx:Fire01", kUnreadable},
          {"Fx:Fire02", 2},
          {"Fx:Fire03", 3}},
         "Fx:Fire01",
         {201, 2, 3}},
        {"stand-in missing too", {}, "Fx:Fire01", {kBuiltIn}},
        {"stand-in unreadable, its numbers follow",
         {{"System:Basic01", kUnreadable}, {"System:Basic02", 202}},
         "Fx:Fire01",
         {kBuiltIn, 202}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageContentTree caseTree(c.name);
        WriteFiles(caseTree, c.files);
        ExpectFrames(LoadFrameSequence(c.request, false), c.markers);
    }
}

TEST_F(LoadingTest, RemapSwitchConvertsEveryFrameThroughItsOwnPalette) {
    // Each frame's file index 10 shows a different current colour.
    tree.WriteIndexed("Fx:Fire01", 2, 1, {10, 0}, ShiftedPalette(1));
    // With shift 2, index 10 shows colour 12, giving 243. Using the first frame's palette here
    // would give 244 instead.
    tree.WriteIndexed("Fx:Fire02", 2, 1, {10, 0}, ShiftedPalette(2));
    Bitmap* first = LoadFrameSequence("Fx:Fire01", true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->nextFrame, nullptr);
    EXPECT_EQ(Pixels(first)[0], CurrentValueOf(11));
    EXPECT_EQ(Pixels(first->nextFrame)[0], CurrentValueOf(12));

    // A second load from the files gives the stored 245 in both frames, whatever their palettes
    // say.
    Bitmap* plain = LoadFrameSequence("Fx:Fire01", false);
    EXPECT_EQ(Pixels(plain)[0], 255 - 10);
    EXPECT_EQ(Pixels(plain->nextFrame)[0], 255 - 10);
}

TEST_F(LoadingTest, TheStandInSequenceOfAMissingNameIsAlwaysRemapped) {
    tree.WriteIndexed("System:Basic01", 2, 1, {10, 0}, ShiftedPalette(3));
    Bitmap* bitmap = LoadFrameSequence("Fx:Nothing01", false);
    ASSERT_NE(bitmap, nullptr);
    // Index 10 shows colour 13 under shift 3, so remapping gives 242, where the stored value would
    // be 245.
    EXPECT_EQ(Pixels(bitmap)[0], CurrentValueOf(13));
    // LoadBitmap passes the caller's switch on to the stand-in.
    EXPECT_EQ(Pixels(LoadBitmap("Fx:Nothing01", false))[0], 255 - 10);
}

} // namespace

// Takes every free range of the arena, except one that holds exactly these blocks.
void FillArenaLeaving(const std::vector<int32_t>& blocks) {
    // Each block counts as its size rounded up to a multiple of 8, plus 8 more: 2 bytes take 8 + 8
    // = 16.
    int32_t room = 0;
    for (int32_t size : blocks)
        room += ((size + 7) & ~7) + 8;
    // Taken before the filling so that the room is one continuous range. The request is 8 less
    // than room because the block brings its own 8.
    void* kept = room > 0 ? AllocBlock(room - 8, kBlockNotCleared) : nullptr;
    // Sizes halve from 1 MiB down to 8, and each is repeated until it no longer fits, so the
    // smaller sizes fill what the larger ones leave.
    for (int32_t size = 1 << 20; size >= 8; size /= 2)
        while (ArenaCanPlace(size))
            AllocBlock(size, kBlockNotCleared);
    if (kept != nullptr)
        FreeBlock(kept);
}

// A level too big for the arena: images that cannot be held give way to the stand-in, and
// where not even a bitmap record fits nothing is made, but loading goes on.
TEST_F(LoadingTest, AFullArenaGivesTheStandInOrNothingInsteadOfStopping) {
    tree.WriteMarked("System:Basic01", 201);
    tree.WriteIndexed("Wall:Big", 32, 32, std::vector<uint8_t>(32 * 32, 7));
    const int32_t record = sizeof(Bitmap);
    struct Case {
        const char* name;
        std::vector<int32_t> room;
        int marker; // 0 for no image
    };
    const Case cases[] = {
        {"room for the stand-in only", {record, 2}, 201},
        {"room for a record without pixels", {record}, 0},
        {"no room at all", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateEngineContext(); // each case in an engine of its own
        InitMemory();
        FillArenaLeaving(c.room);
        Bitmap* bitmap = LoadBitmap("Wall:Big", false);
        if (c.marker == 0) {
            EXPECT_EQ(bitmap, nullptr);
            EXPECT_EQ(LoadFrameSequence("Wall:Big", false), nullptr);
        } else {
            ExpectFrames(bitmap, {c.marker});
        }
        EXPECT_EQ(LoadPalette("System:Basic01"), nullptr);
        EXPECT_EQ(CheckArena(), nullptr);
    }
}
