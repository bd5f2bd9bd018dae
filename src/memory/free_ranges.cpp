// The tree of free address ranges: blocks take the low end of the first range long enough,
// found in pre-order from the root, and returned ranges grow a direct neighbour when they
// touch it. The tree is never balanced; its nodes come from the fixed pool in the header.
#include "memory/arena_internal.h"

#include <cstdio>

namespace memory_detail {
namespace {

struct SearchState {
    int64_t need = 0;
    uint8_t* found = nullptr;
};

void DropNode(ArenaHeader& arena, FreeRangeNode* node) {
    node->start = nullptr;
    --arena.nodesInUse;
}

// Returns whether the node is now an empty leaf, which its parent then drops.
bool Search(ArenaHeader& arena, SearchState& state, FreeRangeNode* node, uint8_t* lo, uint8_t* hi) {
    if (hi - lo < state.need) {
        return false; // nothing below this node can hold the block
    }
    if (node->end - node->start >= state.need) {
        state.found = node->start;
        node->start += state.need;
    } else {
        if (node->left != nullptr && Search(arena, state, node->left, lo, node->start)) {
            DropNode(arena, node->left);
            node->left = nullptr;
        }
        if (state.found == nullptr && node->right != nullptr &&
            Search(arena, state, node->right, node->end, hi)) {
            DropNode(arena, node->right);
            node->right = nullptr;
        }
    }
    return node->start == node->end && node->left == nullptr && node->right == nullptr;
}

FreeRangeNode* NewNode(uint8_t* start, uint8_t* end) {
    FreeRangeNode* node = TakeTreeNode();
    node->start = start;
    node->end = end;
    return node;
}

} // namespace

bool PlaceBlock(MasterEntry* entry) {
    ArenaHeader& arena = *Arena();
    SearchState state{BlockLength(entry->size)};
    // The root is never dropped, even when its range is empty.
    Search(arena, state, arena.root, arena.freeStart, arena.freeEnd);
    if (state.found == nullptr) {
        return false;
    }
    WriteBackLink(state.found, entry);
    entry->data = state.found + kBackLinkBytes;
    return true;
}

void ReturnRange(FreeRangeNode* node, uint8_t* start, uint8_t* end) {
    ArenaHeader& arena = *Arena();
    if (end > node->start) {
        if (start < node->end) {
            return; // overlaps this node's own free range: a block freed twice
        }
        if (FreeRangeNode* right = node->right) {
            ReturnRange(right, start, end);
            if (right->start == node->end) {
                node->end = right->end;
                node->right = right->right;
                DropNode(arena, right);
            }
        } else if (start == node->end) {
            node->end = end;
        } else {
            node->right = NewNode(start, end);
        }
    } else if (FreeRangeNode* left = node->left) {
        ReturnRange(left, start, end);
        if (left->end == node->start) {
            node->start = left->start;
            node->left = left->left;
            DropNode(arena, left);
        }
    } else if (end == node->start) {
        node->start = start;
    } else {
        node->left = NewNode(start, end);
    }
}

bool ReturnNeedsNode(const FreeRangeNode* node, const uint8_t* start, const uint8_t* end) {
    for (;;) {
        if (end > node->start) {
            if (start < node->end) {
                return false;
            }
            if (node->right == nullptr) {
                return start != node->end;
            }
            node = node->right;
        } else {
            if (node->left == nullptr) {
                return end != node->start;
            }
            node = node->left;
        }
    }
}

FreeRangeNode* TakeTreeNode() {
    ArenaHeader& arena = *Arena();
    // The root holds one slot and is not counted; with every other slot taken the search
    // below would never end.
    if (arena.nodesInUse >= arena.nodeCapacity - 1) {
        char capacity[32];
        char message[160];
        std::snprintf(message, sizeof message,
                      "Quarvelin: free-range node pool exhausted: all %s nodes are in use",
                      FormatCount(arena.nodeCapacity, capacity));
        StopExhausted(message);
    }
    while (arena.nodePool[arena.nodeCursor].start != nullptr) {
        if (++arena.nodeCursor >= arena.nodeCapacity) {
            arena.nodeCursor = 0;
        }
    }
    FreeRangeNode* node = &arena.nodePool[arena.nodeCursor];
    node->left = nullptr;
    node->right = nullptr;
    node->start = reinterpret_cast<uint8_t*>(uintptr_t{1}); // busy until the caller stores it
    ++arena.nodesInUse;
    return node;
}

} // namespace memory_detail
