// The fixed limits of the arena: free space, tree nodes and entries. Running out of space
// stops the program with a message naming what ran out; entries grow while the arena has
// room; a full node pool keeps a freed block taken.
#include "arena_fixture.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using ArenaDeathTest = ArenaTest;

const auto kStopped = testing::ExitedWithCode(EXIT_FAILURE);

TEST_F(ArenaDeathTest, NoRangeLongEnoughStopsTheProgram) {
    EXPECT_EXIT(AllocBlock(kManagedBytes, kBlockCleared), kStopped,
                "^Quarvelin: memory arena exhausted: no free range of 2,000,008 bytes in the "
                "2,000,000-byte arena\n$");

    // Fill the root's range but for 16 bytes: 8 data bytes still fit, 16 do not.
    AllocBlock(static_cast<int32_t>(rootFree() - kBackLink - 16), kBlockNotCleared);
    void* last = AllocBlock(8, kBlockCleared);
    EXPECT_EQ(bytes(last) + 8, arena().end);
    EXPECT_STREQ(CheckArena(), nullptr);
    FreeBlock(last);
    EXPECT_EXIT(AllocBlock(16, kBlockCleared), kStopped,
                "no free range of 24 bytes in the 2,000,000-byte arena");
}

// The notice hears the message after standard error, once: a notice that runs out itself
// ends in the same stop, not in a loop.
TEST_F(ArenaDeathTest, TheNoticeHearsWhatRanOutOnceBeforeTheStop) {
    SetExhaustionNotice([](const char* message) {
        std::fprintf(stderr, "notice: %s\n", message);
        AllocBlock(kManagedBytes, kBlockCleared);
    });
    const std::string ranOut = "Quarvelin: memory arena exhausted: no free range of 2,000,008 "
                               "bytes in the 2,000,000-byte arena\n";
    EXPECT_EXIT(AllocBlock(kManagedBytes, kBlockCleared), kStopped,
                "^" + ranOut + "notice: " + ranOut + ranOut + "$");
    SetExhaustionNotice(nullptr);
}

// Blocks of no data with every other one freed: each freed block becomes its own tree node.
std::vector<void*> SpacedFreeRanges(int ranges) {
    std::vector<void*> blocks;
    for (int i = 0; i < 2 * ranges + 1; ++i) {
        blocks.push_back(AllocBlock(0, kBlockCleared));
    }
    return blocks;
}

// A freed block whose range would need a node while every node is in use stays taken, entry
// and all, and is counted; the arena stays whole and the program goes on.
TEST_F(ArenaTest, AFreeThatWouldNeedANodeOfAFullPoolKeepsTheBlock) {
    std::vector<void*> blocks = SpacedFreeRanges(kTreeNodeCapacity);
    // The root holds one slot, so 1,023 separate ranges below it fill the pool.
    for (int i = 0; i < kTreeNodeCapacity - 1; ++i) {
        FreeBlock(blocks[2 * i]);
    }
    EXPECT_EQ(arena().nodesInUse, kTreeNodeCapacity - 1);
    EXPECT_EQ(CurrentArenaShortfalls().keptBlocks, 0);
    void* kept = blocks[2 * (kTreeNodeCapacity - 1)];
    FreeBlock(kept);
    EXPECT_TRUE(IsLiveBlock(kept));
    EXPECT_EQ(CurrentArenaShortfalls().keptBlocks, 1);
    EXPECT_EQ(CurrentArenaShortfalls().keptBytes, kBackLink);
    EXPECT_EQ(arena().nodesInUse, kTreeNodeCapacity - 1);
    EXPECT_STREQ(CheckArena(), nullptr);
    // A range that joins two neighbours needs no node and frees one; then the kept block can
    // be given back.
    FreeBlock(blocks[1]);
    EXPECT_EQ(arena().nodesInUse, kTreeNodeCapacity - 2);
    FreeBlock(kept);
    EXPECT_FALSE(IsLiveBlock(kept));
    EXPECT_EQ(CurrentArenaShortfalls().keptBlocks, 1);
    EXPECT_STREQ(CheckArena(), nullptr);
}

// Each refused question is counted with the bytes it asked for, rounding and back-links in.
TEST_F(ArenaTest, RefusedPlacementsAreCountedWithWhatTheyAsked) {
    EXPECT_TRUE(ArenaCanPlace(100));
    EXPECT_EQ(CurrentArenaShortfalls().refusals, 0);
    const int32_t sizes[] = {13, kManagedBytes};
    EXPECT_FALSE(ArenaCanPlaceAll(sizes, 2));
    EXPECT_EQ(CurrentArenaShortfalls().refusals, 1);
    EXPECT_EQ(CurrentArenaShortfalls().lastRefusedBytes, 16 + kManagedBytes + 2 * kBackLink);
    EXPECT_EQ(ArenaLongestFreeRange(), rootFree());
    EXPECT_EQ(ArenaFreeRanges(), 1);
}

TEST_F(ArenaTest, EntriesGrowByAFurtherMasterBlockFromTheReserve) {
    // 48 slots in the first block, 64 in each of the next 15, and 63 in the last: its final
    // slot is kept for the entry of the next master block.
    constexpr int kCallerEntries = 48 + 15 * 64 + 63;
    std::set<Handle> handles;
    for (int i = 0; i < kCallerEntries; ++i) {
        handles.insert(AllocHandle(0, kBlockCleared));
    }
    EXPECT_EQ(handles.size(), static_cast<size_t>(kCallerEntries));
    MasterBlock* last = arena().firstMasterBlock;
    while (last->next != nullptr) {
        last = last->next;
    }
    EXPECT_EQ(last->used, 63);
    EXPECT_STREQ(CheckArena(), nullptr);

    Handle grown = AllocHandle(0, kBlockCleared);
    MasterBlock* added = last->next;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(last->entries[63].data, added);
    EXPECT_EQ(last->used, 64);
    EXPECT_EQ(grown, &added->entries[0]);
    EXPECT_EQ(added->used, 1);
    EXPECT_EQ(added->next, nullptr);
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(handles.insert(AllocHandle(8, kBlockCleared)).second);
    }
    EXPECT_STREQ(CheckArena(), nullptr);
}

TEST_F(ArenaDeathTest, EntriesWithNoRoomForAFurtherMasterBlockStopTheProgram) {
    constexpr int kCallerEntries = 48 + 15 * 64 + 63;
    // One large block leaves room for the remaining empty blocks but not for a master block.
    const int64_t leave = (kCallerEntries - 1) * kBackLink + 96;
    AllocHandle(static_cast<int32_t>(rootFree() - leave - kBackLink), kBlockNotCleared);
    for (int i = 1; i < kCallerEntries; ++i) {
        AllocHandle(0, kBlockCleared);
    }
    EXPECT_EQ(rootFree(), 96);
    EXPECT_STREQ(CheckArena(), nullptr);
    EXPECT_EXIT(AllocHandle(0, kBlockCleared), kStopped,
                "^Quarvelin: handle entries exhausted: all 1,088 entries are taken and the arena "
                "has no free range of 1,072 bytes for a further master block\n$");
}

} // namespace
