// The inverse colour table: for every 15-bit colour, the palette entry that stands for it.
// Its block holds 65,536 bytes: the 32,768 table bytes, then one working flag per colour.
#pragma once

#include <cstdint>

#include "memory/memory.h"
#include "pixels/palette_table.h"

constexpr int32_t kInverseTableColours = 32768;

// A new table for the palette (handle flags 0xC1), or null when the arena cannot hold it.
// Every palette colour is a seed (the highest entry wins a shared colour); the regions then
// grow one neighbour per filled colour per pass until a pass changes nothing.
Handle BuildInverseColourTable(const PaletteTable* palette);

// The table of the current palette, built on the first call and kept until the palette
// changes; null only when it cannot be built.
Handle GetInverseColourTable();
// Frees the kept table, if any.
void DiscardInverseColourTable();
