// Reading definition text in place. A TextCursor points at the current byte of a text that
// ends with a zero byte; every operation moves it forward over what it read and never past
// that zero. Names, strings and numbers go into fixed buffers of the caller.
#pragma once

#include <cstdint>

using TextCursor = const char*;
using KeywordId = int16_t;

// Moves over blanks and "//" comments (which run to the end of the line).
void SkipBlanks(TextCursor& cursor);
// SkipBlanks, then the keyword at the cursor; 0 when none matches (the cursor then stays
// behind the blanks).
KeywordId NextKeyword(TextCursor& cursor);
// The longest file name a command item reads; its buffer holds kFileNameLimit + 1 bytes.
constexpr int16_t kFileNameLimit = 255;

// A limit counts characters (0 means 255); the destination holds limit + 1 bytes. An
// over-long name is cut and the rest of it skipped, never split into two tokens.
void ReadName(TextCursor& cursor, char* destination, int16_t limit);
// A quoted string, a defined string's name, or a bare name; quoted and named pieces joined
// by '+' are concatenated, at most limit characters in all.
void ReadString(TextCursor& cursor, char* destination, int16_t limit);
// The value of the name token at the cursor: digits build it, '-' negates what is built so
// far, other characters are ignored. Wraps at 32 bits.
int32_t ReadNumber(TextCursor& cursor);
// Onto the next line end (a carriage return or a line feed), or the terminating zero.
void SkipToLineEnd(TextCursor& cursor);
// Onto the next '}' (left unread), or the terminating zero.
void SkipToBlockEnd(TextCursor& cursor);
