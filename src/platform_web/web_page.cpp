// The canvas holds the 320 x 224 picture itself; the page scales it by whole pixels.
#include "platform_web/web_page.h"
#include "shell/screen_state.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "shell/screen.h"

namespace {

uint8_t gRgba[int32_t{kScreenWidth} * kScreenHeight * 4];
void (*gRestart)() = nullptr;

EM_JS(void, JsPresent, (const uint8_t* rgba, int width, int height),
      { quarvelinPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
EM_JS(void, JsFinding, (const char* line), { quarvelinPage.finding(UTF8ToString(line)); });
EM_JS(void, JsProblem, (const char* text), { quarvelinPage.problem(UTF8ToString(text)); });
EM_JS(void, JsLoaded, (int errors, int warnings), { quarvelinPage.loaded(errors, warnings); });
EM_JS(void, JsEnded, (), { quarvelinPage.ended(); });
EM_JS(void, JsTicksDone, (int ticks, double ms), { quarvelinPage.ticksDone(ticks, ms); });
EM_JS(char*, JsSavePicture, (), {
    const name = quarvelinPage.savePicture();
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    return text;
});

// Each 5-bit channel c becomes (c << 3) | (c >> 2), as in the desktop's PNG pictures.
uint8_t Expand(uint16_t colour, int shift) {
    const int c = (colour >> shift) & 31;
    return static_cast<uint8_t>((c << 3) | (c >> 2));
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void RestartProgram() {
    if (gRestart != nullptr)
        gRestart();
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

double PageNow() {
    return emscripten_get_now();
}

std::string SaveCanvasPicture(std::string*) {
    char* name = JsSavePicture();
    std::string saved = name;
    std::free(name);
    return saved;
}

void SetPageRestart(void (*restart)()) {
    gRestart = restart;
}
