// Expressions: operands and operators read strictly from left to right, with no precedence,
// bounded by the line on which they start. Every property value of every block goes through
// EvaluateExpression.
#pragma once

#include "deflang/text_cursor.h"

#include <cstdint>

int32_t EvaluateExpression(TextCursor& cursor);

// ReadString, then the value of an expression after a comma (0 without one).
void ReadStringAndValue(TextCursor& cursor, char* destination, int16_t limit, int32_t* value);
