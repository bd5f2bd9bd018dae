// Reads arbitrary bytes as a flight file. Whatever is read must be written back as text that
// reads as the same flight, and must replay tick for tick as many ticks as it declares;
// whatever is refused must say at which line, within the text.
#include "flight/flight.h"
#include "flight/flight_reader.h"
#include "flight/flight_writer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool SameFlight(const Flight& a, const Flight& b) {
    if (a.level != b.level || a.ticks != b.ticks || a.end != b.end ||
        a.runs.size() != b.runs.size())
        return false;
    for (size_t i = 0; i < a.runs.size(); ++i) {
        const FlightRun& x = a.runs[i];
        const FlightRun& y = b.runs[i];
        if (x.ticks != y.ticks || !(x.input == y.input) || x.cameraReset != y.cameraReset)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Flight flight;
    FlightProblem problem;
    if (!ReadFlightText(text, &flight, &problem)) {
        int lines = 1;
        for (const char c : text)
            lines += c == '\n';
        if (problem.line < 1 || problem.line > lines + 1 || problem.message.empty())
            std::abort();
        return 0;
    }
    if (flight.ticks < 0 || flight.ticks > kMaxFlightTicks)
        std::abort();
    FlightPlayhead playhead;
    FlightTick tick;
    int64_t played = 0;
    while (NextFlightTick(flight, &playhead, &tick) && played <= kMaxFlightTicks)
        ++played;
    if (played != flight.ticks)
        std::abort();
    // A level name longer than the writer keeps is the reader's to accept; every other
    // flight must read back as itself.
    if (!IsWritableFlightLevel(flight.level))
        return 0;
    Flight again;
    if (!ReadFlightText(FlightText(flight), &again, &problem) || !SameFlight(flight, again))
        std::abort();
    return 0;
}
