// The PCX run-length decoders. A byte with both top bits set is a run of (b & 0x3F) copies
// of the next byte, any other byte is itself; a run of 0 writes nothing. Columns at or past
// the width are line padding and are dropped.
#include "resource_files/pcx_decode.h"

#include <algorithm>
#include <cstring>

namespace {

struct Run {
    int32_t count = 0;
    uint8_t value = 0;
};

// The stream's cursor held in locals for the length of a decode, so that the compiler need
// not reload it after every pixel store (byte stores may alias anything).
struct RunReader {
    PcxStream* stream;
    const uint8_t* next;
    const uint8_t* end;

    explicit RunReader(PcxStream* s) : stream(s), next(s->next), end(s->end) {}
    ~RunReader() { stream->next = next; }

    bool AtEnd() {
        if (next != end)
            return false;
        stream->next = next;
        if (PcxStreamAtEnd(stream))
            return true;
        next = stream->next;
        end = stream->end;
        return false;
    }

    // False when the data ends before the run is complete.
    bool Read(Run* run) {
        if (AtEnd())
            return false;
        const uint8_t b = *next++;
        if ((b & 0xC0) != 0xC0) {
            run->count = 1;
            run->value = b;
            return true;
        }
        if (AtEnd())
            return false;
        run->count = b & 0x3F;
        run->value = *next++;
        return true;
    }
};

template <typename Pixel>
void ClearFrom(Bitmap* bitmap, const PcxShape* shape, int32_t row, int32_t column) {
    Pixel* pixels = reinterpret_cast<Pixel*>(BitmapPixels(bitmap));
    size_t first = static_cast<size_t>(row) * shape->width + std::min(column, shape->width);
    size_t total = static_cast<size_t>(shape->height) * shape->width;
    if (first < total)
        memset(pixels + first, 0, (total - first) * sizeof(Pixel));
}

} // namespace

bool DecodePcxOnePlane(PcxStream* stream, const PcxShape* shape, Bitmap* bitmap) {
    const int32_t width = shape->width;
    const int32_t lineBytes = shape->bytesPerLine;
    uint8_t* line = BitmapPixels(bitmap);
    int32_t row = 0;
    int32_t column = 0;
    RunReader reader(stream);
    Run run;
    while (row < shape->height) {
        if (!reader.Read(&run)) {
            ClearFrom<uint8_t>(bitmap, shape, row, column);
            return false;
        }
        const uint8_t stored = static_cast<uint8_t>(255 - run.value);
        if (run.count == 1 && column + 1 < lineBytes) {
            // Most bytes of a detailed image are single values inside a line.
            if (column < width)
                line[column] = stored;
            ++column;
            continue;
        }
        while (run.count > 0 && row < shape->height) {
            int32_t n = std::min(run.count, lineBytes - column);
            if (column < width)
                memset(line + column, stored, std::min(n, width - column));
            column += n;
            run.count -= n;
            if (column == lineBytes) {
                column = 0;
                ++row;
                line += width;
            }
        }
    }
    return true;
}

bool DecodePcxThreePlanes(PcxStream* stream, const PcxShape* shape, Bitmap* bitmap) {
    const int32_t width = shape->width;
    const int32_t lineBytes = shape->bytesPerLine;
    uint16_t* line = reinterpret_cast<uint16_t*>(BitmapPixels(bitmap));
    RunReader reader(stream);
    for (int32_t row = 0; row < shape->height; ++row, line += width) {
        int32_t plane = 0;
        int32_t column = 0;
        Run run;
        while (plane < 3) {
            if (!reader.Read(&run)) {
                // Only the blue plane finishes pixels; before it the whole row is unfinished.
                ClearFrom<uint16_t>(bitmap, shape, row, plane == 2 ? column : 0);
                return false;
            }
            const uint16_t bits = run.value >> 3;
            if (run.count == 1 && column + 1 < lineBytes) {
                if (column < width)
                    line[column] =
                        plane == 0 ? bits : static_cast<uint16_t>((line[column] << 5) | bits);
                ++column;
                continue;
            }
            while (run.count > 0 && plane < 3) {
                int32_t n = std::min(run.count, lineBytes - column);
                int32_t stop = std::min(column + n, width);
                if (plane == 0) {
                    for (int32_t x = column; x < stop; ++x)
                        line[x] = bits;
                } else {
                    for (int32_t x = column; x < stop; ++x)
                        line[x] = static_cast<uint16_t>((line[x] << 5) | bits);
                }
                column += n;
                run.count -= n;
                if (column == lineBytes) {
                    column = 0;
                    ++plane;
                }
            }
            // What is left of a run at the end of the scan line is dropped.
        }
    }
    return true;
}
