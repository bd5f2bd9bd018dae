// Reads PCX images and palettes. One plane of 8-bit indices gives an 8-bit bitmap whose
// stored values are 255 - index; three 8-bit planes give a 16-bit bitmap of 15-bit colours.
// Every image comes out through the corner-colour transparency test.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pixels/palette_table.h"
#include "resource_files/bitmap.h"

// Null when the file cannot be opened or is refused (see pcx_header.h for what is refused).
// Given ownPalette, an 8-bit image also brings the palette at its file's end, as
// ReadPcxPalette reads it, from the same opening of the file; null for any other image,
// none read, or a file without one.
Bitmap* ReadPcxImage(const char* path, PaletteTable** ownPalette = nullptr);
// The file's 256-colour palette at its end, entry 255 - i holding file colour i; a block
// from AllocBlock that the caller frees with FreeBlock. Null when the file cannot be opened,
// is not a PCX file or is too short to hold a header and a palette.
PaletteTable* ReadPcxPalette(const char* path);

// The same readers over bytes already in memory.
Bitmap* ReadPcxImageBytes(const uint8_t* bytes, size_t count);
PaletteTable* ReadPcxPaletteBytes(const uint8_t* bytes, size_t count);

// Corners all one colour: TRANSPARENT, and a non-zero corner colour becomes 0 everywhere.
// Otherwise OPEQUE.
void ApplyCornerTransparency(Bitmap* bitmap);
