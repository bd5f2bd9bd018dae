// quarvelin-level render: the picture after N frame ticks, worked out from the fixture. The
// level's backdrop is a two-frame sequence of 160 x 112 colour images, drawn doubled over
// the whole 320 x 224 view and moved on one frame every tick; no cube type is defined, so
// nothing stands in front of it.
#include <gtest/gtest.h>

#include <algorithm>

#include "contentgen/system_palette.h"
#include "pcx/pcx_writer.h"
#include "png/png_file.h"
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

namespace {

TEST(BenchTest, TheTimeDemoReportsRatesTheSplitAndTheArenaAsJson) {
    ScratchDirectory scratch;
    const std::string content = (scratch.path / "level").string();
    ASSERT_EQ(RunLevelTool({"new", content}).status, 0);
    const ToolRun run =
        RunLevelTool({"bench", content, "--frames", "5", "--rounds", "3", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(Lines(run.out).size(), 1u) << run.out;
    for (const char* key :
         {"\"level\": \"Level01\"", "\"frames\": 5", "\"rounds\": 3",
          "\"fps_median\": ", "\"traversal_share\": ", "\"faces_per_frame\": ",
          "\"pixels_written_per_frame\": ", "\"source_row_steps_per_frame\": ",
          "\"ns_per_written_pixel\": ", "\"floor_ns_per_pixel\": ", "\"arena_capacity\": 2000000"})
        EXPECT_NE(run.out.find(key), std::string::npos) << key << "\n" << run.out;
    // The room in front of the camera is drawn: faces are made every frame.
    EXPECT_EQ(run.out.find("\"faces_per_frame\": 0.0"), std::string::npos) << run.out;
}

} // namespace

namespace {

// One cube face straight ahead. The camera starts half a cell inside cell (1, 1, 0), one
// cell above and one in front of the start code at (1, 0, 1); cube type 1 (the start code)
// defines nothing, so it draws nothing. A cube of type 2 stands at (1, 1, 2): only its
// front face, at depth 1.5 and reaching half a cell to each side of the camera, faces the
// camera. With the focal length 40 (a 320-pixel view shifted right by 3) the face is
// 40 / 1.5 = 26.7 pixels wide, centred on column 160, drawn unshaded in the nearest layer.
// Everything else is the cleared view: black.
constexpr uint8_t kFaceValue = CubeValue(5, 0, 0);

std::vector<uint8_t> LayoutSheet() {
    // Tiles of 4 x 4 cells in a one-pixel frame, for y = 0 and y = 1.
    constexpr int kWidth = 12, kHeight = 6;
    std::vector<uint8_t> values(kWidth * kHeight, 0);
    for (int tile = 0; tile < 2; ++tile)
        for (int i = 1; i <= 4; ++i) {
            values[tile * 6 + i] = 255;          // the frame's first row marks the width
            values[i * kWidth + tile * 6] = 255; // and its first column the depth
        }
    auto cell = [&](int x, int y, int z) -> uint8_t& {
        return values[(4 - z) * kWidth + y * 6 + 1 + x];
    };
    cell(1, 0, 1) = 1;
    cell(1, 1, 2) = 2;
    std::vector<uint8_t> indices;
    for (uint8_t v : values)
        indices.push_back(FileIndexOf(v));
    const FilePaletteBytes palette = SystemPalette();
    return EncodePcx8(kWidth, kHeight, indices.data(), palette.data());
}

std::vector<uint8_t> FaceTexture() {
    // One colour but for a corner texel, so the corners differ and the image is opaque.
    std::vector<uint8_t> indices(32 * 32, FileIndexOf(kFaceValue));
    indices.back() = FileIndexOf(kWhite);
    const FilePaletteBytes palette = SystemPalette();
    return EncodePcx8(32, 32, indices.data(), palette.data());
}

// Where the face landed: the bounding box of every pixel that is not black, and how many of
// them have the face's colour.
struct FaceBox {
    int left = 320, right = -1, top = 224, bottom = -1;
    int facePixels = 0, otherPixels = 0;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

class RenderFaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content = scratch.path / "level";
        ASSERT_EQ(RunLevelTool({"new", content.string()}).status, 0);
        WriteBytes(Resource(content, "PCX/Room/Layout.PCX"), LayoutSheet());
        WriteBytes(Resource(content, "PCX/Room/Plain.PCX"), FaceTexture());
        std::string level = "NEWTEXTURE Plain {\r\n    FILENAME \"Room:Plain\"\r\n}\r\n"
                            "NEWCUBETYPE Start {\r\n}\r\nNEWCUBETYPE Block {\r\n";
        for (const char* side : {"BACK", "TOP", "RIGHT", "BOTTOM", "LEFT", "FRONT"})
            level += std::string("    CUBESIDE Plain, ") + side + "\r\n";
        level += "}\r\nNEWWORLDLAYOUT {\r\n    FILENAME \"Room:Layout\"\r\n}\r\n";
        WriteFile(Resource(content, "DEF/Level01.DEF"), level);
        const ToolRun check = RunLevelTool({"check", content.string()});
        ASSERT_EQ(check.status, 0) << check.out;
    }
    FaceBox Render(std::vector<std::string> options) {
        const std::string out = (scratch.path / "face.png").string();
        std::vector<std::string> arguments = {"render", content.string(), "--out", out};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ToolRun run = RunLevelTool(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        RgbImage image;
        std::string error;
        EXPECT_TRUE(ReadPngFile(out, &image, &error)) << error;
        const FilePaletteBytes palette = SystemPalette();
        const uint8_t* face = &palette[3 * FileIndexOf(kFaceValue)];
        FaceBox box;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
                if (p[0] == 0 && p[1] == 0 && p[2] == 0)
                    continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                const bool isFace =
                    p[0] == Shown(face[0]) && p[1] == Shown(face[1]) && p[2] == Shown(face[2]);
                (isFace ? box.facePixels : box.otherPixels) += 1;
            }
        }
        return box;
    }
    ScratchDirectory scratch;
    fs::path content;
};

TEST_F(RenderFaceTest, AFaceStraightAheadIsAnUnshadedRectangleCentredInTheView) {
    const FaceBox box = Render({});
    ASSERT_GE(box.right, box.left) << "nothing drawn";
    // The edges lie at 160 -/+ 13.3: whichever way an edge is rounded to whole pixels, the
    // face is symmetric about the view's centre to within a pixel.
    EXPECT_LE(std::abs(box.left + box.right - 319), 1) << box.left << " to " << box.right;
    EXPECT_GE(box.Width(), 26);
    EXPECT_LE(box.Width(), 28);
    EXPECT_GE(box.Height(), 26) << box.top << " to " << box.bottom;
    EXPECT_LE(box.Height(), 28) << box.top << " to " << box.bottom;
    // The bounding box is filled: the face's own colour, but for the corner texel's pixel or
    // so (a 32-texel side spread over 27 pixels).
    EXPECT_LE(box.otherPixels, 2);
    EXPECT_EQ(box.facePixels + box.otherPixels, box.Width() * box.Height());
}

// bench counts each pixel a frame writes: the cleared view once, then the face over it.
TEST_F(RenderFaceTest, BenchCountsTheClearedViewAndTheFaceOverIt) {
    const FaceBox box = Render({});
    ASSERT_GE(box.right, box.left) << "nothing drawn";
    const ToolRun run =
        RunLevelTool({"bench", content.string(), "--frames", "2", "--rounds", "1", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string key = "\"pixels_written_per_frame\": ";
    const size_t at = run.out.find(key);
    ASSERT_NE(at, std::string::npos) << run.out;
    EXPECT_EQ(std::stol(run.out.substr(at + key.size())), 320 * 224 + box.Width() * box.Height())
        << run.out;
}

// A held offset of 16 client pixels moves the camera 1/16 of a cell a tick (offsets are
// rounded down to 16, so -1 moves and 15 does not): right for DX, ahead for -DY, and down for
// DY with the left button held; backing off stops where the depth reaches 0. The face, one
// cell square at depth d, spans 40 / d pixels, and moves across the view by 40 / d pixels
// for every cell the camera moves. The camera stays within the face's cell, so no side of the
// cube shows.
TEST_F(RenderFaceTest, AHeldOffsetMovesTheCameraByItsSixteenthsOfACellATick) {
    const FaceBox rest = Render({});
    ASSERT_GE(rest.right, rest.left) << "nothing drawn";
    const double restX = (rest.left + rest.right) / 2.0;
    const double restY = (rest.top + rest.bottom) / 2.0;
    const struct {
        const char* name;
        const char* offset;
        bool leftButton;
        int ticks;
        double right, up, ahead; // the camera's move in cells
    } cases[] = {
        {"the still zone", "15,15", false, 8, 0, 0, 0},
        {"ahead", "0,-16", false, 8, 0, 0, 0.5},
        {"ahead, one pixel is a step", "0,-1", false, 8, 0, 0, 0.5},
        {"right", "16,0", false, 8, 0.5, 0, 0},
        {"left", "-1,0", false, 4, -0.25, 0, 0},
        {"back to the depth of 0", "0,17", false, 8, 0, 0, -0.5},
        {"back, held at the depth of 0", "0,32", false, 16, 0, 0, -0.5},
        {"down with the left button", "0,16", true, 8, 0, -0.5, 0},
        {"up and right with the left button", "16,-32", true, 4, 0.25, 0.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> options = {"--mouse-offset", c.offset, "--ticks",
                                            std::to_string(c.ticks)};
        if (c.leftButton)
            options.push_back("--left-button");
        const FaceBox box = Render(options);
        ASSERT_GE(box.right, box.left) << "nothing drawn";
        const double depth = 1.5 - c.ahead;
        const double cell = 40 / depth; // pixels
        EXPECT_NEAR(box.Width(), cell, 1.5);
        EXPECT_NEAR(box.Height(), cell, 1.5);
        EXPECT_NEAR((box.left + box.right) / 2.0, restX - c.right * cell, 1.0);
        EXPECT_NEAR((box.top + box.bottom) / 2.0, restY + c.up * cell, 1.0);
        EXPECT_LE(box.otherPixels, 3);
    }
}

} // namespace
