// quarvelin-level check on the tree that `new` writes, and on that tree spoiled one way at a
// time: each finding names the file and line an editor should open.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "contentgen/system_palette.h"
#include "pcx/pcx_writer.h"
#include "png/png_file.h"
#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

class CheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content = scratch.path / "level";
        ASSERT_EQ(RunLevelTool({"new", content.string()}).status, 0);
    }
    // Run beside the level, as an author would: findings name its files from there.
    ToolRun Check() { return RunLevelToolIn(scratch.path, {"check", "level"}); }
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
             // the layout and the greeting give their statements no object: no count of
             // objects that would read as a failure
             "  PRINT            1 statement",
             "  NEWWORLDLAYOUT   1 statement",
             // 70 fixed words, 7 commands, the level's 5 names and NEWBITMAP once more,
             // registered again as the level begins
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

// The room's textures repeat cleanly over the floor and walls, with no odd texel to show as
// a speck at every fourth cube corner, and are drawn opaque: half a texture on (tiles: the
// checker's next square of the same green; stone: the same bricks two rows down) every texel
// is the same.
TEST_F(CheckTest, TheNewLevelsTexturesRepeatWithoutASpeckAndAreOpaque) {
    struct Repeat {
        const char* file;
        int dx, dy;
    };
    for (const Repeat& texture :
         {Repeat{"PCX/Room/Tiles.PCX", 16, 16}, Repeat{"PCX/Room/Stone.PCX", 0, 16}}) {
        SCOPED_TRACE(texture.file);
        const fs::path shown = scratch.path / "shown.png";
        ASSERT_EQ(
            RunLevelTool({"pcx2png", Resource(content, texture.file).string(), shown.string()})
                .status,
            0);
        RgbImage image;
        std::string error;
        ASSERT_TRUE(ReadPngFile(shown.string(), &image, &error)) << error;
        ASSERT_EQ(image.width, 32);
        ASSERT_EQ(image.height, 32);
        auto at = [&](int x, int y) { return &image.pixels[(size_t(y) * 32 + x) * 4]; };
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const uint8_t* texel = at(x, y);
                const uint8_t* repeat = at((x + texture.dx) % 32, (y + texture.dy) % 32);
                ASSERT_EQ(texel[3], 255) << x << ", " << y;
                ASSERT_TRUE(std::equal(texel, texel + 3, repeat)) << x << ", " << y;
            }
    }
}

// An author edits the layout sheet as a PNG and turns it back: the system palette shows some
// colours twice (cube code 3 and value 59 are one grey), and the sheet must come back with the
// codes it was shown with.
TEST_F(CheckTest, ALayoutSheetTurnedIntoAPngAndBackKeepsItsCubeCodes) {
    const std::string layout = Resource(content, "PCX/Room/Layout.PCX").string();
    const std::string png = (scratch.path / "layout.png").string();
    ASSERT_EQ(RunLevelTool({"pcx2png", layout, png}).status, 0);
    // The sheet's own palette gives each code a colour of its own: every pixel comes back
    // exactly, with no colour moved or shared.
    const std::string before = ReadFile(layout);
    const ToolRun back = RunLevelTool({"png2pcx", png, layout, "--palette", layout, "--exact"});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(Lines(back.err).size(), 1u) << back.err;
    EXPECT_EQ(ReadFile(layout), before);
    const ToolRun run = Check();
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(Has(run, "0 errors, 0 warnings")) << run.out;
    EXPECT_TRUE(Has(run, "layout: 8 x 3 x 8 cells, 120 cubes, 0 actors")) << run.out;
}

struct FindingCase {
    const char* name;
    std::string level;               // Level01's text
    const char* otherFile = nullptr; // below the resource root
    std::string otherBytes;
    std::vector<std::string> expected;
    int status = 1; // 0 when every finding is a warning
};

// count lines of "prefix<i> suffix", i from 0.
std::string Repeated(int count, const std::string& prefix, const std::string& suffix) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += prefix + std::to_string(i) + suffix + "\r\n";
    return text;
}

const char kStoneTexture[] = "NEWTEXTURE Stone {\r\n    FILENAME \"Room:Stone\"\r\n}\r\n";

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

