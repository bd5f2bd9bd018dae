// Steps shared by the files of the memory manager, and the arena's fixed geometry on a
// 64-bit machine: a back-link is one pointer long, sizes still round to 8. Only files in
// src/memory/ include this.
#pragma once

#include "memory/memory.h"
#include "memory/memory_state.h"

#include <cstring>

namespace memory_detail {

constexpr int32_t kBackLinkBytes = sizeof(MasterEntry*);
constexpr int32_t kMasterBlockBytes = sizeof(MasterBlock);
constexpr int32_t kPoolBytes = kTreeNodeCapacity * sizeof(FreeRangeNode);
// The first master block sits this far above the pool's start, leaving spare bytes behind
// the header.
constexpr int32_t kFirstMasterBlockOffset = kPoolBytes + 200;
constexpr uint16_t kEndMarkerFlags = 0xFFFF;

static_assert(sizeof(ArenaHeader) <= kFirstMasterBlockOffset, "header overlaps the first block");
static_assert(kFirstMasterBlockOffset % 8 == 0 && kMasterBlockBytes % 8 == 0,
              "blocks must stay 8-aligned");

inline int64_t BlockLength(int32_t size) {
    return int64_t{size} + kBackLinkBytes;
}

// Back-links are read and written bytewise so that no typed object need live there.
inline MasterEntry* ReadBackLink(const uint8_t* at) {
    MasterEntry* entry;
    std::memcpy(&entry, at, sizeof entry);
    return entry;
}
inline void WriteBackLink(uint8_t* at, MasterEntry* entry) {
    std::memcpy(at, &entry, sizeof entry);
}

// True when the entry's data is a block placed in the arena (not memory given to WrapMemory).
bool IsPlacedBlock(const ArenaHeader& arena, const MasterEntry* entry);

// True when TakeEntry may take a slot of this block; the last block of the chain keeps one
// slot in reserve for the entry of the next master block.
bool HasFreeSlot(const MasterBlock* block);
// The slots TakeEntry may still take from this block.
int FreeSlots(const MasterBlock* block);
// The master block whose slots hold the address, or null; the address need not be a slot.
MasterBlock* MasterBlockHolding(const ArenaHeader& arena, const void* address);
MasterEntry* TakeEntry(int32_t size, uint16_t flags, uint8_t references);
void ReleaseEntry(MasterEntry* entry);
// Gives the entry a block of its size from the free-range tree; false when no range fits.
bool PlaceBlock(MasterEntry* entry);
void ReturnRange(FreeRangeNode* node, uint8_t* start, uint8_t* end);
FreeRangeNode* TakeTreeNode();
// Readies a master block placed in the arena: empty slots, cursor at the first, end marker.
MasterBlock* MakeMasterBlock(void* memory);

// True when giving this range back would need a further tree node (it touches no range it
// could grow, on the path ReturnRange takes).
bool ReturnNeedsNode(const FreeRangeNode* node, const uint8_t* start, const uint8_t* end);
// The bound record (null: none), for the counts of what the arena could not do.
MemoryState* BoundMemoryState();

// Ends the program after naming on standard error what ran out.
[[noreturn]] void StopExhausted(const char* message);
// 2000000 -> "2,000,000"; writes into a buffer of at least 32 bytes.
const char* FormatCount(int64_t value, char* buffer);

} // namespace memory_detail
