// Bounded copies and decimal formatting.
#include "deflang/text_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

// The size counts the closing zero, so 30 stores 29 characters. Zero and negative sizes are the
// exception: they store 255 characters and put the zero after them, which takes 256 bytes of the
// destination.
TEST(CopyLimited, StoresAtMostSizeMinusOneCharacters) {
    struct Case {
        const char* name;
        int16_t size;
        size_t stored;
    };
    const std::string source(300, 'k');
    const Case cases[] = {
        {"keyword names", 30, 29},
        {"string texts", 255, 254},
        {"one leaves room for the zero", 1, 0},
        {"zero means 255", 0, 255},
        {"negative means 255", -4, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char destination[300];
        std::memset(destination, '#', sizeof destination);
        char* end = CopyLimited(source.c_str(), destination, c.size);
        // The returned pointer is the place of the closing zero, where a caller can go on
        // appending.
        EXPECT_EQ(end, destination + c.stored);
        EXPECT_EQ(*end, 0);
        EXPECT_EQ(std::strlen(destination), c.stored);
        // The byte after the zero must be untouched: the copy does not pad the remaining space as
        // strncpy would.
        EXPECT_EQ(destination[c.stored + 1], '#');
    }
}

TEST(CopyLimited, StopsAtTheSourceZero) {
    char destination[8];
    EXPECT_EQ(CopyLimited("abc", destination, 8), destination + 3);
    EXPECT_STREQ(destination, "abc");
}

// The width is a minimum, so 1234 at width 2 keeps its four digits. Padding zeros go in front of
// the sign, which counts toward the width: -45 at width 5 becomes "00-45".
TEST(FormatDecimal, WritesDigitsAndPadsToTheWidth) {
    struct Case {
        int32_t value;
        int16_t width;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "0"},
        {7, 3, "007"},
        {1234, 2, "1234"},
        {-45, 0, "-45"},
        {-45, 5, "00-45"},
        {12, 2, "12"},
        {10000000, 0, "10000000"},
        // Nine digits and more are written in full.
        {123456789, 0, "123456789"},
        {INT32_MIN, 0, "-2147483648"},
        {INT32_MAX, 12, "002147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char destination[16];
        std::memset(destination, '#', sizeof destination);
        char* end = FormatDecimal(c.value, destination, c.width);
        EXPECT_STREQ(destination, c.text);
        EXPECT_EQ(end, destination + std::strlen(c.text));
    }
}

} // namespace
