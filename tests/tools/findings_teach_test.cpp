// Findings that teach: each mistake a new author makes is one finding at its file and line,
// with the word that was probably meant, and nothing follows from it that the author did not
// write. Each case spoils the level that `new` writes one way and lists every finding check
// gives, so a cascade fails the case as surely as a missing word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "contentgen/canvas.h"
#include "contentgen/system_palette.h"
#include "pcx/pcx_writer.h"
#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

const std::string kLevel = "mylevel/QUARVLIN/RSRC/DEF/Level01.DEF";
const char kStone[] = "NEWTEXTURE Stone {\r\n    FILENAME \"Room:Stone\"\r\n}\r\n";

class FindingsTeachTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content = scratch.path / "mylevel";
        ASSERT_EQ(RunLevelTool({"new", content.string()}).status, 0);
    }
    ToolRun Check(std::vector<std::string> options = {}) {
        options.insert(options.begin(), {"check", "mylevel"});
        return RunLevelToolIn(scratch.path, options);
    }
    void WriteLevel(const std::string& text) {
        WriteFile(Resource(content, "DEF/Level01.DEF"), text);
    }
    // What findings_form.py makes of --json's output: one line a finding, or why the output
    // departs from the documented form (a failure).
    std::string JsonForm(const ToolRun& run) {
        const fs::path json = scratch.path / "findings.json";
        WriteFile(json, run.out);
        const std::string script = std::string(QUARVELIN_TESTS_SOURCE) + "/tools/findings_form.py";
        const fs::path form = scratch.path / "form.txt";
        const std::string command =
            "python3 '" + script + "' '" + json.string() + "' > '" + form.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        const std::string text = ReadFile(form);
        EXPECT_EQ(status, 0) << text << run.out;
        return text;
    }
    ScratchDirectory scratch;
    fs::path content;
};

// The findings alone: every line before the summary's count.
std::vector<std::string> Findings(const ToolRun& run) {
    std::vector<std::string> findings;
    for (const std::string& line : Lines(run.out)) {
        if (line.find(" error") != std::string::npos && line.find(", ") != std::string::npos &&
            std::isdigit(static_cast<unsigned char>(line[0])))
            break;
        findings.push_back(line);
    }
    return findings;
}

// A sheet of one slice, width x depth cells, the frame's top row and left column marked;
// codes row by row from z = depth - 1 (the tile's top) down to z = 0.
std::string Sheet(int width, int depth, const std::vector<uint8_t>& codes) {
    const int columns = width + 2;
    const int rows = depth + 2;
    std::vector<uint8_t> indices(size_t(columns) * rows, FileIndexOf(0));
    for (int x = 1; x <= width; ++x)
        indices[x] = FileIndexOf(255);
    for (int y = 1; y <= depth; ++y)
        indices[size_t(y) * columns] = FileIndexOf(255);
    for (int row = 0; row < depth; ++row)
        for (int x = 0; x < width; ++x)
            indices[size_t(row + 1) * columns + 1 + x] =
                FileIndexOf(codes[size_t(row) * width + x]);
    const FilePaletteBytes palette = SystemPalette();
    const std::vector<uint8_t> bytes = EncodePcx8(columns, rows, indices.data(), palette.data());
    return std::string(bytes.begin(), bytes.end());
}

struct TeachCase {
    const char* name;
    std::string level;
    std::vector<std::string> findings; // every line check prints before its summary
    const char* otherFile = nullptr;   // below the resource root
    std::string otherBytes = "";
};

