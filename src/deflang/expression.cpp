// Expression evaluation, left to right with no precedence and bounded by the line it starts
// on. Arithmetic wraps at 32 bits; division by zero gives 0 and the one overflowing quotient
// (the smallest value divided by -1) wraps to itself, so no input can trap.
#include "deflang/expression.h"

#include "deflang/byte_classes.h"
#include "deflang/keyword_table.h"
#include "deflang/reading_findings.h"

#include <climits>

namespace {

// Parentheses nest at most this deep; a deeper one drops the rest of its line.
constexpr int kMaxNesting = 64;

TextCursor FindLineEnd(TextCursor cursor) {
    while (*cursor != 0 && !IsLineEnd(*cursor)) {
        ++cursor;
    }
    return cursor;
}

bool IsOperator(KeywordId id) {
    switch (id) {
    case kKeywordPlus:
    case kKeywordMinus:
    case kKeywordTimes:
    case kKeywordDivide:
    case kKeywordOr:
    case kKeywordAnd:
    case kKeywordXor:
        return true;
    default:
        return false;
    }
}

int32_t Divide(int32_t a, int32_t b) {
    if (b == 0) {
        return 0;
    }
    if (a == INT32_MIN && b == -1) {
        return INT32_MIN;
    }
    return a / b;
}

int32_t Apply(KeywordId op, int32_t a, int32_t b) {
    uint32_t ua = static_cast<uint32_t>(a);
    uint32_t ub = static_cast<uint32_t>(b);
    switch (op) {
    case kKeywordMinus:
        return static_cast<int32_t>(ua - ub);
    case kKeywordTimes:
        return static_cast<int32_t>(ua * ub);
    case kKeywordDivide:
        return Divide(a, b);
    case kKeywordOr:
        return a | b;
    case kKeywordAnd:
        return a & b;
    case kKeywordXor:
        return a ^ b;
    default:
        return static_cast<int32_t>(ua + ub);
    }
}

int32_t Evaluate(TextCursor& cursor, int depth) {
    const TextCursor lineEnd = FindLineEnd(cursor);
    if (depth > kMaxNesting) {
        cursor = lineEnd;
        return 0;
    }
    int32_t result = 0;
    KeywordId pending = kKeywordPlus;
    for (;;) {
        KeywordId id = NextKeyword(cursor);
        if (cursor > lineEnd) {
            cursor = lineEnd;
            return result;
        }
        if (IsOperator(id)) {
            pending = id;
            continue;
        }
        if (id == kKeywordCloseParen) {
            return result;
        }
        int32_t operand;
        bool last = false;
        if (id == kKeywordOpenParen) {
            operand = Evaluate(cursor, depth + 1);
        } else if (IsDigitOrMinus(*cursor)) {
            operand = ReadNumber(cursor);
        } else {
            // A name's value; 0 (an unknown word, or a zero-valued keyword) ends the
            // expression, the unknown word unread and the keyword consumed.
            operand = LastKeywordValue();
            last = operand == 0;
            if (id == 0 && *cursor != 0 && cursor < lineEnd)
                ReportUndefinedName(cursor);
            else if (id == kKeywordCloseBrace)
                NoteSwallowedBrace(cursor - 1);
        }
        result = Apply(pending, result, operand);
        pending = kKeywordPlus;
        if (last) {
            return result;
        }
    }
}

} // namespace

int32_t EvaluateExpression(TextCursor& cursor) {
    return Evaluate(cursor, 0);
}

void ReadStringAndValue(TextCursor& cursor, char* destination, int16_t limit, int32_t* value) {
    *value = 0;
    ReadString(cursor, destination, limit);
    TextCursor afterString = cursor;
    if (NextKeyword(cursor) == kKeywordComma) {
        *value = EvaluateExpression(cursor);
    } else {
        cursor = afterString;
    }
}
