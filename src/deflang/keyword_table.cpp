// The keyword table and its string pool, and the fixed keywords that open it. Lookup is a
// linear scan in table order, so the first entry that matches wins: that is why SCALEZ and
// SCALEY stand before SCALE, FILENAMES before FILENAME, and why a name cannot be redefined.
#include "deflang/keyword_table.h"

#include "deflang/byte_classes.h"
#include "deflang/print_statement.h"
#include "deflang/statements.h"
#include "deflang/text_format.h"
#include "memory/memory.h"

#include <array>

namespace {

struct FixedKeyword {
    const char* name;
    int32_t value;
    CommandHandler handler;
};

// In id order: the position of each word is its FixedKeywordId.
constexpr std::array<FixedKeyword, 70> kFixedKeywords = {{
    {"UNDEFINED", 0, nullptr},
    {"(", 0, nullptr},
    {")", 0, nullptr},
    {"+", 0, nullptr},
    {"-", 0, nullptr},
    {"*", 0, nullptr},
    {"/", 0, nullptr},
    {"|", 0, nullptr},
    {"&", 0, nullptr},
    {"^", 0, nullptr},
    {"STRING", 0, nullptr},
    {"VALUE", 0, nullptr},
    {",", 0, nullptr},
    {"BREAK", 0, nullptr},
    {"PRINT", 0, PrintHandler},
    {"WAITCLICK", 0, PrintHandler},
    {"DEFINE", 0, DefineHandler},
    {"INSERTDEFINITIONFILE", 0, nullptr},
    {"{", 0, nullptr},
    {"}", 0, nullptr},
    {"TYPE", 0, nullptr},
    {"ACTIONID", 0, nullptr},
    {"TITLE", 0, nullptr},
    {"WIDTH", 0, nullptr},
    {"HEIGHT", 0, nullptr},
    {"PICT", 0, nullptr},
    {"FILENAMES", 0, nullptr},
    {"FILENAME", 0, nullptr},
    {"BITMAP", 0, nullptr},
    {"TEXTURE", 0, nullptr},
    {"SPRITE", 0, nullptr},
    {"CUBESIDE", 0, nullptr},
    {"RENDERMODE", 0, nullptr},
    {"DIRECTION", 0, nullptr},
    {"COLOR16", 0, nullptr},
    {"OPEQUE", 1, nullptr},
    {"TRANSPARENT", 2, nullptr},
    {"BLEND", 16, nullptr},
    {"DARKEN", 32, nullptr},
    {"LIGHTEN", 64, nullptr},
    {"DISOLVE", 128, nullptr},
    {"FLIPH", 256, nullptr},
    {"FLIPV", 512, nullptr},
    {"DITR", 1024, nullptr},
    {"AUTOTRANS", 2048, nullptr},
    {"SCALEH", 0, nullptr},
    {"SCALEV", 0, nullptr},
    {"ANIMRATE", 0, nullptr},
    {"PALLETEINDEX", 0, nullptr},
    {"REMAPCOLORS", 1, nullptr},
    {"BACKDROPTEXTURE", 0, nullptr},
    {"SCALEZ", 0, nullptr},
    {"SCALEY", 0, nullptr},
    {"SCALE", 0, nullptr},
    {"MOVETYPE", 0, nullptr},
    {"TXTR", 0, nullptr},
    {"STATIC", 0, nullptr},
    {"FOLLOWEDGE", 1, nullptr},
    {"PINGPONG", 2, nullptr},
    {"FOLLOWER", 3, nullptr},
    {"BACK", 0, nullptr},
    {"TOP", 1, nullptr},
    {"RIGHT", 2, nullptr},
    {"BOTTOM", 3, nullptr},
    {"LEFT", 4, nullptr},
    {"FRONT", 5, nullptr},
    {"HORIZONTAL", 6, nullptr},
    {"VERTICAL", 7, nullptr},
    {"SIDE", 8, nullptr},
    {"DIAGONAL", 9, nullptr},
}};
static_assert(kFixedKeywords.size() == 70);
static_assert(kFixedKeywords.size() == kFixedKeywordCount);

KeywordTable gTable;

// The next entry, filled with the upper-cased name; null when the table is full.
Keyword* AppendEntry(const char* name) {
    if (gTable.entries == nullptr || gTable.count >= kKeywordCapacity) {
        return nullptr;
    }
    Keyword* entry = &gTable.entries[gTable.count];
    *entry = Keyword{};
    char* end = CopyLimited(name, entry->name, kKeywordNameCopySize);
    for (char* c = entry->name; c < end; ++c) {
        *c = ToUpperAscii(*c);
    }
    entry->length = static_cast<uint8_t>(end - entry->name);
    entry->id = gTable.count;
    ++gTable.count;
    return entry;
}

// An entry's name against the text, upper-casing the text; stops at the first difference,
// so the terminating zero of the text is never passed.
bool NameMatchesAt(const Keyword& entry, const char* text) {
    for (int i = 0; i < entry.length; ++i) {
        if (ToUpperAscii(text[i]) != entry.name[i]) {
            return false;
        }
    }
    return entry.length == 1 || IsKeywordDelimiter(text[entry.length]);
}

void RegisterFixedKeywords() {
    gTable.poolNext = gTable.stringPool;
    for (const FixedKeyword& word : kFixedKeywords) {
        RegisterKeyword(word.name, 0, word.value, word.handler);
    }
}

} // namespace

