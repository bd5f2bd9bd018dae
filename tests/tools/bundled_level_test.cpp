// The level-author tool on the bundled level: check finds nothing to report, and the README's
// pictures and animation are what render draws from the committed content now.
#include <gtest/gtest.h>

#include "png/png_file.h"
#include "tool_run.h"
#include "webp_frames.h"

namespace fs = std::filesystem;

namespace {

TEST(BundledLevel, CheckReportsNoErrorsAndNoWarnings) {
    const ToolRun run = RunLevelTool({"check", QUARVELIN_CONTENT_SOURCE});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    // The summary must match word for word, so a single warning fails the test whatever the exit
    // status.
    EXPECT_EQ(lines.front(), "0 errors, 0 warnings") << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(BundledLevel, ReadmePicturesAreTheToolsRenderOfTheLevel) {
    ScratchDirectory scratch;
    // Kept as text because each value is both the tool's argument and part of the picture's name,
    // as in level01-tick90.png.
    for (const char* ticks : {"0", "1", "90"}) {
        SCOPED_TRACE(ticks);
        const fs::path drawn = scratch.path / "drawn.png";
        const ToolRun run = RunLevelTool({"render", QUARVELIN_CONTENT_SOURCE, "--ticks", ticks,
                                          "--scale", "2", "--out", drawn.string()});
        // Each pass draws to the same file, so a failed run must stop here before the previous
        // picture is read as the new one.
        ASSERT_EQ(run.status, 0) << run.err;
        RgbImage now, committed;
        std::string error;
        ASSERT_TRUE(ReadPngFile(drawn.string(), &now, &error)) << error;
        const fs::path picture =
            fs::path(QUARVELIN_PICTURES_SOURCE) / (std::string("level01-tick") + ticks + ".png");
        ASSERT_TRUE(ReadPngFile(picture.string(), &committed, &error))
            << error << " (make pictures)";
        // A screen of 320 x 224 at scale 2.
        EXPECT_EQ(committed.width, 640);
        EXPECT_EQ(committed.height, 448);
        // The decoded pixels are compared, not the file bytes, so a different PNG compression does
        // not matter.
        EXPECT_TRUE(committed.width == now.width && committed.height == now.height &&
                    committed.pixels == now.pixels)
            << picture << " differs from the tool's render: make pictures";
    }
}

// As make pictures draws it: the bundled flight's first 300 ticks, every 4th.
TEST(BundledLevel, ReadmeAnimationIsTheToolsRenderOfTheBundledFlight) {
    ScratchDirectory scratch;
    const fs::path drawn = scratch.path / "drawn.webp";
    const std::string flight =
        (fs::path(QUARVELIN_CONTENT_SOURCE) / "flights" / "Level01-sights.flight").string();
    const ToolRun run =
        RunLevelTool({"render", QUARVELIN_CONTENT_SOURCE, "--flight", flight, "--ticks", "300",
                      "--every", "4", "--animation", drawn.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const DecodedAnimation now = DecodeAnimation(drawn);
    const DecodedAnimation committed =
        DecodeAnimation(fs::path(QUARVELIN_PICTURES_SOURCE) / "level01-sights.webp");
    EXPECT_EQ(committed.width, 320);
    EXPECT_EQ(committed.height, 224);
    ASSERT_EQ(committed.frames.size(), 75u) << "make pictures";
    ASSERT_EQ(now.frames.size(), committed.frames.size());
    for (size_t i = 0; i < now.frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(now.frames[i].timestampMs, committed.frames[i].timestampMs);
        EXPECT_TRUE(now.frames[i].rgba == committed.frames[i].rgba)
            << "level01-sights.webp differs from the tool's render: make pictures";
    }
}

} // namespace
