// The NEWBITMAP command: FILENAME and FILENAMES items load images and frame sequences that
// are chained into one sequence; RENDERMODE and PALLETEINDEX apply to all its frames.
#pragma once

#include <cstdint>

#include "deflang/text_cursor.h"

// Returns the ArenaRef of the first frame, or 0 when the block loaded no image.
int32_t NewBitmapHandler(TextCursor& cursor);
