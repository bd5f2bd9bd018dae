// quarvelin-level check on the tree that `new` writes, and on that tree spoiled one way at a
// time: each finding names the file and line an editor should open.
#include <gtest/gtest.h>

#include <algorithm>

#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

class CheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content = scratch.path / "level";
        ASSERT_EQ(RunLevelTool({"new", content.string()}).status, 0);
    }
    ToolRun Check() { return RunLevelTool({"check", content.string()}); }
    static bool Has(const ToolRun& run, const std::string& line) {
        const std::vector<std::string> lines = Lines(run.out);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    ScratchDirectory scratch;
    fs::path content;
};

TEST_F(CheckTest, TheNewLevelPassesAndTheSummarySaysWhatItMade) {
    const ToolRun run = Check();
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.err, "");
    for (const char* line : {
             "0 errors, 0 warnings",
             "files read: 1 definition, 5 image",
             "  NEWTEXTURE       2 statements, 2 objects made",
             "  NEWCUBETYPE      3 statements, 3 objects made",
             "  NEWWORLDLAYOUT   1 statement, 0 objects made",
             // 70 fixed words, 8 commands and the level's 5 names
             "keyword table: 83 of 2000 entries",
             "string pool: 0 of 8192 bytes",
             // the floor, and two rings of 28 wall cubes
             "layout: 8 x 3 x 8 cells, 120 cubes, 0 actors",
             "start cell: 4, 0, 2",
         }) {
        EXPECT_TRUE(Has(run, line)) << line << "\n" << run.out;
    }
    EXPECT_NE(run.out.find("arena: "), std::string::npos);
    EXPECT_NE(run.out.find(" of 2000000 bytes used"), std::string::npos);
}

struct FindingCase {
    const char* name;
    const char* level;               // Level01's text
    const char* otherFile = nullptr; // below the resource root
    std::string otherBytes;
    std::vector<std::string> expected;
};

std::string BadPlaneHeader() {
    std::string header(128 + 768, '\0');
    header[0] = 10; // manufacturer
    header[1] = 5;  // version
    header[2] = 1;  // run-length encoded
    header[3] = 8;  // bits per pixel
    header[8] = 3;  // xmax
    header[10] = 3; // ymax
    header[65] = 2; // planes
    header[66] = 4; // bytes per line
    return header;
}

const char kLevel[] = "QUARVLIN/RSRC/DEF/Level01.DEF";

TEST_F(CheckTest, EachFindingNamesItsFileAndLine) {
    const std::string level = kLevel;
    const FindingCase cases[] = {
        {"an image that is not there",
         "// line 1\r\nNEWTEXTURE Sky {\r\n    FILENAME \"Room:Nowhere\"\r\n}\r\n",
         nullptr,
         "",
         {level + ":3: error: image \"Room:Nowhere\" not found (tried "
                  "QUARVLIN/RSRC/PCX/Room/Nowhere.PCX)",
          level + ":3: warning: the stand-in image \"System:Basic01\" is drawn for "
                  "\"Room:Nowhere\""}},
        {"a PCX file refused by its header",
         "NEWTEXTURE Sky {\r\n    FILENAME \"Room:Bad\"\r\n}\r\n",
         "PCX/Room/Bad.PCX",
         BadPlaneHeader(),
         {level + ":2: error: PCX file QUARVLIN/RSRC/PCX/Room/Bad.PCX refused: plane count is "
                  "neither 1 nor 3",
          level + ":2: warning: the stand-in image \"System:Basic01\" is drawn for \"Room:Bad\""}},
        {"an inserted file that is not there",
         "\r\nINSERTDEFINITIONFILE Sub:Gone\r\n",
         nullptr,
         "",
         {level + ":2: error: definition file \"Sub:Gone\" not found (tried "
                  "QUARVLIN/RSRC/DEF/Sub/Gone.DEF)"}},
        {"an inserted file beyond the bound of text held at once",
         "INSERTDEFINITIONFILE Big\r\n",
         "DEF/Big.DEF",
         std::string(1100000, ' '),
         {level + ":1: error: \"Big\" (1100000 bytes) is not read: the definition text held at "
                  "once would pass 1048576 bytes"}},
        {"a finding inside an inserted file, named as it is spelt on disk",
         "INSERTDEFINITIONFILE Sub:Inner\r\n",
         "DEF/sub/INNER.def",
         "\r\nNEWTEXTURE Sky {\r\n    FILENAME \"Room:Nowhere\"\r\n}\r\n",
         {"QUARVLIN/RSRC/DEF/sub/INNER.def:3: error: image \"Room:Nowhere\" not found (tried "
          "QUARVLIN/RSRC/PCX/Room/Nowhere.PCX)"}},
    };
    for (const FindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Resource(content, "DEF/Level01.DEF"), c.level);
        if (c.otherFile != nullptr)
            WriteFile(Resource(content, c.otherFile), c.otherBytes);
        const ToolRun run = Check();
        EXPECT_EQ(run.status, 1) << run.out;
        for (const std::string& line : c.expected)
            EXPECT_TRUE(Has(run, line)) << line << "\n" << run.out;
        if (c.otherFile != nullptr)
            fs::remove(Resource(content, c.otherFile));
    }
}

TEST_F(CheckTest, AFileThatInsertsItselfIsAWarningAndPasses) {
    WriteFile(Resource(content, "DEF/Level01.DEF"), "INSERTDEFINITIONFILE Loop\r\n");
    WriteFile(Resource(content, "DEF/Loop.DEF"), "// loops\r\nINSERTDEFINITIONFILE Loop\r\n");
    const ToolRun run = Check();
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(Has(run, "QUARVLIN/RSRC/DEF/Loop.DEF:2: warning: \"Loop\" is not inserted again: "
                         "it is already being run higher up the chain"))
        << run.out;
    EXPECT_TRUE(Has(run, "0 errors, 1 warning")) << run.out;
}

TEST_F(CheckTest, AMissingLevelIsAnErrorAndANamedLevelIsRun) {
    WriteFile(Resource(content, "DEF/Other.DEF"),
              "NEWTEXTURE Sky {\r\n    FILENAME \"Room:Stone\"\r\n}\r\n");
    const ToolRun other = RunLevelTool({"check", content.string(), "--level", "Other"});
    EXPECT_EQ(other.status, 0) << other.out;
    EXPECT_TRUE(Has(other, "  NEWTEXTURE       1 statement, 1 object made")) << other.out;

    const ToolRun missing = RunLevelTool({"check", content.string(), "--level", "Gone"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(Has(missing, "quarvelin-level: error: definition file \"Gone\" not found (tried "
                             "QUARVLIN/RSRC/DEF/Gone.DEF)"))
        << missing.out;
}

} // namespace
