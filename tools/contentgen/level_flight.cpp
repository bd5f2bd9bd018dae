// The tour as the cursor would fly it, one held offset after another: an offset of 16 pixels
// moves the camera 1/16 of a cell a tick, right and ahead for offsets right of and above the
// centre, up and down instead of ahead and back while the left button is held. The camera
// starts high over the front of the garden, looking into it.
#include "level_flight.h"

namespace {

struct Leg {
    int ticks;
    int dx;
    int dy;
    bool leftButton;
};

constexpr Leg kSightsTour[] = {
    {40, 0, 0, false},     // the first view
    {24, 0, 32, true},     // sink towards the pond
    {36, -48, -16, false}, // left and ahead to the glass case
    {50, 0, 0, false},     // the marbles bounce
    {24, 0, -16, true},    // rise a little
    {56, 32, 0, false},    // right along the stone wall
    {50, 0, 0, false},     // the beetle walks it, its fireflies behind it
    {64, 32, 0, false},    // on to the house
    {16, 0, -32, true},    // rise over its walls
    {10, 0, -32, false},   // ahead, over the mural
    {40, 0, 0, false},     // down into the roofless house
    {44, -64, 48, false},  // back and left
    {24, 0, 32, true},     // sink to the pond
    {50, 0, 0, false},     // the pond, the statue and the garden behind them
};

} // namespace

Flight SightsFlight() {
    Flight flight;
    flight.level = "Level01";
    flight.end = FlightEnd::RightButton;
    for (const Leg& leg : kSightsTour) {
        const FlightInput input{static_cast<int16_t>(leg.dx), static_cast<int16_t>(leg.dy),
                                leg.leftButton};
        for (int tick = 0; tick < leg.ticks; ++tick)
            AppendFlightTick(&flight, FlightTick{input, false});
    }
    return flight;
}
