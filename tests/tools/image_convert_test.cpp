// pcx2png and png2pcx: colours as the program keeps them (5 bits a channel), the see-through
// value as alpha, round trips, and images the format or the program cannot take.
#include <gtest/gtest.h>

#include <array>

#include "pcx/pcx_writer.h"
#include "png/png_file.h"
#include "tool_run.h"

namespace {

// Channel values whose low three bits are 0 survive the program's 15-bit colours; the
// expected PNG value of such a channel v is (c << 3) | (c >> 2) with c = v >> 3.
uint8_t Shown(uint8_t v) {
    // Keeps the top five bits, then copies the highest two or three of them into the empty low
    // bits, so 0 stays 0 and 248 reaches 255. In between, 200 gives c = 25 and is shown as 206.
    const int c = v >> 3;
    return static_cast<uint8_t>((c << 3) | (c >> 2));
}

// Spreads the index over the channels: bits 0 to 2 to red, 3 to 5 to green, 6 and 7 to blue. Index
// 200 becomes (0, 32, 192). The steps of 32 and 64 outlast the cut to five bits, so no two entries
// merge and a colour leads back to one index.
std::array<uint8_t, 768> TestPalette() {
    std::array<uint8_t, 768> palette{};
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = static_cast<uint8_t>((i & 7) << 5);
        palette[3 * i + 1] = static_cast<uint8_t>(((i >> 3) & 7) << 5);
        palette[3 * i + 2] = static_cast<uint8_t>((i >> 6) << 6);
    }
    return palette;
}

// Google Test builds a new fixture for every test, so each has its own scratch member and the
// tests can reuse names such as in.pcx.
class ConvertTest : public ::testing::Test {
  protected:
    std::string File(const char* name) const { return (scratch.path / name).string(); }
    // ASSERT_TRUE needs a function that returns void, so a failed read is recorded with
    // EXPECT_TRUE here.
    static RgbImage ReadPng(const std::string& path) {
        RgbImage image;
        std::string error;
        EXPECT_TRUE(ReadPngFile(path, &image, &error)) << error;
        return image;
    }
    // Expects four bytes a pixel and checks no bounds. The pointer reaches into the image's own
    // storage, so the image must outlive it. In a 5-wide image, (2, 1) starts at byte (5 + 2) * 4
    // = 28.
    static const uint8_t* At(const RgbImage& image, int x, int y) {
        return &image.pixels[(size_t(y) * image.width + x) * 4];
    }
    ScratchDirectory scratch;
};

TEST_F(ConvertTest, AnIndexedImageIsShownThroughItsPaletteAndComesBackTheSame) {
    const std::array<uint8_t, 768> palette = TestPalette();
    // 5 x 3, every index different, so the corners differ and the image is opaque
    const uint8_t indices[15] = {1, 9, 64, 200, 17, 33, 3, 130, 77, 5, 250, 12, 99, 180, 7};
    WriteBytes(File("in.pcx"), EncodePcx8(5, 3, indices, palette.data()));
    ASSERT_EQ(RunLevelTool({"pcx2png", File("in.pcx"), File("out.png")}).status, 0);
    const RgbImage shown = ReadPng(File("out.png"));
    ASSERT_EQ(shown.width, 5);
    ASSERT_EQ(shown.height, 3);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        const uint8_t* pixel = At(shown, i % 5, i / 5);
        const uint8_t* colour = &palette[3 * indices[i]];
        EXPECT_EQ(pixel[0], Shown(colour[0]));
        EXPECT_EQ(pixel[1], Shown(colour[1]));
        EXPECT_EQ(pixel[2], Shown(colour[2]));
        EXPECT_EQ(pixel[3], 255);
    }

    // Back through the same palette, then shown again: the same picture.
    ASSERT_EQ(
        RunLevelTool({"png2pcx", File("out.png"), File("back.pcx"), "--palette", File("in.pcx")})
            .status,
        0);
    ASSERT_EQ(RunLevelTool({"pcx2png", File("back.pcx"), File("again.png")}).status, 0);
    // The PNG holds 33 where the palette file holds 32, so the way back has to find the entry
    // although the bytes differ. Comparing the two PNGs works because a shown value is shown as
    // itself: 33 >> 3 is 4 again.
    EXPECT_EQ(ReadPng(File("again.png")).pixels, shown.pixels);
}

