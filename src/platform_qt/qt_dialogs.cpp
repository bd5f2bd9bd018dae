// Modal dialogs from dialog templates (their loop is platform/modal_dialog.cpp). The dialog is
// a real QDialog laid out in pixels converted from dialog units by its font's metrics; its
// controls are windows of their own with ids. A push button posts WM_COMMAND to its dialog;
// Escape and the close box post IDCANCEL.
#include "platform_qt/qt_backend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace platform {
namespace {

class DialogWidget : public QDialog {
  public:
    DialogWidget(Window* window, QWidget* parent) : QDialog(parent), window_(window) {
        TagWidget(this, window);
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        PostMessageA(window_, WM_CLOSE, 0, 0);
    }
    void reject() override {
        PostMessageA(window_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    void accept() override { PostMessageA(window_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

  private:
    Window* window_;
};

LRESULT ControlProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* control = LiveWindow(handle);
    if (control == nullptr) {
        return 0;
    }
    switch (message) {
    case WM_SETFONT: {
        control->font = reinterpret_cast<HFONT>(wParam);
        const QFont* font = FontOf(control->font);
        if (control->widget != nullptr) {
            control->widget->setFont(font != nullptr ? *font
                                                     : control->widget->parentWidget()->font());
            if (LOWORD(lParam) != 0) {
                control->widget->update();
            }
        }
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(control->font);
    default:
        return DefWindowProcA(handle, message, wParam, lParam);
    }
}

// What a dialog does with the messages its procedure leaves alone.
LRESULT DialogProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* dialog = LiveWindow(handle);
    if (dialog == nullptr) {
        return 0;
    }
    if (dialog->dialogProcedure != nullptr &&
        dialog->dialogProcedure(handle, message, wParam, lParam) != FALSE) {
        return TRUE;
    }
    switch (message) {
    case WM_CLOSE:
        SendMessageA(handle, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    case WM_PAINT:
        dialog->needsPaint = false;
        return 0;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return DefWindowProcA(handle, message, wParam, lParam);
    default:
        return 0;
    }
}

QWidget* MakeControlWidget(const DialogControlResource& resource, Window& control, QWidget* dialog,
                           HINSTANCE instance) {
    const QString text = QString::fromUtf8(resource.text != nullptr ? resource.text : "");
    switch (resource.kind) {
    case DialogControlKind::DefaultPushButton:
    case DialogControlKind::PushButton: {
        auto* button = new QPushButton(text, dialog);
        const bool isDefault = resource.kind == DialogControlKind::DefaultPushButton;
        button->setDefault(isDefault);
        button->setAutoDefault(isDefault);
        HWND dialogHandle = control.owner;
        HWND controlHandle = &control;
        const WORD id = WORD(resource.id);
        QObject::connect(button, &QPushButton::clicked, button, [dialogHandle, controlHandle, id] {
            PostMessageA(dialogHandle, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(controlHandle));
        });
        return button;
    }
    case DialogControlKind::LeftText: {
        auto* label = new QLabel(text, dialog);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case DialogControlKind::Icon: {
        auto* label = new QLabel(dialog);
        if (const IconResource* icon = FindIconResource(instance, resource.text)) {
            label->setPixmap(QPixmap::fromImage(LargestIconImage(*icon)));
        }
        return label;
    }
    case DialogControlKind::BlackRect: {
        auto* rule = new QWidget(dialog);
        QPalette palette = rule->palette();
        palette.setColor(QPalette::Window, Qt::black);
        rule->setPalette(palette);
        rule->setAutoFillBackground(true);
        return rule;
    }
    }
    return new QWidget(dialog);
}

void AddControls(Window& dialog, const DialogResource& resource, HINSTANCE instance) {
    for (const DialogControlResource& item : resource.controls) {
        auto record = std::make_unique<Window>();
        record->kind = WindowKind::Control;
        record->procedure = ControlProcedure;
        record->owner = &dialog;
        record->id = item.id;
        record->controlKind = item.kind;
        record->text = item.text != nullptr ? item.text : "";
        Window* control = AddWindow(std::move(record));
        QWidget* widget = MakeControlWidget(item, *control, dialog.widget, instance);
        TagWidget(widget, control);
        control->widget = widget;
        const DialogBaseUnits& units = dialog.baseUnits;
        QSize size(DialogXToPixels(units, item.width), DialogYToPixels(units, item.height));
        // A static icon takes the size of its image.
        if (auto* label = qobject_cast<QLabel*>(widget);
            label != nullptr && item.kind == DialogControlKind::Icon && !label->pixmap().isNull()) {
            size = label->pixmap().size();
        }
        widget->setGeometry(DialogXToPixels(units, item.x), DialogYToPixels(units, item.y),
                            size.width(), size.height());
    }
}

Window* FirstTabStop(const Window& dialog) {
    for (const auto& window : Backend().windows) {
        if (window->owner == &dialog && window->kind == WindowKind::Control &&
            window->widget != nullptr && window->widget->focusPolicy() != Qt::NoFocus) {
            return window.get();
        }
    }
    return nullptr;
}

Window* MakeDialog(const DialogResource& resource, Window* owner, DLGPROC procedure,
                   HINSTANCE instance) {
    auto record = std::make_unique<Window>();
    record->kind = WindowKind::Dialog;
    record->procedure = DialogProcedure;
    record->dialogProcedure = procedure;
    record->owner = owner;
    record->text = resource.caption != nullptr ? resource.caption : "";
    Window* dialog = AddWindow(std::move(record));

    auto* widget = new DialogWidget(dialog, owner != nullptr ? TopLevelWidget(*owner) : nullptr);
    dialog->widget = widget;
    widget->setWindowModality(Qt::ApplicationModal);
    widget->setWindowTitle(QString::fromUtf8(dialog->text));
    if (resource.fontFace != nullptr && resource.fontPointSize > 0) {
        widget->setFont(QFont(QString::fromLatin1(resource.fontFace), resource.fontPointSize));
    } else {
        widget->setFont(QApplication::font());
    }
    dialog->baseUnits = BaseUnitsOf(widget->font());
    const DialogBaseUnits& units = dialog->baseUnits;
    widget->setFixedSize(DialogXToPixels(units, resource.width),
                         DialogYToPixels(units, resource.height));
    // The template's position is relative to the owner's client area.
    QPoint origin(0, 0);
    if (owner != nullptr) {
        QWidget* ownerClient =
            owner->client != nullptr ? owner->client.data() : owner->widget.data();
        origin = ownerClient->mapToGlobal(QPoint(0, 0));
    }
    widget->move(origin +
                 QPoint(DialogXToPixels(units, resource.x), DialogYToPixels(units, resource.y)));
    AddControls(*dialog, resource, instance);
    return dialog;
}

} // namespace

HWND MakeHiddenDialog(const DialogResource& resource, HWND owner, DLGPROC procedure,
                      HINSTANCE instance) {
    return MakeDialog(resource, LiveWindow(owner), procedure, instance);
}

HWND FirstTabStopOf(HWND dialog) {
    const Window* window = LiveWindow(dialog);
    return window != nullptr ? FirstTabStop(*window) : nullptr;
}

void ShowDialog(HWND dialog, HWND focus) {
    Window* window = LiveWindow(dialog);
    if (window == nullptr) {
        return;
    }
    window->widget->show();
    if (Window* control = LiveWindow(focus)) {
        control->widget->setFocus();
    }
}

void HideDialog(HWND dialog) {
    Window* window = LiveWindow(dialog);
    if (window != nullptr && window->widget != nullptr) {
        window->widget->hide();
    }
}

} // namespace platform

using platform::LiveWindow;
using platform::Window;
using platform::WindowKind;

HWND GetDlgItem(HWND handle, int id) {
    Window* dialog = LiveWindow(handle);
    if (dialog == nullptr) {
        return nullptr;
    }
    for (const auto& window : platform::Backend().windows) {
        if (window->owner == dialog && window->kind == WindowKind::Control && window->id == id) {
            return window.get();
        }
    }
    return nullptr;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SetWindowTextA(control, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int bufferSize) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        if (buffer != nullptr && bufferSize > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return UINT(GetWindowTextA(control, buffer, bufferSize));
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SendMessageA(control, message, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND handle, RECT* rect) {
    Window* dialog = LiveWindow(handle);
    if (dialog == nullptr || dialog->kind != WindowKind::Dialog || rect == nullptr) {
        return FALSE;
    }
    *rect = platform::DialogRectToPixels(dialog->baseUnits, *rect);
    return TRUE;
}
