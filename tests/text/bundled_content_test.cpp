// The bundled content tree: the committed content/ is exactly what the generator writes, its
// font sheets give the fonts the program expects, and its level prints a greeting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "color/colour_settings.h"
#include "color/shade_table.h"
#include "deflang/definition_state.h"
#include "deflang/keyword_table.h"
#include "deflang/statements.h"
#include "memory/memory.h"
#include "pixels/pixel_state.h"
#include "platform/content_files.h"
#include "resources/blit.h"
#include "resources/image_loading.h"
#include "text/draw_text.h"
#include "text/print_text_hooks.h"
#include "text/text_state.h"

namespace fs = std::filesystem;

namespace {

// A 16-bit pixel with all fifteen colour bits set, so each five-bit channel is at its maximum.
constexpr uint16_t kWhite = 0x7FFF;

// Every file under the directory, by its path relative to it, with its bytes.
std::map<std::string, std::string> FilesUnder(const fs::path& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        if (entry.is_regular_file()) {
            std::ifstream file(entry.path(), std::ios::binary);
            // Keys are relative and use forward slashes, so the same file gets the same key
            // whichever root it was found under.
            files[fs::relative(entry.path(), directory).generic_string()] =
                std::string(std::istreambuf_iterator<char>(file), {});
        }
    }
    return files;
}

TEST(BundledContent, CommittedTreeIsWhatTheGeneratorWrites) {
    const fs::path out = fs::temp_directory_path() /
                         ("quarvelin_text_generated_content_" + std::to_string(getpid()));
    // Files left in this directory would be counted as the generator's output, so it must not
    // exist before the run.
    fs::remove_all(out);
    // Both paths are quoted because the command goes through a shell, which would split a path at
    // its spaces.
    const std::string command =
        std::string("\"") + QUARVELIN_CONTENTGEN + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const auto generated = FilesUnder(out);
    const auto committed = FilesUnder(QUARVELIN_CONTENT_SOURCE);
    // Both trees are already held in memory, so the directory can go before the checks, and a
    // failing one leaves nothing behind.
    fs::remove_all(out);
    EXPECT_EQ(generated.count("QUARVLIN/RSRC/DEF/Level01.DEF"), 1u);
    EXPECT_EQ(generated.count("QUARVLIN/RSRC/PCX/Level01/Layout.PCX"), 1u);
    for (const auto& [path, bytes] : generated) {
        SCOPED_TRACE(path);
        // This has to stop the test, because at() below throws for a path that is not in the map.
        ASSERT_EQ(committed.count(path), 1u) << "regenerate content/";
        EXPECT_TRUE(committed.at(path) == bytes) << "regenerate content/";
    }
    // The loop shows only that each generated path is also committed. Equal counts then rule out
    // extra committed files.
    EXPECT_EQ(committed.size(), generated.size())
        << "content/ holds files the generator does not write";
}

class BundledFontsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitMemory();
        SetContentDirectory(QUARVELIN_CONTENT_SOURCE);
        InitColourTables();
        InitFonts();
        Rect bounds;
        RectSet(&bounds, 0, 0, 320, 32);
        target = CreateBitmap(&bounds, 16);
        FillBitmap(target, 0);
    }
    void TearDown() override {
        SetPrintHooks(PrintHooks{});
        Definitions().PrintPosition = Point2{};
        SetContentDirectory("");
    }

    // Pixels that are not black, and whether all of them are white.
    int InkPixels(bool* allWhite) const {
        // With no ink at all the white flag stays true, so it means something only next to a check
        // of the returned count.
        int ink = 0;
        *allWhite = true;
        const auto* pixels = reinterpret_cast<const uint16_t*>(BitmapPixels(target));
        // The bitmap is read as one unbroken run, which relies on a row taking exactly 320 * 2 =
        // 640 bytes.
        for (int i = 0; i < 320 * 32; ++i) {
            if (pixels[i] != 0) {
                ++ink;
                *allWhite = *allWhite && pixels[i] == kWhite;
            }
        }
        return ink;
    }

    // Returns a copy, so a picture can be kept while the target is cleared and drawn again.
    std::vector<uint16_t> Pixels() const {
        const auto* pixels = reinterpret_cast<const uint16_t*>(BitmapPixels(target));
        return std::vector<uint16_t>(pixels, pixels + 320 * 32);
    }

    Bitmap* target = nullptr;
};

