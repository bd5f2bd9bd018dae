// Handles: wrapped memory, reference counts, clones, and the 32-bit arena references that
// the definition language carries.
#include "arena_fixture.h"

#include <cstring>

// Follows entries through their life: taken for arena blocks or for wrapped outside memory, shared
// by reference count, copied, freed and handed out again. The tests watch the shared arena state,
// mainly the entry's flags, the master block's used count and cursor, and the start of the root's
// range. The last two tests cover 32-bit references to arena objects and a second InitMemory.
TEST_F(ArenaTest, WrappedMemoryKeepsItsExactSizeAndIsNeverGivenToTheTree) {
    uint8_t outside[13];
    std::memset(outside, 0xAB, sizeof outside);
    const uint8_t* rootStart = arena().root->start;
    const int usedBefore = arena().firstMasterBlock->used;

    Handle handle = WrapMemory(13, outside);
    EXPECT_EQ(handle->data, outside);
    EXPECT_EQ(HandleSize(handle), 13);
    EXPECT_EQ(handle->flags, kWrappedMemory);
    EXPECT_EQ(arena().root->start, rootStart) << "no block is placed";
    EXPECT_EQ(outside[12], 0xAB) << "nothing is cleared";
    EXPECT_STREQ(CheckArena(), nullptr);

    FreeHandle(handle);
    EXPECT_EQ(handle->flags, 0);
    EXPECT_EQ(arena().firstMasterBlock->used, usedBefore);
    EXPECT_EQ(arena().root->start, rootStart);
    EXPECT_EQ(arena().nodesInUse, 0);
    // The freed entry is the next one handed out.
    EXPECT_EQ(AllocHandle(8, kBlockCleared), handle);
}

TEST_F(ArenaTest, EntrySearchStartsAtTheCursorAndWrapsPastTheEndMarker) {
    MasterBlock* first = arena().firstMasterBlock;
    // Slots 0 to 15 belong to the arena's own master blocks from the start, so callers' entries
    // begin at slot 16 and 48 of them fill this block.
    for (int slot = 16; slot < 64; ++slot) {
        ASSERT_EQ(AllocHandle(8, kBlockCleared), &first->entries[slot]);
    }
    EXPECT_EQ(first->cursor, &first->endMarker);
    FreeHandle(&first->entries[30]);
    FreeHandle(&first->entries[40]);
    // The cursor is on the entry given back last, not the lowest free one.
    EXPECT_EQ(AllocHandle(8, kBlockCleared), &first->entries[40]);
    // From slot 41 the search passes the end marker and goes on at the first slot, whose
    // flags are 0 because it holds a master block: it is handed out again.
    EXPECT_EQ(AllocHandle(8, kBlockCleared), &first->entries[0]);
    // The count was 64 after the loop, fell to 62 with the two frees and is back at 64 after the
    // two allocations.
    EXPECT_EQ(first->used, 64);
    EXPECT_EQ(first->cursor, &first->entries[1]);
}

TEST_F(ArenaTest, ReleaseHandleFreesOnTheLastReference) {
    EXPECT_EQ(ReleaseHandle(nullptr), nullptr);

    Handle handle = AllocHandle(16, kBlockCleared);
    // The block's range begins at its back link, 8 bytes before the data. While the block is held
    // the root starts 24 bytes further on, and the last release joins the range to the root again.
    uint8_t* blockStart = bytes(handle->data) - kBackLink;
    RetainHandle(handle);
    EXPECT_EQ(handle->references, 2);
    EXPECT_EQ(ReleaseHandle(handle), handle);
    EXPECT_EQ(handle->flags, kBlockCleared) << "still held once";
    EXPECT_EQ(arena().root->start, blockStart + kBackLink + 16);

    EXPECT_EQ(ReleaseHandle(handle), nullptr);
    EXPECT_EQ(handle->flags, 0);
    EXPECT_EQ(arena().root->start, blockStart) << "the block's range is back in the tree";
}

TEST_F(ArenaTest, FreeingTwiceChangesNothing) {
    Handle handle = AllocHandle(16, kBlockCleared);
    // Keeps the freed range from joining the root, so it takes a tree node. A second free that
    // took effect would show in the node count or the used count.
    AllocHandle(8, kBlockCleared);
    FreeHandle(handle);
    const int nodes = arena().nodesInUse;
    const int used = arena().firstMasterBlock->used;
    FreeHandle(handle);
    FreeBlock(nullptr);
    FreeHandle(nullptr);
    EXPECT_EQ(arena().nodesInUse, nodes);
    EXPECT_EQ(arena().firstMasterBlock->used, used);
}

TEST_F(ArenaTest, ClonesCopyTheBytesWithTheirOwnFlags) {
    Handle original = AllocHandle(13, kBlockNotCleared);
    // 13 bytes were asked for, but the block holds 16 after rounding up. All 16 are written, so
    // the comparisons below show that the clones copy the rounded size.
    for (int i = 0; i < 16; ++i) {
        bytes(original->data)[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    Handle copy = CloneHandle(original);
    EXPECT_NE(copy, original);
    EXPECT_NE(copy->data, original->data);
    EXPECT_EQ(copy->flags, kBlockNotCleared);
    EXPECT_EQ(HandleSize(copy), 16);
    EXPECT_EQ(std::memcmp(copy->data, original->data, 16), 0);

    void* block = CloneBlock(original->data);
    EXPECT_NE(block, original->data);
    EXPECT_EQ(BlockSize(block), 16);
    EXPECT_EQ(std::memcmp(block, original->data, 16), 0);
    // Slot 16 is the original's entry and slot 17 the cloned handle's, so the cloned block has
    // slot 18. Its entry says kBlockCleared, while CloneHandle kept the original's flags.
    Handle blockEntry = &arena().firstMasterBlock->entries[18];
    EXPECT_EQ(blockEntry->data, block);
    EXPECT_EQ(blockEntry->flags, kBlockCleared);
}

TEST_F(ArenaTest, ArenaReferencesRoundTripAndNeverNameARealObjectZero) {
    struct Record {
        int32_t a;
        int32_t b;
    };
    auto* record = static_cast<Record*>(AllocBlock(sizeof(Record), kBlockCleared));
    record->b = 77;
    // A reference is the byte offset from the arena's start. Offset 0 is the arena header, which
    // is never a block's data, so 0 is free to mean null.
    const uint32_t ref = ArenaRef(record);
    EXPECT_NE(ref, 0u);
    EXPECT_EQ(ref, static_cast<uint32_t>(bytes(record) - arena().start));
    EXPECT_EQ(ArenaAddress(ref), record);
    EXPECT_EQ(ArenaObject<Record>(ref)->b, 77);

    int local = 0;
    EXPECT_EQ(ArenaRef(nullptr), 0u);
    EXPECT_EQ(ArenaRef(&local), 0u) << "outside the arena";
    EXPECT_EQ(ArenaAddress(0), nullptr);
    EXPECT_EQ(ArenaAddress(kManagedBytes + 1), nullptr);
}

TEST_F(ArenaTest, InitMemoryAgainStartsAFreshArena) {
    // 50 handles are more than the 48 free slots of the first master block, so the chain's second
    // block is in use too before the reset.
    for (int i = 0; i < 50; ++i) {
        AllocHandle(100, kBlockCleared);
    }
    InitMemory();
    EXPECT_STREQ(CheckArena(), nullptr);
    EXPECT_EQ(AllocHandle(8, kBlockCleared), &arena().firstMasterBlock->entries[16]);
}
