// The canvas holds the 320 x 224 picture itself; the page scales it by whole pixels. The mouse
// is read in the canvas's CSS pixels, which are the client area the camera's offset is taken
// in, on the page and in full screen alike.
#include "platform_web/web_host.h"
#include "shell/screen_state.h"
#include "world/world_state.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstring>
#include <deque>

#include "shell/app_state.h"
#include "shell/frame_tick.h"
#include "shell/input_state.h"
#include "shell/shell_host.h"

namespace {

constexpr const char* kCanvas = "#canvas";
// The browser runs its events between two looks at the button.
constexpr int kIdleWaitMs = 10;

uint8_t gRgba[int32_t{kScreenWidth} * kScreenHeight * 4];

// The left button's changes not yet seen by a wait for a click. A press and its release may
// both come while the wait sleeps; it must see each, as a window's message queue hands it
// each.
std::deque<int16_t> gButtonChanges;

void SetLeftButton(int16_t down) {
    MainInput.leftButton = down;
    gButtonChanges.push_back(down);
}

EM_JS(void, JsPresent, (const uint8_t* rgba, int width, int height),
      { quarvelinPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
EM_JS(int, JsCanvasWidth, (), { return quarvelinPage.canvas.clientWidth; });
EM_JS(int, JsCanvasHeight, (), { return quarvelinPage.canvas.clientHeight; });
EM_JS(void, JsFinding, (const char* line), { quarvelinPage.finding(UTF8ToString(line)); });
EM_JS(void, JsProblem, (const char* text), { quarvelinPage.problem(UTF8ToString(text)); });
EM_JS(void, JsLoaded, (int errors, int warnings), { quarvelinPage.loaded(errors, warnings); });
EM_JS(void, JsEnded, (), { quarvelinPage.ended(); });
EM_JS(void, JsTicksDone, (int ticks, double ms), { quarvelinPage.ticksDone(ticks, ms); });

// Each 5-bit channel c becomes (c << 3) | (c >> 2), as in the desktop's PNG pictures.
uint8_t Expand(uint16_t colour, int shift) {
    const int c = (colour >> shift) & 31;
    return static_cast<uint8_t>((c << 3) | (c >> 2));
}

void ReadCanvasRect(Rect* clientRect) {
    RectSet(clientRect, 0, 0, static_cast<int16_t>(JsCanvasWidth()),
            static_cast<int16_t>(JsCanvasHeight()));
}

int Present() {
    PresentToCanvas();
    return 1;
}

bool PumpBrowserEvents() {
    if (gButtonChanges.empty())
        emscripten_sleep(kIdleWaitMs);
    if (!gButtonChanges.empty()) {
        MainInput.leftButton = gButtonChanges.front();
        gButtonChanges.pop_front();
    }
    return QuitRequested == 0;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void*) {
    MainInput.mouseX = static_cast<int16_t>(event->targetX);
    MainInput.mouseY = static_cast<int16_t>(event->targetY);
    return EM_FALSE;
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void*) {
    if (event->button == 0)
        SetLeftButton(1);
    else if (event->button == 2)
        QuitRequested = 1;
    return EM_TRUE;
}

// Read on the whole window, so that a release beside the canvas still lets go of the button.
EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* event, void*) {
    if (event->button == 0)
        SetLeftButton(0);
    return EM_FALSE;
}

// The keys that the desktop program takes for its own commands leave the camera where it is
// on the page too: help (F1, which the page opens beside it), the overlay (F3), reload (F5,
// here the browser's own), full screen (F11) and its end (Escape), the picture (F12), and
// the system keys: F10 and every key held with Alt, unless with Control as some layouts type
// characters.
bool ResetsCamera(const EmscriptenKeyboardEvent& event) {
    if (event.altKey && !event.ctrlKey)
        return false;
    static constexpr const char* kCommandKeys[] = {"F1", "F3", "F5", "F10", "F11", "F12", "Escape"};
    for (const char* key : kCommandKeys) {
        if (std::strcmp(event.key, key) == 0)
            return false;
    }
    return true;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    if (ResetsCamera(*event))
        PlaceCameraAtStart();
    return EM_FALSE;
}

} // namespace

void InstallWebHost() {
    ShellHost host;
    host.readClientRect = ReadCanvasRect;
    host.present = Present;
    host.pumpMessages = PumpBrowserEvents;
    SetShellHost(host);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, OnMouseMove);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, OnMouseDown);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouseUp);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKeyDown);
}

void ForgetButtonChanges() {
    gButtonChanges.clear();
}

void PresentToCanvas() {
    const Bitmap& screen = Screen().ScreenBitmap;
    const uint8_t* row = BitmapPixels(&screen);
    if (row == nullptr)
        return;
    uint8_t* out = gRgba;
    for (int y = 0; y < kScreenHeight; ++y, row += screen.rowBytes) {
        for (int x = 0; x < kScreenWidth; ++x, out += 4) {
            uint16_t colour = 0;
            std::memcpy(&colour, row + 2 * x, 2);
            out[0] = Expand(colour, 10);
            out[1] = Expand(colour, 5);
            out[2] = Expand(colour, 0);
            out[3] = 255;
        }
    }
    JsPresent(gRgba, kScreenWidth, kScreenHeight);
}

void PageAddFinding(const std::string& line) {
    JsFinding(line.c_str());
}

void PageShowProblem(const std::string& text) {
    JsProblem(text.c_str());
}

void PageLevelLoaded(int errors, int warnings) {
    JsLoaded(errors, warnings);
}

void PageRunEnded() {
    JsEnded();
}

void PageTicksDone(int ticks, double milliseconds) {
    JsTicksDone(ticks, milliseconds);
}
