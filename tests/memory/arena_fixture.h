// A fresh arena for every test, checked for soundness before and after the test body.
#pragma once

#include "memory/memory.h"

#include <gtest/gtest.h>

class ArenaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitMemory();
        ASSERT_STREQ(CheckArena(), nullptr);
    }
    void TearDown() override { EXPECT_STREQ(CheckArena(), nullptr); }

    static ArenaHeader& arena() { return *Arena(); }
    static uint8_t* bytes(void* address) { return static_cast<uint8_t*>(address); }
    // Bytes left in the root's range, from which blocks come while it is long enough.
    static int64_t rootFree() { return arena().root->end - arena().root->start; }
};

constexpr int64_t kBackLink = sizeof(void*);
