// Runs of equal ticks: a tick joins the last run when its input is the same and no camera
// reset comes before it.
#include "flight/flight.h"

bool AppendFlightTick(Flight* flight, const FlightTick& tick) {
    if (flight->ticks >= kMaxFlightTicks)
        return false;
    if (!flight->runs.empty() && !tick.cameraReset && flight->runs.back().input == tick.input)
        ++flight->runs.back().ticks;
    else
        flight->runs.push_back(FlightRun{1, tick.input, tick.cameraReset});
    ++flight->ticks;
    return true;
}

bool NextFlightTick(const Flight& flight, FlightPlayhead* playhead, FlightTick* tick) {
    while (playhead->run < flight.runs.size() &&
           playhead->taken >= flight.runs[playhead->run].ticks) {
        ++playhead->run;
        playhead->taken = 0;
    }
    if (playhead->run >= flight.runs.size())
        return false;
    const FlightRun& run = flight.runs[playhead->run];
    tick->input = run.input;
    tick->cameraReset = run.cameraReset && playhead->taken == 0;
    ++playhead->taken;
    return true;
}
