// Device contexts and presentation. The picture StretchDIBits converted (platform/present.cpp)
// is stretched over the client area in device pixels (so the picture stays crisp at any
// screen scale) and shown at once. The converted pixels are kept, so a window
// that is resized or exposed while the program presents nothing (a wait for a click)
// shows the same picture stretched to its new size. In a window on a real display each
// presentation first waits for the next refresh of the window's screen, so the program's
// ticks run at the display's rate; a hidden window waits for nothing.
#include "platform_qt/qt_frame_widgets.h"

#include "platform/dib_stretch.h"

#include <QFontDatabase>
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
// Stretches that no later one covers; past this many the oldest go.
constexpr size_t kKeptStretches = 64;

// The screen a live device context draws on; the screen's own context gives the primary one.
QScreen* ScreenOf(const DeviceContext& dc) {
    const ToolkitWindow* window = ToolkitOf(dc.window);
    if (window != nullptr && window->widget != nullptr && window->widget->screen() != nullptr) {
        return window->widget->screen();
    }
    return QGuiApplication::primaryScreen();
}

QColor BackgroundOf(const ToolkitWindow& window, const QWidget& client) {
    // A class brush is a system colour index + 1; the window colour is the only one used.
    const WindowClass* windowClass = window.window->windowClass;
    const auto brush = reinterpret_cast<uintptr_t>(
        windowClass != nullptr ? windowClass->fields.hbrBackground : nullptr);
    return brush == uintptr_t(COLOR_WINDOW + 1) ? client.palette().color(QPalette::Base)
                                                : client.palette().color(QPalette::Window);
}

int ToDevice(int logical, double ratio) {
    return int(std::lround(logical * ratio));
}

