// Message boxes as QMessageBox, modal to the whole program (a desktop's system-modal box
// has no closer equivalent). With an answer given, the box is shown and the answer is its.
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

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type,
                   const std::function<int()>& answer) {
    Window* ownerWindow = LiveWindow(owner);
    QMessageBox box(IconOf(type), QString::fromUtf8(caption), QString::fromUtf8(text),
                    ButtonsOf(type),
                    ownerWindow != nullptr ? TopLevelWidget(*ownerWindow) : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    if ((type & MB_SYSTEMMODAL) != 0) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    if (answer) {
        box.show();
        const int result = answer();
        box.hide();
        return result;
    }
    return ResultOf(box.exec());
}

} // namespace platform
