#include "platform_web/web_input.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* key;
    const char* code;
    UINT virtualKey;
};

// KeyboardEvent.key and .code as browsers give them.
constexpr KeyCase kKeys[] = {
    {"a", "KeyA", 'A'},
    {"Z", "KeyZ", 'Z'},
    {"7", "Digit7", '7'},
    {"&", "Digit7", '7'}, // shifted digits keep their key
    {"?", "Slash", VK_OEM_2},
    {"/", "Slash", VK_OEM_2},
    {"\"", "Quote", VK_OEM_7},
    {"F1", "F1", VK_F1},
    {"F12", "F12", VK_F12},
    {"F24", "F24", VK_F1 + 23},
    {"F25", "F25", VK_UNKNOWN_KEY},
    {"F", "KeyF", 'F'},
    {"Escape", "Escape", VK_ESCAPE},
    {"Enter", "Enter", VK_RETURN},
    {"Enter", "NumpadEnter", VK_RETURN},
    {" ", "Space", VK_SPACE},
    {"ArrowLeft", "ArrowLeft", VK_LEFT},
    {"Alt", "AltLeft", VK_MENU},
    {"7", "Numpad7", VK_NUMPAD0 + 7},
    {"Home", "Numpad7", VK_HOME}, // the keypad without Num Lock
    {"*", "NumpadMultiply", VK_MULTIPLY},
    {"é", "Digit2", VK_UNKNOWN_KEY},
    {"Dead", "BracketLeft", VK_UNKNOWN_KEY},
    {"", "", VK_UNKNOWN_KEY},
};

TEST(WebInputTest, BrowserKeysBecomeTheDesktopsVirtualKeys) {
    for (const KeyCase& c : kKeys)
        EXPECT_EQ(platform::VirtualKeyOfBrowserKey(c.key, c.code), c.virtualKey)
            << "key \"" << c.key << "\", code \"" << c.code << "\"";
    EXPECT_EQ(platform::VirtualKeyOfBrowserKey(nullptr, "KeyA"), VK_UNKNOWN_KEY);
}

struct CharacterCase {
    const char* key;
    uint32_t character;
};

constexpr CharacterCase kCharacters[] = {
    {"a", 'a'},  {"?", '?'},      {"Enter", '\r'}, {"Escape", 0x1B}, {"Tab", '\t'},
    {"F1", 0},   {"Shift", 0},    {"é", 0xE9},     {"€", 0x20AC},    {"😀", 0x1F600},
    {"\xC3", 0}, {"\xE2\x82", 0}, {"\x80", 0},     {"", 0},
};

TEST(WebInputTest, KeysTypeTheirOneCharacter) {
    for (const CharacterCase& c : kCharacters)
        EXPECT_EQ(platform::CharacterOfBrowserKey(c.key), c.character) << "key \"" << c.key << "\"";
    EXPECT_EQ(platform::CharacterOfBrowserKey(nullptr), 0u);
}

} // namespace
