#include "fake_desktop.h"

#include "platform/message_queue.h"
#include "platform/window_records.h"

namespace platform {
namespace {

std::vector<uint32_t>& PictureRoom() {
    static std::vector<uint32_t> room;
    return room;
}

DesktopBackend FakeTable() {
    DesktopBackend table;
    table.pumpEvents = [](bool) {};
    table.rest = [](DWORD milliseconds) { LogCall("rest", nullptr, int(milliseconds)); };
    table.menuOpen = [] { return false; };
    table.makeFrame = [](HWND frame, const FrameRequest& request) {
        LogCall("makeFrame", frame);
        Fake().frame = request;
        Fake().frameTitle = request.title;
    };
    table.dialogBaseUnits = [](const char* face, int pointSize) {
        Fake().dialogFace = face != nullptr ? face : "";
        Fake().dialogPointSize = pointSize;
        return Fake().units;
    };
    table.makeDialog = [](HWND dialog, const DialogResource& resource, const HWND* controls,
                          HINSTANCE) {
        LogCall("makeDialog", dialog);
        Fake().dialogControls.assign(controls, controls + resource.controls.size());
    };
    table.showText = [](HWND window, const std::string&) { LogCall("showText", window); };
    table.show = [](HWND window, int command) {
        LogCall("show", window, command);
        const bool wasShown = Fake().shown.count(window) != 0;
        Fake().minimised.erase(window);
        if (command == SW_HIDE) {
            Fake().shown.erase(window);
            return wasShown;
        }
        Fake().shown.insert(window);
        if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED ||
            command == SW_SHOWMINNOACTIVE) {
            Fake().minimised.insert(window);
        }
        return wasShown;
    };
    table.isShown = [](HWND window) { return Fake().shown.count(window) != 0; };
    table.isMinimised = [](HWND window) { return Fake().minimised.count(window) != 0; };
    table.clientRect = [](HWND window) {
        LogCall("clientRect", window);
        return Fake().client;
    };
    table.windowRect = [](HWND window) {
        LogCall("windowRect", window);
        return RECT{10, 20, 30, 40};
    };
    table.place = [](HWND window, int, int, int, int, UINT) { LogCall("place", window); };
    table.applyFullScreen = [](HWND frame) { LogCall("applyFullScreen", frame); };
    table.focusedWindow = [] { return Fake().focused; };
    table.focus = [](HWND window) {
        LogCall("focus", window);
        Fake().focused = window;
    };
    table.applyControlFont = [](HWND control, bool redraw) {
        LogCall("applyControlFont", control, redraw ? 1 : 0);
    };
    table.forget = [](HWND window) { LogCall("forget", window); };
    table.pictureBuffer = [](HWND frame, int width, int height) {
        LogCall("pictureBuffer", frame);
        PictureRoom().assign(size_t(width) * size_t(height), 0);
        return PictureRoom().data();
    };
    table.presentPicture = [](HWND frame, int, int, int, int) {
        LogCall("presentPicture", frame);
        return true;
    };
    table.showMessage = [](HWND owner, const char*, const char*, UINT,
                           const std::function<int()>&) {
        LogCall("showMessage", owner);
        return IDOK;
    };
    table.showHelpPage = [](const HelpDocument&, const std::string&, HWND) {};
    table.showHelpIndex = [](const HelpDocument&, const std::string&, HWND) {};
    table.closeHelp = [] {};
    return table;
}

} // namespace

FakeDesktop& Fake() {
    static FakeDesktop fake;
    return fake;
}

void ResetFakeDesktop() {
    static const bool installed = [] {
        SetDesktopBackend(FakeTable());
        return true;
    }();
    (void)installed;
    DestroyAllWindows();
    ClearQueue(TheMessageQueue());
    Fake() = FakeDesktop{};
}

std::vector<std::string> CallsFor(HWND window) {
    std::vector<std::string> calls;
    for (const FakeCall& call : Fake().calls) {
        if (call.window == window) {
            calls.push_back(call.what);
        }
    }
    return calls;
}

void LogCall(const std::string& what, HWND window, int value) {
    Fake().calls.push_back(FakeCall{what, window, value});
}

} // namespace platform
