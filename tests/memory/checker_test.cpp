// The arena checker must notice each kind of damage, or it proves nothing as an oracle.
#include "arena_fixture.h"

#include <cstring>
#include <functional>

namespace {

// Damages a sound arena in one way per case and expects CheckArena to return a message containing
// the matching words. Each case starts from a new arena with the same small layout, which must
// pass the check before the damage is done.
TEST_F(ArenaTest, CheckerNamesTheFirstBrokenInvariant) {
    struct Case {
        const char* name;
        std::function<void(Handle low)> damage;
        const char* fault;
    };
    const Case cases[] = {
        {"back-link overwritten",
         [](Handle low) { std::memset(bytes(low->data) - kBackLink, 0, kBackLink); }, "back-link"},
        {"used count off by one", [](Handle) { ++arena().firstMasterBlock->used; }, "used count"},
        {"end marker overwritten",
         [](Handle) { arena().firstMasterBlock->next->endMarker.flags = 0; }, "end marker"},
        {"cursor past the end marker",
         [](Handle) {
             MasterBlock* block = arena().firstMasterBlock;
             block->cursor = &block->endMarker + 1;
         },
         "cursor"},
        {"free range reaches into a block", [](Handle) { arena().root->start -= 8; }, "overlap"},
        {"block lost from both tree and entries",
         [](Handle low) {
             // The used count is lowered along with the flags. Otherwise the count would no longer
             // match, and that fault could be reported instead of the lost block.
             low->flags = 0;
             --arena().firstMasterBlock->used;
         },
         "neither placed nor free"},
        {"left child above its parent",
         [](Handle) {
             // Gives the left child an empty range at the root's end, above the range it must lie
             // below.
             FreeRangeNode* left = arena().root->left;
             left->start = arena().root->end;
             left->end = arena().root->end;
         },
         "bounds"},
        {"node count off by one", [](Handle) { ++arena().nodesInUse; }, "nodes in use"},
        {"tree cycle", [](Handle) { arena().root->left->left = arena().root->left; }, "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitMemory();
        Handle low = AllocHandle(16, kBlockCleared);
        Handle gap = AllocHandle(16, kBlockCleared);
        AllocHandle(16, kBlockCleared);
        // The block after gap keeps its range from joining the root's, so root->left exists for
        // the cases that damage it.
        FreeHandle(gap); // a node below the root
        ASSERT_STREQ(CheckArena(), nullptr);
        c.damage(low);
        const char* fault = CheckArena();
        ASSERT_NE(fault, nullptr);
        EXPECT_NE(std::strstr(fault, c.fault), nullptr) << fault;
    }
    // The last case leaves a cycle in the tree, so the arena is built anew before anything else
    // can walk it.
    InitMemory();
}

} // namespace