// The presented image always matches the client area in device pixels.
void FitPresentedImage(ToolkitWindow& window) {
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

// A coordinate of the client area the stretches were made for, on the client area now.
int Rescaled(int value, int madeFor, int now) {
    return madeFor > 0 ? int(int64_t(value) * now / madeFor) : value;
}

void ApplyStretch(ToolkitWindow& window, const KeptStretch& stretch) {
    const QSize now = ClientSize(window);
    const QSize made = window.stretchedFor;
    const QRect& d = stretch.destination;
    const double ratio = window.client->devicePixelRatioF();
    const int left = ToDevice(Rescaled(d.x(), made.width(), now.width()), ratio);
    const int top = ToDevice(Rescaled(d.y(), made.height(), now.height()), ratio);
    const int right = ToDevice(Rescaled(d.x() + d.width(), made.width(), now.width()), ratio);
    const int bottom = ToDevice(Rescaled(d.y() + d.height(), made.height(), now.height()), ratio);
    PixelSurface surface{reinterpret_cast<uint32_t*>(window.presented.bits()),
                         window.presented.width(), window.presented.height(),
                         int(window.presented.bytesPerLine() / 4)};
    StretchNearest(stretch.source.data(), stretch.width, stretch.height, surface, left, top,
                   right - left, bottom - top);
}

// Keeps the conversion in scratch as the stretch onto destination. Stretches the new one
// covers are dropped, and the buffer of one of them becomes the next scratch.
KeptStretch& KeepStretch(ToolkitWindow& window, const QRect& destination, int width, int height) {
    std::vector<uint32_t> spare;
    std::erase_if(window.stretches, [&](KeptStretch& kept) {
        if (!destination.contains(kept.destination)) {
            return false;
        }
        spare.swap(kept.source);
        return true;
    });
    if (window.stretches.size() >= kKeptStretches) {
        window.stretches.erase(window.stretches.begin());
    }
    KeptStretch& kept = window.stretches.emplace_back();
    kept.source.swap(window.scratch);
    kept.width = width;
    kept.height = height;
    kept.destination = destination;
    window.scratch.swap(spare);
    return kept;
}

void WaitForRefresh(const ToolkitWindow& window) {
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

void Show(ToolkitWindow& window) {
    if (!window.client->isVisible() || window.widget->isMinimized()) {
        return;
    }
    WaitForRefresh(window);
    window.client->repaint();
}

// Where the picture lies on the client area now: the largest stretch kept, which in full
// screen is the picture inside its black bands.
QPoint PictureCorner(const ToolkitWindow& window) {
    const KeptStretch* largest = nullptr;
    for (const KeptStretch& stretch : window.stretches) {
        const QRect& d = stretch.destination;
        if (largest == nullptr ||
            int64_t(d.width()) * d.height() >
                int64_t(largest->destination.width()) * largest->destination.height()) {
            largest = &stretch;
        }
    }
    if (largest == nullptr) {
        return QPoint(0, 0);
    }
    const QSize now = ClientSize(window);
    return QPoint(Rescaled(largest->destination.x(), window.stretchedFor.width(), now.width()),
                  Rescaled(largest->destination.y(), window.stretchedFor.height(), now.height()));
}

// Over the picture as shown, in logical pixels: the presented image itself stays as the
// program drew it.
void DrawOverlay(QPainter& painter, const std::string& text, QPoint corner) {
    if (text.empty()) {
        return;
    }
    const QString shown = QString::fromUtf8(text);
    painter.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QRect bounds =
        painter.fontMetrics().boundingRect(QRect(0, 0, 4096, 4096), Qt::AlignLeft, shown);
    constexpr int kMargin = 6;
    const QRect box = bounds.translated(corner + QPoint(kMargin * 2, kMargin * 2))
                          .marginsAdded(QMargins(kMargin, kMargin, kMargin, kMargin));
    painter.fillRect(box, QColor(0, 0, 0, 176));
    painter.setPen(Qt::white);
    painter.drawText(box.marginsRemoved(QMargins(kMargin, kMargin, kMargin, kMargin)),
                     Qt::AlignLeft, shown);
}

} // namespace

void StretchKeptAgain(ToolkitWindow& window) {
    if (window.client == nullptr) {
        return;
    }
    const QSize before = window.presented.size();
    FitPresentedImage(window);
    if (window.presented.isNull() || window.presented.size() == before) {
        return;
    }
    for (const KeptStretch& stretch : window.stretches) {
        ApplyStretch(window, stretch);
    }
}

void ClientWidget::paintEvent(QPaintEvent*) {
    ToolkitWindow* window = ToolkitOf(window_);
    if (window == nullptr) {
        return;
    }
    StretchKeptAgain(*window);
    QPainter painter(this);
    const QImage& picture = window->presented;
    const double ratio = devicePixelRatioF();
    const QSize shown = picture.isNull()
                            ? QSize(0, 0)
                            : QSize(int(picture.width() / ratio), int(picture.height() / ratio));
    if (shown.width() < width() || shown.height() < height()) {
        painter.fillRect(rect(), BackgroundOf(*window, *this));
    }
    if (!picture.isNull()) {
        painter.drawImage(QPointF(0, 0), picture);
    }
    DrawOverlay(painter, window->overlay, PictureCorner(*window));
}

uint32_t* PictureBuffer(HWND frame, int width, int height) {
    ToolkitWindow* window = ToolkitOf(frame);
    if (window == nullptr || window->client == nullptr || ClientSize(*window).isEmpty()) {
        return nullptr;
    }
    window->scratch.resize(size_t(width) * size_t(height));
    window->scratchSize = QSize(width, height);
    return window->scratch.data();
}

bool PresentPicture(HWND frame, int destX, int destY, int destWidth, int destHeight) {
    ToolkitWindow* window = ToolkitOf(frame);
    if (window == nullptr || window->client == nullptr) {
        return false;
    }
    // A picture made for another size of the client area is replaced, not mixed in.
    const QSize client = ClientSize(*window);
    if (client != window->stretchedFor) {
        window->stretches.clear();
        window->stretchedFor = client;
    }
    const KeptStretch& kept =
        KeepStretch(*window, QRect(destX, destY, destWidth, destHeight),
                    window->scratchSize.width(), window->scratchSize.height());
    const QSize before = window->presented.size();
    StretchKeptAgain(*window);
    if (window->presented.isNull()) {
        return false;
    }
    if (window->presented.size() == before) {
        ApplyStretch(*window, kept);
    }
    ++window->presentations;
    Show(*window);
    return true;
}

} // namespace platform

using platform::ToolkitOf;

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

bool ReadPresentedFrame(HWND handle, PresentedFrame* frame) {
    platform::ToolkitWindow* window = ToolkitOf(handle);
    if (window == nullptr || frame == nullptr) {
        return false;
    }
    platform::StretchKeptAgain(*window);
    if (window->presented.isNull()) {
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
    const platform::ToolkitWindow* window = ToolkitOf(handle);
    return window != nullptr ? window->presentations : 0;
}
