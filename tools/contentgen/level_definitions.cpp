// The texts of the level's definition files. The cube types are written from one table in
// the order of their codes, so the layout image and the cube-type file cannot disagree.
#include "level_definitions.h"

#include <iterator>

#include "level_layout.h"

namespace {

// The order of the blocks matters. DEFINE comes before the inserts because the inserted files use
// its names, such as Images, RedTint and MarbleSize. Textures come before the cube types, actors
// and camera that name them, and LastCubeType, set at the end of the cube-type file, is printed
// after that file is inserted. The products are plain numbers: Unshaded is 8 * 256 = 2048, so
// RedTint is 4 * 4096 + 2048 = 18432.
constexpr char kLevel01[] =
    R"(// Level01: the bundled level. It greets the user while it loads, then
// builds the world from the files it inserts below.
PRINT {
    STRING "Welcome to Quarvelin"
}
PRINT {
}
PRINT {
    STRING "Move the mouse away from the centre"
}
PRINT {
    STRING "to fly: the further, the faster."
}
PRINT {
    STRING "Right or left of it: right or left."
}
PRINT {
    STRING "Above it: ahead. Below it: back."
}
PRINT {
    STRING "Hold the left button: up and down."
}
PRINT {
    STRING "Any key: back to the start."
}
PRINT {
    STRING "Right-click: quit."
}
PRINT {
}

// Numbers and names the other files share.
DEFINE {
    STRING Images "Level01:"
    VALUE Unshaded 8 * 256
    VALUE Lighter 13 * 256
    VALUE RedTint 4 * 4096 + Unshaded
    VALUE StatueSize 320
    VALUE MarbleSize 128
    VALUE BeetleSize 256
    VALUE FireflySize 160
    VALUE DepthScale -2
    VALUE RiseScale 1
}

PRINT {
    STRING "Loading textures..."
}
INSERTDEFINITIONFILE "Level01:Textures"
PRINT {
    STRING "Loading cube types..."
}
INSERTDEFINITIONFILE "Level01:CubeTypes"
PRINT {
    STRING "Loading actors..."
}
INSERTDEFINITIONFILE "Level01:Actors"
PRINT {
    STRING "Loading the world..."
}
INSERTDEFINITIONFILE "Level01:World"
PRINT {
    STRING "Ready: "
    VALUE LastCubeType
    STRING " cube types."
}
PRINT {
}
PRINT {
    STRING "Click to begin."
    WAITCLICK
}
)";

// The names after NEWTEXTURE are what the cube-type table, the actor types and the camera refer
// to, so renaming one means changing its users too. A name may differ from its picture's: CrateLid
// shows CrateTop. The bitmaps stand before the textures that take them by name. An animated
// texture uses FILENAMES with its first frame, so the two-digit numbers in the frame files' names
// must start at 01.
constexpr char kTextures[] =
    R"(// Textures: the level's own palette first, then every picture the world
// shows. Images + "Brick" names the image Level01:Brick.
NEWPALETTE {
    FILENAME Images + "Palette"
}

// Solid sides, drawn opaque since their corners differ.
NEWTEXTURE Brick {
    FILENAME Images + "Brick"
}
NEWTEXTURE Stone {
    FILENAME Images + "Stone"
}
NEWTEXTURE Planks {
    FILENAME Images + "Planks"
}
NEWTEXTURE CrateSide {
    FILENAME Images + "CrateSide"
}
NEWTEXTURE CrateLid {
    FILENAME Images + "CrateTop"
}
NEWTEXTURE GrassTop {
    FILENAME Images + "GrassTop"
}
NEWTEXTURE GrassSide {
    FILENAME Images + "GrassSide"
}
NEWTEXTURE Earth {
    FILENAME Images + "Earth"
}
NEWTEXTURE Sand {
    FILENAME Images + "Sand"
}
// One picture over four cells across and two up.
NEWTEXTURE Mural {
    FILENAME Images + "Mural"
    SCALEH 4
    SCALEV 2
}

