// The handle memory manager. One arena, taken once from global memory, holds every block the
// program keeps. A Handle is the address of a MasterEntry whose first field is the block's
// data address; blocks never move.
//
// Arena map, from the aligned base:
//   base                       ArenaHeader, its root field and the 1,024-node pool behind it
//   base + pool bytes + 200    the first MasterBlock (spare bytes before it)
//   behind it                  free space up to base + 2,000,000; the sixteen further
//                              master blocks are the first blocks placed there
// Every placed block is a back-link (the address of its MasterEntry) followed by its data.
//
// Limits: when no free range is long enough, or no further master block fits, the program
// stops with a message on standard error; callers ask ArenaCanPlace first. A freed block
// whose range would need a tree node while every node is in use stays taken instead. The last
// master block keeps one slot in reserve for the entry of the next, so entries grow while space
// lasts.
#pragma once

#include <cstdint>

constexpr int32_t kArenaRequestBytes = 4000000;
constexpr int32_t kManagedBytes = 2000000;
constexpr int kEntriesPerMasterBlock = 64;
constexpr int kMasterBlocksAtStart = 1 + 16;
constexpr int16_t kTreeNodeCapacity = 1024;
constexpr uint16_t kZeroFillFlag = 0x40;

// The flag values the program passes.
constexpr uint16_t kBlockCleared = 0xC1;
constexpr uint16_t kBlockNotCleared = 0x81;
constexpr uint16_t kWrappedMemory = 0x100;

struct MasterEntry {
    void* data = nullptr;
    int32_t size = 0;   // rounded for placed blocks; -1 only in an end marker
    uint16_t flags = 0; // 0 means the entry is free
    uint8_t references = 0;
    uint8_t spare = 0;
};

using Handle = MasterEntry*;

struct MasterBlock {
    MasterBlock* next = nullptr;
    int32_t used = 0;
    MasterEntry* cursor = nullptr;
    MasterEntry entries[kEntriesPerMasterBlock];
    MasterEntry endMarker; // size -1, flags 0xFFFF; never taken
};

struct FreeRangeNode {
    uint8_t* start = nullptr; // null marks an unused pool slot
    uint8_t* end = nullptr;
    FreeRangeNode* left = nullptr;  // ranges below start
    FreeRangeNode* right = nullptr; // ranges at or above end
};

struct ArenaHeader {
    uint8_t* start = nullptr;
    uint8_t* end = nullptr;
    uint8_t* freeStart = nullptr;
    uint8_t* freeEnd = nullptr;
    MasterBlock* firstMasterBlock = nullptr;
    int16_t nodeCapacity = 0;
    int16_t nodeCursor = 0;
    int16_t nodesInUse = 0;
    int32_t poolBytes = 0;
    int32_t freeBytes = 0;
    FreeRangeNode* root = nullptr;
    FreeRangeNode nodePool[kTreeNodeCapacity];
};

void InitMemory();

// Told what ran out just before the controlled stop, after standard error has heard it, so
// that a desktop user sees it too. The notice must not allocate from the arena.
using ExhaustionNotice = void (*)(const char* message);
void SetExhaustionNotice(ExhaustionNotice notice);

// Flags 0 belong to the manager's own master blocks: an entry with flags 0 counts as free.
Handle AllocHandle(int32_t size, uint16_t flags);
void* AllocBlock(int32_t size, uint16_t flags);
Handle WrapMemory(int32_t size, void* address);
// Gives back the entry, and the block's range unless the handle wraps outside memory. None,
// or an entry already given back, is ignored.
void FreeHandle(Handle handle);
void FreeBlock(void* data);
void RetainHandle(Handle handle);
Handle ReleaseHandle(Handle handle);
int32_t HandleSize(Handle handle);
int32_t BlockSize(const void* data);
Handle CloneHandle(Handle handle);
void* CloneBlock(const void* data);
void FillBytes(void* destination, uint32_t count, uint8_t value);
void* MoveBytes(const void* source, void* destination, uint32_t count);

// How FillBytes divides a fill: single bytes up to the next multiple of 4 (or the whole count
// when it ends sooner), then 32-bit words, then the remaining bytes.
struct FillSplit {
    uint32_t headBytes = 0;
    uint32_t words = 0;
    uint32_t tailBytes = 0;
};
FillSplit SplitFill(const void* destination, uint32_t count);

// The arena as it stands; null before InitMemory.
ArenaHeader* Arena();

// True when a block of this many bytes could be placed now, counting the further master block
// its entry may need first. Sizes that content files choose are asked about first, since
// running out of arena stops the program.
bool ArenaCanPlace(int32_t size);
// True when all these blocks could be placed one after another, in this order, without
// running out: what one object needs is asked about before any of it is allocated.
bool ArenaCanPlaceAll(const int32_t* sizes, int count);
// Bytes of the managed arena not in a free range (blocks, their back-links and master
// blocks); 0 before InitMemory.
int32_t ArenaBytesUsed();

// What the arena could not do without stopping, counted since InitMemory, so that whoever
// asked can say which limit was reached: placements refused by ArenaCanPlace and
// ArenaCanPlaceAll (no free range long enough), and blocks that stay taken when freed
// because giving their range back would need a tree node and every node is in use.
struct ArenaShortfalls {
    int32_t refusals = 0;
    int64_t lastRefusedBytes = 0; // the blocks last asked about, back-links and rounding in
    int32_t keptBlocks = 0;
    int64_t keptBytes = 0;
};
ArenaShortfalls CurrentArenaShortfalls();
// The longest free range and the free ranges in all (0 before InitMemory).
int64_t ArenaLongestFreeRange();
int32_t ArenaFreeRanges();
// True when the handle is an entry slot of a master block and is in use.
bool IsLiveHandle(const MasterEntry* handle);
// True when the address is the data address of a block placed in the arena and still in use.
bool IsLiveBlock(const void* data);

// Walks the free-range tree and the master blocks; returns null when every invariant holds,
// otherwise a short text naming the first one found broken.
const char* CheckArena();

// Object references travel through the definition language as 32-bit values: an address in
// the arena becomes its offset from the arena's base (never 0 for a real object, since the
// header lies at offset 0), and null becomes 0. Addresses outside the arena give 0.
uint32_t ArenaRef(const void* address);
void* ArenaAddress(uint32_t ref);
template <typename T> T* ArenaObject(uint32_t ref) {
    return static_cast<T*>(ArenaAddress(ref));
}
