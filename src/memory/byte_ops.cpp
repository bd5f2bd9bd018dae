// FillBytes and MoveBytes, the byte operations every subsystem uses. Fills store 32-bit words
// between a bytewise head and tail; moves pick their direction from the two addresses so that
// overlapping ranges copy correctly either way.
#include "memory/memory.h"

#include <cstring>

FillSplit SplitFill(const void* destination, uint32_t count) {
    const auto misalignment = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(destination) & 3);
    FillSplit split;
    split.headBytes = misalignment == 0 ? 0 : 4 - misalignment;
    if (split.headBytes > count) {
        split.headBytes = count;
    }
    split.words = (count - split.headBytes) / 4;
    split.tailBytes = (count - split.headBytes) & 3;
    return split;
}

void FillBytes(void* destination, uint32_t count, uint8_t value) {
    const FillSplit split = SplitFill(destination, count);
    auto* at = static_cast<uint8_t*>(destination);
    for (uint32_t i = 0; i < split.headBytes; ++i) {
        *at++ = value;
    }
    const uint32_t word = value * 0x01010101u;
    for (uint32_t i = 0; i < split.words; ++i) {
        std::memcpy(at, &word, sizeof word); // one aligned 32-bit store
        at += sizeof word;
    }
    for (uint32_t i = 0; i < split.tailBytes; ++i) {
        *at++ = value;
    }
}

void* MoveBytes(const void* source, void* destination, uint32_t count) {
    const auto* from = static_cast<const uint8_t*>(source);
    auto* to = static_cast<uint8_t*>(destination);
    if (reinterpret_cast<uintptr_t>(to) < reinterpret_cast<uintptr_t>(from)) {
        for (uint32_t i = 0; i < count; ++i) {
            to[i] = from[i];
        }
    } else {
        for (uint32_t i = count; i > 0; --i) {
            to[i - 1] = from[i - 1];
        }
    }
    return to + count;
}
