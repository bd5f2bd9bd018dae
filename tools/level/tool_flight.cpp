// A refused flight is never half-run: the whole file is read and checked first.
#include "tool_flight.h"

#include <algorithm>

#include "flight/flight_reader.h"

namespace {

// The runs up to the tick count, the last one cut where the count ends.
void KeepFirstTicks(Flight* flight, int32_t ticks) {
    if (ticks >= flight->ticks)
        return;
    int32_t kept = 0;
    std::size_t run = 0;
    while (kept < ticks) {
        FlightRun& next = flight->runs[run++];
        next.ticks = std::min(next.ticks, ticks - kept);
        kept += next.ticks;
    }
    flight->runs.resize(run);
    flight->ticks = ticks;
}

} // namespace

bool ChooseFlight(const TickChoice& choice, Flight* flight, FILE* err) {
    if (choice.flightFile.empty()) {
        *flight = Flight{};
        flight->level = choice.level;
        if (choice.ticks > 0)
            flight->runs.push_back(FlightRun{choice.ticks, choice.held, false});
        flight->ticks = choice.ticks;
        return true;
    }
    std::string error;
    if (!ReadFlightFile(choice.flightFile, flight, &error)) {
        std::fprintf(err, "quarvelin-level: %s\n", error.c_str());
        return false;
    }
    if (choice.levelGiven && choice.level != flight->level) {
        std::fprintf(err, "quarvelin-level: %s is a flight through the level \"%s\", not \"%s\"\n",
                     choice.flightFile.c_str(), flight->level.c_str(), choice.level.c_str());
        return false;
    }
    if (choice.ticksGiven)
        KeepFirstTicks(flight, choice.ticks);
    return true;
}
