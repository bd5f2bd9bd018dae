// Running definition files: the statement loop, file insertion and the DEFINE statement.
// A statement is an optional BREAK, a keyword, an optional name and a block handled by the
// keyword's CommandHandler, or INSERTDEFINITIONFILE and a resource name. A file ends quietly
// at the first text that is neither.
#pragma once

#include "deflang/text_cursor.h"

#include <cstdint>

// Files that insert themselves, directly or through others, stop at this depth; and one
// outermost file reads at most kMaxFilesPerRun files in all, so that a file inserting itself
// several times cannot multiply the work at every level.
constexpr int kMaxInsertionDepth = 16;
constexpr int kMaxFilesPerRun = 256;

void RunDefinitionFile(const char* name);
void RunStatements(TextCursor& cursor);

int32_t DefineHandler(TextCursor& cursor);
