// The keyword table and its string pool, and the fixed keywords that open it. The first
// entry in table order that matches wins: that is why SCALEZ and SCALEY stand before SCALE,
// FILENAMES before FILENAME, and why a name cannot be redefined. Lookup finds that entry
// through an index of folded names, so a full table costs no more per word than an empty one.
#include "deflang/keyword_table.h"
#include "deflang/definition_state.h"

#include "findings/diagnostics.h"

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

DefinitionState* gBound = nullptr;

// The index: position 0 (UNDEFINED) is never matched, so 0 marks an empty slot.
constexpr int kIndexSlots = kKeywordIndexSlots;
constexpr int kLongestName = kKeywordNameCopySize - 1;

constexpr uint32_t kHashSeed = 2166136261u;
uint32_t HashStep(uint32_t hash, char folded) {
    return (hash ^ static_cast<uint8_t>(folded)) * 16777619u;
}
// The high bits folded in: names that differ only in their last digits spread apart.
uint32_t SlotOf(uint32_t hash) {
    return (hash ^ (hash >> 13)) & (kIndexSlots - 1);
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

// The position of the indexed entry whose name is the text's first length characters, or 0.
int16_t FindIndexed(uint32_t hash, const char* text, int length) {
    for (uint32_t slot = SlotOf(hash);; slot = (slot + 1) & (kIndexSlots - 1)) {
        const int16_t position = Definitions().keywordIndex[slot];
        if (position == 0) {
            return 0;
        }
        const Keyword& entry = Definitions().keywords.entries[position];
        if (entry.length == length && NameMatchesAt(entry, text)) {
            return position;
        }
    }
}

// Entries join the index as they are appended; a name already there keeps its first entry.
void IndexEntry(int16_t position) {
    const Keyword& entry = Definitions().keywords.entries[position];
    if (position == 0 || entry.length == 0) {
        return;
    }
    uint32_t hash = kHashSeed;
    for (int i = 0; i < entry.length; ++i) {
        hash = HashStep(hash, entry.name[i]);
    }
    uint32_t slot = SlotOf(hash);
    for (; Definitions().keywordIndex[slot] != 0; slot = (slot + 1) & (kIndexSlots - 1)) {
        const Keyword& held = Definitions().keywords.entries[Definitions().keywordIndex[slot]];
        if (held.length == entry.length && NameMatchesAt(held, entry.name)) {
            return;
        }
    }
    Definitions().keywordIndex[slot] = position;
}

void ClearIndex() {
    for (int16_t& slot : Definitions().keywordIndex) {
        slot = 0;
    }
}

// The next entry, filled with the upper-cased name; null when the table is full.
Keyword* AppendEntry(const char* name) {
    if (Definitions().keywords.entries == nullptr) {
        return nullptr;
    }
    if (Definitions().keywords.count >= kKeywordCapacity) {
        ReportError("keyword table full (%d entries): the name \"%s\" is dropped", kKeywordCapacity,
                    name);
        return nullptr;
    }
    Keyword* entry = &Definitions().keywords.entries[Definitions().keywords.count];
    *entry = Keyword{};
    char* end = CopyLimited(name, entry->name, kKeywordNameCopySize);
    for (char* c = entry->name; c < end; ++c) {
        *c = ToUpperAscii(*c);
    }
    entry->length = static_cast<uint8_t>(end - entry->name);
    entry->id = Definitions().keywords.count;
    IndexEntry(Definitions().keywords.count);
    ++Definitions().keywords.count;
    return entry;
}

void RegisterFixedKeywords() {
    Definitions().keywords.poolNext = Definitions().keywords.stringPool;
    for (const FixedKeyword& word : kFixedKeywords) {
        RegisterKeyword(word.name, 0, word.value, word.handler);
    }
}

} // namespace

void BindDefinitionState(DefinitionState* state) {
    gBound = state;
}

DefinitionState& Definitions() {
    return *gBound;
}

