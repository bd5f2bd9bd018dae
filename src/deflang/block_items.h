// Reading the items of a block, the loop every command handler shares: each item begins with
// its keyword, and the first word that is no item of the command ends the block. A '}' ends it
// as it should; any other word is reported where it began, and the statement loop reads on
// from there.
#pragma once

#include <concepts>

#include "deflang/reading_findings.h"
#include "deflang/text_cursor.h"

// readItem(item, cursor) is called with the cursor behind the item's keyword; it reads the
// item's arguments and returns true, or returns false, reading nothing, for a keyword that is
// none of the command's items ('}' and 0 included). Returns that keyword, which is consumed as
// NextKeyword consumes it: a word that matches no keyword stays at the cursor.
template <typename ReadItem>
requires std::predicate<ReadItem&, KeywordId, TextCursor&>
    KeywordId ReadBlockItems(TextCursor& cursor, const char* command, ReadItem&& readItem) {
    for (;;) {
        // Findings name the item from its first word, behind the blanks before it.
        const TextCursor itemStart = cursor;
        const KeywordId item = NextKeyword(cursor);
        if (!readItem(item, cursor)) {
            ReportBlockEnd(command, item, itemStart);
            return item;
        }
    }
}
