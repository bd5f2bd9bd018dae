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

// The message names the display that could not be opened, so a stale DISPLAY is seen for
// what it is.
TEST(DisplayCheckTest, TheMessageNamesTheDisplayTried) {
    struct Case {
        const char* name;
        const char* platforms;
        const char* display;
        const char* waylandDisplay;
        const char* says;
    };
    const Case cases[] = {
        {"nothing named", nullptr, nullptr, nullptr,
         "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY names one"},
        {"an X display", nullptr, ":99", "",
         "cannot open the display \":99\" (DISPLAY): no "
         "display server answers there"},
        {"both", nullptr, ":1", "wayland-0",
         "cannot open the display \"wayland-0\" (WAYLAND_DISPLAY) nor \":1\" (DISPLAY): no "
         "display server answers there"},
        {"a platform that needs one", "xcb", nullptr, nullptr,
         "cannot open a display: the platform \"xcb\" (QT_QPA_PLATFORM) needs one, and neither "
         "DISPLAY nor WAYLAND_DISPLAY names one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::NoDisplayMessage(c.platforms, c.display, c.waylandDisplay), c.says);
    }
}

} // namespace
