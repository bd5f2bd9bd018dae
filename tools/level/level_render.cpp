// Frames run through the program's own FrameTick; without a host presentation shows nothing,
// so what stays in the ScreenBitmap is the picture the window would show at that tick.
#include "level_render.h"
#include "shell/screen_state.h"
#include "world/world_state.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "headless_level.h"
#include "memory/memory.h"
#include "png/png_file.h"
#include "shell/app_state.h"
#include "shell/frame_tick.h"
#include "shell/input_state.h"
#include "shell/screen.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/world_face.h"
#include "world/world_traversal.h"

namespace {

// Only the load's effect on the engine's global state is wanted: the findings and census are
// dropped on return, so errors in the level neither print nor stop a render or bench.
void LoadQuietly(const std::string& contentDirectory, const std::string& level) {
    LevelFindings findings;
    LayoutCensus census;
    LoadLevelHeadless(contentDirectory, level, &findings, &census);
}

// Wall time of whole ticks, taken from the steady clock because setting the system clock cannot
// move it backwards. A very short run may still measure as zero, which RunBench allows for.
double SecondsFor(int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame)
        FrameTick();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// The cast is unchecked: context must be the int64_t count that TraversalSecondsFor puts in its
// FaceSink.
void CountFace(const WorldFace*, void* context) {
    ++*static_cast<int64_t*>(context);
}

// The frame's world part without the rasteriser: the actors step and every face is made
// as for drawing, then only counted.
double TraversalSecondsFor(int frames, int64_t* faces) {
    *faces = 0;
    const FaceSink counter{CountFace, faces};
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        UpdateActors(World().Actors, World().CurrentLayout);
        const Box3 viewBox = CameraViewBox(World().MainCamera);
        EmitWorldBox(World().CurrentLayout, World().MainCamera, World().Actors, &viewBox, &counter);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; with an
// even count the upper middle value is taken, so four values give the third smallest.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Level names are the author's text: quotes, backslashes and control bytes are escaped.
std::string JsonEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

int RunRender(const RenderRequest& request, FILE* err) {
    LoadQuietly(request.contentDirectory, request.level);
    MainInput.mouseX = static_cast<int16_t>(kMainWindowWidth / 2 + request.mouseDx);
    MainInput.mouseY = static_cast<int16_t>(kMainWindowHeight / 2 + request.mouseDy);
    MainInput.leftButton = request.leftButton ? 1 : 0;
    for (int tick = 0; tick < request.ticks; ++tick)
        FrameTick();
    const RgbImage picture = BitmapToRgb(&Screen().ScreenBitmap, nullptr, request.scale, false);
    std::string error;
    if (!WritePngFile(request.outFile, picture, &error)) {
        std::fprintf(err, "quarvelin-level: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Needs at least one frame and one round, which main's option ranges ensure: the code divides by
// frames and reads the first and last of the sorted rates.
int RunBench(const BenchRequest& request, FILE* out) {
    LoadQuietly(request.contentDirectory, request.level);
    SecondsFor(std::min(request.frames, 30)); // warm the caches
    std::vector<double> rates;
    std::vector<double> frameSeconds;
    std::vector<double> traversalSeconds;
    int64_t faces = 0;
    for (int round = 0; round < request.rounds; ++round) {
        // Rounds do not reload the level: each goes on from the state left by the one before,
        // first with whole ticks, then with traversal alone.
        const double seconds = SecondsFor(request.frames);
        // 300 frames in 0.5 seconds give 600 per second; a time of zero gives a rate of 0 instead
        // of a division by zero.
        rates.push_back(seconds > 0 ? request.frames / seconds : 0.0);
        frameSeconds.push_back(seconds / request.frames);
        traversalSeconds.push_back(TraversalSecondsFor(request.frames, &faces) / request.frames);
    }
    std::sort(rates.begin(), rates.end());
    const double median = rates[rates.size() / 2];
    const double low = rates.front();
    const double high = rates.back();
    const double frame = Median(frameSeconds);
    // The two times come from separate runs, so noise can make traversal the longer. The cap keeps
    // the share at or below 1 and the remainder at or above 0: 950 us against a 900 us frame is
    // reported as 900.
    const double traversal = std::min(Median(traversalSeconds), frame);
    const double traversalShare = frame > 0 ? traversal / frame : 0.0;
    // Each traversal run resets the count, so it holds the last round's faces only and is divided
    // by the frames of one round.
    const double facesPerFrame = double(faces) / request.frames;
    const int32_t arena = ArenaBytesUsed();
    if (request.json) {
        std::fprintf(out,
                     "{\"level\": \"%s\", \"frames\": %d, \"rounds\": %d, "
                     "\"fps_median\": %.1f, \"fps_min\": %.1f, \"fps_max\": %.1f, "
                     "\"frame_us\": %.2f, \"traversal_us\": %.2f, \"traversal_share\": %.3f, "
                     "\"faces_per_frame\": %.1f, "
                     "\"arena_bytes\": %d, \"arena_capacity\": %d}\n",
                     JsonEscaped(request.level).c_str(), request.frames, request.rounds, median,
                     low, high, frame * 1e6, traversal * 1e6, traversalShare, facesPerFrame, arena,
                     kManagedBytes);
    } else {
        std::fprintf(out, "%s: %d rounds of %d frame ticks\n", request.level.c_str(),
                     request.rounds, request.frames);
        std::fprintf(out, "frames per second: median %.1f (%.1f to %.1f)\n", median, low, high);
        std::fprintf(out,
                     "a frame: %.1f us; traversal, projection and actors %.1f us (%.0f%%), "
                     "rasterisation and the rest %.1f us (%.0f%%); %.1f faces\n",
                     frame * 1e6, traversal * 1e6, 100 * traversalShare, (frame - traversal) * 1e6,
                     100 * (1 - traversalShare), facesPerFrame);
        std::fprintf(out, "arena: %d of %d bytes used\n", arena, kManagedBytes);
    }
    return 0;
}
