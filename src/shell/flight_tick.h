// Frame ticks and flights: a tick's input as a flight keeps it, and a recorded tick run as
// the program ran it. A key's camera reset happened between two ticks in the program; a
// replay makes it at the start of the tick that followed, before that tick moves anything,
// which leaves the same camera for the same frame.
#pragma once

#include "flight/flight.h"
#include "shell/frame_tick.h"

FlightInput FlightInputOf(const TickInput& input);
TickInput TickInputOf(const FlightInput& input);
// The camera back at its start when the tick says so, then the frame with its input (its
// faces to faces when given, see FrameTickWith).
void PlayFlightTick(const FlightTick& tick, const FaceSink* faces = nullptr);
