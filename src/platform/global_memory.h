// Global memory: the one large block the memory manager runs its arena in, and the
// screen's device-independent bitmap. Fixed blocks only; nothing moves or is discarded.
#pragma once

#include <cstddef>
#include <cstdint>

using HGLOBAL = void*;

constexpr uint32_t GMEM_FIXED = 0x0000;
constexpr uint32_t GMEM_MOVEABLE = 0x0002; // blocks never move here; accepted for callers that ask
constexpr uint32_t GMEM_NOCOMPACT = 0x0010;
constexpr uint32_t GMEM_NOT_BANKED = 0x1000;
constexpr uint32_t GMEM_ZEROINIT = 0x0040;

// Returns null when the system cannot supply the block.
HGLOBAL GlobalAlloc(uint32_t flags, size_t bytes);
// Fixed blocks are their own address.
void* GlobalLock(HGLOBAL block);
bool GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
