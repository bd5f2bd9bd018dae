// One frame of the running program: the camera follows the mouse, the textures animate, the
// view is redrawn and presented. The motion is plain arithmetic over the input, the window
// rectangle and the camera, so it can be worked through without a window.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "world/camera.h"

constexpr Angle kHeadingDriftStep = 0x0400;
constexpr Angle kHeadingDriftMask = 0x0FFF;

struct MouseOffset {
    int16_t dx = 0;
    int16_t dy = 0;
};

// Puts the camera at the layout's start cell; only the position changes.
void PlaceCameraAtStart();
// One frame: the camera moves by the mouse, the textures animate, the view is drawn and
// presented.
void FrameTick();
using TickFunction = void (*)();
// Runs the tick three times: FrameTick in the program, a tick of their own in the tests
// that watch the loop without a world.
void RunFrameTicks(TickFunction tick = FrameTick);

// A heading off the multiples of 4,096 turns back by 1,024; the others stay.
Angle DriftHeading(Angle heading);
// The mouse's offset from the centre of the window rectangle, each axis rounded down to a
// multiple of 16 pixels, so small offsets give no motion.
MouseOffset MouseOffsetFromCentre(const Rect* windowRect, int16_t mouseX, int16_t mouseY);
// Moves the camera by the offset along x and z, or along x and y while the left button is
// held, turned by the heading, and keeps z from going below 0.
void MoveCameraByMouse(Camera* camera, MouseOffset offset, bool leftButton);
