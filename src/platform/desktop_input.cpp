// Mouse input counts only over the client area and is never captured: moves and releases
// outside it are dropped, as they would go to another window. Keys held with Alt (and Alt and
// F10 themselves) are system keys. Auto-repeat arrives as further key-downs with no key-up
// between them.
#include "platform/desktop_input.h"

#include "platform/desktop_backend.h"
#include "platform/window_records.h"

#include <cmath>

namespace platform {
namespace {

constexpr LPARAM kKeyReleasedBit = LPARAM{1} << 31;

WPARAM MouseKeysOf(uint8_t state) {
    WPARAM keys = 0;
    keys |= (state & kLeftButtonHeld) ? MK_LBUTTON : 0;
    keys |= (state & kRightButtonHeld) ? MK_RBUTTON : 0;
    keys |= (state & kMiddleButtonHeld) ? MK_MBUTTON : 0;
    keys |= (state & kShiftHeld) ? MK_SHIFT : 0;
    keys |= (state & kControlHeld) ? MK_CONTROL : 0;
    return keys;
}

UINT ButtonDownMessage(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return WM_LBUTTONDOWN;
    case MouseButton::Right:
        return WM_RBUTTONDOWN;
    case MouseButton::Middle:
        return WM_MBUTTONDOWN;
    default:
        return 0;
    }
}

// Up and double-click follow each button's down message in the message numbers.
UINT MouseMessage(const DesktopMouseEvent& event, bool classWantsDoubleClicks) {
    if (event.action == MouseAction::Move) {
        return WM_MOUSEMOVE;
    }
    const UINT down = ButtonDownMessage(event.button);
    if (down == 0) {
        return 0;
    }
    switch (event.action) {
    case MouseAction::Release:
        return down + 1;
    case MouseAction::DoubleClick:
        return classWantsDoubleClicks ? down + 2 : down;
    default:
        return down;
    }
}

// Compared before any conversion, so that no position, however wild, is turned into an int
// that cannot hold it.
bool InClientArea(const DesktopMouseEvent& event) {
    return event.x >= 0 && event.x < event.clientWidth && event.y >= 0 &&
           event.y < event.clientHeight;
}

QueuedMessage Stamped(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD time,
                      POINT cursor, uint8_t inputState, uint32_t character) {
    QueuedMessage queued;
    queued.msg = MSG{window, message, wParam, lParam, time, cursor};
    queued.inputState = inputState;
    queued.character = character;
    return queued;
}

} // namespace

uint8_t InputStateOf(const HeldInput& held) {
    uint8_t state = 0;
    state |= held.shift ? kShiftHeld : 0;
    state |= held.control ? kControlHeld : 0;
    state |= held.alt ? kAltHeld : 0;
    state |= held.leftButton ? kLeftButtonHeld : 0;
    state |= held.rightButton ? kRightButtonHeld : 0;
    state |= held.middleButton ? kMiddleButtonHeld : 0;
    return state;
}

std::optional<QueuedMessage> KeyMessageOf(HWND window, const DesktopKeyEvent& event, DWORD time) {
    if (!event.pressed && event.autoRepeat) {
        return std::nullopt;
    }
    const UINT key = event.virtualKey;
    const bool alt = event.held.alt || key == VK_MENU;
    // Alt with Control is how some layouts type characters: those stay ordinary keys.
    const bool system = (alt && !event.held.control) || key == VK_F10;
    LPARAM lParam = 1 | (LPARAM(event.scanCode & 0xFF) << 16);
    lParam |= alt ? kKeyAltHeldBit : 0;
    if (event.pressed) {
        lParam |= event.autoRepeat ? kKeyWasDownBit : 0;
    } else {
        lParam |= kKeyWasDownBit | kKeyReleasedBit;
    }
    const UINT message =
        event.pressed ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    return Stamped(window, message, key, lParam, time, event.cursor, InputStateOf(event.held),
                   event.pressed ? event.character : 0);
}

std::optional<QueuedMessage> MouseMessageOf(HWND window, const DesktopMouseEvent& event,
                                            bool classWantsDoubleClicks, DWORD time) {
    const UINT message = MouseMessage(event, classWantsDoubleClicks);
    if (message == 0 || !InClientArea(event)) {
        return std::nullopt;
    }
    const int x = int(std::floor(event.x));
    const int y = int(std::floor(event.y));
    const uint8_t state = InputStateOf(event.held);
    return Stamped(window, message, MouseKeysOf(state),
                   MAKELPARAM(WORD(int16_t(x)), WORD(int16_t(y))), time, event.cursor, state, 0);
}

void QueueDesktopKey(MessageQueue& queue, HWND window, const DesktopKeyEvent& event) {
    if (const auto message = KeyMessageOf(window, event, MessageTime())) {
        QueueInput(queue, *message);
    }
}

void QueueDesktopMouse(MessageQueue& queue, HWND window, const DesktopMouseEvent& event) {
    const Window* record = LiveWindow(window);
    const bool classWantsDoubleClicks = record != nullptr && record->windowClass != nullptr &&
                                        (record->windowClass->fields.style & CS_DBLCLKS) != 0;
    if (const auto message = MouseMessageOf(window, event, classWantsDoubleClicks, MessageTime())) {
        QueueInput(queue, *message);
    }
}

} // namespace platform
