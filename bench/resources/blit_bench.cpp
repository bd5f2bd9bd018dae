// Blit and fill speed in destination pixels per second on the 320 x 224 screen: clears,
// full-screen copies by depth and opacity, the doubled backdrop, and glyph-sized draws
// through a clip region.
#include <benchmark/benchmark.h>

#include <vector>

#include "color/shade_table.h"
#include "memory/memory.h"
#include "pixels/pixel_state.h"
#include "resources/blit.h"

namespace {

// Bitmaps and tables are built before the timed loops, so the rates cover the drawing calls alone.
// SetUpScreen comes first in a benchmark: it initialises memory, fills gShades, points the shared
// ShadeTable at it and returns the 16-bit destination, after which MakeBitmap supplies the
// sources. Pixel content grows from a fixed seed, so repeated runs draw the same pixels.
std::vector<uint16_t> gShades;

Bitmap* MakeBitmap(int width, int height, int16_t depth, uint16_t flags) {
    Rect r;
    RectSet(&r, 0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
    Bitmap* b = CreateBitmap(&r, depth);
    uint8_t* p = BitmapPixels(b);
    uint32_t seed = 7;
    // Counts bytes by rowBytes, not width, so 16-bit rows and any row padding are filled too.
    for (int i = 0; i < height * b->rowBytes; ++i) {
        seed = seed * 1103515245u + 12345u;
        // About one byte in eight is 0, so transparent draws skip some pixels.
        p[i] = (seed >> 28) < 2 ? 0 : static_cast<uint8_t>(seed >> 16);
    }
    b->renderFlags = flags;
    return b;
}

Bitmap* SetUpScreen() {
    InitMemory();
    gShades.assign(kShadeTableHeaderWords + 32768, 0);
    gShades[0] = 32768;
    for (int e = 0; e < 32768; ++e)
        gShades[kShadeTableHeaderWords + e] = static_cast<uint16_t>(e * 3);
    Pixels().ShadeTable = gShades.data();
    return MakeBitmap(320, 224, 16, OPEQUE);
}

void BM_FillRect(benchmark::State& state) {
    Bitmap* screen = SetUpScreen();
    Rect r;
    // A left edge of 1 gives an odd start and a width of 319, hence 71,456 items a pass instead of
    // 71,680.
    RectSet(&r, static_cast<int16_t>(state.range(0)), 0, 320, 224);
    for (auto _ : state) {
        FillRect(screen, &r, 0x0421);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (320 - state.range(0)) * 224);
}
BENCHMARK(BM_FillRect)->ArgName("left")->Arg(0)->Arg(1);

void BM_DrawBitmap(benchmark::State& state) {
    Bitmap* screen = SetUpScreen();
    Bitmap* source = MakeBitmap(320, 224, static_cast<int16_t>(state.range(0)),
                                state.range(1) ? OPEQUE : TRANSPARENT);
    for (auto _ : state) {
        DrawBitmap(source, screen, nullptr, 0, 0, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 320 * 224);
}
BENCHMARK(BM_DrawBitmap)
    ->ArgNames({"depth", "opaque"})
    ->Args({16, 1})
    ->Args({16, 0})
    ->Args({8, 1})
    ->Args({8, 0});

void BM_DrawBitmapDoubled(benchmark::State& state) {
    Bitmap* screen = SetUpScreen();
    Bitmap* backdrop = MakeBitmap(160, 112, static_cast<int16_t>(state.range(0)),
                                  state.range(1) ? OPEQUE : TRANSPARENT);
    for (auto _ : state) {
        DrawBitmapDoubled(backdrop, screen, nullptr, 0, 0, nullptr);
        benchmark::ClobberMemory();
    }
    // Counts destination pixels: 160 x 112 doubled covers 320 x 224, so the rate compares directly
    // with BM_DrawBitmap.
    state.SetItemsProcessed(state.iterations() * 320 * 224);
}
BENCHMARK(BM_DrawBitmapDoubled)
    ->ArgNames({"depth", "opaque"})
    ->Args({16, 1})
    ->Args({16, 0})
    ->Args({8, 1});

// A line of 40 transparent 8 x 8 glyphs from a font sheet through a two-rectangle region.
void BM_DrawGlyphsInRegion(benchmark::State& state) {
    Bitmap* screen = SetUpScreen();
    Bitmap* sheet = MakeBitmap(128, 64, 8, TRANSPARENT);
    Region* region = RegionNew(1);
    Rect* rects = static_cast<Rect*>(region->rectangles->data);
    // Glyphs occupy rows 2 to 9. The first 20 lie whole in the left rectangle; the other 20 lose
    // rows 2 and 3, because the right one starts at row 4.
    RectSet(&rects[0], 0, 0, 160, 224);
    RectSet(&rects[1], 160, 4, 320, 224);
    region->count = 2;
    RectSet(&region->bounds, 0, 0, 320, 224);
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) {
            Rect glyph;
            // The sheet holds 16 glyphs a row: i = 17 takes column 1, row 1, the rectangle (8, 8,
            // 16, 16).
            RectSet(&glyph, static_cast<int16_t>((i % 16) * 8), static_cast<int16_t>((i / 16) * 8),
                    static_cast<int16_t>((i % 16) * 8 + 8), static_cast<int16_t>((i / 16) * 8 + 8));
            DrawBitmapInRegion(sheet, screen, &glyph, IntToFixed(i * 8), IntToFixed(2), region);
        }
        benchmark::ClobberMemory();
    }
    // Clipped and transparent pixels count as well, 2,560 a pass.
    state.SetItemsProcessed(state.iterations() * 40 * 64);
}
BENCHMARK(BM_DrawGlyphsInRegion);

} // namespace
