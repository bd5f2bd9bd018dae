// The pixel base's record: the shade table, a block of the arena that the colour tables
// build. A member of the engine context.
#pragma once

#include <cstdint>

struct PixelTables {
    uint16_t* ShadeTable = nullptr; // null until the colour tables are built
};

// The record the drawers read from now on (null: none).
void BindPixelTables(PixelTables* tables);
// The drawers read it for every face, so the look-up is inline.
namespace bound_state {
inline PixelTables* pixels = nullptr;
}
inline PixelTables& Pixels() {
    return *bound_state::pixels;
}
