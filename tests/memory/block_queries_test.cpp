// The checks made before trusting outside input: placeable sizes, live blocks and handles.
#include "arena_fixture.h"

// Checks the arena's queries against what allocating and freeing really do: whether sizes can be
// placed, whether an address or entry is live, and how many bytes are in use. The placement tests
// shape the free space first, then ask at the exact limit and just beyond it. Several go on to
// make the allocations the query promised, because one that finds no room ends the program. A
// block costs its data, rounded up to a multiple of 8, plus an 8-byte back link, and a new entry
// may first need a master block.
TEST_F(ArenaTest, ArenaCanPlaceFollowsTheLongestFreeRange) {
    const int64_t longest = rootFree() - kBackLink;
    EXPECT_TRUE(ArenaCanPlace(0));
    EXPECT_TRUE(ArenaCanPlace(static_cast<int32_t>(longest)));
    EXPECT_FALSE(ArenaCanPlace(static_cast<int32_t>(longest) + 1));
    EXPECT_FALSE(ArenaCanPlace(-8));
    EXPECT_FALSE(ArenaCanPlace(INT32_MAX));

    // A range given back below the root counts once the root's range is too short.
    void* low = AllocBlock(4000, kBlockNotCleared);
    // Leaves the root 64 bytes, as the block takes rootFree() - 72 for data and 8 for its back
    // link. 4000 then fits only once low's range of 4,008 bytes is back, while 4001 rounds up to
    // 4008 and needs 4,016.
    AllocBlock(static_cast<int32_t>(rootFree() - kBackLink - 64), kBlockNotCleared);
    EXPECT_FALSE(ArenaCanPlace(4000));
    FreeBlock(low);
    EXPECT_TRUE(ArenaCanPlace(4000));
    EXPECT_FALSE(ArenaCanPlace(4001));
}

TEST_F(ArenaTest, OnlyTheDataAddressOfABlockInUseIsALiveBlock) {
    auto* data = static_cast<uint8_t*>(AllocBlock(64, kBlockCleared));
    EXPECT_TRUE(IsLiveBlock(data));

    // data + 8 is aligned like a real data address, but the 8 bytes before it are the block's own
    // cleared data, not a back link. The table's name is already in scope in its initializer, so
    // its own address can serve as one outside the arena.
    const struct {
        const char* name;
        const void* address;
    } notBlocks[] = {
        {"null", nullptr},
        {"inside the block", data + 8},
        {"unaligned", data + 1},
        {"the arena header", arena().start},
        {"past the arena", arena().end},
        {"outside the arena", &notBlocks},
    };
    for (const auto& c : notBlocks) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsLiveBlock(c.address));
    }

    FreeBlock(data);
    EXPECT_FALSE(IsLiveBlock(data));
}

TEST_F(ArenaTest, ABlockOfNoDataAtTheArenaEndIsALiveBlock) {
    // Leaves exactly 8 bytes, room for the back link of a block with no data. The data address of
    // that block is then arena().end itself, an address that is otherwise no block.
    AllocBlock(static_cast<int32_t>(rootFree() - 2 * kBackLink), kBlockNotCleared);
    void* last = AllocBlock(0, kBlockCleared);
    ASSERT_EQ(last, arena().end);
    EXPECT_TRUE(IsLiveBlock(last));
    FreeBlock(last);
    EXPECT_FALSE(IsLiveBlock(last));
}

TEST_F(ArenaTest, OnlyAnEntrySlotInUseIsALiveHandle) {
    Handle handle = AllocHandle(8, kBlockNotCleared);
    EXPECT_TRUE(IsLiveHandle(handle));
    EXPECT_FALSE(IsLiveHandle(nullptr));
    // Four bytes into an entry is inside a master block but not at the start of a slot. The end
    // marker has an entry's type but is no slot, and handle->data is in the arena but not in a
    // master block.
    EXPECT_FALSE(IsLiveHandle(
        reinterpret_cast<const MasterEntry*>(reinterpret_cast<const uint8_t*>(handle) + 4)));
    EXPECT_FALSE(IsLiveHandle(&arena().firstMasterBlock->endMarker));
    EXPECT_FALSE(IsLiveHandle(static_cast<const MasterEntry*>(handle->data)));
    FreeHandle(handle);
    EXPECT_FALSE(IsLiveHandle(handle));
}

// Takes entries until the next one must come from a further master block, placed first.
void TakeEntriesToTheReserve() {
    while (true) {
        MasterBlock* last = Arena()->firstMasterBlock;
        while (last->next != nullptr) {
            last = last->next;
        }
        // The last of the 64 slots is kept for the next master block's own entry, so 63 in use
        // means the next handle grows the chain. The handles taken here hold no data but still
        // cost 8 bytes each, so callers measure rootFree() afterwards.
        if (last->used == kEntriesPerMasterBlock - 1) {
            return;
        }
        AllocHandle(0, kBlockCleared);
    }
}