void InitKeywordTable() {
    gTable = KeywordTable{};
    gTable.entries = static_cast<Keyword*>(
        AllocBlock(static_cast<int32_t>(sizeof(Keyword)) * kKeywordCapacity, kBlockCleared));
    gTable.stringPool = static_cast<char*>(AllocBlock(kStringPoolBytes, kBlockCleared));
    RegisterFixedKeywords();
}

void ResetKeywordTable() {
    if (gTable.entries == nullptr || gTable.stringPool == nullptr) {
        InitKeywordTable();
        return;
    }
    FillBytes(gTable.stringPool, kStringPoolBytes, 0);
    gTable.count = 0;
    gTable.lastValue = 0;
    RegisterFixedKeywords();
}

int16_t RegisterKeyword(const char* name, KeywordId id, int32_t value, CommandHandler handler) {
    Keyword* entry = AppendEntry(name);
    if (entry == nullptr) {
        return 0;
    }
    if (id != 0) {
        entry->id = id;
    }
    entry->value = value;
    entry->handler = handler;
    return entry->length;
}

void RegisterValueName(const char* name, int32_t value) {
    Keyword* entry = AppendEntry(name);
    if (entry != nullptr) {
        entry->value = value;
    }
}

void RegisterStringName(const char* name, const char* text) {
    if (gTable.stringPool == nullptr) {
        return;
    }
    // The text goes in whole (cut to 254 characters) or not at all, entry included.
    int32_t length = StringLength(text);
    if (length > kStringTextCopySize - 1) {
        length = kStringTextCopySize - 1;
    }
    if (gTable.poolNext + length + 1 > gTable.stringPool + kStringPoolBytes) {
        return;
    }
    Keyword* entry = AppendEntry(name);
    if (entry == nullptr) {
        return;
    }
    entry->text = gTable.poolNext;
    gTable.poolNext = CopyLimited(text, gTable.poolNext, kStringTextCopySize) + 1;
}

KeywordId LookupKeyword(TextCursor& cursor) {
    gTable.lastValue = 0;
    if (*cursor == 0) {
        return 0;
    }
    // A name cut to nothing can never be written, so empty entries are passed over.
    for (int16_t position = 1; position < gTable.count; ++position) {
        const Keyword& entry = gTable.entries[position];
        if (entry.length != 0 && NameMatchesAt(entry, cursor)) {
            cursor += entry.length;
            gTable.lastValue = entry.value;
            return entry.id;
        }
    }
    return 0;
}

int32_t LastKeywordValue() {
    return gTable.lastValue;
}

const Keyword* KeywordEntry(KeywordId id) {
    if (id < 0 || id >= gTable.count) {
        return nullptr;
    }
    return &gTable.entries[id];
}

CommandHandler KeywordHandler(KeywordId id) {
    const Keyword* entry = KeywordEntry(id);
    return entry != nullptr ? entry->handler : nullptr;
}

const char* KeywordText(KeywordId id) {
    const Keyword* entry = KeywordEntry(id);
    return entry != nullptr ? entry->text : nullptr;
}

int16_t KeywordCount() {
    return gTable.count;
}

int32_t StringPoolBytesUsed() {
    return static_cast<int32_t>(gTable.poolNext - gTable.stringPool);
}
