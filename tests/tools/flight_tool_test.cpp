// quarvelin-level render and bench on a flight: the animation holds exactly the pictures
// --every writes, --ticks keeps a flight's first ticks, a flight of one held run draws what the
// held options draw, a malformed flight is refused at its line before anything is drawn, and bench
// times a flight.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "png/png_file.h"
#include "tool_run.h"
#include "webp_frames.h"

namespace fs = std::filesystem;

namespace {

const std::string kContent = QUARVELIN_CONTENT_SOURCE;

// A short tour of the bundled level: ahead and left, down with the left button, a reset of
// the camera, and a moment at rest while the marbles and the beetle move.
constexpr const char* kShortFlight = "quarvelin-flight 1\n"
                                     "level Level01\n"
                                     "ticks 25\n"
                                     "6 -40 -20 -\n"
                                     "5 0 30 L\n"
                                     "4 20 0 R\n"
                                     "10 0 0 -\n"
                                     "end quit\n";

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<uint8_t> PngPixels(const fs::path& path) {
    RgbImage image;
    std::string error;
    EXPECT_TRUE(ReadPngFile(path.string(), &image, &error)) << error;
    EXPECT_EQ(image.channels, 4);
    return image.pixels;
}

class FlightToolTest : public ::testing::Test {
  protected:
    fs::path WriteFlight(const std::string& name, const std::string& text) {
        const fs::path path = scratch.path / name;
        WriteFile(path, text);
        return path;
    }
    ScratchDirectory scratch;
};

TEST_F(FlightToolTest, TheAnimationHoldsExactlyThePicturesOfEveryKthTick) {
    const fs::path flight = WriteFlight("short.flight", kShortFlight);
    const struct {
        int every;
        int scale;
        int fps;
    } cases[] = {{1, 1, 60}, {3, 2, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE("every " + std::to_string(c.every) + ", scale " + std::to_string(c.scale));
        const fs::path frames = scratch.path / ("frames" + std::to_string(c.every));
        const fs::path animation = scratch.path / ("flight" + std::to_string(c.every) + ".webp");
        const ToolRun run = RunLevelTool(
            {"render", kContent, "--flight", flight.string(), "--every", std::to_string(c.every),
             "--scale", std::to_string(c.scale), "--fps", std::to_string(c.fps), "--out-dir",
             frames.string(), "--animation", animation.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        const DecodedAnimation read = DecodeAnimation(animation);
        const std::vector<DecodedFrame>& decoded = read.frames;
        EXPECT_EQ(read.width, 320 * c.scale);
        EXPECT_EQ(read.height, 224 * c.scale);
        const int count = 25 / c.every;
        ASSERT_EQ(decoded.size(), size_t(count));
        ASSERT_EQ(std::distance(fs::directory_iterator(frames), fs::directory_iterator()), count);
        for (int i = 0; i < count; ++i) {
            const int tick = (i + 1) * c.every;
            SCOPED_TRACE("tick " + std::to_string(tick));
            char name[32];
            std::snprintf(name, sizeof name, "tick%07d.png", tick);
            EXPECT_TRUE(decoded[i].rgba == PngPixels(frames / name));
            // Each frame lasts its ticks at the pace asked, in whole milliseconds.
            EXPECT_NEAR(decoded[i].timestampMs, 1000.0 * tick / c.fps, 0.5);
        }
    }
    // The frames move: the camera flies and the actors step.
    const std::vector<DecodedFrame> every = DecodeAnimation(scratch.path / "flight1.webp").frames;
    ASSERT_EQ(every.size(), 25u);
    EXPECT_FALSE(every[0].rgba == every[5].rgba);
    EXPECT_FALSE(every[20].rgba == every[24].rgba);
    // --ticks keeps the flight's first ticks: the one run cut in two ends on tick 8's picture,
    // and a count beyond the flight's 25 ticks changes nothing.
    for (const auto& [ticks, picture] :
         {std::pair{"8", "tick0000008.png"}, std::pair{"1000", "tick0000025.png"}}) {
        SCOPED_TRACE(ticks);
        const fs::path first = scratch.path / "first.png";
        const ToolRun run = RunLevelTool({"render", kContent, "--flight", flight.string(),
                                          "--ticks", ticks, "--out", first.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(PngPixels(first) == PngPixels(scratch.path / "frames1" / picture));
    }
}

TEST_F(FlightToolTest, AFlightOfOneHeldRunDrawsWhatTheHeldOptionsDraw) {
    const fs::path flight = WriteFlight("held.flight", "quarvelin-flight 1\nlevel Level01\n"
                                                       "ticks 40\n40 -23 41 L\nend quit\n");
    const fs::path fromFlight = scratch.path / "flight.png";
    const fs::path fromOptions = scratch.path / "options.png";
    ASSERT_EQ(RunLevelTool(
                  {"render", kContent, "--flight", flight.string(), "--out", fromFlight.string()})
                  .status,
              0);
    ASSERT_EQ(RunLevelTool({"render", kContent, "--ticks", "40", "--mouse-offset", "-23,41",
                            "--left-button", "--out", fromOptions.string()})
                  .status,
              0);
    EXPECT_TRUE(ReadBytes(fromFlight) == ReadBytes(fromOptions));
}

TEST_F(FlightToolTest, AMalformedFlightIsRefusedAtItsLineAndNothingIsDrawn) {
    const std::string head = "quarvelin-flight 1\nlevel Level01\n";
    const struct {
        const char* name;
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {"another version", "quarvelin-flight 2\nlevel Level01\nticks 0\nend quit\n", 1,
         "version 2"},
        {"not a flight", "P6 320 224\n", 1, "not a flight"},
        {"cut short", head + "ticks 30\n10 0 0 -\n", 5, "cut short"},
        {"a count that is no number", head + "ticks 3\nthree 0 0 -\nend quit\n", 4,
         "not a whole number"},
        {"an offset beyond 16 bits", head + "ticks 3\n3 40000 0 -\nend quit\n", 4, "out of range"},
        {"unknown buttons", head + "ticks 3\n3 0 0 X\nend quit\n", 4, "buttons"},
        {"millions of ticks", head + "ticks 5000000\n5000000 0 0 -\nend quit\n", 3,
         "at most 1000000"},
        {"runs short of the ticks line", head + "ticks 9\n3 0 0 -\nend quit\n", 5, "3 ticks"},
        {"a control byte", head + "ticks 1\n1 0 0 -\x1b\nend quit\n", 4, "control byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path flight = WriteFlight("bad.flight", c.text);
        const fs::path out = scratch.path / "out";
        const ToolRun run = RunLevelTool(
            {"render", kContent, "--flight", flight.string(), "--out", (out / "last.png").string(),
             "--out-dir", (out / "ticks").string(), "--animation", (out / "flight.webp").string()});
        EXPECT_EQ(run.status, 1);
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        const std::string where =
            "quarvelin-level: " + flight.string() + ":" + std::to_string(c.line) + ": ";
        EXPECT_EQ(run.err.rfind(where, 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out)) << "something was written";
    }
}

// The encoder keeps every frame to the end, so the frames an animation may hold are bounded,
// the more tightly the larger they are, and an animation holds at least one; what is
// refused is refused before the first tick.
TEST_F(FlightToolTest, AnAnimationBeyondItsBoundIsRefusedBeforeAnyTick) {
    const fs::path animation = scratch.path / "long.webp";
    const struct {
        const char* ticks;
        const char* scale;
        const char* every;
        const char* says;
    } cases[] = {{"36001", "1", "1", "36001 frames, more than the 36000"},
                 {"9001", "2", "1", "9001 frames, more than the 9000"},
                 {"1000000", "16", "7000", "142 frames, more than the 140"},
                 {"5", "1", "6", "no frame: 5 ticks, fewer than every 6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const ToolRun run =
            RunLevelTool({"render", kContent, "--ticks", c.ticks, "--scale", c.scale, "--every",
                          c.every, "--animation", animation.string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(animation));
    }
}

TEST_F(FlightToolTest, AFlightThroughAnotherLevelThanLevelNamesIsRefused) {
    const fs::path flight = WriteFlight("short.flight", kShortFlight);
    const ToolRun run = RunLevelTool({"render", kContent, "--level", "Other", "--flight",
                                      flight.string(), "--out", (scratch.path / "x.png").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("a flight through the level \"Level01\", not \"Other\""),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(scratch.path / "x.png"));
}

TEST_F(FlightToolTest, BenchTimesEachTickOfAFlight) {
    const fs::path flight = WriteFlight("short.flight", kShortFlight);
    const ToolRun run =
        RunLevelTool({"bench", kContent, "--flight", flight.string(), "--rounds", "2", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(Lines(run.out).size(), 1u) << run.out;
    for (const char* key :
         {"\"level\": \"Level01\"", "\"ticks\": 25", "\"rounds\": 2", "\"frame_us_median\": ",
          "\"slowest_us\": ", "\"slowest_tick\": ", "\"faces_per_frame\": ",
          "\"pixels_written_per_frame\": ", "\"source_row_steps_per_frame\": ",
          "\"ns_per_written_pixel\": ", "\"floor_ns_per_pixel\": "})
        EXPECT_NE(run.out.find(key), std::string::npos) << key << "\n" << run.out;
    // The level's sky covers the view at least once every frame.
    const size_t at = run.out.find("\"pixels_written_per_frame\": ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(std::stod(run.out.substr(at + 28)), 320.0 * 224.0) << run.out;
}

} // namespace
