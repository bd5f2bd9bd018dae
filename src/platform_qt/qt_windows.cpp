// Window classes, main windows and what every window answers: rectangles, position, text,
// focus, validation, the default procedure and destruction. A main window's size at
// creation is that of its menu bar and client area together; the desktop's frame is not
// known until the window is shown, so later sizes and rectangles include it.
#include "platform_qt/qt_access.h"
#include "platform_qt/qt_frame_widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <strings.h>

namespace platform {
namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

const WindowClass* FindClass(LPCSTR name) {
    if (name == nullptr || IS_INTRESOURCE(name)) {
        return nullptr;
    }
    for (const auto& windowClass : Backend().classes) {
        if (strcasecmp(windowClass->name.c_str(), name) == 0) {
            return windowClass.get();
        }
    }
    return nullptr;
}

int MenuBarHeight(const Window& window, int width) {
    if (window.menuBar == nullptr || window.fullScreen) {
        return 0;
    }
    const int forWidth = window.menuBar->heightForWidth(width);
    return forWidth > 0 ? forWidth : window.menuBar->sizeHint().height();
}

// The desktop's frame around a top-level window; for one not shown yet, the frame of a
// shown main window stands in for it.
QMargins FrameMargins(const QWidget* topLevel) {
    const auto margins = [](const QWidget* w) {
        const QRect outer = w->frameGeometry();
        const QRect inner = w->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    };
    if (topLevel->isVisible()) {
        return margins(topLevel);
    }
    for (const auto& window : Backend().windows) {
        if (window->kind == WindowKind::Frame && window->widget != nullptr &&
            window->widget->isVisible()) {
            return margins(window->widget);
        }
    }
    return QMargins();
}

void ApplyText(Window& window) {
    const QString text = QString::fromUtf8(window.text);
    if (window.widget == nullptr) {
        return;
    }
    if (window.kind != WindowKind::Control) {
        window.widget->setWindowTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(window.widget.data());
               label != nullptr && window.controlKind == DialogControlKind::LeftText) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(window.widget.data())) {
        button->setText(text);
    }
}

void DestroyRecord(Window* window) {
    BackendState& state = Backend();
    // Owned dialogs and child controls go first, as on a desktop.
    for (;;) {
        auto dependant = std::find_if(state.windows.begin(), state.windows.end(),
                                      [window](const auto& w) { return w->owner == window; });
        if (dependant == state.windows.end()) {
            break;
        }
        DestroyWindow(dependant->get());
    }
    DiscardMessagesFor(TheMessageQueue(), window);
    if (window->kind != WindowKind::Control) {
        delete window->widget.data();
    }
    std::erase_if(state.windows, [window](const auto& w) { return w.get() == window; });
}

} // namespace

FrameWidget::FrameWidget(Window* window) : window_(window) {
    TagWidget(this, window);
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The window stays until the program destroys it (its default answer to WM_CLOSE).
    event->ignore();
    PostMessageA(window_, WM_CLOSE, 0, 0);
}

void FrameWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutFrame(*window_);
    window_->needsPaint = true;
}

void FrameWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        window_->needsPaint = true;
    }
}

void FrameWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    LayOutFrame(*window_);
    window_->needsPaint = true;
}

QSize ClientSize(const Window& window) {
    if (window.widget == nullptr || window.widget->isMinimized()) {
        return QSize(0, 0);
    }
    const QSize outer = window.widget->size();
    if (window.kind != WindowKind::Frame) {
        return outer;
    }
    return QSize(outer.width(), std::max(0, outer.height() - MenuBarHeight(window, outer.width())));
}

void LayOutFrame(Window& window) {
    if (window.kind != WindowKind::Frame || window.widget == nullptr) {
        return;
    }
    const QSize outer = window.widget->size();
    const int menuHeight = MenuBarHeight(window, outer.width());
    if (window.menuBar != nullptr) {
        window.menuBar->setGeometry(0, 0, outer.width(), menuHeight);
    }
    if (window.client != nullptr) {
        window.client->setGeometry(0, menuHeight, outer.width(),
                                   std::max(0, outer.height() - menuHeight));
    }
}

} // namespace platform

