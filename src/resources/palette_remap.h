// Converting bitmaps to 8-bit values of the current palette through the inverse colour
// table. A bitmap that is not OPEQUE keeps its transparent value 0.
#pragma once

#include "pixels/palette_table.h"
#include "resource_files/bitmap.h"

// The palette tells the colours of an 8-bit bitmap's values (null: the current palette).
// A 16-bit bitmap gets a new 8-bit pixel block and its old one is freed. Without allFrames
// only this frame is converted. Nothing changes when the inverse table or the new pixel
// block cannot be made.
void RemapToPalette(Bitmap* bitmap, const PaletteTable* palette, bool allFrames);
