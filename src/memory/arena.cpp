// The arena itself: taken from global memory at start-up, laid out as the header, its node
// pool, the first master block and the free space, and the conversion of arena addresses to
// the 32-bit references the definition language carries.
#include "memory/arena_internal.h"
#include "memory/memory_state.h"
#include "platform/global_memory.h"

#include <new>

using namespace memory_detail;

namespace {

MemoryState* gBound = nullptr;

constexpr int kAddedMasterBlocks = kMasterBlocksAtStart - 1;

} // namespace

namespace memory_detail {

MasterBlock* MakeMasterBlock(void* memory) {
    MasterBlock* block = new (memory) MasterBlock{};
    block->cursor = &block->entries[0];
    block->endMarker.size = -1;
    block->endMarker.flags = kEndMarkerFlags;
    return block;
}

bool IsPlacedBlock(const ArenaHeader& arena, const MasterEntry* entry) {
    const uint8_t* data = static_cast<const uint8_t*>(entry->data);
    if (data == nullptr || data < arena.freeStart + kBackLinkBytes || data > arena.end) {
        return false;
    }
    return ReadBackLink(data - kBackLinkBytes) == entry;
}

} // namespace memory_detail

void BindMemoryState(MemoryState* state) {
    gBound = state;
}

void ReleaseMemory() {
    if (gBound == nullptr || gBound->globalBlock == nullptr)
        return;
    GlobalUnlock(gBound->globalBlock);
    GlobalFree(gBound->globalBlock);
    *gBound = MemoryState{};
}

void InitMemory() {
    // A fresh start gives back the previous arena; nothing may still point into it.
    ReleaseMemory();
    // Asked for zeroed: the arena then starts all zero without a pass over its 2,000,000
    // bytes, and pages the program never uses are never touched.
    HGLOBAL& globalBlock = gBound->globalBlock;
    globalBlock = GlobalAlloc(GMEM_NOCOMPACT | GMEM_NOT_BANKED | GMEM_ZEROINIT, kArenaRequestBytes);
    if (globalBlock == nullptr) {
        StopExhausted("Quarvelin: memory arena unavailable: the system cannot supply 4,000,000 "
                      "bytes of global memory");
    }
    auto p = reinterpret_cast<uintptr_t>(GlobalLock(globalBlock));
    // The next multiple of 8 above p; the second half of the block is never touched.
    auto* base = reinterpret_cast<uint8_t*>((p + 8) & ~uintptr_t{7});

    ArenaHeader* arena = new (base) ArenaHeader{};
    arena->start = base;
    arena->end = base + kManagedBytes;
    arena->nodeCapacity = kTreeNodeCapacity;
    arena->poolBytes = kPoolBytes;
    arena->firstMasterBlock = MakeMasterBlock(base + kFirstMasterBlockOffset);
    arena->freeStart = base + kFirstMasterBlockOffset + kMasterBlockBytes;
    arena->freeEnd = arena->end;
    arena->freeBytes = static_cast<int32_t>(arena->end - arena->freeStart);
    arena->nodeCursor = 0;
    arena->root = &arena->nodePool[0];
    arena->root->start = arena->freeStart;
    arena->root->end = arena->end;
    gBound->arena = arena;

    // The further master blocks are the first blocks placed; their entries come from the
    // first master block's first slots.
    MasterBlock* last = arena->firstMasterBlock;
    for (int i = 0; i < kAddedMasterBlocks; ++i) {
        MasterBlock* block = MakeMasterBlock(AllocBlock(kMasterBlockBytes, 0));
        last->next = block;
        last = block;
    }
}

namespace memory_detail {

MemoryState* BoundMemoryState() {
    return gBound;
}

} // namespace memory_detail

ArenaHeader* Arena() {
    return gBound != nullptr ? gBound->arena : nullptr;
}

uint32_t ArenaRef(const void* address) {
    const auto* at = static_cast<const uint8_t*>(address);
    const ArenaHeader* arena = Arena();
    if (arena == nullptr || at == nullptr || at < arena->start || at > arena->end) {
        return 0;
    }
    return static_cast<uint32_t>(at - arena->start);
}

void* ArenaAddress(uint32_t ref) {
    ArenaHeader* arena = Arena();
    if (arena == nullptr || ref == 0 || ref > static_cast<uint32_t>(kManagedBytes)) {
        return nullptr;
    }
    return arena->start + ref;
}