using platform::Backend;
using platform::LiveWindow;
using platform::Window;
using platform::WindowKind;

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr || IS_INTRESOURCE(windowClass->lpszClassName) ||
        platform::FindClass(windowClass->lpszClassName) != nullptr) {
        return 0;
    }
    auto record = std::make_unique<platform::WindowClass>();
    record->name = windowClass->lpszClassName;
    if (windowClass->lpszMenuName != nullptr && !IS_INTRESOURCE(windowClass->lpszMenuName)) {
        record->menuName = windowClass->lpszMenuName;
    }
    record->fields = *windowClass;
    record->fields.lpszClassName = record->name.c_str();
    record->fields.lpszMenuName = record->menuName.empty() ? nullptr : record->menuName.c_str();
    Backend().classes.push_back(std::move(record));
    return ATOM(0xC000 + Backend().classes.size() - 1);
}

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                     int height, HWND, HMENU menu, HINSTANCE, LPVOID) {
    const platform::WindowClass* windowClass = platform::FindClass(className);
    // Child windows exist here only as the controls of dialogs.
    if (!platform::PlatformStarted() || windowClass == nullptr || (style & WS_CHILD) != 0) {
        return nullptr;
    }
    auto record = std::make_unique<Window>();
    record->kind = WindowKind::Frame;
    record->windowClass = windowClass;
    record->procedure = windowClass->fields.lpfnWndProc;
    record->text = title != nullptr ? title : "";
    Window* window = platform::AddWindow(std::move(record));

    auto* frame = new platform::FrameWidget(window);
    window->widget = frame;
    window->client = new platform::ClientWidget(window, frame);
    if (menu == nullptr && !windowClass->menuName.empty()) {
        menu = LoadMenuA(windowClass->fields.hInstance, windowClass->menuName.c_str());
    }
    if (menu != nullptr && menu->resource != nullptr) {
        platform::BuildMenuBar(*window, *menu->resource);
    }
    if (windowClass->fields.hIcon != nullptr && windowClass->fields.hIcon->resource != nullptr) {
        frame->setWindowIcon(platform::IconFromResource(*windowClass->fields.hIcon->resource));
    }
    frame->setWindowTitle(QString::fromUtf8(window->text));
    frame->resize(width == CW_USEDEFAULT ? platform::kDefaultWidth : std::max(width, 1),
                  width == CW_USEDEFAULT ? platform::kDefaultHeight : std::max(height, 1));
    if (x != CW_USEDEFAULT) {
        frame->move(x, y);
    }
    platform::LayOutFrame(*window);
    window->client->setFocus();
    if ((style & WS_VISIBLE) != 0) {
        ShowWindow(window, SW_SHOW);
    }
    return window;
}

BOOL SetFullScreen(HWND handle, BOOL fullScreen) {
    Window* window = LiveWindow(handle);
    if (window == nullptr || window->kind != WindowKind::Frame || window->widget == nullptr) {
        return FALSE;
    }
    window->fullScreen = fullScreen != FALSE;
    if (window->menuBar != nullptr) {
        window->menuBar->setVisible(!window->fullScreen);
    }
    if (window->fullScreen) {
        window->widget->showFullScreen();
    } else {
        window->widget->showNormal();
    }
    platform::LayOutFrame(*window);
    window->needsPaint = true;
    return TRUE;
}

BOOL IsFullScreen(HWND handle) {
    const Window* window = LiveWindow(handle);
    return window != nullptr && window->fullScreen ? TRUE : FALSE;
}

BOOL IsWindow(HWND window) {
    return LiveWindow(window) != nullptr ? TRUE : FALSE;
}

BOOL ShowWindow(HWND handle, int showCommand) {
    Window* window = LiveWindow(handle);
    if (window == nullptr || window->widget == nullptr) {
        return FALSE;
    }
    QWidget* widget = window->widget;
    const BOOL wasVisible = widget->isVisible() ? TRUE : FALSE;
    switch (showCommand) {
    case SW_HIDE:
        widget->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        widget->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_RESTORE:
        widget->showNormal();
        break;
    default:
        widget->isMinimized() ? widget->showNormal() : widget->show();
        break;
    }
    if (window->kind == WindowKind::Frame) {
        platform::LayOutFrame(*window);
        window->needsPaint = true;
        if (showCommand != SW_HIDE && window->client != nullptr) {
            window->client->setFocus();
        }
    }
    return wasVisible;
}

BOOL UpdateWindow(HWND handle) {
    Window* window = LiveWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    if (window->needsPaint && window->widget != nullptr && window->widget->isVisible()) {
        SendMessageA(handle, WM_PAINT, 0, 0);
    }
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
    Window* window = LiveWindow(handle);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    const QSize size = platform::ClientSize(*window);
    *rect = RECT{0, 0, size.width(), size.height()};
    return TRUE;
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
    Window* window = LiveWindow(handle);
    if (window == nullptr || rect == nullptr || window->widget == nullptr) {
        return FALSE;
    }
    QWidget* widget = window->widget;
    QRect outer;
    if (window->kind == WindowKind::Control) {
        outer = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    } else {
        outer = widget->geometry().marginsAdded(platform::FrameMargins(widget));
    }
    *rect =
        RECT{outer.left(), outer.top(), outer.left() + outer.width(), outer.top() + outer.height()};
    return TRUE;
}

