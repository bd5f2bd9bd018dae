// quarvelin-level check on small trees that lose content, wrap a value or run out of room:
// what was lost, what a value became and which limit was reached is said at the statement
// that met it, and the rest of the level still loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

const std::string kLevel = "QUARVLIN/RSRC/DEF/Level01.DEF";
const char kStoneTexture[] = "NEWTEXTURE Stone {\r\n    FILENAME \"Room:Stone\"\r\n}\r\n";

struct LossCase {
    const char* name;
    std::string level;                                      // Level01's text
    std::vector<std::pair<std::string, std::string>> files; // more files below the resource root
    std::vector<std::string> expected;                      // lines check prints
    int status = 0;                                         // 1 when a finding is an error
};

class QuietLossTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content = scratch.path / "level";
        ASSERT_EQ(RunLevelTool({"new", content.string()}).status, 0);
    }
    // Each case on a fresh copy of the new level, so that no case sees another's files.
    void RunCases(const std::vector<LossCase>& cases) {
        for (const LossCase& c : cases) {
            SCOPED_TRACE(c.name);
            const fs::path tree = scratch.path / "case";
            fs::remove_all(tree);
            fs::copy(content, tree, fs::copy_options::recursive);
            WriteFile(Resource(tree, "DEF/Level01.DEF"), c.level);
            for (const auto& [below, bytes] : c.files)
                WriteFile(Resource(tree, below), bytes);
            const ToolRun run = RunLevelTool({"check", tree.string()});
            EXPECT_EQ(run.status, c.status) << run.out;
            const std::vector<std::string> lines = Lines(run.out);
            for (const std::string& line : c.expected)
                EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n"
                                                                                    << run.out;
        }
    }
    ScratchDirectory scratch;
    fs::path content;
};

TEST_F(QuietLossTest, ValuesThatDoNotFitTheirFieldsSayWhatTheyBecome) {
    RunCases({
        {"a move type past 16 bits",
         "NEWACTORTYPE {\r\n    MOVETYPE 65539\r\n    MOVETYPE 65543\r\n}\r\n",
         {},
         {kLevel + ":2: warning: MOVETYPE 65539 does not fit in 16 bits: it counts as 3",
          kLevel + ":3: warning: MOVETYPE 65543 does not fit in 16 bits: it counts as 7",
          kLevel + ":3: warning: MOVETYPE 65543 is none of STATIC, FOLLOWEDGE, PINGPONG, "
                   "FOLLOWER: the actors stand still"}},
        {"render modes past 16 bits, and a negative one",
         std::string(kStoneTexture) +
             "NEWTEXTURE Wide {\r\n    FILENAME \"Room:Stone\"\r\n    RENDERMODE 65538\r\n}\r\n"
             "NEWCUBETYPE {\r\n    RENDERMODE -1\r\n    CUBESIDE Stone, TOP\r\n}\r\n"
             "NEWBITMAP {\r\n    FILENAME \"Room:Stone\"\r\n    RENDERMODE 131073\r\n}\r\n",
         {},
         {kLevel + ":6: warning: RENDERMODE 65538 does not fit in 16 bits: it counts as 2",
          kLevel + ":9: warning: RENDERMODE -1 does not fit in 16 bits: it counts as 65535",
          kLevel + ":14: warning: RENDERMODE 131073 does not fit in 16 bits: it counts as 1"}},
        {"an actor scale past the size's bits",
         // -8388608 fits: its size is the smallest 32-bit value
         "NEWACTORTYPE {\r\n    SCALE 8388608\r\n    SCALE -8388608\r\n    SCALE 8388609\r\n}\r\n",
         {},
         {kLevel + ":2: warning: SCALE 8388608 does not fit the size's 32 bits: it counts as "
                   "-8388608",
          kLevel + ":4: warning: SCALE 8388609 does not fit the size's 32 bits: it counts as "
                   "-8388607"}},
        {"a shade offset out of range",
         "NEWBITMAP {\r\n    FILENAME \"Room:Stone\"\r\n    PALLETEINDEX -5\r\n}\r\n",
         {},
         {kLevel + ":3: warning: PALLETEINDEX -5 does not fit the shade offsets: it counts as 0"}},
    });
}

} // namespace
