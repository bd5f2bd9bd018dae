// Bounded copy, decimal formatting and string length for the whole program. Magnitudes are
// worked in unsigned arithmetic so that the smallest 32-bit value formats like any other.
#include "deflang/text_format.h"

char* CopyLimited(const char* source, char* destination, int16_t size) {
    int limit = size >= 1 ? size - 1 : 255;
    int i = 0;
    for (; i < limit && source[i] != 0; ++i) {
        destination[i] = source[i];
    }
    destination[i] = 0;
    return destination + i;
}

char* FormatDecimal(int32_t value, char* destination, int16_t width) {
    char* out = destination;
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0u - magnitude;
    }
    // Digits come out in reverse; ten places cover every 32-bit magnitude.
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) {
        *out++ = digits[--count];
    }
    *out = 0;
    int length = static_cast<int>(out - destination);
    if (width > length) {
        int shift = width - length;
        for (int i = length; i >= 0; --i) {
            destination[i + shift] = destination[i];
        }
        for (int i = 0; i < shift; ++i) {
            destination[i] = '0';
        }
        out += shift;
    }
    return out;
}

int16_t StringLength(const char* text) {
    int16_t length = 0;
    while (text[length] != 0 && length < INT16_MAX) {
        ++length;
    }
    return length;
}
