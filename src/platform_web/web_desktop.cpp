// The seam of platform/desktop_backend.h on a page. Its events arrive as JavaScript callbacks
// only while the program rests (Asyncify: a presentation waits for the next animation frame,
// a wait for a message sleeps), so each callback only queues its record and returns.
#include "platform_web/web_desktop.h"

#include "platform/desktop_backend.h"
#include "platform/desktop_input.h"
#include "platform/help_documents.h"
#include "platform/message_queue.h"
#include "platform/module.h"
#include "platform/platform_setup.h"
#include "platform/window_records.h"
#include "platform_web/web_input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";
// A wait for a message looks this often whether an event has come.
constexpr int kWaitStepMs = 10;
// A loop that never presents still hands the browser its events this often.
constexpr double kLongestTurnMs = 100;

struct PageDesktop {
    HWND frame = nullptr;
    std::vector<HWND> shown;
    HWND focus = nullptr;
    std::vector<HWND> dialogsUp;
    std::map<HWND, RECT> sizes;   // dialogs' and controls' client areas in pixels
    std::map<HWND, POINT> placed; // dialogs moved by the program, their corner on the page
    std::vector<uint32_t> picture;
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::vector<uint8_t> rgba;
    uint64_t presentations = 0;
    bool pacing = true;
    int boxesUp = 0;
    uint64_t events = 0; // input queued so far, so that a wait knows when one has come
    double lastTurn = 0;
    HeldInput held;
    POINT cursor{};
    bool overCanvas = false;
};

PageDesktop& Page() {
    static PageDesktop page;
    return page;
}

int Id(HWND window) {
    return static_cast<int>(reinterpret_cast<uintptr_t>(window));
}

EM_JS(void, JsProgramStarted, (), { quarvelinPage.programStarted(); });
EM_JS(void, JsPresentPicture,
      (const uint8_t* rgba, int width, int height, int destX, int destY, int destWidth,
       int destHeight),
      {
          quarvelinPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                                [ destX, destY, destWidth, destHeight ]);
      });
EM_ASYNC_JS(void, JsNextFrame, (), {
    await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
});
EM_JS(int, JsCanvasWidth, (), { return quarvelinPage.canvas.clientWidth; });
EM_JS(int, JsCanvasHeight, (), { return quarvelinPage.canvas.clientHeight; });
EM_JS(int, JsCanvasLeft, (),
      { return Math.round(quarvelinPage.canvas.getBoundingClientRect().left); });
EM_JS(int, JsCanvasTop, (),
      { return Math.round(quarvelinPage.canvas.getBoundingClientRect().top); });
EM_JS(int, JsScreenWidth, (), { return window.innerWidth; });
EM_JS(int, JsScreenHeight, (), { return window.innerHeight; });
EM_JS(void, JsFullScreen, (int on), { quarvelinPage.fullScreen(Boolean(on)); });
EM_JS(void, JsMakeDialog, (int handle, const char* caption, int width, int height, int fontPx),
      { quarvelinPage.desktop.makeDialog(handle, UTF8ToString(caption), width, height, fontPx); });
EM_JS(void, JsAddControl,
      (int dialog, int handle, int kind, int id, const char* text, int x, int y, int width,
       int height),
      {
          quarvelinPage.desktop.addControl(dialog, handle, kind, id, UTF8ToString(text), x, y,
                                           width, height);
      });
EM_JS(void, JsControlIcon, (int handle, const uint32_t* pixels, int width, int height), {
    quarvelinPage.desktop.controlIcon(
        handle, HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width, height);
});
EM_JS(void, JsShowWindow, (int handle, int on),
      { quarvelinPage.desktop.show(handle, Boolean(on)); });
EM_JS(void, JsSetText, (int handle, const char* text),
      { quarvelinPage.desktop.setText(handle, UTF8ToString(text)); });
EM_JS(void, JsFocus, (int handle), { quarvelinPage.desktop.focus(handle); });
EM_JS(void, JsPlaceWindow, (int handle, int x, int y),
      { quarvelinPage.desktop.place(handle, x, y); });
EM_JS(void, JsControlFont, (int handle, int px, int weight, int italic),
      { quarvelinPage.desktop.font(handle, px, weight, Boolean(italic)); });
EM_JS(void, JsForget, (int handle), { quarvelinPage.desktop.forget(handle); });
EM_ASYNC_JS(int, JsMessageBox, (const char* text, const char* caption, int buttons, int icon), {
    return await quarvelinPage.desktop.messageBox(UTF8ToString(text), UTF8ToString(caption),
                                                  buttons, icon);
});
EM_JS(void, JsOpenHelp, (const char* url), { quarvelinPage.openHelp(UTF8ToString(url)); });
EM_JS(void, JsCloseHelp, (), { quarvelinPage.closeHelp(); });

