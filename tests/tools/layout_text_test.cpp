// layout export and layout import: a sheet comes back from its text byte for byte, a layout
// written by hand is read by the program as written, and every mistake in a text is named at
// its line with nothing written.
#include <gtest/gtest.h>

#include "pcx/pcx_writer.h"
#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

class LayoutTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        level = scratch.path / "mylevel";
        ASSERT_EQ(RunLevelTool({"new", level.string()}).status, 0);
        sheet = Resource(level, "PCX/Room/Layout.PCX");
    }
    ScratchDirectory scratch;
    fs::path level;
    fs::path sheet;
    fs::path text() const { return scratch.path / "layout.txt"; }
    fs::path out() const { return scratch.path / "out.pcx"; }
};

// Sheet, text, sheet: the same bytes, with no warning on the way.
TEST_F(LayoutTextTest, ASheetComesBackFromItsTextByteForByte) {
    const fs::path bundled = QUARVELIN_CONTENT_SOURCE;
    // The same sheet with colours of its own: the text lists them.
    const fs::path coloured = scratch.path / "coloured";
    fs::copy(level, coloured, fs::copy_options::recursive);
    std::string bytes = ReadFile(sheet);
    for (size_t i = bytes.size() - 768; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    WriteFile(Resource(coloured, "PCX/Room/Layout.PCX"), bytes);
    const struct {
        const char* name;
        fs::path content;
        fs::path sheet;
        const char* colours;
    } cases[] = {
        {"the bundled level", bundled, Resource(bundled, "PCX/Level01/Layout.PCX"),
         "colours: legend"},
        {"the level new writes", level, sheet, "colours: legend"},
        {"colours of its own", coloured, Resource(coloured, "PCX/Room/Layout.PCX"),
         "colours: listed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun exported =
            RunLevelTool({"layout", "export", c.content.string(), "--out", text().string()});
        ASSERT_EQ(exported.status, 0) << exported.err;
        ASSERT_EQ(Lines(exported.err).size(), 1u) << exported.err;
        EXPECT_NE(ReadFile(text()).find(c.colours), std::string::npos);
        const ToolRun imported =
            RunLevelTool({"layout", "import", text().string(), "--out", out().string()});
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(ReadFile(out()), ReadFile(c.sheet));
    }
}

// The legend names each code by the type the level gives it; one character a cell, the
// sheet's top row first.
TEST_F(LayoutTextTest, TheTextShowsEachCellByTheTypeTheLevelGivesItsCode) {
    const ToolRun run = RunLevelToolIn(scratch.path, {"layout", "export", "mylevel"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[0], "# The layout of Level01, from mylevel/QUARVLIN/RSRC/PCX/Room/Layout.PCX");
    const std::string shown = run.out.substr(run.out.find("size:"));
    EXPECT_EQ(shown.substr(0, shown.find("slice 1")),
              "size: 8 x 3 x 8\n"
              "tiles a row: 3\n"
              "frame: 255 top and left\n"
              "colours: legend\n"
              "legend:\n"
              "  .    0  empty\n"
              "  S    1  cube type Start\n"
              "  F    2  cube type Floor\n"
              "  W    3  cube type Wall\n"
              "\n"
              "slice 0\n"
              "FFFFFFFF\nFFFFFFFF\nFFFFFFFF\nFFFFFFFF\nFFFFFFFF\nFFFFSFFF\nFFFFFFFF\nFFFFFFFF\n"
              "\n");
}

// A layout written in a text editor, with none of the lines it may leave out, is what the
// program then reads.
TEST_F(LayoutTextTest, ALayoutWrittenByHandIsReadAsWritten) {
    WriteFile(text(), "size: 3 x 2 x 2\r\n"
                      "legend:\r\n"
                      "  .  0\r\n"
                      "  S  1\r\n"
                      "  W  3   the walls\r\n"
                      "# the floor\r\n"
                      "slice 0\r\n"
                      "W.W\r\n"
                      "WSW\r\n"
                      "slice 1\r\n"
                      "...\r\n"
                      "W..\r\n");
    const ToolRun imported =
        RunLevelTool({"layout", "import", text().string(), "--out", sheet.string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "quarvelin-level: wrote " + sheet.string() +
                                ": 2 slices of 3 x 2 cells, 2 tiles a row\n");
    const ToolRun check = RunLevelToolIn(scratch.path, {"check", "mylevel"});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("0 errors, 0 warnings"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("layout: 3 x 2 x 2 cells, 6 cubes, 0 actors"), std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("start cell: 1, 0, 0"), std::string::npos) << check.out;
}

TEST_F(LayoutTextTest, EachMistakeInATextIsNamedAtItsLineAndNothingIsWritten) {
    const std::string head = "size: 2 x 1 x 2\nlegend:\n  .  0\n  W  3\n";
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> errors; // after "TEXT:"
    } cases[] = {
        {"an empty text",
         "",
         {"1: error: the text is empty: a layout's text starts with its size "
          "(size: X x Y x Z)"}},
        {"no size",
         "legend:\n  .  0\nslice 0\n..\n..\n",
         {"3: error: no \"size:\" line before the slices (size: X x Y x Z: the cells across, "
          "the slices, the cells down)"}},
        {"a size of two numbers",
         "size: 2 x 2\nlegend:\n  .  0\n",
         {"1: error: \"size:\" takes X x Y x Z, three whole numbers from 1 up (as size: 8 x 3 x "
          "8)",
          "3: error: no \"size:\" line before the slices (size: X x Y x Z: the cells across, the "
          "slices, the cells down)"}},
        {"a line of no known key",
         "size: 2 x 1 x 2\ntiles: 2\nlegend:\n  .  0\nslice 0\n..\n..\n",
         {"2: error: \"tiles\" is no line of a layout's text (size:, tiles a row:, frame:, "
          "colours:, legend:, then the slices)"}},
        {"a frame of value 0",
         "size: 2 x 1 x 2\nframe: 0 top and left\nlegend:\n  .  0\nslice 0\n..\n..\n",
         {"2: error: \"frame:\" takes a value from 1 to 255 and \"all sides\" or \"top and left\" "
          "(as frame: 255 top and left); 0 would end the tile's measure"}},
        {"a character in the legend twice",
         head + "  W  2\nslice 0\nWW\n..\n",
         {"5: error: \"W\" is in the legend twice (code 3 above)"}},
        {"a code out of range",
         "size: 2 x 1 x 2\nlegend:\n  .  0\n  X  256\nslice 0\n..\n..\n",
         {"4: error: a legend line is one character (not #) and a code from 0 to 255 (as \"  W  "
          "3  cube type Wall\")"}},
        {"a character not in the legend",
         head + "slice 0\nWQ\nW.\n",
         {"6: error: \"Q\" (cell 1, 0, 1, column 2) is not in the legend: add a line \"  Q  "
          "CODE\" under legend:"}},
        {"a row too short",
         head + "slice 0\nW\nW.\n",
         {"6: error: this row has 1 characters: the size says 2 cells across"}},
        {"a slice with a row missing",
         head + "slice 0\nWW\n\n",
         {"7: error: slice 0 (line 5) has 1 rows: the size says 2"}},
        {"a slice missing",
         "size: 2 x 2 x 2\nlegend:\n  .  0\nslice 0\n..\n..\n",
         {"6: error: \"slice 1\" was expected here: the size says 2 slices, each headed by its "
          "number"}},
        {"a slice too many",
         head + "slice 0\n..\n..\nslice 1\n..\n..\n",
         {"8: error: the text goes on after the last slice (0): the size says 1 slices"}},
        {"more tiles a row than slices",
         "size: 2 x 1 x 2\ntiles a row: 3\nlegend:\n  .  0\nslice 0\n..\n..\n",
         {"2: error: \"tiles a row:\" is 3, more than the 1 slices the size says"}},
        {"more cells than the arena holds",
         "size: 1000 x 1000 x 2\nlegend:\n  .  0\n",
         {"1: error: a layout of 2000000 cells is more than the program's arena of 2000000 bytes "
          "holds (two bytes a cell)"}},
        {"a sheet wider than a PCX file",
         "size: 40000 x 2 x 1\nlegend:\n  .  0\n",
         {"1: error: the sheet would be 80004 x 3 pixels: more than a PCX file holds (65,535 "
          "across and down); change \"tiles a row:\""}},
        {"listed colours without their table",
         "size: 2 x 1 x 2\ncolours: listed\nlegend:\n  .  0\nslice 0\n..\n..\n",
         {"7: error: \"colours: listed\" needs a \"colour table:\" after the last slice"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(text(), c.text);
        fs::remove(out());
        const ToolRun run =
            RunLevelTool({"layout", "import", text().string(), "--out", out().string()});
        EXPECT_EQ(run.status, 1);
        std::vector<std::string> expected;
        for (const std::string& error : c.errors)
            expected.push_back(text().string() + ":" + error);
        expected.push_back("quarvelin-level: " + out().string() + " is not written");
        EXPECT_EQ(Lines(run.err), expected);
        EXPECT_FALSE(fs::exists(out()));
    }
}

// The program reads every whole tile as a slice, so a last row of tiles with room to spare
// adds empty slices; the author is told.
TEST_F(LayoutTextTest, ATileRowWithRoomToSpareIsSaid) {
    WriteFile(text(), "size: 1 x 3 x 1\ntiles a row: 2\nlegend:\n  .  0\n  W  3\n"
                      "slice 0\nW\nslice 1\nW\nslice 2\nW\n");
    const ToolRun run =
        RunLevelTool({"layout", "import", text().string(), "--out", out().string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Lines(run.err).back(),
              "quarvelin-level: warning: the program reads 4 slices from it: the last row of "
              "tiles has room for 1 more, and each is read as an empty slice");
}

// What a text cannot carry is said when it is exported: pixels outside the cells, and a
// level with no sheet to write.
TEST_F(LayoutTextTest, WhatATextCannotCarryIsSaid) {
    // One tile of 2 x 2 cells with a stray pixel in the frame's bottom-right corner.
    const uint8_t values[16] = {0, 255, 255, 0, 255, 1, 3, 0, 255, 3, 3, 0, 0, 0, 0, 9};
    uint8_t indices[16];
    for (int i = 0; i < 16; ++i)
        indices[i] = static_cast<uint8_t>(255 - values[i]);
    std::vector<uint8_t> palette(768, 0);
    WriteBytes(sheet, EncodePcx8(4, 4, indices, palette.data()));
    ToolRun run = RunLevelTool({"layout", "export", level.string(), "--out", text().string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Lines(run.err).front(),
              "quarvelin-level: warning: " + sheet.string() +
                  " has pixels outside its cells that the text does not keep (the first at (3, "
                  "3)): import writes its frame anew");

    // A level with an error: its legend may lack types, and the author is told.
    const std::string written = ReadFile(Resource(level, "DEF/Level01.DEF"));
    WriteFile(sheet, ReadFile(Resource(QUARVELIN_CONTENT_SOURCE, "PCX/Level01/Layout.PCX")));
    WriteFile(Resource(level, "DEF/Level01.DEF"),
              written.substr(0, written.find("NEWCUBETYPE Wall")) +
                  "NEWWORLDLAYOUT {\r\n    FILENAME \"Room:Layout\"\r\n}\r\nJUNK\r\n");
    run = RunLevelToolIn(scratch.path, {"layout", "export", "mylevel"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "quarvelin-level: warning: the level has 1 error ('quarvelin-level check "
                       "mylevel' lists them): the legend names only the types it made\n");
    EXPECT_NE(run.out.find("  1    3  no cube type answers it\n"), std::string::npos) << run.out;

    WriteFile(Resource(level, "DEF/Level01.DEF"), "NEWCAMERA {\r\n}\r\n");
    run = RunLevelToolIn(scratch.path, {"layout", "export", "mylevel"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quarvelin-level: the level Level01 reads no layout sheet, so there is no "
                       "layout to write ('quarvelin-level check mylevel' says why)\n");
}

} // namespace
