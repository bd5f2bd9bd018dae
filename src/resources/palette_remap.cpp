// RemapToPalette: every colour goes through the inverse colour table of the current
// palette; 8-bit values are first given their colours by the palette they were made for.
#include "resources/palette_remap.h"

#include "color/colour_settings.h"
#include "color/inverse_colour_table.h"
#include "memory/memory.h"

namespace {

constexpr uint16_t kColourMask = 0x7FFF;

struct RemapTables {
    const uint8_t* inverse = nullptr;
    const PaletteTable* palette = nullptr;
    bool keepZero = false; // the transparent value stays transparent
};

void RemapDeepFrame(Bitmap* frame, const RemapTables& tables) {
    int16_t width = BitmapWidth(frame);
    int16_t height = BitmapHeight(frame);
    if (width <= 0 || height <= 0) {
        return;
    }
    // Running out of arena stops the program, so the image's own size is asked about first.
    if (!ArenaCanPlace(int32_t{width} * height)) {
        return;
    }
    Handle converted = AllocHandle(int32_t{width} * height, kBlockNotCleared);
    const uint8_t* sourceRow = BitmapPixels(frame);
    auto* out = static_cast<uint8_t*>(converted->data);
    for (int y = 0; y < height; ++y, sourceRow += frame->rowBytes) {
        const auto* source = reinterpret_cast<const uint16_t*>(sourceRow);
        for (int x = 0; x < width; ++x) {
            uint16_t p = source[x];
            *out++ = (tables.keepZero && p == 0) ? 0 : tables.inverse[p & kColourMask];
        }
    }
    FreeHandle(frame->pixels);
    frame->pixels = converted;
    frame->depth = 8;
    frame->rowBytes = width;
}

void RemapPaletteFrame(Bitmap* frame, const RemapTables& tables) {
    int16_t width = BitmapWidth(frame);
    int16_t height = BitmapHeight(frame);
    uint8_t* row = BitmapPixels(frame);
    for (int y = 0; y < height; ++y, row += frame->rowBytes) {
        for (int x = 0; x < width; ++x) {
            uint8_t v = row[x];
            if (!(tables.keepZero && v == 0)) {
                row[x] = tables.inverse[tables.palette->colours[v] & kColourMask];
            }
        }
    }
}

} // namespace

void RemapToPalette(Bitmap* bitmap, const PaletteTable* palette, bool allFrames) {
    Handle inverse = GetInverseColourTable();
    if (inverse == nullptr) {
        return;
    }
    RemapTables tables{static_cast<const uint8_t*>(inverse->data),
                       palette != nullptr ? palette : Colours().currentPalette};
    for (Bitmap* frame = bitmap; frame != nullptr; frame = allFrames ? frame->nextFrame : nullptr) {
        tables.keepZero = (frame->renderFlags & OPEQUE) == 0;
        if (frame->depth == 16) {
            RemapDeepFrame(frame, tables);
        } else if (frame->depth == 8 && tables.palette != nullptr) {
            RemapPaletteFrame(frame, tables);
        }
    }
}
