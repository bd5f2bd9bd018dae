// Device contexts and presentation. StretchDIBits converts the bitmap into 32-bit pixels,
// stretches them over the client area in device pixels (so the picture stays crisp at any
// screen scale) and shows the result at once. In a window on a real display each
// presentation first waits for the next refresh of the window's screen, so the program's
// ticks run at the display's rate; a hidden window waits for nothing.
#include "platform/qt/qt_frame_widgets.h"

#include "platform/qt/dib_stretch.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <thread>

namespace platform {
namespace {

constexpr double kFallbackRefreshRate = 60.0;
constexpr int kLargestSourceSide = 1 << 15;

// The screen a live device context draws on; the screen's own context gives the primary one.
QScreen* ScreenOf(const DeviceContext& dc) {
    if (dc.window != nullptr && dc.window->widget != nullptr &&
        dc.window->widget->screen() != nullptr) {
        return dc.window->widget->screen();
    }
    return QGuiApplication::primaryScreen();
}

QColor BackgroundOf(const Window& window, const QWidget& client) {
    // A class brush is a system colour index + 1; the window colour is the only one used.
    const auto brush = reinterpret_cast<uintptr_t>(
        window.windowClass != nullptr ? window.windowClass->fields.hbrBackground : nullptr);
    return brush == uintptr_t(COLOR_WINDOW + 1) ? client.palette().color(QPalette::Base)
                                                : client.palette().color(QPalette::Window);
}

int ToDevice(int logical, double ratio) {
    return int(std::lround(logical * ratio));
}

// The presented image always matches the client area in device pixels.
void FitPresentedImage(Window& window) {
    const QSize logical = ClientSize(window);
    const double ratio = window.client->devicePixelRatioF();
    const QSize device(ToDevice(logical.width(), ratio), ToDevice(logical.height(), ratio));
    if (device.isEmpty()) {
        window.presented = QImage();
        return;
    }
    if (window.presented.size() != device) {
        window.presented = QImage(device, QImage::Format_RGB32);
        window.presented.fill(BackgroundOf(window, *window.client));
    }
    // Set here, not while painting: changing it on a shared copy would copy every pixel.
    if (window.presented.devicePixelRatio() != ratio) {
        window.presented.setDevicePixelRatio(ratio);
    }
}

void WaitForRefresh(const Window& window) {
    BackendState& state = Backend();
    const QWindow* native = window.widget->windowHandle();
    if (!state.pacingEnabled || IsHeadless() || native == nullptr || !native->isExposed()) {
        return;
    }
    const QScreen* screen = window.widget->screen();
    double rate = screen != nullptr ? screen->refreshRate() : 0.0;
    if (!(rate >= 20.0 && rate <= 1000.0)) {
        rate = kFallbackRefreshRate;
    }
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / rate));
    const auto now = std::chrono::steady_clock::now();
    const auto deadline = state.lastPresentation + period;
    // A presentation that comes late starts a new rhythm instead of catching up in a burst.
    if (deadline <= now) {
        state.lastPresentation = now;
        return;
    }
    std::this_thread::sleep_until(deadline);
    state.lastPresentation = deadline;
}

void Show(Window& window) {
    if (!window.client->isVisible() || window.widget->isMinimized()) {
        return;
    }
    WaitForRefresh(window);
    window.client->repaint();
}

} // namespace

void ClientWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& picture = window_->presented;
    const double ratio = devicePixelRatioF();
    const QSize shown = picture.isNull()
                            ? QSize(0, 0)
                            : QSize(int(picture.width() / ratio), int(picture.height() / ratio));
    if (shown.width() < width() || shown.height() < height()) {
        painter.fillRect(rect(), BackgroundOf(*window_, *this));
    }
    if (!picture.isNull()) {
        painter.drawImage(QPointF(0, 0), picture);
    }
}

} // namespace platform

using platform::LiveWindow;
using platform::Window;

HDC GetDC(HWND handle) {
    if (handle == nullptr) {
        return &platform::ScreenDeviceContext();
    }
    Window* window = LiveWindow(handle);
    return window != nullptr ? &window->dc : nullptr;
}

int ReleaseDC(HWND, HDC dc) {
    return platform::LiveDeviceContext(dc) != nullptr ? 1 : 0;
}

int GetDeviceCaps(HDC handle, int index) {
    const platform::DeviceContext* dc = platform::LiveDeviceContext(handle);
    if (!platform::PlatformStarted() || dc == nullptr) {
        return 0;
    }
    const QScreen* screen = platform::ScreenOf(*dc);
    if (screen == nullptr) {
        return 0;
    }
    switch (index) {
    case HORZRES:
        return screen->geometry().width();
    case VERTRES:
        return screen->geometry().height();
    case LOGPIXELSX:
        return int(std::lround(screen->logicalDotsPerInchX()));
    case LOGPIXELSY:
        return int(std::lround(screen->logicalDotsPerInchY()));
    default:
        return 0;
    }
}

int StretchDIBits(HDC dc, int destX, int destY, int destWidth, int destHeight, int sourceX,
                  int sourceY, int sourceWidth, int sourceHeight, const void* bits,
                  const BITMAPINFO* info, UINT colourUse, DWORD rasterOperation) {
    const platform::DeviceContext* context = platform::LiveDeviceContext(dc);
    Window* window = context != nullptr ? context->window : nullptr;
    if (window == nullptr || window->kind != platform::WindowKind::Frame ||
        window->client == nullptr || info == nullptr || bits == nullptr ||
        colourUse != DIB_RGB_COLORS || rasterOperation != SRCCOPY || destWidth <= 0 ||
        destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0 ||
        sourceWidth > platform::kLargestSourceSide || sourceHeight > platform::kLargestSourceSide) {
        return 0;
    }
    window->converted.resize(size_t(sourceWidth) * size_t(sourceHeight));
    if (!platform::ConvertDib16(info->bmiHeader, bits, sourceX, sourceY, sourceWidth, sourceHeight,
                                window->converted.data())) {
        return 0;
    }
    platform::FitPresentedImage(*window);
    if (window->presented.isNull()) {
        return 0;
    }
    const double ratio = window->client->devicePixelRatioF();
    const int left = platform::ToDevice(destX, ratio);
    const int top = platform::ToDevice(destY, ratio);
    platform::PixelSurface surface{reinterpret_cast<uint32_t*>(window->presented.bits()),
                                   window->presented.width(), window->presented.height(),
                                   int(window->presented.bytesPerLine() / 4)};
    platform::StretchNearest(window->converted.data(), sourceWidth, sourceHeight, surface, left,
                             top, platform::ToDevice(destX + destWidth, ratio) - left,
                             platform::ToDevice(destY + destHeight, ratio) - top);
    ++window->presentations;
    platform::Show(*window);
    return sourceHeight;
}

bool ReadPresentedFrame(HWND handle, PresentedFrame* frame) {
    Window* window = LiveWindow(handle);
    if (window == nullptr || frame == nullptr || window->presented.isNull()) {
        return false;
    }
    const QImage& picture = window->presented;
    frame->width = picture.width();
    frame->height = picture.height();
    frame->pixels.resize(size_t(frame->width) * size_t(frame->height));
    for (int y = 0; y < frame->height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
        std::copy(row, row + frame->width, frame->pixels.begin() + ptrdiff_t(y) * frame->width);
    }
    return true;
}

uint64_t PresentationCount(HWND handle) {
    Window* window = LiveWindow(handle);
    return window != nullptr ? window->presentations : 0;
}
