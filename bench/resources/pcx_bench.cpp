// PCX decoding speed from memory, in encoded bytes per second, for screen-sized images: a
// photograph-like image (few runs) and a flat one (long runs), in both kinds of file.
#include <benchmark/benchmark.h>

#include <vector>

#include "memory/memory.h"
#include "pcx/pcx_writer.h"
#include "resource_files/pcx_reader.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 224;

// Noisy bytes when scattered, otherwise bands of one value 40 pixels long.
std::vector<uint8_t> Samples(size_t count, bool scattered) {
    std::vector<uint8_t> bytes(count);
    uint32_t seed = 2024;
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = scattered ? static_cast<uint8_t>(seed >> 16) : static_cast<uint8_t>(i / 40);
    }
    return bytes;
}

std::vector<uint8_t> Encoded(int planes, bool scattered) {
    if (planes == 1) {
        std::vector<uint8_t> palette = Samples(768, true);
        return EncodePcx8(kWidth, kHeight, Samples(kWidth * kHeight, scattered).data(),
                          palette.data());
    }
    return EncodePcx24(kWidth, kHeight, Samples(kWidth * kHeight * 3, scattered).data());
}

void BM_ReadPcxImage(benchmark::State& state) {
    InitMemory();
    const std::vector<uint8_t> file = Encoded(static_cast<int>(state.range(0)), state.range(1));
    for (auto _ : state) {
        Bitmap* b = ReadPcxImageBytes(file.data(), file.size());
        benchmark::DoNotOptimize(BitmapPixels(b));
        ReleaseBitmap(b);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ReadPcxImage)
    ->ArgNames({"planes", "scattered"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({3, 1})
    ->Args({3, 0});

void BM_ReadPcxPalette(benchmark::State& state) {
    InitMemory();
    const std::vector<uint8_t> file = Encoded(1, true);
    for (auto _ : state) {
        PaletteTable* p = ReadPcxPaletteBytes(file.data(), file.size());
        benchmark::DoNotOptimize(p->colours[0]);
        FreeBlock(p);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 768);
}
BENCHMARK(BM_ReadPcxPalette);

} // namespace
