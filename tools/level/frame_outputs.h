// Where render puts its pictures: the last tick's PNG (--out), every K-th tick's PNG in a
// folder (--every K --out-dir DIR), and the same ticks as the frames of a lossless animated
// WebP (--animation) played at a number of ticks a second. All at one whole-pixel scale, in
// the exact colours: each 5-bit channel c stored as (c << 3) | (c >> 2).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "webp/webp_animation.h"

struct FrameOutputs {
    int scale = 1;
    int every = 1;             // ticks K, 2K, 3K, ... go to the folder and the animation
    std::string lastPicture;   // empty: none
    std::string directory;     // empty: none; files tick0000010.png for tick 10
    std::string animationFile; // empty: none
    int ticksPerSecond = 60;   // the program's rate on a 60 Hz display
    WebpAnimation animation;
    int animationFrames = 0;
};

// The encoder keeps every frame until the end, so an animation holds at most this many
// pixels in all: 36,000 frames of 320 x 224 (10 minutes at 60 a second), a quarter as many
// at scale 2.
constexpr int64_t kMaxAnimationPixels = int64_t{36000} * 320 * 224;

// Before a run of ticks ticks: the folder made and the animation begun; false, with the
// reason on err, when not, or when the animation would hold no frame or more than
// kMaxAnimationPixels.
bool OpenFrameOutputs(FrameOutputs* outputs, int32_t ticks, FILE* err);
// After tick number tick (1 for the first) has drawn the ScreenBitmap.
bool TakeTickFrame(FrameOutputs* outputs, int32_t tick, FILE* err);
// After the last tick: the last picture and the animation written.
bool CloseFrameOutputs(FrameOutputs* outputs, FILE* err);
// The name of tick's picture in the folder.
std::string TickPictureName(int32_t tick);