bool IsShownHere(HWND window) {
    const auto& shown = Page().shown;
    return std::find(shown.begin(), shown.end(), window) != shown.end();
}

void NoteTurn() {
    Page().lastTurn = emscripten_get_now();
}

void PumpEvents(bool wait) {
    PageDesktop& page = Page();
    if (wait) {
        const uint64_t seen = page.events;
        while (page.events == seen)
            emscripten_sleep(kWaitStepMs);
        NoteTurn();
    } else if (emscripten_get_now() - page.lastTurn > kLongestTurnMs) {
        emscripten_sleep(0);
        NoteTurn();
    }
}

void Rest(DWORD milliseconds) {
    emscripten_sleep(milliseconds);
    NoteTurn();
}

bool MenuOpen() {
    return false; // no menu bar: the menus' commands come through the accelerators
}

void MakeFrame(HWND frame, const FrameRequest&) {
    Page().frame = frame;
    JsProgramStarted();
}

// The page's dialog font: the desktop's system font's proportions at the page's size.
DialogBaseUnits BaseUnits(const char*, int pointSize) {
    const int px = pointSize > 0 ? pointSize * 4 / 3 : 16;
    return DialogBaseUnits{std::max(1, px / 2), px};
}

// In pixels as MapDialogRect gives them, so that the program and the page agree.
RECT Scaled(const Window& dialog, int x, int y, int width, int height) {
    return DialogRectToPixels(dialog.baseUnits, RECT{x, y, x + width, y + height});
}

const IconImageResource* LargestIcon(HINSTANCE instance, const char* name, int side) {
    const IconResource* icon = FindIconResource(instance, name);
    const IconImageResource* best = nullptr;
    for (const IconImageResource& image :
         icon != nullptr ? icon->images : std::span<const IconImageResource>()) {
        if (image.width <= side && (best == nullptr || image.width > best->width) &&
            image.pixels.size() >= size_t(image.width) * size_t(image.height))
            best = &image;
    }
    return best;
}

void MakePageDialog(HWND dialog, const DialogResource& resource, const HWND* controls,
                    HINSTANCE instance) {
    Window* record = LiveWindow(dialog);
    if (record == nullptr)
        return;
    const RECT size = Scaled(*record, 0, 0, resource.width, resource.height);
    Page().sizes[dialog] = size;
    JsMakeDialog(Id(dialog), resource.caption != nullptr ? resource.caption : "", size.right,
                 size.bottom, record->baseUnits.charHeight * 3 / 4);
    for (size_t i = 0; i < resource.controls.size(); ++i) {
        const DialogControlResource& control = resource.controls[i];
        const RECT at = Scaled(*record, control.x, control.y, control.width, control.height);
        Page().sizes[controls[i]] = RECT{0, 0, at.right - at.left, at.bottom - at.top};
        const bool icon = control.kind == DialogControlKind::Icon;
        JsAddControl(Id(dialog), Id(controls[i]), static_cast<int>(control.kind), control.id,
                     icon || control.text == nullptr ? "" : control.text, at.left, at.top,
                     at.right - at.left, at.bottom - at.top);
        if (icon && control.text != nullptr) {
            if (const IconImageResource* image = LargestIcon(instance, control.text, 32))
                JsControlIcon(Id(controls[i]), image->pixels.data(), image->width, image->height);
        }
    }
}

void ShowText(HWND window, const std::string& text) {
    if (window != Page().frame)
        JsSetText(Id(window), text.c_str());
}

bool Show(HWND window, int showCommand) {
    PageDesktop& page = Page();
    const bool was = IsShownHere(window);
    const bool on = showCommand != SW_HIDE;
    std::erase(page.shown, window);
    if (on)
        page.shown.push_back(window);
    const Window* record = LiveWindow(window);
    if (record != nullptr && record->kind == WindowKind::Dialog) {
        std::erase(page.dialogsUp, window);
        if (on)
            page.dialogsUp.push_back(window);
        JsShowWindow(Id(window), on ? 1 : 0);
    }
    return was;
}

bool IsShown(HWND window) {
    return IsShownHere(window);
}

bool IsMinimised(HWND) {
    return false;
}

RECT ClientRect(HWND window) {
    if (window == Page().frame)
        return RECT{0, 0, JsCanvasWidth(), JsCanvasHeight()};
    const auto found = Page().sizes.find(window);
    return found != Page().sizes.end() ? found->second : RECT{};
}

