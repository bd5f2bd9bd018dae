// StretchDIBits: the call is checked and the bitmap converted into 32-bit pixels here; the
// back end stretches them over the client area, keeps them and shows them.
#include "platform/desktop_backend.h"
#include "platform/dib_stretch.h"
#include "platform/window_records.h"

namespace {

constexpr int kLargestSourceSide = 1 << 15;

// The frame a live device context presents to; null for the screen's, a context no longer
// live, or any other window's.
HWND FrameOf(HDC dc) {
    const platform::DeviceContext* context = platform::LiveDeviceContext(dc);
    platform::Window* window = context != nullptr ? context->window : nullptr;
    return window != nullptr && window->kind == platform::WindowKind::Frame ? window : nullptr;
}

} // namespace

int StretchDIBits(HDC dc, int destX, int destY, int destWidth, int destHeight, int sourceX,
                  int sourceY, int sourceWidth, int sourceHeight, const void* bits,
                  const BITMAPINFO* info, UINT colourUse, DWORD rasterOperation) {
    HWND frame = FrameOf(dc);
    if (frame == nullptr || info == nullptr || bits == nullptr || colourUse != DIB_RGB_COLORS ||
        rasterOperation != SRCCOPY || destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0 || sourceWidth > kLargestSourceSide ||
        sourceHeight > kLargestSourceSide) {
        return 0;
    }
    const platform::DesktopBackend& backend = platform::LiveWindowsBackend();
    uint32_t* picture = backend.pictureBuffer(frame, sourceWidth, sourceHeight);
    if (picture == nullptr || !platform::ConvertDib16(info->bmiHeader, bits, sourceX, sourceY,
                                                      sourceWidth, sourceHeight, picture)) {
        return 0;
    }
    return backend.presentPicture(frame, destX, destY, destWidth, destHeight) ? sourceHeight : 0;
}
