// The whole frame on the default 32 x 32 x 32 random world, seen from the start camera: what
// a frame tick draws (backdrop, actors, traversal, rasterisation) without moving the camera
// and without the presentation. The shell is started once in this process, headless (no
// window, nothing presented), on a content tree whose level gives a textured cube type and
// no layout.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "default_world_content.h"
#include "platform/content_files.h"
#include "png/png_file.h"
#include "shell/screen.h"
#include "shell/screen_state.h"
#include "shell/start_up.h"
#include "world/world_draw.h"
#include "world/world_state.h"

namespace {

// Starts the program on the default world once; false when it cannot be started.
bool StartOnDefaultWorld() {
    static const bool started = [] {
        const std::string content = MakeDefaultWorldContent(QUARVELIN_CONTENT_DIRECTORY);
        if (content.empty())
            return false;
        SetContentDirectory(content);
        StartUp(); // reads every file it needs; the tree may go afterwards
        RemoveContentTree(content);
        return true;
    }();
    return started;
}

void BM_FrameTickDefaultWorld(benchmark::State& state) {
    if (!StartOnDefaultWorld()) {
        state.SkipWithError("the program could not be started on the default world");
        return;
    }
    for (auto _ : state) {
        DrawWorldFrame(World());
        benchmark::ClobberMemory();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The cleared view is black; so may be a texel of a far, dark layer.
    const auto* pixel = reinterpret_cast<const uint16_t*>(BitmapPixels(&Screen().ScreenBitmap));
    int64_t lit = 0;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
        lit += pixel[i] != 0;
    state.counters["non_black_pixels"] = static_cast<double>(lit);
    // QUARVELIN_FRAME_PNG=path keeps the last frame, to look at.
    if (const char* path = std::getenv("QUARVELIN_FRAME_PNG")) {
        std::string error;
        if (!WritePngFile(path, BitmapToRgb(&Screen().ScreenBitmap, nullptr, 2, false), &error))
            state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_FrameTickDefaultWorld)->Unit(benchmark::kMicrosecond);

// The row flip that each presentation makes twice, around the stretch into the window.
void BM_FlipScreenRows(benchmark::State& state) {
    if (!StartOnDefaultWorld()) {
        state.SkipWithError("the program could not be started on the default world");
        return;
    }
    for (auto _ : state) {
        FlipBitmapRows(&Screen().ScreenBitmap);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FlipScreenRows)->Unit(benchmark::kMicrosecond);

} // namespace
