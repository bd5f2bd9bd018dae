// Starting Qt, the registry of live windows, resetting for tests, and the hooks.
#include "platform_qt/qt_backend.h"

#include "platform_qt/display_check.h"
#include "platform_qt/help_viewer.h"

#include <QApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr const char* kWindowProperty = "quarvelinWindow";

} // namespace

BackendState& Backend() {
    static BackendState state;
    return state;
}

bool PlatformStarted() {
    return QApplication::instance() != nullptr;
}

bool IsHeadless() {
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

Window* LiveWindow(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    for (const auto& live : Backend().windows) {
        if (live.get() == window) {
            return live.get();
        }
    }
    return nullptr;
}

DeviceContext& ScreenDeviceContext() {
    static DeviceContext screen;
    return screen;
}

DeviceContext* LiveDeviceContext(HDC dc) {
    if (dc == nullptr) {
        return nullptr;
    }
    if (dc == &ScreenDeviceContext()) {
        return dc;
    }
    for (const auto& live : Backend().windows) {
        if (&live->dc == dc) {
            return dc;
        }
    }
    return nullptr;
}

Window* AddWindow(std::unique_ptr<Window> window) {
    Window* added = window.get();
    added->dc.window = added;
    Backend().windows.push_back(std::move(window));
    return added;
}

void TagWidget(QWidget* widget, Window* window) {
    widget->setProperty(kWindowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(window)));
}

Window* WindowOfWidget(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant tag = widget->property(kWindowProperty);
        if (tag.isValid()) {
            return LiveWindow(reinterpret_cast<HWND>(tag.value<quintptr>()));
        }
    }
    return nullptr;
}

QWidget* TopLevelWidget(const Window& window) {
    return window.widget != nullptr ? window.widget->window() : nullptr;
}

void PumpEvents(bool wait) {
    if (!PlatformStarted()) {
        return;
    }
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

} // namespace platform

namespace {

// The seam the message loop stands on: Qt's events, its popup menus and the windows behind
// the handles.
bool MenuIsOpen() {
    return QApplication::activePopupWidget() != nullptr;
}

bool IsLiveWindow(HWND window) {
    return platform::LiveWindow(window) != nullptr;
}

WNDPROC ProcedureOf(HWND window) {
    const platform::Window* live = platform::LiveWindow(window);
    return live != nullptr ? live->procedure : nullptr;
}

bool PaintDue(const platform::Window& window) {
    return window.kind == platform::WindowKind::Frame && window.needsPaint &&
           window.widget != nullptr && window.widget->isVisible() && !window.widget->isMinimized();
}

HWND FrameDuePaint(HWND among) {
    for (const auto& window : platform::Backend().windows) {
        if (PaintDue(*window) && (among == nullptr || window.get() == among)) {
            return window.get();
        }
    }
    return nullptr;
}

std::string& ProgramName() {
    static std::string name;
    return name;
}

// The toolkit's messages while it starts: held back, since the only fatal one (no platform
// could be opened) comes after warnings about the display that say the same in its own
// terms, followed by an abort with advice to reinstall. The program names the display
// instead; when the toolkit does start, the held messages are printed after all.
std::vector<std::string>& HeldMessages() {
    static std::vector<std::string> held;
    return held;
}

std::string NoDisplayText() {
    return platform::NoDisplayMessage(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                      std::getenv("WAYLAND_DISPLAY"));
}

void EndWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), NoDisplayText().c_str());
        std::_Exit(1);
    }
    HeldMessages().push_back(qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

std::string NoDisplayMessage() {
    return NoDisplayText();
}

HINSTANCE StartPlatform(int& argc, char** argv) {
    // QApplication keeps a reference to its argument count for the whole run.
    static int keptArgc = 0;
    if (!platform::PlatformStarted()) {
        if (!platform::DisplayNamed(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                    std::getenv("WAYLAND_DISPLAY"))) {
            return nullptr;
        }
        const std::string path = argc > 0 && argv[0] != nullptr ? argv[0] : "";
        ProgramName() = path.substr(path.find_last_of('/') + 1);
        keptArgc = argc;
        const QtMessageHandler previous = qInstallMessageHandler(EndWithoutDisplay);
        new QApplication(keptArgc, argv);
        qInstallMessageHandler(previous);
        for (const std::string& message : HeldMessages())
            std::fprintf(stderr, "%s\n", message.c_str());
        HeldMessages().clear();
        argc = keptArgc;
        QApplication::setQuitOnLastWindowClosed(false);
        platform::SetDesktopBackend(platform::DesktopBackend{
            platform::PumpEvents, MenuIsOpen, IsLiveWindow, ProcedureOf, FrameDuePaint,
            platform::FrameOf, platform::PictureBuffer, platform::PresentPicture,
            platform::MakeHiddenDialog, platform::FirstTabStopOf, platform::ShowDialog,
            platform::HideDialog, [](HWND window) { DestroyWindow(window); },
            platform::ShowMessageBox, platform::ShowHelpPage, platform::ShowHelpIndex,
            platform::CloseHelpViewer});
    }
    return &platform::TheModule();
}

void ResetPlatformState() {
    platform::CloseHelpViewer();
    platform::BackendState& state = platform::Backend();
    while (!state.windows.empty()) {
        // Top-level windows first: destroying one takes its owned dialogs and controls along.
        auto topLevel = std::find_if(state.windows.begin(), state.windows.end(), [](const auto& w) {
            return w->kind != platform::WindowKind::Control;
        });
        DestroyWindow(topLevel != state.windows.end() ? topLevel->get()
                                                      : state.windows.front().get());
    }
    platform::ClearQueue(platform::TheMessageQueue());
    SetDialogShownHook(nullptr);
    SetMessageBoxHook(nullptr);
    SetHelpShownHook(nullptr);
    platform::ResetFolderWatch();
    platform::ResetAuthoringHooks();
    platform::PumpEvents(false);
}

void SetFramePacing(bool enabled) {
    platform::Backend().pacingEnabled = enabled;
}
