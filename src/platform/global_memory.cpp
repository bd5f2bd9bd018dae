// Global memory on the C heap: every block is fixed, so a lock is the block's own address.
#include "platform/global_memory.h"

#include <cstdlib>

HGLOBAL GlobalAlloc(uint32_t flags, size_t bytes) {
    const size_t size = bytes == 0 ? 1 : bytes;
    // calloc takes large blocks straight from the system, whose fresh pages are zero already:
    // a zeroed block costs nothing until its pages are first used.
    return (flags & GMEM_ZEROINIT) != 0 ? std::calloc(1, size) : std::malloc(size);
}

void* GlobalLock(HGLOBAL block) {
    return block;
}

bool GlobalUnlock(HGLOBAL) {
    return true;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    std::free(block);
    return nullptr;
}