TEST_F(BundledFontsTest, FontsCoverTheirCodesInEightByEightCells) {
    ASSERT_NE(Text().DefaultFont, nullptr);
    ASSERT_NE(Text().TinyFont, nullptr);
    EXPECT_EQ(Text().DefaultFont->firstCode, 32);
    EXPECT_EQ(Text().DefaultFont->lastCode, 127);
    EXPECT_EQ(Text().TinyFont->firstCode, 0);
    EXPECT_EQ(Text().TinyFont->lastCode, 127);
    for (const Font* font : {Text().DefaultFont, Text().TinyFont}) {
        EXPECT_EQ(font->glyphsPerRow, 16);
        EXPECT_EQ(font->cellWidth, 8);
        EXPECT_EQ(font->cellHeight, 8);
    }
}

TEST_F(BundledFontsTest, EveryPrintableCharacterOfTheMainFontShowsWhiteInk) {
    bool allWhite = false;
    // The space, code 32, is left out here because it must show no ink, which is checked after the
    // loop.
    for (int code = 33; code <= 126; ++code) {
        SCOPED_TRACE(code);
        FillBitmap(target, 0);
        Point2 pen{8 * kFixedOne, 8 * kFixedOne};
        DrawChar(nullptr, static_cast<int16_t>(code), target, &pen);
        EXPECT_GT(InkPixels(&allWhite), 0);
        EXPECT_TRUE(allWhite);
    }
    FillBitmap(target, 0);
    Point2 pen{};
    DrawText(nullptr, " ", target, &pen);
    EXPECT_EQ(InkPixels(&allWhite), 0);
}

TEST_F(BundledFontsTest, CodesOutsideTheMainFontAdvanceByOneCell) {
    Point2 pen{};
    // None of the five bytes has a cell in a font for 32 to 127: two lie below it, and those from
    // 128 up count as negative codes. The pen still moves 5 * 8 = 40 pixels.
    DrawText(nullptr, "\x01\x1F\x80\xC8\xFF", target, &pen);
    bool allWhite = false;
    EXPECT_EQ(InkPixels(&allWhite), 0);
    EXPECT_EQ(pen.x, 40 * kFixedOne);
}

TEST_F(BundledFontsTest, NumberDrawsItsDigitsAndAdvancesByThirtyTwo) {
    Point2 pen{};
    DrawNumber(nullptr, 1234, target, &pen);
    EXPECT_EQ(pen.x, 32 * kFixedOne);
    // Kept before the target is cleared, as the reference for the same digits drawn one at a time.
    const std::vector<uint16_t> number = Pixels();

    FillBitmap(target, 0);
    pen = Point2{};
    for (char digit : {'1', '2', '3', '4'}) {
        DrawChar(nullptr, digit, target, &pen);
    }
    EXPECT_EQ(Pixels(), number);
    bool allWhite = false;
    // Two empty pictures would also be equal, so this makes sure that something was drawn.
    EXPECT_GT(InkPixels(&allWhite), 0);
}

// A stand-in whose corners matched would turn transparent and hide what it stands for.
TEST_F(BundledFontsTest, StandInImageIsDrawnOpaque) {
    Bitmap* standIn = LoadBitmap(kStandInImageName, true);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(BitmapWidth(standIn), 32);
    EXPECT_EQ(BitmapHeight(standIn), 32);
    EXPECT_EQ(standIn->renderFlags, OPEQUE);
}

TEST_F(BundledFontsTest, LevelGreetingIsWhiteAndFitsTheScreen) {
    InitKeywordTable();
    PrintHooks hooks;
    AddPrintTextHooks(&hooks, &target);
    SetPrintHooks(hooks);
    Definitions().PrintPosition = Point2{};
    RunDefinitionFile("Level01");

    bool allWhite = false;
    EXPECT_GT(InkPixels(&allWhite), 100);
    EXPECT_TRUE(allWhite);
    // Each line starts ten pixels below the one before; the last one ends above the bottom.
    EXPECT_GT(Definitions().PrintPosition.y, 100 * kFixedOne);
    EXPECT_LE(Definitions().PrintPosition.y + 8 * kFixedOne, 224 * kFixedOne);
    EXPECT_LE(Definitions().PrintPosition.x, 320 * kFixedOne) << "the line must fit the screen";
}

} // namespace
