// Hand-made PCX bytes for the reader's tests: a header from a few named fields followed by
// whatever data bytes a test spells out, so that every run byte under test is visible.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

struct PcxHeaderFields {
    uint8_t manufacturer = 10;
    uint8_t bitsPerPixel = 8;
    uint16_t xmin = 0;
    uint16_t ymin = 0;
    uint16_t xmax = 0;
    uint16_t ymax = 0;
    uint8_t planes = 1;
    uint16_t bytesPerLine = 0;
};

inline std::vector<uint8_t> PcxBytes(const PcxHeaderFields& h, std::initializer_list<int> data) {
    std::vector<uint8_t> bytes(128, 0);
    auto word = [&](int at, uint16_t v) {
        bytes[at] = static_cast<uint8_t>(v & 0xFF);
        bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    bytes[0] = h.manufacturer;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = h.bitsPerPixel;
    word(4, h.xmin);
    word(6, h.ymin);
    word(8, h.xmax);
    word(10, h.ymax);
    bytes[65] = h.planes;
    word(66, h.bytesPerLine);
    for (int b : data)
        bytes.push_back(static_cast<uint8_t>(b));
    return bytes;
}

// A header for a width x height image at (0, 0) with the given plane count and line bytes.
inline PcxHeaderFields PcxSize(int width, int height, int planes, int bytesPerLine) {
    PcxHeaderFields h;
    h.xmax = static_cast<uint16_t>(width - 1);
    h.ymax = static_cast<uint16_t>(height - 1);
    h.planes = static_cast<uint8_t>(planes);
    h.bytesPerLine = static_cast<uint16_t>(bytesPerLine);
    return h;
}
