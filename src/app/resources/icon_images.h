// The "TESSARY" icon: a cube faced with tiles, drawn by code at compile time in three
// forms, 32 x 32 in the sixteen standard colours and 32 x 32 and 32 x 16 in black and
// white. Pixels are 0xAARRGGBB, top row first; the background is transparent.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

constexpr int kIconSize = 32;
constexpr int kSmallIconHeight = 16;

using IconPixels32 = std::array<uint32_t, kIconSize * kIconSize>;
using IconPixels32x16 = std::array<uint32_t, kIconSize * kSmallIconHeight>;

extern const IconPixels32 kColourIconPixels;
extern const IconPixels32 kMonoIconPixels;
extern const IconPixels32x16 kMonoSmallIconPixels;

// The colour icon drawn from the design at size x size pixels, rather than enlarged from
// the 32 x 32 image: for the sizes that are no whole multiple of 32. Below 24 pixels the
// tiles give way to a fine check of their two colours.
std::vector<uint32_t> DrawColourIcon(int size);
