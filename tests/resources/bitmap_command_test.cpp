// The NEWBITMAP command: chaining its images into one sequence, the render mode and shade
// offset applied to every frame, and its place among the start-up commands.
#include "commands/bitmap_command.h"
#include "commands/commands.h"

#include "commands/palette_command.h"
#include "deflang/keyword_table.h"
#include "deflang/statements.h"
#include "image_loading_fixture.h"

#include <cstring>

namespace {

// Runs NEWBITMAP blocks against small images written into a resource tree and inspects the chain
// of frames that comes out. Most tests hand the item text straight to the handler through
// RunBlock, which turns the handler's number back into a pointer to the first frame. Markers then
// walks that chain and translates its pixels into the numbers the images were written with. The
// last test goes the whole way through the statement loop and finds the bitmap again by its name.
class NewBitmapTest : public ImageLoadingTest {
  protected:
    void SetUp() override {
        ImageLoadingTest::SetUp();
        InitKeywordTable();
        RegisterBitmapCommand();
        tree.WriteMarked("Pic:A", 1);
        tree.WriteMarked("Pic:B", 2);
        tree.WriteMarked("Pic:C", 3);
        tree.WriteMarked("Fx:Fire01", 11);
        tree.WriteMarked("Fx:Fire02", 12);
        // All four corners alike: the corner test makes it TRANSPARENT.
        tree.WriteIndexed("Pic:Clear", 2, 2, {255, 255, 255, 255});
    }

    // Runs the handler on a block's items (the text behind its '{'); rest is what follows.
    static Bitmap* RunBlock(const char* items, const char** rest = nullptr) {
        // The handler moves this cursor as it reads, so its position afterwards shows exactly
        // where the block stopped being consumed.
        TextCursor cursor = items;
        int32_t result = NewBitmapHandler(cursor);
        if (rest != nullptr) {
            *rest = cursor;
        }
        // The result is an arena reference carried as a signed number, so it is converted back
        // before use; a block without images comes out as nullptr.
        return ArenaObject<Bitmap>(static_cast<uint32_t>(result));
    }

