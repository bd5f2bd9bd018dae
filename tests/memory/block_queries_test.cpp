// The checks made before trusting outside input: placeable sizes, live blocks and handles.
#include "arena_fixture.h"

TEST_F(ArenaTest, ArenaCanPlaceFollowsTheLongestFreeRange) {
    const int64_t longest = rootFree() - kBackLink;
    EXPECT_TRUE(ArenaCanPlace(0));
    EXPECT_TRUE(ArenaCanPlace(static_cast<int32_t>(longest)));
    EXPECT_FALSE(ArenaCanPlace(static_cast<int32_t>(longest) + 1));
    EXPECT_FALSE(ArenaCanPlace(-8));
    EXPECT_FALSE(ArenaCanPlace(INT32_MAX));

    // A range given back below the root counts once the root's range is too short.
    void* low = AllocBlock(4000, kBlockNotCleared);
    AllocBlock(static_cast<int32_t>(rootFree() - kBackLink - 64), kBlockNotCleared);
    EXPECT_FALSE(ArenaCanPlace(4000));
    FreeBlock(low);
    EXPECT_TRUE(ArenaCanPlace(4000));
    EXPECT_FALSE(ArenaCanPlace(4001));
}

TEST_F(ArenaTest, OnlyTheDataAddressOfABlockInUseIsALiveBlock) {
    auto* data = static_cast<uint8_t*>(AllocBlock(64, kBlockCleared));
    EXPECT_TRUE(IsLiveBlock(data));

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

TEST_F(ArenaTest, OnlyAnEntrySlotInUseIsALiveHandle) {
    Handle handle = AllocHandle(8, kBlockNotCleared);
    EXPECT_TRUE(IsLiveHandle(handle));
    EXPECT_FALSE(IsLiveHandle(nullptr));
    EXPECT_FALSE(IsLiveHandle(
        reinterpret_cast<const MasterEntry*>(reinterpret_cast<const uint8_t*>(handle) + 4)));
    EXPECT_FALSE(IsLiveHandle(&arena().firstMasterBlock->endMarker));
    EXPECT_FALSE(IsLiveHandle(static_cast<const MasterEntry*>(handle->data)));
    FreeHandle(handle);
    EXPECT_FALSE(IsLiveHandle(handle));
}