RECT WindowRect(HWND window) {
    if (window == Page().frame)
        return CanvasOnScreen();
    // A dialog lies in the middle of the page until the program places it.
    const RECT client = ClientRect(window);
    const auto placed = Page().placed.find(window);
    const int x =
        placed != Page().placed.end() ? placed->second.x : (JsScreenWidth() - client.right) / 2;
    const int y =
        placed != Page().placed.end() ? placed->second.y : (JsScreenHeight() - client.bottom) / 2;
    return RECT{x, y, x + client.right, y + client.bottom};
}

// The canvas has the size the page gives it; a dialog goes where the program puts it (the
// About box centres itself over the canvas, as over the desktop's window), at its own size.
void Place(HWND window, int x, int y, int, int, UINT flags) {
    const Window* record = LiveWindow(window);
    if (record == nullptr || record->kind != WindowKind::Dialog || (flags & SWP_NOMOVE) != 0)
        return;
    Page().placed[window] = POINT{x, y};
    JsPlaceWindow(Id(window), x, y);
}

void ApplyFullScreen(HWND frame) {
    const Window* record = LiveWindow(frame);
    if (record != nullptr && frame == Page().frame)
        JsFullScreen(record->fullScreen ? 1 : 0);
}

HWND FocusedWindow() {
    HWND focus = Page().focus;
    return LiveWindow(focus) != nullptr ? focus : Page().frame;
}

void Focus(HWND window) {
    Page().focus = window;
    const Window* record = LiveWindow(window);
    if (record != nullptr && record->kind == WindowKind::Control)
        JsFocus(Id(window));
}

void ApplyControlFont(HWND control, bool) {
    const Window* record = LiveWindow(control);
    if (record == nullptr)
        return;
    const FontRecord* font = LiveFont(record->font);
    const Window* dialog = record->owner;
    const int dialogPx = dialog != nullptr ? dialog->baseUnits.charHeight * 3 / 4 : 12;
    if (font == nullptr) {
        JsControlFont(Id(control), dialogPx, FW_NORMAL, 0);
        return;
    }
    // A negative height is the characters' own, a positive one the cell's.
    const int px = font->height < 0   ? -font->height
                   : font->height > 0 ? font->height * 3 / 4
                                      : dialogPx;
    JsControlFont(Id(control), px, font->weight, font->italic ? 1 : 0);
}

void Forget(HWND window) {
    PageDesktop& page = Page();
    std::erase(page.shown, window);
    std::erase(page.dialogsUp, window);
    page.sizes.erase(window);
    page.placed.erase(window);
    if (page.focus == window)
        page.focus = nullptr;
    if (page.frame == window) {
        page.frame = nullptr;
        return;
    }
    JsForget(Id(window));
}

uint32_t* PictureBuffer(HWND, int width, int height) {
    PageDesktop& page = Page();
    page.pictureWidth = width;
    page.pictureHeight = height;
    page.picture.resize(size_t(width) * size_t(height)); // the conversion fills all of it
    return page.picture.data();
}

// The canvas holds the picture at its own size and the page lays it over the destination the
// program stretched it to (in full screen, a whole multiple centred on black); a stretch that
// does not cover the client area's middle is one of the black bands around the picture, which
// the page's letterbox draws already.
bool PresentPicture(HWND frame, int destX, int destY, int destWidth, int destHeight) {
    PageDesktop& page = Page();
    if (frame != page.frame)
        return false;
    const RECT client = ClientRect(frame);
    const int middleX = client.right / 2;
    const int middleY = client.bottom / 2;
    if (middleX < destX || middleX >= destX + destWidth || middleY < destY ||
        middleY >= destY + destHeight)
        return true;
    page.rgba.resize(page.picture.size() * 4);
    uint8_t* out = page.rgba.data();
    for (const uint32_t pixel : page.picture) {
        *out++ = uint8_t(pixel >> 16);
        *out++ = uint8_t(pixel >> 8);
        *out++ = uint8_t(pixel);
        *out++ = 255;
    }
    JsPresentPicture(page.rgba.data(), page.pictureWidth, page.pictureHeight, destX, destY,
                     destWidth, destHeight);
    ++page.presentations;
    if (page.pacing) {
        JsNextFrame();
        NoteTurn();
    }
    return true;
}

int ShowMessage(HWND, const char* text, const char* caption, UINT type,
                const std::function<int()>& answer) {
    if (answer)
        return answer();
    PageDesktop& page = Page();
    ++page.boxesUp;
    const int result = JsMessageBox(text != nullptr ? text : "", caption != nullptr ? caption : "",
                                    int(type & 0x0F), int(type & 0xF0));
    --page.boxesUp;
    NoteTurn();
    return result;
}

