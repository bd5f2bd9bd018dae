// A layout sheet as text an author can edit: one block per slice, one character per cell,
// a legend from characters to codes, and what else the sheet holds (how its tiles are laid,
// its frame, its colours), so that text and sheet carry the same bytes both ways.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The colours a sheet carries at its file's end. The program never shows them (a layout's
// pixels are codes), but an image editor does.
enum class SheetColours { Legend, System, Listed };

struct LegendEntry {
    char character = '.';
    int code = 0;
    std::string meaning; // "cube type Wall", shown to the author, never read back
};

struct LayoutText {
    int sizeX = 0; // cells across a tile
    int sizeY = 0; // slices, bottom first
    int sizeZ = 0; // cells down a tile
    int tilesPerRow = 0;
    int frameValue = 255;
    bool frameAllSides = false; // false: the top row and the left column only
    SheetColours colours = SheetColours::Legend;
    std::array<uint8_t, 768> listedColours{}; // by file index, as the file stores them
    std::vector<LegendEntry> legend;
    std::vector<uint8_t> cells; // (y * sizeZ + z) * sizeX + x
    std::string heading;        // comment lines written at the top ("" for none)

    uint8_t& At(int x, int y, int z) {
        return cells[(static_cast<size_t>(y) * sizeZ + z) * sizeX + x];
    }
    uint8_t At(int x, int y, int z) const {
        return cells[(static_cast<size_t>(y) * sizeZ + z) * sizeX + x];
    }
};

std::string WriteLayoutText(const LayoutText& layout);

// Reads the text; every mistake is one "NAME:LINE: error: ..." line in *errors (name: the
// file as the author typed it), and false when there is any.
bool ReadLayoutText(const std::string& text, const std::string& name, LayoutText* layout,
                    std::vector<std::string>* errors);

// The sheet's pixels as the program reads them (stored values, row by row): tiles of
// (sizeX + 2) x (sizeZ + 2) pixels, tilesPerRow of them a row; pixels outside the tiles and
// the frame's corners are 0.
struct SheetPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;
};
SheetPixels LayoutSheetPixels(const LayoutText& layout);

// The PCX file of the sheet; empty when it is too large for the format.
std::vector<uint8_t> LayoutSheetFile(const LayoutText& layout);

// The layout a sheet's pixels hold, read as the program reads it (tile size from the first
// tile's frame, every whole tile a slice). The frame is taken from the first tile; the
// colours from the file's palette. False, with the reason, when the program would refuse it.
bool LayoutFromSheet(const SheetPixels& sheet, const std::array<uint8_t, 768>& fileColours,
                     LayoutText* layout, std::string* why);

// The first pixel of the sheet that the text cannot carry (the frame drawn some other way,
// or something outside the tiles), as "(x, y)"; "" when the text carries every pixel.
std::string FirstPixelNotCarried(const SheetPixels& sheet, const LayoutText& layout);

// A code the legend should hold: the name the level gave its type ("" for none), and whether
// the type is an actor's, so that cube types take capitals and actors small letters of their
// names where those are free.
struct CodeToShow {
    int code = 0;
    std::string name;
    std::string meaning;
    bool actor = false;
    bool used = false; // some cell holds it
};
// Gives each code a character of its own, code 0 always '.'; codes no cell holds are left out
// when the characters run out. False, with the reason, when the codes the cells hold do not
// fit.
bool AssignLegend(const std::vector<CodeToShow>& codes, LayoutText* layout, std::string* why);
