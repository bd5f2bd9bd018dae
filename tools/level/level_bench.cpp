// Timed frames run without counting; what they write is counted in a pass of its own (see
// written_pixels.h), over the same ticks for a flight and over one more round's worth of
// ticks (at most kCountedFrames) at rest, since counting costs several times a frame.
#include "level_bench.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "flight/flight.h"
#include "json_text.h"
#include "shell/headless_level.h"
#include "memory/memory.h"
#include "pixel_floor.h"
#include "shell/flight_tick.h"
#include "shell/frame_tick.h"
#include "tool_flight.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/world_face.h"
#include "world/world_state.h"
#include "world/world_traversal.h"
#include "written_pixels.h"

namespace {

constexpr int kCountedFrames = 300;
constexpr double kViewPixels = 320.0 * 224.0;

double SecondsFor(int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame)
        FrameTick();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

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

// The value below which the given share of the values lie.
double Quantile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * values.size()));
    return values[at];
}

double Median(const std::vector<double>& values) {
    return Quantile(values, 0.5);
}

// What the counted ticks wrote, a frame on average, and the frame that wrote most.
struct WriteSummary {
    double pixels = 0;
    double faces = 0;
    double facesWriting = 0;
    double sourceRowSteps = 0;
    int64_t mostPixels = 0;
    int32_t mostPixelsTick = 0;
};

void AddWrites(WriteSummary* summary, const FrameWrites& writes, int32_t tick) {
    summary->pixels += double(writes.Pixels());
    summary->faces += writes.faces;
    summary->facesWriting += writes.facesWriting;
    summary->sourceRowSteps += double(writes.sourceRowSteps);
    if (writes.Pixels() > summary->mostPixels) {
        summary->mostPixels = writes.Pixels();
        summary->mostPixelsTick = tick;
    }
}

void DivideWrites(WriteSummary* summary, int32_t frames) {
    if (frames <= 0)
        return;
    summary->pixels /= frames;
    summary->faces /= frames;
    summary->facesWriting /= frames;
    summary->sourceRowSteps /= frames;
}

struct PixelCost {
    double nsPerWrittenPixel = 0;
    double floorNsPerPixel = 0;
};

PixelCost CostOf(double frameSeconds, double pixelsPerFrame) {
    PixelCost cost;
    cost.nsPerWrittenPixel = pixelsPerFrame > 0 ? frameSeconds * 1e9 / pixelsPerFrame : 0.0;
    cost.floorNsPerPixel = FloorNanosecondsPerPixel();
    return cost;
}

void PrintWrites(FILE* out, const WriteSummary& writes, const PixelCost& cost) {
    std::fprintf(out,
                 "pixels written: %.0f a frame, overdraw counted (%.2f times the view's %.0f); "
                 "%.1f faces a frame wrote pixels\n",
                 writes.pixels, writes.pixels / kViewPixels, kViewPixels, writes.facesWriting);
    std::fprintf(out, "trapezoid walk: %.0f source-row steps a frame, one after another\n",
                 writes.sourceRowSteps);
    std::fprintf(out,
                 "per written pixel: %.2f ns; the per-pixel floor loop: %.2f ns a pixel (the "
                 "frame costs %.1f times the floor)\n",
                 cost.nsPerWrittenPixel, cost.floorNsPerPixel,
                 cost.floorNsPerPixel > 0 ? cost.nsPerWrittenPixel / cost.floorNsPerPixel : 0.0);
}

