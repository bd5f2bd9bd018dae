// Questions about the arena that callers ask before trusting outside input: whether a block of
// a size could still be placed, and whether an address or handle names a live block. Content
// files decide sizes and definition files carry references as plain numbers, so neither may
// reach the allocator or be followed unchecked.
#include "memory/arena_internal.h"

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

// True when the next entry can only come from a further master block, placed first.
bool NextEntryGrowsChain() {
    for (const MasterBlock* block = Arena()->firstMasterBlock; block != nullptr;
         block = block->next) {
        if (HasFreeSlot(block)) {
            return false;
        }
    }
    return true;
}

// The master block whose slots hold the address, or null; the address need not be a slot.
const MasterBlock* MasterBlockHolding(const void* address) {
    const auto* at = static_cast<const uint8_t*>(address);
    for (const MasterBlock* block = Arena()->firstMasterBlock; block != nullptr;
         block = block->next) {
        const auto* first = reinterpret_cast<const uint8_t*>(&block->entries[0]);
        const auto* last =
            reinterpret_cast<const uint8_t*>(&block->entries[kEntriesPerMasterBlock]);
        if (at >= first && at < last) {
            return block;
        }
    }
    return nullptr;
}

} // namespace

bool ArenaCanPlace(int32_t size) {
    if (Arena() == nullptr || size < 0) {
        return false;
    }
    // Rounded in 64 bits: near the top of the 32-bit range the allocator's own rounding wraps.
    const int64_t rounded = (int64_t{size} + 7) & ~int64_t{7};
    const FreeRangeNode* root = Arena()->root;
    if (!NextEntryGrowsChain()) {
        return LongestRange(root) >= rounded + kBackLinkBytes;
    }
    const int64_t masterBlockLength = BlockLength(kMasterBlockBytes);
    const FreeRangeNode* taken = FirstFit(root, masterBlockLength);
    return taken != nullptr &&
           LongestRange(root, taken, masterBlockLength) >= rounded + kBackLinkBytes;
}

bool IsLiveHandle(const MasterEntry* handle) {
    if (Arena() == nullptr || handle == nullptr) {
        return false;
    }
    const MasterBlock* block = MasterBlockHolding(handle);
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
