// The reference table. Its words and values follow the keyword table entry for entry; the
// descriptions say what the handlers in commands/ and deflang/ do with each.
#include "deflang/language_reference.h"

#include <array>
#include <vector>

namespace {

using enum WordRole;

constexpr char kRenderModeUse[] = "NEWBITMAP NEWTEXTURE NEWCUBETYPE";

constexpr std::array<WordReference, 77> kReference = {{
    {"UNDEFINED", Unused, 0, "", "",
     "The table's first entry, a placeholder that no text ever matches.", ""},
    {"(", Operator, 0, "", "an expression, then )",
     "Opens a sub-expression; it ends at ) or at the end of the line.", "SCALE (1 + 1) * 128"},
    {")", Operator, 0, "", "", "Closes a sub-expression.", "SCALE (1 + 1) * 128"},
    {"+", Operator, 0, "", "an operand",
     "Adds. Expressions run from left to right with no precedence: 2 + 3 * 4 is 20. Between "
     "two quoted strings or string names it joins them into one string.",
     "VALUE Far Near + 8"},
    {"-", Operator, 0, "", "an operand",
     "Subtracts; at the start of an expression it makes a negative value.", "SCALEZ -2"},
    {"*", Operator, 0, "", "an operand", "Multiplies (32 bits, wrapping).", "SCALE 2 * 128"},
    {"/", Operator, 0, "", "an operand",
     "Divides, dropping the fraction (7 / 2 is 3); a division by 0 gives 0.",
     "VALUE Half Full / 2"},
    {"|", Operator, 0, "", "an operand", "Bitwise or: combines render flags.",
     "RENDERMODE TRANSPARENT | BLEND"},
    {"&", Operator, 0, "", "an operand", "Bitwise and.", "VALUE Low Flags & 15"},
    {"^", Operator, 0, "", "an operand", "Bitwise exclusive or.", "VALUE Other Flags ^ 1"},
    {"STRING", Item, 0, "DEFINE PRINT", "in DEFINE: a name and a string; in PRINT: a string",
     "In DEFINE, makes a string name: wherever a string is read, the name stands for its text "
     "(at most 254 characters). In PRINT, draws the string at the pen and moves the pen on.",
     "DEFINE {\n    STRING Images \"Level01:\"\n}\nPRINT {\n    STRING \"Loading...\"\n}"},
    {"VALUE", Item, 0, "DEFINE PRINT",
     "in DEFINE: a name and an expression; in PRINT: an expression",
     "In DEFINE, makes a named value that later expressions use. In PRINT, draws the number. "
     "The expression runs to the end of the line.",
     "DEFINE {\n    VALUE Speed 3\n}\nPRINT {\n    VALUE Speed * 2\n}"},
    {",", Punctuation, 0, "", "",
     "Separates a resource name from its value (FILENAME \"Walls:Brick\", REMAPCOLORS) and a "
     "texture from its side or orientation. It ends an expression unless a digit or a minus "
     "sign follows it directly.",
     "CUBESIDE Brick, TOP"},
    {"BREAK", Statement, 0, "", "a statement",
     "Written in front of a statement, it is skipped: the statement runs as if it were not "
     "there.",
     "BREAK NEWTEXTURE Sky {\n    FILENAME \"Level01:Sky\"\n}"},
    {"PRINT", Statement, 0, "", "an optional name, then a block of STRING, VALUE and WAITCLICK",
     "Starts a line of text on the screen while the level loads (the first PRINT clears the "
     "screen; each later one starts ten pixels lower) and draws its items along it.",
     "PRINT {\n    STRING \"Level \"\n    VALUE 1\n}"},
    {"WAITCLICK", Statement, 0, "PRINT",
     "as a statement, a block like PRINT's; as an item, nothing",
     "Shows the screen and waits until the left button is pressed and let go. As a statement "
     "it is a PRINT block of its own.",
     "PRINT {\n    STRING \"Click to begin.\"\n    WAITCLICK\n}"},
    {"DEFINE", Statement, 0, "", "an optional name, then a block of VALUE and STRING items",
     "Makes named values and strings for the statements below it. Any other item ends the "
     "block and the rest of the file.",
     "DEFINE {\n    VALUE Size 256\n    STRING Walls \"Level01:\"\n}"},
    {"INSERTDEFINITIONFILE", Statement, 0, "", "a definition file's resource name",
     "Runs that file (DEF/File/Name.DEF) here, then goes on with the next statement. A file "
     "already being run higher up the chain is not inserted again.",
     "INSERTDEFINITIONFILE \"Level01:Textures\""},
    {"{", Punctuation, 0, "", "", "Opens a statement's block of items.", "NEWCAMERA {"},
    {"}", Punctuation, 0, "", "",
     "Closes a block. An item that ends in an expression swallows a } on its line, so the "
     "brace stands on a line of its own.",
     "}"},
    {"TYPE", Unused, 0, "", "", "Kept in the table; no block reads it.", ""},
    {"ACTIONID", Unused, 0, "", "", "Kept in the table; no block reads it.", ""},
    {"TITLE", Unused, 0, "", "", "Kept in the table; no block reads it.", ""},
    {"WIDTH", Unused, 0, "", "", "Kept in the table; no block reads it.", ""},
    {"HEIGHT", Unused, 0, "", "", "Kept in the table; no block reads it.", ""},
    {"PICT", Unused, 0, "", "", "Kept in the table; no block reads it.", ""},
    {"FILENAMES", Item, 0, "NEWBITMAP NEWTEXTURE",
     "the resource name of the first frame, then optionally a comma and REMAPCOLORS",
     "Loads a numbered sequence: Flame01, Flame02, ... up to the first number that has no "
     "file. Each tick shows the next frame, the last one followed by the first.",
     "FILENAMES \"Level01:Flame01\""},
    {"FILENAME", Item, 0, "NEWBITMAP NEWTEXTURE NEWPALETTE NEWWORLDLAYOUT",
     "an image's resource name (PCX/File/Name.PCX); in NEWBITMAP and NEWTEXTURE optionally a "
     "comma and REMAPCOLORS",
     "Loads one image: a bitmap or texture's picture, a palette, or the layout sheet. A "
     "missing image is replaced by System:Basic01. With REMAPCOLORS the picture is turned "
     "into the current palette's nearest colours.",
     "FILENAME \"Walls:Brick\", REMAPCOLORS"},
    {"BITMAP", Item, 0, "NEWTEXTURE", "the name of a bitmap made by NEWBITMAP",
     "The texture shows that bitmap (and its frames).", "BITMAP RedMarble"},
    {"TEXTURE", Unused, 0, "", "", "Kept in the table; no block reads it.", ""},
    {"SPRITE", Item, 0, "NEWCUBETYPE",
     "a texture's name, a comma and an orientation (HORIZONTAL, VERTICAL, SIDE or DIAGONAL)",
     "Makes the cube type a see-through sprite standing in its cell. The last CUBESIDE or "
     "SPRITE item decides whether the type is a cube or a sprite.",
     "SPRITE Tree, VERTICAL"},
    {"CUBESIDE", Item, 0, "NEWCUBETYPE",
     "a texture's name, a comma and a side (BACK, TOP, RIGHT, BOTTOM, LEFT or FRONT)",
     "Puts the texture on that side and makes the type a solid cube that hides its "
     "neighbours' faces. Sides no item names are not drawn.",
     "CUBESIDE Brick, TOP"},
    {"RENDERMODE", Item, 0, kRenderModeUse, "an expression of render flags",
     "In NEWBITMAP and NEWTEXTURE, the flags every frame is drawn with (a mode with neither "
     "OPEQUE nor TRANSPARENT keeps each frame's own). In NEWCUBETYPE it only says whether the "
     "cube hides its neighbours' faces: not when it has TRANSPARENT, BLEND, DARKEN, LIGHTEN or "
     "DITR.",
     "RENDERMODE TRANSPARENT | BLEND"},
    {"DIRECTION", Unused, 0, "", "", "Kept in the table; no block reads it.", ""},
    {"COLOR16", Item, 0, "NEWTEXTURE", "nothing", "Accepted and does nothing.", "COLOR16"},
    {"OPEQUE", Value, 1, "", "",
     "Render flag: every texel is drawn, value 0 included. (The language spells it so.)",
     "RENDERMODE OPEQUE"},
    {"TRANSPARENT", Value, 2, "", "", "Render flag: texels of value 0 are not drawn.",
     "RENDERMODE TRANSPARENT"},
    {"BLEND", Value, 16, "", "", "Render flag: each texel is mixed with what lies behind it.",
     "RENDERMODE TRANSPARENT | BLEND"},
    {"DARKEN", Value, 32, "", "", "Render flag: what lies behind is darkened by the texel.",
     "RENDERMODE TRANSPARENT | DARKEN"},
    {"LIGHTEN", Value, 64, "", "", "Render flag: what lies behind is lightened by the texel.",
     "RENDERMODE TRANSPARENT | LIGHTEN"},
    {"DISOLVE", Value, 128, "", "", "Render flag kept with the bitmap; no drawing reads it.",
     "RENDERMODE DISOLVE"},
    {"FLIPH", Value, 256, "", "",
     "Render flag: a face drawn straight on the screen shows the picture mirrored left to "
     "right.",
     "RENDERMODE TRANSPARENT | FLIPH"},
    {"FLIPV", Value, 512, "", "",
     "Render flag: a face drawn straight on the screen shows the picture upside down.",
     "RENDERMODE OPEQUE | FLIPV"},
    {"DITR", Value, 1024, "", "",
     "Render flag: drawn as LIGHTEN where a face is drawn straight on the screen; a cube type "
     "with it hides nothing.",
     "RENDERMODE DITR"},
    {"AUTOTRANS", Value, 2048, "", "",
     "Render flag every texture gets unless its block gives another mode; the frame keeps the "
     "OPEQUE or TRANSPARENT its image's corners gave it (four corners of one colour make it "
     "see-through).",
     "RENDERMODE AUTOTRANS"},
    {"SCALEH", Item, 0, "NEWTEXTURE", "an expression: a power of two",
     "Cuts the picture into that many bands from left to right, one per cell, so that it "
     "spans as many neighbouring cells.",
     "SCALEH 4"},
    {"SCALEV", Item, 0, "NEWTEXTURE", "an expression: a power of two",
     "Cuts the picture into that many bands from the bottom up, one per cell.", "SCALEV 2"},
    {"ANIMRATE", Unused, 0, "", "", "Kept in the table; no block reads it.", ""},
    {"PALLETEINDEX", Item, 0, "NEWBITMAP", "an expression: a shade offset",
     "Draws the bitmap through another part of the shade table: 2048 is the plain palette, "
     "256 x L its level L (lower is darker), and higher offsets the tinted palettes.",
     "PALLETEINDEX 2560"},
    {"REMAPCOLORS", Value, 1, "", "",
     "Written after FILENAME's or FILENAMES's comma: the picture is turned into the current "
     "palette's nearest colours.",
     "FILENAME \"Level01:Marble\", REMAPCOLORS"},
    {"BACKDROPTEXTURE", Item, 0, "NEWCAMERA", "a texture's name",
     "Draws the texture's picture, doubled, behind the world every frame; without it the view "
     "is cleared to black.",
     "BACKDROPTEXTURE Sky"},
    {"SCALEZ", Item, 0, "NEWCAMERA", "an expression: a power of two, or its negative",
     "Stretches depth: 4 makes every depth four times as far, -4 a quarter as far.", "SCALEZ 2"},
    {"SCALEY", Item, 0, "NEWCAMERA", "an expression: a power of two, or its negative",
     "Raises things with their depth by that power of two, as a camera looking down would.",
     "SCALEY -8"},
    {"SCALE", Item, 0, "NEWACTORTYPE", "an expression", "The actor's size: 256 is one cell across.",
     "SCALE 128"},
    {"MOVETYPE", Item, 0, "NEWACTORTYPE", "an expression: STATIC, FOLLOWEDGE, PINGPONG or FOLLOWER",
     "How the actors of the type move.", "MOVETYPE PINGPONG"},
    {"TXTR", Item, 0, "NEWACTORTYPE", "a texture's name",
     "The actor's picture, drawn facing the camera.", "TXTR Beetle"},
    {"STATIC", Value, 0, "", "", "Move type: stands still.", "MOVETYPE STATIC"},
    {"FOLLOWEDGE", Value, 1, "", "",
     "Move type: patrols along x and turns at a wall or where its platform ends.",
     "MOVETYPE FOLLOWEDGE"},
    {"PINGPONG", Value, 2, "", "",
     "Move type: bounces under gravity, thrown sideways at random when it lands slowly.",
     "MOVETYPE PINGPONG"},
    {"FOLLOWER", Value, 3, "", "",
     "Move type: closes a quarter of the way on its leader every tick (the nearest actor "
     "placed before it that has no follower yet).",
     "MOVETYPE FOLLOWER"},
    {"BACK", Value, 0, "", "", "Cube side 0: the far side.", "CUBESIDE Brick, BACK"},
    {"TOP", Value, 1, "", "", "Cube side 1.", "CUBESIDE Grass, TOP"},
    {"RIGHT", Value, 2, "", "", "Cube side 2.", "CUBESIDE Brick, RIGHT"},
    {"BOTTOM", Value, 3, "", "", "Cube side 3.", "CUBESIDE Earth, BOTTOM"},
    {"LEFT", Value, 4, "", "", "Cube side 4.", "CUBESIDE Brick, LEFT"},
    {"FRONT", Value, 5, "", "", "Cube side 5: the side facing the viewer.",
     "CUBESIDE Brick, FRONT"},
    {"HORIZONTAL", Value, 6, "", "", "Sprite orientation: lying flat in its cell.",
     "SPRITE Rug, HORIZONTAL"},
    {"VERTICAL", Value, 7, "", "", "Sprite orientation: standing up, facing the viewer.",
     "SPRITE Tree, VERTICAL"},
    {"SIDE", Value, 8, "", "", "Sprite orientation: standing up, edge-on to the viewer.",
     "SPRITE Sign, SIDE"},
    {"DIAGONAL", Value, 9, "", "", "Sprite orientation: standing across its cell.",
     "SPRITE Fence, DIAGONAL"},
    {"NEWBITMAP", Command, 0, "",
     "a name, then a block of FILENAME, FILENAMES, RENDERMODE and "
     "PALLETEINDEX",
     "Makes a bitmap (or a chain of frames, one per FILENAME and FILENAMES item) for textures "
     "to share through BITMAP.",
     "NEWBITMAP RedMarble {\n    FILENAME \"Level01:Marble\"\n    PALLETEINDEX 4096\n}"},
    {"NEWPALETTE", Command, 0, "", "a block of FILENAME",
     "Makes the palette at the end of the named image the current one: later REMAPCOLORS "
     "images and every 8-bit picture are drawn in it.",
     "NEWPALETTE {\n    FILENAME \"Level01:Palette\"\n}"},
    {"NEWTEXTURE", Command, 0, "",
     "a name, then a block of FILENAME, FILENAMES, BITMAP, RENDERMODE, COLOR16, SCALEH and "
     "SCALEV",
     "Makes a texture: what a cube side, a sprite, an actor or the backdrop shows.",
     "NEWTEXTURE Brick {\n    FILENAME \"Walls:Brick\"\n    RENDERMODE OPEQUE\n}"},
    {"NEWCAMERA", Command, 0, "", "a block of BACKDROPTEXTURE, SCALEZ and SCALEY",
     "Sets the camera up again with the block's backdrop (none when it names none) and scales.",
     "NEWCAMERA {\n    BACKDROPTEXTURE Sky\n    SCALEZ 2\n}"},
    {"NEWACTORTYPE", Command, 0, "", "a name, then a block of SCALE, MOVETYPE and TXTR",
     "Makes an actor type; the n-th one (from 0) is placed by layout code 128 + n. The first "
     "one's name stays unbound, since its number is 0.",
     "NEWACTORTYPE Beetle {\n    TXTR Beetle\n    SCALE 256\n    MOVETYPE FOLLOWEDGE\n}"},
    {"NEWCUBETYPE", Command, 0, "", "a name, then a block of CUBESIDE, SPRITE and RENDERMODE",
     "Makes a cube type; they are numbered from 1 in the order made, and the number is the "
     "code the layout sheet uses. Code 1 also marks the camera's start.",
     "NEWCUBETYPE Wall {\n    CUBESIDE Brick, BACK\n    CUBESIDE Brick, TOP\n}"},
    {"NEWWORLDLAYOUT", Command, 0, "", "a block of FILENAME",
     "Replaces the world with the grid the layout sheet holds (one framed tile per slice, "
     "each pixel a cell's code); the last FILENAME wins.",
     "NEWWORLDLAYOUT {\n    FILENAME \"Level01:Layout\"\n}"},
}};

char Folded(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Folded(a[i]) != Folded(b[i]))
            return false;
    }
    return true;
}

} // namespace

