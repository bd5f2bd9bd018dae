// The NEWPALETTE command: each FILENAME item names a palette image that replaces the
// current palette; the command makes no object, so no name is bound to it.
#pragma once

#include <cstdint>

#include "deflang/text_cursor.h"

// Reads FILENAME items until the first other keyword, which it consumes; returns 0.
int32_t NewPaletteHandler(TextCursor& cursor);