int RunBenchAtRest(const BenchRequest& request, FILE* out) {
    LoadLevelQuietly(request.contentDirectory, request.level);
    SecondsFor(std::min(request.frames, 30)); // warm the caches
    std::vector<double> rates;
    std::vector<double> frameSeconds;
    std::vector<double> traversalSeconds;
    int64_t faces = 0;
    for (int round = 0; round < request.rounds; ++round) {
        const double seconds = SecondsFor(request.frames);
        rates.push_back(seconds > 0 ? request.frames / seconds : 0.0);
        frameSeconds.push_back(seconds / request.frames);
        traversalSeconds.push_back(TraversalSecondsFor(request.frames, &faces) / request.frames);
    }
    WriteSummary writes;
    const int counted = std::min(request.frames, kCountedFrames);
    for (int frame = 1; frame <= counted; ++frame)
        AddWrites(&writes, PlayCountedTick(FlightTick{}), frame);
    DivideWrites(&writes, counted);

    std::sort(rates.begin(), rates.end());
    const double median = rates[rates.size() / 2];
    const double low = rates.front();
    const double high = rates.back();
    const double frame = Median(frameSeconds);
    const double traversal = std::min(Median(traversalSeconds), frame);
    const double traversalShare = frame > 0 ? traversal / frame : 0.0;
    const double facesPerFrame = double(faces) / request.frames;
    const PixelCost cost = CostOf(frame, writes.pixels);
    const int32_t arena = ArenaBytesUsed();
    if (request.json) {
        std::fprintf(out,
                     "{\"level\": \"%s\", \"frames\": %d, \"rounds\": %d, "
                     "\"fps_median\": %.1f, \"fps_min\": %.1f, \"fps_max\": %.1f, "
                     "\"frame_us\": %.2f, \"traversal_us\": %.2f, \"traversal_share\": %.3f, "
                     "\"faces_per_frame\": %.1f, \"pixels_written_per_frame\": %.0f, "
                     "\"source_row_steps_per_frame\": %.0f, \"ns_per_written_pixel\": %.3f, "
                     "\"floor_ns_per_pixel\": %.3f, "
                     "\"arena_bytes\": %d, \"arena_capacity\": %d}\n",
                     JsonEscaped(request.level).c_str(), request.frames, request.rounds, median,
                     low, high, frame * 1e6, traversal * 1e6, traversalShare, facesPerFrame,
                     writes.pixels, writes.sourceRowSteps, cost.nsPerWrittenPixel,
                     cost.floorNsPerPixel, arena, kManagedBytes);
        return 0;
    }
    std::fprintf(out, "%s: %d rounds of %d frame ticks\n", request.level.c_str(), request.rounds,
                 request.frames);
    std::fprintf(out, "frames per second: median %.1f (%.1f to %.1f)\n", median, low, high);
    std::fprintf(out,
                 "a frame: %.1f us; traversal, projection and actors %.1f us (%.0f%%), "
                 "rasterisation and the rest %.1f us (%.0f%%); %.1f faces\n",
                 frame * 1e6, traversal * 1e6, 100 * traversalShare, (frame - traversal) * 1e6,
                 100 * (1 - traversalShare), facesPerFrame);
    PrintWrites(out, writes, cost);
    std::fprintf(out, "arena: %d of %d bytes used\n", arena, kManagedBytes);
    return 0;
}

// Each round starts the level afresh, as a replay does, and times every tick on its own.
std::vector<double> TimeFlightRound(const BenchRequest& request, const Flight& flight) {
    LoadLevelQuietly(request.contentDirectory, flight.level);
    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(flight.ticks));
    FlightPlayhead playhead;
    FlightTick tick;
    while (NextFlightTick(flight, &playhead, &tick)) {
        const auto start = std::chrono::steady_clock::now();
        PlayFlightTick(tick);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        seconds.push_back(took.count());
    }
    return seconds;
}

WriteSummary CountFlight(const BenchRequest& request, const Flight& flight) {
    LoadLevelQuietly(request.contentDirectory, flight.level);
    WriteSummary writes;
    FlightPlayhead playhead;
    FlightTick tick;
    for (int32_t number = 1; NextFlightTick(flight, &playhead, &tick); ++number)
        AddWrites(&writes, PlayCountedTick(tick), number);
    DivideWrites(&writes, flight.ticks);
    return writes;
}

