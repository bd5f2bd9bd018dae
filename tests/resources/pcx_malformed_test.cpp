// Corrupt and hostile PCX files: every one is either refused (null, so the loaders fall back)
// or decoded as far as its data goes, and none disturbs the arena.
#include "resource_files/pcx_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "pcx_bytes.h"

namespace {

PcxHeaderFields With(PcxHeaderFields h, void (*change)(PcxHeaderFields&)) {
    change(h);
    return h;
}

TEST(PcxMalformed, RefusedOrDecodedSafely) {
    const PcxHeaderFields good = PcxSize(5, 3, 1, 6);
    std::vector<uint8_t> truncated = PcxBytes(good, {});
    truncated.resize(127);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool refused;
    };
    const Case cases[] = {
        // Refused by the header.
        {"empty file", {}, true},
        {"header cut at 127 bytes", truncated, true},
        {"manufacturer 11", PcxBytes(With(good, [](auto& h) { h.manufacturer = 11; }), {}), true},
        {"no planes", PcxBytes(With(good, [](auto& h) { h.planes = 0; }), {}), true},
        {"two planes", PcxBytes(With(good, [](auto& h) { h.planes = 2; }), {}), true},
        {"four planes", PcxBytes(With(good, [](auto& h) { h.planes = 4; }), {}), true},
        {"one bit per pixel", PcxBytes(With(good, [](auto& h) { h.bitsPerPixel = 1; }), {}), true},
        {"24 bits per pixel", PcxBytes(With(good, [](auto& h) { h.bitsPerPixel = 24; }), {}), true},
        {"xmax below xmin", PcxBytes(With(good, [](auto& h) { h.xmin = 6; }), {}), true},
        {"ymax below ymin", PcxBytes(With(good, [](auto& h) { h.ymin = 3; }), {}), true},
        {"no bytes per line", PcxBytes(With(good, [](auto& h) { h.bytesPerLine = 0; }), {}), true},
        {"bytes per line below the width", PcxBytes(PcxSize(5, 3, 1, 4), {1, 2, 3, 4}), true},
        {"three planes, bytes per line below the width", PcxBytes(PcxSize(5, 3, 3, 4), {}), true},
        // Refused by size, before anything is allocated.
        {"65536 x 65536", PcxBytes(PcxSize(65536, 65536, 1, 65535), {}), true},
        {"row too wide for 16-bit row bytes", PcxBytes(PcxSize(20000, 1, 3, 20000), {}), true},
        {"taller than 16 bits", PcxBytes(PcxSize(1, 40000, 1, 2), {}), true},
        {"pixels beyond the arena's free space", PcxBytes(PcxSize(1999, 1000, 1, 2000), {}), true},
        // Accepted: the data simply ends.
        {"header only", PcxBytes(good, {}), false},
        {"run past the end of the data", PcxBytes(good, {0xFF}), false},
        {"long lines, little data", PcxBytes(PcxSize(32767, 2, 1, 65535), {0xFF, 1, 0xC0}), false},
        {"three planes, header only", PcxBytes(PcxSize(5, 3, 3, 6), {}), false},
        {"odd bytes per line", PcxBytes(PcxSize(5, 3, 1, 7), {0xC9, 1, 2}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitMemory();
        // A copy whose capacity is its size, so that the sanitizer sees any read past the end.
        std::vector<uint8_t> exact(c.bytes);
        Bitmap* b = ReadPcxImageBytes(exact.data(), exact.size());
        EXPECT_EQ(b == nullptr, c.refused);
        EXPECT_EQ(CheckArena(), nullptr);
        if (b != nullptr && c.bytes.size() == 128) {
            const uint8_t* p = BitmapPixels(b);
            const int count = BitmapHeight(b) * b->rowBytes;
            int nonZero = 0;
            for (int i = 0; i < count; ++i)
                nonZero += p[i] != 0;
            EXPECT_EQ(nonZero, 0);
            EXPECT_EQ(b->renderFlags, TRANSPARENT);
        }
    }
}

} // namespace
