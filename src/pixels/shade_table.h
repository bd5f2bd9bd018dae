// The shade table through which 8-bit pixels become screen colours: word 0 holds the entry
// count, word 1 is reserved, entries follow from word 2. The colour of value v of a bitmap
// with shade offset s is entry s + v. Null until the colour tables are built.
// Entry index = tint * 4096 + level * 256 + value: levels 0-7 darken, 8 is the palette
// itself, 9-15 lighten; tints 1-7 pull the result toward the tint colour.
#pragma once

#include <cstdint>

#include "pixels/pixel_state.h"

constexpr int kShadeTableHeaderWords = 2;
constexpr int32_t kShadeTableEntries = 8 * 16 * 256;
// The largest shade offset whose 256 values all lie inside the table.
constexpr uint16_t kMaxShadeOffset = kShadeTableEntries - 256;

// Shade offsets from definition text are held to kMaxShadeOffset, so that the offset plus
// any 8-bit value stays inside the table; negative values become 0.
uint16_t ClampShadeOffset(int32_t offset);

// The 256 entries from shadeOffset on, or null without a table. An offset near the top would
// run past the last entry; it takes the last 256 instead.
const uint16_t* ShadeEntries(uint16_t shadeOffset);
