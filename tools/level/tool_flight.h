// The ticks a headless run takes, always as a flight: the recording --flight names, or the
// cursor offset and left button held for --ticks ticks, which is a flight of one run through
// the level --level names. --ticks with a recording keeps its first ticks.
#pragma once

#include <cstdio>
#include <string>

#include "flight/flight.h"

struct TickChoice {
    std::string flightFile; // empty: the held input below
    std::string level;
    bool levelGiven = false; // --level was on the command line
    int ticks = 1;
    bool ticksGiven = false; // with a flight file: keep at most its first ticks
    FlightInput held;
};

// True with *flight made; false, with one line on err, for a flight refused (its file and
// line) or one through another level than --level names.
bool ChooseFlight(const TickChoice& choice, Flight* flight, FILE* err);
