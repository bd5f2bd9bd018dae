// What reading a definition file tells the level's author, placed where the reading stands.
// How a command's block ended: a '}' ends it as it should; the end of the text means it was
// never closed (said where the block opens); any other word stops the block early, and what
// follows is read as statements again, so the rest of the block is lost. Where a word names
// nothing, the nearest word that would have been read is suggested.
#pragma once

#include <cstdint>

#include "deflang/text_cursor.h"
#include "memory/memory.h"

// Called by a command handler with the item it does not take and where that item began
// (behind the blanks before it). Silent unless somebody listens.
void ReportBlockEnd(const char* command, KeywordId item, TextCursor itemStart);

// Called by the statement loop when the text at statementStart is no statement: unless only
// blanks and comments are left, the rest of the file is not run. The finding is placed at
// statementStart; the cursor is left where it stands.
void ReportNoStatement(TextCursor& cursor, TextCursor statementStart);

// Called before a name is registered for what a statement made (what: "NEWTEXTURE", "VALUE"):
// a name longer than entries keep is cut, and a name that a keyword or an earlier definition
// already has finds that one, so this definition cannot be reached by it. written is the
// name as the file spells it, uncut.
void ReportNameProblems(const char* written, const char* what);

// A word in an expression that names nothing defined so far; its value counts 0.
void ReportUndefinedName(TextCursor at);

// An expression ended at a '}' and took it: the block goes on past it. Told only should the
// block then end in a way that shows the brace was meant to close it.
void NoteSwallowedBrace(TextCursor brace);

// A definition file that is not there, with the path tried and the nearest file there is.
void ReportDefinitionFileNotFound(const char* name, const char* programPath);

// A scale that is kept as a power of two (SCALEH, SCALEV, SCALEZ, SCALEY) but written as none:
// says what it counts as, two to the power shift (negated for a negative value where signed).
void ReportScaleNotPowerOfTwo(const char* item, int32_t value, int shift, bool isSigned);

// A value written in 32 bits and kept in a narrower field that cannot hold it: says what the
// field makes of it. field completes "does not fit ..." ("in 16 bits").
void ReportValueDoesNotFit(const char* item, int32_t value, const char* field, int64_t countsAs);

// The value as a 16-bit field keeps it (its low 16 bits), reported when that changes it.
uint16_t StoreIn16Bits(const char* item, int32_t value);

// Called by the statement loop after a statement's handler: when the arena refused a block
// or kept a freed one while it ran, says which limit the statement met. The finding is
// placed at statementStart; the cursor is left where it stands.
void ReportArenaShortfalls(const char* command, const ArenaShortfalls& before, TextCursor& cursor,
                           TextCursor statementStart);
