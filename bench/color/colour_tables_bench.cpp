// Time to build the shade table and the inverse colour table. The inverse table's growth
// depends on how the palette's colours spread through the colour cube, so it is measured
// for a single colour, the grey ramp and colours spread over the whole cube.
#include <benchmark/benchmark.h>

#include "color/colour_settings.h"
#include "color/inverse_colour_table.h"
#include "color/shade_table.h"
#include "memory/memory.h"
#include "pixels/pixel_state.h"

namespace {

void SetUpColours() {
    if (Arena() == nullptr) {
        InitMemory();
    }
    InitColourTables();
}

PaletteTable MakeBenchPalette(int kind) {
    PaletteTable palette;
    uint32_t seed = 12345;
    for (int v = 0; v < kPaletteColours; ++v) {
        seed = seed * 1103515245u + 12345u;
        switch (kind) {
        case 0:
            palette.colours[v] = 0x1234;
            break;
        case 1:
            palette.colours[v] = static_cast<uint16_t>((v >> 3) * 0x0421);
            break;
        default:
            palette.colours[v] = static_cast<uint16_t>((seed >> 16) & 0x7FFF);
            break;
        }
    }
    return palette;
}

void BM_BuildShadeTable(benchmark::State& state) {
    SetUpColours();
    for (auto _ : state) {
        BuildShadeTable();
        benchmark::DoNotOptimize(Pixels().ShadeTable[kShadeTableHeaderWords + 2048]);
    }
    state.SetItemsProcessed(state.iterations() * kShadeTableEntries);
}
BENCHMARK(BM_BuildShadeTable);

void BM_BuildInverseColourTable(benchmark::State& state) {
    SetUpColours();
    PaletteTable palette = MakeBenchPalette(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Handle table = BuildInverseColourTable(&palette);
        benchmark::DoNotOptimize(static_cast<uint8_t*>(table->data)[0x4210]);
        FreeHandle(table);
    }
    state.SetItemsProcessed(state.iterations() * kInverseTableColours);
}
// 0: one colour, 1: grey ramp, 2: colours spread over the cube.
BENCHMARK(BM_BuildInverseColourTable)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
