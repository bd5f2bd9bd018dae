// What the layout holds once the level's files have run, before the actors leave their cells:
// its size, the cells of each code, the start cell, and what each code names. The findings
// about the layout come from here, placed at the FILENAME item that named its sheet and
// naming the sheet's pixel of each cell they are about. The built-in world is spoken of only
// when the level ran to its end without an error and without asking for a layout: otherwise
// the author never meant it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LayoutCensus {
    int sizeX = 0;
    int sizeY = 0;
    int sizeZ = 0;
    int cubes = 0;      // cells of codes 1 to 127
    int actorCells = 0; // cells of codes 128 to 255
    bool hasStart = false;
    int startX = 0; // the first cell of code 1, z outermost, then y, then x
    int startY = 0;
    int startZ = 0;
    bool builtIn = true; // no sheet was read: the built-in world
    int32_t cellsOfCode[256] = {};
};

LayoutCensus TakeLayoutCensus();

// The layout findings: codes that no cube type or actor type answers (with their cells) and
// a layout without a start cell. Silent unless somebody listens.
void ReportLayoutFindings(const LayoutCensus& census);
// For StartUp's afterLevelFiles: the census of the current layout, and its findings.
void ReportLayoutFindings();
// The census of this layout (the current one), its findings made as well.
struct WorldLayout;
void TakeLayoutCensus(const WorldLayout* layout, LayoutCensus* census);

// One code the layout uses, and what answers it.
struct CodeMeaning {
    int code = 0;
    int32_t cells = 0;
    enum class Kind { Empty, CubeType, ActorType, None } kind = Kind::None;
    int number = 0;    // the cube type's number or the actor type's index
    std::string name;  // as written after the command; "" when none was
    std::string where; // "FILE:LINE" of the statement that made the type, "" when unknown
};
// Every code with cells, in code order, with the name the level gave its type.
std::vector<CodeMeaning> LayoutCodeMeanings(const LayoutCensus& census);
// Every code the level's types answer (cube types 1 to 127, actor types 128 up), with cells
// or not: what a layout written by hand may use.
std::vector<CodeMeaning> DefinedCodeMeanings(const LayoutCensus& census);

// The sheet pixel that holds cell (x, y, z) of the layout last read from a sheet.
struct SheetPixel {
    int x = 0;
    int y = 0;
};
SheetPixel SheetPixelOfCell(int x, int y, int z);
