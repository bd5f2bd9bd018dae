// quarvelin-level check on small trees that lose content, wrap a value or run out of room:
// what was lost, what a value became and which limit was reached is said at the statement
// that met it, and the rest of the level still loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "contentgen/canvas.h"
#include "contentgen/system_palette.h"
#include "pcx/pcx_writer.h"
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

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
            // Paths are named behind the content directory as typed; the expectations start
            // at the resource root.
            std::vector<std::string> lines = Lines(run.out);
            const std::string typed = tree.string() + "/";
            for (std::string& line : lines)
                for (size_t at = line.find(typed); at != std::string::npos; at = line.find(typed))
                    line.erase(at, typed.size());
            // A line ending in '*' is matched up to it.
            for (const std::string& line : c.expected) {
                const bool prefix = !line.empty() && line.back() == '*';
                const std::string wanted = prefix ? line.substr(0, line.size() - 1) : line;
                EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                                       [&](const std::string& l) {
                                           return prefix ? l.starts_with(wanted) : l == wanted;
                                       }),
                          lines.end())
                    << line << "\n"
                    << run.out;
            }
        }
    }
    ScratchDirectory scratch;
    fs::path content;
};

// A start level that is there but cannot be run is not called missing.
TEST_F(QuietLossTest, AStartLevelThatIsNoPlainFileInsideIsNotCalledMissing) {
    const fs::path level = Resource(content, "DEF/Level01.DEF");
    fs::remove(level);
    ASSERT_EQ(mkfifo(level.c_str(), 0600), 0);
    ToolRun run = RunLevelTool({"check", content.string()});
    EXPECT_NE(run.out.find("quarvelin-level: error: definition file \"Level01\" "
                           "(QUARVLIN/RSRC/DEF/Level01.DEF) is no plain file (a FIFO, a device or "
                           "a socket): it is not read"),
              std::string::npos)
        << run.out;
    fs::remove(level);
    const fs::path outside = scratch.path / "Outside.DEF";
    WriteFile(outside, "PRINT {\r\n}\r\n");
    fs::create_symlink(outside, level);
    run = RunLevelTool({"check", content.string()});
    EXPECT_NE(run.out.find("quarvelin-level: error: definition file \"Level01\" "
                           "(QUARVLIN/RSRC/DEF/Level01.DEF) leads out of the content directory: "
                           "it is not read"),
              std::string::npos)
        << run.out;
}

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

// A picture of one colour of the system palette.
std::string Image(int width, int height) {
    const std::vector<uint8_t> values(size_t(width) * height, 5);
    const FilePaletteBytes palette = SystemPalette();
    const std::vector<uint8_t> bytes = EncodePcx8(width, height, values.data(), palette.data());
    return std::string(bytes.begin(), bytes.end());
}

// A layout sheet of one tile of 4 x 4 cells (6 x 6 pixels with its frame) and 4 columns more
// at its right, a tile the edge cuts off: the start code, actor codes 128 and 130 in the
// tile, and a code in the cut-off part.
std::string CutLayout() {
    constexpr int kWidth = 10, kHeight = 6;
    std::vector<uint8_t> values(kWidth * kHeight, 0);
    for (int i = 1; i <= 4; ++i) {
        values[i] = 255;
        values[i * kWidth] = 255;
    }
    values[4 * kWidth + 1] = 1; // z = 0, x = 0
    values[3 * kWidth + 2] = 128;
    values[2 * kWidth + 3] = 130;
    values[2 * kWidth + 8] = 3; // in the part tile
    std::vector<uint8_t> indices;
    for (uint8_t v : values)
        indices.push_back(FileIndexOf(v));
    const FilePaletteBytes palette = SystemPalette();
    const std::vector<uint8_t> bytes = EncodePcx8(kWidth, kHeight, indices.data(), palette.data());
    return std::string(bytes.begin(), bytes.end());
}

