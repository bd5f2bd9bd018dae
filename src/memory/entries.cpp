// Master entries: the slots that handles point to, 64 to a master block, found from a cursor
// per block. The last block of the chain keeps its last free slot in reserve, so that when
// every other slot is taken a further master block can still get an entry of its own and the
// chain grows; only an arena too full to hold that block ends the program.
#include "memory/arena_internal.h"

#include <cstdio>

namespace memory_detail {
namespace {

int ChainLength(const MasterBlock* block) {
    int length = 0;
    for (; block != nullptr; block = block->next) {
        ++length;
    }
    return length;
}

MasterEntry* TakeSlot(MasterBlock* block, int32_t size, uint16_t flags, uint8_t references) {
    ++block->used;
    MasterEntry* slot = block->cursor;
    // A block below 64 used always has a slot with flags 0; the bound only guards the loop.
    for (int step = 0; slot->flags != 0; ++step) {
        if (step > kEntriesPerMasterBlock) {
            StopExhausted("Quarvelin: master block damaged: no free slot under its used count");
        }
        slot = slot == &block->endMarker ? &block->entries[0] : slot + 1;
    }
    slot->data = nullptr;
    slot->size = size;
    slot->flags = flags;
    slot->references = references;
    slot->spare = 0;
    block->cursor = slot + 1; // the end marker after the last slot: the next search wraps
    return slot;
}

MasterBlock* GrowChain(MasterBlock* last) {
    MasterEntry* entry = TakeSlot(last, kMasterBlockBytes, 0, 1);
    if (!PlaceBlock(entry)) {
        char entries[32];
        char bytes[32];
        char message[200];
        std::snprintf(
            message, sizeof message,
            "Quarvelin: handle entries exhausted: all %s entries are taken and the "
            "arena has no free range of %s bytes for a further master block",
            FormatCount(int64_t{ChainLength(Arena()->firstMasterBlock)} * kEntriesPerMasterBlock,
                        entries),
            FormatCount(BlockLength(kMasterBlockBytes), bytes));
        StopExhausted(message);
    }
    MasterBlock* block = MakeMasterBlock(entry->data);
    last->next = block;
    return block;
}

} // namespace

int FreeSlots(const MasterBlock* block) {
    const int limit =
        block->next != nullptr ? kEntriesPerMasterBlock : kEntriesPerMasterBlock - 1; // the reserve
    return block->used < limit ? limit - block->used : 0;
}

bool HasFreeSlot(const MasterBlock* block) {
    return FreeSlots(block) > 0;
}

MasterEntry* TakeEntry(int32_t size, uint16_t flags, uint8_t references) {
    MasterBlock* block = Arena()->firstMasterBlock;
    while (!HasFreeSlot(block)) {
        block = block->next != nullptr ? block->next : GrowChain(block);
    }
    return TakeSlot(block, size, flags, references);
}

MasterBlock* MasterBlockHolding(const ArenaHeader& arena, const void* address) {
    const auto* at = static_cast<const uint8_t*>(address);
    for (MasterBlock* block = arena.firstMasterBlock; block != nullptr; block = block->next) {
        const auto* first = reinterpret_cast<const uint8_t*>(&block->entries[0]);
        const auto* last = reinterpret_cast<const uint8_t*>(&block->endMarker);
        if (at >= first && at < last) {
            return block;
        }
    }
    return nullptr;
}

void ReleaseEntry(MasterEntry* entry) {
    MasterBlock* block = MasterBlockHolding(*Arena(), entry);
    if (block != nullptr) {
        entry->flags = 0;
        --block->used;
        block->cursor = entry;
    }
}

} // namespace memory_detail
