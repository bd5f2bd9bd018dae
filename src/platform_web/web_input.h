// The browser's key names as our virtual keys, as qt_input.cpp maps Qt's. Plain C++: the
// events' other fields are read where they arrive (web_desktop.cpp).
#pragma once

#include "platform/windows_api.h"

#include <cstdint>

namespace platform {

// key is KeyboardEvent.key (the layout's character or the key's name), code is
// KeyboardEvent.code (where the key lies, which tells the keypad's keys apart).
// VK_UNKNOWN_KEY for a key the table lacks.
UINT VirtualKeyOfBrowserKey(const char* key, const char* code);
// The character the key types: the one character key names, and the control characters of
// Enter, Tab, Backspace and Escape; 0 for none.
uint32_t CharacterOfBrowserKey(const char* key);

} // namespace platform
