#include "platform_web/web_input.h"

#include <cstring>
#include <span>
#include <string_view>

namespace platform {
namespace {

struct NamedKey {
    const char* name;
    UINT virtualKey;
};

constexpr NamedKey kNamedKeys[] = {
    {"Backspace", VK_BACK},   {"Tab", VK_TAB},
    {"Enter", VK_RETURN},     {"Shift", VK_SHIFT},
    {"Control", VK_CONTROL},  {"Alt", VK_MENU},
    {"AltGraph", VK_MENU},    {"Pause", VK_PAUSE},
    {"CapsLock", VK_CAPITAL}, {"Escape", VK_ESCAPE},
    {" ", VK_SPACE},          {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},    {"End", VK_END},
    {"Home", VK_HOME},        {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},       {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN},   {"PrintScreen", VK_SNAPSHOT},
    {"Insert", VK_INSERT},    {"Delete", VK_DELETE},
    {"Meta", VK_LWIN},        {"ContextMenu", VK_APPS},
    {"NumLock", VK_NUMLOCK},  {"ScrollLock", VK_SCROLL},
};

// Both characters of a key on the common layout give its one virtual key.
constexpr NamedKey kPunctuation[] = {
    {";:", VK_OEM_1},      {"=+", VK_OEM_PLUS}, {",<", VK_OEM_COMMA}, {"-_", VK_OEM_MINUS},
    {".>", VK_OEM_PERIOD}, {"/?", VK_OEM_2},    {"`~", VK_OEM_3},     {"[{", VK_OEM_4},
    {"\\|", VK_OEM_5},     {"]}", VK_OEM_6},    {"'\"", VK_OEM_7},    {"1!", '1'},
    {"2@", '2'},           {"3#", '3'},         {"4$", '4'},          {"5%", '5'},
    {"6^", '6'},           {"7&", '7'},         {"8*", '8'},          {"9(", '9'},
    {"0)", '0'},
};

constexpr NamedKey kKeypad[] = {
    {"NumpadMultiply", VK_MULTIPLY}, {"NumpadAdd", VK_ADD},       {"NumpadSubtract", VK_SUBTRACT},
    {"NumpadDecimal", VK_DECIMAL},   {"NumpadComma", VK_DECIMAL}, {"NumpadDivide", VK_DIVIDE},
    {"NumpadEnter", VK_RETURN},
};

UINT Find(std::span<const NamedKey> table, std::string_view name) {
    for (const NamedKey& entry : table)
        if (name == entry.name)
            return entry.virtualKey;
    return 0;
}

// "F1" to "F24".
UINT FunctionKey(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F')
        return 0;
    int number = 0;
    for (const char c : key.substr(1)) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= 24 ? VK_F1 + UINT(number - 1) : 0;
}

} // namespace

UINT VirtualKeyOfBrowserKey(const char* key, const char* code) {
    if (key == nullptr || code == nullptr)
        return VK_UNKNOWN_KEY;
    const std::string_view name(key);
    const std::string_view where(code);
    // The keypad's digits while Num Lock is on; off, the key names Home, End and the like.
    if (where.starts_with("Numpad")) {
        if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
            return VK_NUMPAD0 + UINT(name[0] - '0');
        if (const UINT keypad = Find(kKeypad, where))
            return keypad;
    }
    if (const UINT named = Find(kNamedKeys, name))
        return named;
    if (const UINT function = FunctionKey(name))
        return function;
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z')
            return UINT(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return UINT(c);
        for (const NamedKey& entry : kPunctuation)
            if (std::strchr(entry.name, c) != nullptr)
                return entry.virtualKey;
    }
    return VK_UNKNOWN_KEY;
}

uint32_t CharacterOfBrowserKey(const char* key) {
    if (key == nullptr || key[0] == 0)
        return 0;
    const std::string_view name(key);
    if (name == "Enter")
        return '\r';
    if (name == "Tab")
        return '\t';
    if (name == "Backspace")
        return '\b';
    if (name == "Escape")
        return 0x1B;
    // One UTF-8 character, or a name.
    const auto byte = static_cast<unsigned char>(key[0]);
    const size_t length = byte < 0x80    ? 1
                          : byte >= 0xF0 ? 4
                          : byte >= 0xE0 ? 3
                          : byte >= 0xC0 ? 2
                                         : 0;
    if (length == 0 || name.size() != length)
        return 0;
    if (length == 1)
        return byte;
    uint32_t character = byte & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(key[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        character = (character << 6) | (next & 0x3F);
    }
    return character;
}

} // namespace platform
