// Running definition files: the statement loop, file insertion and the DEFINE statement.
// A statement is an optional BREAK, a keyword, an optional name and a block handled by the
// keyword's CommandHandler, or INSERTDEFINITIONFILE and a resource name. A file ends quietly
// at the first text that is neither.
#pragma once

#include "deflang/text_cursor.h"

#include <cstdint>

// A file already being run higher up the chain of insertions is not inserted again, which
// makes self-insertion safe; chains may otherwise go as deep as the bounds below allow. One
// outermost file reads at most kMaxFilesPerRun files in all, so that a file inserting
// another twice at every level cannot multiply the work without end, and the texts of the
// files being run at once hold at most kMaxHeldDefinitionBytes (each with its closing zero).
// Each bound reached is reported as a diagnostic.
constexpr int kMaxFilesPerRun = 4096;
constexpr int32_t kMaxHeldDefinitionBytes = 1 << 20;

void RunDefinitionFile(const char* name);
void RunStatements(TextCursor& cursor);

int32_t DefineHandler(TextCursor& cursor);
