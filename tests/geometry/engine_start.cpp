// Each test process starts the memory manager and builds the math tables once, as start-up
// does, before any test runs.
#include <gtest/gtest.h>

#include "geometry/math_tables.h"
#include "memory/memory.h"

namespace {

class EngineStart : public testing::Environment {
  public:
    void SetUp() override {
        if (Arena() == nullptr)
            InitMemory();
        InitMathTables();
    }
};

testing::Environment* const kEngineStart = testing::AddGlobalTestEnvironment(new EngineStart);

} // namespace
