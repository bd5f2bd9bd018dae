// Questions about the arena that callers ask before trusting outside input: whether a block of
// a size could still be placed, and whether an address or handle names a live block. Content
// files decide sizes and definition files carry references as plain numbers, so neither may
// reach the allocator or be followed unchecked.
#include "memory/arena_internal.h"
#include "memory/memory_state.h"

#include <algorithm>

using namespace memory_detail;

namespace {

int64_t RangeLength(const FreeRangeNode* node, const FreeRangeNode* taken, int64_t takenBytes) {
    return int64_t{node->end - node->start} - (node == taken ? takenBytes : 0);
}

// The longest free range, with takenBytes already taken from the low end of the range taken.
int64_t LongestRange(const FreeRangeNode* node, const FreeRangeNode* taken = nullptr,
                     int64_t takenBytes = 0) {
    if (node == nullptr) {
        return 0;
    }
    return std::max({RangeLength(node, taken, takenBytes),
                     LongestRange(node->left, taken, takenBytes),
                     LongestRange(node->right, taken, takenBytes)});
}

// The range a block of this length is placed in: the first long enough in pre-order.
const FreeRangeNode* FirstFit(const FreeRangeNode* node, int64_t length) {
    if (node == nullptr) {
        return nullptr;
    }
    if (node->end - node->start >= length) {
        return node;
    }
    const FreeRangeNode* left = FirstFit(node->left, length);
    return left != nullptr ? left : FirstFit(node->right, length);
}

// The entries that can be taken before the chain must grow by a further master block.
int64_t FreeEntrySlots() {
    int64_t slots = 0;
    for (const MasterBlock* block = Arena()->firstMasterBlock; block != nullptr;
         block = block->next) {
        slots += FreeSlots(block);
    }
    return slots;
}

int64_t FreeBytesBelow(const FreeRangeNode* node) {
    if (node == nullptr) {
        return 0;
    }
    return int64_t{node->end - node->start} + FreeBytesBelow(node->left) +
           FreeBytesBelow(node->right);
}

} // namespace

int32_t ArenaBytesUsed() {
    if (Arena() == nullptr) {
        return 0;
    }
    return static_cast<int32_t>(kManagedBytes - FreeBytesBelow(Arena()->root));
}

bool ArenaCanPlace(int32_t size) {
    return ArenaCanPlaceAll(&size, 1);
}

namespace {

bool CanPlaceAll(const int32_t* sizes, int count);

} // namespace

bool ArenaCanPlaceAll(const int32_t* sizes, int count) {
    if (CanPlaceAll(sizes, count)) {
        return true;
    }
    if (MemoryState* state = BoundMemoryState(); state != nullptr && Arena() != nullptr) {
        int64_t total = 0;
        for (int i = 0; i < count; ++i) {
            total += ((int64_t{std::max(sizes[i], 0)} + 7) & ~int64_t{7}) + kBackLinkBytes;
        }
        ++state->shortfalls.refusals;
        state->shortfalls.lastRefusedBytes = total;
    }
    return false;
}

ArenaShortfalls CurrentArenaShortfalls() {
    const MemoryState* state = BoundMemoryState();
    return state != nullptr ? state->shortfalls : ArenaShortfalls{};
}

int64_t ArenaLongestFreeRange() {
    return Arena() != nullptr ? LongestRange(Arena()->root) : 0;
}

int32_t ArenaFreeRanges() {
    if (Arena() == nullptr) {
        return 0;
    }
    // The root's range may be empty; every other node holds a range.
    const FreeRangeNode* root = Arena()->root;
    return Arena()->nodesInUse + (root->end > root->start ? 1 : 0);
}

namespace {

bool CanPlaceAll(const int32_t* sizes, int count) {
    if (Arena() == nullptr || count < 0) {
        return false;
    }
    // Rounded in 64 bits: near the top of the 32-bit range the allocator's own rounding wraps.
    int64_t total = 0;
    for (int i = 0; i < count; ++i) {
        if (sizes[i] < 0) {
            return false;
        }
        total += ((int64_t{sizes[i]} + 7) & ~int64_t{7}) + kBackLinkBytes;
    }
    const FreeRangeNode* root = Arena()->root;
    const int64_t freeSlots = FreeEntrySlots();
    if (count <= freeSlots) {
        // Whatever range each block is placed in, one range that holds them all keeps room
        // for the rest.
        return LongestRange(root) >= total;
    }
    const int64_t masterBlockLength = BlockLength(kMasterBlockBytes);
    if (freeSlots == 0 && count <= kEntriesPerMasterBlock - 1) {
        // The further master block is placed first, in the first range that holds it.
        const FreeRangeNode* taken = FirstFit(root, masterBlockLength);
        return taken != nullptr && LongestRange(root, taken, masterBlockLength) >= total;
    }
    // The chain grows between the blocks: the master blocks count as blocks of the batch.
    const int64_t growths =
        (count - freeSlots + kEntriesPerMasterBlock - 2) / (kEntriesPerMasterBlock - 1);
    return LongestRange(root) >= total + growths * masterBlockLength;
}

} // namespace

bool IsLiveHandle(const MasterEntry* handle) {
    if (Arena() == nullptr || handle == nullptr) {
        return false;
    }
    const MasterBlock* block = MasterBlockHolding(*Arena(), handle);
    if (block == nullptr) {
        return false;
    }
    const auto offset = reinterpret_cast<const uint8_t*>(handle) -
                        reinterpret_cast<const uint8_t*>(&block->entries[0]);
    return offset % static_cast<std::ptrdiff_t>(sizeof(MasterEntry)) == 0 && handle->flags != 0;
}

bool IsLiveBlock(const void* data) {
    const ArenaHeader* arena = Arena();
    const auto* at = static_cast<const uint8_t*>(data);
    if (arena == nullptr || at == nullptr || at < arena->freeStart + kBackLinkBytes ||
        at > arena->end || (at - arena->start) % 8 != 0) {
        return false;
    }
    const MasterEntry* entry = ReadBackLink(at - kBackLinkBytes);
    return IsLiveHandle(entry) && entry->data == data;
}