BOOL SetWindowPos(HWND handle, HWND, int x, int y, int width, int height, UINT flags) {
    Window* window = LiveWindow(handle);
    if (window == nullptr || window->widget == nullptr) {
        return FALSE;
    }
    QWidget* widget = window->widget;
    if (window->kind == WindowKind::Control) {
        const QRect current = widget->geometry();
        widget->setGeometry((flags & SWP_NOMOVE) ? current.x() : x,
                            (flags & SWP_NOMOVE) ? current.y() : y,
                            (flags & SWP_NOSIZE) ? current.width() : std::max(width, 0),
                            (flags & SWP_NOSIZE) ? current.height() : std::max(height, 0));
        return TRUE;
    }
    const QMargins margins = platform::FrameMargins(widget);
    if ((flags & SWP_NOSIZE) == 0) {
        const QSize inner(std::max(width - margins.left() - margins.right(), 1),
                          std::max(height - margins.top() - margins.bottom(), 1));
        if (widget->minimumSize() == widget->maximumSize()) {
            widget->setFixedSize(inner);
        } else {
            widget->resize(inner);
        }
    }
    if ((flags & SWP_NOMOVE) == 0) {
        // A top-level widget's position is that of its frame, as the rectangle's is.
        widget->move(x, y);
    }
    platform::LayOutFrame(*window);
    return TRUE;
}

HWND GetFocus() {
    if (!platform::PlatformStarted()) {
        return nullptr;
    }
    return platform::WindowOfWidget(QApplication::focusWidget());
}

HWND GetParent(HWND handle) {
    Window* window = LiveWindow(handle);
    return window != nullptr && window->kind != WindowKind::Frame ? window->owner : nullptr;
}

HWND GetWindow(HWND handle, UINT relation) {
    Window* window = LiveWindow(handle);
    if (window == nullptr || relation != GW_OWNER) {
        return nullptr;
    }
    return window->kind == WindowKind::Dialog ? window->owner : nullptr;
}

BOOL SetWindowTextA(HWND handle, LPCSTR text) {
    Window* window = LiveWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    window->text = text != nullptr ? text : "";
    platform::ApplyText(*window);
    return TRUE;
}

int GetWindowTextA(HWND handle, LPSTR buffer, int bufferSize) {
    Window* window = LiveWindow(handle);
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    if (window == nullptr) {
        return 0;
    }
    const size_t copied = std::min(window->text.size(), size_t(bufferSize - 1));
    window->text.copy(buffer, copied);
    buffer[copied] = '\0';
    return int(copied);
}

BOOL InvalidateRect(HWND handle, const RECT*, BOOL) {
    Window* window = LiveWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    window->needsPaint = true;
    return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT*) {
    Window* window = LiveWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    window->needsPaint = false;
    return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    Window* window = LiveWindow(handle);
    if (window == nullptr || paint == nullptr) {
        return nullptr;
    }
    window->needsPaint = false;
    paint->hdc = &window->dc;
    paint->fErase = FALSE;
    GetClientRect(handle, &paint->rcPaint);
    return paint->hdc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT*) {
    return IsWindow(handle);
}

LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = LiveWindow(handle);
    if (window == nullptr) {
        return 0;
    }
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_PAINT:
        window->needsPaint = false;
        return 0;
    case WM_SETTEXT:
        return SetWindowTextA(handle, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
        return GetWindowTextA(handle, reinterpret_cast<LPSTR>(lParam), int(wParam));
    case WM_GETTEXTLENGTH:
        return LRESULT(window->text.size());
    default:
        return 0;
    }
}

BOOL DestroyWindow(HWND handle) {
    Window* window = LiveWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    if (window->kind != WindowKind::Control && window->widget != nullptr) {
        window->widget->hide();
    }
    SendMessageA(handle, WM_DESTROY, 0, 0);
    // The procedure may have destroyed the window itself already.
    if (LiveWindow(handle) != nullptr) {
        platform::DestroyRecord(window);
    }
    return TRUE;
}

QWidget* TopLevelWidgetOf(HWND handle) {
    Window* window = LiveWindow(handle);
    return window != nullptr ? platform::TopLevelWidget(*window) : nullptr;
}

QWidget* ClientWidgetOf(HWND handle) {
    Window* window = LiveWindow(handle);
    return window != nullptr ? window->client.data() : nullptr;
}

QWidget* ControlWidgetOf(HWND handle) {
    Window* window = LiveWindow(handle);
    return window != nullptr && window->kind == WindowKind::Control ? window->widget.data()
                                                                    : nullptr;
}

QMenuBar* MenuBarOf(HWND handle) {
    Window* window = LiveWindow(handle);
    return window != nullptr ? window->menuBar.data() : nullptr;
}
