// A fresh arena for every test, with the colour settings forgotten (they pointed into the
// arena that InitMemory just replaced), and palettes built inside the tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "color/colour_settings.h"
#include "color/shade_table.h"
#include "memory/memory.h"
#include "pixels/pixel_state.h"

class ColourTest : public ::testing::Test {
  protected:
    void SetUp() override { InitMemory(); }

    // A palette in the arena filled with one colour, then the listed entries set.
    static PaletteTable* MakePalette(uint16_t fill,
                                     std::initializer_list<std::pair<int, uint16_t>> entries = {}) {
        auto* palette = static_cast<PaletteTable*>(AllocBlock(sizeof(PaletteTable), kBlockCleared));
        palette->count = kPaletteColours;
        for (uint16_t& colour : palette->colours) {
            colour = fill;
        }
        for (auto [index, colour] : entries) {
            palette->colours[index] = colour;
        }
        return palette;
    }

    // Makes the palette current and shading, as a loaded palette would be.
    static void UsePalette(PaletteTable* palette) {
        Colours().currentPalette = palette;
        Colours().shadingPalette = palette;
    }

    static uint16_t ShadeEntry(int32_t index) {
        return Pixels().ShadeTable[kShadeTableHeaderWords + index];
    }
};