// See-through sides: clear panes, darkened glass, and water that blends with what lies
// behind it while its ripples move (frames Water01 to Water04).
NEWTEXTURE Glass {
    FILENAME Images + "Glass"
    RENDERMODE TRANSPARENT
}
NEWTEXTURE CaseGlass {
    FILENAME Images + "CaseGlass"
    RENDERMODE TRANSPARENT
}
NEWTEXTURE SmokedGlass {
    FILENAME Images + "SmokedGlass"
    RENDERMODE DARKEN
}
NEWTEXTURE Water {
    FILENAMES Images + "Water01"
    RENDERMODE BLEND
}

// Sprites. The tree is two cells tall, cut into a lower and an upper band.
NEWTEXTURE SignBoard {
    FILENAME Images + "Sign"
}
NEWTEXTURE Flowers {
    FILENAME Images + "Flowers"
}
NEWTEXTURE Tree {
    FILENAME Images + "Tree"
    SCALEV 2
}
NEWTEXTURE Rug {
    FILENAME Images + "Rug"
}
NEWTEXTURE Flame {
    FILENAMES Images + "Flame01"
}

// The actors' pictures. One marble image serves twice: once in its own colours and once
// tinted red; the statue is drawn lighter than its image.
NEWBITMAP MarbleImage {
    FILENAME Images + "Marble"
}
NEWBITMAP RedMarbleImage {
    FILENAME Images + "Marble"
    PALLETEINDEX RedTint
}
NEWBITMAP StatueImage {
    FILENAME Images + "Statue"
    PALLETEINDEX Lighter
}
NEWTEXTURE Marble {
    BITMAP MarbleImage
}
NEWTEXTURE RedMarble {
    BITMAP RedMarbleImage
}
NEWTEXTURE Statue {
    BITMAP StatueImage
}
NEWTEXTURE Beetle {
    FILENAME Images + "Beetle"
}
// A firefly brightens whatever lies behind it.
NEWTEXTURE Firefly {
    FILENAME Images + "Firefly"
    RENDERMODE LIGHTEN
}

NEWTEXTURE Sky {
    FILENAME Images + "Sky"
}
)";

// One row of the cube-type table; CubeTypesText turns each row into one NEWCUBETYPE block.
struct CubeTypeText {
    // Not written to the text, where a type's number comes from its position alone. It is kept so
    // that the compiler can compare that position with the code the layout uses.
    CubeCode code;
    // Written after NEWCUBETYPE; the last row's name also becomes the value of LastCubeType.
    const char* name;
    // The lines of the block without indentation, each ended by '\n', the last one included. The
    // textures they name must be defined in kTextures.
    const char* items;
};