int RunBenchOnFlight(const BenchRequest& request, const Flight& flight, FILE* out, FILE* err) {
    if (flight.ticks == 0) {
        std::fprintf(err, "quarvelin-level: %s holds no tick to time\n",
                     request.flightFile.c_str());
        return 1;
    }
    // The counting pass comes first and warms the caches for the timed rounds.
    const WriteSummary writes = CountFlight(request, flight);
    std::vector<double> fastest(static_cast<size_t>(flight.ticks), 0.0);
    std::vector<double> rates;
    for (int round = 0; round < request.rounds; ++round) {
        const std::vector<double> seconds = TimeFlightRound(request, flight);
        double total = 0;
        for (size_t i = 0; i < seconds.size(); ++i) {
            fastest[i] = round == 0 ? seconds[i] : std::min(fastest[i], seconds[i]);
            total += seconds[i];
        }
        rates.push_back(total > 0 ? flight.ticks / total : 0.0);
    }
    std::sort(rates.begin(), rates.end());
    const auto slowest = std::max_element(fastest.begin(), fastest.end());
    const int32_t slowestTick = static_cast<int32_t>(slowest - fastest.begin()) + 1;
    double sum = 0;
    for (const double seconds : fastest)
        sum += seconds;
    const double frameMean = sum / flight.ticks;
    const PixelCost cost = CostOf(frameMean, writes.pixels);
    const int32_t arena = ArenaBytesUsed();
    const double medianUs = Median(fastest) * 1e6;
    const double lowUs = Quantile(fastest, 0.25) * 1e6;
    const double highUs = Quantile(fastest, 0.75) * 1e6;
    if (request.json) {
        std::fprintf(out,
                     "{\"level\": \"%s\", \"flight\": \"%s\", \"ticks\": %d, \"rounds\": %d, "
                     "\"fps_median\": %.1f, \"fps_min\": %.1f, \"fps_max\": %.1f, "
                     "\"frame_us_median\": %.2f, \"frame_us_q1\": %.2f, \"frame_us_q3\": %.2f, "
                     "\"slowest_us\": %.2f, \"slowest_tick\": %d, "
                     "\"faces_per_frame\": %.1f, \"faces_writing_per_frame\": %.1f, "
                     "\"pixels_written_per_frame\": %.0f, \"source_row_steps_per_frame\": %.0f, "
                     "\"most_pixels_written\": %lld, "
                     "\"most_pixels_tick\": %d, \"ns_per_written_pixel\": %.3f, "
                     "\"floor_ns_per_pixel\": %.3f, \"arena_bytes\": %d, \"arena_capacity\": %d}\n",
                     JsonEscaped(flight.level).c_str(), JsonEscaped(request.flightFile).c_str(),
                     flight.ticks, request.rounds, rates[rates.size() / 2], rates.front(),
                     rates.back(), medianUs, lowUs, highUs, *slowest * 1e6, slowestTick,
                     writes.faces, writes.facesWriting, writes.pixels, writes.sourceRowSteps,
                     static_cast<long long>(writes.mostPixels), writes.mostPixelsTick,
                     cost.nsPerWrittenPixel, cost.floorNsPerPixel, arena, kManagedBytes);
        return 0;
    }
    std::fprintf(out, "%s: the flight %s, %d frame ticks, %d rounds\n", flight.level.c_str(),
                 request.flightFile.c_str(), flight.ticks, request.rounds);
    std::fprintf(out, "frames per second: median %.1f (%.1f to %.1f)\n", rates[rates.size() / 2],
                 rates.front(), rates.back());
    std::fprintf(out,
                 "a frame, the fastest of the rounds at each tick: median %.1f us, the middle "
                 "half %.1f to %.1f us; slowest %.1f us at tick %d\n",
                 medianUs, lowUs, highUs, *slowest * 1e6, slowestTick);
    std::fprintf(out, "faces: %.1f a frame handed to the rasteriser; most pixels %lld at tick %d\n",
                 writes.faces, static_cast<long long>(writes.mostPixels), writes.mostPixelsTick);
    PrintWrites(out, writes, cost);
    std::fprintf(out, "arena: %d of %d bytes used\n", arena, kManagedBytes);
    return 0;
}

} // namespace

int RunBench(const BenchRequest& request, FILE* out, FILE* err) {
    if (request.flightFile.empty())
        return RunBenchAtRest(request, out);
    TickChoice choice;
    choice.flightFile = request.flightFile;
    choice.level = request.level;
    choice.levelGiven = request.levelGiven;
    Flight flight;
    if (!ChooseFlight(choice, &flight, err))
        return 1;
    return RunBenchOnFlight(request, flight, out, err);
}
