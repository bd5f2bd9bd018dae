// A main window for the backend's tests, with a procedure that records what reaches it,
// and helpers that hand the client area the desktop's events.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <vector>

#include "platform/platform_setup.h"
#include "platform/resource_tables.h"
#include "platform/windows_api.h"
#include "platform_qt/qt_access.h"

struct Received {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

inline std::vector<Received>& ReceivedMessages() {
    static std::vector<Received> received;
    return received;
}

inline LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ReceivedMessages().push_back({window, message, wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

// Each fixture registers its class under its own name, since classes outlive a reset.
inline HWND MakeTestWindow(const char* className, UINT classStyle = CS_HREDRAW | CS_VREDRAW,
                           const char* menuName = nullptr, int width = 320, int height = 240) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass;
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(intptr_t{COLOR_WINDOW + 1});
    windowClass.lpszMenuName = menuName;
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass); // a second registration of the name fails harmlessly
    HWND window = CreateWindowA(className, "Test", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, width, height, nullptr, nullptr, instance, nullptr);
    if (window != nullptr) {
        ShowWindow(window, SW_SHOW);
    }
    return window;
}

class TestWindowFixture : public testing::Test {
  protected:
    void SetUp() override { ReceivedMessages().clear(); }
    void TearDown() override {
        ResetPlatformState();
        ReceivedMessages().clear();
    }
};

// Every message taken until the queue has only WM_PAINT left (which is then not taken).
inline std::vector<MSG> TakeQueuedInput(HWND window) {
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_NOREMOVE) && msg.message != WM_PAINT) {
        PeekMessageA(&msg, window, 0, 0, PM_REMOVE);
        taken.push_back(msg);
    }
    return taken;
}

inline void SendMouse(HWND window, QEvent::Type type, QPointF at, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
    QWidget* client = ClientWidgetOf(window);
    QMouseEvent event(type, at, client->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &event);
}

// As the desktop delivers a key press: shortcuts see it first (ShortcutOverride).
inline void SendKey(QWidget* target, QEvent::Type type, int key,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {},
                    bool autoRepeat = false) {
    if (type == QEvent::KeyPress) {
        QKeyEvent shortcut(QEvent::ShortcutOverride, key, modifiers, text, autoRepeat);
        QCoreApplication::sendEvent(target, &shortcut);
        if (shortcut.isAccepted()) {
            return;
        }
    }
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QCoreApplication::sendEvent(target, &event);
}
