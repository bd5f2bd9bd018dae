#include "deflang/reading_findings.h"

#include "deflang/byte_classes.h"
#include "deflang/keyword_table.h"
#include "findings/diagnostics.h"

#include <cstdio>
#include <cstring>

#include "deflang/definition_state.h"

namespace {

constexpr int kShownWordBytes = 32;

// The word at the cursor as the author wrote it, cut at kShownWordBytes - 1 characters. A
// comma ends it, as it ends a name before the next argument ("Stone, TOP").
void WordAt(TextCursor cursor, char* word) {
    int length = 0;
    while (length < kShownWordBytes - 1 && cursor[length] != 0 && cursor[length] != ',' &&
           !IsBlank(cursor[length]) && !IsLineEnd(cursor[length]))
        ++length;
    for (int i = 0; i < length; ++i)
        word[i] = cursor[i];
    word[length] = 0;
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
    if (*itemStart == 0) {
        ReportError("the %s block is not closed: the file ends inside it", command);
        return;
    }
    char word[kShownWordBytes];
    WordAt(itemStart, word);
    TextCursor blockEnd = itemStart;
    SkipToBlockEnd(blockEnd);
    if (*blockEnd == 0) {
        ReportError("\"%s\" is not an item of %s: the block stops here, and it is not closed "
                    "before the file ends",
                    word, command);
        return;
    }
    ReportError("\"%s\" is not an item of %s: the block stops here and the rest of it, up to "
                "line %d, is skipped",
                word, command, LineInCurrentFile(blockEnd));
}

void ReportNoStatement(TextCursor& cursor, TextCursor statementStart) {
    if (!DiagnosticsWanted())
        return;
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
    char word[kShownWordBytes];
    WordAt(statementStart, word);
    // Findings take their line from the live cursor.
    const TextCursor reached = cursor;
    cursor = statementStart;
    ReportError("\"%s\" is no statement: the rest of the file is not run", word);
    cursor = reached;
}

void ReportUndefinedName(TextCursor at) {
    if (!DiagnosticsWanted())
        return;
    char word[kShownWordBytes];
    WordAt(at, word);
    ReportWarning("\"%s\" is not defined above this line: it counts 0", word);
}

void ReportScaleNotPowerOfTwo(const char* item, int32_t value, int shift, bool isSigned) {
    const bool negative = isSigned && value < 0;
    const uint32_t magnitude = negative ? 0u - uint32_t(value) : uint32_t(value);
    if ((magnitude != 0 && (magnitude & (magnitude - 1)) == 0) || !DiagnosticsWanted())
        return;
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
