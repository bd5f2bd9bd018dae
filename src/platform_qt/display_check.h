// Whether the toolkit can be started at all. A platform that draws through a display
// server (xcb, wayland) needs DISPLAY or WAYLAND_DISPLAY to name one; offscreen, minimal
// and the other server-less platforms need neither.
#pragma once

#include <string>

namespace platform {

// platforms: QT_QPA_PLATFORM's value (entries separated by ';', each with its options after
// ':'), or null when it is not set; display and waylandDisplay: those variables, or null.
bool DisplayNamed(const char* platforms, const char* display, const char* waylandDisplay);

// What to tell the user when the toolkit could not open a display: none named, or the one
// that is named (":99 (DISPLAY)") and that nothing answers at.
std::string NoDisplayMessage(const char* platforms, const char* display,
                             const char* waylandDisplay);

} // namespace platform
