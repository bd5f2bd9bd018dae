// One frame of the running program: the camera follows the mouse, the textures animate, the
// view is redrawn and presented. The motion is plain arithmetic over the input, the window
// rectangle and the camera, so it can be worked through without a window.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "world/camera.h"

struct FaceSink;

constexpr Angle kHeadingDriftStep = 0x0400;
constexpr Angle kHeadingDriftMask = 0x0FFF;

struct MouseOffset {
    int16_t dx = 0;
    int16_t dy = 0;
};

// What one frame tick reads of the user: the cursor's offset from the centre of the client
// area in its pixels, before the rounding to 16, and the left button.
struct TickInput {
    MouseOffset cursor;
    bool leftButton = false;
};

// Puts the camera at the layout's start cell; only the position changes.
void PlaceCameraAtStart();
// One frame: the camera moves by the mouse, the textures animate, the view is drawn and
// presented.
void FrameTick();
// The input the window has left for the next tick: the last mouse position measured from
// the centre of the WindowRect, and the left button.
TickInput ReadTickInput();
// One frame as FrameTick runs it, with the input given instead of the window's; the world's
// faces go to faces when given (see DrawWorldFrame).
void FrameTickWith(const TickInput& input, const FaceSink* faces = nullptr);
using TickFunction = void (*)();
// Runs the tick three times: FrameTick in the program, a tick of their own in the tests
// that watch the loop without a world.
void RunFrameTicks(TickFunction tick = FrameTick);

// A heading off the multiples of 4,096 turns back by 1,024; the others stay.
Angle DriftHeading(Angle heading);
// The mouse's offset from the centre of the window rectangle in whole pixels, in 16-bit
// arithmetic.
MouseOffset CursorOffsetFromCentre(const Rect* windowRect, int16_t mouseX, int16_t mouseY);
// Each axis rounded down to a multiple of 16 pixels, so small offsets give no motion.
MouseOffset RoundOffsetDownTo16(MouseOffset offset);
// The two together: the offset the camera moves by.
MouseOffset MouseOffsetFromCentre(const Rect* windowRect, int16_t mouseX, int16_t mouseY);
// Moves the camera by the offset along x and z, or along x and y while the left button is
// held, turned by the heading, and keeps z from going below 0.
void MoveCameraByMouse(Camera* camera, MouseOffset offset, bool leftButton);
