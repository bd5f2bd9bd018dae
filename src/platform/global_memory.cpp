// Global memory on the C heap: every block is fixed, so a lock is the block's own address.
#include "platform/global_memory.h"

#include <cstdlib>
#include <cstring>

HGLOBAL GlobalAlloc(uint32_t flags, size_t bytes) {
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block != nullptr && (flags & GMEM_ZEROINIT) != 0) {
        std::memset(block, 0, bytes);
    }
    return block;
}

void* GlobalLock(HGLOBAL block) { return block; }

bool GlobalUnlock(HGLOBAL) { return true; }

HGLOBAL GlobalFree(HGLOBAL block) {
    std::free(block);
    return nullptr;
}
