// Shared set-up for definition language tests: a fresh arena and vocabulary for each test,
// no PRINT hooks, and the PRINT pen back at its start.
#pragma once

#include "deflang/definition_state.h"
#include "deflang/keyword_table.h"
#include "deflang/print_statement.h"
#include "memory/memory.h"

#include <gtest/gtest.h>

#include <string>

class DeflangTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitMemory();
        InitKeywordTable();
        SetPrintHooks(PrintHooks{});
        Definitions().PrintPosition = Point2{};
    }
};

// What is left of the text behind the cursor.
inline std::string Rest(TextCursor cursor) {
    return std::string(cursor);
}
