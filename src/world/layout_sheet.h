// The reading half of LoadLayoutImage, for a sheet already in memory.
#pragma once

struct Bitmap;

// Replaces the current grid with the one the sheet holds; false, with the previous grid
// kept, when the sheet is not 8-bit or holds no whole tile, or the grid cannot be made.
// shownName names the sheet in findings ("" for none); standInFor names the layout image the
// sheet stands in for (the stand-in image drawn for one that cannot be read), so that a
// refusal is not blamed on what the author drew. On success the tiles' shape is kept in the
// layout's source.
bool ReadLayoutSheet(const Bitmap* sheet, const char* shownName = "",
                     const char* standInFor = nullptr);
