// The program's one colour settings record: the current and shading palettes, the shading
// parameters the shade table is built from, and the inverse colour table once it is made.
// The shade table itself is the program-wide ShadeTable (shade_table.h).
#pragma once

#include <cstdint>

#include "memory/memory.h"
#include "pixels/palette_table.h"

struct ColourSettings {
    PaletteTable* currentPalette = nullptr;
    PaletteTable* shadingPalette = nullptr; // the shade table is built from it
    uint16_t darkLevels = 8;
    uint16_t lightLevels = 8;
    uint16_t tintLevels = 8;
    uint16_t darkColour = 0;       // black
    uint16_t lightColour = 0x7FFF; // white
    uint16_t tintColour = 0x7C00;  // full red
    uint16_t darkestAmount = 240;
    uint16_t lightestAmount = 192;
    uint16_t fullTintAmount = 256;
    Handle inverseTable = nullptr; // built on first use
};

// The record the colour calls work on from now on (null: none); a member of the engine
// context.
void BindColourSettings(ColourSettings* settings);
ColourSettings& Colours();

// Resets the settings, makes "System:SysPlt" the current and shading palette and builds the
// shade table. Without a readable "System:SysPlt" a grey ramp stands in (see
// MakeGreyRampPalette), so the program always has colours to draw with.
void InitColourTables();

// The "PCX" file's palette as a new table the caller frees with FreeBlock, or null.
PaletteTable* LoadPalette(const char* name);
// A loaded palette with other colours replaces the current and shading palettes (the old one
// is freed), the shade table is rebuilt and the inverse table is freed so that it is made
// again for the new palette. A palette that cannot be loaded, or one with the colours of the
// current palette, changes nothing.
void SetPalette(const char* name);

// Value v is grey (v >> 3) on all three channels: 0 black, 255 white.
PaletteTable* MakeGreyRampPalette();
