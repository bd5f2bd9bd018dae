// The PCX encoder: a 128-byte header written field by field, then run-length coded planes.
// A byte with both top bits set cannot stand alone, so it is always written as a run.
#include "pcx/pcx_writer.h"

#include <cstdio>

namespace {

constexpr int kMaxRun = 63;

void PutWord(std::vector<uint8_t>* out, int value) {
    out->push_back(static_cast<uint8_t>(value & 0xFF));
    out->push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

bool SizeFits(int width, int height, PcxPlacement placement) {
    return width > 0 && height > 0 && placement.xmin + width - 1 <= 0xFFFF &&
           placement.ymin + height - 1 <= 0xFFFF && width + 1 <= 0xFFFF;
}

int EvenLineBytes(int width) {
    return (width + 1) & ~1;
}

void PutHeader(std::vector<uint8_t>* out, int width, int height, int planes,
               PcxPlacement placement) {
    out->push_back(10); // manufacturer
    out->push_back(5);  // version: with a 256-colour palette
    out->push_back(1);  // run-length encoding
    out->push_back(8);  // bits per pixel of each plane
    PutWord(out, placement.xmin);
    PutWord(out, placement.ymin);
    PutWord(out, placement.xmin + width - 1);
    PutWord(out, placement.ymin + height - 1);
    PutWord(out, 72); // resolution, dots per inch
    PutWord(out, 72);
    out->insert(out->end(), 48, 0); // 16-colour palette, unused here
    out->push_back(0);              // reserved
    out->push_back(static_cast<uint8_t>(planes));
    PutWord(out, EvenLineBytes(width));
    PutWord(out, 1); // colour palette
    out->insert(out->end(), 58, 0);
}

// One plane of one scan line: count bytes from line, stride apart, then the padding.
void PutPlaneLine(std::vector<uint8_t>* out, const uint8_t* line, int count, int stride,
                  int lineBytes) {
    int x = 0;
    while (x < lineBytes) {
        const uint8_t value = x < count ? line[x * stride] : 0;
        int run = 1;
        while (x + run < lineBytes && run < kMaxRun &&
               (x + run < count ? line[(x + run) * stride] : 0) == value)
            ++run;
        if (run > 1 || (value & 0xC0) == 0xC0)
            out->push_back(static_cast<uint8_t>(0xC0 | run));
        out->push_back(value);
        x += run;
    }
}

} // namespace

std::vector<uint8_t> EncodePcx8(int width, int height, const uint8_t* indices,
                                const uint8_t* palette, PcxPlacement placement) {
    std::vector<uint8_t> out;
    if (!SizeFits(width, height, placement))
        return out;
    PutHeader(&out, width, height, 1, placement);
    for (int y = 0; y < height; ++y)
        PutPlaneLine(&out, indices + static_cast<size_t>(y) * width, width, 1,
                     EvenLineBytes(width));
    out.push_back(12); // palette marker
    out.insert(out.end(), palette, palette + 768);
    return out;
}

std::vector<uint8_t> EncodePcx24(int width, int height, const uint8_t* rgb,
                                 PcxPlacement placement) {
    std::vector<uint8_t> out;
    if (!SizeFits(width, height, placement))
        return out;
    PutHeader(&out, width, height, 3, placement);
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = rgb + static_cast<size_t>(y) * width * 3;
        for (int plane = 0; plane < 3; ++plane)
            PutPlaneLine(&out, line + plane, width, 3, EvenLineBytes(width));
    }
    return out;
}

bool WritePcxFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool complete = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && complete;
}
