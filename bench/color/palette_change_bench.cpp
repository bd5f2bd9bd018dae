// A level whose every image file names its palette again: the cost per file of a palette
// change followed by a remap (which asks for the inverse colour table), as the count of
// files doubles. Naming the current colours again costs a file read; a real change costs a
// rebuild of the colour tables, measured by alternating two palettes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "color/colour_settings.h"
#include "color/inverse_colour_table.h"
#include "color/shade_table.h"
#include "memory/memory.h"
#include "pcx/pcx_writer.h"
#include "pixels/pixel_state.h"
#include "platform/content_files.h"
#include "shell/engine_context.h"

namespace {

namespace fs = std::filesystem;

void WritePalette(const fs::path& file, int shift) {
    std::vector<uint8_t> rgb(768);
    for (int i = 0; i < 768; ++i) {
        rgb[i] = static_cast<uint8_t>((i * 7 + shift) & 0xF8);
    }
    const uint8_t pixels[2] = {0, 1};
    const std::vector<uint8_t> bytes = EncodePcx8(2, 1, pixels, rgb.data());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A content tree with the start-up palette, a copy of it and a second palette.
fs::path MakeTree() {
    fs::path root =
        fs::temp_directory_path() / ("quarvelin_bench_palette_" + std::to_string(getpid()));
    fs::path folder = root / "QUARVLIN" / "RSRC" / "PCX" / "System";
    fs::create_directories(folder);
    WritePalette(folder / "SysPlt.PCX", 0);
    WritePalette(folder / "Copy.PCX", 0);
    WritePalette(folder / "Other.PCX", 40);
    SetContentDirectory(root.string());
    return root;
}

void RunFiles(benchmark::State& state, bool alternate) {
    const int files = static_cast<int>(state.range(0));
    const fs::path root = MakeTree();
    for (auto _ : state) {
        CreateEngineContext(); // each round in an engine of its own
        InitMemory();
        InitColourTables();
        for (int i = 0; i < files; ++i) {
            SetPalette(alternate && i % 2 == 0 ? "System:Other" : "System:Copy");
            benchmark::DoNotOptimize(GetInverseColourTable());
        }
    }
    state.SetItemsProcessed(state.iterations() * files);
    state.counters["per_file_us"] =
        benchmark::Counter(static_cast<double>(state.iterations() * files),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
    SetContentDirectory("");
    fs::remove_all(root);
}

void BM_FilesNamingTheSamePalette(benchmark::State& state) {
    RunFiles(state, false);
}
BENCHMARK(BM_FilesNamingTheSamePalette)
    ->RangeMultiplier(2)
    ->Range(32, 256)
    ->Unit(benchmark::kMillisecond);

void BM_FilesChangingThePalette(benchmark::State& state) {
    RunFiles(state, true);
}
BENCHMARK(BM_FilesChangingThePalette)
    ->RangeMultiplier(2)
    ->Range(32, 256)
    ->Unit(benchmark::kMillisecond);

} // namespace
