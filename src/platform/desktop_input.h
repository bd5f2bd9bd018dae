// The desktop's key and mouse events as plain records, and how they become queued input. The
// back end only names the key and reads what is held; which message an event gives, its
// wParam and lParam bits, and which events give none are decided here. No toolkit in here.
#pragma once

#include "platform/message_queue.h"
#include "platform/windows_api.h"

#include <cstdint>
#include <optional>

namespace platform {

// Modifier keys and mouse buttons held as the desktop reports them with an event.
struct HeldInput {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool leftButton = false;
    bool rightButton = false;
    bool middleButton = false;
};

struct DesktopKeyEvent {
    UINT virtualKey = VK_UNKNOWN_KEY; // as the back end maps the desktop's key name
    uint32_t scanCode = 0;            // the desktop's own; only its low byte reaches lParam
    bool pressed = false;
    bool autoRepeat = false;
    HeldInput held;
    uint32_t character = 0; // the character the key types, 0 for none
    POINT cursor{};         // screen coordinates
};

enum class MouseAction { Move, Press, Release, DoubleClick };
// Other marks a button the program has no messages for.
enum class MouseButton { None, Left, Right, Middle, Other };

struct DesktopMouseEvent {
    MouseAction action = MouseAction::Move;
    MouseButton button = MouseButton::None; // the one pressed, released or double-clicked
    double x = 0;                           // client-area pixels, fractions as the desktop gives
    double y = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    HeldInput held;
    POINT cursor{}; // screen coordinates
};

uint8_t InputStateOf(const HeldInput& held);

// The message a desktop event gives to window, stamped with time; none for a key-up of
// auto-repeat, a mouse event outside the client area or of a button without messages.
// Without classWantsDoubleClicks (the window class's CS_DBLCLKS) a double-click is a press.
std::optional<QueuedMessage> KeyMessageOf(HWND window, const DesktopKeyEvent& event, DWORD time);
std::optional<QueuedMessage> MouseMessageOf(HWND window, const DesktopMouseEvent& event,
                                            bool classWantsDoubleClicks, DWORD time);

// The same messages queued as input, stamped with MessageTime(); a mouse event's double-click
// is one when the window's class asks for them.
void QueueDesktopKey(MessageQueue& queue, HWND window, const DesktopKeyEvent& event);
void QueueDesktopMouse(MessageQueue& queue, HWND window, const DesktopMouseEvent& event);

} // namespace platform
