// The consistency check of the arena: the free-range tree (order, bounds, pool accounting)
// and the master blocks (used counts, cursors, end markers, back-links), and that placed
// blocks and free ranges tile the free space exactly. Tests use it as their oracle.
#include "memory/arena_internal.h"

#include <algorithm>
#include <vector>

using namespace memory_detail;

namespace {

// A half-open byte span, end excluded. Block extents begin at the back-link rather than at the
// data, so neighbouring extents share a boundary address when nothing lies between them.
struct Extent {
    const uint8_t* start = nullptr;
    const uint8_t* end = nullptr;
};

// State carried through the recursion. The seen flags are indexed by pool slot, and nodes counts
// the root as well as its descendants.
struct TreeWalk {
    const ArenaHeader* arena = nullptr;
    std::vector<bool> seen;
    std::vector<Extent> ranges; // in address order
    int nodes = 0;
};

// Compares addresses as integers because a damaged link may point anywhere. The remainder test
// rejects an address inside the pool that falls in the middle of a node, and null fails the lower
// bound.
bool IsPoolSlot(const ArenaHeader& arena, const FreeRangeNode* node) {
    auto at = reinterpret_cast<uintptr_t>(node);
    auto first = reinterpret_cast<uintptr_t>(&arena.nodePool[0]);
    auto last = reinterpret_cast<uintptr_t>(&arena.nodePool[arena.nodeCapacity - 1]);
    return at >= first && at <= last && (at - first) % sizeof(FreeRangeNode) == 0;
}

// Visits left subtree, node, right subtree, which is what puts the ranges in address order. The
// bounds lo and hi narrow on the way down: a left child must end by its parent's start, a right
// child must begin at or after its parent's end. Returns null when the subtree is sound, otherwise
// the first fault met.
const char* WalkTree(TreeWalk& walk, const FreeRangeNode* node, const uint8_t* lo,
                     const uint8_t* hi) {
    if (!IsPoolSlot(*walk.arena, node)) {
        return "a tree link points outside the node pool";
    }
    const auto index = static_cast<size_t>(node - &walk.arena->nodePool[0]);
    // Marking slots before descending makes a cycle end here instead of recursing forever, and
    // also catches two parents sharing a child.
    if (walk.seen[index]) {
        return "a tree node is reached twice";
    }
    walk.seen[index] = true;
    ++walk.nodes;
    if (node->start == nullptr) {
        return "a tree node lies in a free pool slot";
    }
    if (node->start > node->end) {
        return "a free range ends before it starts";
    }
    if (node->start < lo || node->end > hi) {
        return "a free range lies outside the bounds its ancestors give it";
    }
    if (node->left != nullptr) {
        if (const char* fault = WalkTree(walk, node->left, lo, node->start)) {
            return fault;
        }
    }
    // An empty range is legal but must stay out of the list. With an empty range at 140 and a
    // block covering 140 to 180, the merge would put the block first, and the range's start of 140
    // would then look like an overlap with 180.
    if (node->start != node->end) {
        walk.ranges.push_back({node->start, node->end});
    }
    if (node->right != nullptr) {
        return WalkTree(walk, node->right, node->end, hi);
    }
    return nullptr;
}

// Hands the ranges over only when every test passes. The capacity is confirmed first because the
// slot test and the seen flags are sized by it.
const char* CheckTree(const ArenaHeader& arena, std::vector<Extent>& ranges) {
    if (arena.nodeCapacity != kTreeNodeCapacity || arena.root != &arena.nodePool[0]) {
        return "the root is not the first slot of a full-sized pool";
    }
    if (arena.nodeCursor < 0 || arena.nodeCursor >= arena.nodeCapacity) {
        return "the node cursor lies outside the pool";
    }
    TreeWalk walk{&arena, std::vector<bool>(arena.nodeCapacity, false), {}, 0};
    if (const char* fault = WalkTree(walk, arena.root, arena.freeStart, arena.freeEnd)) {
        return fault;
    }
    // The root is not counted in nodesInUse, so a tree of three nodes goes with a count of 2.
    if (walk.nodes - 1 != arena.nodesInUse) {
        return "the nodes in the tree do not match the nodes in use";
    }
    // The walk sees only linked nodes. Scanning the whole pool also finds a slot that still has a
    // start address but hangs from no parent.
    int busy = 0;
    for (int i = 0; i < arena.nodeCapacity; ++i) {
        busy += arena.nodePool[i].start != nullptr ? 1 : 0;
    }
    if (busy != arena.nodesInUse + 1) {
        return "the busy pool slots do not match the nodes in use";
    }
    ranges = std::move(walk.ranges);
    return nullptr;
}

const char* CheckMasterBlocks(const ArenaHeader& arena, std::vector<Extent>& blocks) {
    const auto* expected = arena.start + kFirstMasterBlockOffset;
    if (reinterpret_cast<const uint8_t*>(arena.firstMasterBlock) != expected) {
        return "the first master block is not where the layout puts it";
    }
    // Every master block but the first is a placed block; its entry is counted as used by
    // the block that holds it even after the slot, whose flags are 0, is handed out again.
    std::vector<const MasterBlock*> chain;
    // Each further master block occupies its own length of the arena, so a longer chain than this
    // must loop back on itself.
    const int64_t maxBlocks = kManagedBytes / BlockLength(kMasterBlockBytes) + 1;
    for (const MasterBlock* block = arena.firstMasterBlock; block != nullptr; block = block->next) {
        if (static_cast<int64_t>(chain.size()) >= maxBlocks) {
            return "the master block chain does not end";
        }
        const auto* at = reinterpret_cast<const uint8_t*>(block);
        // Tested before the loop reads the block's next link and before its back-link is read
        // below. The first block is exempt because it lies under freeStart.
        if (block != arena.firstMasterBlock &&
            (at < arena.freeStart + kBackLinkBytes || at + kMasterBlockBytes > arena.end)) {
            return "a master block lies outside the free space";
        }
        chain.push_back(block);
    }
    // Per master block, how many further master blocks took their entry from it. Those entries
    // have flags 0, so the slot scan below cannot count them: a block with five flagged slots that
    // also supplied two master blocks must show 7 used.
    std::vector<int> counted(chain.size(), 0);
    for (size_t i = 1; i < chain.size(); ++i) {
        const auto* at = reinterpret_cast<const uint8_t*>(chain[i]);
        const MasterBlock* holder = MasterBlockHolding(arena, ReadBackLink(at - kBackLinkBytes));
        if (holder == nullptr) {
            return "a master block's back-link names no entry";
        }
        // The search cannot miss, since MasterBlockHolding walked this same chain to find the
        // holder.
        const auto index = std::find(chain.begin(), chain.end(), holder) - chain.begin();
        ++counted[index];
        blocks.push_back({at - kBackLinkBytes, at + kMasterBlockBytes});
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        const MasterBlock& block = *chain[i];
        // TakeSlot relies on the marker's nonzero flags to step past it and wrap to the first
        // slot.
        if (block.endMarker.size != -1 || block.endMarker.flags != kEndMarkerFlags) {
            return "a master block's end marker is overwritten";
        }
        // The end marker itself is a valid cursor position: taking the last slot leaves the cursor
        // there.
        if (block.cursor < &block.entries[0] || block.cursor > &block.endMarker) {
            return "a master block's cursor lies outside its slots";
        }
        int taken = 0;
        for (const MasterEntry& entry : block.entries) {
            if (entry.flags == 0) {
                continue;
            }
            ++taken;
            const auto* data = static_cast<const uint8_t*>(entry.data);
            // Failing this test is acceptable only for data outside the arena whose entry is
            // flagged as wrapped memory. Such an entry uses a slot but adds no extent.
            if (!IsPlacedBlock(arena, &entry)) {
                if (data >= arena.start && data <= arena.end) {
                    return "a placed block's back-link does not name its entry";
                }
                if ((entry.flags & kWrappedMemory) == 0) {
                    return "a block lies outside the arena without being wrapped memory";
                }
                continue;
            }
            if (entry.size < 0 || entry.size % 8 != 0 || data + entry.size > arena.end) {
                return "a placed block's size is not a multiple of 8 within the arena";
            }
            // The entry's size leaves out the back-link, so with 8-byte pointers a 24-byte block
            // covers 32 bytes, the same span FreeHandle gives back.
            blocks.push_back({data - kBackLinkBytes, data + entry.size});
        }
        if (block.used != taken + counted[i] || block.used > kEntriesPerMasterBlock) {
            return "a master block's used count does not match its taken slots";
        }
    }
    return nullptr;
}

// Placed blocks and free ranges must cover the free space without gap or overlap.
const char* CheckTiling(const ArenaHeader& arena, std::vector<Extent>& blocks,
                        const std::vector<Extent>& ranges) {
    // Blocks were collected in chain and slot order, so they need sorting; the ranges arrive
    // sorted from the tree walk, and one merge then suffices.
    std::sort(blocks.begin(), blocks.end(),
              [](const Extent& a, const Extent& b) { return a.start < b.start; });
    std::vector<Extent> all;
    all.reserve(blocks.size() + ranges.size());
    std::merge(blocks.begin(), blocks.end(), ranges.begin(), ranges.end(), std::back_inserter(all),
               [](const Extent& a, const Extent& b) { return a.start < b.start; });
    // Everything below covered is accounted for. Each extent must start exactly there: lower means
    // an overlap, higher a gap.
    const uint8_t* covered = arena.freeStart;
    for (const Extent& extent : all) {
        if (extent.start < covered) {
            return "placed blocks and free ranges overlap";
        }
        if (extent.start > covered) {
            return "part of the free space is neither placed nor free";
        }
        covered = extent.end;
    }
    // Catches a gap after the last extent, which the loop cannot see, and the case of no extents
    // at all.
    if (covered != arena.end) {
        return "part of the free space is neither placed nor free";
    }
    return nullptr;
}

} // namespace

// Returns null for a consistent arena, otherwise a message for the first fault, and changes
// nothing in the arena. The stages run in this order because each leans on the one before: the
// walks use the header's bounds, and the tiling needs the extents both walks collect.
const char* CheckArena() {
    const ArenaHeader* arena = Arena();
    if (arena == nullptr) {
        return "the arena is not set up";
    }
    if (arena->end != arena->start + kManagedBytes || arena->freeEnd != arena->end ||
        arena->freeStart != arena->start + kFirstMasterBlockOffset + kMasterBlockBytes) {
        return "the header's bounds do not match the arena layout";
    }
    std::vector<Extent> ranges;
    if (const char* fault = CheckTree(*arena, ranges)) {
        return fault;
    }
    std::vector<Extent> blocks;
    if (const char* fault = CheckMasterBlocks(*arena, blocks)) {
        return fault;
    }
    return CheckTiling(*arena, blocks, ranges);
}
