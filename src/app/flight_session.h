// The program's flight for one run: a flight replayed in place of the mouse and keyboard
// (--replay), the input of every frame tick recorded (--record), or both, a recording then
// holding the replayed ticks and whatever followed them live.
//
// The ticks are the frame ticks of the message loop, from the first after start-up to the
// last: start-up ends once the level's WAITCLICK has had its click, so the wait is no tick
// and is not recorded. A replay does not wait for the click (the wait ends at once, as in the
// level-author tool), since the frames come from the ticks alone; what the window showed
// during the wait is not part of a flight.
#pragma once

#include <optional>
#include <string>

#include "app/command_line.h"

// Before any window opens: reads the flight to replay and checks that the recording can be
// written. On a refusal, one line on standard error and the exit status (1 for a flight
// refused, 2 for options that contradict each other).
std::optional<int> PrepareFlightSession(const CommandLine& options);
// The level to start: the replayed flight's, or the command line's. Lives for the whole run.
const char* FlightSessionLevel(const CommandLine& options);
// Once the windowed shell is installed: a replay takes away the wait for a click.
void StartFlightSession();
// The message loop's tick: the replay's next tick or the window's input, recorded when asked,
// then the frame. After a replay's last tick the loop ends, or goes on live.
void FlightSessionTick();
// A key's camera reset (any key but F11 and F12): made at once and noted for the recording;
// ignored while a replay flies the camera.
void ResetCameraByKey();
// After the loop: writes the recording. The status to end with: status, or 1 when the
// recording could not be written.
int FinishFlightSession(int status);
