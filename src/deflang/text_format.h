// Small text helpers shared by the whole program: bounded copy, decimal formatting, ASCII
// upper case and a 16-bit string length. None of them allocates.
#pragma once

#include <cstdint>

// Copies at most size - 1 bytes (at most 255 when size is 0 or negative), stops at the
// source's zero and always writes one; returns the position of the zero written.
char* CopyLimited(const char* source, char* destination, int16_t size);

// Writes the value in decimal with a leading '-' when negative; a width of more characters
// than the text fills the front with '0' (in front of the sign too). The destination needs
// room for max(width, 11) characters and the zero. Returns the position of the zero.
char* FormatDecimal(int32_t value, char* destination, int16_t width);

constexpr char ToUpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Bytes up to the zero, as a 16-bit count (texts here are far shorter).
int16_t StringLength(const char* text);
