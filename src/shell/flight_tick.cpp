// Both records hold the same three things; only the names differ, as the flight library
// knows nothing of the engine.
#include "shell/flight_tick.h"

FlightInput FlightInputOf(const TickInput& input) {
    return FlightInput{input.cursor.dx, input.cursor.dy, input.leftButton};
}

TickInput TickInputOf(const FlightInput& input) {
    return TickInput{MouseOffset{input.dx, input.dy}, input.leftButton};
}

void PlayFlightTick(const FlightTick& tick, const FaceSink* faces) {
    if (tick.cameraReset)
        PlaceCameraAtStart();
    FrameTickWith(TickInputOf(tick.input), faces);
}
