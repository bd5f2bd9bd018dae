// Text from the author (level names, file names) inside JSON strings.
#pragma once

#include <cstdio>
#include <string>

// Quotes, backslashes and control bytes are escaped; other bytes pass as they are.
inline std::string JsonEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}
