#include "deflang/reading_findings.h"

#include <string>
#include <string_view>
#include <vector>

#include "deflang/byte_classes.h"
#include "deflang/definition_state.h"
#include "deflang/keyword_table.h"
#include "deflang/language_reference.h"
#include "findings/diagnostics.h"
#include "findings/suggestions.h"
#include "resource_files/resource_suggestion.h"

#include <cstdio>
#include <cstring>

#include "deflang/definition_state.h"

namespace {

constexpr int kShownWordBytes = 32;

// The word at the cursor as the author wrote it, cut at kShownWordBytes - 1 characters. A
// comma ends it, as it ends a name before the next argument ("Stone, TOP").
void WordAt(TextCursor cursor, char* word) {
    // The word is empty when the cursor stands on a blank or a comma; the buffer must hold
    // kShownWordBytes, terminating zero included.
    int length = 0;
    while (length < kShownWordBytes - 1 && cursor[length] != 0 && cursor[length] != ',' &&
           !IsBlank(cursor[length]) && !IsLineEnd(cursor[length]))
        ++length;
    for (int i = 0; i < length; ++i)
        word[i] = cursor[i];
    word[length] = 0;
}

// A WAITCLICK block takes PRINT's items.
const char* BlockOwner(const char* command) {
    return std::string(command) == "WAITCLICK" ? "PRINT" : command;
}

std::string NearestItem(const char* command, const char* word) {
    NearestWord nearest(word);
    for (const WordReference& entry : LanguageReference()) {
        if (IsItemOf(entry, BlockOwner(command)))
            nearest.Consider(entry.word);
    }
    return nearest.Best();
}

// The commands whose item the word is, when it is an item of others than this one.
std::string OtherOwners(const char* command, const char* word) {
    const WordReference* entry = FindWordReference(word);
    if (entry == nullptr || entry->role != WordRole::Item || IsItemOf(*entry, BlockOwner(command)))
        return "";
    return ListedWords(entry->usedIn);
}

std::string NearestStatement(const char* word) {
    NearestWord nearest(word);
    for (const WordReference& entry : LanguageReference()) {
        if (entry.role == WordRole::Statement || entry.role == WordRole::Command)
            nearest.Consider(entry.word);
    }
    return nearest.Best();
}

// A defined name as its statement spelt it; the keyword table keeps names upper-cased.
std::string AsWritten(const std::string& upperCased) {
    for (const TalliedStatement& statement : CurrentLoadTally().run) {
        if (statement.name.size() == upperCased.size() &&
            EditDistance(statement.name, upperCased) == 0)
            return statement.name;
    }
    return upperCased;
}

// Defined names and the language's named values: what an operand may be.
std::string NearestValueName(const char* word) {
    NearestWord nearest(word);
    for (KeywordId id = 1; id < KeywordCount(); ++id) {
        const Keyword* keyword = KeywordEntry(id);
        if (keyword == nullptr || keyword->length < 2 || keyword->handler != nullptr)
            continue;
        const WordReference* entry = id < kFixedKeywordCount ? &LanguageReference()[id] : nullptr;
        if (entry == nullptr || entry->role == WordRole::Value)
            nearest.Consider(keyword->name);
    }
    return AsWritten(nearest.Best());
}

// What a block's end says of a '}' an expression took in it.
std::string SwallowedBraceNote() {
    const char* brace = Definitions().swallowedBrace;
    if (brace == nullptr)
        return "";
    return "; the \"}\" on line " + std::to_string(LineInCurrentFile(brace)) +
           " ended the expression before it, not the block: an item that ends in an expression "
           "is the last thing on its line, so give the \"}\" a line of its own";
}

// A statement's word where a block's item was expected: most often the block's "}" was left
// out above it. "" for any other word.
std::string MissingBraceNote(const char* command, const char* word) {
    const WordReference* entry = FindWordReference(word);
    if (entry == nullptr ||
        (entry->role != WordRole::Statement && entry->role != WordRole::Command) ||
        IsItemOf(*entry, command))
        return "";
    const char* open = Definitions().openBlock;
    const std::string where =
        open != nullptr ? " that opens on line " + std::to_string(LineInCurrentFile(open)) : "";
    return std::string("; \"") + word + "\" opens a statement: the " + command + " block" + where +
           " needs its \"}\" before it";
}

// Where the statement loop stops once the block has taken the keyword at itemStart: the word
// behind it, unless that word opens a statement (or the file ends there); null when it goes
// on. Read as text, so that no lookup changes what the reader holds.
const char* StatementStopAfter(KeywordId item, TextCursor itemStart) {
    const Keyword* keyword = KeywordEntry(item);
    if (keyword == nullptr)
        return nullptr;
    TextCursor after = itemStart + keyword->length;
    SkipBlanks(after);
    if (*after == 0)
        return nullptr;
    char word[kShownWordBytes];
    WordAt(after, word);
    const WordReference* entry = FindWordReference(word);
    const bool opensStatement = entry != nullptr && (entry->role == WordRole::Statement ||
                                                     entry->role == WordRole::Command);
    return opensStatement ? nullptr : after;
}

// True when the zero byte at the cursor is a NUL inside the file, not the end of its text,
// and has not been told yet: the block that meets it says so, not also the statement loop.
bool IsNulToTell(TextCursor at) {
    if (*at != 0 || Definitions().textEnd == nullptr || at >= Definitions().textEnd ||
        at == Definitions().nulTold)
        return false;
    Definitions().nulTold = at;
    return true;
}

void ReportNulByte(const char* what) {
    ReportError("a NUL byte (0) ends the text of this file here: %s", what);
}

} // namespace

