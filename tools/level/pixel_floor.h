// The per-pixel floor: the least a frame's pixels can cost here, one texel read, one
// shade-row look-up and one store per pixel of a 320 x 224 frame, with no traversal, no
// projection and no clipping. A frame's nanoseconds per written pixel beside it say how far
// the frame is from its own limit.
#pragma once

// Nanoseconds a pixel: the fastest of several timed runs of whole frames.
double FloorNanosecondsPerPixel();
