// Frames run through the program's own frame tick; without a host presentation shows
// nothing, so what stays in the ScreenBitmap is the picture the window would show at that
// tick.
#include "level_render.h"

#include "flight/flight.h"
#include "frame_outputs.h"
#include "shell/headless_level.h"
#include "shell/flight_tick.h"
#include "tool_flight.h"

namespace {

TickChoice ChoiceOf(const RenderRequest& request) {
    TickChoice choice;
    choice.flightFile = request.flightFile;
    choice.level = request.level;
    choice.levelGiven = request.levelGiven;
    choice.ticks = request.ticks;
    choice.ticksGiven = request.ticksGiven;
    choice.held = FlightInput{static_cast<int16_t>(request.mouseDx),
                              static_cast<int16_t>(request.mouseDy), request.leftButton};
    return choice;
}

FrameOutputs OutputsOf(const RenderRequest& request) {
    FrameOutputs outputs;
    outputs.scale = request.scale;
    outputs.every = request.every;
    outputs.lastPicture = request.outFile;
    outputs.directory = request.outDirectory;
    outputs.animationFile = request.animationFile;
    outputs.ticksPerSecond = request.ticksPerSecond;
    return outputs;
}

bool RunTicks(const Flight& flight, FrameOutputs* outputs, FILE* err) {
    FlightPlayhead playhead;
    FlightTick tick;
    for (int32_t number = 1; NextFlightTick(flight, &playhead, &tick); ++number) {
        PlayFlightTick(tick);
        if (!TakeTickFrame(outputs, number, err))
            return false;
    }
    return true;
}

} // namespace

int RunRender(const RenderRequest& request, FILE* err) {
    Flight flight;
    if (!ChooseFlight(ChoiceOf(request), &flight, err))
        return 1;
    FrameOutputs outputs = OutputsOf(request);
    if (!OpenFrameOutputs(&outputs, flight.ticks, err))
        return 1;
    LoadLevelQuietly(request.contentDirectory, flight.level);
    const bool drawn = RunTicks(flight, &outputs, err);
    if (!drawn) {
        DiscardWebpAnimation(&outputs.animation);
        return 1;
    }
    return CloseFrameOutputs(&outputs, err) ? 0 : 1;
}
