// The texels are a fixed pattern over all 256 values and the shade row a table of 256
// colours, so the loop reads and writes as a textured span does. The empty asm statement
// tells the compiler the frame is used, so no pass can be dropped.
#include "pixel_floor.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

constexpr int kFramePixels = 320 * 224;
constexpr int kFramesPerRun = 200;
constexpr int kRuns = 7;

void DrawFloorFrame(const uint8_t* texels, const uint16_t* row, uint16_t* target) {
    for (int i = 0; i < kFramePixels; ++i)
        target[i] = row[texels[i]];
    asm volatile("" : : "r"(target) : "memory");
}

} // namespace

double FloorNanosecondsPerPixel() {
    std::vector<uint8_t> texels(kFramePixels);
    for (int i = 0; i < kFramePixels; ++i)
        texels[i] = static_cast<uint8_t>((i * 37) ^ (i >> 5));
    std::vector<uint16_t> row(256);
    for (int value = 0; value < 256; ++value)
        row[value] = static_cast<uint16_t>(value * 0x0421 & 0x7FFF);
    std::vector<uint16_t> target(kFramePixels);
    double best = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFramesPerRun; ++frame)
            DrawFloorFrame(texels.data(), row.data(), target.data());
        const std::chrono::duration<double, std::nano> took =
            std::chrono::steady_clock::now() - start;
        best = run == 0 ? took.count() : std::min(best, took.count());
    }
    return best / (double(kFramesPerRun) * kFramePixels);
}