// Content that loading drops says so where it is dropped.
TEST_F(QuietLossTest, ContentLostOnTheWayIsSaidWhereItIsLost) {
    const std::string nul(1, '\0');
    std::vector<uint8_t> colours(4 * 4 * 3, 200);
    const std::vector<uint8_t> deep = EncodePcx24(4, 4, colours.data());
    RunCases({
        {"a NUL byte between statements",
         std::string(kStoneTexture) + nul + "\r\n" + kStoneTexture,
         {},
         {kLevel + ":4: error: a NUL byte (0) ends the text of this file here: the rest of the "
                   "file is not run"},
         1},
        {"a NUL byte in a comment",
         "// greeting" + nul + "\r\n" + kStoneTexture,
         {},
         {kLevel + ":1: error: a NUL byte (0) ends the text of this file here: the rest of the "
                   "file is not run"},
         1},
        {"a NUL byte inside a block, said once",
         "NEWTEXTURE Stone {\r\n    FILENAME \"Room:Stone\"\r\n" + nul + "}\r\n",
         {},
         {kLevel + ":3: error: a NUL byte (0) ends the text of this file here: the rest of the "
                   "NEWTEXTURE block and of the file is not read",
          // nothing of the built-in world the author never wrote
          "1 error, 0 warnings"},
         1},
        {"names that a keyword or an earlier definition holds",
         "NEWTEXTURE Back {\r\n    FILENAME \"Room:Stone\"\r\n}\r\n" + std::string(kStoneTexture) +
             kStoneTexture +
             "DEFINE {\r\n    VALUE Speed 3\r\n    VALUE speed 4\r\n    STRING Stone "
             "\"x\"\r\n}\r\n",
         {},
         {kLevel + ":1: warning: the name \"Back\" is the keyword BACK: it stands for the "
                   "keyword, so this NEWTEXTURE cannot be reached by it",
          kLevel + ":7: warning: \"Stone\" is defined above already: the name keeps standing "
                   "for that, so this NEWTEXTURE cannot be reached by it",
          kLevel + ":12: warning: \"speed\" is defined above already: the name keeps standing "
                   "for that, so this VALUE cannot be reached by it",
          kLevel + ":13: warning: \"Stone\" is defined above already: the name keeps standing "
                   "for that, so this STRING cannot be reached by it"}},
        {"a name past what entries keep",
         "NEWTEXTURE AVeryLongTextureNameOfThirtyFourCh {\r\n    FILENAME \"Room:Stone\"\r\n}"
         "\r\nDEFINE {\r\n    VALUE TheNumberOfStepsTheBeetleTakes 3\r\n}\r\n",
         {},
         {kLevel + ":1: warning: the name \"AVeryLongTextureNameOfThirtyFourCh\" is longer than "
                   "29 characters: it is kept as \"AVeryLongTextureNameOfThirtyF\"",
          kLevel + ":5: warning: the name \"TheNumberOfStepsTheBeetleTakes\" is longer than 29 "
                   "characters: it is kept as \"TheNumberOfStepsTheBeetleTake\""}},
        {"a second image in one texture, a second layout",
         "NEWTEXTURE Stone {\r\n    FILENAME \"Room:Stone\"\r\n    FILENAME "
         "\"Room:Tiles\"\r\n}\r\nNEWWORLDLAYOUT {\r\n    FILENAME \"Room:Layout\"\r\n}\r\n"
         "NEWWORLDLAYOUT {\r\n    FILENAME \"Room:Layout\"\r\n}\r\n",
         {},
         {kLevel + ":3: warning: this FILENAME replaces the image the block's earlier FILENAME "
                   "gave: the last one wins",
          kLevel + ":9: warning: the layout sheet \"Room:Layout\" replaces the layout read "
                   "before it: the last one wins"}},
        {"actor codes without an actor type, and codes in a part tile",
         std::string(kStoneTexture) +
             "NEWACTORTYPE {\r\n    TXTR Stone\r\n}\r\nNEWWORLDLAYOUT {\r\n    FILENAME "
             "\"Room:Cut\"\r\n}\r\n",
         {{"PCX/Room/Cut.PCX", CutLayout()}},
         {kLevel + ":8: warning: actor code 130 names no actor type (1 made; code 128 is the "
                   "first type): the actor in cell (2, 0, 2) at pixel (3, 2) of "
                   "QUARVLIN/RSRC/PCX/Room/Cut.PCX is never drawn",
          kLevel + ":8: warning: 1 cube codes lie in part tiles at the right or bottom edge of "
                   "the layout sheet, which only whole tiles of 6 x 6 pixels are read from: "
                   "they are ignored"}},
        {"a layout image that cannot be read",
         "NEWWORLDLAYOUT {\r\n    FILENAME \"Room:Gone\"\r\n}\r\n",
         {},
         // one finding of the image, and what becomes of the layout; none of the stand-in's
         {kLevel + ":2: error: image \"Room:Gone\" not found (tried "
                   "QUARVLIN/RSRC/PCX/Room/Gone.PCX)",
          kLevel + ":2: warning: no layout is read for \"Room:Gone\": the world stays as it was"},
         1},
        {"a gap in numbered frames",
         "NEWTEXTURE Water {\r\n    FILENAMES \"Room:Anim01\"\r\n}\r\n",
         {{"PCX/Room/Anim01.PCX", Image(2, 2)},
          {"PCX/Room/Anim02.PCX", Image(2, 2)},
          {"PCX/Room/Anim04.PCX", Image(2, 2)}},
         {kLevel + ":2: warning: the frames of \"Room:Anim01\" end where "
                   "QUARVLIN/RSRC/PCX/Room/Anim03.PCX is missing: "
                   "QUARVLIN/RSRC/PCX/Room/Anim04.PCX and those after it are not read"}},
        {"a 24-bit image as a texture, and remapped",
         "NEWTEXTURE Deep {\r\n    FILENAME \"Room:Deep\"\r\n}\r\nNEWTEXTURE Mapped {\r\n"
         "    FILENAME \"Room:Deep\", 1\r\n}\r\n",
         {{"PCX/Room/Deep.PCX", std::string(deep.begin(), deep.end())}},
         {kLevel + ":3: warning: the texture's image has 24-bit colour, which faces never draw: "
                   "remap it to the palette (FILENAME name, 1)",
          "0 errors, 2 warnings"}},
    });
}

