// Message boxes as QMessageBox, modal to the whole program (a desktop's system-modal box
// has no closer equivalent). With a hook set, the box is shown and the hook answers it.
#include "platform_qt/qt_backend.h"

#include <QMessageBox>

namespace platform {
namespace {

QMessageBox::Icon IconOf(UINT type) {
    switch (type & 0xF0) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(UINT type) {
    switch (type & 0x0F) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

int ResultOf(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

} // namespace
} // namespace platform

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (!platform::PlatformStarted()) {
        return 0;
    }
    platform::Window* ownerWindow = platform::LiveWindow(owner);
    QMessageBox box(platform::IconOf(type),
                    QString::fromUtf8(caption != nullptr ? caption : "Error"),
                    QString::fromUtf8(text != nullptr ? text : ""), platform::ButtonsOf(type),
                    ownerWindow != nullptr ? platform::TopLevelWidget(*ownerWindow) : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    if ((type & MB_SYSTEMMODAL) != 0) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    if (const auto& hook = platform::Backend().messageBoxHook) {
        box.show();
        const int answer = hook(owner, text, caption, type);
        box.hide();
        return answer;
    }
    return platform::ResultOf(box.exec());
}
