// Builds the shade table from the colour settings: for each tint, the dark levels and then
// the light levels of every palette value, written consecutively.
#include "color/shade_table.h"
#include "pixels/pixel_state.h"

#include "color/colour_settings.h"
#include "memory/memory.h"
#include "pixels/blend_colour.h"

namespace {

struct LevelParameters {
    const uint16_t* palette = nullptr;
    uint16_t towardColour = 0;
    int32_t amount = 0;
    uint16_t tintColour = 0;
    int32_t tintAmount = 0;
};

uint16_t* WriteLevel(uint16_t* out, const LevelParameters& level) {
    for (int v = 0; v < kPaletteColours; ++v) {
        uint16_t shaded = BlendColour(level.palette[v], level.towardColour, level.amount);
        *out++ = BlendColour(shaded, level.tintColour, level.tintAmount);
    }
    return out;
}

// The table keeps its block when the new one fits, so pointers taken earlier stay valid.
uint16_t* TableBlock(int32_t entries) {
    int32_t bytes = (kShadeTableHeaderWords + entries) * 2;
    if (Pixels().ShadeTable != nullptr && BlockSize(Pixels().ShadeTable) >= bytes) {
        return Pixels().ShadeTable;
    }
    auto* table = static_cast<uint16_t*>(AllocBlock(bytes, kBlockNotCleared));
    if (table != nullptr && Pixels().ShadeTable != nullptr) {
        FreeBlock(Pixels().ShadeTable);
    }
    return table;
}

} // namespace

void BuildShadeTable() {
    const ColourSettings& s = Colours();
    if (s.shadingPalette == nullptr) {
        return;
    }
    // Every level spans all 256 values, whatever the palette's count says, so that the
    // index formula and the offsets the bitmaps carry hold for any palette.
    int32_t entries = (s.darkLevels + s.lightLevels) * kPaletteColours * s.tintLevels;
    uint16_t* table = TableBlock(entries);
    if (table == nullptr) {
        return;
    }
    table[0] = static_cast<uint16_t>(entries);
    table[1] = 0;
    uint16_t* out = table + kShadeTableHeaderWords;
    LevelParameters level{s.shadingPalette->colours, 0, 0, s.tintColour, 0};
    for (int t = 0; t < s.tintLevels; ++t) {
        level.tintAmount = s.fullTintAmount * t / s.tintLevels;
        level.towardColour = s.darkColour;
        for (int j = 0; j < s.darkLevels; ++j) {
            level.amount = s.darkestAmount - j * s.darkestAmount / s.darkLevels;
            out = WriteLevel(out, level);
        }
        level.towardColour = s.lightColour;
        for (int j = 0; j < s.lightLevels; ++j) {
            level.amount = j * s.lightestAmount / s.lightLevels;
            out = WriteLevel(out, level);
        }
    }
    Pixels().ShadeTable = table;
}