// A 6 x 6 image, one plane or three, every pixel different so that each is a byte of its own,
// cut off after four and a half of its rows: the last row and a half are missing.
std::string CutShort(int planes) {
    std::vector<uint8_t> values(6 * 6 * 3);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<uint8_t>(1 + (i * 7) % 190);
    const FilePaletteBytes palette = SystemPalette();
    std::vector<uint8_t> bytes = planes == 1 ? EncodePcx8(6, 6, values.data(), palette.data())
                                             : EncodePcx24(6, 6, values.data());
    bytes.resize(128 + (planes * 6) * 4 + planes * 3);
    return std::string(bytes.begin(), bytes.end());
}

const char kLevel[] = "level/QUARVLIN/RSRC/DEF/Level01.DEF";

// Paths in messages are named from the content directory as typed ("level").
std::string Typed(std::string line) {
    const std::string root = "QUARVLIN/RSRC/";
    for (size_t at = line.find(root); at != std::string::npos; at = line.find(root, at + 7)) {
        if (at < 6 || line.compare(at - 6, 6, "level/") != 0)
            line.insert(at, "level/");
    }
    return line;
}

// One 32 x 32 tile of cube codes in its frame, every cell code 128 (an actor of the first
// actor type) but the start code at (0, 0): 1,023 actors for 1,022 places.
std::string CrowdedLayout() {
    constexpr int kSide = 34;
    std::vector<uint8_t> values(kSide * kSide, 0);
    for (int i = 1; i <= 32; ++i) {
        values[i] = 255;
        values[i * kSide] = 255;
    }
    for (int z = 0; z < 32; ++z)
        for (int x = 0; x < 32; ++x)
            values[(32 - z) * kSide + 1 + x] = x == 0 && z == 0 ? 1 : 128;
    std::vector<uint8_t> indices;
    for (uint8_t v : values)
        indices.push_back(FileIndexOf(v));
    const FilePaletteBytes palette = SystemPalette();
    const std::vector<uint8_t> bytes = EncodePcx8(kSide, kSide, indices.data(), palette.data());
    return std::string(bytes.begin(), bytes.end());
}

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
        {"a one-plane PCX file cut short",
         "NEWTEXTURE Sky {\r\n    FILENAME \"Room:Cut\"\r\n}\r\n",
         "PCX/Room/Cut.PCX",
         CutShort(1),
         {level + ":2: warning: PCX file QUARVLIN/RSRC/PCX/Room/Cut.PCX ends before its pixels "
                  "do: the rest of them are left 0"},
         0},
        {"a three-plane PCX file cut short",
         "NEWTEXTURE Sky {\r\n    FILENAME \"Room:Cut\"\r\n}\r\n",
         "PCX/Room/Cut.PCX",
         CutShort(3),
         {level + ":2: warning: PCX file QUARVLIN/RSRC/PCX/Room/Cut.PCX ends before its pixels "
                  "do: the rest of them are left 0"},
         0},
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
        {"a word that is no item of the block",
         "NEWTEXTURE Sky {\r\n    FILENAME \"Room:Stone\"\r\n    COLOUR 3\r\n    RENDERMODE "
         "1\r\n}\r\n",
         nullptr,
         "",
         // the statement loop stops at the same word: one finding says both
         {level + ":3: error: \"COLOUR\" is not an item of NEWTEXTURE: the block stops here, "
                  "and the rest of the file is not run",
          "1 error, 0 warnings"}},
        {"a block the file ends inside",
         "NEWCAMERA {\r\n    SCALEZ 2\r\n",
         nullptr,
         "",
         // placed where the block opens, not where the file ends
         {level + ":1: error: the NEWCAMERA block that opens here is not closed: the file "
                  "ends inside it"}},
        {"a quoted string not closed",
         "NEWTEXTURE Sky {\r\n    FILENAME \"Room:Stone\r\n}\r\n",
         nullptr,
         "",
         {level + ":2: error: a quoted string is not closed on its line"}},
        {"a name used before it is defined",
         "NEWCAMERA {\r\n    BACKDROPTEXTURE Sky\r\n}\r\n",
         nullptr,
         "",
         // The unknown word is left unread, so it also stops the block and the file.
         {level + ":2: error: \"Sky\" is not defined above this line: it counts 0 and ends the "
                  "NEWCAMERA block here, and the rest of the file is not run",
          "1 error, 0 warnings"}},
        {"a misspelt name before a comma, quoted without the comma",
         std::string(kStoneTexture) + "NEWCUBETYPE {\r\n    CUBESIDE Stonee, TOP\r\n}\r\n",
         nullptr,
         "",
         {level + ":5: error: \"Stonee\" is not defined above this line: it counts 0 and ends "
                  "the NEWCUBETYPE block here, and the rest of the file is not run; did you "
                  "mean \"Stone\"?",
          "1 error, 0 warnings"}},
        {"a value that names no texture, and sides and orientations out of range",
         std::string(kStoneTexture) + "NEWCUBETYPE {\r\n    CUBESIDE 12345, TOP\r\n"
                                      "    CUBESIDE Stone, 9\r\n    SPRITE Stone, 5\r\n}\r\n",
         nullptr,
         "",
         {level + ":5: warning: the value 12345 names no texture: this item sets nothing",
          level + ":6: warning: CUBESIDE side 9 is none of BACK, TOP, RIGHT, BOTTOM, LEFT, FRONT "
                  "(0 to 5)",
          level + ":7: warning: SPRITE orientation 5 is none of HORIZONTAL, VERTICAL, SIDE, "
                  "DIAGONAL (6 to 9)"},
         0},
        {"scales that are no power of two, and what they count as",
         "NEWTEXTURE Stone {\r\n    FILENAME \"Room:Stone\"\r\n    SCALEH 3\r\n    SCALEV "
         "-4\r\n    SCALEH 8\r\n}\r\nNEWCAMERA {\r\n    SCALEZ -6\r\n    SCALEY 0\r\n    "
         "SCALEZ -2\r\n}\r\n",
         nullptr,
         "",
         {level + ":3: warning: SCALEH 3 is not a power of two: it counts as 2",
          level + ":4: warning: SCALEV -4 is not a power of two: it counts as 2147483648",
          level + ":8: warning: SCALEZ -6 is not a power of two: it counts as -4",
          level + ":9: warning: SCALEY 0 is not a power of two: it counts as 1",
          // SCALEH 8 and SCALEZ -2 are powers of two; the fifth warning is the default
          // layout's, whose codes no cube type answers
          "0 errors, 5 warnings"},
         0},
        {"a layout sheet with no whole tile",
         "NEWWORLDLAYOUT {\r\n    FILENAME \"Room:Stone\"\r\n}\r\n",
         nullptr,
         "",
         // the stone image's first row and column hold no 0, so its tile would be 33 x 33
         {level + ":2: error: layout sheet QUARVLIN/RSRC/PCX/Room/Stone.PCX refused: no whole "
                  "tile of 33 x 33 pixels (with its frame) fits the 32 x 32 image"}},
        {"layout codes without cube types, and no start cell",
         "NEWWORLDLAYOUT {\r\n    FILENAME \"Room:Layout\"\r\n}\r\n",
         nullptr,
         "",
         // placed at the item that names the sheet; each cell with its pixel on the sheet
         {level + ":2: warning: cube code 1 names no cube type (0 made): nothing is drawn in "
                  "cell (4, 0, 2) at pixel (5, 6) of QUARVLIN/RSRC/PCX/Room/Layout.PCX",
          level + ":2: warning: cube code 3 names no cube type (0 made): nothing is drawn in "
                  "cells (0, 1, 0) at pixel (11, 8), (1, 1, 0) at pixel (12, 8), (2, 1, 0) at "
                  "pixel (13, 8) and 53 more of QUARVLIN/RSRC/PCX/Room/Layout.PCX",
          "0 errors, 3 warnings"},
         0},
        {"a move type out of range",
         "NEWACTORTYPE {\r\n    MOVETYPE 7\r\n}\r\n",
         nullptr,
         "",
         {level + ":2: warning: MOVETYPE 7 is none of STATIC, FOLLOWEDGE, PINGPONG, FOLLOWER: the "
                  "actors stand still"},
         0},
        {"a full actor type table",
         Repeated(257, "NEWACTORTYPE A", " { }"),
         nullptr,
         "",
         {level + ":257: error: actor type table full (256 types): this NEWACTORTYPE makes "
                  "nothing"}},
        {"more actors than the actor table holds",
         std::string(kStoneTexture) +
             "NEWACTORTYPE {\r\n    TXTR Stone\r\n}\r\nNEWWORLDLAYOUT {\r\n    FILENAME "
             "\"Room:Crowd\"\r\n}\r\n",
         "PCX/Room/Crowd.PCX",
         CrowdedLayout(),
         {"quarvelin-level: error: more than 1022 actors in the layout: 1 actor codes cleared "
          "without an actor"}},
        {"a palette that is not there",
         "NEWPALETTE {\r\n    FILENAME \"Room:Gone\"\r\n}\r\n",
         nullptr,
         "",
         {level + ":2: error: palette \"Room:Gone\" not found (tried "
                  "QUARVLIN/RSRC/PCX/Room/Gone.PCX): the colours stay as they were"}},
        {"a palette file without a palette",
         "NEWPALETTE {\r\n    FILENAME \"Room:Short\"\r\n}\r\n",
         "PCX/Room/Short.PCX",
         "not a picture",
         {level + ":2: error: palette \"Room:Short\" (QUARVLIN/RSRC/PCX/Room/Short.PCX) holds no "
                  "256-colour palette: the colours stay as they were"}},
        // 70 fixed words and 7 commands leave room for 1,923 names.
        {"a full keyword table",
         "DEFINE {\r\n" + Repeated(1924, "    VALUE N", " 1") + "}\r\n",
         nullptr,
         "",
         {level + ":1925: error: keyword table full (2000 entries): the name \"N1923\" is "
                  "dropped"}},
        // Each string takes its 200 characters and a closing zero: 40 fit in 8,192 bytes.
        {"a full string pool",
         "DEFINE {\r\n" + Repeated(41, "    STRING S", " \"" + std::string(200, 'x') + "\"") +
             "}\r\n",
         nullptr,
         "",
         {level + ":42: error: string pool full (8192 bytes): the string \"S40\" is dropped"}},
        {"a full texture table",
         Repeated(1025, "NEWTEXTURE T", " { }"),
         nullptr,
         "",
         {level + ":1025: error: texture table full (1024 textures): this NEWTEXTURE makes "
                  "nothing"}},
        {"a full cube type table",
         Repeated(256, "NEWCUBETYPE C", " { }"),
         nullptr,
         "",
         {level + ":256: error: cube type table full (255 types): this NEWCUBETYPE makes "
                  "nothing"}},
    };
    for (const FindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Resource(content, "DEF/Level01.DEF"), c.level);
        if (c.otherFile != nullptr)
            WriteFile(Resource(content, c.otherFile), c.otherBytes);
        const ToolRun run = Check();
        EXPECT_EQ(run.status, c.status) << run.out;
        for (const std::string& line : c.expected)
            EXPECT_TRUE(Has(run, Typed(line))) << Typed(line) << "\n" << run.out;
        if (c.otherFile != nullptr)
            fs::remove(Resource(content, c.otherFile));
    }
}