// In the order of the cube codes. Every item ends in an expression, so each stands on a line
// of its own and the closing brace on the line after.
constexpr CubeTypeText kCubeTypes[] = {
    {kStartCell, "StartCell", ""},
    {kMeadow, "Meadow",
     "CUBESIDE GrassTop, TOP\nCUBESIDE GrassSide, LEFT\nCUBESIDE GrassSide, RIGHT\n"
     "CUBESIDE GrassSide, FRONT\nCUBESIDE GrassSide, BACK\nCUBESIDE Earth, BOTTOM\n"},
    {kSoil, "Soil",
     "CUBESIDE Earth, TOP\nCUBESIDE Earth, LEFT\nCUBESIDE Earth, RIGHT\nCUBESIDE Earth, FRONT\n"
     "CUBESIDE Earth, BACK\nCUBESIDE Earth, BOTTOM\n"},
    {kPondBed, "PondBed",
     "CUBESIDE Sand, TOP\nCUBESIDE Earth, LEFT\nCUBESIDE Earth, RIGHT\nCUBESIDE Earth, FRONT\n"
     "CUBESIDE Earth, BACK\nCUBESIDE Earth, BOTTOM\n"},
    {kPondWater, "PondWater",
     "CUBESIDE Water, TOP\nCUBESIDE Water, LEFT\nCUBESIDE Water, RIGHT\nCUBESIDE Water, FRONT\n"
     "CUBESIDE Water, BACK\nCUBESIDE Water, BOTTOM\nRENDERMODE BLEND\n"},
    {kBrickWall, "BrickWall",
     "CUBESIDE Brick, TOP\nCUBESIDE Brick, LEFT\nCUBESIDE Brick, RIGHT\nCUBESIDE Brick, FRONT\n"
     "CUBESIDE Brick, BACK\nCUBESIDE Brick, BOTTOM\n"},
    {kMuralWall, "MuralWall",
     "CUBESIDE Brick, TOP\nCUBESIDE Brick, LEFT\nCUBESIDE Brick, RIGHT\nCUBESIDE Mural, FRONT\n"
     "CUBESIDE Brick, BACK\nCUBESIDE Brick, BOTTOM\n"},
    {kWindow, "Window",
     "CUBESIDE Glass, TOP\nCUBESIDE Glass, LEFT\nCUBESIDE Glass, RIGHT\nCUBESIDE Glass, FRONT\n"
     "CUBESIDE Glass, BACK\nCUBESIDE Glass, BOTTOM\nRENDERMODE TRANSPARENT\n"},
    {kGlassCase, "GlassCase",
     "CUBESIDE CaseGlass, TOP\nCUBESIDE CaseGlass, LEFT\nCUBESIDE CaseGlass, RIGHT\n"
     "CUBESIDE CaseGlass, FRONT\nCUBESIDE CaseGlass, BACK\nCUBESIDE CaseGlass, BOTTOM\n"
     "RENDERMODE TRANSPARENT\n"},
    {kDarkWindow, "DarkWindow",
     "CUBESIDE SmokedGlass, TOP\nCUBESIDE SmokedGlass, LEFT\nCUBESIDE SmokedGlass, RIGHT\n"
     "CUBESIDE SmokedGlass, FRONT\nCUBESIDE SmokedGlass, BACK\nCUBESIDE SmokedGlass, BOTTOM\n"
     "RENDERMODE DARKEN\n"},
    {kFloor, "Floor",
     "CUBESIDE Planks, TOP\nCUBESIDE Planks, LEFT\nCUBESIDE Planks, RIGHT\n"
     "CUBESIDE Planks, FRONT\nCUBESIDE Planks, BACK\nCUBESIDE Planks, BOTTOM\n"},
    {kCrate, "Crate",
     "CUBESIDE CrateLid, TOP\nCUBESIDE CrateSide, LEFT\nCUBESIDE CrateSide, RIGHT\n"
     "CUBESIDE CrateSide, FRONT\nCUBESIDE CrateSide, BACK\nCUBESIDE CrateLid, BOTTOM\n"},
    {kStoneBlock, "StoneBlock",
     "CUBESIDE Stone, TOP\nCUBESIDE Stone, LEFT\nCUBESIDE Stone, RIGHT\nCUBESIDE Stone, FRONT\n"
     "CUBESIDE Stone, BACK\nCUBESIDE Stone, BOTTOM\n"},
    {kSignpost, "Signpost", "SPRITE SignBoard, SIDE\n"},
    {kFlowerBed, "FlowerBed", "SPRITE Flowers, VERTICAL\n"},
    {kOakTree, "OakTree", "SPRITE Tree, VERTICAL\n"},
    {kFloorRug, "FloorRug", "SPRITE Rug, HORIZONTAL\n"},
    {kBrazier, "Brazier", "SPRITE Flame, VERTICAL\n"},
};
// Codes run from 1 to kCubeCodeEnd - 1, since 0 is the empty cell and takes no row. With kBrazier
// = 18 the end marker is 19, so 18 rows are needed. A code added to the enum without a row here
// stops the build.
static_assert(std::size(kCubeTypes) == kCubeCodeEnd - 1, "one cube type for every code");

// Being constexpr, it can run inside the static_assert below, so a misplaced row is caught when
// compiling and not when the level loads.
constexpr bool CubeTypesInCodeOrder() {
    // Row i must hold code i + 1, as the codes start at 1. If Meadow (2) and Soil (3) were
    // swapped, row 1 would hold 3 where 2 is expected, and the result would be false.
    for (std::size_t i = 0; i < std::size(kCubeTypes); ++i)
        if (kCubeTypes[i].code != i + 1)
            return false;
    return true;
}
// The size check alone would accept two swapped rows, or one code entered twice with another left
// out; this one rejects both.
static_assert(CubeTypesInCodeOrder(), "the cube-type file defines the types in code order");