TEST_F(ConvertTest, AColourImageComesBackTheSameWithoutAPalette) {
    // Four pixels in row order, every channel a multiple of 8 and both ends of the range, 0 and
    // 248, among them.
    const uint8_t rgb[2 * 2 * 3] = {248, 0, 8, 16, 24, 32, 0, 0, 0, 128, 136, 200};
    WriteBytes(File("in.pcx"), EncodePcx24(2, 2, rgb));
    ASSERT_EQ(RunLevelTool({"pcx2png", File("in.pcx"), File("out.png")}).status, 0);
    const RgbImage shown = ReadPng(File("out.png"));
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(At(shown, i % 2, i / 2)[k], Shown(rgb[3 * i + k])) << i << "," << k;
    ASSERT_EQ(RunLevelTool({"png2pcx", File("out.png"), File("back.pcx")}).status, 0);
    ASSERT_EQ(RunLevelTool({"pcx2png", File("back.pcx"), File("again.png")}).status, 0);
    EXPECT_EQ(ReadPng(File("again.png")).pixels, shown.pixels);
}

TEST_F(ConvertTest, TransparentCornerMakesTheCornersAndClearPixelsSeeThrough) {
    const std::array<uint8_t, 768> palette = TestPalette();
    // Only the palette of this file matters. Its single pixel borrows the palette's first byte,
    // which is 0, as its index.
    WriteBytes(File("palette.pcx"), EncodePcx8(1, 1, palette.data(), palette.data()));
    // 4 x 3 opaque black, but (1, 1) fully transparent.
    RgbImage image;
    image.width = 4;
    image.height = 3;
    image.channels = 4;
    image.pixels.assign(4 * 3 * 4, 0);
    // Pixel 5 is (1, 1) in rows of 4. Its colour is the same black as the rest, so only alpha
    // tells it apart.
    for (int i = 0; i < 12; ++i)
        image.pixels[4 * i + 3] = i == 5 ? 0 : 255;
    std::string error;
    ASSERT_TRUE(WritePngFile(File("in.png"), image, &error)) << error;

    // Both kinds of output must give the same alpha, so one set of expectations serves them.
    const struct {
        const char* name;
        std::vector<std::string> paletteArguments;
    } kinds[] = {{"indexed", {"--palette", File("palette.pcx")}}, {"24-bit", {}}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::vector<std::string> arguments = {"png2pcx", File("in.png"), File("out.pcx"),
                                              "--transparent-corner"};
        arguments.insert(arguments.end(), kind.paletteArguments.begin(),
                         kind.paletteArguments.end());
        ASSERT_EQ(RunLevelTool(arguments).status, 0);
        ASSERT_EQ(RunLevelTool({"pcx2png", File("out.pcx"), File("shown.png")}).status, 0);
        const RgbImage shown = ReadPng(File("shown.png"));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Five of the twelve pixels: the four corners, opaque in the input, and the clear
                // one. The other seven are black too and must stay opaque, so colour alone cannot
                // decide.
                const bool seeThrough =
                    (x == 1 && y == 1) || ((x == 0 || x == 3) && (y == 0 || y == 2));
                EXPECT_EQ(At(shown, x, y)[3], seeThrough ? 0 : 255) << x << "," << y;
            }
        }
    }
}