void InitKeywordTable() {
    Definitions().keywords = KeywordTable{};
    ClearIndex();
    Definitions().keywords.entries = static_cast<Keyword*>(
        AllocBlock(static_cast<int32_t>(sizeof(Keyword)) * kKeywordCapacity, kBlockCleared));
    Definitions().keywords.stringPool =
        static_cast<char*>(AllocBlock(kStringPoolBytes, kBlockCleared));
    RegisterFixedKeywords();
}

void ResetKeywordTable() {
    if (Definitions().keywords.entries == nullptr || Definitions().keywords.stringPool == nullptr) {
        InitKeywordTable();
        return;
    }
    FillBytes(Definitions().keywords.stringPool, kStringPoolBytes, 0);
    Definitions().keywords.count = 0;
    Definitions().keywords.lastValue = 0;
    ClearIndex();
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
    if (Definitions().keywords.stringPool == nullptr) {
        return;
    }
    // The text goes in whole (cut to 254 characters) or not at all, entry included.
    int32_t length = StringLength(text);
    if (length > kStringTextCopySize - 1) {
        length = kStringTextCopySize - 1;
    }
    if (Definitions().keywords.poolNext + length + 1 >
        Definitions().keywords.stringPool + kStringPoolBytes) {
        ReportError("string pool full (%d bytes): the string \"%s\" is dropped", kStringPoolBytes,
                    name);
        return;
    }
    Keyword* entry = AppendEntry(name);
    if (entry == nullptr) {
        return;
    }
    entry->text = Definitions().keywords.poolNext;
    Definitions().keywords.poolNext =
        CopyLimited(text, Definitions().keywords.poolNext, kStringTextCopySize) + 1;
}

const Keyword* FindKeywordNamed(const char* name) {
    if (Definitions().keywords.entries == nullptr) {
        return nullptr;
    }
    char kept[kKeywordNameCopySize];
    const char* end = CopyLimited(name, kept, kKeywordNameCopySize);
    const int length = static_cast<int>(end - kept);
    if (length == 0) {
        return nullptr;
    }
    uint32_t hash = kHashSeed;
    for (int i = 0; i < length; ++i) {
        kept[i] = ToUpperAscii(kept[i]);
        hash = HashStep(hash, kept[i]);
    }
    const int16_t position = FindIndexed(hash, kept, length);
    return position != 0 ? &Definitions().keywords.entries[position] : nullptr;
}

bool IsLanguageKeyword(const Keyword* entry) {
    return entry != nullptr && (entry - Definitions().keywords.entries < kFixedKeywordCount ||
                                entry->handler != nullptr);
}

KeywordId LookupKeyword(TextCursor& cursor) {
    Definitions().keywords.lastValue = 0;
    if (*cursor == 0) {
        return 0;
    }
    // Every prefix of the text that could be a whole name is looked up (a one-character name
    // needs no delimiter behind it); the earliest entry among them is the first match.
    int16_t first = 0;
    uint32_t hash = kHashSeed;
    for (int length = 1; length <= kLongestName && cursor[length - 1] != 0; ++length) {
        hash = HashStep(hash, ToUpperAscii(cursor[length - 1]));
        if (length > 1 && !IsKeywordDelimiter(cursor[length])) {
            continue;
        }
        const int16_t position = FindIndexed(hash, cursor, length);
        if (position != 0 && (first == 0 || position < first)) {
            first = position;
        }
    }
    if (first == 0) {
        return 0;
    }
    const Keyword& entry = Definitions().keywords.entries[first];
    cursor += entry.length;
    Definitions().keywords.lastValue = entry.value;
    return entry.id;
}

int32_t LastKeywordValue() {
    return Definitions().keywords.lastValue;
}

const Keyword* KeywordEntry(KeywordId id) {
    if (id < 0 || id >= Definitions().keywords.count) {
        return nullptr;
    }
    return &Definitions().keywords.entries[id];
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
    return Definitions().keywords.count;
}

int32_t StringPoolBytesUsed() {
    return static_cast<int32_t>(Definitions().keywords.poolNext -
                                Definitions().keywords.stringPool);
}
