// The NEWBITMAP command: FILENAME and FILENAMES items load images and frame sequences that
// are chained into one sequence; RENDERMODE and PALLETEINDEX apply to all its frames.
#pragma once

#include <cstdint>

#include "deflang/text_cursor.h"

// Registers NEWBITMAP with its handler (id by position: the start-up order makes it 70).
void RegisterBitmapCommand();

// Returns the ArenaRef of the first frame, or 0 when the block loaded no image.
int32_t NewBitmapHandler(TextCursor& cursor);
