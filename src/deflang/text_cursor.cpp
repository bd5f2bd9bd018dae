// Blank and comment skipping, names, strings and numbers, read in place. Every loop tests for
// the terminating zero before it looks at a byte, and every copy counts against its limit.
#include "deflang/text_cursor.h"
#include "findings/diagnostics.h"

#include "deflang/byte_classes.h"
#include "deflang/keyword_table.h"
#include "deflang/text_format.h"

namespace {

int16_t EffectiveLimit(int16_t limit) {
    return limit <= 0 ? 255 : limit;
}

// Copies at most room name characters (room may be 0), skips the rest of the name, and
// returns how many were copied; the destination is terminated.
int16_t CopyName(TextCursor& cursor, char* destination, int16_t room) {
    int16_t copied = 0;
    while (copied < room && IsNameChar(*cursor)) {
        destination[copied++] = *cursor++;
    }
    while (IsNameChar(*cursor)) {
        ++cursor;
    }
    destination[copied] = 0;
    return copied;
}

// Looks past plain blanks for a '+' that joins another piece; moves behind it when found.
bool TakeJoiningPlus(TextCursor& cursor) {
    TextCursor ahead = cursor;
    while (*ahead != 0 && IsBlank(*ahead)) {
        ++ahead;
    }
    if (*ahead != '+') {
        return false;
    }
    cursor = ahead + 1;
    return true;
}

enum class PieceEnd { Done, Joined };

// The quoted piece at the cursor (on its opening quote) appended at destination[used].
PieceEnd ReadQuotedPiece(TextCursor& cursor, char* destination, int16_t& used, int16_t limit) {
    ++cursor;
    while (used < limit && !IsStringStopper(*cursor)) {
        destination[used++] = *cursor++;
    }
    destination[used] = 0;
    if (*cursor != '"') {
        // Unterminated or over-long: the rest of the line is dropped.
        if (used >= limit)
            ReportWarning("a quoted string longer than %d characters is cut there", limit);
        else
            ReportError("a quoted string is not closed %s",
                        *cursor == 0 ? "before the file ends" : "on its line");
        SkipToLineEnd(cursor);
        return PieceEnd::Done;
    }
    ++cursor;
    return TakeJoiningPlus(cursor) ? PieceEnd::Joined : PieceEnd::Done;
}

// A defined string's text, or else a bare name, appended at destination[used].
PieceEnd ReadNamedPiece(TextCursor& cursor, char* destination, int16_t& used, int16_t limit) {
    TextCursor start = cursor;
    KeywordId id = LookupKeyword(cursor);
    const char* text = id != 0 ? KeywordText(id) : nullptr;
    if (text == nullptr) {
        cursor = start;
        used += CopyName(cursor, destination + used, static_cast<int16_t>(limit - used));
        return PieceEnd::Done;
    }
    // A defined text keeps at most room - 1 characters, as any bounded copy into room.
    int16_t room = static_cast<int16_t>(limit - used);
    if (room >= 1) {
        used = static_cast<int16_t>(CopyLimited(text, destination + used, room) - destination);
    }
    destination[used] = 0;
    return TakeJoiningPlus(cursor) ? PieceEnd::Joined : PieceEnd::Done;
}

} // namespace

void SkipBlanks(TextCursor& cursor) {
    for (;;) {
        while (*cursor != 0 && IsBlank(*cursor)) {
            ++cursor;
        }
        if (cursor[0] != '/' || cursor[1] != '/') {
            return;
        }
        SkipToLineEnd(cursor);
    }
}

KeywordId NextKeyword(TextCursor& cursor) {
    SkipBlanks(cursor);
    return LookupKeyword(cursor);
}

void ReadName(TextCursor& cursor, char* destination, int16_t limit) {
    SkipBlanks(cursor);
    CopyName(cursor, destination, EffectiveLimit(limit));
}

void ReadString(TextCursor& cursor, char* destination, int16_t limit) {
    limit = EffectiveLimit(limit);
    int16_t used = 0;
    destination[0] = 0;
    PieceEnd end;
    do {
        SkipBlanks(cursor);
        end = *cursor == '"' ? ReadQuotedPiece(cursor, destination, used, limit)
                             : ReadNamedPiece(cursor, destination, used, limit);
    } while (end == PieceEnd::Joined);
}

int32_t ReadNumber(TextCursor& cursor) {
    char token[256];
    ReadName(cursor, token, 255);
    uint32_t value = 0;
    for (const char* c = token; *c != 0; ++c) {
        if (*c == '-') {
            value = 0u - value;
        } else if (*c >= '0' && *c <= '9') {
            value = value * 10u + static_cast<uint32_t>(*c - '0');
        }
    }
    return static_cast<int32_t>(value);
}

void SkipToLineEnd(TextCursor& cursor) {
    while (*cursor != 0 && !IsLineEnd(*cursor)) {
        ++cursor;
    }
}

void SkipToBlockEnd(TextCursor& cursor) {
    while (*cursor != 0 && *cursor != '}') {
        ++cursor;
    }
}
