// quarvelin-level new: a small working level tree an author can start from.
#pragma once

#include <cstdio>
#include <string>

// Writes the palette, the stand-in image, the fonts, two textures, a layout sheet and a
// Level01 of one room with the camera's start cell in it, and says on out what it wrote.
// A directory that is not empty is refused unless force is given, when the level's files
// are replaced; 1, with the reason on err, when it is refused or a file cannot be written.
int RunNewLevel(const std::string& directory, bool force, FILE* out, FILE* err);