// Builds the file from the table in three parts: the heading comment, one block for each row, and
// a DEFINE that names the last type.
std::string CubeTypesText() {
    std::string text = "// Cube types, numbered from 1 in the order they are defined here: the\n"
                       "// layout image's pixels are these numbers. StartCell (1) draws nothing\n"
                       "// and marks where the camera starts.\n";
    for (const CubeTypeText& type : kCubeTypes) {
        text += "NEWCUBETYPE ";
        text += type.name;
        text += " {\n";
        std::string items = type.items;
        // Copies the items line by line with four spaces in front. Each line must end in '\n':
        // without it find would return npos, end + 1 would wrap to 0 and the loop would start
        // over. An items string of length 0 adds no lines, just the braces.
        for (std::size_t start = 0; start < items.size();) {
            const std::size_t end = items.find('\n', start);
            text += "    " + items.substr(start, end - start) + "\n";
            // Steps over the '\n'. For "SPRITE Tree, VERTICAL\n" the break is at 21, so start
            // becomes 22, the size of the string, and the loop ends.
            start = end + 1;
        }
        text += "}\n";
    }
    // Taken from the last row by name, so a type added at the end of the table changes the count
    // printed by Level01 without an edit there. The value is an expression, so the closing brace
    // goes on the next line, as it does after the items.
    text += "DEFINE {\n    VALUE LastCubeType ";
    text += kCubeTypes[std::size(kCubeTypes) - 1].name;
    text += "\n}\n";
    return text;
}

// The order must match ActorCode: Marbles is 0 and so 128 in the layout, RedMarbles 129, Beetles
// 130, Fireflies 131 and Statues 132. The compile-time checks above cover only the cube types, so
// a change here has to be made in the enum by hand as well. The sizes come from the DEFINE block
// in Level01, the pictures from the Textures file.
constexpr char kActors[] = R"(// Actor types, numbered from 0 in the order they are defined here: a
// layout pixel of 128 + n places an actor of type n. (The first type's
// number is 0, so its name stays unbound; the layout reaches it as 128.)
NEWACTORTYPE Marbles {
    SCALE MarbleSize
    TXTR Marble
    MOVETYPE PINGPONG
}
NEWACTORTYPE RedMarbles {
    SCALE MarbleSize
    TXTR RedMarble
    MOVETYPE PINGPONG
}
NEWACTORTYPE Beetles {
    SCALE BeetleSize
    TXTR Beetle
    MOVETYPE FOLLOWEDGE
}
// Each firefly follows the nearest actor spawned before it that has no
// follower yet: behind the beetle they make a chain.
NEWACTORTYPE Fireflies {
    SCALE FireflySize
    TXTR Firefly
    MOVETYPE FOLLOWER
}
NEWACTORTYPE Statues {
    SCALE StatueSize
    TXTR Statue
    MOVETYPE STATIC
}
)";

// Inserted last, since it relies on all the others: the layout's pixels are numbers of the cube
// and actor types, Sky is a texture, and Images, DepthScale and RiseScale are set in Level01.
// Images + "Layout" names the sheet that WriteLevelImages saves as Layout.PCX.
constexpr char kWorld[] = R"(// The world: the layout image (a sheet of framed tiles, one per slice,
// bottom slice first), and the camera with the sky behind it.
NEWWORLDLAYOUT {
    FILENAME Images + "Layout"
}
NEWCAMERA View {
    BACKDROPTEXTURE Sky
    SCALEZ DepthScale
    SCALEY RiseScale
}
)";

} // namespace

// Apart from Level01 itself, each name must match an INSERTDEFINITIONFILE line in kLevel01, with a
// slash here where the resource name has a colon: "Level01/Actors" for "Level01:Actors". The order
// of this list decides only the order of writing; the order of loading is set by the inserts.
std::vector<DefinitionFile> LevelDefinitionFiles() {
    return {
        {"Level01", kLevel01},
        {"Level01/Textures", kTextures},
        {"Level01/CubeTypes", CubeTypesText()},
        {"Level01/Actors", kActors},
        {"Level01/World", kWorld},
    };
}
