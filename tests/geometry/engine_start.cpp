// Each test starts with the memory manager running and the math tables built, as start-up
// leaves them, in an engine context of its own.
#include <gtest/gtest.h>

#include "engine_per_test.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    RunEachTestInAFreshEngine([] {
        InitMemory();
        InitMathTables();
    });
    return RUN_ALL_TESTS();
}
