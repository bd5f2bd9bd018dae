// Placement of blocks: the arena's starting layout, size rounding, blocks laid end to end
// from the root's range, and the reuse of ranges given back.
#include "arena_fixture.h"

#include <algorithm>

TEST_F(ArenaTest, StartsWithSeventeenMasterBlocksWhoseEntriesFillTheFirstSlots) {
    MasterBlock* first = arena().firstMasterBlock;
    EXPECT_EQ(bytes(first), arena().start + arena().poolBytes + 200);
    EXPECT_EQ(arena().freeStart, bytes(first) + sizeof(MasterBlock));
    EXPECT_EQ(arena().end, arena().start + kManagedBytes);
    EXPECT_EQ(arena().freeBytes, arena().end - arena().freeStart);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(arena().start) % 8, 0u);

    // The sixteen added master blocks lie end to end at the start of the free space, each
    // behind the back-link to its entry in the first master block.
    uint8_t* expected = arena().freeStart + kBackLink;
    MasterBlock* block = first->next;
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(bytes(block), expected);
        EXPECT_EQ(first->entries[i].data, block);
        EXPECT_EQ(first->entries[i].flags, 0);
        EXPECT_EQ(block->endMarker.size, -1);
        EXPECT_EQ(block->endMarker.flags, 0xFFFF);
        expected += sizeof(MasterBlock) + kBackLink;
        block = block->next;
    }
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(first->used, 16);
    EXPECT_EQ(arena().root->start, expected - kBackLink);
    EXPECT_EQ(arena().nodesInUse, 0);
}

// A block that was not asked to be cleared shows whatever the arena held; a fresh start
// must hold nothing of the previous run, however much of it was written.
TEST_F(ArenaTest, AFreshStartLeavesTheFreeSpaceAllZeroAfterAWrittenArena) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const int32_t size = static_cast<int32_t>((rootFree() - kBackLink) & ~int64_t{7});
        void* everything = AllocBlock(size, kBlockNotCleared);
        ASSERT_NE(everything, nullptr);
        FillBytes(everything, static_cast<uint32_t>(size), 0xC3);
        InitMemory();
        ASSERT_STREQ(CheckArena(), nullptr);
        const uint8_t* from = arena().root->start;
        const int64_t count = arena().end - from;
        EXPECT_EQ(std::count(from, from + count, uint8_t{0}), count);
        uint8_t* block = bytes(AllocBlock(4096, kBlockNotCleared));
        EXPECT_EQ(std::count(block, block + 4096, uint8_t{0}), 4096);
    }
}

TEST_F(ArenaTest, FirstCallerHandleComesFromSlotSeventeen) {
    Handle handle = AllocHandle(8, kBlockCleared);
    EXPECT_EQ(handle, &arena().firstMasterBlock->entries[16]);
    EXPECT_EQ(arena().firstMasterBlock->used, 17);
    EXPECT_EQ(AllocHandle(8, kBlockCleared), &arena().firstMasterBlock->entries[17]);
}

