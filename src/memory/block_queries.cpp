// Questions about the arena that callers ask before trusting outside input: whether a block of
// a size could still be placed, and whether an address or handle names a live block. Content
// files decide sizes and definition files carry references as plain numbers, so neither may
// reach the allocator or be followed unchecked.
#include "memory/arena_internal.h"

#include <algorithm>

using namespace memory_detail;

namespace {

int64_t LongestRange(const FreeRangeNode* node) {
    if (node == nullptr) {
        return 0;
    }
    return std::max(
        {int64_t{node->end - node->start}, LongestRange(node->left), LongestRange(node->right)});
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
    return LongestRange(Arena()->root) >= rounded + kBackLinkBytes;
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
        at >= arena->end || (at - arena->start) % 8 != 0) {
        return false;
    }
    const MasterEntry* entry = ReadBackLink(at - kBackLinkBytes);
    return IsLiveHandle(entry) && entry->data == data;
}
