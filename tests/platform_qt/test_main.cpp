// Runs the backend's tests on Qt's headless platform. Listing the tests (as the build's
// test discovery does) needs no desktop, so the toolkit starts only for a real run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform_setup.h"

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    }
    testing::InitGoogleTest(&argc, argv);
    if (!listing) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        StartPlatform(argc, argv);
    }
    return RUN_ALL_TESTS();
}
