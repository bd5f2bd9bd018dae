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

} // namespace platform