void ReportBlockEnd(const char* command, KeywordId item, TextCursor itemStart) {
    if (item == kKeywordCloseBrace || !DiagnosticsWanted())
        return;
    SkipBlanks(itemStart);
    if (IsNulToTell(itemStart)) {
        char what[96];
        std::snprintf(what, sizeof what, "the rest of the %s block and of the file is not read",
                      command);
        ReportNulByte(what);
        return;
    }
    std::string note = SwallowedBraceNote();
    if (*itemStart == 0) {
        // What the author wrote after the brace that was never closed was read as items.
        Definitions().stoppedEarly = true;
        FindingDetail detail;
        detail.at = Definitions().openBlock;
        ReportErrorAt(detail, "the %s block%s is not closed: the file ends inside it%s", command,
                      detail.at != nullptr ? " that opens here" : "", note.c_str());
        return;
    }
    TextCursor blockEnd = itemStart;
    SkipToBlockEnd(blockEnd);
    const bool define = std::string(command) == "DEFINE";
    if (itemStart == Definitions().undefinedTold) {
        Definitions().stopTold = define ? blockEnd : itemStart;
        return;
    }
    char word[kShownWordBytes];
    WordAt(itemStart, word);
    if (note.empty())
        note = MissingBraceNote(command, word);
    const std::string suggestion = NearestItem(command, word);
    const std::string owners = OtherOwners(command, word);
    const std::string whose = owners.empty() ? "" : " (it is an item of " + owners + ")";
    FindingDetail detail;
    detail.at = itemStart;
    detail.suggestion = suggestion.c_str();
    // An unknown word stays unread, and the statement loop stops at it; DEFINE skips to its
    // '}', at which the loop stops; behind a keyword the block took, the loop goes on only
    // at a statement. Where the file ends there, it is said once.
    const char* stop = define      ? blockEnd
                       : item == 0 ? itemStart
                                   : StatementStopAfter(item, itemStart);
    if (stop != nullptr) {
        Definitions().stopTold = stop;
        ReportErrorAt(detail,
                      "\"%s\" is not an item of %s%s: the block stops here, and the rest of the "
                      "file is not run%s",
                      word, command, whose.c_str(), note.c_str());
        return;
    }
    if (*blockEnd == 0) {
        ReportErrorAt(detail,
                      "\"%s\" is not an item of %s%s: the block stops here, and it is not "
                      "closed before the file ends%s",
                      word, command, whose.c_str(), note.c_str());
        return;
    }
    ReportErrorAt(detail,
                  "\"%s\" is not an item of %s%s: the block stops here and the rest of it, up "
                  "to line %d, is skipped%s",
                  word, command, whose.c_str(), LineInCurrentFile(blockEnd), note.c_str());
}

void ReportNoStatement(TextCursor& cursor, TextCursor statementStart) {
    SkipBlanks(statementStart);
    if (IsNulToTell(statementStart)) {
        // Findings take their line from the live cursor.
        const TextCursor reached = cursor;
        cursor = statementStart;
        ReportNulByte("the rest of the file is not run");
        cursor = reached;
    }
    if (*statementStart == 0)
        return;
    Definitions().stoppedEarly = true;
    if (!DiagnosticsWanted() || statementStart == Definitions().stopTold)
        return;
    (void)cursor;
    char word[kShownWordBytes];
    WordAt(statementStart, word);
    const std::string suggestion = FindWordReference(word) != nullptr ? "" : NearestStatement(word);
    FindingDetail detail;
    detail.at = statementStart;
    detail.suggestion = suggestion.c_str();
    ReportErrorAt(detail, "\"%s\" is no statement: the rest of the file is not run", word);
}

void ReportUndefinedName(TextCursor at) {
    if (!DiagnosticsWanted() || at == Definitions().undefinedTold)
        return;
    char word[kShownWordBytes];
    WordAt(at, word);
    const std::string suggestion = NearestValueName(word);
    FindingDetail detail;
    detail.at = at;
    detail.suggestion = suggestion.c_str();
    // The word stays unread and no block takes it as an item: it ends its block there, and
    // the statement loop stops at it (DEFINE's at the brace it skips to).
    if (Definitions().openBlock == nullptr) {
        ReportWarningAt(detail, "\"%s\" is not defined above this line: it counts 0", word);
        return;
    }
    Definitions().undefinedTold = at;
    // The statement's keyword, behind a BREAK; read as text, so that no lookup changes what
    // the expression reader holds.
    char command[kShownWordBytes];
    TextCursor statement = Definitions().openBlock;
    WordAt(statement, command);
    if (EditDistance(command, "BREAK") == 0 && std::string(command).size() == 5) {
        statement += 5;
        SkipBlanks(statement);
        WordAt(statement, command);
    }
    ReportErrorAt(detail,
                  "\"%s\" is not defined above this line: it counts 0 and ends the %s block "
                  "here, and the rest of the file is not run",
                  word, command);
}

