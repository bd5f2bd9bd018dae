// The toolkit is started only where it can open a display, or needs none.
#include <gtest/gtest.h>

#include "platform_qt/display_check.h"

namespace {

TEST(DisplayCheckTest, AServerIsNamedOrNotNeeded) {
    struct Case {
        const char* name;
        const char* platforms; // QT_QPA_PLATFORM
        const char* display;
        const char* waylandDisplay;
        bool named;
    };
    const Case cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, false},
        {"all empty", "", "", "", false},
        {"an X display", nullptr, ":0", nullptr, true},
        {"a Wayland display", nullptr, nullptr, "wayland-0", true},
        {"xcb without a display", "xcb", nullptr, nullptr, false},
        {"wayland variants without a display", "wayland-egl;wayland", "", nullptr, false},
        {"offscreen needs none", "offscreen", nullptr, nullptr, true},
        {"options after the name", "offscreen:fontengine=freetype", nullptr, nullptr, true},
        {"a server-less fallback in the list", "wayland;minimal", nullptr, nullptr, true},
        {"an empty entry is no platform", ";xcb;", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::DisplayNamed(c.platforms, c.display, c.waylandDisplay), c.named);
    }
}

} // namespace
