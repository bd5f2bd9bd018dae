// A lossless animated WebP file made one frame at a time with libwebp's animation encoder.
// Frames are RGB pictures of one size, each starting at its own time in milliseconds; the
// file repeats forever. Lossless with exact colours, so a decoder gives back every pixel as
// it was added.
#pragma once

#include <string>

#include "png/png_file.h"

struct WebPAnimEncoder;

struct WebpAnimation {
    WebPAnimEncoder* encoder = nullptr;
    int width = 0;
    int height = 0;
    int frames = 0;
    int lastTimestamp = -1;
};

// False, with the reason in *error, when the encoder cannot be made.
bool StartWebpAnimation(WebpAnimation* animation, int width, int height, std::string* error);
// The frame shown from timestampMs on; timestamps grow from frame to frame. False, with the
// reason in *error, for a frame of another size or one the encoder refuses.
bool AddWebpFrame(WebpAnimation* animation, const RgbImage& frame, int timestampMs,
                  std::string* error);
// The last frame shown until endTimestampMs; writes the file and releases the encoder (also
// on failure).
bool FinishWebpAnimation(WebpAnimation* animation, int endTimestampMs, const std::string& path,
                         std::string* error);
// Releases the encoder without writing anything.
void DiscardWebpAnimation(WebpAnimation* animation);
