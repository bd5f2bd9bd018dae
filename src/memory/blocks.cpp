// The public block operations: a block is an entry from a master block plus a placed range
// of the arena, reached through its handle or, by the back-link in front of it, from its data.
#include "memory/arena_internal.h"

#include <cstdio>

using namespace memory_detail;

namespace {

// Sizes round up to a multiple of 8; the mask keeps the result a non-negative 32-bit size.
int32_t RoundedSize(int32_t size) {
    return static_cast<int32_t>((static_cast<uint32_t>(size) + 7) & 0x7FFFFFF8u);
}

[[noreturn]] void StopArenaExhausted(int32_t size) {
    char need[32];
    char managed[32];
    char message[160];
    std::snprintf(message, sizeof message,
                  "Quarvelin: memory arena exhausted: no free range of %s bytes in the %s-byte "
                  "arena",
                  FormatCount(BlockLength(size), need), FormatCount(kManagedBytes, managed));
    StopExhausted(message);
}

MasterEntry* EntryOf(const void* data) {
    return ReadBackLink(static_cast<const uint8_t*>(data) - kBackLinkBytes);
}

} // namespace

Handle AllocHandle(int32_t size, uint16_t flags) {
    size = RoundedSize(size);
    MasterEntry* entry = TakeEntry(size, flags, 1);
    if (!PlaceBlock(entry)) {
        StopArenaExhausted(size);
    }
    if ((flags & kZeroFillFlag) != 0) {
        FillBytes(entry->data, static_cast<uint32_t>(size), 0);
    }
    return entry;
}

void* AllocBlock(int32_t size, uint16_t flags) {
    return AllocHandle(size, flags)->data;
}

Handle WrapMemory(int32_t size, void* address) {
    MasterEntry* entry = TakeEntry(size, kWrappedMemory, 1);
    entry->data = address;
    return entry;
}

void FreeHandle(Handle handle) {
    if (handle == nullptr || handle->flags == 0) {
        return; // none, or an entry already given back
    }
    const ArenaHeader& arena = *Arena();
    // Wrapped memory is not the arena's to hand out again: only its entry goes back.
    if (IsPlacedBlock(arena, handle)) {
        auto* start = static_cast<uint8_t*>(handle->data) - kBackLinkBytes;
        uint8_t* end = start + BlockLength(handle->size);
        // With every tree node in use a range that would need one cannot be held as free:
        // the block stays taken, entry and all, and the arena stays whole.
        if (arena.nodesInUse >= arena.nodeCapacity - 1 && ReturnNeedsNode(arena.root, start, end)) {
            MemoryState* state = BoundMemoryState();
            ++state->shortfalls.keptBlocks;
            state->shortfalls.keptBytes += end - start;
            return;
        }
        ReturnRange(arena.root, start, end);
    }
    ReleaseEntry(handle);
}

void FreeBlock(void* data) {
    const ArenaHeader& arena = *Arena();
    const auto* at = static_cast<const uint8_t*>(data);
    if (at == nullptr || at < arena.freeStart + kBackLinkBytes || at > arena.end) {
        return; // not a block of this arena: there is no back-link to read
    }
    FreeHandle(EntryOf(data));
}

void RetainHandle(Handle handle) {
    ++handle->references;
}

Handle ReleaseHandle(Handle handle) {
    if (handle == nullptr) {
        return nullptr;
    }
    if (--handle->references == 0) {
        FreeHandle(handle);
        return nullptr;
    }
    return handle;
}

int32_t HandleSize(Handle handle) {
    return handle->size;
}

int32_t BlockSize(const void* data) {
    return EntryOf(data)->size;
}

Handle CloneHandle(Handle handle) {
    const int32_t size = handle->size;
    Handle copy = AllocHandle(size, kBlockNotCleared);
    MoveBytes(handle->data, copy->data, static_cast<uint32_t>(size));
    return copy;
}

void* CloneBlock(const void* data) {
    const int32_t size = BlockSize(data);
    void* copy = AllocBlock(size, kBlockCleared);
    MoveBytes(data, copy, static_cast<uint32_t>(size));
    return copy;
}
