// A refused flight is never half-run: the whole file is read and checked first.
#include "tool_flight.h"

#include "flight/flight_reader.h"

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
    return true;
}