TEST_F(ArenaTest, SizesRoundUpToEightAndBlocksFollowEachOther) {
    struct Case {
        int32_t size;
        int32_t rounded;
    };
    const Case cases[] = {{0, 0}, {1, 8}, {7, 8}, {8, 8}, {9, 16}, {13, 16}, {4096, 4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        uint8_t* rootBefore = arena().root->start;
        Handle handle = AllocHandle(c.size, kBlockNotCleared);
        EXPECT_EQ(HandleSize(handle), c.rounded);
        EXPECT_EQ(BlockSize(handle->data), c.rounded);
        // The block takes the low end of the root's range: back-link, then the data.
        EXPECT_EQ(handle->data, rootBefore + kBackLink);
        EXPECT_EQ(arena().root->start, rootBefore + kBackLink + c.rounded);
        EXPECT_EQ(handle->references, 1);
        EXPECT_EQ(handle->flags, kBlockNotCleared);
        ASSERT_STREQ(CheckArena(), nullptr);
    }
}

TEST_F(ArenaTest, ZeroFillFlagDecidesWhetherOldBytesAreCleared) {
    struct Case {
        const char* name;
        uint16_t flags;
        uint8_t expected;
    };
    const Case cases[] = {{"cleared", kBlockCleared, 0},
                          {"not cleared", kBlockNotCleared, 0xA5},
                          {"fill bit alone", kZeroFillFlag, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* old = AllocBlock(40, kBlockNotCleared);
        FillBytes(old, 40, 0xA5);
        FreeBlock(old);
        uint8_t* block = bytes(AllocBlock(40, c.flags));
        ASSERT_EQ(block, old);
        for (int i = 0; i < 40; ++i) {
            ASSERT_EQ(block[i], c.expected) << "byte " << i;
        }
        FreeBlock(block);
    }
}

TEST_F(ArenaTest, FreedTopBlockIsReusedAtTheSameAddress) {
    void* below = AllocBlock(24, kBlockCleared);
    void* top = AllocBlock(100, kBlockCleared);
    uint8_t* rootAfter = arena().root->start;
    FreeBlock(top);
    // The root's range grows back down over the block; no node is made.
    EXPECT_EQ(arena().root->start, bytes(top) - kBackLink);
    EXPECT_EQ(arena().nodesInUse, 0);
    EXPECT_STREQ(CheckArena(), nullptr);
    EXPECT_EQ(AllocBlock(100, kBlockCleared), top);
    EXPECT_EQ(arena().root->start, rootAfter);
    EXPECT_EQ(BlockSize(below), 24);
}

TEST_F(ArenaTest, RangeBelowTheRootIsUsedOnlyWhenTheRootNoLongerFits) {
    void* low = AllocBlock(64, kBlockCleared);
    void* keeper = AllocBlock(8, kBlockCleared);
    FreeBlock(low);
    ASSERT_EQ(arena().nodesInUse, 1);
    EXPECT_EQ(arena().root->left->start, bytes(low) - kBackLink);

    void* next = AllocBlock(64, kBlockCleared);
    EXPECT_GT(bytes(next), bytes(keeper));
    EXPECT_STREQ(CheckArena(), nullptr);

    // Leave the root 16 bytes: too short for a 64-byte block and its back-link.
    AllocBlock(static_cast<int32_t>(rootFree() - kBackLink - 16), kBlockNotCleared);
    ASSERT_EQ(rootFree(), 16);
    EXPECT_EQ(AllocBlock(64, kBlockCleared), low);
    EXPECT_EQ(arena().nodesInUse, 0) << "the emptied node is dropped";
    // A block that still fits in the root comes from it.
    uint8_t* rootStart = arena().root->start;
    EXPECT_EQ(AllocBlock(8, kBlockCleared), rootStart + kBackLink);
}

TEST_F(ArenaTest, ReturnedRangesMergeWithTheirNeighbours) {
    void* blocks[5];
    for (void*& block : blocks) {
        block = AllocBlock(32, kBlockCleared);
    }
    AllocBlock(8, kBlockCleared); // keeps the last block off the root
    FreeBlock(blocks[1]);
    FreeBlock(blocks[3]);
    EXPECT_EQ(arena().nodesInUse, 2);
    // Filling the gap between them joins all three into one range.
    FreeBlock(blocks[2]);
    EXPECT_EQ(arena().nodesInUse, 1);
    const FreeRangeNode* range = arena().root->left;
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->start, bytes(blocks[1]) - kBackLink);
    EXPECT_EQ(range->end, bytes(blocks[3]) + 32);
    // Freeing what lies below grows the range downward.
    FreeBlock(blocks[0]);
    EXPECT_EQ(arena().nodesInUse, 1);
    EXPECT_EQ(arena().root->left->start, bytes(blocks[0]) - kBackLink);
}

TEST_F(ArenaTest, SearchTriesANodesOwnRangeThenItsLeftThenItsRight) {
    void* low = AllocBlock(32, kBlockNotCleared);
    AllocBlock(8, kBlockNotCleared);
    void* middle = AllocBlock(8, kBlockNotCleared);
    AllocBlock(8, kBlockNotCleared);
    void* high = AllocBlock(32, kBlockNotCleared);
    AllocBlock(8, kBlockNotCleared);
    FreeBlock(middle);
    FreeBlock(low);
    FreeBlock(high);
    const FreeRangeNode* node = arena().root->left;
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->start, bytes(middle) - kBackLink);
    ASSERT_NE(node->left, nullptr);
    ASSERT_NE(node->right, nullptr);
    // Leave the root 8 bytes, too short for any block with data.
    AllocBlock(static_cast<int32_t>(rootFree() - kBackLink - 8), kBlockNotCleared);

    // The node's own 16 bytes are too short: its left subtree comes before its right.
    EXPECT_EQ(AllocBlock(32, kBlockNotCleared), low);
    EXPECT_EQ(arena().nodesInUse, 2);
    EXPECT_EQ(AllocBlock(8, kBlockNotCleared), middle);
    // Emptied but still holding a child, the node stays in the tree.
    EXPECT_EQ(arena().root->left, node);
    EXPECT_EQ(arena().nodesInUse, 2);
    EXPECT_STREQ(CheckArena(), nullptr);
    // Its child empties and is dropped, and then the node itself, an empty leaf now.
    EXPECT_EQ(AllocBlock(32, kBlockNotCleared), high);
    EXPECT_EQ(arena().nodesInUse, 0);
    EXPECT_EQ(arena().root->left, nullptr);
}