TEST_F(FindingsTeachTest, EachMistakeIsOneFindingWithTheWordMeant) {
    const std::string at = kLevel + ":";
    const TeachCase cases[] = {
        // keywords
        {"an item misspelt",
         "NEWTEXTURE Brick {\r\n    FILNAME \"Room:Stone\"\r\n}\r\n",
         {at + "2: error: \"FILNAME\" is not an item of NEWTEXTURE: the block stops here, and the "
               "rest of the file is not run; did you mean \"FILENAME\"?"}},
        {"a statement misspelt",
         std::string(kStone) + "NEWCUBTYPE Wall {\r\n    CUBESIDE Stone, TOP\r\n}\r\n",
         {at + "4: error: \"NEWCUBTYPE\" is no statement: the rest of the file is not run; did "
               "you mean \"NEWCUBETYPE\"?"}},
        {"a render flag spelt as English spells it",
         "NEWTEXTURE Wall {\r\n    FILENAME \"Room:Stone\"\r\n    RENDERMODE OPAQUE\r\n}\r\n",
         {at + "3: error: \"OPAQUE\" is not defined above this line: it counts 0 and ends the "
               "NEWTEXTURE block here, and the rest of the file is not run; did you mean "
               "\"OPEQUE\"?"}},
        {"a move type misspelt",
         std::string(kStone) + "NEWACTORTYPE Ball {\r\n    TXTR Stone\r\n    SCALE 256\r\n    "
                               "MOVETYPE PINGPNG\r\n}\r\n",
         {at + "7: error: \"PINGPNG\" is not defined above this line: it counts 0 and ends the "
               "NEWACTORTYPE block here, and the rest of the file is not run; did you mean "
               "\"PINGPONG\"?"}},
        {"an item of another command",
         std::string(kStone) + "NEWCUBETYPE {\r\n    TXTR Stone\r\n}\r\n",
         {at + "5: error: \"TXTR\" is not an item of NEWCUBETYPE (it is an item of NEWACTORTYPE): "
               "the block stops here, and the rest of the file is not run"}},
        // defined names, spelt as they were defined
        {"a texture's name misspelt",
         "NEWTEXTURE Brick {\r\n    FILENAME \"Room:Stone\"\r\n}\r\nNEWCUBETYPE {\r\n    CUBESIDE "
         "Brik, TOP\r\n}\r\n",
         {at + "5: error: \"Brik\" is not defined above this line: it counts 0 and ends the "
               "NEWCUBETYPE block here, and the rest of the file is not run; did you mean "
               "\"Brick\"?"}},
        // file names in the folder
        {"an image's name misspelt",
         "NEWTEXTURE Wall {\r\n    FILENAME \"Room:Ston\"\r\n}\r\n",
         {at + "2: error: image \"Room:Ston\" not found (tried "
               "mylevel/QUARVLIN/RSRC/PCX/Room/Ston.PCX); did you mean \"Room:Stone\"?",
          at + "2: warning: the stand-in image \"System:Basic01\" is drawn for \"Room:Ston\""}},
        {"a folder's name misspelt",
         "NEWTEXTURE Wall {\r\n    FILENAME \"Rom:Stone\"\r\n}\r\n",
         {at + "2: error: image \"Rom:Stone\" not found (tried "
               "mylevel/QUARVLIN/RSRC/PCX/Rom/Stone.PCX); did you mean \"Room:Stone\"?",
          at + "2: warning: the stand-in image \"System:Basic01\" is drawn for \"Rom:Stone\""}},
        {"an inserted file's name misspelt",
         "INSERTDEFINITIONFILE Room:Wals\r\n",
         {at + "1: error: definition file \"Room:Wals\" not found (tried "
               "mylevel/QUARVLIN/RSRC/DEF/Room/Wals.DEF); did you mean \"Room:Walls\"?"},
         "DEF/Room/Walls.DEF",
         "// the walls\r\n"},
        // blocks
        {"a block never closed, told where it opens",
         std::string(kStone) + "\r\nNEWCAMERA {\r\n    SCALEZ 2\r\n\r\n",
         {at + "5: error: the NEWCAMERA block that opens here is not closed: the file ends "
               "inside it"}},
        {"a brace an expression swallowed",
         std::string(kStone) + "NEWACTORTYPE Ball {\r\n    TXTR Stone\r\n    SCALE 256 }\r\n"
                               "NEWCUBETYPE Wall {\r\n    CUBESIDE Stone, TOP\r\n}\r\n",
         {at + "7: error: \"NEWCUBETYPE\" is not an item of NEWACTORTYPE: the block stops here, "
               "and the rest of the file is not run; the \"}\" on line 6 ended the expression "
               "before it, not the block: an item that ends in an expression is the last thing "
               "on its line, so give the \"}\" a line of its own"}},
        {"a block left without its brace before the next statement",
         std::string(kStone) + "NEWACTORTYPE Ball {\r\n    TXTR Stone\r\n    SCALE 256\r\n"
                               "NEWWORLDLAYOUT {\r\n    FILENAME \"Room:Layout\"\r\n}\r\n",
         {at + "7: error: \"NEWWORLDLAYOUT\" is not an item of NEWACTORTYPE: the block stops "
               "here, and the rest of the file is not run; \"NEWWORLDLAYOUT\" opens a "
               "statement: the NEWACTORTYPE block that opens on line 4 needs its \"}\" before "
               "it"}},
        {"a swallowed brace in the last block",
         std::string(kStone) + "NEWACTORTYPE Ball {\r\n    TXTR Stone\r\n    SCALE 256 }\r\n",
         {at + "4: error: the NEWACTORTYPE block that opens here is not closed: the file ends "
               "inside it; the \"}\" on line 6 ended the expression before it, not the block: "
               "an item that ends in an expression is the last thing on its line, so give the "
               "\"}\" a line of its own"}},
        // what the author never wrote is not told
        {"an early stop says nothing of the built-in world",
         "NEWTEXTURE Wall {\r\n    COLOUR 3\r\n}\r\nNEWCUBETYPE Start {\r\n}\r\n",
         {at + "2: error: \"COLOUR\" is not an item of NEWTEXTURE: the block stops here, and the "
               "rest of the file is not run"}},
        {"a missing layout sheet is one finding, not its stand-in's faults",
         "NEWWORLDLAYOUT {\r\n    FILENAME \"Room:Layot\"\r\n}\r\n",
         {at + "2: error: image \"Room:Layot\" not found (tried "
               "mylevel/QUARVLIN/RSRC/PCX/Room/Layot.PCX); did you mean \"Room:Layout\"?",
          at + "2: warning: no layout is read for \"Room:Layot\": the world stays as it was"}},
        // the layout: the sheet's file, pixel and cell
        {"an actor code that no actor type answers",
         std::string(kStone) + "NEWCUBETYPE Start {\r\n    CUBESIDE Stone, TOP\r\n}\r\n"
                               "NEWACTORTYPE Ball {\r\n    TXTR Stone\r\n    SCALE 256\r\n}\r\n"
                               "NEWWORLDLAYOUT {\r\n    FILENAME \"Room:Small\"\r\n}\r\n",
         {at + "12: warning: actor code 129 names no actor type (1 made; code 128 is the first "
               "type): the actor in cell (1, 0, 0) at pixel (2, 2) of "
               "mylevel/QUARVLIN/RSRC/PCX/Room/Small.PCX is never drawn"},
         "PCX/Room/Small.PCX",
         Sheet(2, 2, {128, 0, 1, 129})},
        {"no start cell",
         std::string(kStone) + "NEWCUBETYPE Start {\r\n    CUBESIDE Stone, TOP\r\n}\r\n"
                               "NEWCUBETYPE Wall {\r\n    CUBESIDE Stone, TOP\r\n}\r\n"
                               "NEWWORLDLAYOUT {\r\n    FILENAME \"Room:Small\"\r\n}\r\n",
         {at + "11: warning: no cell of mylevel/QUARVLIN/RSRC/PCX/Room/Small.PCX holds code 1, "
               "the start code: the camera starts at the default place (x 16, y 4, z 4)"},
         "PCX/Room/Small.PCX",
         Sheet(2, 2, {2, 0, 0, 2})},
    };
    for (const TeachCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLevel(c.level);
        if (c.otherFile != nullptr)
            WriteFile(Resource(content, c.otherFile), c.otherBytes);
        const ToolRun run = Check();
        EXPECT_EQ(Findings(run), c.findings) << run.out;
        if (c.otherFile != nullptr)
            fs::remove(Resource(content, c.otherFile));
    }
}

