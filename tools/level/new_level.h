// quarvelin-level new: a small working level tree an author can start from.
#pragma once

#include <cstdio>
#include <string>

// Writes the palette, the stand-in image, the fonts, two textures, a layout sheet and a
// Level01 of one room with the camera's start cell in it; 1, with the reason on err, when a
// file cannot be written. Files already there are replaced.
int RunNewLevel(const std::string& directory, FILE* err);
