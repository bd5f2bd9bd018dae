// Expressions: left to right with no precedence, bounded by their line, ended by zero-valued
// operands; and the string-with-value items built on them.
#include "deflang/expression.h"

#include "deflang_fixture.h"

#include <climits>

namespace {

using ExpressionTest = DeflangTest;

TEST_F(ExpressionTest, EvaluatesFromLeftToRight) {
    RegisterValueName("Ten", 10);
    struct Case {
        const char* text;
        int32_t value;
        const char* rest;
    };
    const Case cases[] = {
        {"Ten * 2 + 1", 21, ""},
        {"1 + 2 * 3", 9, ""},
        {"2 * (1 + 2)", 6, ""},
        {"7 / 2", 3, ""},
        {"-7 / 2", -3, ""},
        {"6 | 1", 7, ""},
        {"12 & 10", 8, ""},
        {"12 ^ 10", 6, ""},
        {"TRANSPARENT | FLIPH", 258, ""},
        {"2 3", 5, ""},
        {"5 * - 2", 3, ""}, // of several operators in a row the last counts
        {"((2)) * 3", 6, ""},
        {"(1 + 2", 3, ""},
        {"1 + 2 ) + 5", 3, " + 5"},
        // Zero-valued keywords end the expression and are consumed; unknown words stay.
        {"1 + BACK 5", 1, " 5"},
        {"3 , 4", 3, " 4"},
        {"3 ,4", 7, ""},
        {"2 }\r SCALEZ 3", 2, "\r SCALEZ 3"},
        {"1 + Unknown 2", 1, "Unknown 2"},
        // The expression ends with its line.
        {"\r 5", 0, "\r 5"},
        {"2 +\r 5", 2, "\r 5"},
        {"Ten\r}", 10, "\r}"},
        // A line feed ends the line as well, alone or behind a carriage return.
        {"2 +\n 5", 2, "\n 5"},
        {"Ten\r\n}", 10, "\r\n}"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextCursor cursor = c.text;
        EXPECT_EQ(EvaluateExpression(cursor), c.value);
        EXPECT_EQ(Rest(cursor), c.rest);
    }
}

TEST_F(ExpressionTest, OverflowAndDivisionByZeroGiveDefinedResults) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"7 / 0", 0},
        {"-7 / (1 - 1)", 0},
        {"-2147483648 / (0 - 1)", INT32_MIN},
        {"2147483647 + 1", INT32_MIN},
        {"65536 * 65536", 0},
        {"-2147483648 - 1", INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextCursor cursor = c.text;
        EXPECT_EQ(EvaluateExpression(cursor), c.value);
    }
}

TEST_F(ExpressionTest, DeepNestingEndsAtTheLineEnd) {
    std::string text(100000, '(');
    text += "1\r7";
    TextCursor cursor = text.c_str();
    EXPECT_EQ(EvaluateExpression(cursor), 0);
    EXPECT_EQ(Rest(cursor), "\r7");
}

TEST_F(ExpressionTest, ReadsAStringAndAnOptionalValue) {
    struct Case {
        const char* text;
        const char* string;
        int32_t value;
        const char* rest;
    };
    const Case cases[] = {
        {"System:Basic01, 3 + 1\rX", "System:Basic01", 4, "\rX"},
        {"\"Walls:Brick\" , REMAPCOLORS\rX", "Walls:Brick", 1, "\rX"},
        {"Walls:Brick\rX", "Walls:Brick", 0, "\rX"},
        {"Walls:Brick TOP", "Walls:Brick", 0, " TOP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char string[32];
        int32_t value = -1;
        TextCursor cursor = c.text;
        ReadStringAndValue(cursor, string, 31, &value);
        EXPECT_STREQ(string, c.string);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(Rest(cursor), c.rest);
    }
}

} // namespace