TEST_F(ArenaTest, ARangeTouchingANodeButReturnedDeeperStaysSeparate) {
    void* low = AllocBlock(32, kBlockNotCleared);
    void* gap = AllocBlock(8, kBlockNotCleared);
    void* top = AllocBlock(32, kBlockNotCleared);
    uint8_t* rootStart = arena().root->start;
    FreeBlock(low);
    // The top block ends where the root's range begins, but the root has a left child, so the
    // range goes into that child's subtree and the root does not grow down.
    FreeBlock(top);
    EXPECT_EQ(arena().root->start, rootStart);
    EXPECT_EQ(arena().nodesInUse, 2);
    EXPECT_EQ(arena().root->left->right->end, rootStart);
    EXPECT_STREQ(CheckArena(), nullptr);
    // Filling the gap joins the child and its right child, and the joined range, now touching
    // the root, joins the root.
    FreeBlock(gap);
    EXPECT_EQ(arena().nodesInUse, 0);
    EXPECT_EQ(arena().root->start, bytes(low) - kBackLink);

    // The node cursor stayed on the slot last taken, which the joins gave back.
    void* apart = AllocBlock(8, kBlockNotCleared);
    AllocBlock(8, kBlockNotCleared);
    FreeBlock(apart);
    EXPECT_EQ(arena().root->left, &arena().nodePool[2]);
}

TEST_F(ArenaTest, ChurnKeepsBlocksIntactAndTheArenaSound) {
    // A deterministic mix of allocations and frees; every block carries its own pattern,
    // so an overlap between blocks shows as a damaged pattern.
    struct Live {
        Handle handle;
        uint8_t pattern;
    };
    std::vector<Live> live;
    // Leave the root a short range so that most blocks come from ranges given back below it.
    AllocHandle(static_cast<int32_t>(rootFree() - 200000), kBlockNotCleared);
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int step = 0; step < 6000; ++step) {
        if (live.size() < 300 && (live.empty() || next() % 3 != 0)) {
            const int32_t size = static_cast<int32_t>(next() % 700);
            const auto pattern = static_cast<uint8_t>(step);
            Handle handle = AllocHandle(size, kBlockNotCleared);
            FillBytes(handle->data, static_cast<uint32_t>(handle->size), pattern);
            live.push_back({handle, pattern});
        } else {
            const size_t index = next() % live.size();
            const Live victim = live[index];
            live[index] = live.back();
            live.pop_back();
            const uint8_t* data = bytes(victim.handle->data);
            for (int32_t i = 0; i < victim.handle->size; ++i) {
                ASSERT_EQ(data[i], victim.pattern) << "step " << step;
            }
            FreeHandle(victim.handle);
        }
        ASSERT_STREQ(CheckArena(), nullptr) << "step " << step;
    }
    for (const Live& l : live) {
        FreeHandle(l.handle);
    }
    ASSERT_STREQ(CheckArena(), nullptr);
    EXPECT_EQ(arena().firstMasterBlock->used, 17) << "only the large block is left";
}