void NoteSwallowedBrace(TextCursor brace) {
    if (Definitions().openBlock != nullptr && Definitions().swallowedBrace == nullptr)
        Definitions().swallowedBrace = brace;
}

void ReportDefinitionFileNotFound(const char* name, const char* programPath) {
    if (!DiagnosticsWanted())
        return;
    const std::string suggestion = SuggestResourceName("DEF", name);
    FindingDetail detail;
    detail.suggestion = suggestion.c_str();
    detail.named = name;
    ReportErrorAt(detail, "definition file \"%s\" not found (tried %s)", name,
                  ShownProgramPath(programPath).c_str());
}

void ReportScaleNotPowerOfTwo(const char* item, int32_t value, int shift, bool isSigned) {
    const bool negative = isSigned && value < 0;
    // Unsigned negation also holds for INT32_MIN, whose magnitude 2^31 is a power of two.
    const uint32_t magnitude = negative ? 0u - uint32_t(value) : uint32_t(value);
    if ((magnitude != 0 && (magnitude & (magnitude - 1)) == 0) || !DiagnosticsWanted())
        return;
    // A signed -6 with shift 2 fails the test (6 & 5 is 4) and is reported as -4; a shift of -2
    // gives the same.
    const int64_t counted = (int64_t{1} << (shift < 0 ? -shift : shift)) * (negative ? -1 : 1);
    ReportWarning("%s %d is not a power of two: it counts as %lld", item, value,
                  static_cast<long long>(counted));
}

void ReportValueDoesNotFit(const char* item, int32_t value, const char* field, int64_t countsAs) {
    ReportWarning("%s %d does not fit %s: it counts as %lld", item, value, field,
                  static_cast<long long>(countsAs));
}

uint16_t StoreIn16Bits(const char* item, int32_t value) {
    const auto stored = static_cast<uint16_t>(value);
    if (stored != value)
        ReportValueDoesNotFit(item, value, "in 16 bits", stored);
    return stored;
}

void ReportArenaShortfalls(const char* command, const ArenaShortfalls& before, TextCursor& cursor,
                           TextCursor statementStart) {
    const ArenaShortfalls now = CurrentArenaShortfalls();
    if ((now.refusals == before.refusals && now.keptBlocks == before.keptBlocks) ||
        !DiagnosticsWanted())
        return;
    SkipBlanks(statementStart);
    const TextCursor reached = cursor;
    cursor = statementStart;
    if (now.refusals != before.refusals) {
        const int64_t free = kManagedBytes - ArenaBytesUsed();
        // Free bytes enough in all but no range long enough is the split the tree's ranges
        // make of the free space.
        ReportError("%s met the memory arena's limit: no free range holds %lld bytes (the "
                    "longest holds %lld; free: %lld of %d bytes, ranges: %d), so what needed "
                    "them is not made",
                    command, static_cast<long long>(now.lastRefusedBytes),
                    static_cast<long long>(ArenaLongestFreeRange()), static_cast<long long>(free),
                    kManagedBytes, ArenaFreeRanges());
    }
    if (now.keptBlocks != before.keptBlocks)
        ReportError("%s met the limit of %d free-range nodes: %lld bytes it gave back (blocks: "
                    "%d) stay taken, as holding them free would take more ranges than there are "
                    "nodes",
                    command, kTreeNodeCapacity,
                    static_cast<long long>(now.keptBytes - before.keptBytes),
                    now.keptBlocks - before.keptBlocks);
    cursor = reached;
}

void ReportNameProblems(const char* written, const char* what) {
    if (!DiagnosticsWanted() || written[0] == 0)
        return;
    const int kept = kKeywordNameCopySize - 1;
    const bool cut = std::strlen(written) > size_t(kept);
    if (cut)
        ReportWarning("the name \"%s\" is longer than %d characters: it is kept as \"%.*s\"",
                      written, kept, kept, written);
    const Keyword* holder = FindKeywordNamed(written);
    if (holder == nullptr)
        return;
    if (IsLanguageKeyword(holder))
        ReportWarning("the name \"%s\" is the keyword %s: it stands for the keyword, so this %s "
                      "cannot be reached by it",
                      written, holder->name, what);
    else
        ReportWarning("\"%s\" is defined above already%s: the name keeps standing for that, so "
                      "this %s cannot be reached by it",
                      written, cut ? " (as cut)" : "", what);
}