TEST_F(CheckTest, AFileThatInsertsItselfIsAWarningAndPasses) {
    // The new level, and a file that inserts itself.
    const std::string text = ReadFile(Resource(content, "DEF/Level01.DEF"));
    WriteFile(Resource(content, "DEF/Level01.DEF"), text + "INSERTDEFINITIONFILE Loop\r\n");
    WriteFile(Resource(content, "DEF/Loop.DEF"), "// loops\r\nINSERTDEFINITIONFILE Loop\r\n");
    const ToolRun run = Check();
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(Has(run,
                    "level/QUARVLIN/RSRC/DEF/Loop.DEF:2: warning: \"Loop\" is not inserted again: "
                    "it is already being run higher up the chain"))
        << run.out;
    EXPECT_TRUE(Has(run, "0 errors, 1 warning")) << run.out;
}

TEST_F(CheckTest, AMissingLevelIsAnErrorAndANamedLevelIsRun) {
    WriteFile(Resource(content, "DEF/Other.DEF"),
              "NEWTEXTURE Sky {\r\n    FILENAME \"Room:Stone\"\r\n}\r\n"
              "NEWACTORTYPE First {\r\n    TXTR Sky\r\n}\r\nNEWACTORTYPE Second {\r\n    TXTR "
              "Sky\r\n}\r\n");
    const ToolRun other = RunLevelTool({"check", content.string(), "--level", "Other"});
    EXPECT_EQ(other.status, 0) << other.out;
    EXPECT_TRUE(Has(other, "  NEWTEXTURE       1 statement, 1 object made")) << other.out;
    // The first actor type is number 0, and still an object made.
    EXPECT_TRUE(Has(other, "  NEWACTORTYPE     2 statements, 2 objects made")) << other.out;

    const ToolRun missing = RunLevelToolIn(scratch.path, {"check", "level", "--level", "Gone"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(Has(missing, "quarvelin-level: error: definition file \"Gone\" not found (tried "
                             "level/QUARVLIN/RSRC/DEF/Gone.DEF)"))
        << missing.out;
    // Nothing is said of the built-in world the level never ran far enough to replace.
    EXPECT_TRUE(Has(missing, "1 error, 0 warnings")) << missing.out;
}

} // namespace