// A document in the module's "/help" lies in "help/" beside the page, in the browser's own
// window for it; the index is its contents page, where the browser's find searches.
std::string PageAddress(const HelpDocument& document, const std::string& page) {
    std::string folder = document.directory;
    while (!folder.empty() && folder.front() == '/')
        folder.erase(0, 1);
    return folder + "/" + page;
}

void ShowHelpPage(const HelpDocument& document, const std::string& page, HWND) {
    JsOpenHelp(PageAddress(document, page).c_str());
}

void ShowHelpIndex(const HelpDocument& document, const std::string&, HWND) {
    JsOpenHelp(PageAddress(document, document.contentsPage).c_str());
}

void CloseHelp() {
    JsCloseHelp();
}

// Input --------------------------------------------------------------------------------------

HeldInput HeldOf(bool shift, bool control, bool alt, unsigned short buttons) {
    HeldInput held;
    held.shift = shift;
    held.control = control;
    held.alt = alt;
    held.leftButton = (buttons & 1) != 0;
    held.rightButton = (buttons & 2) != 0;
    held.middleButton = (buttons & 4) != 0;
    return held;
}

void PostToDialog(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), 0);
    ++Page().events;
}

// The keys a browser would otherwise take for itself: the program's command keys (help,
// the overlay, reload, the menu key, full screen, the picture) and its menu keys with Alt.
bool KeepFromBrowser(const EmscriptenKeyboardEvent& event, UINT virtualKey) {
    return (virtualKey >= VK_F1 && virtualKey <= VK_F12) || (event.altKey && !event.ctrlKey);
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    PageDesktop& page = Page();
    if (page.frame == nullptr || page.boxesUp > 0)
        return EM_FALSE;
    const bool pressed = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const UINT virtualKey = VirtualKeyOfBrowserKey(event->key, event->code);
    // A dialog over the canvas is modal: Escape cancels it and Enter takes its default.
    if (!page.dialogsUp.empty()) {
        if (pressed && virtualKey == VK_ESCAPE)
            PostToDialog(page.dialogsUp.back(), IDCANCEL);
        else if (pressed && virtualKey == VK_RETURN)
            PostToDialog(page.dialogsUp.back(), IDOK);
        return pressed && (virtualKey == VK_ESCAPE || virtualKey == VK_RETURN) ? EM_TRUE : EM_FALSE;
    }
    page.held = HeldOf(event->shiftKey, event->ctrlKey, event->altKey,
                       (page.held.leftButton ? 1 : 0) | (page.held.rightButton ? 2 : 0) |
                           (page.held.middleButton ? 4 : 0));
    DesktopKeyEvent key;
    key.virtualKey = virtualKey;
    key.pressed = pressed;
    key.autoRepeat = event->repeat;
    key.held = page.held;
    key.character = pressed ? CharacterOfBrowserKey(event->key) : 0;
    key.cursor = page.cursor;
    QueueDesktopKey(TheMessageQueue(), page.frame, key);
    ++page.events;
    return KeepFromBrowser(*event, virtualKey) ? EM_TRUE : EM_FALSE;
}

MouseButton ButtonOf(unsigned short button) {
    switch (button) {
    case 0:
        return MouseButton::Left;
    case 1:
        return MouseButton::Middle;
    case 2:
        return MouseButton::Right;
    default:
        return MouseButton::Other;
    }
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    PageDesktop& page = Page();
    page.cursor = POINT{int(event->clientX), int(event->clientY)};
    page.overCanvas = type != EMSCRIPTEN_EVENT_MOUSELEAVE;
    page.held = HeldOf(event->shiftKey, event->ctrlKey, event->altKey, event->buttons);
    if (page.frame == nullptr || PageModalUp() || type == EMSCRIPTEN_EVENT_MOUSELEAVE)
        return EM_FALSE;
    DesktopMouseEvent mouse;
    mouse.action = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? MouseAction::Press
                   : type == EMSCRIPTEN_EVENT_MOUSEUP ? MouseAction::Release
                                                      : MouseAction::Move;
    mouse.button = mouse.action == MouseAction::Move ? MouseButton::None : ButtonOf(event->button);
    mouse.x = double(event->targetX);
    mouse.y = double(event->targetY);
    mouse.clientWidth = JsCanvasWidth();
    mouse.clientHeight = JsCanvasHeight();
    mouse.held = page.held;
    mouse.cursor = page.cursor;
    QueueDesktopMouse(TheMessageQueue(), page.frame, mouse);
    ++page.events;
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

// Leaving full screen by the browser's own means (its Escape) leaves the record's too.
EM_BOOL OnFullScreenChange(int, const EmscriptenFullscreenChangeEvent* event, void*) {
    HWND frame = Page().frame;
    if (!event->isFullscreen && IsFullScreen(frame))
        SetFullScreen(frame, FALSE);
    ++Page().events;
    return EM_FALSE;
}

} // namespace

