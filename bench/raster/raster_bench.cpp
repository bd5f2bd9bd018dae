// Face drawing on the 320 x 224 screen, one large face per path: the aligned opaque copy, the
// horizontal trapezoid as opaque copy and transparent blend, the vertical opaque copy and
// the general quad. Each reports nanoseconds per covered pixel; at the end the run prints
// each path's ratio to the floor, a plain loop that stores one shade-row lookup per pixel.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "memory/memory.h"
#include "pixels/pixel_state.h"
#include "pixels/shade_table.h"
#include "raster/draw_face.h"
#include "resource_files/bitmap.h"
#include "resource_files/render_flags.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 224;
// Screen colours stay below this value, so a pixel holding it was not drawn.
constexpr uint16_t kUntouched = 0x7FFF;

std::vector<uint16_t> gShades;
Bitmap* gScreen = nullptr;
Bitmap* gTexture = nullptr;
FaceView gView;

Point2 At(int x, int y) {
    return Point2{x * 65536, y * 65536};
}

// About one texel in eight is 0, as in a sprite or a window texture.
Bitmap* MakeTexture(int size) {
    Rect r;
    RectSet(&r, 0, 0, static_cast<int16_t>(size), static_cast<int16_t>(size));
    Bitmap* b = CreateBitmap(&r, 8);
    uint32_t seed = 7;
    for (int i = 0; i < size * size; ++i) {
        seed = seed * 1103515245u + 12345u;
        BitmapPixels(b)[i] = (seed >> 28) < 2 ? 0 : static_cast<uint8_t>(seed >> 16);
    }
    return b;
}

void SetUp() {
    if (gScreen != nullptr)
        return;
    InitMemory();
    gShades.assign(kShadeTableHeaderWords + 32768, 0);
    gShades[0] = 32768;
    for (int e = 0; e < 32768; ++e)
        gShades[kShadeTableHeaderWords + e] = static_cast<uint16_t>((e * 3) & 0x3FFF);
    Pixels().ShadeTable = gShades.data();
    Rect r;
    RectSet(&r, 0, 0, kWidth, kHeight);
    gScreen = CreateBitmap(&r, 16);
    gTexture = MakeTexture(64);
    gView = FaceView{{gScreen, gScreen->clipRect}, At(kWidth / 2, kHeight / 2), 0};
}

uint16_t* ScreenPixels() {
    return reinterpret_cast<uint16_t*>(BitmapPixels(gScreen));
}

// Nanoseconds per pixel: the inverse of a rate counted in billions of pixels.
void ReportPerPixel(benchmark::State& state, int64_t pixels) {
    state.counters["ns_per_pixel"] = benchmark::Counter(
        static_cast<double>(pixels) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct Face {
    FaceQuad quad;
    int16_t depth0;
    int16_t depth1;
};

// How many pixels the face covers: drawn opaque once onto an untouched screen.
int64_t CoveredPixels(const Face& face) {
    std::fill(ScreenPixels(), ScreenPixels() + kWidth * kHeight, kUntouched);
    DrawFace(gView, &face.quad, gTexture, nullptr, face.depth0, face.depth1, 0, OPEQUE);
    int64_t covered = 0;
    for (int i = 0; i < kWidth * kHeight; ++i)
        covered += ScreenPixels()[i] != kUntouched;
    return covered;
}

void DrawFaceBench(benchmark::State& state, const Face& face, uint16_t flags) {
    SetUp();
    const int64_t covered = CoveredPixels(face);
    for (auto _ : state) {
        DrawFace(gView, &face.quad, gTexture, nullptr, face.depth0, face.depth1, 0, flags);
        benchmark::ClobberMemory();
    }
    ReportPerPixel(state, covered);
}

// The floor: every screen pixel stores one shade-row lookup of an 8-bit value.
void BM_PerPixelFloor(benchmark::State& state) {
    SetUp();
    std::vector<uint8_t> texels(kWidth * kHeight);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = BitmapPixels(gTexture)[i % (64 * 64)];
    const uint16_t* colours = Pixels().ShadeTable + kShadeTableHeaderWords + kDefaultShadeOffset;
    for (auto _ : state) {
        uint16_t* d = ScreenPixels();
        const uint8_t* s = texels.data();
        for (int i = 0; i < kWidth * kHeight; ++i)
            d[i] = colours[s[i]];
        benchmark::ClobberMemory();
    }
    ReportPerPixel(state, kWidth * kHeight);
}
BENCHMARK(BM_PerPixelFloor);

// A 64 x 64 texture stretched over the whole screen.
void BM_AlignedOpaqueCopy(benchmark::State& state) {
    DrawFaceBench(state, Face{{{At(0, 0), At(320, 0), At(320, 224), At(0, 224)}}, 200, 200},
                  OPEQUE);
}
BENCHMARK(BM_AlignedOpaqueCopy);

// A floor running away from the viewer, the far edge at the top.
const Face kFloor{{{At(90, 8), At(230, 8), At(320, 224), At(0, 224)}}, 400, 100};

void BM_HorizontalOpaqueCopy(benchmark::State& state) {
    DrawFaceBench(state, kFloor, OPEQUE);
}
BENCHMARK(BM_HorizontalOpaqueCopy);

void BM_HorizontalTransparentBlend(benchmark::State& state) {
    DrawFaceBench(state, kFloor, TRANSPARENT | BLEND);
}
BENCHMARK(BM_HorizontalTransparentBlend);

// A wall on the left running away to the right.
void BM_VerticalOpaqueCopy(benchmark::State& state) {
    DrawFaceBench(state, Face{{{At(0, 0), At(0, 224), At(300, 150), At(300, 74)}}, 100, 400},
                  OPEQUE);
}
BENCHMARK(BM_VerticalOpaqueCopy);

// A skewed face in perspective.
void BM_GeneralQuad(benchmark::State& state) {
    DrawFaceBench(state, Face{{{At(40, 6), At(300, 30), At(284, 218), At(14, 200)}}, 150, 300},
                  OPEQUE);
}
BENCHMARK(BM_GeneralQuad);

// Prints the runs as usual, then each path's nanoseconds per pixel over the floor's.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const auto counter = run.counters.find("ns_per_pixel");
            if (counter != run.counters.end())
                perPixel[run.run_name.function_name] = counter->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = perPixel.find("BM_PerPixelFloor");
        if (floor == perPixel.end() || floor->second <= 0)
            return;
        std::printf("\nRatio to the per-pixel floor (%.3f ns/pixel):\n", floor->second);
        for (const auto& [name, ns] : perPixel)
            std::printf("  %-32s %6.2f\n", name.c_str(), ns / floor->second);
    }

  private:
    std::map<std::string, double> perPixel;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
