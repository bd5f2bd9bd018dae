// What one frame writes into the screen, pixel by pixel with overdraw counted: the backdrop,
// and every face the world hands to the rasteriser. The rasteriser itself is not touched:
// each face is drawn twice more into scratch targets that hold a sentinel colour, and the
// pixels that lost their sentinel are the ones it writes; then it is drawn into the screen as
// always, so the frame and every later one stay what they would have been. That last drawing
// tallies the trapezoid walks' source-row steps.
#pragma once

#include <cstdint>

#include "flight/flight.h"

struct FrameWrites {
    int64_t backdropPixels = 0;
    int64_t facePixels = 0;
    int32_t faces = 0;          // handed to the rasteriser
    int32_t facesWriting = 0;   // of those, the ones that wrote at least one pixel
    int64_t sourceRowSteps = 0; // the trapezoid walks' steps from one source row to the next
    int64_t Pixels() const { return backdropPixels + facePixels; }
};

struct FaceSink;

// A frame drawn with the world's faces handed to faces (null: drawn as always).
using FrameDrawing = void (*)(const FaceSink* faces, void* context);
// The frame draw makes, counted: the screen is the main camera's target, and the backdrop is
// counted by drawing it again afterwards. Slower than the frame by a few times.
FrameWrites CountFrameWrites(FrameDrawing draw, void* context);
// The tick as PlayFlightTick runs it, counted. Slower than the tick by a few times: for
// counting, never for timing.
FrameWrites PlayCountedTick(const FlightTick& tick);