std::span<const WordReference> LanguageReference() {
    return kReference;
}

const WordReference* FindWordReference(std::string_view word) {
    for (const WordReference& entry : kReference) {
        if (SameWord(entry.word, word))
            return &entry;
    }
    return nullptr;
}

bool IsItemOf(const WordReference& entry, std::string_view command) {
    std::string_view rest = entry.usedIn;
    while (!rest.empty()) {
        const size_t end = rest.find(' ');
        if (SameWord(rest.substr(0, end), command))
            return true;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return false;
}

std::string ListedWords(std::string_view words) {
    std::vector<std::string_view> each;
    while (!words.empty()) {
        const size_t blank = words.find(' ');
        each.push_back(words.substr(0, blank));
        words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
    }
    std::string listed;
    for (size_t i = 0; i < each.size(); ++i)
        listed += std::string(i == 0                 ? ""
                              : i + 1 == each.size() ? " and "
                                                     : ", ") +
                  std::string(each[i]);
    return listed;
}

const char* WordRoleName(WordRole role) {
    switch (role) {
    case Operator:
        return "operator";
    case Punctuation:
        return "punctuation";
    case Statement:
        return "statement";
    case Command:
        return "command";
    case Item:
        return "item";
    case Value:
        return "value";
    case Unused:
        return "unused";
    }
    return "";
}
