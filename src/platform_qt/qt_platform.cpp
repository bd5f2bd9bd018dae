// Starting Qt, the toolkit parts behind window handles, resetting for tests, and the hooks.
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

ToolkitWindow* ToolkitOf(const Window* window) {
    if (window == nullptr) {
        return nullptr;
    }
    for (const auto& toolkit : Backend().windows) {
        if (toolkit->window == window) {
            return toolkit.get();
        }
    }
    return nullptr;
}

ToolkitWindow& AddToolkitWindow(Window* window) {
    auto toolkit = std::make_unique<ToolkitWindow>();
    toolkit->window = window;
    Backend().windows.push_back(std::move(toolkit));
    return *Backend().windows.back();
}

void ForgetWindow(HWND window) {
    auto& windows = Backend().windows;
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [window](const auto& w) { return w->window == window; });
    if (found == windows.end()) {
        return;
    }
    // Out of the list before its widgets go, since their ending may call back in.
    const std::unique_ptr<ToolkitWindow> part = std::move(*found);
    windows.erase(found);
    // A control's widget is a child of its dialog's and goes with it.
    if (window->kind != WindowKind::Control) {
        delete part->widget.data();
    }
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
    const ToolkitWindow* toolkit = ToolkitOf(&window);
    return toolkit != nullptr && toolkit->widget != nullptr ? toolkit->widget->window() : nullptr;
}

void PumpEvents(bool wait) {
    if (!PlatformStarted()) {
        return;
    }
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

} // namespace platform

namespace {

// The seam's part that is only Qt's events and its popup menus.
bool MenuIsOpen() {
    return QApplication::activePopupWidget() != nullptr;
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
        platform::DesktopBackend backend;
        backend.pumpEvents = platform::PumpEvents;
        backend.menuOpen = MenuIsOpen;
        backend.makeFrame = platform::MakeFrame;
        backend.dialogBaseUnits = platform::DialogBaseUnitsOf;
        backend.makeDialog = platform::MakeToolkitDialog;
        backend.showText = platform::ShowWindowText;
        backend.show = platform::ShowToolkitWindow;
        backend.isShown = platform::IsShown;
        backend.isMinimised = platform::IsMinimised;
        backend.clientRect = platform::ClientRectOf;
        backend.windowRect = platform::WindowRectOf;
        backend.place = platform::PlaceWindow;
        backend.applyFullScreen = platform::ApplyFullScreen;
        backend.focusedWindow = platform::FocusedWindow;
        backend.focus = platform::FocusWindow;
        backend.applyControlFont = platform::ApplyControlFont;
        backend.forget = platform::ForgetWindow;
        backend.pictureBuffer = platform::PictureBuffer;
        backend.presentPicture = platform::PresentPicture;
        backend.showMessage = platform::ShowMessageBox;
        backend.showHelpPage = platform::ShowHelpPage;
        backend.showHelpIndex = platform::ShowHelpIndex;
        backend.closeHelp = platform::CloseHelpViewer;
        platform::SetDesktopBackend(backend);
    }
    return &platform::TheModule();
}

void ResetPlatformState() {
    platform::CloseHelpViewer();
    platform::DestroyAllWindows();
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
