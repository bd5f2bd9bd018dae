// The controlled stop when one of the arena's fixed resources runs out: the program cannot go
// on without memory, and storing through an absent address would corrupt it instead.
#include "memory/arena_internal.h"

#include <cstdio>
#include <cstdlib>

namespace {

ExhaustionNotice gNotice = nullptr;

} // namespace

void SetExhaustionNotice(ExhaustionNotice notice) {
    gNotice = notice;
}

namespace memory_detail {

void StopExhausted(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    // The notice is told once: should it run out itself, the stop goes on without it.
    ExhaustionNotice notice = gNotice;
    gNotice = nullptr;
    if (notice != nullptr) {
        notice(message);
    }
    std::exit(EXIT_FAILURE);
}

const char* FormatCount(int64_t value, char* buffer) {
    char digits[24];
    const bool negative = value < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : value;
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    char* out = buffer;
    if (negative) {
        *out++ = '-';
    }
    for (int i = length - 1; i >= 0; --i) {
        *out++ = digits[i];
        if (i > 0 && i % 3 == 0) {
            *out++ = ',';
        }
    }
    *out = '\0';
    return buffer;
}

} // namespace memory_detail
