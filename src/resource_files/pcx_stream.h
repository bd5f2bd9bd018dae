// A bounded byte reader for the PCX decoders, over an open file (read in chunks) or over
// bytes in memory. Past the last byte it returns 0 and says it is at the end, so a short
// file can never make a decoder read beyond what is there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct PcxStream {
    FILE* file = nullptr; // null when reading from memory
    const uint8_t* begin = nullptr;
    const uint8_t* next = nullptr;
    const uint8_t* end = nullptr;
    size_t memorySize = 0;
    uint8_t buffer[8192];
};

void PcxStreamFromFile(PcxStream* stream, FILE* file);
void PcxStreamFromBytes(PcxStream* stream, const uint8_t* bytes, size_t count);

// Refills from the file; false when nothing is left.
bool PcxStreamRefill(PcxStream* stream);

inline bool PcxStreamAtEnd(PcxStream* stream) {
    return stream->next == stream->end && !PcxStreamRefill(stream);
}

inline uint8_t PcxStreamByte(PcxStream* stream) {
    if (stream->next == stream->end && !PcxStreamRefill(stream))
        return 0;
    return *stream->next++;
}

inline uint16_t PcxStreamWord(PcxStream* stream) {
    uint16_t low = PcxStreamByte(stream);
    return static_cast<uint16_t>(low | (PcxStreamByte(stream) << 8));
}

// Total length of the file or byte block; -1 when it cannot be found.
long PcxStreamLength(PcxStream* stream);
// Moves to the given offset from the start; false when that is not possible.
bool PcxStreamSeek(PcxStream* stream, long offset);
