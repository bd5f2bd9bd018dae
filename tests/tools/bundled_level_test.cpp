// The level-author tool on the bundled level: check finds nothing to report, and the README's
// pictures are what render draws from the committed content now.
#include <gtest/gtest.h>

#include "png/png_file.h"
#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

TEST(BundledLevel, CheckReportsNoErrorsAndNoWarnings) {
    const ToolRun run = RunLevelTool({"check", QUARVELIN_CONTENT_SOURCE});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "0 errors, 0 warnings") << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(BundledLevel, ReadmePicturesAreTheToolsRenderOfTheLevel) {
    ScratchDirectory scratch;
    for (const char* ticks : {"0", "1", "90"}) {
        SCOPED_TRACE(ticks);
        const fs::path drawn = scratch.path / "drawn.png";
        const ToolRun run = RunLevelTool({"render", QUARVELIN_CONTENT_SOURCE, "--ticks", ticks,
                                          "--scale", "2", "--out", drawn.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        RgbImage now, committed;
        std::string error;
        ASSERT_TRUE(ReadPngFile(drawn.string(), &now, &error)) << error;
        const fs::path picture =
            fs::path(QUARVELIN_PICTURES_SOURCE) / (std::string("level01-tick") + ticks + ".png");
        ASSERT_TRUE(ReadPngFile(picture.string(), &committed, &error))
            << error << " (make pictures)";
        EXPECT_EQ(committed.width, 640);
        EXPECT_EQ(committed.height, 448);
        EXPECT_TRUE(committed.width == now.width && committed.height == now.height &&
                    committed.pixels == now.pixels)
            << picture << " differs from the tool's render: make pictures";
    }
}

} // namespace
