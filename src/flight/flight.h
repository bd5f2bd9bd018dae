// A flight: the input each frame tick of a run used, from the first tick after start-up to
// the last, for the level it ran. Ticks that follow one another with the same input are
// kept as one run, so a cursor held still costs one line however long it is held.
//
// The offsets are the cursor's offset from the client area's centre as the tick measured it,
// in client pixels before the rounding to 16: the value the tick worked out from the window
// rectangle of that moment, so a replay moves the camera exactly as the run did whatever
// size its own window has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// About 4.6 hours at 60 ticks a second; a longer run records its first million ticks.
constexpr int32_t kMaxFlightTicks = 1000000;

struct FlightInput {
    int16_t dx = 0; // cursor offset from the centre, before the rounding to 16
    int16_t dy = 0;
    bool leftButton = false;
    bool operator==(const FlightInput&) const = default;
};

// One tick as a replay takes it. cameraReset: a key put the camera back at its start after
// the tick before, so the camera goes back before this tick moves it.
struct FlightTick {
    FlightInput input;
    bool cameraReset = false;
};

// ticks ticks in a row with the same input; a camera reset applies before the first of them.
struct FlightRun {
    int32_t ticks = 0;
    FlightInput input;
    bool cameraReset = false;
};

// How the recorded run ended: by the right button, or another way (File > Exit, the close
// box, the end of a flight it was itself replaying). A replay ends after the last tick
// either way.
enum class FlightEnd { RightButton, Quit };

struct Flight {
    std::string level; // the definition file the run started, as --level names it
    int32_t ticks = 0; // the sum of the runs' ticks
    std::vector<FlightRun> runs;
    FlightEnd end = FlightEnd::Quit;
};

// Adds one tick after the last; false, adding nothing, once the flight holds kMaxFlightTicks.
bool AppendFlightTick(Flight* flight, const FlightTick& tick);

// Where a replay stands: the run, and how many of its ticks have been taken.
struct FlightPlayhead {
    std::size_t run = 0;
    int32_t taken = 0;
};
// The next tick into *tick and the playhead past it; false after the last tick.
bool NextFlightTick(const Flight& flight, FlightPlayhead* playhead, FlightTick* tick);