TEST_F(ConvertTest, ImagesTheFormatOrTheProgramCannotTakeAreRefusedWithTheReason) {
    const std::array<uint8_t, 768> palette = TestPalette();
    WriteBytes(File("palette.pcx"), EncodePcx8(1, 1, palette.data(), palette.data()));
    // Each size breaks the limit its reason names. 70000 is past a 16-bit header field, while
    // 40000 and 20000 fit one but need rows of 40,000 and 60,000 bytes. 1500 x 1400 has short rows
    // but 2,100,000 pixels, above the arena's 2,000,000 bytes.
    const struct {
        const char* name;
        int width;
        int height;
        bool indexed;
        const char* reason;
    } cases[] = {
        {"wider than a PCX header holds", 70000, 1, true, "too large for a PCX file"},
        {"indexed rows beyond 32,767 bytes", 40000, 1, true, "the program would refuse it"},
        {"colour rows beyond 32,767 bytes", 20000, 1, false, "the program would refuse it"},
        // refused before its pixels are decoded
        {"more pixels than the arena has bytes", 1500, 1400, true,
         "the program reads no image larger than its arena"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RgbImage image;
        image.width = c.width;
        image.height = c.height;
        image.channels = 3;
        image.pixels.assign(size_t(c.width) * c.height * 3, 100);
        std::string error;
        ASSERT_TRUE(WritePngFile(File("wide.png"), image, &error)) << error;
        std::vector<std::string> arguments = {"png2pcx", File("wide.png"), File("wide.pcx")};
        // With a palette a pixel takes one byte of a row, without one it takes three.
        if (c.indexed) {
            arguments.push_back("--palette");
            arguments.push_back(File("palette.pcx"));
        }
        const ToolRun run = RunLevelTool(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // A refusal must leave no output behind. The cases share this name, so a file from an
        // earlier one would show up here as well.
        EXPECT_FALSE(std::filesystem::exists(File("wide.pcx")));
    }

    // The mark in byte 0 and the single plane in byte 65 are valid, so the depth of 4 is what the
    // message has to name.
    std::string header(128 + 768, '\0');
    header[0] = 10;
    header[3] = 4; // bits per pixel
    header[65] = 1;
    WriteFile(File("bad.pcx"), header);
    const ToolRun refused = RunLevelTool({"pcx2png", File("bad.pcx"), File("bad.png")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("PCX file refused: bits per pixel is not 8"), std::string::npos)
        << refused.err;
}

// A colour the palette lacks is moved to its nearest colour and counted, or with --exact
// refused with its pixels, so that a layout's code never changes unseen.
TEST_F(ConvertTest, ColoursThePaletteLacksAreCountedOrRefused) {
    const std::array<uint8_t, 768> palette = TestPalette();
    WriteBytes(File("palette.pcx"), EncodePcx8(1, 1, palette.data(), palette.data()));
    // Palette colour 9 exactly, then twice a red the palette lacks (nearest: colour 14).
    RgbImage image;
    image.width = 3;
    image.height = 1;
    image.channels = 3;
    image.pixels = {32, 32, 0, 200, 30, 30, 200, 30, 30};
    std::string error;
    ASSERT_TRUE(WritePngFile(File("in.png"), image, &error)) << error;
    const struct {
        const char* name;
        bool exact;
        int status;
        std::vector<std::string> err;
    } cases[] = {
        {"moved and counted",
         false,
         0,
         {"quarvelin-level: warning: 2 pixels of 1 colour the palette does not hold moved to a "
          "nearest colour (--exact refuses them): rgb 200,30,30 in 2 pixels (the first at 1, "
          "0), now value 241",
          "quarvelin-level: wrote " + File("out.pcx") +
              ": 3 x 1 pixels, one plane of values in the palette of " + File("palette.pcx")}},
        {"refused with --exact",
         true,
         1,
         {"quarvelin-level: " + File("in.png") + " has 1 colour that the palette of " +
          File("palette.pcx") +
          " does not hold, so nothing is written: rgb 200,30,30 in 2 pixels (the first at 1, "
          "0)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(File("out.pcx"));
        std::vector<std::string> arguments = {"png2pcx", File("in.png"), File("out.pcx"),
                                              "--palette", File("palette.pcx")};
        if (c.exact)
            arguments.push_back("--exact");
        const ToolRun run = RunLevelTool(arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(Lines(run.err), c.err);
        EXPECT_EQ(std::filesystem::exists(File("out.pcx")), c.status == 0);
    }
    // A file that is no PNG says so, and nothing of the arena.
    WriteFile(File("text.png"), "just some words\n");
    const ToolRun text = RunLevelTool({"png2pcx", File("text.png"), File("out.pcx")});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.err,
              "quarvelin-level: cannot read " + File("text.png") + ": it is not a PNG file\n");
}

} // namespace
