// The NEWPALETTE command: each FILENAME item names a palette image that replaces the
// current palette; the command makes no object, so no name is bound to it.
#pragma once

#include <cstdint>

#include "deflang/text_cursor.h"

// Registers NEWPALETTE with its handler (id by position: the start-up order makes it 71).
void RegisterPaletteCommand();

// Reads FILENAME items until the first other keyword, which it consumes; returns 0.
int32_t NewPaletteHandler(TextCursor& cursor);
