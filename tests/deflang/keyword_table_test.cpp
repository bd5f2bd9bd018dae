// The keyword table: the fixed words, the delimiter rule and first-match order, names made
// later, and the limits of the table and its string pool.
#include "deflang/keyword_table.h"

#include "deflang/statements.h"
#include "deflang_fixture.h"

#include <string>

namespace {

using KeywordTableTest = DeflangTest;

// Does nothing but have an address, so a test can check which handler an entry holds.
int32_t NoopHandler(TextCursor&) {
    return 0;
}

TEST_F(KeywordTableTest, LooksUpByTheDelimiterRuleInTableOrder) {
    struct Case {
        const char* text;
        KeywordId id;
        int32_t value;
        const char* rest;
    };
    // A longer name matches only if a delimiter or the end of the text follows, so SCALE does not
    // catch "SCALEQ" and "TOPS" is no TOP. Comma, colon, slash, blank and the byte 0x90 delimit
    // here, while '|' does not. One-character names such as '-' and '(' need no delimiter. A miss
    // gives id 0 and leaves the cursor where it was.
    const Case cases[] = {
        {"SCALEZ 2", kKeywordScaleZ, 0, " 2"},
        {"SCALEY", kKeywordScaleY, 0, ""},
        {"SCALE 2", kKeywordScale, 0, " 2"},
        {"SCALEQ", 0, 0, "SCALEQ"},
        {"TOP,", kKeywordTop, 1, ","},
        {"TOP:", kKeywordTop, 1, ":"},
        {"TOP/", kKeywordTop, 1, "/"},
        {"TOPS", 0, 0, "TOPS"},
        {"FILENAMES x", kKeywordFileNames, 0, " x"},
        {"FILENAME x", kKeywordFileName, 0, " x"},
        {"transparent", kKeywordTransparent, 2, ""},
        {"FlipH|", 0, 0, "FlipH|"},
        {"FLIPH\x90", kKeywordFlipH, 256, "\x90"},
        {"RemapColors", kKeywordRemapColors, 1, ""},
        {"Diagonal", kKeywordDiagonal, 9, ""},
        {"-5", kKeywordMinus, 0, "5"},
        {"(3", kKeywordOpenParen, 0, "3"},
        {"{x", kKeywordOpenBrace, 0, "x"},
        {"}", kKeywordCloseBrace, 0, ""},
        {"UNDEFINED", 0, 0, "UNDEFINED"},
        {"System:Basic01", 0, 0, "System:Basic01"},
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Rows that expect the value 0 prove something only if the last value was not 0 before.
        // They show that a miss, or a hit on a word without a value, also overwrites what an
        // earlier lookup left.
        TextCursor top = "TOP";
        ASSERT_EQ(LookupKeyword(top), kKeywordTop); // leaves LastKeywordValue at 1
        TextCursor cursor = c.text;
        EXPECT_EQ(LookupKeyword(cursor), c.id);
        EXPECT_EQ(LastKeywordValue(), c.value);
        EXPECT_EQ(Rest(cursor), c.rest);
    }
}

TEST_F(KeywordTableTest, HoldsTheFixedWordsWithTheirHandlers) {
    EXPECT_EQ(KeywordCount(), kFixedKeywordCount);
    EXPECT_EQ(KeywordHandler(kKeywordDefine), &DefineHandler);
    EXPECT_EQ(KeywordHandler(kKeywordPrint), &PrintHandler);
    EXPECT_EQ(KeywordHandler(kKeywordWaitClick), &PrintHandler);
    EXPECT_EQ(KeywordHandler(kKeywordInsertDefinitionFile), nullptr);
    // The fixed ids run from 0 to kFixedKeywordCount - 1, so this id and -1 lie just outside the
    // table on either side. Both must give a null handler.
    EXPECT_EQ(KeywordHandler(kFixedKeywordCount), nullptr);
    EXPECT_EQ(KeywordHandler(-1), nullptr);
    EXPECT_EQ(KeywordText(kKeywordString), nullptr);
    for (KeywordId id = 0; id < kFixedKeywordCount; ++id) {
        EXPECT_EQ(KeywordEntry(id)->id, id);
    }
}

TEST_F(KeywordTableTest, RegistersUpperCasedNamesAfterTheFixedWords) {
    // The result is not the new id: 8 is the length of "newThing", while the entry itself stands
    // at kFixedKeywordCount, as the lookup below shows. A full table gives 0 instead.
    EXPECT_EQ(RegisterKeyword("newThing", 0, 0, NoopHandler), 8);
    RegisterValueName("Speed", 3);
    RegisterStringName("Dir", "System:");
    TextCursor cursor = "NewThing {";
    EXPECT_EQ(LookupKeyword(cursor), kFixedKeywordCount);
    EXPECT_EQ(KeywordHandler(kFixedKeywordCount), &NoopHandler);
    cursor = "speed";
    EXPECT_EQ(LookupKeyword(cursor), kFixedKeywordCount + 1);
    EXPECT_EQ(LastKeywordValue(), 3);
    EXPECT_STREQ(KeywordText(kFixedKeywordCount + 2), "System:");
    EXPECT_STREQ(KeywordEntry(kFixedKeywordCount + 2)->name, "DIR");
}

TEST_F(KeywordTableTest, TheFirstMeaningOfANameStays) {
    RegisterValueName("Speed", 3);
    RegisterValueName("SPEED", 4);
    RegisterValueName("top", 9);
    // A repeated name is still appended and takes up a slot. It is the search from the front that
    // keeps the first meaning, so a definition file can't change what TOP stands for.
    EXPECT_EQ(KeywordCount(), kFixedKeywordCount + 3);
    TextCursor cursor = "Speed";
    LookupKeyword(cursor);
    EXPECT_EQ(LastKeywordValue(), 3);
    cursor = "TOP";
    EXPECT_EQ(LookupKeyword(cursor), kKeywordTop);
    EXPECT_EQ(LastKeywordValue(), 1);
}

TEST_F(KeywordTableTest, AResetForgetsEverythingButTheFixedWords) {
    RegisterValueName("Speed", 3);
    RegisterStringName("Dir", "System:");
    ResetKeywordTable();
    EXPECT_EQ(KeywordCount(), kFixedKeywordCount);
    EXPECT_EQ(StringPoolBytesUsed(), 0);
    TextCursor cursor = "Speed";
    EXPECT_EQ(LookupKeyword(cursor), 0);
    // The name gets the first free id again and answers with 4. Had the old entry survived the
    // reset, first-match order would still give 3.
    RegisterValueName("Speed", 4);
    cursor = "Speed";
    EXPECT_EQ(LookupKeyword(cursor), kFixedKeywordCount);
    EXPECT_EQ(LastKeywordValue(), 4);
}

TEST_F(KeywordTableTest, OneCharacterNamesMatchTheStartOfLaterWords) {
    // Without a delimiter rule for single characters, X takes the front of "XRAY" and leaves "RAY"
    // to be read as the next word.
    RegisterValueName("X", 7);
    TextCursor cursor = "XRAY";
    LookupKeyword(cursor);
    EXPECT_EQ(LastKeywordValue(), 7);
    EXPECT_EQ(Rest(cursor), "RAY");
}

// Quoted names may hold blanks and commas, so several entries can match one text: the
// earliest in the table wins, whatever their lengths.
TEST_F(KeywordTableTest, TheEarliestOfSeveralMatchingNamesWins) {
    RegisterValueName("TWO WORDS", 1);
    RegisterValueName("TWO", 2);
    RegisterValueName("Q", 3);
    RegisterValueName("QUIT", 4);
    RegisterValueName("TOP,LEFT", 5);
    struct Case {
        const char* text;
        int32_t value;
        const char* rest;
    };
    // In "two wordsx" the first entry fails because x follows it, so the later TWO answers.
    // "TOP,LEFT" is never reached: the fixed word TOP stands earlier and accepts the comma as its
    // delimiter.
    const Case cases[] = {
        {"two words x", 1, " x"}, {"two wordsx", 2, " wordsx"}, {"Two,", 2, ","},
        {"quit ", 3, "uit "},     {"TOP,LEFT ", 1, ",LEFT "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextCursor cursor = c.text;
        LookupKeyword(cursor);
        EXPECT_EQ(LastKeywordValue(), c.value);
        EXPECT_EQ(Rest(cursor), c.rest);
    }
}

TEST_F(KeywordTableTest, EveryNameOfAFullTableIsFoundAtItsFirstEntry) {
    // Each name is registered twice, far apart; the second entry never answers.
    const int first = KeywordCount();
    const int names = (kKeywordCapacity - first) / 2;
    // Each value equals the id its entry gets. The second copy of Item0 has value and id first +
    // names, so an answer from the wrong copy shows up in both checks.
    for (int i = 0; i < 2 * names; ++i) {
        RegisterValueName(("Item" + std::to_string(i % names)).c_str(), first + i);
    }
    for (int i = 0; i < names; ++i) {
        // The cursor points into this string, which therefore has to live until the lookup is
        // done.
        const std::string text = "ITEM" + std::to_string(i) + " ";
        TextCursor cursor = text.c_str();
        ASSERT_EQ(LookupKeyword(cursor), first + i) << text;
        ASSERT_EQ(LastKeywordValue(), first + i);
    }
}

TEST_F(KeywordTableTest, ANameCutTo29CharactersIsNeverFoundWhole) {
    const std::string forty(40, 'Q');
    RegisterValueName(forty.c_str(), 5);
    EXPECT_EQ(KeywordEntry(kFixedKeywordCount)->length, 29);
    // After the 29 stored characters the text goes on with another Q, which is no delimiter, so
    // the shortened name does not match.
    TextCursor cursor = forty.c_str();
    EXPECT_EQ(LookupKeyword(cursor), 0);
    // A name cut to nothing can never be written and matches nothing.
    RegisterValueName("", 5);
    // A colon is a delimiter, so an empty name, if it were compared at all, would match right here
    // without moving the cursor.
    cursor = ":";
    EXPECT_EQ(LookupKeyword(cursor), 0);
}

TEST_F(KeywordTableTest, AFullTableDropsFurtherEntries) {
    // The count is the id the next entry gets, so id, value and the number in the name agree:
    // N1999 is entry 1999.
    for (int i = KeywordCount(); i < kKeywordCapacity; ++i) {
        RegisterValueName(("N" + std::to_string(i)).c_str(), i);
    }
    ASSERT_EQ(KeywordCount(), kKeywordCapacity);
    EXPECT_EQ(RegisterKeyword("LATE", 0, 1, NoopHandler), 0);
    RegisterValueName("LATER", 1);
    RegisterStringName("LATEST", "text");
    EXPECT_EQ(KeywordCount(), kKeywordCapacity);
    // A string name refused for want of a slot must not use up pool bytes either.
    EXPECT_EQ(StringPoolBytesUsed(), 0);
    EXPECT_EQ(KeywordHandler(kKeywordCapacity), nullptr);
    TextCursor cursor = "N1999";
    EXPECT_EQ(LookupKeyword(cursor), 1999);
    EXPECT_EQ(LastKeywordValue(), 1999);
    cursor = "LATE";
    EXPECT_EQ(LookupKeyword(cursor), 0);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(KeywordTableTest, AFullStringPoolDropsFurtherStrings) {
    // Each 254-character text takes 255 bytes: 32 fill 8,160 of the 8,192 bytes.
    const std::string longText(300, 't');
    // The 33rd text finds 8,192 - 8,160 = 32 bytes left and needs 255. Its name is dropped along
    // with it, so no entry is left without its text.
    for (int i = 0; i < 33; ++i) {
        RegisterStringName(("S" + std::to_string(i)).c_str(), longText.c_str());
    }
    EXPECT_EQ(KeywordCount(), kFixedKeywordCount + 32);
    EXPECT_EQ(StringPoolBytesUsed(), 32 * 255);
    // With its terminator this text takes 32 bytes and fills the pool to the last one. Even the
    // empty string after it needs a byte for the terminator and is dropped.
    RegisterStringName("Fits", std::string(31, 'f').c_str());
    EXPECT_EQ(StringPoolBytesUsed(), kStringPoolBytes);
    RegisterStringName("Empty", "");
    EXPECT_EQ(KeywordCount(), kFixedKeywordCount + 33);
    EXPECT_EQ(std::string(KeywordText(kFixedKeywordCount + 31)), longText.substr(0, 254));
    EXPECT_EQ(std::string(KeywordText(kFixedKeywordCount + 32)), std::string(31, 'f'));
    EXPECT_EQ(CheckArena(), nullptr);
}

} // namespace
