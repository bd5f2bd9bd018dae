// The byte classes of definition text, in one place. Bytes are read as signed 8-bit values,
// so every byte from 128 up counts as a blank and as a string stopper.
#pragma once

#include <cstdint>

// A carriage return ends a line, and so does a line feed, so that files written with LF
// alone keep their lines; in CR LF the CR ends the line and the LF is a blank before the next.
constexpr bool IsLineEnd(char c) {
    return c == 13 || c == 10;
}

constexpr int8_t SignedByte(char c) {
    return static_cast<int8_t>(c);
}

constexpr bool IsBlank(char c) {
    return SignedByte(c) <= 32;
}

constexpr bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == ':' || c == '_';
}

constexpr bool IsDigitOrMinus(char c) {
    return (c >= '0' && c <= '9') || c == '-';
}

// What may follow a keyword of more than one character; the terminating zero is a blank.
constexpr bool IsKeywordDelimiter(char c) {
    return IsBlank(c) || c == ',' || c == ':' || c == '/';
}

// Inside a quoted string: the closing quote, and tabs, line ends and every control byte.
constexpr bool IsStringStopper(char c) {
    return c == '"' || SignedByte(c) <= 20;
}
