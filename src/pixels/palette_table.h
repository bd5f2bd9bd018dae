// A palette table: a header word with the colour count (256), a reserved word, then the
// 15-bit colours in stored-value order, so 8-bit pixel value v is drawn with colours[v].
#pragma once

#include <cstdint>

constexpr int kPaletteColours = 256;

struct PaletteTable {
    uint16_t count = kPaletteColours;
    uint16_t reserved = 0;
    uint16_t colours[kPaletteColours] = {};
};