HWND PageFrame() {
    return LiveWindow(Page().frame) != nullptr ? Page().frame : nullptr;
}

bool PageModalUp() {
    return !Page().dialogsUp.empty() || Page().boxesUp > 0;
}

RECT CanvasOnScreen() {
    const int left = JsCanvasLeft();
    const int top = JsCanvasTop();
    return RECT{left, top, left + JsCanvasWidth(), top + JsCanvasHeight()};
}

POINT LastCursor() {
    return Page().cursor;
}

bool CursorOverCanvas() {
    return Page().overCanvas;
}

} // namespace platform

// A dialog's button, clicked on the page.
extern "C" EMSCRIPTEN_KEEPALIVE void PageControlClicked(int dialog, int id) {
    HWND handle = reinterpret_cast<HWND>(static_cast<uintptr_t>(dialog));
    if (platform::LiveWindow(handle) != nullptr)
        platform::PostToDialog(handle, id);
}

HINSTANCE StartPlatform(int&, char**) {
    static bool started = false;
    if (!started) {
        started = true;
        platform::DesktopBackend backend;
        backend.pumpEvents = platform::PumpEvents;
        backend.rest = platform::Rest;
        backend.menuOpen = platform::MenuOpen;
        backend.makeFrame = platform::MakeFrame;
        backend.dialogBaseUnits = platform::BaseUnits;
        backend.makeDialog = platform::MakePageDialog;
        backend.showText = platform::ShowText;
        backend.show = platform::Show;
        backend.isShown = platform::IsShown;
        backend.isMinimised = platform::IsMinimised;
        backend.clientRect = platform::ClientRect;
        backend.windowRect = platform::WindowRect;
        backend.place = platform::Place;
        backend.applyFullScreen = platform::ApplyFullScreen;
        backend.focusedWindow = platform::FocusedWindow;
        backend.focus = platform::Focus;
        backend.applyControlFont = platform::ApplyControlFont;
        backend.forget = platform::Forget;
        backend.pictureBuffer = platform::PictureBuffer;
        backend.presentPicture = platform::PresentPicture;
        backend.showMessage = platform::ShowMessage;
        backend.showHelpPage = platform::ShowHelpPage;
        backend.showHelpIndex = platform::ShowHelpIndex;
        backend.closeHelp = platform::CloseHelp;
        platform::SetDesktopBackend(backend);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                        platform::OnKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                      platform::OnKey);
        emscripten_set_mousemove_callback(platform::kCanvas, nullptr, EM_FALSE, platform::OnMouse);
        emscripten_set_mousedown_callback(platform::kCanvas, nullptr, EM_FALSE, platform::OnMouse);
        emscripten_set_mouseup_callback(platform::kCanvas, nullptr, EM_FALSE, platform::OnMouse);
        emscripten_set_mouseleave_callback(platform::kCanvas, nullptr, EM_FALSE, platform::OnMouse);
        emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr,
                                                 EM_FALSE, platform::OnFullScreenChange);
    }
    return &platform::TheModule();
}

// A page always has its canvas.
std::string NoDisplayMessage() {
    return std::string();
}

void ResetPlatformState() {
    platform::CloseHelp();
    platform::DestroyAllWindows();
    platform::ClearQueue(platform::TheMessageQueue());
    SetDialogShownHook(nullptr);
    SetMessageBoxHook(nullptr);
    SetHelpShownHook(nullptr);
}

void SetFramePacing(bool enabled) {
    platform::Page().pacing = enabled;
}

bool ReadPresentedFrame(HWND window, PresentedFrame* frame) {
    const platform::PageDesktop& page = platform::Page();
    if (frame == nullptr || window != page.frame || page.presentations == 0)
        return false;
    frame->width = page.pictureWidth;
    frame->height = page.pictureHeight;
    frame->pixels = page.picture;
    return true;
}

uint64_t PresentationCount(HWND window) {
    return window == platform::Page().frame ? platform::Page().presentations : 0;
}

// The page's screen is its viewport, at the web's 96 pixels to the inch.
int GetDeviceCaps(HDC handle, int index) {
    if (platform::LiveDeviceContext(handle) == nullptr)
        return 0;
    switch (index) {
    case HORZRES:
        return platform::JsScreenWidth();
    case VERTRES:
        return platform::JsScreenHeight();
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    default:
        return 0;
    }
}
