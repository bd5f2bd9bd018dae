// An animated WebP file read back through libwebp's own decoder, frame by frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct DecodedFrame {
    std::vector<uint8_t> rgba; // the whole canvas after the frame
    int timestampMs = 0;       // when the frame ends
};

struct DecodedAnimation {
    int width = 0;
    int height = 0;
    std::vector<DecodedFrame> frames;
};

// Adds a test failure when the file does not decode.
DecodedAnimation DecodeAnimation(const std::filesystem::path& path);
