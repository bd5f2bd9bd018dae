// Frames run through the program's own FrameTick; without a host presentation shows nothing,
// so what stays in the ScreenBitmap is the picture the window would show at that tick.
#include "level_render.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/app_state.h"
#include "app/frame_tick.h"
#include "app/screen.h"
#include "headless_level.h"
#include "memory/memory.h"
#include "resources/png_file.h"

namespace {

void LoadQuietly(const std::string& contentDirectory, const std::string& level) {
    LevelFindings findings;
    LayoutCensus census;
    LoadLevelHeadless(contentDirectory, level, &findings, &census);
}

double SecondsFor(int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame)
        FrameTick();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

} // namespace

int RunRender(const RenderRequest& request, FILE* err) {
    LoadQuietly(request.contentDirectory, request.level);
    for (int tick = 0; tick < request.ticks; ++tick)
        FrameTick();
    const RgbImage picture = BitmapToRgb(&ScreenBitmap, nullptr, request.scale, false);
    std::string error;
    if (!WritePngFile(request.outFile, picture, &error)) {
        std::fprintf(err, "quarvelin-level: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int RunBench(const BenchRequest& request, FILE* out) {
    LoadQuietly(request.contentDirectory, request.level);
    SecondsFor(std::min(request.frames, 30)); // warm the caches
    std::vector<double> rates;
    for (int round = 0; round < request.rounds; ++round) {
        const double seconds = SecondsFor(request.frames);
        rates.push_back(seconds > 0 ? request.frames / seconds : 0.0);
    }
    std::sort(rates.begin(), rates.end());
    const double median = rates[rates.size() / 2];
    const double low = rates.front();
    const double high = rates.back();
    const int32_t arena = ArenaBytesUsed();
    if (request.json) {
        std::fprintf(out,
                     "{\"level\": \"%s\", \"frames\": %d, \"rounds\": %d, "
                     "\"fps_median\": %.1f, \"fps_min\": %.1f, \"fps_max\": %.1f, "
                     "\"arena_bytes\": %d, \"arena_capacity\": %d}\n",
                     request.level.c_str(), request.frames, request.rounds, median, low, high,
                     arena, kManagedBytes);
    } else {
        std::fprintf(out, "%s: %d rounds of %d frame ticks\n", request.level.c_str(),
                     request.rounds, request.frames);
        std::fprintf(out, "frames per second: median %.1f (%.1f to %.1f)\n", median, low, high);
        std::fprintf(out, "arena: %d of %d bytes used\n", arena, kManagedBytes);
    }
    return 0;
}
