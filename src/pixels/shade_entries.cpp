// The shade table's storage and the look-up every drawer makes through it.
#include "pixels/pixel_state.h"
#include "pixels/shade_table.h"

#include <algorithm>

void BindPixelTables(PixelTables* tables) {
    bound_state::pixels = tables;
}

uint16_t ClampShadeOffset(int32_t offset) {
    if (offset < 0) {
        return 0;
    }
    return offset > kMaxShadeOffset ? kMaxShadeOffset : static_cast<uint16_t>(offset);
}

const uint16_t* ShadeEntries(uint16_t shadeOffset) {
    if (Pixels().ShadeTable == nullptr)
        return nullptr;
    int32_t entries = Pixels().ShadeTable[0];
    if (entries < 256)
        return nullptr;
    int32_t offset = std::min<int32_t>(shadeOffset, entries - 256);
    return Pixels().ShadeTable + kShadeTableHeaderWords + offset;
}
