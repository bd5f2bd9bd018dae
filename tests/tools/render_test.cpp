// quarvelin-level render: the picture after N frame ticks, worked out from the fixture. The
// level's backdrop is a two-frame sequence of 160 x 112 colour images, drawn doubled over
// the whole 320 x 224 view and moved on one frame every tick; no cube type is defined, so
// nothing stands in front of it.
#include <gtest/gtest.h>

#include "pcx/pcx_writer.h"
#include "resources/png_file.h"
#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBackWidth = 160;
constexpr int kBackHeight = 112;

struct Rgb {
    uint8_t r, g, b;
};

// Quadrants of four colours (so the corners differ and the image is opaque). Channel values
// with the low three bits 0 keep their value in the program's 15-bit colours.
Rgb QuadrantColour(int frame, int x, int y) {
    const int quadrant = (x >= kBackWidth / 2) + 2 * (y >= kBackHeight / 2);
    const Rgb colours[2][4] = {{{248, 0, 0}, {0, 248, 0}, {0, 0, 248}, {248, 248, 248}},
                               {{8, 16, 24}, {128, 64, 32}, {200, 120, 80}, {0, 0, 8}}};
    return colours[frame][quadrant];
}

uint8_t Shown(uint8_t v) {
    const int c = v >> 3;
    return static_cast<uint8_t>((c << 3) | (c >> 2));
}

std::vector<uint8_t> BackdropFrame(int frame) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < kBackHeight; ++y) {
        for (int x = 0; x < kBackWidth; ++x) {
            const Rgb c = QuadrantColour(frame, x, y);
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    }
    return EncodePcx24(kBackWidth, kBackHeight, rgb.data());
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content = scratch.path / "level";
        ASSERT_EQ(RunLevelTool({"new", content.string()}).status, 0);
        WriteBytes(Resource(content, "PCX/Sky/Back1.PCX"), BackdropFrame(0));
        WriteBytes(Resource(content, "PCX/Sky/Back2.PCX"), BackdropFrame(1));
        WriteFile(Resource(content, "DEF/Level01.DEF"), "NEWTEXTURE Sky {\r\n"
                                                        "    FILENAMES \"Sky:Back1\"\r\n"
                                                        "}\r\n"
                                                        "NEWCAMERA {\r\n"
                                                        "    BACKDROPTEXTURE Sky\r\n"
                                                        "}\r\n");
    }
    RgbImage Render(int ticks, int scale) {
        const std::string out = (scratch.path / "frame.png").string();
        const ToolRun run =
            RunLevelTool({"render", content.string(), "--ticks", std::to_string(ticks), "--scale",
                          std::to_string(scale), "--out", out});
        EXPECT_EQ(run.status, 0) << run.err;
        RgbImage image;
        std::string error;
        EXPECT_TRUE(ReadPngFile(out, &image, &error)) << error;
        return image;
    }
    ScratchDirectory scratch;
    fs::path content;
};

TEST_F(RenderTest, EachTickShowsTheNextBackdropFrameDoubledAndScaledByWholePixels) {
    const struct {
        int ticks;
        int scale;
        int frame;
    } cases[] = {{1, 1, 1}, {2, 1, 0}, {3, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("ticks " + std::to_string(c.ticks) + ", scale " + std::to_string(c.scale));
        const RgbImage image = Render(c.ticks, c.scale);
        ASSERT_EQ(image.width, 320 * c.scale);
        ASSERT_EQ(image.height, 224 * c.scale);
        int wrong = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // screen pixel (x / scale), backdrop pixel half of that
                const Rgb c0 = QuadrantColour(c.frame, x / c.scale / 2, y / c.scale / 2);
                const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
                wrong += p[0] != Shown(c0.r) || p[1] != Shown(c0.g) || p[2] != Shown(c0.b);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
