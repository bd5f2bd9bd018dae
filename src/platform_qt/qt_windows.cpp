// Main windows and what every window shows: title, position, size, full screen, focus. A
// main window's size at creation is that of its menu bar and client area together; the
// desktop's frame is not known until the window is shown, so later sizes and rectangles
// include it.
#include "platform_qt/qt_access.h"
#include "platform_qt/qt_frame_widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace platform {
namespace {

int MenuBarHeight(const ToolkitWindow& window, int width) {
    if (window.menuBar == nullptr || window.window->fullScreen) {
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
    for (const auto& window : LiveWindows()) {
        const ToolkitWindow* toolkit = ToolkitOf(window.get());
        if (window->kind == WindowKind::Frame && toolkit != nullptr && toolkit->widget != nullptr &&
            toolkit->widget->isVisible()) {
            return margins(toolkit->widget);
        }
    }
    return QMargins();
}

QWidget* WidgetOf(HWND handle) {
    ToolkitWindow* toolkit = ToolkitOf(handle);
    return toolkit != nullptr ? toolkit->widget.data() : nullptr;
}

RECT RectOf(const QRect& rect) {
    return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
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
    if (ToolkitWindow* toolkit = ToolkitOf(window_)) {
        LayOutFrame(*toolkit);
    }
    InvalidateRect(window_, nullptr, FALSE);
}

void FrameWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        InvalidateRect(window_, nullptr, FALSE);
    }
}

void FrameWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (ToolkitWindow* toolkit = ToolkitOf(window_)) {
        LayOutFrame(*toolkit);
    }
    InvalidateRect(window_, nullptr, FALSE);
}

QSize ClientSize(const ToolkitWindow& window) {
    if (window.widget == nullptr || window.widget->isMinimized()) {
        return QSize(0, 0);
    }
    const QSize outer = window.widget->size();
    if (window.window->kind != WindowKind::Frame) {
        return outer;
    }
    return QSize(outer.width(), std::max(0, outer.height() - MenuBarHeight(window, outer.width())));
}

void LayOutFrame(ToolkitWindow& window) {
    if (window.window->kind != WindowKind::Frame || window.widget == nullptr) {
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

void MakeFrame(HWND handle, const FrameRequest& request) {
    ToolkitWindow& window = AddToolkitWindow(handle);
    auto* frame = new FrameWidget(handle);
    window.widget = frame;
    window.client = new ClientWidget(handle, frame);
    if (request.menu != nullptr) {
        BuildMenuBar(window, *request.menu);
    }
    if (request.icon != nullptr) {
        frame->setWindowIcon(IconFromResource(*request.icon));
    }
    frame->setWindowTitle(QString::fromUtf8(request.title));
    frame->resize(request.width, request.height);
    if (request.placed) {
        frame->move(request.x, request.y);
    }
    LayOutFrame(window);
    window.client->setFocus();
}

bool ShowToolkitWindow(HWND handle, int showCommand) {
    ToolkitWindow* window = ToolkitOf(handle);
    if (window == nullptr || window->widget == nullptr) {
        return false;
    }
    QWidget* widget = window->widget;
    const bool wasVisible = widget->isVisible();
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
    if (handle->kind == WindowKind::Frame) {
        LayOutFrame(*window);
        if (showCommand != SW_HIDE && window->client != nullptr) {
            window->client->setFocus();
        }
    }
    return wasVisible;
}

bool IsShown(HWND handle) {
    const QWidget* widget = WidgetOf(handle);
    return widget != nullptr && widget->isVisible();
}

bool IsMinimised(HWND handle) {
    const QWidget* widget = WidgetOf(handle);
    return widget != nullptr && widget->isMinimized();
}

RECT ClientRectOf(HWND handle) {
    const ToolkitWindow* window = ToolkitOf(handle);
    const QSize size = window != nullptr ? ClientSize(*window) : QSize(0, 0);
    return RECT{0, 0, size.width(), size.height()};
}

RECT WindowRectOf(HWND handle) {
    const QWidget* widget = WidgetOf(handle);
    if (widget == nullptr) {
        return RECT{};
    }
    if (handle->kind == WindowKind::Control) {
        return RectOf(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    }
    return RectOf(widget->geometry().marginsAdded(FrameMargins(widget)));
}

void PlaceWindow(HWND handle, int x, int y, int width, int height, UINT flags) {
    ToolkitWindow* window = ToolkitOf(handle);
    if (window == nullptr || window->widget == nullptr) {
        return;
    }
    QWidget* widget = window->widget;
    if (handle->kind == WindowKind::Control) {
        const QRect current = widget->geometry();
        widget->setGeometry((flags & SWP_NOMOVE) ? current.x() : x,
                            (flags & SWP_NOMOVE) ? current.y() : y,
                            (flags & SWP_NOSIZE) ? current.width() : std::max(width, 0),
                            (flags & SWP_NOSIZE) ? current.height() : std::max(height, 0));
        return;
    }
    const QMargins margins = FrameMargins(widget);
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
    LayOutFrame(*window);
}

void ApplyFullScreen(HWND handle) {
    ToolkitWindow* window = ToolkitOf(handle);
    if (window == nullptr || window->widget == nullptr) {
        return;
    }
    const bool fullScreen = handle->fullScreen;
    if (window->menuBar != nullptr) {
        window->menuBar->setVisible(!fullScreen);
    }
    if (fullScreen) {
        window->widget->showFullScreen();
    } else {
        window->widget->showNormal();
    }
    LayOutFrame(*window);
}

void ShowWindowText(HWND handle, const std::string& text) {
    QWidget* widget = WidgetOf(handle);
    if (widget == nullptr) {
        return;
    }
    const QString shown = QString::fromUtf8(text);
    if (handle->kind != WindowKind::Control) {
        widget->setWindowTitle(shown);
    } else if (auto* label = qobject_cast<QLabel*>(widget);
               label != nullptr && handle->controlKind == DialogControlKind::LeftText) {
        label->setText(shown);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(shown);
    }
}

HWND FocusedWindow() {
    return PlatformStarted() ? WindowOfWidget(QApplication::focusWidget()) : nullptr;
}

void FocusWindow(HWND handle) {
    if (QWidget* widget = WidgetOf(handle)) {
        widget->setFocus();
    }
}

} // namespace platform

using platform::LiveWindow;
using platform::ToolkitOf;
using platform::WindowKind;

QWidget* TopLevelWidgetOf(HWND handle) {
    platform::Window* window = LiveWindow(handle);
    return window != nullptr ? platform::TopLevelWidget(*window) : nullptr;
}

QWidget* ClientWidgetOf(HWND handle) {
    platform::ToolkitWindow* window = ToolkitOf(handle);
    return window != nullptr ? window->client.data() : nullptr;
}

QWidget* ControlWidgetOf(HWND handle) {
    platform::ToolkitWindow* window = ToolkitOf(handle);
    return window != nullptr && handle->kind == WindowKind::Control ? window->widget.data()
                                                                    : nullptr;
}

QMenuBar* MenuBarOf(HWND handle) {
    platform::ToolkitWindow* window = ToolkitOf(handle);
    return window != nullptr ? window->menuBar.data() : nullptr;
}
