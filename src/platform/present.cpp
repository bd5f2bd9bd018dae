// StretchDIBits: the call is checked and the bitmap converted into 32-bit pixels here; the
// back end stretches them over the client area, keeps them and shows them.
#include "platform/desktop_backend.h"
#include "platform/dib_stretch.h"

namespace {

constexpr int kLargestSourceSide = 1 << 15;

} // namespace

int StretchDIBits(HDC dc, int destX, int destY, int destWidth, int destHeight, int sourceX,
                  int sourceY, int sourceWidth, int sourceHeight, const void* bits,
                  const BITMAPINFO* info, UINT colourUse, DWORD rasterOperation) {
    const platform::DesktopBackend* backend = platform::CurrentDesktopBackend();
    HWND frame = backend != nullptr ? backend->frameOf(dc) : nullptr;
    if (frame == nullptr || info == nullptr || bits == nullptr || colourUse != DIB_RGB_COLORS ||
        rasterOperation != SRCCOPY || destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0 || sourceWidth > kLargestSourceSide ||
        sourceHeight > kLargestSourceSide) {
        return 0;
    }
    uint32_t* picture = backend->pictureBuffer(frame, sourceWidth, sourceHeight);
    if (picture == nullptr || !platform::ConvertDib16(info->bmiHeader, bits, sourceX, sourceY,
                                                      sourceWidth, sourceHeight, picture)) {
        return 0;
    }
    return backend->presentPicture(frame, destX, destY, destWidth, destHeight) ? sourceHeight : 0;
}