// Each case puts its statements in front of the new level's room, which must still load.
TEST_F(QuietLossTest, ExhaustionNamesTheStatementAndTheLimitAndLoadingGoesOn) {
    const std::string room = ReadFile(Resource(content, "DEF/Level01.DEF"));
    std::string dots;
    for (int i = 0; i < 1100; ++i)
        dots += "NEWBITMAP {\r\n    FILENAME \"Room:Dot\", 1\r\n}\r\n";
    RunCases({
        // Each remapped image leaves the hole of its palette's table behind it: the 1,024th
        // hole finds no node, at well under half the arena.
        {"free-range nodes",
         dots + room,
         {{"PCX/Room/Dot.PCX", Image(2, 2)}},
         {kLevel + ":3070: error: NEWBITMAP met the limit of 1024 free-range nodes: *",
          "layout: 8 x 3 x 8 cells, 120 cubes, 0 actors"},
         1},
        {"arena bytes",
         "NEWBITMAP {\r\n    FILENAME \"Room:Big\"\r\n}\r\n" + room,
         {{"PCX/Room/Big.PCX", Image(1600, 1000)}},
         {kLevel + ":1: error: NEWBITMAP met the memory arena's limit: no free range holds "
                   "1600088 bytes (the longest holds *",
          kLevel + ":2: warning: the stand-in image \"System:Basic01\" is drawn for "
                   "\"Room:Big\", which the memory arena cannot hold",
          "layout: 8 x 3 x 8 cells, 120 cubes, 0 actors"},
         1},
    });
}

} // namespace
