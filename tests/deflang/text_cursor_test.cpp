// Reading definition text: blanks and comments, names, strings with their joins and
// stoppers, and numbers.
#include "deflang/text_cursor.h"

#include "deflang_fixture.h"

#include <cstring>

namespace {

using TextCursorTest = DeflangTest;

// Two calls on one cursor show that a keyword read leaves it just past its token, so the second
// call has to step over the blanks or comment in between. A carriage return ends a comment as a
// line feed does: in the first row LEFT is still found after "// side\r". Keyword 0 means that the
// text ran out.
TEST_F(TextCursorTest, SkipsBlanksAndCommentsBeforeAToken) {
    struct Case {
        const char* name;
        const char* text;
        KeywordId first;
        KeywordId second;
    };
    const Case cases[] = {
        {"keyword right before a comment", "TOP// side\r  LEFT", kKeywordTop, kKeywordLeft},
        {"a line feed ends a comment", "// a\nTOP // b\r\nBACK", kKeywordTop, kKeywordBack},
        {"high bytes are blanks", "\x80\xff\n\t TOP\xa0LEFT", kKeywordTop, kKeywordLeft},
        {"comment on the last line", "TOP // no line end", kKeywordTop, 0},
        {"only comments", "// one\r// two", 0, 0},
        {"a single slash divides", "/ /", kKeywordDivide, kKeywordDivide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextCursor cursor = c.text;
        EXPECT_EQ(NextKeyword(cursor), c.first);
        EXPECT_EQ(NextKeyword(cursor), c.second);
        // At the end of the text the cursor must rest on the closing zero, not past it, or the
        // next read would leave the string.
        if (c.second == 0) {
            EXPECT_EQ(*cursor, 0);
        }
    }
}

TEST_F(TextCursorTest, ReadNameCutsLongNamesAndStopsAtOtherBytes) {
    char name[256];
    TextCursor cursor = ",abc";
    // A comma cannot start a name, so the result is empty and the cursor does not move. The caller
    // can still read that comma.
    ReadName(cursor, name, 31);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(Rest(cursor), ",abc");

    const std::string forty = "ABCDEFGHIJ0123456789abcdefghij-_:KLMNOPQ";
    ASSERT_EQ(forty.size(), 40u);
    const std::string text = "  " + forty + " next";
    cursor = text.c_str();
    // The limit cuts what is stored, not what is consumed: 31 of the 40 characters are kept, yet
    // the cursor passes all 40. Otherwise the last nine would be read as a name of their own.
    ReadName(cursor, name, 31);
    EXPECT_EQ(std::string(name), forty.substr(0, 31));
    EXPECT_EQ(Rest(cursor), " next");

    const std::string long300(300, 'n');
    cursor = long300.c_str();
    // Limit 0 stands for 255 characters, which with the closing zero exactly fills the 256-byte
    // buffer.
    ReadName(cursor, name, 0);
    EXPECT_EQ(std::strlen(name), 255u);
    EXPECT_EQ(*cursor, 0);
}

TEST_F(TextCursorTest, ReadStringJoinsPiecesAndStopsAtStoppers) {
    struct Case {
        const char* name;
        const char* text;
        int16_t limit;
        const char* string;
        const char* rest;
    };
    const Case cases[] = {
        {"joined by a plus", "\"abc\"  +  \"def\" x", 31, "abcdef", " x"},
        {"no plus, no join", "\"abc\"  \"def\"", 31, "abc", "  \"def\""},
        {"a join continues on the next line", "\"abc\" +\r  \"def\"", 31, "abcdef", ""},
        {"a tab ends the string and its line", "\"a\tb\" more\rNEXT", 31, "a", "\rNEXT"},
        // Control bytes up to 20 stop a string; from 21 on bytes are text.
        {"byte 20 ends the string and its line",
         "\"a\x14"
         "b\" more\rN",
         31, "a", "\rN"},
        {"byte 21 is text",
         "\"a\x15"
         "b\" x",
         31,
         "a\x15"
         "b",
         " x"},
        {"a high byte ends the string",
         "\"a\x80"
         "b\"\rN",
         31, "a", "\rN"},
        {"unterminated", "\"open\rN", 31, "open", "\rN"},
        {"slashes inside quotes are text", "\"// text\" x", 31, "// text", " x"},
        {"bare resource name", "System:Basic01, 3", 31, "System:Basic01", ", 3"},
        {"bare name keeps its case", "top x", 31, "top", " x"},
        {"over-long quoted drops its line", "\"abcdef\" x\rN", 3, "abc", "\rN"},
        {"limit shared by joined pieces", "\"ab\" + \"cdef\"\rN", 4, "abcd", "\rN"},
        {"a bare name after a join", "\"ab\" + cdef x", 31, "abcdef", " x"},
        {"empty quotes", "\"\"", 31, "", ""},
        {"nothing readable", ", x", 31, "", ", x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char string[256];
        std::memset(string, '#', sizeof string);
        TextCursor cursor = c.text;
        ReadString(cursor, string, c.limit);
        EXPECT_STREQ(string, c.string);
        EXPECT_EQ(Rest(cursor), c.rest);
    }
}

TEST_F(TextCursorTest, ReadStringUsesTheTextOfADefinedString) {
    RegisterStringName("Dir", "System:");
    RegisterStringName("Six", "abcdef");
    char string[256];
    TextCursor cursor = "Dir + \"Basic01\" x";
    // A bare word that matches a registered string name is replaced by that string's text, and a
    // plus then joins further pieces to it.
    ReadString(cursor, string, 31);
    EXPECT_STREQ(string, "System:Basic01");
    EXPECT_EQ(Rest(cursor), " x");

    // The lookup ignores case, so "dir" finds "Dir".
    cursor = "dir x";
    ReadString(cursor, string, 31);
    EXPECT_STREQ(string, "System:");
    EXPECT_EQ(Rest(cursor), " x");

    // A defined text goes through a bounded copy: at most limit - 1 of its characters.
    cursor = "Six";
    // Limit 4 gives three characters here, while a quoted string with the same limit gives four.
    ReadString(cursor, string, 4);
    EXPECT_STREQ(string, "abc");

    // A joined piece that finds the limit already reached adds nothing.
    cursor = "\"abcd\" + Six + \"gh\"";
    ReadString(cursor, string, 4);
    EXPECT_STREQ(string, "abcd");
    EXPECT_EQ(*cursor, 0);
}

TEST_F(TextCursorTest, ReadNumberBuildsTheValueOfItsToken) {
    struct Case {
        const char* text;
        int32_t value;
        const char* rest;
    };
    // Each digit multiplies the value so far by ten and adds itself, and a minus negates what has
    // been built up to that point. "3-4" goes 3, -3, then -30 + 4 = -26. Letters inside the token
    // are passed over, so "12abc3" gives 123. A comma ends the token, and 2147483648 wraps to
    // INT32_MIN.
    const Case cases[] = {
        {"12", 12, ""},   {"12abc3 x", 123, " x"},
        {"3-4", -26, ""}, {"-5", 5, ""}, // the minus negates the 0 built before it
        {"5-", -5, ""},   {"2147483648", INT32_MIN, ""},
        {"7,8", 7, ",8"}, {",8", 0, ",8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextCursor cursor = c.text;
        EXPECT_EQ(ReadNumber(cursor), c.value);
        EXPECT_EQ(Rest(cursor), c.rest);
    }
}

TEST_F(TextCursorTest, SkipsToTheLineEndOrTheBlockEnd) {
    TextCursor cursor = "ab } c\rd";
    // The skip stops on the brace without consuming it, which leaves the block's end for the
    // caller to see.
    SkipToBlockEnd(cursor);
    EXPECT_EQ(Rest(cursor), "} c\rd");
    SkipToLineEnd(cursor);
    EXPECT_EQ(Rest(cursor), "\rd");
    // This skip crosses line ends. With no further brace it stops at the closing zero, and the
    // line skip after it must stay there.
    SkipToBlockEnd(cursor);
    EXPECT_EQ(*cursor, 0);
    SkipToLineEnd(cursor);
    EXPECT_EQ(*cursor, 0);
    cursor = "a \"open\nb";
    // An open quote does not hide the line feed from the line skip.
    SkipToLineEnd(cursor);
    EXPECT_EQ(Rest(cursor), "\nb");
}

} // namespace
