// quarvelin-level layout export and layout import: a level's layout sheet as text and back.
#pragma once

#include <cstdio>
#include <string>

struct LayoutExportRequest {
    std::string contentDirectory; // absolute
    std::string contentName;      // as typed, for the paths shown
    std::string level = "Level01";
    std::string out; // "" for standard output
};

// Loads the level, reads the sheet its NEWWORLDLAYOUT names and writes it as text, the
// legend naming the type the level gives each code. 1, with the reason on err, when the
// level reads no sheet or the text cannot be written.
int RunLayoutExport(const LayoutExportRequest& request, FILE* out, FILE* err);

// Writes the sheet the text describes; 1, with every mistake at its line on err, when the
// text holds any, and then nothing is written.
int RunLayoutImport(const std::string& textPath, const std::string& sheetPath, FILE* err);
