// What the definition language keeps between statements: the keyword table and its index,
// the chain of files being run with the bounds on them, and the PRINT statement's pen and
// hooks. A member of the engine context.
#pragma once

#include <cstdint>

#include "deflang/keyword_table.h"
#include "deflang/print_statement.h"
#include "geometry/vector.h"

struct InsertionLink;

// Open addressing over table positions, each name held once by its first entry; twice the
// table's capacity keeps probe runs short however full the table gets.
constexpr int kKeywordIndexSlots = 4096;
static_assert(kKeywordIndexSlots >= 2 * kKeywordCapacity &&
              (kKeywordIndexSlots & (kKeywordIndexSlots - 1)) == 0);

struct DefinitionState {
    KeywordTable keywords;
    int16_t keywordIndex[kKeywordIndexSlots] = {};
    const InsertionLink* innermostFile = nullptr;
    int filesThisRun = 0;
    int64_t heldBytes = 0;
    bool fileBoundTold = false;
    // Where the statement whose block is being read begins (behind its blanks), and a '}' that
    // an expression in that block swallowed; both null outside a block. For findings.
    const char* openBlock = nullptr;
    const char* swallowedBrace = nullptr;
    // Set once a file could not be run, or stopped at text that is no statement: the level
    // did not run to its end, so what it left undone says nothing of what its author wrote.
    bool stoppedEarly = false;
    // Where a block's end was told to stop the file too, so that the statement loop does not
    // tell it again.
    const char* stopTold = nullptr;
    // An undefined name told as the end of its block, so that the block's end is not told
    // again.
    const char* undefinedTold = nullptr;
    // Set once a wait for a click learns that the program is ending: no further statement
    // of any file in the chain runs, and nothing more is shown.
    bool runEnded = false;
    // Where the innermost file's bytes end: a zero byte before it is a NUL the file holds,
    // which ends its text early.
    const char* textEnd = nullptr;
    const char* nulTold = nullptr; // the NUL last reported, told once
    Point2 PrintPosition;          // the pen of the next PRINT line
    PrintHooks printHooks;
};

// The record the definition calls work on from now on (null: none).
void BindDefinitionState(DefinitionState* state);
DefinitionState& Definitions();
