// The main of the engine's test programs.
#include <gtest/gtest.h>

#include "engine_per_test.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    RunEachTestInAFreshEngine();
    return RUN_ALL_TESTS();
}
