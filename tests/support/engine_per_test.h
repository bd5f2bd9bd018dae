// Every test runs in an engine context of its own: a fresh one is made before the test's
// fixture and destroyed after it, so no test sees what another left behind.
#pragma once

// Adds the listener that does so; a test main calls it before RUN_ALL_TESTS. start, when
// given, runs in each fresh context before the test.
void RunEachTestInAFreshEngine(void (*start)() = nullptr);
