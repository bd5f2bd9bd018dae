// The toolkit's dialogs behind the records made from dialog templates (platform/dialogs.cpp).
// The dialog is a real QDialog laid out in pixels converted from dialog units by its font's
// metrics; each control is a widget of its own behind its record. A push button posts
// WM_COMMAND to its dialog; Escape and the close box post IDCANCEL.
#include "platform_qt/qt_backend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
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

// The font a template names, as a top-level dialog resolves it, or the program's own.
QFont DialogFont(const char* face, int pointSize) {
    if (face == nullptr) {
        return QApplication::font();
    }
    return QFont(QString::fromLatin1(face), pointSize).resolve(QApplication::font("QDialog"));
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int extent = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogBaseUnits{AverageCharWidthFromExtent(extent), metrics.height()};
}

QWidget* MakeControlWidget(const DialogControlResource& resource, HWND control, QWidget* dialog,
                           HINSTANCE instance) {
    const QString text = QString::fromUtf8(resource.text != nullptr ? resource.text : "");
    switch (resource.kind) {
    case DialogControlKind::DefaultPushButton:
    case DialogControlKind::PushButton: {
        auto* button = new QPushButton(text, dialog);
        const bool isDefault = resource.kind == DialogControlKind::DefaultPushButton;
        button->setDefault(isDefault);
        button->setAutoDefault(isDefault);
        HWND dialogHandle = control->owner;
        const WORD id = WORD(resource.id);
        QObject::connect(button, &QPushButton::clicked, button, [dialogHandle, control, id] {
            PostMessageA(dialogHandle, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(control));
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

void AddControls(const Window& dialog, QWidget* dialogWidget, const DialogResource& resource,
                 const HWND* controls, HINSTANCE instance) {
    const DialogBaseUnits& units = dialog.baseUnits;
    for (size_t i = 0; i < resource.controls.size(); ++i) {
        const DialogControlResource& item = resource.controls[i];
        QWidget* widget = MakeControlWidget(item, controls[i], dialogWidget, instance);
        TagWidget(widget, controls[i]);
        AddToolkitWindow(controls[i]).widget = widget;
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

} // namespace

DialogBaseUnits DialogBaseUnitsOf(const char* face, int pointSize) {
    return BaseUnitsOf(DialogFont(face, pointSize));
}

void MakeToolkitDialog(HWND dialog, const DialogResource& resource, const HWND* controls,
                       HINSTANCE instance) {
    const Window* owner = dialog->owner;
    auto* widget = new DialogWidget(dialog, owner != nullptr ? TopLevelWidget(*owner) : nullptr);
    AddToolkitWindow(dialog).widget = widget;
    widget->setWindowModality(Qt::ApplicationModal);
    widget->setWindowTitle(QString::fromUtf8(dialog->text));
    const bool namesFont = resource.fontFace != nullptr && resource.fontPointSize > 0;
    widget->setFont(DialogFont(namesFont ? resource.fontFace : nullptr, resource.fontPointSize));
    const DialogBaseUnits& units = dialog->baseUnits;
    widget->setFixedSize(DialogXToPixels(units, resource.width),
                         DialogYToPixels(units, resource.height));
    // The template's position is relative to the owner's client area.
    QPoint origin(0, 0);
    if (const ToolkitWindow* ownerToolkit = ToolkitOf(owner)) {
        QWidget* ownerClient = ownerToolkit->client != nullptr ? ownerToolkit->client.data()
                                                               : ownerToolkit->widget.data();
        if (ownerClient != nullptr) {
            origin = ownerClient->mapToGlobal(QPoint(0, 0));
        }
    }
    widget->move(origin +
                 QPoint(DialogXToPixels(units, resource.x), DialogYToPixels(units, resource.y)));
    AddControls(*dialog, widget, resource, controls, instance);
}

void ApplyControlFont(HWND control, bool redraw) {
    ToolkitWindow* toolkit = ToolkitOf(control);
    if (toolkit == nullptr || toolkit->widget == nullptr) {
        return;
    }
    const FontRecord* font = LiveFont(control->font);
    toolkit->widget->setFont(font != nullptr ? RealisedFont(*font)
                                             : toolkit->widget->parentWidget()->font());
    if (redraw) {
        toolkit->widget->update();
    }
}

} // namespace platform