    static std::vector<int> Markers(const Bitmap* first) {
        std::vector<int> markers;
        for (const Bitmap* frame = first; frame != nullptr; frame = frame->nextFrame) {
            // Each forward link must be matched by the link back, so a chain joined in one
            // direction only fails here even if its markers are right.
            if (frame->nextFrame != nullptr) {
                EXPECT_EQ(frame->nextFrame->previousFrame, frame);
            }
            markers.push_back(
                BitmapWidth(frame) == 2 && BitmapHeight(frame) == 1 ? 255 - Pixels(frame)[0] : -1);
        }
        return markers;
    }
};

// FILENAMES takes the numbered run starting at its name, so Fx:Fire01 gives 11 and 12, while
// FILENAME takes that one image only. The order of the items is the order of the frames.
TEST_F(NewBitmapTest, ChainsItsImagesIntoOneSequence) {
    struct Case {
        const char* name;
        const char* items;
        std::vector<int> markers;
    };
    const Case cases[] = {
        {"three FILENAMEs", "FILENAME Pic:A\rFILENAME Pic:B\rFILENAME \"Pic:C\"\r}", {1, 2, 3}},
        {"a sequence keeps its frames when more follow",
         "FILENAMES Fx:Fire01\rFILENAME Pic:A\r}",
         {11, 12, 1}},
        {"images before a sequence",
         "FILENAME Pic:A FILENAMES Fx:Fire01 FILENAME Pic:B }",
         {1, 11, 12, 2}},
        {"a single FILENAME of a numbered name", "FILENAME Fx:Fire01 }", {11}},
        {"a missing image is the stand-in", "FILENAME Pic:None FILENAME Pic:A }", {-1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* first = RunBlock(c.items);
        ASSERT_NE(first, nullptr);
        // The handler has to return the head of the chain, not the frame it appended last.
        EXPECT_EQ(first->previousFrame, nullptr);
        EXPECT_EQ(Markers(first), c.markers);
    }
}

TEST_F(NewBitmapTest, RemapColorsAfterTheNameRemapsTheImage) {
    // Index 10 loads as 255 - 10 = 245 when left alone; remapped through a palette shifted by 4 it
    // must match the current value of 14.
    tree.WriteIndexed("Pic:Shifted", 2, 1, {10, 0}, ShiftedPalette(4));
    EXPECT_EQ(Pixels(RunBlock("FILENAME Pic:Shifted, REMAPCOLORS\r}"))[0], CurrentValueOf(14));
    // The option may be a plain number: 3 remaps and 2 does not, and the two differ only in the
    // lowest bit.
    EXPECT_EQ(Pixels(RunBlock("FILENAMES Pic:Shifted, 3\r}"))[0], CurrentValueOf(14));
    EXPECT_EQ(Pixels(RunBlock("FILENAME Pic:Shifted, 2\r}"))[0], 255 - 10);
    EXPECT_EQ(Pixels(RunBlock("FILENAME Pic:Shifted }"))[0], 255 - 10);
}

TEST_F(NewBitmapTest, RenderModeAndPaletteIndexReachEveryFrame) {
    struct Case {
        const char* name;
        const char* items;
        // Expected flags of the first and second frame. A mode without an opacity of its own takes
        // the first frame's, so the second, OPEQUE by itself, becomes TRANSPARENT under BLEND.
        uint16_t flags[2];
        // Offsets are limited to 0 through 32512, which is 127 * 256: 40000 becomes 32512 and -5
        // becomes 0. With no value, or 0, the default 2048 stays.
        uint16_t shadeOffset;
    };
    // The first frame is TRANSPARENT by the corner test, the second OPEQUE.
    const Case cases[] = {
        {"nothing given", "}", {TRANSPARENT, OPEQUE}, 2048},
        {"BLEND takes the first frame's TRANSPARENT",
         "RENDERMODE BLEND\r}",
         {BLEND | TRANSPARENT, BLEND | TRANSPARENT},
         2048},
        {"OPEQUE overrides the corner test", "RENDERMODE OPEQUE\r}", {OPEQUE, OPEQUE}, 2048},
        {"a combination", "RENDERMODE TRANSPARENT | FLIPH\r}", {258, 258}, 2048},
        {"RENDERMODE 0 changes nothing", "RENDERMODE 0\r}", {TRANSPARENT, OPEQUE}, 2048},
        {"PALLETEINDEX 0 changes nothing", "PALLETEINDEX 0\r}", {TRANSPARENT, OPEQUE}, 2048},
        {"a level of tint 0", "PALLETEINDEX 256 * 3\r}", {TRANSPARENT, OPEQUE}, 768},
        {"the last level of the last tint", "PALLETEINDEX 32512\r}", {TRANSPARENT, OPEQUE}, 32512},
        {"beyond the table", "PALLETEINDEX 40000\r}", {TRANSPARENT, OPEQUE}, 32512},
        {"negative", "PALLETEINDEX -5\r}", {TRANSPARENT, OPEQUE}, 0},
        {"both, last value counts",
         "RENDERMODE DARKEN\rPALLETEINDEX 512\rRENDERMODE LIGHTEN\r}",
         {LIGHTEN | TRANSPARENT, LIGHTEN | TRANSPARENT},
         512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string items = std::string("FILENAME Pic:Clear\rFILENAME Pic:A\r") + c.items;
        Bitmap* first = RunBlock(items.c_str());
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->nextFrame, nullptr);
        EXPECT_EQ(first->renderFlags, c.flags[0]);
        EXPECT_EQ(first->nextFrame->renderFlags, c.flags[1]);
        EXPECT_EQ(first->shadeOffset, c.shadeOffset);
        EXPECT_EQ(first->nextFrame->shadeOffset, c.shadeOffset);
    }
}

// A closing brace is consumed, and so is a known keyword that belongs to another command, which
// leaves " Pic:A }" behind CUBESIDE.
TEST_F(NewBitmapTest, WithoutImagesGivesNothingAndEndsAtTheFirstOtherKeyword) {
    struct Case {
        const char* name;
        const char* items;
        const char* rest;
    };
    const Case cases[] = {
        {"empty block", "}\rNEXT", "\rNEXT"},
        {"settings only", "RENDERMODE BLEND\rPALLETEINDEX 256\r} NEXT", " NEXT"},
        {"another command's item", "CUBESIDE Pic:A }", " Pic:A }"},
        // An unknown word is no keyword: it stays for the statement loop.
        {"unknown word", "COLOUR 3 }", "COLOUR 3 }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* rest = nullptr;
        EXPECT_EQ(RunBlock(c.items, &rest), nullptr);
        EXPECT_STREQ(rest, c.rest);
    }
}

TEST_F(NewBitmapTest, StatementNamesTheFirstFrame) {
    // The table is set up afresh, then both commands are registered, before entries 70 and 71 are
    // checked.
    InitKeywordTable();
    RegisterBitmapCommand();
    RegisterPaletteCommand();
    EXPECT_STREQ(KeywordEntry(70)->name, "NEWBITMAP");
    EXPECT_EQ(KeywordHandler(70), &NewBitmapHandler);
    EXPECT_STREQ(KeywordEntry(71)->name, "NEWPALETTE");

    const char* text = "NEWBITMAP Flames {\rFILENAMES Fx:Fire01\rRENDERMODE BLEND\r}\r";
    TextCursor cursor = text;
    RunStatements(cursor);
    TextCursor name = "Flames";
    // The lookup must succeed first, because LastKeywordValue is read as the result of that
    // lookup.
    ASSERT_NE(LookupKeyword(name), 0);
    auto* first = ArenaObject<Bitmap>(static_cast<uint32_t>(LastKeywordValue()));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Markers(first), (std::vector<int>{11, 12}));
    EXPECT_EQ(first->nextFrame->renderFlags, BLEND | OPEQUE);
}

} // namespace
