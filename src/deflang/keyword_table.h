// The keyword table: one flat, fixed-size vocabulary holding the fixed words of the
// language, the command keywords with their handlers, and the names that definition files
// make. An entry's id is its position; entries are never removed or changed. The table and
// the pool of string texts are blocks of the memory manager and never grow: once either is
// full, further registrations are dropped.
#pragma once

#include "deflang/text_cursor.h"

#include <cstdint>

// Called just behind the '{' of its block; returns 0 or the value for the statement's name
// (as a rule the ArenaRef of the object it made).
using CommandHandler = int32_t (*)(TextCursor&);

constexpr int16_t kKeywordCapacity = 2000;
constexpr int32_t kStringPoolBytes = 8192;
constexpr int kKeywordNameBytes = 31;
constexpr int16_t kKeywordNameCopySize = 30; // names keep at most 29 characters
constexpr int16_t kStringTextCopySize = 255; // string texts keep at most 254

struct Keyword {
    uint8_t length = 0;
    char name[kKeywordNameBytes] = {};
    KeywordId id = 0;
    int32_t value = 0;
    const char* text = nullptr; // in the string pool; only for DEFINE STRING names
    CommandHandler handler = nullptr;
};

struct KeywordTable {
    Keyword* entries = nullptr;
    int16_t count = 0;
    char* stringPool = nullptr;
    char* poolNext = nullptr;
    int32_t lastValue = 0;
};

// The fixed keywords, id = position.
enum FixedKeywordId : KeywordId {
    kKeywordUndefined,
    kKeywordOpenParen,
    kKeywordCloseParen,
    kKeywordPlus,
    kKeywordMinus,
    kKeywordTimes,
    kKeywordDivide,
    kKeywordOr,
    kKeywordAnd,
    kKeywordXor,
    kKeywordString,
    kKeywordValue,
    kKeywordComma,
    kKeywordBreak,
    kKeywordPrint,
    kKeywordWaitClick,
    kKeywordDefine,
    kKeywordInsertDefinitionFile,
    kKeywordOpenBrace,
    kKeywordCloseBrace,
    kKeywordType,
    kKeywordActionId,
    kKeywordTitle,
    kKeywordWidth,
    kKeywordHeight,
    kKeywordPict,
    kKeywordFileNames,
    kKeywordFileName,
    kKeywordBitmap,
    kKeywordTexture,
    kKeywordSprite,
    kKeywordCubeSide,
    kKeywordRenderMode,
    kKeywordDirection,
    kKeywordColor16,
    kKeywordOpeque,
    kKeywordTransparent,
    kKeywordBlend,
    kKeywordDarken,
    kKeywordLighten,
    kKeywordDisolve,
    kKeywordFlipH,
    kKeywordFlipV,
    kKeywordDitr,
    kKeywordAutoTrans,
    kKeywordScaleH,
    kKeywordScaleV,
    kKeywordAnimRate,
    kKeywordPalleteIndex,
    kKeywordRemapColors,
    kKeywordBackdropTexture,
    kKeywordScaleZ,
    kKeywordScaleY,
    kKeywordScale,
    kKeywordMoveType,
    kKeywordTxtr,
    kKeywordStatic,
    kKeywordFollowEdge,
    kKeywordPingPong,
    kKeywordFollower,
    kKeywordBack,
    kKeywordTop,
    kKeywordRight,
    kKeywordBottom,
    kKeywordLeft,
    kKeywordFront,
    kKeywordHorizontal,
    kKeywordVertical,
    kKeywordSide,
    kKeywordDiagonal,
    kFixedKeywordCount
};

// Allocates the table and the string pool and registers the fixed keywords. Runs once per
// arena: a second call starts a new, empty vocabulary and leaves the old blocks in place.
void InitKeywordTable();
// Forgets every entry after the fixed keywords and empties the string pool, keeping the two
// blocks: for tools and tests that run several levels in one arena.
void ResetKeywordTable();

// Appends an entry (id 0 means its position); returns the stored name's length, or 0 when
// the table is full and nothing was registered.
int16_t RegisterKeyword(const char* name, KeywordId id, int32_t value, CommandHandler handler);
void RegisterValueName(const char* name, int32_t value);
// The text is copied into the string pool; dropped with its entry when the pool is full.
void RegisterStringName(const char* name, const char* text);

// Matches the text at the cursor against the entries in order, ignoring case; a name longer
// than one character must be followed by a delimiter (a blank, ',', ':' or '/'). On a match
// the cursor moves behind the name and the entry's value becomes LastKeywordValue.
KeywordId LookupKeyword(TextCursor& cursor);
int32_t LastKeywordValue();

// The entry a name stands for when written whole (as a definition file would spell it, cut
// as entries keep it), or null when no entry has that name.
const Keyword* FindKeywordNamed(const char* name);
// True for the entries the table starts with and the commands registered with handlers.
bool IsLanguageKeyword(const Keyword* entry);

// Null for an id with no entry, or an entry without handler or text.
CommandHandler KeywordHandler(KeywordId id);
const char* KeywordText(KeywordId id);
const Keyword* KeywordEntry(KeywordId id);
int16_t KeywordCount();
int32_t StringPoolBytesUsed();
