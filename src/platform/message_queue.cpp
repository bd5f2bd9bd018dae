// Queueing, merging and taking messages; the backend fills in times and cursor positions.
#include "platform/message_queue.h"

#include <algorithm>

namespace platform {
namespace {

bool IsKeyDown(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}
bool IsKeyUp(UINT message) {
    return message == WM_KEYUP || message == WM_SYSKEYUP;
}

bool IsAutoRepeat(const MSG& msg) {
    return IsKeyDown(msg.message) && (msg.lParam & kKeyWasDownBit);
}

// A pending repeat of the same key absorbs the new one; the count saturates at its 16 bits.
bool MergeRepeat(QueuedMessage& pending, const QueuedMessage& repeat) {
    if (!IsAutoRepeat(pending.msg) || pending.msg.message != repeat.msg.message ||
        pending.msg.hwnd != repeat.msg.hwnd || pending.msg.wParam != repeat.msg.wParam) {
        return false;
    }
    const uint32_t count = std::min<uint32_t>(uint32_t{LOWORD(pending.msg.lParam)} +
                                                  std::max<uint32_t>(LOWORD(repeat.msg.lParam), 1),
                                              0xFFFF);
    pending.msg.lParam = (pending.msg.lParam & ~LPARAM{0xFFFF}) | LPARAM(count);
    pending.msg.time = repeat.msg.time;
    return true;
}

void NoteTakenInput(MessageQueue& queue, const QueuedMessage& taken) {
    queue.inputState = taken.inputState;
    const UINT key = UINT(taken.msg.wParam & 0xFF);
    if (IsKeyDown(taken.msg.message)) {
        queue.keyDown[key] = true;
        queue.keyCharacter[key] = taken.character;
    } else if (IsKeyUp(taken.msg.message)) {
        queue.keyDown[key] = false;
    }
}

const QueuedMessage* FindFirst(const std::deque<QueuedMessage>& messages,
                               const MessageFilter& filter, size_t* index) {
    for (size_t i = 0; i < messages.size(); ++i) {
        if (MessagePasses(filter, messages[i].msg.hwnd, messages[i].msg.message)) {
            *index = i;
            return &messages[i];
        }
    }
    return nullptr;
}

} // namespace

MessageQueue& TheMessageQueue() {
    static MessageQueue queue;
    return queue;
}

void QueuePosted(MessageQueue& queue, const MSG& msg) {
    queue.posted.push_back({msg, 0, 0});
}

void QueueInput(MessageQueue& queue, const QueuedMessage& message) {
    if (!queue.input.empty()) {
        QueuedMessage& last = queue.input.back();
        if (message.msg.message == WM_MOUSEMOVE && last.msg.message == WM_MOUSEMOVE &&
            last.msg.hwnd == message.msg.hwnd) {
            last = message;
            return;
        }
        if (IsAutoRepeat(message.msg) && MergeRepeat(last, message)) {
            return;
        }
    }
    queue.input.push_back(message);
}

void QueueQuit(MessageQueue& queue, int exitCode) {
    queue.quitPending = true;
    queue.quitCode = exitCode;
}

bool MessagePasses(const MessageFilter& filter, HWND window, UINT message) {
    if (filter.window != nullptr && window != filter.window) {
        return false;
    }
    if (filter.first == 0 && filter.last == 0) {
        return true;
    }
    return message >= filter.first && message <= filter.last;
}

bool TakeQueuedMessage(MessageQueue& queue, const MessageFilter& filter, bool remove, MSG* msg) {
    size_t index = 0;
    if (const QueuedMessage* found = FindFirst(queue.posted, filter, &index)) {
        *msg = found->msg;
        if (remove) {
            queue.posted.erase(queue.posted.begin() + std::ptrdiff_t(index));
        }
        return true;
    }
    if (queue.quitPending) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = WPARAM(queue.quitCode);
        if (remove) {
            queue.quitPending = false;
        }
        return true;
    }
    if (const QueuedMessage* found = FindFirst(queue.input, filter, &index)) {
        *msg = found->msg;
        if (remove) {
            NoteTakenInput(queue, *found);
            queue.input.erase(queue.input.begin() + std::ptrdiff_t(index));
        }
        return true;
    }
    return false;
}

bool HasQueuedMessage(const MessageQueue& queue, const MessageFilter& filter) {
    size_t index = 0;
    return queue.quitPending || FindFirst(queue.posted, filter, &index) != nullptr ||
           FindFirst(queue.input, filter, &index) != nullptr;
}

void DiscardMessagesFor(MessageQueue& queue, HWND window) {
    const auto forWindow = [window](const QueuedMessage& m) { return m.msg.hwnd == window; };
    std::erase_if(queue.posted, forWindow);
    std::erase_if(queue.input, forWindow);
}

void ClearQueue(MessageQueue& queue) {
    queue = MessageQueue{};
}

} // namespace platform