// --json: one array, one object per finding with exactly the documented keys, read back by
// a JSON parser that is not ours; nothing else on standard output.
TEST_F(FindingsTeachTest, JsonGivesEachFindingAsOneObjectOfTheDocumentedForm) {
    WriteLevel("NEWTEXTURE Brick {\r\n    FILNAME \"Room:Stone\"\r\n}\r\n");
    const ToolRun run = Check({"--json"});
    EXPECT_EQ(run.status, 1);
    const std::string text = JsonForm(run);
    EXPECT_EQ(text, "error|" + kLevel +
                        "|2|5|FILENAME|\"FILNAME\" is not an item of NEWTEXTURE: "
                        "the block stops here, and the rest of the file is not "
                        "run\n")
        << run.out;
}

// A file not found is placed at its name where the line holds it as written: at the opening
// quote, or at the name itself when it is not quoted.
TEST_F(FindingsTeachTest, JsonPlacesAFileNotFoundAtItsName) {
    const struct {
        const char* name;
        std::string level;
        std::string form; // the first finding
    } cases[] = {
        {"a quoted image name", "NEWTEXTURE Wall {\r\n    FILENAME \"Room:Ston\"\r\n}\r\n",
         "error|" + kLevel + "|2|14|Room:Stone|image \"Room:Ston\" not found"},
        {"an unquoted file name", "  INSERTDEFINITIONFILE Room:Wals\r\n",
         "error|" + kLevel + "|1|24|null|definition file \"Room:Wals\" not found"},
        {"a name made of a defined string",
         "DEFINE {\r\n    STRING Here \"Room:\"\r\n}\r\nNEWTEXTURE Wall {\r\n    FILENAME Here + "
         "\"Ston\"\r\n}\r\n",
         "error|" + kLevel + "|5|null|Room:Stone|image \"Room:Ston\" not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLevel(c.level);
        const std::string form = JsonForm(Check({"--json"}));
        EXPECT_EQ(form.rfind(c.form, 0), 0u) << form;
    }
}

TEST_F(FindingsTeachTest, JsonOfAFindingWithoutFileOrSuggestionHoldsNulls) {
    // No cube type answers the built-in world's code: a finding of no file.
    WriteLevel(kStone);
    const ToolRun run = Check({"--json"});
    EXPECT_EQ(run.status, 0);
    const std::string text = JsonForm(run);
    EXPECT_EQ(text.rfind("warning|null|null|null|null|the level makes no layout", 0), 0u) << text;
}

TEST_F(FindingsTeachTest, StrictFailsOnWarningsAlone) {
    WriteLevel(std::string(kStone) + "NEWCAMERA {\r\n    SCALEZ 3\r\n}\r\n");
    EXPECT_EQ(Check().status, 0);
    EXPECT_EQ(Check({"--strict"}).status, 1);
    // The level as new wrote it has no warning to fail on.
    ASSERT_EQ(RunLevelTool({"new", content.string(), "--force"}).status, 0);
    EXPECT_EQ(Check({"--strict"}).status, 0);
}

} // namespace
