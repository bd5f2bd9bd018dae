#include "platform_qt/display_check.h"

#include <string_view>

namespace platform {
namespace {

bool Named(const char* value) {
    return value != nullptr && value[0] != '\0';
}

bool NeedsDisplayServer(std::string_view platform) {
    return platform == "xcb" || platform.starts_with("wayland");
}

} // namespace

bool DisplayNamed(const char* platforms, const char* display, const char* waylandDisplay) {
    if (Named(display) || Named(waylandDisplay)) {
        return true;
    }
    // Without a choice the toolkit takes a platform that needs a server.
    if (!Named(platforms)) {
        return false;
    }
    std::string_view rest(platforms);
    while (!rest.empty()) {
        const size_t end = rest.find(';');
        const std::string_view entry = rest.substr(0, end);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (!name.empty() && !NeedsDisplayServer(name)) {
            return true;
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return false;
}

std::string NoDisplayMessage(const char* platforms, const char* display,
                             const char* waylandDisplay) {
    std::string named;
    if (Named(waylandDisplay))
        named = std::string("\"") + waylandDisplay + "\" (WAYLAND_DISPLAY)";
    if (Named(display))
        named += (named.empty() ? "" : " nor ") + std::string("\"") + display + "\" (DISPLAY)";
    if (!named.empty())
        return "cannot open the display " + named + ": no display server answers there";
    if (Named(platforms))
        return std::string("cannot open a display: the platform \"") + platforms +
               "\" (QT_QPA_PLATFORM) needs one, and neither DISPLAY nor WAYLAND_DISPLAY names one";
    return "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY names one";
}

} // namespace platform