TEST_F(ArenaTest, ArenaCanPlaceCountsTheMasterBlockANewEntryNeedsFirst) {
    const int64_t masterBlockLength = sizeof(MasterBlock) + kBackLink;
    TakeEntriesToTheReserve();
    // Both blocks come from the root's range.
    const auto largest = static_cast<int32_t>(rootFree() - masterBlockLength - kBackLink);
    // An answer that left out the master block would be yes here, and the allocation would then
    // stop the program.
    EXPECT_FALSE(ArenaCanPlace(largest + 8));
    ASSERT_TRUE(ArenaCanPlace(largest));
    AllocHandle(largest, kBlockNotCleared);
    EXPECT_EQ(rootFree(), 0);
    EXPECT_STREQ(CheckArena(), nullptr);
}

TEST_F(ArenaTest, ArenaCanPlaceLetsTheNextMasterBlockTakeARangeBelow) {
    const int64_t masterBlockLength = sizeof(MasterBlock) + kBackLink;
    void* low = AllocBlock(static_cast<int32_t>(masterBlockLength - kBackLink), kBlockCleared);
    // Keeps low's range apart from the root's, so that freeing low leaves a separate range of
    // exactly one master block and does not lengthen the root.
    AllocBlock(8, kBlockCleared);
    TakeEntriesToTheReserve();
    FreeBlock(low);
    // Takes back the entry just given back and leaves the root too short for a master block.
    AllocHandle(static_cast<int32_t>(rootFree() - kBackLink - 512), kBlockNotCleared);
    ASSERT_EQ(rootFree(), 512);
    // 512 bytes of data need 520. The range below is long enough for that, but the master block is
    // placed first and fills it, leaving only the root's 512. Data of 504 bytes plus the back link
    // fits there exactly.
    EXPECT_FALSE(ArenaCanPlace(512));
    ASSERT_TRUE(ArenaCanPlace(512 - kBackLink));
    // The further master block fills the range below; the block takes the root's range.
    AllocHandle(512 - kBackLink, kBlockNotCleared);
    EXPECT_EQ(rootFree(), 0);
    EXPECT_EQ(arena().nodesInUse, 0);
    EXPECT_STREQ(CheckArena(), nullptr);
}

TEST_F(ArenaTest, ArenaCanPlaceAllAsksForTheBlocksTogether) {
    // Each half fits alone, but the two back links put the pair 16 bytes over. Taking 64 off each
    // leaves ample room for the links and for rounding up.
    const auto half = static_cast<int32_t>(rootFree() / 2);
    const int32_t both[] = {half, half};
    EXPECT_TRUE(ArenaCanPlace(half));
    EXPECT_FALSE(ArenaCanPlaceAll(both, 2));
    const int32_t fitting[] = {half - 64, half - 64};
    ASSERT_TRUE(ArenaCanPlaceAll(fitting, 2));
    AllocBlock(fitting[0], kBlockNotCleared);
    AllocBlock(fitting[1], kBlockNotCleared);
    const int32_t negative[] = {8, -8};
    EXPECT_FALSE(ArenaCanPlaceAll(negative, 2));
    EXPECT_TRUE(ArenaCanPlaceAll(nullptr, 0));
}

TEST_F(ArenaTest, ArenaCanPlaceAllCountsAMasterBlockPlacedBetweenTheBlocks) {
    const struct {
        const char* name;
        int32_t spare; // what the root's range keeps once both blocks are placed
    } cases[] = {
        {"room to spare", 8},
        {"the blocks and the master block fill the range exactly", 0},
        {"8 bytes too many", -8},
    };
    const int64_t masterBlockLength = sizeof(MasterBlock) + kBackLink;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InitMemory();
        Handle early = AllocHandle(0, kBlockCleared);
        TakeEntriesToTheReserve();
        FreeHandle(early); // one entry left: the second block's entry grows the chain
        const int64_t room = rootFree() - masterBlockLength - 2 * kBackLink;
        const auto first = static_cast<int32_t>(room / 2 & ~7);
        const auto second = static_cast<int32_t>(room - first - c.spare);
        const int32_t sizes[] = {first, second};
        ASSERT_EQ(ArenaCanPlaceAll(sizes, 2), c.spare >= 0);
        if (c.spare < 0) {
            continue;
        }
        AllocHandle(first, kBlockNotCleared);
        AllocHandle(second, kBlockNotCleared);
        EXPECT_EQ(rootFree(), c.spare);
        EXPECT_STREQ(CheckArena(), nullptr);
    }
}

TEST_F(ArenaTest, ArenaBytesUsedCountsEveryBlockWithItsBackLinkAndNothingFreed) {
    const int32_t atStart = ArenaBytesUsed();
    // Nothing has been freed yet, so all the free space is the root's range and the rest of the
    // arena counts as used.
    EXPECT_EQ(atStart, kManagedBytes - rootFree());

    void* block = AllocBlock(4000, kBlockNotCleared);
    EXPECT_EQ(ArenaBytesUsed(), atStart + 4000 + kBackLink);
    FreeBlock(block);
    EXPECT_EQ(ArenaBytesUsed(), atStart);
}
