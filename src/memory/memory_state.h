// What the memory manager keeps between calls: the global block the arena lies in and the
// arena's header inside it. The record is a member of the engine context, which binds it
// before start-up and releases the arena at tear-down.
#pragma once

#include "platform/global_memory.h"

#include "memory/memory.h"

struct MemoryState {
    HGLOBAL globalBlock = nullptr;
    ArenaHeader* arena = nullptr;
    ArenaShortfalls shortfalls;
};

// The record every memory call works on from now on (null: none).
void BindMemoryState(MemoryState* state);
// Gives the bound record's arena back to global memory; everything in it is gone.
void ReleaseMemory();
