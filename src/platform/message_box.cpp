// MessageBoxA: the box's texts as the call gives them, its owner while that is a live window,
// and the hook that answers in place of a user; the back end builds and shows the box.
#include "platform/desktop_backend.h"
#include "platform/platform_setup.h"

namespace {

using MessageBoxHook = std::function<int(HWND, const char*, const char*, UINT)>;

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

} // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    const platform::DesktopBackend* backend = platform::CurrentDesktopBackend();
    if (backend == nullptr) {
        return 0;
    }
    std::function<int()> answer;
    if (const MessageBoxHook& hook = Hook()) {
        answer = [&] { return hook(owner, text, caption, type); };
    }
    return backend->showMessage(IsWindow(owner) ? owner : nullptr, text != nullptr ? text : "",
                                caption != nullptr ? caption : "Error", type, answer);
}

void SetMessageBoxHook(
    std::function<int(HWND owner, const char* text, const char* caption, UINT type)> hook) {
    Hook() = std::move(hook);
}
