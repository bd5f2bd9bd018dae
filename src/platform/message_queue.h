// The message queue: messages the program posts and input queued from the desktop, kept
// apart because posted messages are taken first. Input is merged the way a desktop merges it
// for a program that falls behind: consecutive mouse moves leave only the latest, and pending
// auto-repeats of one key become one message with a repeat count. No Qt in here.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/windows_api.h"

namespace platform {

// Modifier keys and mouse buttons held when a message was queued.
enum InputStateBits : uint8_t {
    kShiftHeld = 1,
    kControlHeld = 2,
    kAltHeld = 4,
    kLeftButtonHeld = 8,
    kRightButtonHeld = 16,
    kMiddleButtonHeld = 32,
};

struct QueuedMessage {
    MSG msg;
    uint8_t inputState = 0;
    uint32_t character = 0; // key-down messages: the character the key types, 0 for none
};

// window null takes messages for any window; first and last both 0 take every message.
struct MessageFilter {
    HWND window = nullptr;
    UINT first = 0;
    UINT last = 0;
};

struct MessageQueue {
    std::deque<QueuedMessage> posted;
    std::deque<QueuedMessage> input;
    bool quitPending = false;
    int quitCode = 0;
    // The state as of the last input message taken, as GetKeyState and TranslateMessage see it.
    uint8_t inputState = 0;
    bool keyDown[256] = {};
    uint32_t keyCharacter[256] = {};
};

// The one queue of the program's one thread.
MessageQueue& TheMessageQueue();

void QueuePosted(MessageQueue& queue, const MSG& msg);
void QueueInput(MessageQueue& queue, const QueuedMessage& message);
void QueueQuit(MessageQueue& queue, int exitCode);
bool MessagePasses(const MessageFilter& filter, HWND window, UINT message);
// The first message passing the filter: posted messages, then WM_QUIT once posted messages
// for the filter are gone, then input. With remove false the message stays queued.
bool TakeQueuedMessage(MessageQueue& queue, const MessageFilter& filter, bool remove, MSG* msg);
bool HasQueuedMessage(const MessageQueue& queue, const MessageFilter& filter);
void DiscardMessagesFor(MessageQueue& queue, HWND window);
void ClearQueue(MessageQueue& queue);

} // namespace platform
