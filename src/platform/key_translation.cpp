// Virtual-key entries match key-down messages with exactly their modifiers; character
// entries match WM_CHAR, or WM_SYSCHAR when they ask for Alt. A matching key is consumed:
// the command goes straight to the window procedure and the key goes no further.
#include "platform/key_translation.h"

#include "platform/message_queue.h"

namespace platform {
namespace {

bool ModifiersMatch(BYTE flags, uint8_t inputState, bool altHeld) {
    const bool shift = (inputState & kShiftHeld) != 0;
    const bool control = (inputState & kControlHeld) != 0;
    return shift == ((flags & FSHIFT) != 0) && control == ((flags & FCONTROL) != 0) &&
           altHeld == ((flags & FALT) != 0);
}

} // namespace

int MatchAccelerator(std::span<const AcceleratorResource> entries, const MSG& message,
                     uint8_t inputState) {
    const bool keyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool character = message.message == WM_CHAR || message.message == WM_SYSCHAR;
    if (!keyDown && !character) {
        return -1;
    }
    const bool altHeld = (message.lParam & kKeyAltHeldBit) != 0 || (inputState & kAltHeld) != 0;
    for (const AcceleratorResource& entry : entries) {
        const bool virtualKey = (entry.flags & FVIRTKEY) != 0;
        if (keyDown && virtualKey && entry.key == message.wParam &&
            ModifiersMatch(entry.flags, inputState, altHeld)) {
            return entry.command;
        }
        if (character && !virtualKey && entry.key == message.wParam &&
            ((entry.flags & FALT) != 0) == (message.message == WM_SYSCHAR)) {
            return entry.command;
        }
    }
    return -1;
}

} // namespace platform

int TranslateAcceleratorA(HWND window, HACCEL table, MSG* message) {
    if (table == nullptr || message == nullptr || !IsWindow(window)) {
        return 0;
    }
    const int command = platform::MatchAccelerator(table->entries, *message,
                                                   platform::TheMessageQueue().inputState);
    if (command < 0) {
        return 0;
    }
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(WORD(command), 1), 0);
    return 1;
}

BOOL TranslateMessage(const MSG* message) {
    if (message == nullptr) {
        return FALSE;
    }
    const UINT kind = message->message;
    if (kind == WM_KEYUP || kind == WM_SYSKEYUP) {
        return TRUE;
    }
    if (kind != WM_KEYDOWN && kind != WM_SYSKEYDOWN) {
        return FALSE;
    }
    const uint32_t character = platform::TheMessageQueue().keyCharacter[message->wParam & 0xFF];
    if (character != 0) {
        // The narrow character set is Latin-1; anything beyond it types a question mark.
        const WPARAM narrow = character <= 0xFF ? WPARAM(character) : WPARAM('?');
        PostMessageA(message->hwnd, kind == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, narrow,
                     message->lParam);
    }
    return TRUE;
}

int16_t GetKeyState(int virtualKey) {
    const platform::MessageQueue& queue = platform::TheMessageQueue();
    bool held = false;
    switch (virtualKey) {
    case 0x01:
        held = (queue.inputState & platform::kLeftButtonHeld) != 0;
        break;
    case 0x02:
        held = (queue.inputState & platform::kRightButtonHeld) != 0;
        break;
    case 0x04:
        held = (queue.inputState & platform::kMiddleButtonHeld) != 0;
        break;
    case int(VK_SHIFT):
        held = (queue.inputState & platform::kShiftHeld) != 0;
        break;
    case int(VK_CONTROL):
        held = (queue.inputState & platform::kControlHeld) != 0;
        break;
    case int(VK_MENU):
        held = (queue.inputState & platform::kAltHeld) != 0;
        break;
    default:
        held = virtualKey >= 0 && virtualKey < 256 && queue.keyDown[virtualKey];
        break;
    }
    return held ? int16_t(-32768) : int16_t(0);
}
